/*
 * Holds the importers of one user's outside bookmarks: a bookmark HTML file, a Favorites folder
 * and a text file of TransferRecords. Each importer fills a Result and catches Failure into
 * result.failure, so callers get a message rather than an exception. The HTML and text importers
 * read on one side of RowPipe::runBatches and push encoded rows, while the other side stores them
 * in batches. The Favorites importer reads and stores each shortcut in turn. leftOutMessage words
 * the count of links whose address was too long.
 */
#include "transfer/Imports.h"
#include "store/BulkWork.h"

#include "platform/Failure.h"
#include "store/BookmarkList.h"
#include "store/RowPipe.h"
#include "transfer/BookmarkHtmlReader.h"
#include "transfer/FavoritesReader.h"
#include "transfer/LinkWriter.h"
#include "transfer/TextLines.h"
#include "transfer/TransferRecord.h"

namespace Imports {

Result bookmarkHtml(Database& db, const QByteArray& data, const QString& user) {
    Result result;
    try {
        LinkWriter out(db, user);
        // The file is read in a thread of its own while its rows are stored.
        RowPipe::runBatches(
            [&out, &data, &result](const RowPipe::Push& push) {
                BookmarkHtmlReader reader;
                BookmarkHtmlReader::Link link;
                TextLines lines(data);
                QString line;
                // Every line is fed to the reader, which yields a link only once one is complete.
                // prepare returns nothing for a too-long address, and such a link is not pushed.
                while (lines.next(line))
                    if (reader.read(line, link))
                        if (auto row =
                                out.prepare(link.category, link.subcategory, link.title, link.url, result))
                            if (!push(std::move(*row))) return;
            },
            [&out, &result](const std::vector<RowInserter::Encoded>& rows) { out.store(rows, result); });
    } catch (const Failure& e) {
        result.failure = e.message();
    }
    return result;
}

Result favorites(Database& db, const QString& folder, const QString& user) {
    Result result;
    const QList<QStringList> found = FavoritesReader::findShortcuts(folder);
    // An empty folder returns an empty Result before any LinkWriter is built, so the database is
    // not touched.
    if (found.isEmpty()) return result;
    try {
        LinkWriter out(db, user);
        for (const QStringList& path : found) {
            FavoritesReader::Shortcut s;
            try {
                s = FavoritesReader::readShortcut(folder, path);
            } catch (const Failure& e) {
                result.passedOver << e.message();
                continue;
            }
            out.add(s.category, s.subcategory, s.title, s.url, result);
        }
    } catch (const Failure& e) {
        result.failure = e.message();
    }
    return result;
}

Result textRecords(Database& db, const QByteArray& data, const QString& user, const QString* category,
                   const QString* subcategory) {
    Result result;
    try {
        BulkWork work(db);
        BulkIndexes indexes(work);
        RowInserter rows(db);
        // The records are read in a thread of their own while their rows are stored.
        RowPipe::runBatches(
            [&](const RowPipe::Push& push) {
                TextLines lines(data);
                QString line;
                while (lines.next(line)) {
                    // Blank lines, judged after TransferRecord::trimmed, are skipped rather than
                    // parsed as records.
                    if (TransferRecord::trimmed(line).isEmpty()) continue;
                    if (!push(RowInserter::encode(
                            TransferRecordRow(ParseTransferRecord(line), user, category, subcategory))))
                        return;
                }
            },
            [&rows, &indexes, &result](const std::vector<RowInserter::Encoded>& batch) {
                // indexes.insert advances result.stored as it stores, so the count holds the rows
                // kept before a failure.
                indexes.insert(rows, batch, result.stored);
            });
    } catch (const Failure& e) {
        result.failure = e.message();
    }
    return result;
}

QString leftOutMessage(int tooLong) {
    // Zero or less gives an empty text.
    if (tooLong <= 0) return {};
    const int width = columnDef(Col::Address).width;
    // For tooLong = 3 and an address width of N, the result reads "3 links were not imported:
    // their address is longer than N characters".
    return tooLong == 1
               ? QStringLiteral("1 link was not imported: its address is longer than %1 characters")
                     .arg(width)
               : QStringLiteral("%1 links were not imported: their address is longer than %2 characters")
                     .arg(tooLong)
                     .arg(width);
}

} // namespace Imports
