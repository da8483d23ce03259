#include "store/SearchHalves.h"

#include "store/Database.h"
#include "store/TextCompare.h"
#include "store/WordIndex.h"

#include <algorithm>
#include <exception>
#include <functional>
#include <sqlite3.h>
#include <thread>
#include <vector>

namespace {

// The column a list is sorted by and its direction, read from the end of its statement.
struct Order {
    Col column = Col::Title;
    int kind = SQLITE_TEXT; // the kind of value the column holds, beside nothing
    bool descending = false;
};

bool orderOf(const QString& text, qsizetype at, Order& order) {
    const QString tail = text.mid(at + 10);
    struct Known {
        const char* field;
        Col column;
        int kind;
    };
    for (const Known& k :
         {Known{"\"name\"", Col::Title, SQLITE_TEXT}, Known{"mylevel", Col::Rating, SQLITE_TEXT},
          Known{"\"number\"", Col::Visits, SQLITE_INTEGER}})
        for (const bool descending : {false, true})
            if (tail == QLatin1StringView(k.field) + QLatin1StringView(descending ? " desc" : " asc")) {
                order = {k.column, k.kind, descending};
                return true;
            }
    return false;
}

// Whether row a comes before row b: by the sorted column, then by id (as the engine gives rows equal
// in the sorted column: in the order of their ids, in either direction).
bool before(const PackedRows::SortKey& ka, qint64 ida, const PackedRows::SortKey& kb, qint64 idb,
            const Order& order) {
    const int c = PackedRows::compare(ka, kb, order.column);
    if (c != 0) return order.descending ? c > 0 : c < 0;
    return ida < idb;
}

// Reads one half, unsorted, and sorts it; false when a value of the sorted column is of a kind that
// would not compare here as the engine compares it (a text where numbers are kept, written by another
// program).
bool readHalf(Database& db, const Statement& st, const Order& order, PackedRows& rows) {
    Query q(db, st);
    const PackedRows::Source source = PackedRows::sourceOf(q);
    const int key = source[size_t(order.column)];
    if (key < 0) return false;
    while (q.step()) {
        const int kind = q.type(key);
        if (kind != SQLITE_NULL && kind != order.kind) return false;
        rows.append(q, source);
    }
    // The keys are taken once, not at each comparison.
    const int n = rows.size();
    std::vector<PackedRows::SortKey> keys(static_cast<size_t>(n));
    std::vector<qint64> ids(static_cast<size_t>(n));
    std::vector<int> sequence(static_cast<size_t>(n));
    for (int i = 0; i < n; ++i) {
        keys[size_t(i)] = rows.sortKey(i, order.column);
        ids[size_t(i)] = rows.id(i);
        sequence[size_t(i)] = i;
    }
    std::sort(sequence.begin(), sequence.end(), [&](int a, int b) {
        return before(keys[size_t(a)], ids[size_t(a)], keys[size_t(b)], ids[size_t(b)], order);
    });
    rows.reorder(sequence);
    return true;
}

} // namespace

namespace SearchHalves {

bool idSpan(Database& db, qint64 from, qint64& lowest, qint64& highest) {
    if (db.directory().isEmpty() || !sqlite3_get_autocommit(db.handle())) return false;
    {
        // (Its lock goes before the halves are read: a writer waiting for it would keep the second
        // connection from starting.)
        Query ends(db,
                   Statement("select (select min(id) from my_address), (select max(id) from my_address)"));
        if (ends.step()) {
            lowest = ends.integer(0);
            highest = ends.integer(1);
        }
    }
    return highest - lowest >= from && db.companion();
}

void readBoth(Database& db, const std::function<void(Database&)>& lower,
              const std::function<void(Database&)>& upper) {
    Database* other = db.companion();
    if (!other) {
        lower(db);
        upper(db);
        return;
    }
    std::exception_ptr failed;
    std::thread reader([&] {
        try {
            upper(*other);
        } catch (...) {
            failed = std::current_exception();
        }
    });
    try {
        lower(db);
    } catch (...) {
        reader.join();
        throw;
    }
    reader.join();
    if (failed) std::rethrow_exception(failed);
}

bool read(Database& db, const Statement& indexed, PackedRows& rows) {
    const QLatin1StringView matched(WordIndex::kMatchedIds);
    const qsizetype orderAt = indexed.text.lastIndexOf(QLatin1StringView(" order by "));
    Order order;
    // A statement that also reads rows not indexed yet is read in one piece.
    if (indexed.text.count(matched) != 1 ||
        indexed.text.contains(QLatin1StringView("bookmark_words_queue")) || orderAt < 0 ||
        !orderOf(indexed.text, orderAt, order))
        return false;
    qint64 lowest = 0, highest = 0;
    if (!idSpan(db, kSplitFrom, lowest, highest)) return false;

    // Each half is read unsorted (the engine's sorter copies every row it sorts) and sorted here.
    const qint64 middle = lowest + (highest - lowest) / 2;
    QString inner = matched;
    inner.chop(1);
    Statement lower = indexed, upper = indexed;
    lower.text.truncate(orderAt);
    upper.text.truncate(orderAt);
    lower.text.replace(matched, inner + QLatin1StringView(" and rowid <= :middle)"));
    upper.text.replace(matched, inner + QLatin1StringView(" and rowid > :middle)"));
    lower.params.append({QStringLiteral("middle"), middle});
    upper.params.append({QStringLiteral("middle"), middle});
    PackedRows first, later;
    bool firstRead = false, laterRead = false;
    readBoth(
        db, [&](Database& on) { firstRead = readHalf(on, lower, order, first); },
        [&](Database& on) { laterRead = readHalf(on, upper, order, later); });
    if (!firstRead || !laterRead) return false;

    // The sorted halves are merged.
    const int split = first.size();
    first.takeAfter(later);
    const int count = first.size();
    std::vector<PackedRows::SortKey> keys(static_cast<size_t>(count));
    std::vector<qint64> ids(static_cast<size_t>(count));
    for (int i = 0; i < count; ++i) {
        keys[size_t(i)] = first.sortKey(i, order.column);
        ids[size_t(i)] = first.id(i);
    }
    std::vector<int> sequence;
    sequence.reserve(size_t(count));
    int i = 0, j = split;
    while (i < split && j < count)
        sequence.push_back(
            before(keys[size_t(j)], ids[size_t(j)], keys[size_t(i)], ids[size_t(i)], order) ? j++ : i++);
    while (i < split)
        sequence.push_back(i++);
    while (j < count)
        sequence.push_back(j++);
    first.reorder(sequence);
    rows = std::move(first);
    return true;
}

bool readDuplicates(Database& db, const Statement& st, PackedRows& rows) {
    QString column;
    for (const char* c : {"\"name\"", "address"})
        if (st.text.contains(QLatin1StringView(" group by ") + QLatin1StringView(c) +
                             QLatin1StringView(" having (count(")))
            column = QLatin1StringView(c);
    qint64 lowest = 0, highest = 0;
    if (column.isEmpty() || !idSpan(db, kSplitFrom, lowest, highest)) return false;

    // The values of rows at ids spread over the store (each the first row from there on), and the
    // middle one of them.
    std::vector<QByteArray> values;
    for (int k = 0; k < 256; ++k) {
        Query q(db, {"select " + column + " from my_address where id >= :at order by id limit 1",
                     {{QStringLiteral("at"), lowest + (highest - lowest) * k / 255}}});
        if (q.step()) values.push_back(q.utf8(0).toByteArray());
    }
    if (values.empty()) return false;
    std::sort(values.begin(), values.end(), [](const QByteArray& a, const QByteArray& b) {
        return TextCompare::compare(a.constData(), int(a.size()), b.constData(), int(b.size())) < 0;
    });
    const QString middle = QString::fromUtf8(values[values.size() / 2]);

    // Rows of equal values (letter case aside) fall in the same half, and every value of the lower
    // half comes before those of the upper one: the halves follow each other.
    Statement halves[2] = {st, st};
    const char* tests[2] = {" < :middle", " >= :middle"};
    for (int h = 0; h < 2; ++h) {
        // (Only the values grouped are bounded: the rows are then found by their values, one seek each.)
        const QString groups = QStringLiteral("where \"user\"=:user group by ");
        if (halves[h].text.count(groups) != 1) return false;
        halves[h].text.replace(groups, "where \"user\"=:user and " + column + QLatin1StringView(tests[h]) +
                                           " group by ");
        halves[h].params.append({QStringLiteral("middle"), middle});
    }
    const auto readAll = [](const Statement& half, PackedRows& out) {
        return [&half, &out](Database& on) {
            Query q(on, half);
            const PackedRows::Source source = PackedRows::sourceOf(q);
            while (q.step())
                out.append(q, source);
        };
    };
    PackedRows first, later;
    readBoth(db, readAll(halves[0], first), readAll(halves[1], later));
    first.takeAfter(later);
    rows = std::move(first);
    return true;
}

} // namespace SearchHalves
