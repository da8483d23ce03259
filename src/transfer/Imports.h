#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>

class Database;

// The readers of outside Bookmarks: each appends its rows for one user in one bulk transaction; the
// rows stored before a failing one stay.
namespace Imports {

// Where links outside every folder go: the Category "Ordinary" and its Subcategory "Often", which is
// also the Subcategory of links directly in a Category's folder.
inline QString outsideCategory() {
    return QStringLiteral("Ordinary");
}
inline QString outsideSubcategory() {
    return QStringLiteral("Often");
}

struct Result {
    int stored = 0;
    // links left out because their address is longer than the address column
    int tooLong = 0;
    // links not stored again: the user has their address in the same Category and Subcategory
    int skipped = 0;
    // set when a row was refused or could not be read: why the import ended there
    QString failure;
    // files passed over, each with the reason
    QStringList passedOver;
    bool failed() const { return !failure.isNull(); }
};

// Every link of a bookmark HTML file. A title longer than its column is cut to fit; a link whose
// address is longer than its column is left out (and counted); an untitled link is titled by its
// address.
Result bookmarkHtml(Database& db, const QByteArray& data, const QString& user);

// Every shortcut of a Favorites folder; as the HTML import for long titles and addresses. Fewer than
// two shortcuts import nothing.
Result favorites(Database& db, const QString& folder, const QString& user);

// Every TransferRecord of a text file; the first record that cannot be converted or stored ends the
// import. category and subcategory, when given, take the place of each record's own.
Result textRecords(Database& db, const QByteArray& data, const QString& user,
                   const QString* category = nullptr, const QString* subcategory = nullptr);

// The warning after an import that left links out, or an empty text.
QString leftOutMessage(int tooLong);

} // namespace Imports
