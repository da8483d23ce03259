#pragma once

#include "transfer/Imports.h"

#include <QByteArray>
#include <QList>
#include <QString>
#include <QVariant>

class Database;

// The bookmarks of the browsers' own profiles: Firefox's "places.sqlite" and the "Bookmarks" file
// of the Chromium family, read without touching the browser's files. The folders map as the HTML
// import maps them: the browser's top folders (toolbar, menu, other, mobile) are the Categories, the
// folders in them the Subcategories, deeper folders flatten into the Subcategory, and links outside
// every folder go to "Ordinary"/"Often".
namespace BrowserProfiles {

enum class Kind { Firefox, Chromium };

struct Profile {
    QString browser; // "Firefox", "Chromium", "Google Chrome", "Brave", "Vivaldi", "Microsoft Edge"
    QString name;    // the profile's name as the browser shows it
    QString file;    // its places.sqlite or Bookmarks
    Kind kind = Kind::Firefox;
    int bookmarks = -1; // -1 when the file could not be read
};

// The profiles of the browsers found in a home folder, each with its number of bookmarks.
QList<Profile> find(const QString& home);
// The kind of a file chosen by hand, by its name ("places.sqlite" or anything else: "Bookmarks").
Kind kindOf(const QString& file);

struct Link {
    QString category, subcategory, title, url;
    QString added;   // "yyyy-MM-dd hh:mm:ss" local time; empty when unknown
    QVariant visits; // Firefox's visit count; null for the others
};

struct Links {
    QList<Link> links;
    int passedOver = 0; // separators, queries, bookmarklets longer than the address column
    QString failure;    // why the file could not be read; empty when it was
};

Links readFirefox(const QString& placesFile);
Links readChromium(const QByteArray& json);
Links read(const QString& file, Kind kind);

// Stores the links as the user's, in one transaction; with skipStored, links whose address the user
// already has in the same Category and Subcategory are counted as skipped instead.
Imports::Result store(Database& db, const QString& user, const QList<Link>& links, bool skipStored);

// The closing message of an import: how many were added, and how many skipped.
QString closingMessage(const Imports::Result& result);

} // namespace BrowserProfiles
