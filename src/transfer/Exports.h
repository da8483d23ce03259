#pragma once

#include "store/Database.h"

#include <QByteArray>
#include <QList>
#include <QPair>
#include <QString>
#include <QStringList>

struct BookmarkRow;
class ByteBuffer;

// The exports of a user's Bookmarks: the pairs offered for choosing, the statement of the chosen
// rows, and the two file forms (TransferRecords, and a bookmark HTML file in the layout browsers
// import). Files are written whole to a temporary file and renamed into place.
namespace Exports {

// A (Category, Subcategory) pair exactly as stored, with its list item: the Category trimmed and
// padded with blanks to the longest trimmed Category, "|", the Subcategory as stored.
struct CategoryPair {
    QString category, subcategory;
    QString item;
};
// The user's pairs, sorted by their items.
QList<CategoryPair> categoryPairs(Database& db, const QString& user);
// The items of the user's pairs, sorted.
QStringList pairItems(Database& db, const QString& user);

// BuildExportQuery: every row of the user when every pair is chosen (allChosen); otherwise the rows of
// the chosen pairs, whose names are bound exactly as stored (blanks, "|" and all). In no particular
// order: the exports write them by Category, Subcategory (as the store orders them) and id.
Statement BuildExportQuery(const QString& user, const QList<CategoryPair>& chosen, bool allChosen);

// Appends text (UTF-8) with "&", "<", ">" and '"' written as character references.
void appendEscaped(QByteArray& out, QByteArrayView text);
void appendEscaped(ByteBuffer& out, QByteArrayView text);

// The lines of both forms, each ending in a carriage return and a line feed.
QByteArray htmlExport(Database& db, const Statement& rows);
QByteArray textExport(Database& db, const Statement& rows);
QByteArray textOf(const QList<BookmarkRow>& rows);

// Replaces a file with these bytes as a whole; throws Failure with the reason when it cannot. An
// earlier file of that name stays as it was on failure.
void writeFile(const QString& path, const QByteArray& data);

} // namespace Exports
