#pragma once

#include "store/BookmarkRow.h"

#include <vector>

class Database;

// Checks the required columns and the widths of a row; throws Failure with the message the user
// sees ("Field 'name' must have a value").
void checkRow(const BookmarkRow& row);
// Checks a row and stores it as a new Bookmark; returns its id.
qint64 insertRow(Database& db, const BookmarkRow& row);

// Stores many new Bookmarks through statements prepared once: what imports and copies use.
class RowInserter {
  public:
    // A row checked and put in the form the store takes (UTF-8 texts, numbers), made in any thread.
    struct Encoded {
        enum Kind : quint8 { Null, Number, Text };
        Kind kind[ColumnCount] = {};
        qint64 number[ColumnCount] = {};
        int end[ColumnCount] = {}; // where each text ends in bytes; it begins where the one before ends
        QByteArray bytes;
    };

    explicit RowInserter(Database& db);
    ~RowInserter();
    RowInserter(const RowInserter&) = delete;
    RowInserter& operator=(const RowInserter&) = delete;
    // Checks the row and stores it; throws Failure (the check) or DbError (the store's refusal).
    qint64 insert(const BookmarkRow& row);
    // Checks a row and encodes it; throws Failure as insert().
    static Encoded encode(const BookmarkRow& row);
    // Stores a row encoded; throws DbError.
    qint64 insert(const Encoded& row);
    // Stores rows encoded, in order, several a statement; `stored` counts those kept. Where the store
    // refuses one, the rows before it are kept and the refusal is thrown (DbError), as row by row.
    void insert(const std::vector<Encoded>& rows, size_t& stored);

  private:
    static void bind(struct sqlite3_stmt* stmt, const Encoded& row, int first);

    Database& m_db;
    struct sqlite3_stmt* m_stmt = nullptr;
    struct sqlite3_stmt* m_many = nullptr; // several rows a statement, prepared when first used
};
