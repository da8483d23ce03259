/*
 * Finds the ".url" shortcut files below a Favorites folder and maps each one to a Category, a
 * Subcategory, a title and an address. findShortcuts walks the tree recursively and collects each
 * file as the folder names below the root plus the file name. readShortcut takes one such path,
 * with the same root folder, and builds a Shortcut from the path's levels and the file name. It
 * then reads the address from the file's InternetShortcut section through ProfileDocument.
 */
#include "transfer/FavoritesReader.h"

#include "platform/Failure.h"
#include "platform/ProfileFile.h"
#include "transfer/Imports.h"

#include <QDir>

namespace FavoritesReader {

namespace {
// Shortcuts are regular files (a link to one counts); a pipe or a device under the name of a shortcut
// is passed over. A symbolic link to a folder is not followed, so the walk visits each folder once.
void walk(const QDir& dir, const QStringList& below, QList<QStringList>& out, int depth) {
    // Depth 0 is the root folder itself, so the walk lists folders nested up to 64 levels deep and
    // stops there, which bounds the recursion.
    if (depth > 64) return;
    const QFileInfoList all = dir.entryInfoList(QDir::Files | QDir::Hidden | QDir::System, QDir::Name);
    for (const QFileInfo& f : all) {
        const QString name = f.fileName();
        // The extension test ignores case, so "Site.URL" qualifies. isFile follows a link, so a
        // link to a regular file passes.
        if (name.startsWith(QLatin1Char('.')) || !name.endsWith(QLatin1String(".url"), Qt::CaseInsensitive) ||
            !f.isFile())
            continue;
        // Each entry is the folder path plus the file name, for example {"News", "Daily",
        // "site.url"}.
        out.append(below + QStringList{name});
    }
    // The subfolders are listed only after all files of this folder are appended, which gives the
    // files-first, depth-first order.
    for (const QString& sub :
         dir.entryList(QDir::Dirs | QDir::NoDotAndDotDot | QDir::Hidden | QDir::System | QDir::NoSymLinks,
                       QDir::Name)) {
        if (sub.startsWith(QLatin1Char('.'))) continue;
        walk(QDir(dir.filePath(sub)), below + QStringList{sub}, out, depth + 1);
    }
}
} // namespace

QList<QStringList> findShortcuts(const QString& folder) {
    QList<QStringList> out;
    const QDir dir(folder);
    // A QDir built from an empty string refers to the current directory, so the empty check keeps
    // the walk out of the working directory.
    if (!folder.isEmpty() && dir.exists()) walk(dir, {}, out, 0);
    return out;
}

Shortcut readShortcut(const QString& folder, const QStringList& relativePath) {
    Shortcut s;
    s.category = Imports::outsideCategory();
    s.subcategory = Imports::outsideSubcategory();
    // The path's size selects the case. With {"a.url"} the result stays Ordinary/Often. With {"F",
    // "a.url"} it becomes F/Often. With {"F", "G", "H", "a.url"} it becomes F/G.
    if (relativePath.size() >= 2) {
        s.category = relativePath[0] == QLatin1String("Search Result") ? QStringLiteral("Query Result")
                                                                       : relativePath[0];
        if (relativePath.size() >= 3) s.subcategory = relativePath[1];
    }
    // value() on an empty list yields an empty name rather than failing.
    const QString file = relativePath.value(relativePath.size() - 1);
    // Only the last dot is cut off, so "a.b.url" gives the title "a.b", and a name without a dot
    // stays whole.
    const int dot = int(file.lastIndexOf(QLatin1Char('.')));
    s.title = dot < 0 ? file : file.left(dot);
    const QString path = QDir(folder).filePath(relativePath.join(QLatin1Char('/')));
    const QFileInfo info(path);
    // Both checks run before the file is loaded, so an oversized or special file is never read.
    if (!info.isFile())
        throw Failure(QStringLiteral("%1 is not a regular file").arg(QDir::toNativeSeparators(path)));
    if (info.size() > maxShortcutSize())
        throw Failure(QStringLiteral("%1 is larger than 64 KB, which no shortcut is")
                          .arg(QDir::toNativeSeparators(path)));
    ProfileDocument doc;
    doc.load(path);
    s.url = doc.wholeValue(QStringLiteral("InternetShortcut"), QStringLiteral("URL"), QString());
    if (s.url.isEmpty()) s.url = QStringLiteral("http://");
    return s;
}

} // namespace FavoritesReader
