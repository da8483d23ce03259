#include "browser/Browsing.h"

#include "store/BookmarkList.h"
#include "store/RowCommands.h"
#include "views/BookmarkGrid.h"
#include "views/BookmarkModel.h"
#include "views/CategoryView.h"
#include "views/GridView.h"
#include "views/MainWindow.h"
#include "views/SubcategoryBar.h"

#include <QApplication>
#include <QDateTime>

bool isMailAddress(const QString& address) {
    const QString head = address.trimmed().left(4).toUpper();
    return address.contains(QLatin1Char('@')) && head != QLatin1String("HTTP") &&
           head != QLatin1String("FILE");
}

Browsing::Browsing(Tvkmep_main& w) : m_w(w) {
    const MainMenu& m = w.mainMenu();
    const GridMenu& g = w.gridMenu();
    for (QAction* a :
         {m.browseNew, m.browseCurrent, m.browseSelected, m.browseAll, m.browseMarked, m.browseSubscribed,
          g.browseNew, g.browseCurrent, g.browseSelected, g.browseAll, g.browseMarked, g.browseSubscribed}) {
        markWired(a);
        a->setEnabled(true);
    }
    auto on = [&w](QAction* a, auto f) { QObject::connect(a, &QAction::triggered, &w, f); };
    on(m.browseNew, [this] { myDBGridDblClick(); });
    on(g.browseNew, [this] {
        if (m_w.bookmarkList().isOpen() && !m_w.bookmarkList().isEmpty())
            VisitBookmark(m_w.bookmarkList().recNo() - 1, true);
    });
    for (QAction* a : {m.browseCurrent, g.browseCurrent})
        on(a, [this] {
            if (m_w.bookmarkList().isOpen() && !m_w.bookmarkList().isEmpty())
                VisitBookmark(m_w.bookmarkList().recNo() - 1, false);
        });
    for (QAction* a : {m.browseSelected, g.browseSelected})
        on(a, [this] { browseSelected(); });
    for (QAction* a : {m.browseAll, g.browseAll})
        on(a, [this] { BrowseWholeList(); });
    for (QAction* a : {m.browseMarked, g.browseMarked})
        on(a, [this] { BrowseFlagged(true); });
    for (QAction* a : {m.browseSubscribed, g.browseSubscribed})
        on(a, [this] { BrowseFlagged(false); });
    QObject::connect(w.grid(), &QAbstractItemView::doubleClicked, &w, [this] { myDBGridDblClick(); });
}

void Browsing::open(const QString& address, bool newWindow) {
    Shell& shell = m_w.services().shell;
    if (isMailAddress(address)) {
        shell.composeMail(QStringLiteral("mailto:") + address);
        return;
    }
    // The browser gets the address as its only argument; no shell ever sees it.
    if (newWindow)
        shell.startProgram(m_w.settings().browser, address);
    else
        shell.openDocument(address);
}

bool Browsing::countVisit(qint64 id) {
    if (!RowCommands::countVisit(m_w.database(), m_w.settings().currentUser, id, QDateTime::currentDateTime()))
        return false;
    // The grid's copy of the row shows the new count and time.
    BookmarkList& list = m_w.bookmarkList();
    if (list.isOpen() && list.state() == BookmarkList::State::Browse && list.refresh(id)) {
        emit m_w.model()->dataChanged(m_w.model()->index(0, 0),
                                      m_w.model()->index(list.rowCount() - 1, BookmarkModel::ColumnCount - 1));
        m_w.gridView().dataChanged();
    }
    return true;
}

void Browsing::VisitBookmark(int row, bool newWindow) {
    BookmarkList& list = m_w.bookmarkList();
    if (!list.isOpen() || list.state() != BookmarkList::State::Browse || !list.moveTo(row + 1)) return;
    const QString address = list.value(Col::Address).toString().trimmed();
    // The visit counts before anything is opened, whatever the address is.
    if (!countVisit(list.current().id())) return;
    open(address, newWindow);
}

void Browsing::OpenAddress(const QString& text) {
    if (isMailAddress(text)) {
        m_w.services().shell.composeMail(QStringLiteral("mailto:") + text);
        return;
    }
    m_w.services().shell.startProgram(m_w.settings().browser, text);
}

void Browsing::myDBGridDblClick() {
    BookmarkList& list = m_w.bookmarkList();
    if (list.isOpen() && !list.isEmpty()) VisitBookmark(list.recNo() - 1, m_w.settings().newBrowser);
}

void Browsing::browseSelected() {
    BookmarkList& list = m_w.bookmarkList();
    if (!list.isOpen() || list.isEmpty()) return;
    for (int r : m_w.grid()->rowsToActOn())
        OpenAddress(list.row(r).text(Col::Address));
}

void Browsing::BrowseWholeList() {
    BookmarkList& list = m_w.bookmarkList();
    if (!list.isOpen()) return;
    QString question;
    if (m_w.view().selectedCaption() == CategoryView::searchResult()) {
        question = QStringLiteral("Do you want to browse all sites in Search Result");
    } else {
        const SubcategoryBar* bar = m_w.subcategoryBar();
        question = QStringLiteral("Do you want to browse all sites in '") +
                   bar->caption(bar->pressedIndex()).trimmed() + QStringLiteral("' subcategory?");
    }
    QApplication::beep();
    if (m_w.message(MsgIcon::Warning, question, MsgButtons::YesNo) != MsgAnswer::Yes) return;
    const int current = list.recNo();
    for (int r = 0; r < list.rowCount(); ++r)
        VisitBookmark(r, true);
    list.moveTo(current);
}

void Browsing::BrowseFlagged(bool marked) {
    const QString word = marked ? QStringLiteral(" marked") : QStringLiteral(" subscribed");
    if (m_w.message(MsgIcon::Warning, QStringLiteral("Do you want to browse all sites") + word + "?",
                    MsgButtons::YesNo) == MsgAnswer::No)
        return;
    RowSet& q = m_w.spareQuery();
    q.close();
    q.setStatement(
        {QStringLiteral("select  \"user\",address,yndz from my_address where (\"user\"=:user) and (%1=1)")
             .arg(marked ? QStringLiteral("yncheck") : QStringLiteral("yndz")),
         {{QStringLiteral("user"), m_w.settings().currentUser}}});
    q.open();
    if (q.isEmpty()) {
        q.close();
        m_w.message(MsgIcon::Error,
                    QStringLiteral("You cannot execute this function\r if no site has been") + word);
        return;
    }
    QStringList addresses;
    for (int i = 0; i < q.rowCount(); ++i)
        addresses << q.text(i, QStringLiteral("address"));
    q.close();
    for (const QString& a : addresses)
        OpenAddress(a);
}

void Browsing::visitById(qint64 id) {
    // The tray entry's row is looked up afresh by its id.
    RowSet row(m_w.database());
    row.setStatement({QStringLiteral("select address from my_address where id=:id and \"user\"=:user"),
                      {{QStringLiteral("id"), id}, {QStringLiteral("user"), m_w.settings().currentUser}}});
    row.open();
    if (row.isEmpty()) return;
    const QString address = row.text(0, QStringLiteral("address")).trimmed();
    if (countVisit(id)) open(address, m_w.settings().newBrowser);
}
