#pragma once

#include "store/Database.h"
#include "store/Schema.h"
#include "transfer/ByteBuffer.h"

#include <QLatin1StringView>
#include <QVector>
#include <array>
#include <functional>
#include <unordered_map>

// The rows of an export: each row's text is written into one buffer as the row is read, in the
// table's order, and the rows are then put in the order of the file: by Category and Subcategory as
// the store compares them (letter case ignored), then by id. A large export of a store in a file is
// read in two halves at once, the upper ids on the store's second connection.
class ExportRows {
  public:
    // The result column of each Bookmark column in the rows read; -1 where there is none.
    using Columns = std::array<int, ColumnCount>;
    // Writes the text of the row q stands on.
    using Writer = std::function<void(const Query& q, const Columns& column, ByteBuffer& out)>;

    struct Row {
        int pair;
        int part; // the buffer holding its text
        qint64 id;
        qsizetype begin, end;
    };
    // A (Category, Subcategory) pair exactly as stored.
    struct Pair {
        QByteArray category, subcategory;
        int next; // the pair of the same hash key found before, or -1
    };

    // Reads the rows of a statement; where it selects "*", only the given columns are read (the
    // engine makes every column of "*" for each row).
    static ExportRows read(Database& db, const Statement& rows, QLatin1StringView columns,
                           const Writer& write);

    // The rows in the order of the file.
    const QVector<Row>& sorted();
    const Pair& pair(const Row& r) const { return m_pairs[r.pair]; }
    QByteArrayView text(const Row& r) const { return m_texts[size_t(r.part)].view(r.begin, r.end); }
    // The bytes of every row's text together.
    qsizetype textSize() const;

  private:
    // Reads the ids up to the middle here and the others on the store's second connection in a thread.
    static ExportRows readHalves(Database& db, const Statement& st, const Writer& write, qint64 lowest,
                                 qint64 highest);
    // expected: about how many rows will come, to make room for them at once.
    void readFrom(Database& db, const Statement& st, const Writer& write, qint64 expected);
    // Takes the rows of another reading whose ids all come after these.
    void takeAfter(ExportRows& later);
    int pairOf(QByteArrayView category, QByteArrayView subcategory);

    std::vector<ByteBuffer> m_texts;
    QVector<Row> m_rows;
    QVector<Pair> m_pairs;
    std::unordered_map<size_t, int> m_byKey;
    int m_last = -1;
    bool m_idsRise = true;
};
