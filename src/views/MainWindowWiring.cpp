// The main window wires its controls to the commands: every button, menu item and widget signal.
#include "views/MainWindow.h"

#include "accounts/Login.h"
#include "app/Product.h"
#include "bookmarks/BookmarkCommands.h"
#include "browser/Browsing.h"
#include "search/SearchCommands.h"
#include "transfer/BackupCommands.h"
#include "transfer/CutCopyPaste.h"
#include "transfer/ExportCommands.h"
#include "transfer/ImportCommands.h"
#include "views/BookmarkGrid.h"
#include "views/CategoryNavigation.h"
#include "views/FindBar.h"
#include "views/GridState.h"
#include "views/SubcategoryBar.h"
#include "views/TabStrip.h"

#include <QComboBox>
#include <QLineEdit>
#include <QShortcut>
#include <QSystemTrayIcon>
#include <QToolButton>

namespace {
// Connects an action to a command and marks it as one that works.
template <typename F> void command(QAction* action, QObject* context, F f) {
    // Marking comes first because enableSession changes only items that are marked. An action
    // connected with plain connect is never marked, so login and logout leave it alone.
    markWired(action);
    action->setEnabled(true);
    QObject::connect(action, &QAction::triggered, context, f);
}
} // namespace

void MainWindow::wire() {
    // The store's events are followed before any control is wired, so the grid tracks the list
    // from the start.
    followStore();
    const MainMenu& m = m_mainMenu;
    const GridMenu& g = m_gridMenu;
    connect(m_tray, &QSystemTrayIcon::activated, this, [this](QSystemTrayIcon::ActivationReason why) {
        // A single click or a double click on the tray icon restores the window; the context-menu
        // reason is left to the tray menu.
        if (why == QSystemTrayIcon::Trigger || why == QSystemTrayIcon::DoubleClick) restoreFromTray();
    });
    connect(m.menu, &QMenu::aboutToShow, this, &MainWindow::updateMainMenu);
    connect(m.alwaysOnTop, &QAction::triggered, this, &MainWindow::toggleAlwaysOnTop);
    connect(g.alwaysOnTop, &QAction::triggered, this, &MainWindow::toggleAlwaysOnTop);
    // The action's check has already flipped when triggered fires, so the setting takes the new
    // state.
    connect(m.nextAutoLogin, &QAction::triggered, this,
            [this] { settings().autoLogin = m_mainMenu.nextAutoLogin->isChecked(); });
    connect(m.useNewBrowser, &QAction::triggered, this,
            [this] { settings().newBrowser = m_mainMenu.useNewBrowser->isChecked(); });
    connect(m.homePage, &QAction::triggered, this,
            [this] { m_services.shell.startProgram(settings().browser, Product::homePage()); });
    connect(m.help, &QAction::triggered, this, [this] { openHelp(); });
    connect(m.about, &QAction::triggered, this, &MainWindow::showAbout);
    connect(m_exitButton, &QToolButton::clicked, this, &MainWindow::exitProgram);
    // The combo's activated signal fires only on a user's choice, not on setCurrentIndex. That is
    // why firstResize calls chooseUser itself after picking a default.
    connect(m_userBox, qOverload<int>(&QComboBox::activated), this, [this](int) { chooseUser(); });
    connect(m.closeSearch, &QAction::triggered, this, [this] { m_search->closeSearchResult(); });
    connect(g.closeSearch, &QAction::triggered, this, [this] { m_search->closeSearchResult(); });
    connect(m_searchButton, &QToolButton::clicked, this, [this] { m_search->openSearch(); });
    connect(g.formFilling, &QAction::triggered, this, [this] {
        if (m_formFill.on)
            leaveFormFilling();
        else
            enterFormFilling();
    });
    connect(m_grid, &QWidget::customContextMenuRequested, this,
            [this](const QPoint& pos) { m_gridMenu.menu->popup(m_grid->viewport()->mapToGlobal(pos)); });

    // Bookmarks
    connect(m_addButton, &QToolButton::clicked, this, [this] { addCommand(); });
    connect(m_editButton, &QToolButton::clicked, this, [this] { m_bookmarks->editBookmark(); });
    connect(m_delButton, &QToolButton::clicked, this, [this] { m_bookmarks->deleteBookmarks(); });
    command(g.add, this, [this] { addCommand(); });
    command(g.edit, this, [this] { m_bookmarks->editBookmark(); });
    command(g.del, this, [this] { m_bookmarks->deleteBookmarks(); });
    command(g.mark, this, [this] { m_bookmarks->flipFlag(Col::Marked); });
    command(g.subscribe, this, [this] { m_bookmarks->flipFlag(Col::Subscribed); });
    command(g.delDuplicates, this, [this] { m_search->deleteDuplicates(); });
    command(m.compress, this, [this] { m_bookmarks->compressDatabase(); });
    command(m.userManagement, this, [this] { userManagement(); });
    command(m.addUserWizard, this, [this] { addUserWizard(true); });
    command(m.preferences, this, [this] { preferences(); });
    // Category editing is marked but connected without command, so it is not enabled here;
    // enableSession turns it off in both states.
    markWired(m.editCategory);
    connect(m.editCategory, &QAction::triggered, this, &MainWindow::editCategories);
    connect(m_tabs, &TabStrip::rightClicked, this, [this](const QPoint&) { editCategories(); });
    connect(m_bar, &SubcategoryBar::emptyRightClicked, this, [this](const QPoint&) { editCategories(); });
    command(g.selectAll, this, [this] { m_grid->selectAll(); });
    command(g.cut, this, [this] { m_cutCopyPaste->hold(Session::Held::Cut); });
    command(g.copy, this, [this] { m_cutCopyPaste->hold(Session::Held::Copy); });
    command(g.paste, this, [this] { m_cutCopyPaste->paste(); });

    // Imports
    markWired(m.importExport);
    command(m.importFavorites, this, [this] { m_imports->importFavoritesCommand(); });
    command(m.importHtml, this, [this] { m_imports->importHtmlCommand(); });
    command(m.importProfile, this, [this] { m_imports->importProfileCommand(); });
    command(m.importText, this, [this] { m_imports->importTextCommand(); });
    command(g.importText, this, [this] { m_imports->importTextIntoCurrentCommand(); });
    command(m.exportFile, this, [this] { m_exports->exportDialog(); });
    markWired(m.backupRestore);
    command(m.backup, this, [this] { m_backups->backupAll(); });
    command(m.restore, this, [this] { m_backups->restoreAll(); });
    command(g.exportSelected, this, [this] { m_exports->exportSelected(); });
    command(g.email, this, [this] { m_exports->mailBookmarks(); });
    command(g.copyTitleUrl, this, [this] { m_exports->copyTitleAndUrl(); });
    command(g.copyHtml, this, [this] { m_exports->copyAsHtmlLink(); });
    command(g.copyUrl, this, [this] { m_exports->copyUrl(); });
    for (QAction* a : {g.sortRating, g.sortTitle, g.sortVisits, g.sortAsc, g.sortDesc})
        command(a, this, [this, a] { m_gridView->sortCommand(SortChoice(a->data().toInt())); });

    // The views
    connect(g.menu, &QMenu::aboutToShow, this, [this] { m_gridView->menuAboutToShow(); });
    connect(m_tabs, &TabStrip::currentChanged, this, [this](int) { m_view->categoryChosen(); });
    connect(m_bar, &SubcategoryBar::buttonClicked, this, [this](int) { m_view->loadSubcategory(); });
    connect(m_bar, &SubcategoryBar::buttonRightClicked, this,
            [this](int i) { m_view->renameSubcategory(i); });
    // The grid moves the list only when the user moves the current row. The change is ignored
    // while followCurrentRow is moving the grid, which would otherwise loop. It is also ignored
    // while the list is not in Browse state, so a record being edited is never left.
    connect(m_grid->selectionModel(), &QItemSelectionModel::currentRowChanged, this,
            [this](const QModelIndex& cur) {
                BookmarkList& list = m_store.bookmarkList();
                if (m_syncingGrid || !cur.isValid() || !list.isOpen() ||
                    list.state() != BookmarkList::State::Browse)
                    return;
                // The grid row counts from 0 and the list's record number from 1: row 0 goes to
                // record 1.
                list.moveTo(cur.row() + 1);
                m_gridView->dataChanged();
            });
    wireBrowsing();
    wireKeys();
    m_grid->typed = [this](const QString& text) {
        // Typing on the grid opens the find bar with the typed text, but only for a logged-in user
        // with no modal dialog open.
        if (isLoggedIn() && !m_host.modalOpen()) openFind(text);
    };
    connect(m_findBar, &FindBar::textChanged, this, [this](const QString& text) { findText(text); });
    // The "Search Result" tab chosen again or sorted anew runs its search as the search commands do.
    m_view->showShownSearch = [this] { m_search->showShown(false); };
    m_gridView->showShownSearch = [this] { m_search->showShown(true); };
    // Showing the rows found gives the grid the focus; the typing goes on in the bar.
    m_search->foundShown = [this] {
        if (m_findBar->isVisible()) m_findBar->edit()->setFocus();
    };
    // A new desktop palette (a dark theme, say) gives the system colours of the settings new values;
    // the grid hears of it (its own background set here tells it too, hence the guard).
    m_grid->paletteChanged = [this] {
        // Applying colours sets the grid's background, which raises paletteChanged again. The flag
        // stops that second call from recursing.
        if (m_applyingColours) return;
        m_applyingColours = true;
        applyColours();
        m_applyingColours = false;
    };
    connect(m_findBar, &FindBar::toRows, this, [this] { m_grid->setFocus(); });
    connect(m_findBar, &FindBar::closed, this, [this] { closeFind(); });
}

void MainWindow::wireKeys() {
    // The standard keys: each is shown beside its item in the menus and works while the window (or,
    // for the keys that act on rows, the grid) has the focus; no key acts for a user not logged in.
    auto key = [this](QWidget* where, const QKeySequence& sequence, QAction* shown,
                      std::function<void()> run) {
        // The action only shows the key. Its WidgetShortcut context keeps it from firing beside
        // the QShortcut, which would make the key ambiguous.
        if (shown) {
            shown->setShortcut(sequence);
            shown->setShortcutContext(Qt::WidgetShortcut); // the menu shows it; the key below acts
        }
        auto* s = new QShortcut(sequence, where);
        // Keys attached to the window act anywhere in it. Keys attached to the grid act only while
        // the grid or one of its children has the focus.
        s->setContext(where == this ? Qt::WindowShortcut : Qt::WidgetWithChildrenShortcut);
        connect(s, &QShortcut::activated, this, [this, run] {
            // Login and modal dialogs are checked when the key is pressed, not when it is wired.
            if (isLoggedIn() && !m_host.modalOpen()) run();
        });
    };
    const GridMenu& g = m_gridMenu;
    key(this, QKeySequence::New, g.add, [this] { addCommand(); });
    key(this, QKeySequence::Find, nullptr, [this] { openFind(); });
    key(this, QKeySequence(Qt::CTRL | Qt::Key_PageUp), nullptr, [this] { stepCategory(-1); });
    key(this, QKeySequence(Qt::CTRL | Qt::Key_PageDown), nullptr, [this] { stepCategory(1); });
    key(m_grid, QKeySequence(Qt::Key_Return), m_mainMenu.browseNew,
        [this] { m_browsing->openCurrentBookmark(); });
    // The keypad Enter does what Return does. Only Return's key is shown in the menu.
    key(m_grid, QKeySequence(Qt::Key_Enter), nullptr, [this] { m_browsing->openCurrentBookmark(); });
    key(m_grid, QKeySequence(Qt::Key_F2), g.edit, [this] { m_bookmarks->editBookmark(); });
    key(m_grid, QKeySequence::Delete, g.del, [this] { m_bookmarks->deleteBookmarks(); });
    key(m_grid, QKeySequence::Cut, g.cut, [this] { m_cutCopyPaste->hold(Session::Held::Cut); });
    key(m_grid, QKeySequence::Copy, g.copy, [this] { m_cutCopyPaste->hold(Session::Held::Copy); });
    key(m_grid, QKeySequence::Paste, g.paste, [this] { m_cutCopyPaste->paste(); });
    // the grid selects all rows on Ctrl+A itself; the menu shows the key
    g.selectAll->setShortcut(QKeySequence::SelectAll);
    g.selectAll->setShortcutContext(Qt::WidgetShortcut);
    // Ctrl+Q ends the program whoever is logged in, as Exit does
    auto* quit = new QShortcut(QKeySequence(Qt::CTRL | Qt::Key_Q), this);
    // This key bypasses the key helper, so it works without a login; it still waits while a modal
    // dialog is open.
    connect(quit, &QShortcut::activated, this, [this] {
        if (!m_host.modalOpen()) exitProgram();
    });
}

void MainWindow::openFind(const QString& text) {
    // As the search dialog: nothing to find for a user without Bookmarks.
    if (m_tabs->count() == 0) return;
    // The place to return to is remembered only when the bar first opens, so typing more keeps it.
    // When the search result tab is showing, an empty target is kept instead.
    if (!m_findBar->isVisible()) {
        const QString shown = m_view->selectedCaption();
        m_beforeFind = shown == CategoryNavigation::searchResult()
                           ? ViewTarget()
                           : ViewTarget{shown, m_view->pressedSubcategory(), QString(), QString()};
    }
    m_findBar->open(text);
}

void MainWindow::findText(const QString& text) {
    // Finding starts with the third letter: one or two letters hold in nearly every Bookmark, and no
    // word index can narrow them.
    if (text.trimmed().size() >= 3) {
        m_search->find(text);
        return;
    }
    // A search still running for longer text is cancelled once the text is shorter.
    m_search->cancelFind();
    if (!text.trimmed().isEmpty() && !m_view->hasSearchResult()) return;
    // Nothing to find: back where the user was.
    if (!m_view->hasSearchResult()) return;
    // With a result showing, fewer than three letters close it. The tab remembered by openFind is
    // chosen again. An empty category, from a find opened on the result tab, leaves whatever
    // closing selects.
    m_search->closeSearchResult();
    if (!m_beforeFind.category.isEmpty()) m_view->selectTab(m_beforeFind.category, m_beforeFind.subcategory);
}

void MainWindow::closeFind() {
    // Closing the bar runs the same path as clearing its text, then gives the rows the keyboard.
    findText(QString());
    m_grid->setFocus();
}

void MainWindow::stepCategory(int step) {
    const int count = m_tabs->count();
    // With fewer than two tabs there is nowhere to step to.
    if (count < 2) return;
    // The count is added because % of a negative number stays negative in C++. With 4 tabs, going
    // back from tab 0 gives (0 - 1 + 4) % 4 = 3, the last tab.
    const int next = (m_tabs->currentIndex() + step + count) % count;
    m_tabs->setCurrentIndex(next);
    m_view->categoryChosen();
}

void MainWindow::wireBrowsing() {
    const MainMenu& m = m_mainMenu;
    const GridMenu& g = m_gridMenu;
    // The main menu's "new" item opens the current Bookmark, as Return and a double-click do. The
    // grid menu's item calls visitCurrent(true) instead.
    command(m.browseNew, this, [this] { m_browsing->openCurrentBookmark(); });
    command(g.browseNew, this, [this] { m_browsing->visitCurrent(true); });
    // Each pair of main and grid menu items shares one handler, so the two menus act alike.
    for (QAction* a : {m.browseCurrent, g.browseCurrent})
        command(a, this, [this] { m_browsing->visitCurrent(false); });
    for (QAction* a : {m.browseSelected, g.browseSelected})
        command(a, this, [this] { m_browsing->browseSelected(); });
    for (QAction* a : {m.browseAll, g.browseAll})
        command(a, this, [this] { m_browsing->browseWholeList(); });
    for (QAction* a : {m.browseMarked, g.browseMarked})
        command(a, this, [this] { m_browsing->browseFlagged(true); });
    for (QAction* a : {m.browseSubscribed, g.browseSubscribed})
        command(a, this, [this] { m_browsing->browseFlagged(false); });
    connect(m_grid, &QAbstractItemView::doubleClicked, this, [this] { m_browsing->openCurrentBookmark(); });
    for (QAction* a : {m.editShortcut, g.editShortcut})
        command(a, this, [this] { editShortcutMenu(); });
    command(g.addShortcut, this, [this] { addBookmarkToShortcutMenu(); });
}
