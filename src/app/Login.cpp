/*
 * Logs a user in. ChooseUser saves the previous user's settings, switches the session and the
 * bookmark list to the name in the selector, and logs in at once when automatic login is on and
 * the stored password matches; otherwise it goes through ShowLoginDialog. The dialog's answer
 * either completes the login, adding a page that was waiting for it, or leaves the window logged
 * off. ReloadUsersAndChoose refills the selector and runs ChooseUser again, optionally without the
 * save.
 */
#include "app/Login.h"

#include "app/LoginDialog.h"
#include "store/Accounts.h"
#include "views/BookmarkCommands.h"
#include "views/CategoryView.h"
#include "views/MainWindow.h"

#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QMenu>

// Only the exact upper-case name counts; isAdministratorAnyCase also accepts "administer".
bool isAdministrator(const QString& user) {
    return user == QLatin1String("ADMINISTER");
}

bool isAdministratorAnyCase(const QString& user) {
    return user.compare(QLatin1String("ADMINISTER"), Qt::CaseInsensitive) == 0;
}

void Login::ChooseUser() {
    Session& s = m_w.session();
    if (m_w.isLoggedIn()) {
        // skipNextSave holds for one choice only: it is cleared here, so the following choice
        // saves again.
        if (s.skipNextSave)
            s.skipNextSave = false;
        else
            m_w.saveSettings();
    }
    m_w.enableSession(false);
    m_w.settings().currentUser = m_w.userBox()->currentText().trimmed();
    // Nothing of the previous user stays in the grid's list, and a list run again later is the new
    // user's.
    BookmarkList& list = m_w.bookmarkList();
    list.close();
    list.setOwner(m_w.settings().currentUser);
    list.setStatement(ListBuilder::build(ListBuilder::View::Category, m_w.listOptions()));
    m_w.listChanged();
    m_w.loadUserSettings();
    if (m_w.settings().autoLogin &&
        Accounts::matches(m_w.database(), m_w.settings().currentUser, m_w.settings().password))
        m_w.view().CompleteLogin();
    else
        ShowLoginDialog();
}

void Login::ShowLoginDialog() {
    Settings& settings = m_w.settings();
    Tmydl dialog(settings.currentUser, m_w.mainMenu().nextAutoLogin->isChecked(), &m_w);
    dialog.help = [this] { m_w.openHelp(3); };
    const QRect main = m_w.geometry();
    // Centres the dialog on the main window. A window at left 100 and 800 wide puts a dialog 200
    // wide at left 100 + (800 - 200) / 2 = 400.
    dialog.move(main.left() + (main.width() - dialog.width()) / 2,
                main.top() + (main.height() - dialog.height()) / 2);
    // The selector is locked while the dialog is open, so the user being logged in cannot change
    // underneath it.
    m_w.userBox()->setEnabled(false);
    const int result = m_w.showModal(dialog);
    m_w.userBox()->setEnabled(true);
    if (result != QDialog::Accepted) {
        m_w.enableSession(false);
        m_w.view().showLoggedOff();
        return;
    }
    if (!m_w.database().isOpen()) m_w.database().open(m_w.programDir());
    // The password is trimmed before the comparison, so spaces typed around it do not count.
    settings.password = dialog.password().trimmed();
    settings.autoLogin = dialog.autoLogin();
    m_w.mainMenu().nextAutoLogin->setChecked(settings.autoLogin);
    if (Accounts::matches(m_w.database(), settings.currentUser, settings.password)) {
        m_w.view().CompleteLogin();
        Session& s = m_w.session();
        if (!s.pendingAddTitle.isEmpty()) {
            // A page handed in while nobody was logged in is added now, in front of everything.
            const bool wasOnTop = settings.alwaysOnTop;
            if (!wasOnTop) m_w.setAlwaysOnTop(true);
            m_w.restoreFromTray();
            m_w.bookmarks().vkaddClick();
            s.pendingAddTitle.clear();
            if (!wasOnTop) m_w.setAlwaysOnTop(false);
        }
        return;
    }
    // A failed login drops any page waiting to be added, so a later login does not add it.
    m_w.session().pendingAddTitle.clear();
    m_w.enableSession(false);
    QApplication::beep();
    m_w.message(MsgIcon::Error, QStringLiteral("Invalid password,Please login again"));
    m_w.view().showLoggedOff();
    m_w.trayMenu()->clear();
}

void Login::ReloadUsersAndChoose(bool skipSave) {
    const QString user = m_w.settings().currentUser;
    m_w.setWindowTitle(QStringLiteral("V2.11     Logoff"));
    QComboBox* box = m_w.userBox();
    box->clear();
    box->addItems(Accounts::userNames(m_w.database()));
    // A user who is no longer in the selector gives index -1, leaving the selector with no current
    // entry, so ChooseUser reads an empty name.
    box->setCurrentIndex(box->findText(user, Qt::MatchExactly | Qt::MatchCaseSensitive));
    if (skipSave) m_w.session().skipNextSave = true;
    ChooseUser();
}

void Login::toggleAutoLogin() {
    m_w.settings().autoLogin = m_w.mainMenu().nextAutoLogin->isChecked();
}
