/*
 * Keeps the rows of one statement in a PackedRows buffer with a cursor (m_cur, m_eof) and a state
 * of Inactive, Browse, Edit or Insert. read() fills the buffer through the word index, the search
 * halves, the duplicate reader or a plain query, then browses from the first row. append() and
 * edit() fill m_buffer, setValue() changes it, and post() stores it and returns to Browse. Changes
 * reach the listener through tell(), and Reset also raises the generation.
 */
#include "store/BookmarkList.h"

#include "platform/Failure.h"
#include "store/SearchHalves.h"
#include "store/WordIndex.h"

#include <QStringEncoder>
#include <sqlite3.h>

namespace {
const QString kTimeFormat = QStringLiteral("yyyy-MM-dd hh:mm:ss");
const BookmarkRow kEmptyRow{};

// A null value becomes an invalid QVariant. Integer and AutoId columns come back as qint64,
// Boolean columns as whether the integer is non-zero, and every other type as text.
QVariant readValue(const Query& q, int i, ColType type) {
    if (q.isNull(i)) return {};
    switch (type) {
    case ColType::Integer:
    case ColType::AutoId:
        return QVariant::fromValue<qint64>(q.integer(i));
    case ColType::Boolean:
        return q.integer(i) != 0;
    default:
        return q.text(i);
    }
}

// A value as the store keeps it: an empty flag is false.
QVariant storedValue(const ColumnDef& d, const QVariant& v) {
    return d.type == ColType::Boolean ? QVariant(v.toBool()) : v;
}

// Turns every Boolean column into a real bool, so a row kept after post() holds false where an
// empty flag was null.
BookmarkRow normalised(const BookmarkRow& row) {
    BookmarkRow r = row;
    const auto& defs = bookmarkColumns();
    for (int i = 0; i < ColumnCount; ++i)
        if (defs[i].type == ColType::Boolean) r.v[i] = r.v[i].toBool();
    return r;
}

} // namespace

BookmarkRow readBookmarkRow(const Query& q, const QVector<int>& map) {
    BookmarkRow r;
    const auto& defs = bookmarkColumns();
    for (int i = 0; i < map.size(); ++i)
        if (map[i] >= 0) r.v[map[i]] = readValue(q, i, defs[map[i]].type);
    return r;
}

QVector<int> bookmarkColumnMap(const Query& q) {
    const int n = q.columnCount();
    QVector<int> map(n);
    for (int i = 0; i < n; ++i)
        map[i] = columnIndex(q.columnName(i));
    return map;
}

namespace {
BookmarkRow readRow(const Query& q) {
    return readBookmarkRow(q, bookmarkColumnMap(q));
}
} // namespace

QString timeText(const QDateTime& t) {
    return t.toString(kTimeFormat);
}

QDateTime timeFromText(const QString& s) {
    return QDateTime::fromString(s, kTimeFormat);
}

// Appends without clearing; read() clears m_rows before calling it. The source is worked out once
// per query, not per row.
void BookmarkList::load(const Statement& st) {
    Query q(m_db, st);
    const PackedRows::Source source = PackedRows::sourceOf(q);
    while (q.step())
        m_rows.append(q, source);
}

void BookmarkList::open() {
    read();
    tell(Change::Reset);
}

// When recNo is out of range, moveTo() changes nothing, so the cursor stays on the first row set
// by read(). For example, recNo 7 on 5 rows shows row 1.
void BookmarkList::open(int recNo) {
    read();
    moveTo(recNo);
    tell(Change::Reset);
}

void BookmarkList::read() {
    m_rows.clear();
    m_state = State::Inactive;
    m_cur = 0;
    m_eof = true;
    bool loaded = false;
    // The word index is tried only for a statement with indexed text while the index is ready.
    if (!m_statement.indexedText.isEmpty() && m_db.wordIndexReady()) {
        try {
            // Through the index when it can answer (also while rows are being indexed: then for
            // those indexed), otherwise one by one: the same rows.
            if (const auto indexed = WordIndex::prepareWithoutWaiting(m_db, m_statement)) {
                // A large store reads the halves of its ids at once.
                if (!SearchHalves::read(m_db, *indexed, m_rows)) load(*indexed);
                // Set only when the index gave a statement; otherwise the plain path below reads
                // the rows.
                loaded = true;
            }
        } catch (const DbError&) {
            // A damaged word index is built again; until then the rows are read one by one.
            m_rows.clear();
            WordIndex::repair(m_db);
        }
    }
    // readDuplicates answers false for a statement it does not handle, and then the statement is
    // run as it stands.
    if (!loaded && !SearchHalves::readDuplicates(m_db, m_statement, m_rows)) load(m_statement);
    browseFromStart();
}

void BookmarkList::browseFromStart() {
    m_state = State::Browse;
    m_cur = 0;
    m_eof = m_rows.isEmpty();
}

// Cleared after the move so the list does not rely on a moved-from buffer; close() then raises the
// generation.
PackedRows BookmarkList::takeRows() {
    PackedRows rows = std::move(m_rows);
    m_rows.clear();
    close();
    return rows;
}

void BookmarkList::adopt(const Statement& statement, PackedRows rows) {
    m_statement = statement;
    m_rows = std::move(rows);
    browseFromStart();
    tell(Change::Reset);
}

void BookmarkList::close() {
    m_rows.clear();
    m_state = State::Inactive;
    m_cur = 0;
    m_eof = true;
    tell(Change::Reset);
}

void BookmarkList::requireBrowse(const char* what) const {
    // A closed list is reported before any other state.
    if (m_state == State::Inactive)
        throw Failure(QStringLiteral("Cannot perform this operation on a closed dataset"));
    if (m_state != State::Browse)
        throw Failure(QStringLiteral("Dataset not in browse mode (%1)").arg(QLatin1String(what)));
}

void BookmarkList::first() {
    m_cur = 0;
    m_eof = m_rows.isEmpty();
    tell(Change::Moved);
}

// At the last row m_cur stays where it is and only m_eof is set. No listener is told.
void BookmarkList::next() {
    if (m_cur + 1 < m_rows.size())
        ++m_cur;
    else
        m_eof = true;
}

bool BookmarkList::moveTo(int recNo) {
    // recNo counts from 1, so 3 selects index 2. When out of range, the cursor is left as it was.
    if (recNo < 1 || recNo > m_rows.size()) return false;
    m_cur = recNo - 1;
    m_eof = false;
    return true;
}

bool BookmarkList::locate(const QString& name, const QString& address) {
    // Encoded once before the loop; holds() compares these bytes, so letter case matters.
    const QByteArray n = name.toUtf8(), a = address.toUtf8();
    for (int i = 0; i < m_rows.size(); ++i) {
        if (m_rows.holds(i, n, a)) {
            m_cur = i;
            m_eof = false;
            tell(Change::Moved);
            return true;
        }
    }
    return false;
}

const BookmarkRow& BookmarkList::current() const {
    // While appending or editing, the buffer is the current row. An empty or closed list gives one
    // shared empty row.
    if (m_state == State::Edit || m_state == State::Insert) return m_buffer;
    if (m_rows.isEmpty() || m_state == State::Inactive) return kEmptyRow;
    return m_rows.at(m_cur);
}

void BookmarkList::append() {
    requireBrowse("append");
    m_buffer = BookmarkRow{};
    m_state = State::Insert;
}

void BookmarkList::edit() {
    requireBrowse("edit");
    // Unlike append(), edit() needs a row to copy.
    if (m_rows.isEmpty()) throw Failure(QStringLiteral("Cannot edit: the list has no rows"));
    m_buffer = m_rows.at(m_cur);
    m_state = State::Edit;
}

void BookmarkList::setValue(Col c, const QVariant& value) {
    if (m_state != State::Edit && m_state != State::Insert)
        throw Failure(QStringLiteral("Dataset not in edit or insert mode"));
    // The id is refused because post() uses the stored id to find the row.
    if (c == Col::Id) throw Failure(QStringLiteral("Field 'id' cannot be modified"));
    m_buffer[c] = value;
}

void BookmarkList::post() {
    if (m_state != State::Edit && m_state != State::Insert) return;
    checkRow(m_buffer);
    if (m_state == State::Insert) {
        BookmarkRow r = normalised(m_buffer);
        // The id the store assigned goes into the normalised copy, and the new row becomes current
        // at the end.
        r[Col::Id] = QVariant::fromValue<qint64>(insertRow(m_db, m_buffer));
        m_rows.append(std::move(r));
        m_cur = m_rows.size() - 1;
    } else {
        // Only what changed is written, so a value stored meanwhile by another command (a visit
        // counted from the tray menu) is not overwritten with the list's older copy.
        const auto& defs = bookmarkColumns();
        const BookmarkRow before = m_rows.at(m_cur);
        Statement st;
        QString sets;
        for (int i = 0; i < ColumnCount; ++i) {
            const ColumnDef& d = defs[i];
            if (d.type == ColType::AutoId) continue;
            const QVariant now = storedValue(d, m_buffer.v[i]);
            // A column counts as unchanged only when the values are equal and both or neither are
            // null. A Boolean read as null and kept is written as false, because storedValue()
            // never gives null for it.
            if (now == storedValue(d, before.v[i]) && now.isNull() == before.v[i].isNull()) continue;
            const QString n = QLatin1String(d.name);
            st.params.append({n, now});
            // Each column is quoted and bound under its own name, for example "a" = :a, "b" = :b.
            sets += (sets.isEmpty() ? "\"" : ", \"") + n + "\" = :" + n;
        }
        if (!sets.isEmpty()) {
            st.text = "update my_address set " + sets + " where id = :id and \"user\" = :owner";
            st.params.append({QStringLiteral("id"), before[Col::Id]});
            // With no owner set, the row's own user is the owner, so the update matches its own
            // row.
            st.params.append({QStringLiteral("owner"), m_owner.isEmpty() ? before[Col::User] : m_owner});
            // When no row is updated, the id is gone or belongs to another user; the throw leaves
            // the state at Edit.
            if (m_db.exec(st) == 0)
                throw Failure(
                    QStringLiteral("The Bookmark \"%1\" is no longer stored").arg(before.text(Col::Title)));
        }
        // Even when nothing changed, the row held is replaced by the normalised buffer.
        m_rows.replace(m_cur, normalised(m_buffer));
    }
    const bool added = m_state == State::Insert;
    m_eof = false;
    m_state = State::Browse;
    // A new row resets views and raises the generation; an edit reports RowsChanged.
    tell(added ? Change::Reset : Change::RowsChanged);
}

bool BookmarkList::refresh(qint64 id) {
    for (int i = 0; i < m_rows.size(); ++i) {
        if (m_rows.id(i) != id) continue;
        Query q(m_db,
                {QStringLiteral("select * from my_address where id = :id"), {{QStringLiteral("id"), id}}});
        // When the store no longer has the row, the copy held is left as it was.
        if (!q.step()) return false;
        m_rows.replace(i, readRow(q));
        tell(Change::RowsChanged);
        return true;
    }
    return false;
}

// The buffer is cleared in any state, but a closed list stays Inactive, and no listener is told.
void BookmarkList::cancel() {
    if (m_state == State::Edit || m_state == State::Insert) m_state = State::Browse;
    m_buffer = BookmarkRow{};
}
