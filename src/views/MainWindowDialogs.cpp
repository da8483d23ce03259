// The dialogs the main window opens for one use: the category editor, the account dialogs,
// the preferences and the about window.
#include "views/MainWindow.h"

#include "browser/ShortcutMenu.h"
#include "browser/ShortcutMenuEditor.h"
#include "platform/Failure.h"
#include "store/Schema.h"

#include "accounts/AddUserWizard.h"
#include "accounts/Login.h"
#include "accounts/UserManagementDialog.h"
#include "app/AboutDialog.h"
#include "search/SearchCommands.h"
#include "search/SearchDialog.h"
#include "settings/PreferencesDialog.h"
#include "transfer/ImportCommands.h"
#include "views/CategoryEditor.h"
#include "views/CategoryNavigation.h"

#include <QComboBox>

// After a change, the session is enabled again and the tabs are rebuilt, then a Category tab is
// selected once more. Nothing is rebuilt when the editor was cancelled.
void MainWindow::editCategories() {
    // Only a logged-in user's Categories are offered, whichever way the editor is asked for.
    if (!isLoggedIn() || m_host.modalOpen()) return;
    CategoryEditor editor(m_store, m_session, m_host, *m_prompt, this);
    editor.reload();
    m_host.showModal(editor, 9);
    if (!editor.changed()) return;
    enableSession(true);
    m_view->rebuildCategoryTabs();
    m_view->selectCategoryTab();
}

void MainWindow::showAbout() {
    AboutDialog about(this);
    m_host.showModal(about, 17);
}

AutomationServer::Commands MainWindow::automationCommands() {
    AutomationServer::Commands c;
    // The limit is the width of the Address column. With a width of 10, an 11-character address
    // shows the error here and also throws it, so the automation caller gets the same reason.
    c.add = [this](const QString& url, const QString& title) {
        // An address is never cut: one longer than a Bookmark holds is refused, and the caller hears why.
        const int width = columnDef(Col::Address).width;
        if (url.size() > width) {
            const QString why =
                QStringLiteral(
                    "The address is %1 characters long; a bookmark holds at most %2. It was not added.")
                    .arg(url.size())
                    .arg(width);
            message(MsgIcon::Error, why);
            throw Failure(why);
        }
        addInFront({title, url});
    };
    c.search = [this](const QString& keywords, int status,
                      const AutomationServer::Commands::SearchAnswer& answer) {
        m_search->automationSearch(keywords, status, answer);
    };
    // exitProgram runs when the last outside caller leaves.
    c.lastCallerLeft = [this] { exitProgram(); };
    return c;
}

void MainWindow::editShortcutMenu() {
    ShortcutMenuEditor editor(m_services.registry, m_host, m_programDir, this);
    m_host.showModal(editor);
}

// Writes the current row of the bookmark list, and any Failure is shown as an error.
void MainWindow::addBookmarkToShortcutMenu() {
    const BookmarkRow& row = m_store.bookmarkList().current();
    try {
        ShortcutMenu::write(m_services.registry, m_programDir, row.text(Col::Title), row.text(Col::Address));
    } catch (const Failure& e) {
        message(MsgIcon::Error, e.message());
    }
}

void MainWindow::userManagement() {
    // The user logged in before the dialog is refilled as the selection afterwards, and the
    // auto-login check follows the settings the dialog may have changed.
    const QString user = settings().currentUser;
    UserManagementDialog form(m_store, m_session, m_host, programFile(Settings::fileName()), this);
    m_host.showModal(form, 7);
    // The accounts may have changed: the selector is filled again; the user stays logged in.
    m_login->fillUsers(user);
    m_mainMenu.nextAutoLogin->setChecked(settings().autoLogin);
}

bool MainWindow::addUserWizard(bool chooseNewUser) {
    const QString before = m_userBox->currentText();
    AddUserWizard::Hooks hooks;
    hooks.importFavorites = [this](const QString& user) { m_imports->importFavorites(false, user); };
    hooks.importHtml = [this](const QString& file, const QString& user) {
        m_imports->importBookmarkHtml(file, user, false);
    };
    hooks.arrangeFavorites = [this] {
        const QString folder = m_imports->favoritesFolder(true);
        if (!folder.isEmpty()) m_services.shell.openFolder(folder);
    };
    hooks.help = [this](int topic) { openHelp(topic); };
    AddUserWizard wizard(m_store, m_host, m_services.files, programFile(Settings::fileName()),
                         std::move(hooks), this);
    m_host.showModal(wizard);
    // On cancel, the selector goes back to the name shown before. If that name is gone, findText
    // gives -1, which leaves nothing selected.
    if (!wizard.completed()) {
        m_userBox->setCurrentIndex(m_userBox->findText(before, Qt::MatchExactly | Qt::MatchCaseSensitive));
        return false;
    }
    m_login->fillUsers(wizard.userName());
    // The new user is only chosen and logged in when the caller asks for it.
    if (chooseNewUser) chooseUser();
    return true;
}

void MainWindow::preferences() {
    // The window geometry is written into the settings first, because the dialog's result replaces
    // the whole settings object on OK.
    syncGeometryToSettings();
    PreferencesDialog dialog(settings(), m_services.fonts, m_services.colours, this);
    if (m_host.showModal(dialog, 22) != QDialog::Accepted) return;
    settings() = dialog.result();
    applyAppearance(false);
    m_search->dialog().setUserInputs(settings().history, settings().latest, settings().lastRecord);
    saveSettings();
    // The view comes back where it was, in its new look.
    const ViewTarget here{m_view->selectedCaption(), m_view->pressedSubcategory(), QString(), QString()};
    m_view->rebuildCategoryTabs();
    m_view->selectCategoryTab(here);
    rebuildTrayMenu();
}
