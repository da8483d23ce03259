#pragma once

#include "app/ViewTarget.h"
#include "store/Schema.h"

#include <QString>
#include <functional>
#include <optional>

class DialogHost;
class Navigation;
class Selection;
class WindowControl;
class Store;
class BookmarkDialog;
struct Session;

// The commands that add, edit, delete, mark and subscribe Bookmarks, and compact the database file.
class BookmarkCommands {
  public:
    BookmarkCommands(Store& store, Session& session, DialogHost& host, Navigation& navigation,
                     Selection& selection, WindowControl& window, BookmarkDialog& dialog);

    BookmarkDialog& dialog() { return m_dialog; }

    enum class Added { NotOpened, Cancelled, Saved };
    // Opens the add dialog (with a page handed in from outside filled in) and shows the new Bookmark
    // where it went. NotOpened when nobody is logged in or a dialog is open.
    Added addBookmark(const std::optional<PageToAdd>& page = std::nullopt);
    void editBookmark();
    void deleteBookmarks();
    // Flips a flag (yncheck or yndz) of every row to act on to the negation of the current row's.
    void flipFlag(Col column);
    void compressDatabase();

    // The compaction itself; tests replace it.
    std::function<void(const QString&, const QString&)> compactFile;

  private:
    // Where the saved row now stands, shown in the view.
    void afterSave(bool add);

    Store& m_store;
    Session& m_session;
    DialogHost& m_host;
    Navigation& m_navigation;
    Selection& m_selection;
    WindowControl& m_window;
    BookmarkDialog& m_dialog;
};
