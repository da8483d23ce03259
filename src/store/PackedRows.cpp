/*
 * Keeps query rows in one growing byte buffer with an offset table, and builds a BookmarkRow the
 * first time at() asks for a row. Rows made in memory have offset -1 and live only in m_made. A
 * packed row's column is read by walking the tags from the row's start. sortKey and compare order
 * rows on their raw bytes without building them. takeAfter and reorder move offsets and made rows
 * together, so m_at and m_made keep one slot per row, in the same order.
 */
#include "store/PackedRows.h"

#include "store/TextCompare.h"

#include <cstring>
#include <string_view>

namespace {
// Each column of a row: a tag, then for a number 8 bytes, for a flag 1 byte, for a text its length
// (4 bytes) and its UTF-8 bytes.
enum Tag : char { Null, Number, Text, Flag };

// memcpy reads a value that may be unaligned, since columns sit at any byte offset in the buffer.
template <typename T> T take(const char* p) {
    T value;
    std::memcpy(&value, p, sizeof value);
    return value;
}

// The size of a column's value after its tag.
qsizetype valueSize(char tag, const char* p) {
    switch (tag) {
    case Number:
        return 8;
    case Flag:
        return 1;
    case Text:
        // A text's size is its 4-byte length prefix plus that many bytes; a null has none.
        return 4 + take<quint32>(p);
    default:
        return 0;
    }
}
} // namespace

PackedRows::Source PackedRows::sourceOf(const Query& q) {
    Source s;
    // -1 marks a column that no result column supplies; it is packed as null.
    s.fill(-1);
    const QVector<int> map = bookmarkColumnMap(q);
    for (int i = 0; i < map.size(); ++i)
        if (map[i] >= 0 && s[map[i]] < 0) s[map[i]] = i;
    return s;
}

void PackedRows::clear() {
    m_bytes.clear();
    m_bytes.squeeze();
    m_at.clear();
    m_at.squeeze();
    m_made.clear();
    m_made.shrink_to_fit();
}

void PackedRows::append(const Query& q, const Source& source) {
    // The values are read first, so that the row's bytes are written in one piece.
    const auto& defs = bookmarkColumns();
    std::array<QByteArrayView, ColumnCount> texts;
    std::array<qint64, ColumnCount> numbers{};
    std::array<char, ColumnCount> tags;
    qsizetype need = 0;
    for (int c = 0; c < ColumnCount; ++c) {
        const int from = source[c];
        // A missing or null value costs only its tag byte.
        if (from < 0 || q.isNull(from)) {
            tags[c] = Null;
        } else if (defs[c].type == ColType::Integer || defs[c].type == ColType::AutoId) {
            tags[c] = Number;
            numbers[c] = q.integer(from);
        } else if (defs[c].type == ColType::Boolean) {
            tags[c] = Flag;
            numbers[c] = q.integer(from) != 0;
        } else {
            tags[c] = Text;
            texts[c] = q.utf8(from);
        }
        // Example: a number, a flag and the text "ab" need (1+8)+(1+1)+(1+4+2) = 18 bytes, plus
        // one tag byte for each null column.
        need += 1 + (tags[c] == Number ? 8 : tags[c] == Flag ? 1 : tags[c] == Text ? 4 + texts[c].size() : 0);
    }
    const qsizetype at = m_bytes.size();
    // Growing to at least double the capacity keeps repeated appends amortised; the 4096 bytes of
    // slack cover the first small rows.
    if (m_bytes.capacity() < at + need) m_bytes.reserve(qMax(2 * m_bytes.capacity(), at + need + 4096));
    m_bytes.resize(at + need);
    char* p = m_bytes.data() + at;
    for (int c = 0; c < ColumnCount; ++c) {
        *p++ = tags[c];
        switch (tags[c]) {
        case Number:
            std::memcpy(p, &numbers[c], 8);
            p += 8;
            break;
        case Flag:
            *p++ = char(numbers[c]);
            break;
        case Text: {
            const quint32 n = quint32(texts[c].size());
            std::memcpy(p, &n, 4);
            if (n) std::memcpy(p + 4, texts[c].data(), n);
            p += 4 + n;
            break;
        }
        default:
            break;
        }
    }
    m_at.append(at);
    // An empty slot keeps m_made as long as m_at.
    m_made.emplace_back();
}

void PackedRows::append(BookmarkRow row) {
    // The offset -1 tells id, holds and at that this row exists only in m_made.
    m_at.append(-1);
    m_made.push_back(std::make_unique<BookmarkRow>(std::move(row)));
}

void PackedRows::replace(int i, BookmarkRow row) {
    // A reference to the row that someone holds sees the new values.
    std::unique_ptr<BookmarkRow>& made = m_made[size_t(i)];
    // Assigning into the existing object, rather than swapping the pointer, keeps references
    // handed out by at() valid.
    if (made)
        *made = std::move(row);
    else
        made = std::make_unique<BookmarkRow>(std::move(row));
}

QByteArrayView PackedRows::field(int i, Col c, char* tag) const {
    const char* p = m_bytes.constData() + m_at[i];
    // Skips each earlier column's tag and value, so the cost grows with the column's position.
    for (int k = 0; k < static_cast<int>(c); ++k)
        p += 1 + valueSize(p[0], p + 1);
    if (tag) *tag = p[0];
    switch (p[0]) {
    case Number:
        return {p + 1, 8};
    case Flag:
        return {p + 1, 1};
    case Text:
        return {p + 5, qsizetype(take<quint32>(p + 1))};
    default:
        return {};
    }
}

const BookmarkRow& PackedRows::at(int i) const {
    // m_made is mutable, so a const reader can cache the row it builds.
    std::unique_ptr<BookmarkRow>& made = m_made[size_t(i)];
    if (made) return *made;
    made = std::make_unique<BookmarkRow>();
    const char* p = m_bytes.constData() + m_at[i];
    for (int c = 0; c < ColumnCount; ++c) {
        const char tag = *p++;
        QVariant& v = made->v[c];
        switch (tag) {
        case Number:
            v = QVariant::fromValue<qint64>(take<qint64>(p));
            break;
        case Flag:
            v = bool(*p);
            break;
        case Text:
            v = QString::fromUtf8(p + 4, qsizetype(take<quint32>(p)));
            break;
        default:
            break;
        }
        p += valueSize(tag, p);
    }
    return *made;
}

qint64 PackedRows::id(int i) const {
    // A made row may have been changed by replace, so its values win over the packed bytes; a row
    // at -1 has nothing else.
    if (m_made[size_t(i)] || m_at[i] < 0) return at(i).id();
    char tag = Null;
    const QByteArrayView v = field(i, Col::Id, &tag);
    // A null id reads as 0.
    return tag == Number ? take<qint64>(v.data()) : 0;
}

bool PackedRows::holds(int i, const QByteArray& name, const QByteArray& address) const {
    if (m_made[size_t(i)] || m_at[i] < 0) {
        const BookmarkRow& r = at(i);
        return r.text(Col::Title).toUtf8() == name && r.text(Col::Address).toUtf8() == address;
    }
    return field(i, Col::Title) == QByteArrayView(name) && field(i, Col::Address) == QByteArrayView(address);
}

PackedRows::SortKey PackedRows::sortKey(int i, Col c) const {
    char tag = Null;
    const QByteArrayView v = field(i, c, &tag);
    switch (tag) {
    case Number:
        return {1, take<qint64>(v.data()), {}};
    case Flag: // flags are numbers to the store
        return {1, qint64(v[0]), {}};
    case Text:
        return {2, 0, v};
    default:
        return {};
    }
}

int PackedRows::compare(const SortKey& a, const SortKey& b, Col c) {
    // Rank puts nulls before numbers and numbers before texts, whatever the values.
    if (a.rank != b.rank) return a.rank < b.rank ? -1 : 1;
    if (a.rank == 1) return a.number < b.number ? -1 : (a.number > b.number ? 1 : 0);
    if (a.rank == 0) return 0;
    // DateTime texts compare byte by byte, letter case kept; every other text goes to TextCompare.
    if (columnDef(c).type == ColType::DateTime) {
        const int r = std::string_view(a.text.data(), size_t(a.text.size()))
                          .compare(std::string_view(b.text.data(), size_t(b.text.size())));
        return r < 0 ? -1 : (r > 0 ? 1 : 0);
    }
    return TextCompare::compare(a.text.data(), int(a.text.size()), b.text.data(), int(b.text.size()));
}

void PackedRows::takeAfter(PackedRows& later) {
    const qsizetype base = m_bytes.size();
    m_bytes.append(later.m_bytes);
    m_at.reserve(m_at.size() + later.m_at.size());
    for (const qsizetype at : std::as_const(later.m_at))
        m_at.append(at < 0 ? at : base + at);
    for (auto& made : later.m_made)
        m_made.push_back(std::move(made));
    // The moved-from made pointers are null by now; clear then empties the rest.
    later.clear();
}

void PackedRows::reorder(const std::vector<int>& order) {
    QVector<qsizetype> at(m_at.size());
    std::vector<std::unique_ptr<BookmarkRow>> made(m_made.size());
    // A row's offset and its made row move together; order must be a permutation of 0..size-1, or
    // slots are left empty.
    for (size_t k = 0; k < order.size(); ++k) {
        at[qsizetype(k)] = m_at[order[k]];
        made[k] = std::move(m_made[size_t(order[k])]);
    }
    m_at = std::move(at);
    m_made = std::move(made);
}
