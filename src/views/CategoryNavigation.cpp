/*
 * Fills the main window's Category tabs, the Subcategory button bar and the bookmark grid from the
 * lists the Store shares. Choosing a tab runs categoryChosen, then buildSubcategoryBar, then
 * loadSubcategory. Each of these reopens a Store list with the current user and the current
 * selection. The last tab can instead be the search-result tab, whose list comes from the
 * showShownSearch hook or from ShownSearch. A ViewTarget carries the Category, Subcategory and row
 * to land on through that chain, and every change to the tabs or buttons rebuilds the Tab-key
 * order.
 */
#include "views/CategoryNavigation.h"

#include "search/ShownSearch.h"

#include <QWidget>

#include "app/MainView.h"
#include "app/Session.h"
#include "bookmarks/NamePrompt.h"
#include "platform/DialogHost.h"
#include "store/CategoryCommands.h"
#include "store/ListBuilder.h"
#include "store/Schema.h"
#include "store/Store.h"
#include "views/BookmarkGrid.h"
#include "views/SubcategoryBar.h"
#include "views/TabStrip.h"

#include <QAbstractButton>
#include <QComboBox>
#include <QDialog>

namespace {
// Window captions for the empty and the logged-off states.
const QString kNoBookmark = QStringLiteral("V2.11    No bookmark");
const QString kLogoff = QStringLiteral("V2.11     Logoff");
} // namespace

QString CategoryNavigation::searchResult() {
    return MainView::searchResult();
}

QString CategoryNavigation::selectedCaption() const {
    return m_w.tabs.caption(m_w.tabs.currentIndex()).trimmed();
}

QString CategoryNavigation::pressedSubcategory() const {
    const int pressed = m_w.bar.pressedIndex();
    return pressed < 0 ? QString() : m_w.bar.caption(pressed).trimmed();
}

bool CategoryNavigation::hasSearchResult() const {
    // The search tab is recognised only as the last tab, and showSearchResult always appends it
    // there.
    return m_w.tabs.count() > 0 && m_w.tabs.caption(m_w.tabs.count() - 1) == searchResult();
}

void CategoryNavigation::showEmpty() {
    m_w.window.setWindowTitle(kNoBookmark);
    m_w.bar.hide();
    m_w.grid.hide();
}

void CategoryNavigation::rebuildCategoryTabs() {
    RowSet& cats = m_store.categoryList();
    // The shared RowSet is closed before its statement is replaced, so it reopens with this user's
    // query.
    cats.close();
    cats.setStatement(ListStatements::categories(m_session.user()));
    cats.open();
    m_w.tabs.clear();
    if (cats.isEmpty()) {
        showEmpty();
        return;
    }
    for (int i = 0; i < cats.rowCount(); ++i)
        m_w.tabs.addTab(cats.text(i, QStringLiteral("main_name")).trimmed());
    // The focus order is rebuilt only when tabs were added. The empty path hides the bar and the
    // grid instead.
    orderFocus();
}

void CategoryNavigation::orderFocus() {
    QList<QWidget*> order;
    for (int i = 0; i < m_w.tabs.count(); ++i)
        if (QWidget* b = m_w.tabs.tabButton(i)) order << b;
    for (int i = 0; i < m_w.bar.count(); ++i)
        if (QWidget* b = m_w.bar.button(i)) order << b;
    order << &m_w.grid;
    if (m_w.afterGrid) order << m_w.afterGrid;
    // Chains each neighbouring pair: the tab buttons, then the Subcategory buttons, then the grid,
    // then afterGrid. A single entry sets no order.
    for (int i = 1; i < order.size(); ++i)
        QWidget::setTabOrder(order[i - 1], order[i]);
}

void CategoryNavigation::selectCategoryTab(const ViewTarget& target) {
    if (m_w.tabs.count() == 0) return;
    const QString wanted = target.category.trimmed();
    int index = 0;
    // An empty or unmatched Category falls back to tab 0.
    if (!wanted.isEmpty()) {
        for (int i = 0; i < m_w.tabs.count(); ++i)
            if (m_w.tabs.caption(i).compare(wanted, Qt::CaseInsensitive) == 0) {
                index = i;
                break;
            }
    }
    m_w.tabs.setCurrentIndex(index);
    categoryChosen(target);
}

bool CategoryNavigation::selectTab(const QString& caption, const QString& subcategory) {
    // indexOf is exact and case-sensitive, unlike the match in selectCategoryTab.
    const int index = int(m_w.tabs.captions().indexOf(caption));
    if (index < 0) return false;
    m_w.tabs.setCurrentIndex(index);
    // Only the Subcategory is passed. With an empty Category, loadSubcategory goes to the first
    // row instead of searching for a Bookmark.
    categoryChosen({QString(), subcategory, QString(), QString()});
    return true;
}

void CategoryNavigation::categoryChosen(const ViewTarget& target) {
    const ListBuilder::Options o = m_session.listOptions();
    if (selectedCaption() != searchResult()) {
        BookmarkList& list = m_store.bookmarkList();
        list.close();
        // The statement is set here but not opened. loadSubcategory opens it after binding the
        // user, the Category and the Subcategory.
        list.setStatement(ListBuilder::build(ListBuilder::View::Category, o));
        buildSubcategoryBar(target);
        return;
    }
    if (showShownSearch)
        showShownSearch();
    else
        m_store.runList(m_shown.statement(o));
    m_w.bar.hide();
    m_w.grid.show();
    m_w.grid.setFocus();
}

void CategoryNavigation::buildSubcategoryBar(const ViewTarget& target) {
    RowSet& subs = m_store.subcategoryList();
    subs.close();
    subs.setStatement(ListStatements::subcategories(m_session.user(), selectedCaption()));
    subs.open();
    // With no Subcategories it returns before touching the bar or the grid.
    if (subs.isEmpty()) return;
    QStringList captions;
    for (int i = 0; i < subs.rowCount(); ++i)
        captions << " " + subs.text(i, QStringLiteral("child_name")) + " ";
    m_w.bar.setCaptions(captions);
    orderFocus();
    const QString wanted = target.subcategory.trimmed();
    for (int i = 0; i < captions.size(); ++i)
        if (!wanted.isEmpty() && captions[i].trimmed() == wanted) m_w.bar.press(i);
    if (wanted.isEmpty() || m_w.bar.pressedIndex() < 0) m_w.bar.press(0);
    m_w.bar.show();
    m_w.grid.show();
    loadSubcategory(target);
}

void CategoryNavigation::loadSubcategory(const ViewTarget& target) {
    if (m_w.bar.pressedIndex() < 0) return;
    // Updates are suspended so the grid does not repaint between closing the list and moving to
    // the chosen row.
    m_w.grid.setUpdatesEnabled(false);
    BookmarkList& list = m_store.bookmarkList();
    list.close();
    list.setParam(QStringLiteral("user"), m_session.user());
    list.setParam(QStringLiteral("main_name"), selectedCaption());
    list.setParam(QStringLiteral("child_name"), pressedSubcategory());
    list.open();
    if (!target.category.isEmpty()) {
        // When the target names a Category, the row with the target's title and address is looked
        // for. If it is not found, the first row is used.
        if (!list.locate(target.title, target.address)) list.first();
    } else if (!list.isEmpty()) {
        list.first();
    }
    m_w.grid.setFocus();
    m_w.grid.setUpdatesEnabled(true);
}

void CategoryNavigation::completeLogin() {
    m_view.enableSession(true);
    rebuildCategoryTabs();
    bool showsRecent = false;
    // The recent list is tried first, and the search tab appears only when that list has rows.
    // Otherwise the first or target Category is shown.
    if (m_session.settings.lastRecord) {
        m_shown.mode = ListBuilder::SearchMode::Recent;
        m_store.runList(m_shown.statement(m_session.listOptions()));
        if (!m_store.bookmarkList().isEmpty()) {
            showsRecent = true;
            showSearchResult();
        }
    }
    if (!showsRecent) selectCategoryTab();
    if (showsRecent) m_view.publishSearchResults();
    if (m_session.settings.autoOpenSite) m_view.browseFlagged(false);
}

void CategoryNavigation::showSearchResult() {
    // An existing search tab is reused, so it is never added twice.
    if (!hasSearchResult()) {
        m_w.tabs.addTab(searchResult());
        orderFocus();
    }
    m_w.tabs.setCurrentIndex(m_w.tabs.count() - 1);
    m_w.bar.hide();
    m_w.grid.show();
    if (m_w.shown) m_w.shown();
    m_w.grid.setFocus();
}

void CategoryNavigation::renameSubcategory(int button) {
    // The bar may have been rebuilt since the click: a button that is gone renames nothing.
    if (!m_w.bar.button(button) || m_host.modalOpen()) return;
    m_w.bar.press(button);
    loadSubcategory();
    const QString old = m_w.bar.caption(button).trimmed();
    m_w.prompt.prepare(QStringLiteral("Rename Subcategory"), old, columnDef(Col::Subcategory).width);
    if (m_host.showModal(m_w.prompt) != QDialog::Accepted) return;
    const QString name = m_w.prompt.text().trimmed();
    // A blank name or an unchanged one renames nothing.
    if (name.isEmpty() || name == old) return;
    CategoryCommands::renameSubcategory(m_store.database(), m_session.user(), selectedCaption(), old, name);
    if (QAbstractButton* b = m_w.bar.button(button)) b->setText(name + " ");
    loadSubcategory();
}

void CategoryNavigation::closeSearchResult() {
    if (!hasSearchResult()) return;
    // before is empty when the search tab itself was selected. In that case the view lands on tab
    // 0.
    const QString before = selectedCaption() == searchResult() ? QString() : selectedCaption();
    // The Subcategory of the current row is where the view returns to.
    const BookmarkList& list = m_store.bookmarkList();
    // This is read before the tabs are rebuilt, because categoryChosen reopens the list.
    const QString child = list.isOpen() ? list.value(Col::Subcategory).toString() : QString();
    QStringList captions = m_w.tabs.captions();
    captions.removeLast();
    m_w.tabs.clear();
    for (const QString& c : captions)
        m_w.tabs.addTab(c);
    int index = 0;
    ViewTarget back;
    if (!before.isEmpty()) {
        const int found = int(captions.indexOf(before));
        if (found >= 0) {
            index = found;
            // The Subcategory is restored only when the view returns to the Category that was
            // shown before.
            back.subcategory = child;
        }
    }
    if (m_w.tabs.count() == 0) {
        m_store.bookmarkList().close();
        showEmpty();
        return;
    }
    m_w.tabs.setCurrentIndex(index);
    categoryChosen(back);
}

void CategoryNavigation::clearTabs() {
    m_w.bar.hide();
    m_w.grid.hide();
    m_w.tabs.clear();
    m_store.bookmarkList().close();
}

void CategoryNavigation::showLoggedOff() {
    m_w.window.setWindowTitle(kLogoff);
    // Index -1 leaves the user selector with nothing selected.
    m_w.users.setCurrentIndex(-1);
    clearTabs();
}
