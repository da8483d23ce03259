#include "store/SearchHalves.h"

#include "store/Database.h"
#include "store/TextCompare.h"
#include "store/WordIndex.h"

#include <QtAlgorithms>
#include <algorithm>
#include <exception>
#include <functional>
#include <limits>
#include <numeric>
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

// The sort keys and ids of rows, taken once rather than at each comparison.
struct Keys {
    std::vector<PackedRows::SortKey> keys;
    std::vector<qint64> ids;
    Keys(const PackedRows& rows, Col column) : keys(size_t(rows.size())), ids(size_t(rows.size())) {
        for (int i = 0; i < rows.size(); ++i) {
            keys[size_t(i)] = rows.sortKey(i, column);
            ids[size_t(i)] = rows.id(i);
        }
    }
    // Whether row a comes before row b: by the sorted column, then by id (as the engine gives rows
    // equal in the sorted column: in the order of their ids, in either direction).
    bool before(int a, int b, const Order& order) const {
        const int c = PackedRows::compare(keys[size_t(a)], keys[size_t(b)], order.column);
        if (c != 0) return order.descending ? c > 0 : c < 0;
        return ids[size_t(a)] < ids[size_t(b)];
    }
};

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
    const Keys keys(rows, order.column);
    std::vector<int> sequence(size_t(rows.size()));
    std::iota(sequence.begin(), sequence.end(), 0);
    std::sort(sequence.begin(), sequence.end(), [&](int a, int b) { return keys.before(a, b, order); });
    rows.reorder(sequence);
    return true;
}

// A set of ids between two given ones, as one bit each.
class IdSet {
  public:
    IdSet(qint64 lowest, qint64 highest)
        : m_lowest(lowest), m_highest(highest), m_bits(size_t((highest - lowest) / 64 + 1)) {}
    // The id must lie between the two given.
    void add(qint64 id) {
        const quint64 at = quint64(id - m_lowest);
        m_bits[size_t(at / 64)] |= quint64(1) << (at % 64);
    }
    bool holds(qint64 id) const {
        const quint64 at = quint64(id - m_lowest);
        return id >= m_lowest && id <= m_highest && (m_bits[size_t(at / 64)] >> (at % 64) & 1);
    }
    // After countRanks(), the number of ids of the set below one it holds.
    void countRanks() {
        m_before.resize(m_bits.size());
        int count = 0;
        for (size_t w = 0; w < m_bits.size(); ++w) {
            m_before[w] = count;
            count += qPopulationCount(m_bits[w]);
        }
    }
    int rank(qint64 id) const {
        const quint64 at = quint64(id - m_lowest);
        return m_before[size_t(at / 64)] +
               qPopulationCount(m_bits[size_t(at / 64)] & ((quint64(1) << (at % 64)) - 1));
    }

  private:
    qint64 m_lowest, m_highest;
    std::vector<quint64> m_bits;
    std::vector<int> m_before;
};

// listed_id(id, set): whether the set (bound as a pointer) holds the id.
void listedId(sqlite3_context* context, int, sqlite3_value** args) {
    const auto* set = static_cast<const IdSet*>(sqlite3_value_pointer(args[1], Query::kPointerType));
    if (!set) {
        sqlite3_result_error(context, "listed_id: no set of ids given", -1);
        return;
    }
    sqlite3_result_int(context, set->holds(sqlite3_value_int64(args[0])));
}

} // namespace

namespace SearchHalves {

void install(sqlite3* db) {
    sqlite3_create_function_v2(db, "listed_id", 2, SQLITE_UTF8, nullptr, listedId, nullptr, nullptr, nullptr);
}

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
    const Keys keys(first, order.column);
    std::vector<int> sequence;
    sequence.reserve(size_t(count));
    int i = 0, j = split;
    while (i < split && j < count)
        sequence.push_back(keys.before(j, i, order) ? j++ : i++);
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

    // First the ids the list shows, in its order: the user's values are read in their order through
    // their index, in two halves at once (rows of equal values, letter case aside, fall in the same
    // half, and every value of the lower half comes before those of the upper one); the rows of each
    // run of equal values longer than one are listed.
    std::vector<qint64> listed[2];
    Statement halves[2];
    const char* tests[2] = {" < :middle", " >= :middle"};
    for (int h = 0; h < 2; ++h) {
        halves[h] = Statement("select " + column + ", id from my_address where \"user\"=:user and " + column +
                              QLatin1StringView(tests[h]) + " order by " + column + ", id");
        halves[h].params = st.params;
        halves[h].params.append({QStringLiteral("middle"), middle});
    }
    const auto runsOf = [](const Statement& half, std::vector<qint64>& out) {
        return [&half, &out](Database& on) {
            Query q(on, half);
            std::string value;
            qint64 previous = 0;
            bool first = true, inRun = false;
            while (q.step()) {
                const QByteArrayView v = q.utf8(0);
                const qint64 id = q.integer(1);
                if (!first &&
                    TextCompare::compare(value.data(), int(value.size()), v.data(), int(v.size())) == 0) {
                    if (!inRun) out.push_back(previous);
                    inRun = true;
                    out.push_back(id);
                } else {
                    value.assign(v.data(), size_t(v.size()));
                    inRun = false;
                }
                previous = id;
                first = false;
            }
        };
    };
    readBoth(db, runsOf(halves[0], listed[0]), runsOf(halves[1], listed[1]));

    // Then the rows themselves, read in the order of their ids by two walks over the table, each
    // over half of the span of the listed ids: a walk that passes the rows not listed costs far less
    // than a seek for each row listed.
    qint64 least = std::numeric_limits<qint64>::max(), most = std::numeric_limits<qint64>::min();
    for (const auto& ids : listed)
        for (const qint64 id : ids) {
            least = qMin(least, id);
            most = qMax(most, id);
        }
    if (least > most) {
        rows.clear();
        return true;
    }
    if (most - least > kMostIdBits) return false;
    IdSet set(least, most);
    for (const auto& ids : listed)
        for (const qint64 id : ids)
            set.add(id);
    const auto readRows = [&set](qint64 from, qint64 to, PackedRows& out, std::vector<qint64>& ids) {
        return [&set, from, to, &out, &ids](Database& on) {
            Query q(on, {"select * from my_address where id >= :from and id <= :to and listed_id(id, :set)",
                         {{QStringLiteral("from"), from},
                          {QStringLiteral("to"), to},
                          {QStringLiteral("set"), QVariant::fromValue(static_cast<void*>(&set))}}});
            const PackedRows::Source source = PackedRows::sourceOf(q);
            const int id = source[size_t(Col::Id)];
            while (q.step()) {
                out.append(q, source);
                ids.push_back(q.integer(id));
            }
        };
    };
    const qint64 split = least + (most - least) / 2;
    PackedRows first, later;
    std::vector<qint64> firstIds, laterIds;
    readBoth(db, readRows(least, split, first, firstIds), readRows(split + 1, most, later, laterIds));
    first.takeAfter(later);

    // Put in the list's order: a row's place among the rows read is the number of ids read below its
    // own (a row deleted in the meantime is left out).
    IdSet read(least, most);
    for (const auto* ids : {&firstIds, &laterIds})
        for (const qint64 id : *ids)
            read.add(id);
    read.countRanks();
    std::vector<int> sequence;
    sequence.reserve(size_t(first.size()));
    for (const auto& ids : listed)
        for (const qint64 id : ids)
            if (read.holds(id)) sequence.push_back(read.rank(id));
    first.reorder(sequence);
    rows = std::move(first);
    return true;
}

} // namespace SearchHalves
