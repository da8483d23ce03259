#pragma once

#include "store/BookmarkList.h"
#include "store/Database.h"
#include "store/RowSet.h"
#include "store/StoreEvents.h"

// The store as the program holds it for the whole run: the one connection to "database.mdb", the
// lists the main view keeps open on it (the Categories of the tabs, the Subcategories of the bar and
// the grid's Bookmarks). A command that needs a list of its own makes one on the connection. Views
// follow its events(); commands change the store and its lists and refresh nothing by hand.
class Store {
  public:
    explicit Store(QString programDir = QString());
    Store(const Store&) = delete;
    Store& operator=(const Store&) = delete;

    // Opens "database.mdb" of the program directory (this one when given).
    void open(const QString& programDir = QString());
    bool isOpen() const { return m_db.isOpen(); }
    const QString& directory() const { return m_dir; }

    Database& database() { return m_db; }
    RowSet& categoryList() { return m_categories; }
    RowSet& subcategoryList() { return m_subcategories; }
    BookmarkList& bookmarkList() { return m_bookmarks; }
    StoreEvents& events() { return m_events; }

    // Runs a statement as the Bookmark list (the one way the grid's list is run on another statement).
    void runList(const Statement& st);

    // Closes every list and the connection, so that the file can be worked on (compaction, backup,
    // restore); reopen() opens the connection and the lists that were open again, with their
    // statements, and puts the Bookmark list back on its row. reopen() never throws: it returns the
    // reason when the store cannot be opened (and leaves it closed), an empty text otherwise.
    void closeAll();
    QString reopen();

  private:
    QString m_dir;
    Database m_db;
    RowSet m_categories, m_subcategories;
    BookmarkList m_bookmarks;
    StoreEvents m_events;
    struct Reopen {
        bool categories = false, subcategories = false, bookmarks = false;
        int recNo = 0;
    } m_reopen;
};
