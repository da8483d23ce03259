#pragma once

#include "store/BookmarkList.h"

#include <QStringList>

class ByteBuffer;
class Database;

// The one-line text form of a Bookmark: main_name, child_name, mylevel, name, address, number, mytime,
// bz, yndz, yncheck, ynright and other, each followed by " <|> ", then a carriage return. Line breaks
// inside values are dropped; files hold one record a line, UTF-8 without a byte-order mark.
namespace TransferRecord {

constexpr int FieldCount = 12;
inline QString separator() {
    return QStringLiteral(" <|> ");
}

// The date form of mytime: "yyyy-MM-dd HH:mm:ss", or the date alone at midnight.
QString dateText(const QDateTime& t);
// Reads what dateText writes, and a date alone; an invalid QDateTime otherwise.
QDateTime parseDate(const QString& text);
// The same two directions between a record's date text and the stored text of mytime
// ("yyyy-MM-dd hh:mm:ss"), without a round through QDateTime; ok is false for a text of neither form.
QString recordTime(const QString& stored);
QString storedTime(const QString& recordText, bool* ok);
// "True" or "False"; empty for no value.
QString flagText(const QVariant& v);
// A text that begins "False" (or is a start of it, in any letter case) is false, one of "True" is
// true; ok is false for anything else.
bool parseFlag(const QString& text, bool* ok);
// Leading and trailing blanks and control characters removed.
QString trimmed(const QString& text);

// Appends the record of twelve field texts (UTF-8): each followed by " <|> ", every line feed and
// carriage return inside dropped and every "<|>" inside written "< |>", then one carriage return.
void appendRecord(ByteBuffer& out, const QByteArrayView (&fields)[FieldCount]);
// The date field of a stored mytime text (UTF-8), written into buffer when it has to be made.
QByteArrayView recordTime(QByteArrayView stored, QByteArray& buffer);

} // namespace TransferRecord

// The record of a row, carriage return included.
QString FormatTransferRecord(const BookmarkRow& row);
// The twelve fields of a line; never fails: a short record gives empty fields where it runs out.
QStringList ParseTransferRecord(const QString& line);
// The row the twelve fields of a record stand for, owned by user (category and subcategory, when
// given, take the place of the first two fields); throws Failure with the reason when a field cannot
// be converted or the row would be refused.
BookmarkRow TransferRecordRow(const QStringList& fields, const QString& user,
                              const QString* category = nullptr, const QString* subcategory = nullptr);
// Stores the row of a record as a new Bookmark; returns its id. Throws Failure as TransferRecordRow.
qint64 StoreTransferRecord(Database& db, const QStringList& fields, const QString& user,
                           const QString* category = nullptr, const QString* subcategory = nullptr);
