#pragma once

#include <QString>
#include <functional>

class DialogHost;
class Navigation;
class Selection;
class SessionView;
class Shell;
class Store;
struct Session;

// Whether an address is handed to the mail program: it holds "@" and does not begin with "HTTP" or
// "FILE" (in any letter case).
bool isMailAddress(const QString& address);

// Opening Bookmarks in the browser, counting visits.
class Browsing {
  public:
    Browsing(Store& store, Session& session, DialogHost& host, Shell& shell, Navigation& navigation,
             Selection& selection, SessionView& sessionView)
        : m_store(store), m_session(session), m_host(host), m_shell(shell), m_navigation(navigation),
          m_selection(selection), m_sessionView(sessionView) {}

    // Counts a visit on a row of the Bookmark list (0-based) and opens its address.
    void visitBookmark(int row, bool newWindow);
    // Visits the list's current row.
    void visitCurrent(bool newWindow);
    // Opens an address without counting, always in a new browser.
    void openAddress(const QString& text);
    void browseSelected();
    void browseWholeList();
    // Opens every marked (or subscribed) Bookmark of the user.
    void browseFlagged(bool marked);
    // A Bookmark entry of the tray menu: looked up by id, then visited.
    void visitById(qint64 id);
    // The grid's double click and the main menu's first browse item.
    void openCurrentBookmark();

  private:
    // Opens an address in the browser (the mail program for a mail address); opened runs once it is
    // open. A browser that cannot start or ends at once with an error is named in a message.
    void open(const QString& address, bool newWindow, const std::function<void()>& opened = {});
    // False, after saying so, for an address that looks like an option.
    bool openable(const QString& address);
    // Counts a visit on the current user's row with this id and shows it in the grid.
    bool countVisit(qint64 id);

    Store& m_store;
    Session& m_session;
    DialogHost& m_host;
    Shell& m_shell;
    Navigation& m_navigation;
    Selection& m_selection;
    SessionView& m_sessionView;
};
