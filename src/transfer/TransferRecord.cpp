#include "transfer/TransferRecord.h"

#include "platform/Failure.h"
#include "store/Database.h"
#include "transfer/ByteBuffer.h"

#include <QStringDecoder>

namespace TransferRecord {

namespace {
const QString kDateTime = QStringLiteral("yyyy-MM-dd HH:mm:ss");
const QString kDate = QStringLiteral("yyyy-MM-dd");
const QString kTag = QStringLiteral("<|>");
} // namespace

QString dateText(const QDateTime& t) {
    if (!t.isValid()) return {};
    return t.time() == QTime(0, 0) ? t.toString(kDate) : t.toString(kDateTime);
}

QDateTime parseDate(const QString& text) {
    QDateTime t = QDateTime::fromString(text, kDateTime);
    if (!t.isValid()) {
        const QDate d = QDate::fromString(text, kDate);
        if (d.isValid()) t = d.startOfDay();
    }
    return t;
}

namespace {
// Reads the digits of a date ("yyyy-MM-dd") and, when present, a time (" hh:mm:ss"); false when the
// text is neither or names no real date or time.
bool dateParts(const QString& t, int (&p)[6], bool& withTime) {
    const int n = int(t.size());
    if (n != 10 && n != 19) return false;
    auto digits = [&t](int at, int count, int& out) {
        out = 0;
        for (int i = at; i < at + count; ++i) {
            const char16_t c = t[i].unicode();
            if (c < '0' || c > '9') return false;
            out = out * 10 + (c - '0');
        }
        return true;
    };
    if (t[4] != QLatin1Char('-') || t[7] != QLatin1Char('-')) return false;
    if (!digits(0, 4, p[0]) || !digits(5, 2, p[1]) || !digits(8, 2, p[2]) ||
        !QDate::isValid(p[0], p[1], p[2]))
        return false;
    withTime = n == 19;
    p[3] = p[4] = p[5] = 0;
    if (!withTime) return true;
    if (t[10] != QLatin1Char(' ') || t[13] != QLatin1Char(':') || t[16] != QLatin1Char(':')) return false;
    return digits(11, 2, p[3]) && digits(14, 2, p[4]) && digits(17, 2, p[5]) &&
           QTime::isValid(p[3], p[4], p[5]);
}
} // namespace

QString recordTime(const QString& stored) {
    int p[6];
    bool withTime = false;
    if (!dateParts(stored, p, withTime)) return dateText(timeFromText(stored));
    return !withTime || (p[3] == 0 && p[4] == 0 && p[5] == 0) ? stored.left(10) : stored;
}

QString storedTime(const QString& recordText, bool* ok) {
    int p[6];
    bool withTime = false;
    *ok = dateParts(recordText, p, withTime);
    if (!*ok) return {};
    return withTime ? recordText : recordText + QLatin1String(" 00:00:00");
}

void appendRecord(ByteBuffer& out, const QByteArrayView (&fields)[FieldCount]) {
    for (const QByteArrayView& f : fields) {
        // Line breaks inside a value are dropped, and a "<|>" inside one is written "< |>", so that
        // the record reads back as one row with the same fields.
        qsizetype from = 0;
        const char* p = f.data();
        for (qsizetype i = 0; i < f.size(); ++i) {
            if (p[i] > '<') continue; // past every character looked for
            const bool lineBreak = f[i] == '\n' || f[i] == '\r';
            const bool tag = f[i] == '<' && i + 2 < f.size() && f[i + 1] == '|' && f[i + 2] == '>';
            if (!lineBreak && !tag) continue;
            out.append(f.sliced(from, i - from));
            if (tag) out.append("< ");
            from = i + 1;
        }
        out.append(f.sliced(from));
        out.append(" <|> ");
    }
    out.append('\r');
}

QByteArrayView recordTime(QByteArrayView stored, QByteArray& buffer) {
    // The stored form "yyyy-MM-dd hh:mm:ss" is the record's form; midnight gives the date alone.
    if (stored.size() == 19 && stored[4] == '-' && stored[10] == ' ' && stored[13] == ':')
        return stored.endsWith(" 00:00:00") ? stored.first(10) : stored;
    buffer = recordTime(QString::fromUtf8(stored)).toUtf8();
    return buffer;
}

QString flagText(const QVariant& v) {
    if (v.isNull() || !v.isValid()) return {};
    return v.toBool() ? QStringLiteral("True") : QStringLiteral("False");
}

bool parseFlag(const QString& text, bool* ok) {
    *ok = !text.isEmpty();
    if (*ok && QStringLiteral("false").startsWith(text, Qt::CaseInsensitive)) return false;
    if (*ok && QStringLiteral("true").startsWith(text, Qt::CaseInsensitive)) return true;
    *ok = false;
    return false;
}

QString trimmed(const QString& text) {
    int from = 0, to = int(text.size());
    while (from < to && text[from].unicode() <= 0x20)
        ++from;
    while (to > from && text[to - 1].unicode() <= 0x20)
        --to;
    return text.mid(from, to - from);
}

} // namespace TransferRecord

using namespace TransferRecord;

QString FormatTransferRecord(const BookmarkRow& row) {
    const QVariant number = row[Col::Visits];
    const QByteArray values[FieldCount] = {
        row.text(Col::Category).toUtf8(),
        row.text(Col::Subcategory).toUtf8(),
        row.text(Col::Rating).toUtf8(),
        row.text(Col::Title).toUtf8(),
        row.text(Col::Address).toUtf8(),
        number.isNull() ? QByteArray() : QByteArray::number(number.toLongLong()),
        recordTime(row.text(Col::LastVisit)).toUtf8(),
        row.text(Col::Description).toUtf8(),
        flagText(row[Col::Subscribed]).toUtf8(),
        flagText(row[Col::Marked]).toUtf8(),
        flagText(row[Col::CarriedFlag]).toUtf8(),
        row.text(Col::CarriedText).toUtf8(),
    };
    QByteArrayView views[FieldCount];
    for (int i = 0; i < FieldCount; ++i)
        views[i] = values[i];
    ByteBuffer record(256);
    appendRecord(record, views);
    const QByteArray line = record.take();
    // A value may begin with a zero-width no-break space; it is the record's first character then,
    // not a byte-order mark to leave out.
    QStringDecoder decode(QStringConverter::Utf8, QStringConverter::Flag::ConvertInitialBom);
    return decode(line);
}

QStringList ParseTransferRecord(const QString& line) {
    QStringList fields;
    fields.reserve(FieldCount);
    // `from` is where the rest of the line begins; each field takes what comes before the next tag
    // but the blank just before it, and the rest begins after the tag (two characters are passed
    // over where no tag is left).
    qsizetype from = 0;
    for (int i = 0; i < FieldCount; ++i) {
        const qsizetype at = line.indexOf(kTag, from);
        // p counts from 1 in the rest of the line; 0 where no tag is left.
        const qsizetype p = at < 0 ? 0 : at - from + 1;
        fields << (p <= 1 ? QString() : line.mid(from, p - 2));
        from = qMin(line.size(), from + p + 2);
    }
    return fields;
}

BookmarkRow TransferRecordRow(const QStringList& fields, const QString& user, const QString* category,
                              const QString* subcategory) {
    auto field = [&fields](int i) { return i < fields.size() ? trimmed(fields[i]) : QString(); };
    auto text = [](const QString& t) { return t.isEmpty() ? QVariant() : QVariant(t); };
    BookmarkRow r;
    r[Col::User] = user;
    r[Col::Category] = text(category ? trimmed(*category) : field(0));
    r[Col::Subcategory] = text(subcategory ? trimmed(*subcategory) : field(1));
    r[Col::Rating] = text(field(2));
    r[Col::Title] = text(field(3));
    r[Col::Address] = text(field(4));
    const QString number = field(5);
    if (!number.isEmpty()) {
        bool ok = false;
        const qint64 n = number.toLongLong(&ok);
        if (!ok || n < INT32_MIN || n > INT32_MAX)
            throw Failure(QStringLiteral("'%1' is not a valid integer value").arg(number));
        r[Col::Visits] = QVariant::fromValue<qint64>(n);
    }
    const QString date = field(6);
    if (!date.isEmpty()) {
        bool ok = false;
        const QString stored = storedTime(date, &ok);
        if (!ok) throw Failure(QStringLiteral("'%1' is not a valid date and time").arg(date));
        r[Col::LastVisit] = stored;
    }
    r[Col::Description] = text(field(7));
    const Col flags[] = {Col::Subscribed, Col::Marked, Col::CarriedFlag};
    for (int i = 0; i < 3; ++i) {
        const QString f = field(8 + i);
        if (f.isEmpty()) continue; // no value: stored as clear
        bool ok = false;
        const bool on = parseFlag(f, &ok);
        if (!ok) throw Failure(QStringLiteral("'%1' is not a valid boolean value").arg(f));
        r[flags[i]] = on;
    }
    const QString other = field(11);
    if (!other.isEmpty()) r[Col::CarriedText] = other;
    checkRow(r);
    return r;
}

qint64 StoreTransferRecord(Database& db, const QStringList& fields, const QString& user,
                           const QString* category, const QString* subcategory) {
    return insertRow(db, TransferRecordRow(fields, user, category, subcategory));
}
