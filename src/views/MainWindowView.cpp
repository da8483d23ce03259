// The main window as the commands see it: its grid, tabs, tray menu and logged-in state.
#include "views/MainWindow.h"

#include "accounts/Login.h"
#include "bookmarks/BookmarkCommands.h"
#include "browser/Browsing.h"
#include "search/SearchCommands.h"
#include "views/BookmarkGrid.h"
#include "views/BookmarkModel.h"
#include "views/CategoryNavigation.h"
#include "views/GridState.h"
#include "views/TabStrip.h"
#include "views/TrayMenu.h"

#include <QComboBox>
#include <QScopeGuard>
#include <QToolButton>
#include <utility>

// Each kind of store event gets its own refresh. A reset reloads the model. A move only shifts the
// grid's current row. A change of rows repaints the cells. A change of Bookmarks rebuilds the tray
// menu, but only for a logged-in session, so a logged-off tray stays empty.
void MainWindow::followStore() {
    StoreEvents& events = m_store.events();
    connect(&events, &StoreEvents::listReset, this, [this] { followList(); });
    connect(&events, &StoreEvents::listMoved, this, [this] {
        followCurrentRow();
        m_gridView->dataChanged();
    });
    connect(&events, &StoreEvents::listRowsChanged, this, [this] { followRowChanges(); });
    connect(&events, &StoreEvents::bookmarksChanged, this, [this] {
        if (m_session.loggedIn) rebuildTrayMenu();
    });
}

void MainWindow::followList() {
    // The model is reloaded first so that the row followCurrentRow computes exists in the new
    // contents.
    m_model->reload();
    followCurrentRow();
    m_gridView->dataChanged();
}

void MainWindow::followCurrentRow() {
    const BookmarkList& list = m_store.bookmarkList();
    // An unopened or empty list has no record to follow, and the grid keeps whatever it shows.
    if (!list.isOpen() || list.isEmpty()) return;
    // The list's record number counts from 1 and the grid's rows from 0, so record 5 is row 4; the
    // row-change handler in wire() adds the 1 back.
    const QModelIndex current = m_model->index(list.recNo() - 1, BookmarkModel::Title);
    // When the grid is already on that row, nothing is selected again, so no row-change signal is
    // sent.
    if (!current.isValid() || m_grid->currentIndex().row() == current.row()) return;
    // The grid follows the list here; its own change handler must not move the list back.
    m_syncingGrid = true;
    // The flag is cleared on leaving by any path, so the grid's own changes reach the list again
    // afterwards.
    auto done = qScopeGuard([this] { m_syncingGrid = false; });
    m_grid->selectionModel()->setCurrentIndex(current, QItemSelectionModel::ClearAndSelect |
                                                           QItemSelectionModel::Rows);
    m_grid->scrollTo(current);
}

void MainWindow::followRowChanges() {
    // Every cell is announced as changed instead of resetting the model, so the selection and the
    // current row stay. An empty model is skipped because index(-1, …) would be invalid.
    if (m_model->rowCount() > 0)
        emit m_model->dataChanged(m_model->index(0, 0),
                                  m_model->index(m_model->rowCount() - 1, BookmarkModel::ColumnCount - 1));
    m_gridView->dataChanged();
}

QList<int> MainWindow::rowsToActOn() const {
    return m_grid->rowsToActOn();
}

void MainWindow::clearSelection() {
    m_grid->clearSelection();
}

void MainWindow::focusGrid() {
    m_grid->setFocus();
}

void MainWindow::setGridUpdates(bool on) {
    m_grid->setUpdatesEnabled(on);
}

void MainWindow::rebuildCategoryTabs() {
    m_view->rebuildCategoryTabs();
}

void MainWindow::showTarget(const ViewTarget& target) {
    m_view->selectCategoryTab(target);
}

void MainWindow::selectCategory(const QString& caption, const QString& subcategory) {
    m_view->selectTab(caption, subcategory);
}

void MainWindow::selectFirstCategory() {
    if (m_tabs->count() == 0) return;
    m_tabs->setCurrentIndex(0);
    m_view->categoryChosen();
}

void MainWindow::minimizeWindow() {
    showMinimized();
}

QString MainWindow::selectedCategory() const {
    return m_view->selectedCaption();
}

QString MainWindow::pressedSubcategory() const {
    return m_view->pressedSubcategory();
}

int MainWindow::categoryCount() const {
    return m_tabs->count();
}

bool MainWindow::hasSearchResult() const {
    return m_view->hasSearchResult();
}

void MainWindow::showSearchResult() {
    m_view->showSearchResult();
}

void MainWindow::removeSearchResult() {
    m_view->closeSearchResult();
}

void MainWindow::rebuildTrayMenu() {
    m_trayCommands->rebuildTrayMenu();
}

bool MainWindow::trayMenuBuilt() const {
    return m_trayCommands->isBuilt();
}

void MainWindow::setTraySearchResults(const QVector<BookmarkRow>& rows) {
    m_trayCommands->setSearchResults(rows);
}

bool MainWindow::isLoggedIn() const {
    // The logged-in state is read from the Add button, which enableSession sets and setAddEnabled
    // can change later, not from m_session.loggedIn.
    return m_addButton->isEnabled();
}

void MainWindow::enableSession(bool loggedIn) {
    // The flag is set before the tray is rebuilt, so the tray sees the new state.
    m_session.loggedIn = loggedIn;
    // The tray menu holds the logged-in user's Bookmarks, and nothing without one.
    if (loggedIn)
        rebuildTrayMenu();
    else
        m_trayCommands->clear();
    m_addButton->setEnabled(loggedIn);
    enableIfWired(m_mainMenu.userManagement, loggedIn);
    enableIfWired(m_mainMenu.importExport, loggedIn);
    enableIfWired(m_mainMenu.preferences, loggedIn);
    enableIfWired(m_mainMenu.browseSubscribed, loggedIn);
    // Delete, Edit, Search and category editing start off in both states; enableSession itself
    // never turns them on.
    m_delButton->setEnabled(false);
    m_editButton->setEnabled(false);
    m_searchButton->setEnabled(false);
    m_mainMenu.editCategory->setEnabled(false);
    // The grid menu copies the buttons, so these lines must come after the buttons are set.
    // Subscribe follows Edit.
    enableIfWired(m_gridMenu.add, m_addButton->isEnabled());
    enableIfWired(m_gridMenu.del, m_delButton->isEnabled());
    enableIfWired(m_gridMenu.edit, m_editButton->isEnabled());
    enableIfWired(m_gridMenu.subscribe, m_editButton->isEnabled());
}

void MainWindow::completeLogin() {
    m_mainMenu.nextAutoLogin->setChecked(settings().autoLogin);
    m_view->completeLogin();
}

void MainWindow::showLoggedOff() {
    m_view->showLoggedOff();
}

void MainWindow::forgetUser() {
    m_search->forgetResults();
    m_trayCommands->clear();
    m_view->clearTabs();
}

void MainWindow::setCaption(const QString& caption) {
    setWindowTitle(caption);
}

void MainWindow::publishSearchResults() {
    m_search->publishSearchResults();
}

void MainWindow::browseFlagged(bool marked) {
    m_browsing->browseFlagged(marked);
}

void MainWindow::addInFront(const PageToAdd& page) {
    const bool wasOnTop = settings().alwaysOnTop;
    // The window is put on top only for the time of the add. The guard puts back the user's
    // setting on every way out.
    if (!wasOnTop) setAlwaysOnTop(true);
    auto back = qScopeGuard([this, wasOnTop] {
        if (!wasOnTop) setAlwaysOnTop(false);
    });
    // A minimised or hidden window comes back; a maximised one stays maximised.
    activate();
    // An older waiting page is dropped first. The new one is kept only when the add reports
    // NotOpened, for takeWaitingPage or the next Add command.
    m_waitingPage.reset();
    if (m_bookmarks->addBookmark(page) == BookmarkCommands::Added::NotOpened) m_waitingPage = page;
}

void MainWindow::takeWaitingPage(bool add) {
    // The waiting page is emptied whether or not it is added; with add false it is simply
    // discarded.
    const std::optional<PageToAdd> page = std::exchange(m_waitingPage, std::nullopt);
    if (add && page) addInFront(*page);
}

void MainWindow::addCommand() {
    // The waiting page, or none, goes to the add. It stays waiting for as long as the add keeps
    // answering NotOpened.
    const std::optional<PageToAdd> page = m_waitingPage;
    if (m_bookmarks->addBookmark(page) != BookmarkCommands::Added::NotOpened) m_waitingPage.reset();
}

bool MainWindow::addEnabled() const {
    return m_addButton->isEnabled();
}

void MainWindow::setAddEnabled(bool on) {
    m_addButton->setEnabled(on);
}

bool MainWindow::editEnabled() const {
    return m_editButton->isEnabled();
}

void MainWindow::setEditEnabled(bool on) {
    m_editButton->setEnabled(on);
}

void MainWindow::reloadUsersAndChoose(bool skipSave) {
    m_login->reloadUsersAndChoose(skipSave);
}

void MainWindow::chooseUser() {
    m_login->chooseUser();
}

void MainWindow::updateMainMenu() {
    // This runs each time the main menu is about to show, so visibility and check marks follow the
    // current state and settings.
    const bool loggedIn = isLoggedIn();
    m_mainMenu.closeSearch->setVisible(m_view->hasSearchResult());
    m_mainMenu.nextAutoLogin->setVisible(loggedIn);
    m_mainMenu.editShortcut->setVisible(loggedIn);
    m_mainMenu.browse->setEnabled(m_tabs->count() > 0);
    m_mainMenu.backupRestore->setEnabled(m_userBox->currentIndex() >= 0);
    m_mainMenu.alwaysOnTop->setChecked(settings().alwaysOnTop);
    m_mainMenu.nextAutoLogin->setChecked(settings().autoLogin);
    m_mainMenu.useNewBrowser->setChecked(settings().newBrowser);
}
