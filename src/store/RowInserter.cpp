/*
 * Checks bookmark rows against the column definitions and writes them with prepared SQLite
 * statements. encode checks a row and flattens it into kinds, numbers and one UTF-8 buffer. bind
 * hands that buffer to a statement without copying the texts. insert steps either a one-row
 * statement or, for batches, a statement of kAtOnce rows. The id column never gets a parameter, so
 * each row has one parameter per other column.
 */
#include "store/RowInserter.h"

#include "platform/Failure.h"
#include "store/Database.h"

#include <QStringEncoder>
#include <sqlite3.h>

namespace {
bool isEmptyValue(const QVariant& v) {
    // A value whose text form is empty counts as empty, so it fails a required column.
    return v.isNull() || !v.isValid() || v.toString().isEmpty();
}

// Checks one column of a row: a required one must have a value, a text must fit its width.
void checkColumn(const ColumnDef& d, const QVariant& v) {
    if (d.required && isEmptyValue(v))
        throw Failure(QStringLiteral("Field '%1' must have a value").arg(d.name));
    // Width is counted in UTF-16 units of the text form, not in bytes.
    if (d.width > 0 && v.toString().size() > d.width)
        throw Failure(QStringLiteral("Field '%1' is too long: it holds at most %2 characters")
                          .arg(QLatin1String(d.name))
                          .arg(d.width));
}
} // namespace

void checkRow(const BookmarkRow& row) {
    const auto& defs = bookmarkColumns();
    for (int i = 0; i < ColumnCount; ++i)
        checkColumn(defs[i], row.v[i]);
}

qint64 insertRow(Database& db, const BookmarkRow& row) {
    return RowInserter(db).insert(row);
}

namespace {
// Rows a statement of RowInserter::insert(rows): one statement for many rows saves the engine its
// work for each statement (the id counter, for one, is read and written once a statement).
constexpr int kAtOnce = 32;

sqlite3_stmt* prepareInsert(Database& db, int rows) {
    QString cols, vals;
    for (const ColumnDef& d : bookmarkColumns()) {
        if (d.type == ColType::AutoId) continue;
        cols += (cols.isEmpty() ? "\"" : ", \"") + QLatin1String(d.name) + "\"";
        vals += vals.isEmpty() ? "?" : ", ?";
    }
    QString text = "insert into my_address (" + cols + ") values ";
    for (int r = 0; r < rows; ++r)
        text += (r ? ", (" : "(") + vals + ")";
    const QByteArray sql = text.toUtf8();
    sqlite3_stmt* stmt = nullptr;
    // SQLITE_PREPARE_PERSISTENT marks the statement as long-lived, since it is reused for every
    // row.
    if (sqlite3_prepare_v3(db.handle(), sql.constData(), int(sql.size()), SQLITE_PREPARE_PERSISTENT, &stmt,
                           nullptr) != SQLITE_OK) {
        sqlite3_finalize(stmt);
        db.fail();
    }
    return stmt;
}
} // namespace

RowInserter::RowInserter(Database& db) : m_db(db) {
    if (!db.isOpen()) db.fail();
    // The many-row statement waits until a batch is large enough.
    m_stmt = prepareInsert(db, 1);
}

RowInserter::~RowInserter() {
    sqlite3_finalize(m_stmt);
    sqlite3_finalize(m_many);
}

qint64 RowInserter::insert(const BookmarkRow& row) {
    return insert(encode(row));
}

RowInserter::Encoded RowInserter::encode(const BookmarkRow& row) {
    const auto& defs = bookmarkColumns();
    // Texts are checked and written as UTF-8 in one pass, without copies (as checkRow() checks them:
    // column by column, required first, then the width).
    qsizetype need = 0;
    for (const QVariant& v : row.v)
        if (v.typeId() == QMetaType::QString) need += 3 * static_cast<const QString*>(v.constData())->size();
    Encoded e;
    e.bytes.reserve(need);
    QStringEncoder utf8(QStringEncoder::Utf8);
    for (int i = 0; i < ColumnCount; ++i) {
        const ColumnDef& d = defs[i];
        const QVariant& v = row.v[i];
        if (v.typeId() != QMetaType::QString) {
            checkColumn(d, v);
        } else {
            const QString& text = *static_cast<const QString*>(v.constData());
            // The text is checked in place; checkColumn is called only to throw its message.
            if (d.required && text.isEmpty()) checkColumn(d, v); // throws the message of an empty value
            if (d.width > 0 && text.size() > d.width) checkColumn(d, v);
        }
        if (d.type == ColType::AutoId) {
            e.kind[i] = Encoded::Null;
        } else if (d.type == ColType::Boolean) {
            e.kind[i] = Encoded::Number;
            e.number[i] = v.toBool() ? 1 : 0; // an empty flag is stored as false
        } else if (v.isNull() || !v.isValid()) {
            e.kind[i] = Encoded::Null;
        } else if (d.type == ColType::Integer) {
            e.kind[i] = Encoded::Number;
            e.number[i] = v.toLongLong();
        } else if (v.typeId() == QMetaType::QString) {
            e.kind[i] = Encoded::Text;
            const QString& text = *static_cast<const QString*>(v.constData());
            const qsizetype at = e.bytes.size();
            // Resize to the worst case, encode in place, then truncate to what was written: "é"
            // reserves 3 bytes and keeps 2.
            e.bytes.resize(at + 3 * text.size());
            char* end = utf8.appendToBuffer(e.bytes.data() + at, text);
            e.bytes.truncate(end - e.bytes.constData());
        } else {
            e.kind[i] = Encoded::Text;
            e.bytes += v.toString().toUtf8();
        }
        // Every column records the buffer end, texts or not, so the next text begins where the
        // previous column ended.
        e.end[i] = int(e.bytes.size());
    }
    return e;
}

void RowInserter::bind(sqlite3_stmt* stmt, const Encoded& row, int first) {
    const auto& defs = bookmarkColumns();
    int pos = first - 1;
    for (int i = 0; i < ColumnCount; ++i) {
        if (defs[i].type == ColType::AutoId) continue;
        ++pos;
        const int begin = i == 0 ? 0 : row.end[i - 1];
        switch (row.kind[i]) {
        case Encoded::Null:
            sqlite3_bind_null(stmt, pos);
            break;
        case Encoded::Number:
            sqlite3_bind_int64(stmt, pos, row.number[i]);
            break;
        case Encoded::Text:
            // SQLITE_STATIC means SQLite does not copy the bytes, so the Encoded row must outlive
            // the step that uses them.
            sqlite3_bind_text(stmt, pos, row.bytes.constData() + begin, row.end[i] - begin, SQLITE_STATIC);
            break;
        }
    }
}

qint64 RowInserter::insert(const Encoded& row) {
    bind(m_stmt, row, 1);
    const int rc = sqlite3_step(m_stmt);
    // Resetting right after the step lets the statement run again, whether or not the step failed.
    sqlite3_reset(m_stmt);
    if (rc != SQLITE_DONE) m_db.fail();
    const qint64 id = m_db.lastInsertId();
    m_db.announceChanges();
    return id;
}

void RowInserter::insert(const std::vector<Encoded>& rows, size_t& stored) {
    size_t i = 0;
    if (rows.size() >= size_t(kAtOnce) && !m_many) m_many = prepareInsert(m_db, kAtOnce);
    // Row k of a batch binds from parameter 1 + k*params; with 10 parameters a row, row 2 starts
    // at parameter 21.
    const int params = ColumnCount - 1; // all but the id
    while (rows.size() - i >= size_t(kAtOnce)) {
        for (int k = 0; k < kAtOnce; ++k)
            bind(m_many, rows[i + size_t(k)], 1 + k * params);
        const int rc = sqlite3_step(m_many);
        sqlite3_reset(m_many);
        // A refused row undoes its statement; row by row, the rows before it are kept.
        if (rc != SQLITE_DONE) break;
        i += size_t(kAtOnce);
        stored += size_t(kAtOnce);
    }
    for (; i < rows.size(); ++i) {
        insert(rows[i]);
        ++stored;
    }
    m_db.announceChanges();
}
