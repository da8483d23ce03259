#pragma once

#include "store/Schema.h"

#include <QString>
#include <functional>

class DialogHost;
class MainView;
class Store;
class BookmarkDialog;
struct Session;

// The commands that add, edit, delete, mark and subscribe Bookmarks, and compact the database file.
class BookmarkCommands {
  public:
    BookmarkCommands(Store& store, Session& session, DialogHost& host, MainView& view,
                     BookmarkDialog& dialog);

    BookmarkDialog& dialog() { return m_dialog; }

    void addBookmark();
    void editBookmark();
    void deleteBookmarks();
    // Flips a flag (yncheck or yndz) of every row to act on to the negation of the current row's.
    void flipFlag(Col column);
    void compressDatabase();

    // The compaction itself; tests replace it.
    std::function<void(const QString&, const QString&)> compactFile;

  private:
    void afterSave(bool add);

    Store& m_store;
    Session& m_session;
    DialogHost& m_host;
    MainView& m_view;
    BookmarkDialog& m_dialog;
};
