/*
 * Opens Bookmark addresses in the browser or the mail program and counts visits on the user's
 * rows. Each entry point (one row, the current row, the selection, the whole list, flagged rows, a
 * tray entry by id) goes through openable, which refuses addresses that look like options, and
 * then open, which hands the address to Shell and hears back through a callback. A visit is
 * counted only from that success callback and by the row's id, so later cursor moves do not change
 * which row is counted. openAddress, browseSelected and browseFlagged never count a visit.
 */
#include "browser/Browsing.h"

#include "app/MainView.h"
#include "app/Session.h"
#include "platform/DialogHost.h"
#include "platform/Shell.h"
#include "store/RowCommands.h"
#include "store/Store.h"

#include <QApplication>
#include <QDateTime>

bool isMailAddress(const QString& address) {
    const QString head = address.trimmed().left(4).toUpper();
    return address.contains(QLatin1Char('@')) && head != QLatin1String("HTTP") &&
           head != QLatin1String("FILE");
}

bool Browsing::openable(const QString& address) {
    if (!looksLikeOption(address)) return true;
    // The address is trimmed and cut to 200 characters, so a very long text stays readable in the
    // message box.
    m_host.message(MsgIcon::Error,
                   QStringLiteral("The address \"%1\" begins with \"-\": a browser would take it "
                                  "as an option, so it is not opened.")
                       .arg(address.trimmed().left(200)));
    return false;
}

void Browsing::open(const QString& address, bool newWindow, const std::function<void()>& opened) {
    if (isMailAddress(address)) {
        if (m_shell.composeMail(QStringLiteral("mailto:") + address) && opened) opened();
        return;
    }
    // The browser gets the address as its last argument; no shell ever sees it.
    const QString program = newWindow ? m_session.settings.browser : QString();
    // The callback may run after open has returned, so program, address and opened are captured by
    // value; opened runs only on success, and a failure only shows a message.
    m_shell.openAddress(program, address, [this, program, address, opened](bool ok, const QString& why) {
        if (ok) {
            if (opened) opened();
            return;
        }
        const QString browser = program.isEmpty() ? QStringLiteral("the desktop's web browser (xdg-open)")
                                                  : QLatin1Char('"') + program + QLatin1Char('"');
        m_host.message(
            MsgIcon::Error,
            QStringLiteral("The browser %1 could not open \"%2\": %3.").arg(browser, address.left(200), why));
    });
}

bool Browsing::countVisit(qint64 id) {
    if (!RowCommands::countVisit(m_store.database(), m_session.user(), id, QDateTime::currentDateTime()))
        return false;
    // The grid's copy of the row shows the new count and time.
    BookmarkList& list = m_store.bookmarkList();
    // The grid's row is refreshed only while the list is open in the Browse state; in any other
    // state the new count is stored but the grid is left as it is.
    if (list.isOpen() && list.state() == BookmarkList::State::Browse) list.refresh(id);
    return true;
}

void Browsing::visitBookmark(int row, bool newWindow) {
    BookmarkList& list = m_store.bookmarkList();
    // moveTo takes a 1-based record number, hence row + 1 (row 0 is record 1); the move makes that
    // row current, and a failed move ends the visit without a message.
    if (!list.isOpen() || list.state() != BookmarkList::State::Browse || !list.moveTo(row + 1)) return;
    const QString address = list.value(Col::Address).toString().trimmed();
    if (!openable(address)) return;
    // The visit counts once the browser has the address.
    const qint64 id = list.current().id();
    open(address, newWindow, [this, id] { countVisit(id); });
}

void Browsing::visitCurrent(bool newWindow) {
    const BookmarkList& list = m_store.bookmarkList();
    // recNo is 1-based, so record 3 is passed as row 2; an empty or closed list does nothing.
    if (list.isOpen() && !list.isEmpty()) visitBookmark(list.recNo() - 1, newWindow);
}

void Browsing::openAddress(const QString& text) {
    if (openable(text)) open(text, true);
}

void Browsing::openCurrentBookmark() {
    visitCurrent(m_session.settings.newBrowser);
}

void Browsing::browseSelected() {
    const BookmarkList& list = m_store.bookmarkList();
    if (!list.isOpen() || list.isEmpty()) return;
    // Each selected row opens in a new browser window and counts no visit.
    for (int r : m_selection.rowsToActOn())
        openAddress(list.row(r).text(Col::Address));
}

void Browsing::browseWholeList() {
    BookmarkList& list = m_store.bookmarkList();
    if (!list.isOpen()) return;
    const QString question = m_navigation.selectedCategory() == Navigation::searchResult()
                                 ? QStringLiteral("Do you want to browse all sites in Search Result")
                                 : QStringLiteral("Do you want to browse all sites in '") +
                                       m_navigation.pressedSubcategory() + QStringLiteral("' subcategory?");
    QApplication::beep();
    if (m_host.message(MsgIcon::Warning, question, MsgButtons::YesNo) != MsgAnswer::Yes) return;
    // Visiting each row moves the cursor, so the record number kept here is restored after the
    // loop; every row opens in a new window and counts a visit.
    const int current = list.recNo();
    for (int r = 0; r < list.rowCount(); ++r)
        visitBookmark(r, true);
    list.moveTo(current);
}

void Browsing::browseFlagged(bool marked) {
    // Only the logged-in user's Bookmarks are ever opened.
    if (!m_sessionView.isLoggedIn()) return;
    const QString word = marked ? QStringLiteral(" marked") : QStringLiteral(" subscribed");
    if (m_host.message(MsgIcon::Warning, QStringLiteral("Do you want to browse all sites") + word + "?",
                       MsgButtons::YesNo) == MsgAnswer::No)
        return;
    RowSet q(m_store.database()); // a list of its own, which no other command reads
    q.setStatement(ListStatements::flaggedAddresses(m_session.user(), marked));
    q.open();
    if (q.isEmpty()) {
        q.close();
        m_host.message(MsgIcon::Error,
                       QStringLiteral("You cannot execute this function\r if no site has been") + word);
        return;
    }
    // The addresses are copied out first so the row set can be closed before any browser is
    // started; these openings count no visit.
    QStringList addresses;
    for (int i = 0; i < q.rowCount(); ++i)
        addresses << q.text(i, QStringLiteral("address"));
    q.close();
    for (const QString& a : addresses)
        openAddress(a);
}

void Browsing::visitById(qint64 id) {
    if (!m_sessionView.isLoggedIn()) return;
    // The tray entry's row is looked up afresh by its id.
    RowSet row(m_store.database());
    // The statement is built for the current user, so an id of another user's row finds nothing
    // and the function returns without a message.
    row.setStatement(ListStatements::addressOf(m_session.user(), id));
    row.open();
    if (row.isEmpty()) return;
    const QString address = row.text(0, QStringLiteral("address")).trimmed();
    if (openable(address)) open(address, m_session.settings.newBrowser, [this, id] { countVisit(id); });
}
