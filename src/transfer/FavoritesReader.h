#pragma once

#include <QString>
#include <QStringList>
#include <functional>

// The browser's Favorites folder: one Internet shortcut (".url") a link in a tree of folders. The
// first folder level below the Favorites folder is the Category, the second the Subcategory.
namespace FavoritesReader {

// Every ".url" file below a folder, as paths relative to it split at "/": the files of a folder
// first, then each subfolder the same way, depth first, each in name order; names beginning with
// "." are passed over, and so are files that are not regular files; links to folders are not followed.
QList<QStringList> findShortcuts(const QString& folder);

struct Shortcut {
    QString category, subcategory, title, url;
};
// The mapping of one shortcut: directly in the folder "Ordinary"/"Often", in a folder F
// F/"Often", deeper F/G (further folders dropped), "Search Result" as F becomes "Query Result"; the
// title is the file name without its extension; the address is the value URL of the section
// InternetShortcut, "http://" when there is none. Throws Failure naming the file when it is not a
// regular file or is larger than maxShortcutSize().
constexpr qint64 maxShortcutSize() {
    return 64 * 1024;
}
Shortcut readShortcut(const QString& folder, const QStringList& relativePath);

} // namespace FavoritesReader
