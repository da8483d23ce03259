#include "transfer/FavoritesReader.h"

#include "platform/ProfileFile.h"

#include <QDir>

namespace FavoritesReader {

namespace {
void walk(const QDir& dir, const QStringList& below, QList<QStringList>& out, int depth) {
    if (depth > 64) return; // a folder that contains itself through a link
    const QFileInfoList all = dir.entryInfoList(QDir::Files | QDir::Hidden | QDir::System, QDir::Name);
    for (const QFileInfo& f : all) {
        const QString name = f.fileName();
        if (name.startsWith(QLatin1Char('.')) || !name.endsWith(QLatin1String(".url"), Qt::CaseInsensitive))
            continue;
        out.append(below + QStringList{name});
    }
    for (const QString& sub :
         dir.entryList(QDir::Dirs | QDir::NoDotAndDotDot | QDir::Hidden | QDir::System, QDir::Name)) {
        if (sub.startsWith(QLatin1Char('.'))) continue;
        walk(QDir(dir.filePath(sub)), below + QStringList{sub}, out, depth + 1);
    }
}
} // namespace

QList<QStringList> findShortcuts(const QString& folder) {
    QList<QStringList> out;
    const QDir dir(folder);
    if (!folder.isEmpty() && dir.exists()) walk(dir, {}, out, 0);
    return out;
}

Shortcut readShortcut(const QString& folder, const QStringList& relativePath) {
    Shortcut s;
    s.category = QStringLiteral("Ordinary");
    s.subcategory = QStringLiteral("Often");
    if (relativePath.size() >= 2) {
        s.category = relativePath[0] == QLatin1String("Search Result") ? QStringLiteral("Query Result")
                                                                       : relativePath[0];
        if (relativePath.size() >= 3) s.subcategory = relativePath[1];
    }
    const QString file = relativePath.value(relativePath.size() - 1);
    const int dot = int(file.lastIndexOf(QLatin1Char('.')));
    s.title = dot < 0 ? file : file.left(dot);
    ProfileDocument doc;
    doc.load(QDir(folder).filePath(relativePath.join(QLatin1Char('/'))));
    s.url = doc.value(QStringLiteral("InternetShortcut"), QStringLiteral("URL"), QString());
    if (s.url.isEmpty()) s.url = QStringLiteral("http://");
    return s;
}

} // namespace FavoritesReader
