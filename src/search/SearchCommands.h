#pragma once

#include "search/ShownSearch.h"

#include <QList>
#include <QPair>
#include <QString>
#include <functional>
#include <memory>
#include <optional>

class DialogHost;
class FindWorker;
class PackedRows;
class Navigation;
class Selection;
class WindowControl;
class QWidget;
class Shell;
class Store;
class SearchDialog;
struct SearchRequest;
struct Session;

// The search command, web searches, handing search results to the tray menu and "result.ini", and
// the deletion of the duplicates that a duplicate search found.
class SearchCommands {
  public:
    SearchCommands(Store& store, Session& session, DialogHost& host, Shell& shell, Navigation& navigation,
                   Selection& selection, WindowControl& window, ShownSearch& shown, QWidget* dialogParent);

    ~SearchCommands();

    SearchDialog& dialog() { return *m_dialog; }

    void openSearch();
    void webSearch(const SearchRequest& request);
    void publishSearchResults();
    // Removes the "Search Result" tab, its tray entries and "result.ini" section.
    void closeSearchResult();
    // Another user is chosen: the results leave the tray menu and "result.ini", and the keyword box
    // is emptied.
    void forgetResults();
    // The find bar's search: the Bookmarks whose title, address or description hold the text, under
    // "Search Result" (nothing happens while a dialog or an edit is open). The rows are read in a
    // thread of their own and shown when they come, unless the list changed meanwhile or a newer
    // find or cancelFind() came first; the window waits for none of it.
    void find(const QString& text);
    // Forgets a find whose rows have not come yet (a search from outside that waits for them hears
    // that it was cancelled).
    void cancelFind();
    bool findPending() const { return m_pendingFind.has_value(); }
    // Told after the rows of a find are shown (the find bar takes the focus back).
    std::function<void()> foundShown;
    // Deletes every row of a run of equal titles (or addresses) but the first.
    void deleteDuplicates();
    // mysearch: a search asked for from outside (1 keywords, 2 subscribed, 3 marked, 4 recently
    // visited; any other value takes the list the grid shows), shown under "Search Result" and
    // published; answers with the titles and addresses of at most "IE bookmarks number" rows, and
    // one more row of empty texts, or with the reason it cannot search now. While many rows are
    // being indexed a keyword search reads in the find thread and answers when its rows come.
    using Rows = QList<QPair<QString, QString>>;
    using Answer = std::function<void(const Rows& rows, const QString& error)>;
    void automationSearch(const QString& keywords, int status, const Answer& answer);

    // Keeps what the dialog holds: every later run of the "Search Result" list and the next save of
    // the settings use it.
    void keepInputs(const SearchRequest& request);

    // Runs a search as the grid's list; the "Search Result" tab shows it from now on.
    void run(const ShownSearch& search);
    // Shows the search the "Search Result" tab stands for again (the tab chosen again, a new sort
    // order), and with publish puts its rows in the tray menu and "result.ini". While many rows are
    // being indexed, a keyword search reads in the find thread: the grid is empty until its rows come,
    // the window answering meanwhile.
    void showShown(bool publish);

  private:
    QString resultFile() const;
    struct PendingFind {
        quint64 ticket = 0;
        ShownSearch search;
        Statement statement;
        quint64 generation = 0; // of the grid's list when the find was asked for
        // A search of the dialog: where to go back when nothing is found, and the busy cursor.
        bool fromDialog = false;
        // The shown search read again (not the find bar's); publish: its rows go to the tray menu.
        bool again = false, publish = false;
        // A search from outside: who hears the rows, and the keyword box's text to put back when
        // nothing is found.
        Answer answer;
        QString remembered;
        QString tabBefore, childBefore;
        std::shared_ptr<void> busy;
    };
    void findAnswered(quint64 ticket, const std::shared_ptr<PackedRows>& rows, const QString& error);
    // The busy cursor, shown while the value lives.
    static std::shared_ptr<void> busyCursor();
    // The end of a search from outside, its rows in the grid's list: what the caller hears.
    Rows finishAutomationSearch(const QString& remembered);
    // Answers a search from outside that waits for its rows by reading them here, now.
    void answerHere(PendingFind pending);
    // The statement through the word index, when the index can answer now.
    std::optional<Statement> throughIndex(const Statement& statement);
    // While many rows are being indexed, reads the rows of a keyword search in the worker (true);
    // false where the search is better read here, at once.
    bool readWhileIndexing(PendingFind pending);
    // Reads the rows of a plain statement in the worker; they are shown by findAnswered().
    void readInThread(PendingFind pending, Statement plain);
    // The rows of a dialog search are in the grid's list: shown under "Search Result", or the
    // message that nothing was found and the view of before.
    void showDialogResult(const QString& tabBefore, const QString& childBefore);

    Store& m_store;
    Session& m_session;
    DialogHost& m_host;
    Shell& m_shell;
    Navigation& m_navigation;
    Selection& m_selection;
    WindowControl& m_window;
    ShownSearch& m_shown;
    SearchDialog* m_dialog;
    std::unique_ptr<FindWorker> m_finder;
    quint64 m_findTicket = 0;
    std::optional<PendingFind> m_pendingFind;
};
