// The bookmark HTML reader on any text: the import of the whole input into a store in memory, and the
// round trip of an export: rows made of the input's lines (Category, Subcategory, title and address
// apart by tabs), exported as a bookmark HTML file and imported for another user, come back with the
// same Categories, Subcategories, titles and addresses, where the format can carry the names.
#include "FuzzSupport.h"
#include "platform/Failure.h"
#include "store/Database.h"
#include "transfer/BookmarkHtmlReader.h"
#include "transfer/Exports.h"
#include "transfer/Imports.h"
#include "transfer/TextLines.h"
#include "transfer/TransferRecord.h"

#include <algorithm>

namespace {
// A name that the HTML form writes and reads as it is: not empty, no blanks at its ends, nothing
// that is markup or ends a line, and short enough for its column.
bool carriable(const QString& name, int width) {
    if (name.isEmpty() || name.size() > width || name != name.trimmed()) return false;
    for (QChar c : name)
        if (c.unicode() < 0x20 || c == QLatin1Char('"') || c == QLatin1Char('<') || c == QLatin1Char('>') ||
            c.category() == QChar::Separator_Line || c.category() == QChar::Separator_Paragraph)
            return false;
    return !name.contains(QLatin1String("ADD_DATE="));
}

QStringList linksOf(Database& db, const QString& user) {
    QStringList rows;
    Query q(db, {QStringLiteral("select main_name, child_name, name, address from my_address where "
                                "\"user\"=:user"),
                 {{QStringLiteral("user"), user}}});
    while (q.step())
        rows << q.text(0) + QLatin1Char('\t') + q.text(1) + QLatin1Char('\t') + q.text(2) +
                    QLatin1Char('\t') + q.text(3);
    std::sort(rows.begin(), rows.end());
    return rows;
}
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const QByteArray input = fuzz::limited(fuzz::bytes(data, size), 64 * 1024);
    Database db;
    db.openInMemory();
    const Imports::Result read = Imports::bookmarkHtml(db, input, QStringLiteral("reader"));
    fuzz::check(fuzz::rowsOf(db, QStringLiteral("reader")) == read.stored,
                "an import that miscounts what it stored");

    // the line reader keeps its folder names within every line it is given
    BookmarkHtmlReader reader;
    BookmarkHtmlReader::Link link;
    TextLines lines(input);
    QString line;
    while (lines.next(line))
        if (reader.read(line, link))
            fuzz::check(link.title.size() <= line.size() && link.url.size() <= line.size(),
                        "a title or address longer than its line");

    TextLines records(input);
    int made = 0;
    while (records.next(line) && made < 64) {
        const QStringList f = line.split(QLatin1Char('\t'));
        if (f.size() != 4 || !carriable(f[0], 60) || !carriable(f[1], 50) || !carriable(f[2], 100) ||
            !carriable(f[3], 200))
            continue;
        try {
            StoreTransferRecord(db, {f[0], f[1], QString(), f[2], f[3]}, QStringLiteral("writer"));
            ++made;
        } catch (const Failure&) {
        }
    }
    if (made == 0) return 0;
    const QByteArray html =
        Exports::htmlExport(db, Exports::BuildExportQuery(QStringLiteral("writer"), {}, true));
    const Imports::Result back = Imports::bookmarkHtml(db, html, QStringLiteral("back"));
    fuzz::check(!back.failed(), "an export that does not import");
    fuzz::check(linksOf(db, QStringLiteral("back")) == linksOf(db, QStringLiteral("writer")),
                "an export that reads back with other names");
    return 0;
}
