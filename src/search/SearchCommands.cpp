#include "search/SearchCommands.h"

#include "search/SearchEngines.h"
#include "search/Tmyquery.h"
#include "store/ListBuilder.h"
#include "views/BookmarkCommands.h"
#include "views/BookmarkGrid.h"
#include "views/CategoryView.h"
#include "views/MainWindow.h"
#include "views/SubcategoryBar.h"
#include "views/TabStrip.h"
#include "views/TrayMenu.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QMenu>
#include <QScopeGuard>

SearchCommands::SearchCommands(Tvkmep_main& w) : m_w(w) {
    m_dialog = new Tmyquery(w);
    m_dialog->LoadSearchEngines(w.programFile(SearchEngines::fileName()));
}

void SearchCommands::vkqueryClick() {
    if (m_w.session().modalOpen || m_w.tabs()->count() == 0) return;
    m_dialog->prepare();
    {
        auto keep = qScopeGuard([this] { m_dialog->storeInputs(); });
        m_w.showModal(*m_dialog);
    }
    if (!m_dialog->searched()) return;
    if (m_dialog->page() == Tmyquery::Global) {
        WebSearch();
        return;
    }
    Session& s = m_w.session();
    // Unbalanced quotes are evened out, and the box shows what was searched for.
    const QString fixed = ListBuilder::keywordQuoteFix(m_dialog->keywordBox()->currentText());
    m_dialog->keywordBox()->setEditText(fixed);
    s.keywords = fixed;

    BookmarkGrid* grid = m_w.grid();
    grid->setUpdatesEnabled(false);
    auto resume = qScopeGuard([grid] { grid->setUpdatesEnabled(true); });
    CategoryView& view = m_w.view();
    const QString tabBefore = view.selectedCaption();
    const QString childBefore = m_w.bookmarkList().isOpen()
                                    ? m_w.bookmarkList().value(Col::ChildName).toString().trimmed()
                                    : QString();
    BookmarkList& list = m_w.bookmarkList();
    list.close();
    list.setStatement(ListBuilder::build(ListBuilder::viewForSearchMode(s.searchMode), m_w.listOptions()));
    QApplication::setOverrideCursor(Qt::BusyCursor);
    try {
        list.open();
    } catch (...) {
        QApplication::restoreOverrideCursor();
        throw;
    }
    QApplication::restoreOverrideCursor();
    if (!list.isEmpty()) {
        TabStrip* tabs = m_w.tabs();
        if (!view.hasSearchResult()) tabs->addTab(CategoryView::searchResult());
        tabs->setCurrentIndex(tabs->count() - 1);
        m_w.subcategoryBar()->hide();
        grid->show();
        m_w.listChanged();
        grid->setFocus();
        if (s.searchMode == 0 && m_dialog->deleteDuplicates()->isChecked())
            m_w.bookmarks().deleteDuplicates();
        else
            PublishSearchResults();
        return;
    }
    m_w.listChanged();
    m_w.message(MsgIcon::Information, QStringLiteral("No bookmarks satisfy query conditions"));
    CloseSearchResulr1Click();
    if (tabBefore != CategoryView::searchResult()) {
        const int index = int(m_w.tabs()->captions().indexOf(tabBefore));
        if (index >= 0) {
            s.pendingSubcategory = childBefore;
            m_w.tabs()->setCurrentIndex(index);
            view.Tab95Change();
            s.pendingSubcategory.clear();
        }
    }
}

void SearchCommands::WebSearch() {
    const QString text = m_dialog->webText()->text();
    for (const SearchEngine& e : m_dialog->engines())
        if (e.selected)
            m_w.services().shell.startProgram(m_w.settings().browser, SearchEngines::address(e, text));
}

void SearchCommands::PublishSearchResults() {
    BookmarkList& list = m_w.bookmarkList();
    TrayMenu& tray = m_w.tray();
    const int a = qMin(list.isOpen() ? list.rowCount() : 0, qMax(0, m_w.settings().bNumber));
    if (a == 0 || !tray.isBuilt()) return;
    QMenu* results = tray.searchResultMenu();
    results->clear();
    const int toolBand = qMax(0, m_w.settings().ieBookmarksNumber);
    QList<SearchResultFile::Entry> entries;
    for (int i = 0; i < a; ++i) {
        const BookmarkRow& r = list.row(i);
        tray.addEntry(results, r.id(), r.text(Col::Mylevel), r.text(Col::Name));
        if (i < toolBand) entries.append({r.text(Col::Name), r.text(Col::Address)});
    }
    SearchResultFile::write(m_w.programFile(SearchResultFile::fileName()), qMin(a, toolBand), entries);
    list.first();
    m_w.listChanged();
}

void SearchCommands::CloseSearchResulr1Click() {
    CategoryView& view = m_w.view();
    if (!view.hasSearchResult()) return;
    if (m_w.tray().isBuilt()) {
        m_w.tray().searchResultMenu()->clear();
        SearchResultFile::erase(m_w.programFile(SearchResultFile::fileName()));
    }
    view.closeSearchResult();
}
