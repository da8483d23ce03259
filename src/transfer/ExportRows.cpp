#include "transfer/ExportRows.h"

#include "store/BookmarkList.h"
#include "store/SearchHalves.h"
#include "store/TextCompare.h"

#include <algorithm>
#include <numeric>
#include <string_view>

namespace {
// Fewer ids than this are read in one piece (a thread and a connection cost more than they save).
constexpr qint64 kSplitFrom = 20000;

// Whether the store holds rows of users other than the statement's (two seeks of the user index).
bool othersHaveRows(Database& db, const Statement& st) {
    for (const auto& p : st.params)
        if (p.first == QLatin1StringView("user")) {
            Query q(db, {QStringLiteral("select exists (select 1 from my_address where \"user\" < :user) or "
                                        "exists (select 1 from my_address where \"user\" > :user)"),
                         {p}});
            return q.step() && q.integer(0) != 0;
        }
    return true;
}
} // namespace

ExportRows ExportRows::read(Database& db, const Statement& rows, QLatin1StringView columns,
                            const Writer& write) {
    Statement st = rows;
    // The user's rows are read in the table's order where they are all the store holds; among other
    // users' rows, through the user's index (a few rows of a large store are found at once).
    const QLatin1StringView tableOrder("(+\"user\"=:user)");
    if (st.text.contains(tableOrder) && othersHaveRows(db, st))
        st.text.replace(tableOrder, QLatin1StringView("(\"user\"=:user)"));
    const QLatin1StringView every("select * from my_address where ");
    const bool plain = st.text.startsWith(every) && !st.text.contains(QLatin1StringView(" order by ")) &&
                       !st.text.contains(QLatin1StringView(" limit "));
    if (plain)
        st.text = QLatin1StringView("select ") + columns + QLatin1StringView(" from my_address where (") +
                  st.text.mid(every.size()) + QLatin1Char(')');
    qint64 lowest = 0, highest = 0;
    if (plain && SearchHalves::idSpan(db, kSplitFrom, lowest, highest))
        return readHalves(db, st, write, lowest, highest);
    ExportRows all;
    all.readFrom(db, st, write, 0);
    return all;
}

ExportRows ExportRows::readHalves(Database& db, const Statement& st, const Writer& write, qint64 lowest,
                                  qint64 highest) {
    const qint64 middle = lowest + (highest - lowest) / 2;
    Statement lower = st, upper = st;
    lower.text += QLatin1StringView(" and (id <= :middle)");
    upper.text += QLatin1StringView(" and (id > :middle)");
    lower.params.append({QStringLiteral("middle"), middle});
    upper.params.append({QStringLiteral("middle"), middle});
    // Each row is read once, by one of the halves, as the store holds it when it is read.
    ExportRows all, later;
    SearchHalves::readBoth(
        db, [&](Database& on) { all.readFrom(on, lower, write, middle - lowest + 1); },
        [&](Database& on) { later.readFrom(on, upper, write, highest - middle); });
    all.takeAfter(later);
    return all;
}

void ExportRows::readFrom(Database& db, const Statement& st, const Writer& write, qint64 expected) {
    m_rows.reserve(qsizetype(std::min<qint64>(expected, 1 << 24)));
    // The texts go into parts of a few megabytes, each row whole in one part: a part that is full is
    // left as it is and a new one begins (nothing written is moved).
    constexpr qsizetype kPart = 4 << 20, kRowRoom = 64 << 10;
    m_texts.emplace_back(kPart);
    ByteBuffer* texts = &m_texts.back();
    int part = int(m_texts.size()) - 1;
    Query q(db, st);
    const QVector<int> map = bookmarkColumnMap(q);
    Columns column;
    for (int c = 0; c < ColumnCount; ++c)
        column[size_t(c)] = int(map.indexOf(c));
    const int iCategory = column[size_t(Col::Category)], iSubcategory = column[size_t(Col::Subcategory)],
              iId = column[size_t(Col::Id)];
    qsizetype written = texts->size();
    while (q.step()) {
        if (texts->room() < kRowRoom) {
            m_texts.emplace_back(kPart);
            texts = &m_texts.back();
            part = int(m_texts.size()) - 1;
            written = 0;
        }
        write(q, column, *texts);
        const qint64 id = q.integer(iId);
        m_idsRise = m_idsRise && (m_rows.isEmpty() || m_rows.last().id < id);
        m_rows.append({pairOf(q.utf8(iCategory), q.utf8(iSubcategory)), part, id, written, texts->size()});
        written = texts->size();
    }
}

void ExportRows::takeAfter(ExportRows& later) {
    const int parts = int(m_texts.size());
    QVector<int> pairs(later.m_pairs.size());
    for (int i = 0; i < later.m_pairs.size(); ++i)
        pairs[i] = pairOf(later.m_pairs[i].category, later.m_pairs[i].subcategory);
    m_idsRise = m_idsRise && later.m_idsRise &&
                (m_rows.isEmpty() || later.m_rows.isEmpty() || m_rows.last().id < later.m_rows.first().id);
    m_rows.reserve(m_rows.size() + later.m_rows.size());
    for (const Row& r : later.m_rows)
        m_rows.append({pairs[r.pair], parts + r.part, r.id, r.begin, r.end});
    for (ByteBuffer& b : later.m_texts)
        m_texts.push_back(std::move(b));
}

qsizetype ExportRows::textSize() const {
    qsizetype n = 0;
    for (const ByteBuffer& b : m_texts)
        n += b.size();
    return n;
}

const QVector<ExportRows::Row>& ExportRows::sorted() {
    QVector<int> order(m_pairs.size());
    std::iota(order.begin(), order.end(), 0);
    auto compare = [](const QByteArray& a, const QByteArray& b) {
        return TextCompare::compare(a.constData(), int(a.size()), b.constData(), int(b.size()));
    };
    auto same = [&](int a, int b) {
        return compare(m_pairs[a].category, m_pairs[b].category) == 0 &&
               compare(m_pairs[a].subcategory, m_pairs[b].subcategory) == 0;
    };
    std::sort(order.begin(), order.end(), [&](int a, int b) {
        const int c = compare(m_pairs[a].category, m_pairs[b].category);
        return c != 0 ? c < 0 : compare(m_pairs[a].subcategory, m_pairs[b].subcategory) < 0;
    });
    // Pairs equal but for letter case share their place; their rows go by id.
    QVector<int> rank(m_pairs.size());
    for (int i = 0; i < order.size(); ++i)
        rank[order[i]] = i > 0 && same(order[i], order[i - 1]) ? rank[order[i - 1]] : i;
    if (!m_idsRise) {
        std::sort(m_rows.begin(), m_rows.end(), [&rank](const Row& a, const Row& b) {
            return rank[a.pair] != rank[b.pair] ? rank[a.pair] < rank[b.pair] : a.id < b.id;
        });
        return m_rows;
    }
    // Rows read by rising id keep that order within their place: each goes straight to it.
    QVector<qsizetype> start(m_pairs.size() + 1, 0);
    for (const Row& r : m_rows)
        ++start[rank[r.pair] + 1];
    std::partial_sum(start.begin(), start.end(), start.begin());
    QVector<Row> placed(m_rows.size());
    for (const Row& r : m_rows)
        placed[start[rank[r.pair]]++] = r;
    m_rows.swap(placed);
    return m_rows;
}

int ExportRows::pairOf(QByteArrayView category, QByteArrayView subcategory) {
    if (m_last >= 0 && m_pairs[m_last].category == category && m_pairs[m_last].subcategory == subcategory)
        return m_last;
    const std::hash<std::string_view> hash;
    const size_t key = hash(std::string_view(category.data(), size_t(category.size()))) * 31 +
                       hash(std::string_view(subcategory.data(), size_t(subcategory.size())));
    // Pairs of the same key are chained through next.
    const auto found = m_byKey.find(key);
    const int first = found == m_byKey.end() ? -1 : found->second;
    int i = first;
    while (i >= 0 && (m_pairs[i].category != category || m_pairs[i].subcategory != subcategory))
        i = m_pairs[i].next;
    if (i < 0) {
        i = int(m_pairs.size());
        m_pairs.append({category.toByteArray(), subcategory.toByteArray(), first});
        m_byKey[key] = i;
    }
    return m_last = i;
}
