/*
 * Fills the main window's Category tabs, Subcategory bar and grid, reaching every widget and list
 * through MainWindow. Choosing a Category runs Tab95Change, then BuildSubcategoryBar, then
 * LoadSubcategory. The Category, Subcategory, title and URL to land on are passed through the
 * Session's pending fields. LoadSubcategory clears the Category and Subcategory fields once it has
 * used them. Each reopening or closing of the bookmark list is followed by a call to listChanged.
 */
#include "views/CategoryView.h"

#include "browser/Browsing.h"
#include "store/Schema.h"
#include "search/SearchCommands.h"
#include "store/ListBuilder.h"
#include "views/BookmarkGrid.h"
#include "views/MainWindow.h"
#include "views/SubcategoryBar.h"
#include "views/TabStrip.h"
#include "views/Tmydiag.h"

#include <QAbstractButton>
#include <QComboBox>
#include <QDialog>

namespace {
const QString kNoBookmark = QStringLiteral("V2.11    No bookmark");
const QString kLogoff = QStringLiteral("V2.11     Logoff");
} // namespace

QString CategoryView::selectedCaption() const {
    return m_w.tabs()->caption(m_w.tabs()->currentIndex()).trimmed();
}

bool CategoryView::hasSearchResult() const {
    return m_w.tabs()->count() > 0 && m_w.tabs()->caption(m_w.tabs()->count() - 1) == searchResult();
}

void CategoryView::RebuildCategoryTabs() {
    RowSet& cats = m_w.categoryList();
    cats.close();
    cats.setStatement(ListStatements::categories(m_w.settings().currentUser));
    cats.open();
    m_w.tabs()->clear();
    // With no Categories the window shows the empty caption and hides the bar and the grid.
    if (cats.isEmpty()) {
        m_w.setWindowTitle(kNoBookmark);
        m_w.subcategoryBar()->hide();
        m_w.grid()->hide();
        return;
    }
    for (int i = 0; i < cats.rowCount(); ++i)
        m_w.tabs()->addTab(cats.text(i, QStringLiteral("main_name")).trimmed());
}

void CategoryView::SelectCategoryTab() {
    TabStrip* tabs = m_w.tabs();
    if (tabs->count() == 0) return;
    // A pending Category that is empty or not found falls back to tab 0. The match ignores letter
    // case.
    const QString pending = m_w.session().pendingCategory.trimmed();
    int index = 0;
    if (!pending.isEmpty()) {
        for (int i = 0; i < tabs->count(); ++i)
            if (tabs->caption(i).compare(pending, Qt::CaseInsensitive) == 0) {
                index = i;
                break;
            }
    }
    tabs->setCurrentIndex(index);
    Tab95Change();
}

void CategoryView::Tab95Change() {
    BookmarkList& list = m_w.bookmarkList();
    const ListBuilder::Options o = m_w.listOptions();
    if (selectedCaption() != searchResult()) {
        list.close();
        // The statement is set but not opened. LoadSubcategory opens it after binding the user,
        // the Category and the Subcategory.
        list.setStatement(ListBuilder::build(ListBuilder::View::Category, o));
        m_w.listChanged();
        BuildSubcategoryBar();
        return;
    }
    list.close();
    // For the search tab, the view is chosen from the session's search mode and the list is opened
    // at once.
    list.setStatement(ListBuilder::build(ListBuilder::viewForSearchMode(m_w.session().searchMode), o));
    list.open();
    m_w.subcategoryBar()->hide();
    m_w.grid()->show();
    m_w.listChanged();
    m_w.grid()->setFocus();
}

void CategoryView::BuildSubcategoryBar() {
    RowSet& subs = m_w.subcategoryList();
    subs.close();
    subs.setStatement(ListStatements::subcategories(m_w.settings().currentUser, selectedCaption()));
    subs.open();
    // With no Subcategories it returns before touching the bar or the grid.
    if (subs.isEmpty()) return;
    QStringList captions;
    for (int i = 0; i < subs.rowCount(); ++i)
        captions << " " + subs.text(i, QStringLiteral("child_name")) + " ";
    SubcategoryBar* bar = m_w.subcategoryBar();
    bar->setCaptions(captions);
    const QString pending = m_w.session().pendingSubcategory.trimmed();
    for (int i = 0; i < captions.size(); ++i)
        if (!pending.isEmpty() && captions[i].trimmed() == pending) bar->press(i);
    // Example: a pending "Links" presses the button " Links ". With no pending Subcategory, or no
    // match, button 0 is pressed.
    if (pending.isEmpty() || bar->pressedIndex() < 0) bar->press(0);
    bar->show();
    m_w.grid()->show();
    LoadSubcategory();
}

void CategoryView::LoadSubcategory() {
    SubcategoryBar* bar = m_w.subcategoryBar();
    const int pressed = bar->pressedIndex();
    if (pressed < 0) return;
    const QString sub = bar->caption(pressed).trimmed();
    BookmarkGrid* grid = m_w.grid();
    // Updates are suspended so the grid does not repaint between closing the list and moving to
    // the chosen row.
    grid->setUpdatesEnabled(false);
    BookmarkList& list = m_w.bookmarkList();
    list.close();
    list.setParam(QStringLiteral("user"), m_w.settings().currentUser);
    list.setParam(QStringLiteral("main_name"), selectedCaption());
    list.setParam(QStringLiteral("child_name"), sub);
    list.open();
    Session& s = m_w.session();
    if (!s.pendingCategory.isEmpty()) {
        if (!list.locate(s.pendingTitle, s.pendingUrl)) list.first();
        // Only the Category and the Subcategory are cleared here. The pending title and URL stay
        // set until the next login clears them.
        s.pendingCategory.clear();
        s.pendingSubcategory.clear();
    } else if (!list.isEmpty()) {
        list.first();
    }
    m_w.listChanged();
    grid->setFocus();
    grid->setUpdatesEnabled(true);
}

void CategoryView::CompleteLogin() {
    m_w.enableSession(true);
    Session& s = m_w.session();
    // Pending fields are cleared so that an earlier target does not steer the first view after
    // login.
    s.pendingCategory.clear();
    s.pendingSubcategory.clear();
    s.pendingTitle.clear();
    s.pendingUrl.clear();
    RebuildCategoryTabs();
    bool showsRecent = false;
    if (m_w.settings().lastRecord) {
        // The mode is kept in the session because Tab95Change rebuilds the search tab's list from
        // it.
        s.searchMode = 2;
        BookmarkList& list = m_w.bookmarkList();
        list.close();
        list.setStatement(ListBuilder::build(ListBuilder::View::Recent, m_w.listOptions()));
        list.open();
        if (!list.isEmpty()) {
            showsRecent = true;
            // RebuildCategoryTabs has just cleared the tabs, so the search tab cannot already
            // exist here.
            m_w.tabs()->addTab(searchResult());
            m_w.tabs()->setCurrentIndex(m_w.tabs()->count() - 1);
            m_w.subcategoryBar()->hide();
            m_w.grid()->show();
            m_w.listChanged();
            m_w.grid()->setFocus();
        }
    }
    if (!showsRecent) SelectCategoryTab();
    m_w.rebuildTrayMenu();
    if (showsRecent) m_w.search().PublishSearchResults();
    if (m_w.settings().autoOpenSite) m_w.browsing().BrowseFlagged(false);
}

void CategoryView::RenameSubcategory(int button) {
    SubcategoryBar* bar = m_w.subcategoryBar();
    bar->press(button);
    LoadSubcategory();
    const QString old = bar->caption(button).trimmed();
    Tmydiag& prompt = m_w.prompt();
    prompt.prepare(QStringLiteral("Rename Subcategory"), old, columnDef(Col::ChildName).width);
    if (m_w.showModal(prompt) != QDialog::Accepted) return;
    const QString name = prompt.text().trimmed();
    if (name.isEmpty() || name == old) return;
    // The old name, the Category and the user limit the update to the rows under this one button.
    m_w.commands().execute({QStringLiteral("update my_address  set child_name=:new WHERE \"user\"=:user and "
                                           "main_name=:main_name and  child_name=:old"),
                            {{QStringLiteral("new"), name},
                             {QStringLiteral("user"), m_w.settings().currentUser},
                             {QStringLiteral("main_name"), selectedCaption()},
                             {QStringLiteral("old"), old}}});
    bar->button(button)->setText(name + " ");
    LoadSubcategory();
}

void CategoryView::closeSearchResult() {
    TabStrip* tabs = m_w.tabs();
    if (!hasSearchResult()) return;
    const QString before = selectedCaption() == searchResult() ? QString() : selectedCaption();
    // The Subcategory of the current row is where the view returns to.
    const QString child =
        m_w.bookmarkList().isOpen() ? m_w.bookmarkList().value(Col::ChildName).toString() : QString();
    QStringList captions = tabs->captions();
    captions.removeLast();
    tabs->clear();
    for (const QString& c : captions)
        tabs->addTab(c);
    int index = 0;
    if (!before.isEmpty()) {
        const int found = int(captions.indexOf(before));
        if (found >= 0) {
            index = found;
            // The Subcategory is restored only when the view returns to the Category that was
            // shown before.
            m_w.session().pendingSubcategory = child;
        }
    }
    if (tabs->count() == 0) {
        m_w.bookmarkList().close();
        m_w.listChanged();
        m_w.setWindowTitle(kNoBookmark);
        m_w.subcategoryBar()->hide();
        m_w.grid()->hide();
        return;
    }
    tabs->setCurrentIndex(index);
    Tab95Change();
    // This is needed because the pending Category is empty here, so LoadSubcategory leaves the
    // pending Subcategory set.
    m_w.session().pendingSubcategory.clear();
}

void CategoryView::showLoggedOff() {
    m_w.setWindowTitle(kLogoff);
    // Index -1 leaves the user selector with nothing selected.
    m_w.userBox()->setCurrentIndex(-1);
    m_w.subcategoryBar()->hide();
    m_w.grid()->hide();
    m_w.tabs()->clear();
    m_w.bookmarkList().close();
    m_w.listChanged();
}
