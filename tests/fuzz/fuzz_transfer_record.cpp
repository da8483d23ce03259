// The TransferRecord reader on any text: the import of a text file into a store in memory, each
// line's fields and their conversions, and the round trip of every row it yields: written as a
// record and read back, it has the same values. The date texts read back as they were written.
#include "FuzzSupport.h"
#include "platform/Failure.h"
#include "store/BookmarkRow.h"
#include "transfer/Imports.h"
#include "transfer/TextLines.h"
#include "transfer/TransferRecord.h"

namespace {
// Values that the one-line form carries as they are: no line break and no field separator.
bool carriable(const BookmarkRow& row) {
    for (const QVariant& v : row.v) {
        const QString t = v.toString();
        if (t.contains(QLatin1String("<|>")) || t.contains(QLatin1Char('\r')) ||
            t.contains(QLatin1Char('\n')))
            return false;
    }
    return true;
}
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const QByteArray input = fuzz::limited(fuzz::bytes(data, size), 64 * 1024);
    Database db;
    db.openInMemory();
    const Imports::Result result = Imports::textRecords(db, input, QStringLiteral("user0"));
    fuzz::check(fuzz::rowsOf(db, QStringLiteral("user0")) == result.stored,
                "an import that miscounts what it stored");

    TextLines lines(input);
    QString line;
    while (lines.next(line)) {
        const QStringList fields = ParseTransferRecord(line);
        fuzz::check(fields.size() == TransferRecord::FieldCount, "a record without twelve fields");
        BookmarkRow row;
        try {
            row = TransferRecordRow(fields, QStringLiteral("user0"));
        } catch (const Failure&) {
            continue; // a field that cannot be converted is that record's failure
        }
        if (!carriable(row)) continue;
        const QString record = FormatTransferRecord(row);
        fuzz::check(record.endsWith(QLatin1Char('\r')), "a record without its carriage return");
        const BookmarkRow back =
            TransferRecordRow(ParseTransferRecord(record.chopped(1)), QStringLiteral("user0"));
        for (int c = 0; c < ColumnCount; ++c)
            fuzz::check(back.v[c].toString() == row.v[c].toString() &&
                            back.v[c].isNull() == row.v[c].isNull(),
                        "a record read back with other values");

        // A title holding the separator is written "< |>": the record still reads back as one row
        // with every other field in its place.
        BookmarkRow tagged = row;
        const QString title = TransferRecord::trimmed(row.text(Col::Title).left(40));
        tagged[Col::Title] = title + QStringLiteral(" <|> ") + title;
        const BookmarkRow read = TransferRecordRow(
            ParseTransferRecord(FormatTransferRecord(tagged).chopped(1)), QStringLiteral("user0"));
        fuzz::check(read.text(Col::Title) == title + QStringLiteral(" < |> ") + title,
                    "a separator inside a title read back otherwise");
        for (int c = 0; c < ColumnCount; ++c)
            if (Col(c) != Col::Title)
                fuzz::check(read.v[c].toString() == row.v[c].toString(),
                            "a separator inside a title moved the other fields");
    }

    bool ok = false;
    const QString stored = TransferRecord::storedTime(QString::fromUtf8(input.left(64)), &ok);
    if (ok) {
        bool again = false;
        fuzz::check(TransferRecord::storedTime(TransferRecord::recordTime(stored), &again) == stored && again,
                    "a date that does not read back");
    }
    return 0;
}
