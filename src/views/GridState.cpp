/*
 * Keeps the widgets around the grid in step with the Store's Bookmark list. dataChanged sets the
 * enabled commands, the window caption and the grid's hint. menuAboutToShow fits the grid menu to
 * the current row, form filling and the selected tab. sortCommand writes the chosen field or
 * direction into the Session's settings and runs the list again. Store, Session, MainView,
 * ShownSearch and the widgets are held by reference and must outlive this object.
 */
#include "views/GridState.h"

#include "search/ShownSearch.h"

#include "app/Icons.h"
#include "app/MainView.h"
#include "app/Session.h"
#include "store/ListBuilder.h"
#include "store/Store.h"
#include "views/BookmarkGrid.h"
#include "views/MainMenu.h"

#include <QToolButton>

GridState::GridState(Store& store, Session& session, MainView& view, const ShownSearch& shown,
                     const Widgets& widgets)
    : m_store(store), m_session(session), m_view(view), m_shown(shown), m_w(widgets) {
    // Captures the Store by reference: a drag carries the current row's Address, or an empty text
    // when the list is closed or has no rows.
    m_w.grid.dragText = [&store] {
        const BookmarkList& list = store.bookmarkList();
        return list.isOpen() && !list.isEmpty() ? list.value(Col::Address).toString() : QString();
    };
}

QString GridState::hintText() const {
    const BookmarkRow& r = m_store.bookmarkList().current();
    QString text = r.text(Col::Address);
    // With the note setting, the hint adds the trimmed Description, the Visits count and the usage
    // lines; the "\r" separators become newlines when dataChanged sets the tooltip.
    if (m_session.settings.note) {
        const QString bz = r.text(Col::Description).trimmed();
        if (!bz.isEmpty()) text += "\r" + bz;
        text += QStringLiteral("\rDouble click it to browse, Number:") + r[Col::Visits].toString() +
                QStringLiteral("\rCtrl+click to select multi-bookmark");
    }
    return text;
}

void GridState::dataChanged() {
    const BookmarkList& list = m_store.bookmarkList();
    const bool hasRows = list.isOpen() && !list.isEmpty();
    m_w.del.setEnabled(hasRows);
    m_w.edit.setEnabled(hasRows);
    m_w.search.setEnabled(hasRows);
    enableIfWired(m_w.menu.subscribe, hasRows);
    enableIfWired(&m_w.editCategory, hasRows);
    // With no rows or no Category tab, the caption and hint keep their last values.
    if (hasRows && m_view.categoryCount() > 0) {
        // For row 3 of 10 in Subcategory "News", the caption ends "Current/Total: 3/10 in 'News'".
        const QString position =
            QStringLiteral("V2.11  Current/Total: %1/%2 in ").arg(list.recNo()).arg(list.rowCount());
        QString hint = hintText();
        if (m_view.selectedCategory() != MainView::searchResult()) {
            m_w.window.setWindowTitle(position + "'" + list.value(Col::Subcategory).toString() + "'");
        } else {
            m_w.window.setWindowTitle(position + QStringLiteral("'Search Result'"));
            // Rows of a search come from many Subcategories, so the hint starts with the row's
            // Category -> Subcategory.
            hint = QStringLiteral("Category: ") + list.value(Col::Category).toString() +
                   QStringLiteral(" -> ") + list.value(Col::Subcategory).toString() + "\r" + hint;
        }
        // The hint shows its text on separate lines.
        m_w.grid.setToolTip(QString(hint).replace(QLatin1Char('\r'), QLatin1Char('\n')));
    }
    // The menu's add, delete and edit items mirror their buttons' current state.
    enableIfWired(m_w.menu.add, m_w.add.isEnabled());
    enableIfWired(m_w.menu.del, m_w.del.isEnabled());
    enableIfWired(m_w.menu.edit, m_w.edit.isEnabled());
}

void GridState::menuAboutToShow() {
    const GridMenu& g = m_w.menu;
    const BookmarkList& list = m_store.bookmarkList();
    const bool form = m_view.isFormFilling();
    const bool search = m_view.selectedCategory() == MainView::searchResult();
    g.subscribe->setText(list.value(Col::Subscribed).toBool() ? QStringLiteral("U&nsubscribe to Sites")
                                                              : QStringLiteral("Sub&scribe to Sites"));
    g.mark->setText(list.value(Col::Marked).toBool() ? QStringLiteral("Und&o Mark Bookmarks")
                                                     : QStringLiteral("&Mark Bookmarks"));
    g.formFilling->setText(form ? QStringLiteral("Restore Noraml Window")
                                : QStringLiteral("Fill Form Window"));
    enableIfWired(g.importText, !form && !search);
    g.browse->setVisible(!form);
    g.cut->setVisible(!form);
    g.sort->setVisible(!form);
    g.alwaysOnTop->setVisible(form);
    // Deleting duplicates is offered only in the "Search Result" tab, and only when the shown
    // search ran in Duplicates mode.
    g.delDuplicates->setVisible(m_view.categoryCount() > 0 && search &&
                                m_shown.mode == ListBuilder::SearchMode::Duplicates);
    g.closeSearch->setVisible(m_view.hasSearchResult());
    g.copy->setVisible(g.cut->isVisible());
    g.paste->setVisible(g.cut->isVisible());
    enableIfWired(g.paste, !m_session.heldIds.isEmpty());

    const QString field = ListBuilder::safeField(m_session.settings.field);
    const bool asc = m_session.settings.order == QLatin1String("asc");
    const QIcon check = Icons::icon(Icons::Kind::Check);
    // Each sort item is checked, and given the check icon, when its choice matches the stored
    // field or direction; with field "name" and order "desc", Title and Descending are checked.
    // Any order other than "asc" counts as descending.
    for (QAction* a : {g.sortRating, g.sortTitle, g.sortVisits, g.sortAsc, g.sortDesc}) {
        const auto choice = SortChoice(a->data().toInt());
        const bool on = (choice == SortChoice::ByRating && field == QLatin1String("mylevel")) ||
                        (choice == SortChoice::ByTitle && field == QLatin1String("name")) ||
                        (choice == SortChoice::ByVisits && field == QLatin1String("number")) ||
                        (choice == SortChoice::Ascending && asc) ||
                        (choice == SortChoice::Descending && !asc);
        a->setChecked(on);
        a->setIcon(on ? check : QIcon());
    }
}

void GridState::sortCommand(SortChoice choice) {
    Settings& s = m_session.settings;
    switch (choice) {
    case SortChoice::ByRating:
        s.field = QStringLiteral("mylevel");
        break;
    case SortChoice::ByTitle:
        s.field = QStringLiteral("name");
        break;
    case SortChoice::ByVisits:
        s.field = QStringLiteral("number");
        break;
    case SortChoice::Ascending:
        s.order = QStringLiteral("asc");
        break;
    case SortChoice::Descending:
        s.order = QStringLiteral("desc");
        break;
    }
    BookmarkList& list = m_store.bookmarkList();
    // Outside the search tab, the Category statement is rebuilt with the new options; it is opened
    // only when a Subcategory button is pressed and tabs exist, otherwise the list stays closed.
    if (m_view.selectedCategory() != MainView::searchResult()) {
        list.close();
        list.setStatement(ListBuilder::build(ListBuilder::View::Category, m_session.listOptions()));
        const QString sub = m_view.pressedSubcategory();
        if (!sub.isEmpty() && m_view.categoryCount() > 0) {
            list.setParam(QStringLiteral("user"), s.currentUser);
            list.setParam(QStringLiteral("main_name"), m_view.selectedCategory());
            list.setParam(QStringLiteral("child_name"), sub);
            list.open();
            m_view.focusGrid();
        }
        return;
    }
    // The tray menu and "result.ini" show the results in their new order.
    if (showShownSearch) {
        // The given function runs and publishes the search itself.
        showShownSearch();
        m_view.focusGrid();
        return;
    }
    // Without showShownSearch, the shown search's statement is rebuilt with the new options, run
    // and published here.
    m_store.runList(m_shown.statement(m_session.listOptions()));
    m_view.focusGrid();
    m_view.publishSearchResults();
}
