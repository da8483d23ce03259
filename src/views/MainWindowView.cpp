// The main window as the commands see it: its grid, tabs, tray menu and logged-in state.
#include "views/MainWindow.h"

#include "app/Login.h"
#include "browser/Browsing.h"
#include "search/SearchCommands.h"
#include "views/BookmarkCommands.h"
#include "views/BookmarkGrid.h"
#include "views/BookmarkModel.h"
#include "views/CategoryNavigation.h"
#include "views/GridState.h"
#include "views/TabStrip.h"
#include "views/TrayMenu.h"

#include <QComboBox>
#include <QScopeGuard>
#include <QToolButton>

void Tvkmep_main::listChanged() {
    m_model->reload();
    const BookmarkList& list = m_store.bookmarkList();
    if (list.isOpen() && !list.isEmpty()) {
        const QModelIndex current = m_model->index(list.recNo() - 1, BookmarkModel::Title);
        // The grid follows the list here; its own change handler must not move the list back.
        m_syncingGrid = true;
        auto done = qScopeGuard([this] { m_syncingGrid = false; });
        m_grid->selectionModel()->setCurrentIndex(current, QItemSelectionModel::ClearAndSelect |
                                                               QItemSelectionModel::Rows);
        m_grid->scrollTo(current);
    }
    m_gridView->dataChanged();
}

void Tvkmep_main::listDataChanged() {
    if (m_model->rowCount() > 0)
        emit m_model->dataChanged(m_model->index(0, 0),
                                  m_model->index(m_model->rowCount() - 1, BookmarkModel::ColumnCount - 1));
    m_gridView->dataChanged();
}

QList<int> Tvkmep_main::rowsToActOn() const {
    return m_grid->rowsToActOn();
}

void Tvkmep_main::clearSelection() {
    m_grid->clearSelection();
}

void Tvkmep_main::focusGrid() {
    m_grid->setFocus();
}

void Tvkmep_main::setGridUpdates(bool on) {
    m_grid->setUpdatesEnabled(on);
}

void Tvkmep_main::rebuildCategoryTabs() {
    m_view->RebuildCategoryTabs();
}

void Tvkmep_main::selectPendingTarget() {
    m_view->SelectCategoryTab();
}

void Tvkmep_main::selectCategory(const QString& caption) {
    m_view->selectTab(caption);
}

void Tvkmep_main::selectFirstCategory() {
    if (m_tabs->count() == 0) return;
    m_tabs->setCurrentIndex(0);
    m_view->Tab95Change();
}

void Tvkmep_main::minimizeWindow() {
    showMinimized();
}

QString Tvkmep_main::selectedCategory() const {
    return m_view->selectedCaption();
}

QString Tvkmep_main::pressedSubcategory() const {
    return m_view->pressedSubcategory();
}

int Tvkmep_main::categoryCount() const {
    return m_tabs->count();
}

bool Tvkmep_main::hasSearchResult() const {
    return m_view->hasSearchResult();
}

void Tvkmep_main::showSearchResult() {
    m_view->showSearchResult();
}

void Tvkmep_main::removeSearchResult() {
    m_view->closeSearchResult();
}

void Tvkmep_main::rebuildTrayMenu() {
    m_trayCommands->RebuildTrayMenu();
}

void Tvkmep_main::emptyTrayMenu() {
    m_trayCommands->clear();
}

bool Tvkmep_main::trayMenuBuilt() const {
    return m_trayCommands->isBuilt();
}

void Tvkmep_main::setTraySearchResults(const QVector<BookmarkRow>& rows) {
    m_trayCommands->setSearchResults(rows);
}

bool Tvkmep_main::isLoggedIn() const {
    return m_addButton->isEnabled();
}

void Tvkmep_main::enableSession(bool loggedIn) {
    m_session.loggedIn = loggedIn;
    m_addButton->setEnabled(loggedIn);
    enableIfWired(m_mainMenu.userManagement, loggedIn);
    enableIfWired(m_mainMenu.importExport, loggedIn);
    enableIfWired(m_mainMenu.preferences, loggedIn);
    enableIfWired(m_mainMenu.browseSubscribed, loggedIn);
    m_delButton->setEnabled(false);
    m_editButton->setEnabled(false);
    m_searchButton->setEnabled(false);
    m_mainMenu.editCategory->setEnabled(false);
    enableIfWired(m_gridMenu.add, m_addButton->isEnabled());
    enableIfWired(m_gridMenu.del, m_delButton->isEnabled());
    enableIfWired(m_gridMenu.edit, m_editButton->isEnabled());
    enableIfWired(m_gridMenu.subscribe, m_editButton->isEnabled());
}

void Tvkmep_main::completeLogin() {
    m_mainMenu.nextAutoLogin->setChecked(settings().autoLogin);
    m_view->CompleteLogin();
}

void Tvkmep_main::showLoggedOff() {
    m_view->showLoggedOff();
}

void Tvkmep_main::forgetUser() {
    m_search->forgetResults();
    m_trayCommands->clear();
    m_view->clearTabs();
}

void Tvkmep_main::setCaption(const QString& caption) {
    setWindowTitle(caption);
}

void Tvkmep_main::publishSearchResults() {
    m_search->PublishSearchResults();
}

void Tvkmep_main::browseFlagged(bool marked) {
    m_browsing->BrowseFlagged(marked);
}

void Tvkmep_main::addInFront() {
    const bool wasOnTop = settings().alwaysOnTop;
    if (!wasOnTop) setAlwaysOnTop(true);
    auto back = qScopeGuard([this, wasOnTop] {
        if (!wasOnTop) setAlwaysOnTop(false);
    });
    // A minimised or hidden window comes back; a maximised one stays maximised.
    activate();
    m_bookmarks->vkaddClick();
}

bool Tvkmep_main::addEnabled() const {
    return m_addButton->isEnabled();
}

void Tvkmep_main::setAddEnabled(bool on) {
    m_addButton->setEnabled(on);
}

bool Tvkmep_main::editEnabled() const {
    return m_editButton->isEnabled();
}

void Tvkmep_main::setEditEnabled(bool on) {
    m_editButton->setEnabled(on);
}

void Tvkmep_main::reloadUsersAndChoose(bool skipSave) {
    m_login->ReloadUsersAndChoose(skipSave);
}

void Tvkmep_main::chooseUser() {
    m_login->ChooseUser();
}

void Tvkmep_main::updateMainMenu() {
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
