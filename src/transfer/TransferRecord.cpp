#include "transfer/TransferRecord.h"

#include "platform/Failure.h"
#include "store/Database.h"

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
    const QVariant number = row[Col::Number];
    const QString values[FieldCount] = {
        row.text(Col::MainName),
        row.text(Col::ChildName),
        row.text(Col::Mylevel),
        row.text(Col::Name),
        row.text(Col::Address),
        number.isNull() ? QString() : QString::number(number.toLongLong()),
        dateText(timeFromText(row.text(Col::Mytime))),
        row.text(Col::Bz),
        flagText(row[Col::Yndz]),
        flagText(row[Col::Yncheck]),
        flagText(row[Col::Ynright]),
        row.text(Col::Other),
    };
    QString line;
    for (const QString& v : values)
        line += v + separator();
    line.remove(QLatin1Char('\n'));
    line.remove(QLatin1Char('\r'));
    return line + QLatin1Char('\r');
}

QStringList ParseTransferRecord(const QString& line) {
    QStringList fields;
    fields.reserve(FieldCount);
    QString work = line;
    for (int i = 0; i < FieldCount; ++i) {
        // p counts from 1; the field leaves out the blank just before the tag.
        const int p = int(work.indexOf(kTag)) + 1;
        fields << (p <= 1 ? QString() : work.left(p - 2));
        work.remove(0, p + 2);
    }
    return fields;
}

BookmarkRow TransferRecordRow(const QStringList& fields, const QString& user, const QString* category,
                              const QString* subcategory) {
    auto field = [&fields](int i) { return i < fields.size() ? trimmed(fields[i]) : QString(); };
    auto text = [](const QString& t) { return t.isEmpty() ? QVariant() : QVariant(t); };
    BookmarkRow r;
    r[Col::User] = user;
    r[Col::MainName] = text(category ? trimmed(*category) : field(0));
    r[Col::ChildName] = text(subcategory ? trimmed(*subcategory) : field(1));
    r[Col::Mylevel] = text(field(2));
    r[Col::Name] = text(field(3));
    r[Col::Address] = text(field(4));
    const QString number = field(5);
    if (!number.isEmpty()) {
        bool ok = false;
        const qint64 n = number.toLongLong(&ok);
        if (!ok || n < INT32_MIN || n > INT32_MAX)
            throw Failure(QStringLiteral("'%1' is not a valid integer value").arg(number));
        r[Col::Number] = QVariant::fromValue<qint64>(n);
    }
    const QString date = field(6);
    if (!date.isEmpty()) {
        const QDateTime t = parseDate(date);
        if (!t.isValid()) throw Failure(QStringLiteral("'%1' is not a valid date and time").arg(date));
        r[Col::Mytime] = timeText(t);
    }
    r[Col::Bz] = text(field(7));
    const Col flags[] = {Col::Yndz, Col::Yncheck, Col::Ynright};
    for (int i = 0; i < 3; ++i) {
        const QString f = field(8 + i);
        if (f.isEmpty()) continue; // no value: stored as clear
        bool ok = false;
        const bool on = parseFlag(f, &ok);
        if (!ok) throw Failure(QStringLiteral("'%1' is not a valid boolean value").arg(f));
        r[flags[i]] = on;
    }
    const QString other = field(11);
    if (!other.isEmpty()) r[Col::Other] = other;
    checkRow(r);
    return r;
}

qint64 StoreTransferRecord(Database& db, const QStringList& fields, const QString& user,
                           const QString* category, const QString* subcategory) {
    return insertRow(db, TransferRecordRow(fields, user, category, subcategory));
}
