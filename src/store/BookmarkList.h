#pragma once

#include "store/BookmarkRow.h"
#include "store/PackedRows.h"
#include "store/RowInserter.h"

#include <functional>
#include <vector>

// The Bookmark list cursor behind the grid: runs one statement, holds its rows in memory with a
// current row, and appends or edits one row at a time.
class BookmarkList {
  public:
    enum class State { Inactive, Browse, Edit, Insert };

    // What a view of the list is told: the rows were read again or let go (Reset, also when a new row
    // was stored), the current row was set (Moved, by first() and locate(); moveTo() walks the rows
    // quietly), or rows changed where they stand (RowsChanged).
    enum class Change { Reset, Moved, RowsChanged };

    explicit BookmarkList(Database& db) : m_db(db) {}

    void setListener(std::function<void(Change)> listener) { m_listener = std::move(listener); }

    // The user whose rows the list may change: updates of rows of anyone else change nothing.
    void setOwner(const QString& user) { m_owner = user; }
    const QString& owner() const { return m_owner; }

    void setStatement(const Statement& st) { m_statement = st; }
    const Statement& statement() const { return m_statement; }
    void setParam(const QString& name, const QVariant& value) { m_statement.bind(name, value); }

    void open();
    // Reads the rows again and stays on this row number (the first when the list is shorter now).
    void open(int recNo);
    void close();
    // Takes the rows that open() read, leaving the list empty (a list read in another thread hands
    // its rows over this way).
    PackedRows takeRows();
    // Shows rows read elsewhere by this statement, as if open() had read them.
    void adopt(const Statement& statement, PackedRows rows);
    // Counts the times the list was read again or let go: a change tells a reader that waits whether
    // the list is still the one it asked about.
    quint64 generation() const { return m_generation; }
    bool isOpen() const { return m_state != State::Inactive; }
    State state() const { return m_state; }

    int rowCount() const { return int(m_rows.size()); }
    // Current row number counted from 1; 0 when there is no row.
    int recNo() const { return m_rows.isEmpty() ? 0 : m_cur + 1; }
    bool isEmpty() const { return m_rows.isEmpty(); }
    bool eof() const { return m_eof; }
    void first();
    void next();
    bool moveTo(int recNo);
    // Makes the first row with exactly this title and address current.
    bool locate(const QString& name, const QString& address);

    // A row; the reference stays valid until the row is changed or the list is closed.
    const BookmarkRow& row(int index) const { return m_rows.at(index); }
    // The current row, or the row being appended or edited.
    const BookmarkRow& current() const;
    QVariant value(Col c) const { return current()[c]; }

    void append();
    void edit();
    void setValue(Col c, const QVariant& value);
    // Checks required columns and widths, then stores the row (an edit writes only the columns
    // that changed); throws Failure and keeps the append or edit state when the row is refused.
    void post();
    void cancel();
    // Reads the row with this id from the store again; false when the list does not hold it.
    bool refresh(qint64 id);

  private:
    void requireBrowse(const char* what) const;
    void load(const Statement& st);
    void read();
    // The rows held are browsed from the first.
    void browseFromStart();
    void tell(Change c) {
        if (c == Change::Reset) ++m_generation;
        if (m_listener) m_listener(c);
    }

    Database& m_db;
    QString m_owner;
    Statement m_statement;
    State m_state = State::Inactive;
    PackedRows m_rows;
    int m_cur = 0;
    bool m_eof = true;
    BookmarkRow m_buffer;
    std::function<void(Change)> m_listener;
    quint64 m_generation = 0;
};
