#pragma once

#include <QObject>

// What the store tells the views that follow it. Changes of the Bookmarks and the accounts are told
// once they are kept (a whole import or paste once); changes of the grid's list as they happen.
class StoreEvents : public QObject {
    Q_OBJECT
  signals:
    // Bookmarks were added, changed or deleted (of any user; the views read their user's again).
    void bookmarksChanged();
    // An account was added, changed or deleted.
    void accountsChanged();
    // The grid's list was read again, let go, or got a new row.
    void listReset();
    // The grid's list was put on another row on purpose (not while a command walks its rows).
    void listMoved();
    // Rows of the grid's list changed where they stand (a flag, a visit count).
    void listRowsChanged();
};
