/*
 * Switches the session from one user to another. chooseUser saves the outgoing user's settings
 * unless a one-time skip flag is set, turns the session off, points the grid's list at the new
 * owner, loads that user's settings, and then either logs in at once or asks for the password.
 * reloadUsersAndChoose refills the user box before it does the same. The login dialog decides, by
 * whether the password matches, if a page waiting from a logged-off time is added.
 */
#include "accounts/Login.h"

#include "accounts/LoginDialog.h"
#include "app/MainView.h"
#include "app/Session.h"
#include "platform/DialogHost.h"
#include "store/Accounts.h"
#include "store/Store.h"

#include <QApplication>
#include <QComboBox>

namespace {
const QString kLogoff = QStringLiteral("V2.11     Logoff");
}

void Login::chooseUser() {
    if (m_sessionView.isLoggedIn()) {
        // The skip flag affects a single switch only: it is cleared here without saving, and later
        // switches save again.
        if (m_skipNextSave)
            m_skipNextSave = false;
        else
            m_sessionView.saveSettings();
    }
    m_sessionView.enableSession(false);
    m_sessionView.forgetUser();
    m_session.settings.currentUser = m_users.currentText().trimmed();
    // Nothing of the previous user stays in the grid's list, and a list run again later is the new
    // user's.
    BookmarkList& list = m_store.bookmarkList();
    // The list is closed before it gets its new owner and statement, so no row of the previous
    // user stays shown.
    list.close();
    list.setOwner(m_session.user());
    list.setStatement(ListBuilder::build(ListBuilder::View::Category, m_session.listOptions()));
    m_sessionView.loadUserSettings();
    Settings& s = m_session.settings;
    // The automatic path needs auto-login turned on and a stored password that matches the
    // account; otherwise the dialog is shown.
    if (s.autoLogin && Accounts::matches(m_store.database(), s.currentUser, s.password))
        m_sessionView.completeLogin();
    else
        showLoginDialog();
}

void Login::showLoginDialog() {
    Settings& settings = m_session.settings;
    LoginDialog dialog(settings.currentUser, settings.autoLogin, m_host.mainWindow());
    // The user box is disabled while the dialog is open, so the chosen user cannot change under
    // it.
    m_users.setEnabled(false);
    const int result = m_host.showModal(dialog, 3);
    m_users.setEnabled(true);
    if (result != QDialog::Accepted) {
        m_sessionView.enableSession(false);
        m_sessionView.showLoggedOff();
        return;
    }
    // A closed store is opened again from its own directory before the password is checked.
    if (!m_store.isOpen()) m_store.open(m_store.directory());
    settings.password = dialog.password().trimmed();
    settings.autoLogin = dialog.autoLogin();
    if (Accounts::matches(m_store.database(), settings.currentUser, settings.password)) {
        m_sessionView.completeLogin();
        // A page handed in while nobody was logged in is added now, in front of everything.
        m_sessionView.takeWaitingPage(true);
        return;
    }
    // After a wrong password the waiting page is handed over with false, the session stays off,
    // and the logged-off state is shown after a beep and the error message.
    m_sessionView.takeWaitingPage(false);
    m_sessionView.enableSession(false);
    QApplication::beep();
    m_host.message(MsgIcon::Error, QStringLiteral("Invalid password,Please login again"));
    m_sessionView.showLoggedOff();
}

void Login::fillUsers(const QString& select) {
    m_users.clear();
    if (m_store.isOpen()) m_users.addItems(Accounts::userNames(m_store.database()));
    // If the name is not in the list, findText gives -1, and the box is left with no user
    // selected.
    m_users.setCurrentIndex(m_users.findText(select, Qt::MatchExactly | Qt::MatchCaseSensitive));
}

void Login::reloadUsersAndChoose(bool skipSave) {
    m_sessionView.setCaption(kLogoff);
    fillUsers(m_session.user());
    // The flag is set just before chooseUser, which reads it and clears it on this same call.
    if (skipSave) m_skipNextSave = true;
    chooseUser();
}
