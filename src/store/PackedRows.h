#pragma once

#include "store/BookmarkRow.h"

#include <QByteArray>
#include <QVector>
#include <array>
#include <memory>
#include <vector>

// The rows of a list as the store returned them, kept packed in one block of bytes and turned into
// a BookmarkRow only when one is asked for: a list of 100,000 rows opens without 1.4 million values
// being made, and only the rows that are shown or used ever are.
class PackedRows {
  public:
    // Which result column of a query holds each column of my_address (-1 where none does).
    using Source = std::array<int, ColumnCount>;
    static Source sourceOf(const Query& q);

    int size() const { return int(m_at.size()); }
    bool isEmpty() const { return m_at.isEmpty(); }
    void clear();

    // Packs the query's current row.
    void append(const Query& q, const Source& source);
    // A row made in memory (a new Bookmark just stored).
    void append(BookmarkRow row);
    void replace(int i, BookmarkRow row);

    // The row, made on the first call; the reference stays valid until the rows are cleared.
    const BookmarkRow& at(int i) const;
    qint64 id(int i) const;
    // Whether the row has exactly this title and address (UTF-8), without making the row.
    bool holds(int i, const QByteArray& name, const QByteArray& address) const;
    // A column of a packed row as the store orders it: nothing first, then numbers, then texts
    // (letter case ignored, but for the time of the last visit). The text is valid until rows are
    // added or cleared.
    struct SortKey {
        int rank = 0; // 0 nothing, 1 a number, 2 a text
        qint64 number = 0;
        QByteArrayView text;
    };
    SortKey sortKey(int i, Col c) const;
    // <0, 0 or >0.
    static int compare(const SortKey& a, const SortKey& b, Col c);

    // Takes the rows of another list after these, leaving it empty.
    void takeAfter(PackedRows& later);
    // Puts the rows in this order: order[k] is the row that comes k-th.
    void reorder(const std::vector<int>& order);

  private:
    // The bytes of one column of a packed row (a null view for an empty value).
    QByteArrayView field(int i, Col c, char* tag = nullptr) const;

    QByteArray m_bytes;
    QVector<qsizetype> m_at; // where each row starts in m_bytes; -1 for a row made in memory
    mutable std::vector<std::unique_ptr<BookmarkRow>> m_made;
};
