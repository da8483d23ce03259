/*
 * Keeps the widgets around the grid in step with the main window's Bookmark list, reaching
 * everything through Tvkmep_main. The constructor wires the sort items and Select All. dataChanged
 * sets the enabled commands, caption and hint, menuAboutToShow fits the grid menu to the current
 * row and mode, and sortCommand stores the chosen field or direction and reopens the list. Sort
 * items carry tags 31 to 35 in their data, which both menuAboutToShow and sortCommand read.
 */
#include "views/GridView.h"

#include "app/Icons.h"
#include "search/SearchCommands.h"
#include "store/ListBuilder.h"
#include "views/BookmarkGrid.h"
#include "views/CategoryView.h"
#include "views/MainWindow.h"
#include "views/SubcategoryBar.h"
#include "views/TabStrip.h"

#include <QToolButton>

GridView::GridView(Tvkmep_main& w) : m_w(w) {
    const GridMenu& g = w.gridMenu();
    // MainMenu builds these items unwired and disabled; markWired clears the flag so later
    // enableIfWired calls can turn them on, and each lambda reads its own action's tag when
    // triggered.
    for (QAction* a : {g.sortRating, g.sortTitle, g.sortVisits, g.sortAsc, g.sortDesc}) {
        markWired(a);
        a->setEnabled(true);
        QObject::connect(a, &QAction::triggered, &w, [this, a] { sortCommand(a->data().toInt()); });
    }
    markWired(g.selectAll);
    g.selectAll->setEnabled(true);
    QObject::connect(g.selectAll, &QAction::triggered, &w, [&w] { w.grid()->selectAll(); });
    // A drag carries the current row's Address, or an empty text when the list is closed or empty.
    w.grid()->dragText = [&w] {
        const BookmarkList& list = w.bookmarkList();
        return list.isOpen() && !list.isEmpty() ? list.value(Col::Address).toString() : QString();
    };
}

QString GridView::hintText() const {
    const BookmarkRow& r = m_w.bookmarkList().current();
    QString text = r.text(Col::Address);
    // With the note setting, the hint adds the trimmed Bz text, the Number value and the usage
    // lines, separated by "\r" until the tooltip turns them into newlines.
    if (m_w.settings().note) {
        const QString bz = r.text(Col::Bz).trimmed();
        if (!bz.isEmpty()) text += "\r" + bz;
        text += QStringLiteral("\rDouble click it to browse, Number:") + r[Col::Number].toString() +
                QStringLiteral("\rCtrl+click to select multi-bookmark");
    }
    return text;
}

void GridView::dataChanged() {
    BookmarkList& list = m_w.bookmarkList();
    const bool hasRows = list.isOpen() && !list.isEmpty();
    m_w.delButton()->setEnabled(hasRows);
    m_w.editButton()->setEnabled(hasRows);
    m_w.searchButton()->setEnabled(hasRows);
    enableIfWired(m_w.gridMenu().subscribe, hasRows);
    enableIfWired(m_w.mainMenu().editCategory, hasRows);
    // Caption and hint change only with rows and at least one Category tab; otherwise they keep
    // their last values.
    if (hasRows && m_w.tabs()->count() > 0) {
        const QString position =
            QStringLiteral("V2.11  Current/Total: %1/%2 in ").arg(list.recNo()).arg(list.rowCount());
        QString hint = hintText();
        if (m_w.view().selectedCaption() != CategoryView::searchResult()) {
            m_w.setWindowTitle(position + "'" + list.value(Col::ChildName).toString() + "'");
        } else {
            m_w.setWindowTitle(position + QStringLiteral("'Search Result'"));
            // Search rows come from many Subcategories, so the hint starts with the row's MainName
            // -> ChildName.
            hint = QStringLiteral("Category: ") + list.value(Col::MainName).toString() +
                   QStringLiteral(" -> ") + list.value(Col::ChildName).toString() + "\r" + hint;
        }
        // The hint shows its text on separate lines.
        m_w.grid()->setToolTip(QString(hint).replace(QLatin1Char('\r'), QLatin1Char('\n')));
    }
    enableIfWired(m_w.gridMenu().add, m_w.addButton()->isEnabled());
    enableIfWired(m_w.gridMenu().del, m_w.delButton()->isEnabled());
    enableIfWired(m_w.gridMenu().edit, m_w.editButton()->isEnabled());
}

void GridView::menuAboutToShow() {
    const GridMenu& g = m_w.gridMenu();
    const BookmarkList& list = m_w.bookmarkList();
    const bool form = m_w.session().formFilling;
    const bool search = m_w.view().selectedCaption() == CategoryView::searchResult();
    g.subscribe->setText(list.value(Col::Yndz).toBool() ? QStringLiteral("U&nsubscribe to Sites")
                                                        : QStringLiteral("Sub&scribe to Sites"));
    g.mark->setText(list.value(Col::Yncheck).toBool() ? QStringLiteral("Und&o Mark Bookmarks")
                                                      : QStringLiteral("&Mark Bookmarks"));
    g.formFilling->setText(form ? QStringLiteral("Restore Noraml Window")
                                : QStringLiteral("Fill Form Window"));
    enableIfWired(g.importText, !form && !search);
    // While form filling, browse, cut and sort are hidden, copy and paste follow cut, and Always
    // On Top is shown.
    g.browse->setVisible(!form);
    g.cut->setVisible(!form);
    g.sort->setVisible(!form);
    g.alwaysOnTop->setVisible(form);
    g.delDuplicates->setVisible(m_w.tabs()->count() > 0 && search && m_w.session().searchMode == 0);
    g.closeSearch->setVisible(m_w.view().hasSearchResult());
    g.copy->setVisible(g.cut->isVisible());
    g.paste->setVisible(g.cut->isVisible());
    enableIfWired(g.paste, !m_w.session().heldIds.isEmpty());

    const QString field = ListBuilder::safeField(m_w.settings().field);
    const bool asc = m_w.settings().order == QLatin1String("asc");
    const QIcon check = Icons::icon(Icons::Kind::Check);
    for (QAction* a : {g.sortRating, g.sortTitle, g.sortVisits, g.sortAsc, g.sortDesc}) {
        // With field "number" and order "asc", tags 33 and 34 are checked and the rest cleared;
        // any order other than "asc" checks 35.
        const int tag = a->data().toInt();
        const bool on = (tag == 31 && field == QLatin1String("mylevel")) ||
                        (tag == 32 && field == QLatin1String("name")) ||
                        (tag == 33 && field == QLatin1String("number")) || (tag == 34 && asc) ||
                        (tag == 35 && !asc);
        a->setChecked(on);
        a->setIcon(on ? check : QIcon());
    }
}

void GridView::sortCommand(int tag) {
    Settings& s = m_w.settings();
    switch (tag) {
    case 31:
        s.field = QStringLiteral("mylevel");
        break;
    case 32:
        s.field = QStringLiteral("name");
        break;
    case 33:
        s.field = QStringLiteral("number");
        break;
    case 34:
        s.order = QStringLiteral("asc");
        break;
    case 35:
        s.order = QStringLiteral("desc");
        break;
    // An unknown tag returns before the list is touched, so nothing changes.
    default:
        return;
    }
    BookmarkList& list = m_w.bookmarkList();
    if (m_w.view().selectedCaption() != CategoryView::searchResult()) {
        list.close();
        list.setStatement(ListBuilder::build(ListBuilder::View::Category, m_w.listOptions()));
        SubcategoryBar* bar = m_w.subcategoryBar();
        // The list is opened only when a Subcategory button is pressed and tabs exist; the pressed
        // caption is trimmed before it becomes child_name.
        if (bar->pressedIndex() >= 0 && m_w.tabs()->count() > 0) {
            list.setParam(QStringLiteral("user"), s.currentUser);
            list.setParam(QStringLiteral("main_name"), m_w.view().selectedCaption());
            list.setParam(QStringLiteral("child_name"), bar->caption(bar->pressedIndex()).trimmed());
            list.open();
            m_w.listChanged();
            m_w.grid()->setFocus();
            m_w.rebuildTrayMenu();
        } else {
            // listChanged still runs, so the rest of the window sees the closed list.
            m_w.listChanged();
        }
        return;
    }
    // In the search tab, the statement is rebuilt for the session's search mode with the new
    // order, reopened and published again.
    list.close();
    list.setStatement(
        ListBuilder::build(ListBuilder::viewForSearchMode(m_w.session().searchMode), m_w.listOptions()));
    list.open();
    m_w.listChanged();
    m_w.grid()->setFocus();
    m_w.rebuildTrayMenu();
    // The rebuilt tray menu and "result.ini" show the results in their new order.
    m_w.search().PublishSearchResults();
}
