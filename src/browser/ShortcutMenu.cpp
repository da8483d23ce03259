/*
 * Stores the user's text-field menu entries, each as a registry key through MenuEntries plus a
 * page file in the program directory's IE_shortcut_menu folder, and removes or lists them.
 */
#include "browser/ShortcutMenu.h"

#include "platform/Failure.h"
#include "platform/MenuEntries.h"
#include "platform/RegistryStore.h"

#include <QDir>
#include <QSaveFile>

namespace ShortcutMenu {

QString folder(const QString& programDir) {
    QString dir = programDir;
    if (!dir.endsWith(QLatin1Char('/'))) dir += QLatin1Char('/');
    return dir + QStringLiteral("IE_shortcut_menu");
}

QString pageFile(const QString& programDir, const QString& name) {
    return folder(programDir) + QLatin1Char('/') + name + QStringLiteral(".htm");
}

void write(RegistryStore& registry, const QString& programDir, const QString& name, const QString& content) {
    const QString n = name.trimmed();
    const QString t = content.trimmed();
    const QString path = pageFile(programDir, n);
    const auto cannot = [&path] { return Failure(QStringLiteral("Cannot create file %1").arg(path)); };
    // The name becomes both a file name and a key, so it is checked before anything is written,
    // and a bad name throws the same "Cannot create file" Failure as a failed write.
    if (n.isEmpty() || n.contains(QLatin1Char('/')) || n.contains(QLatin1Char('\\'))) throw cannot();
    // mkdir creates only the last folder level and leaves an existing folder as it is.
    QDir().mkdir(folder(programDir));
    MenuEntries::write(registry, {n, QStringLiteral("file://") + path, MenuEntries::FormControls});
    QSaveFile page(path);
    if (!page.open(QIODevice::WriteOnly)) throw cannot();
    page.write(MenuEntries::typingPage(t));
    // Without a successful commit the QSaveFile drops its temporary file, so the page is replaced
    // whole or not at all.
    if (!page.commit()) throw cannot();
}

void remove(RegistryStore& registry, const QString& programDir, const QString& name) {
    MenuEntries::remove(registry, name);
    const QString n = name.trimmed();
    if (n.isEmpty() || n.contains(QLatin1Char('/'))) return;
    const QString path = pageFile(programDir, n);
    if (QFile::exists(path)) QFile::remove(path);
}

QStringList names(const RegistryStore& registry) {
    return registry.subkeys(MenuEntries::rootKey());
}

} // namespace ShortcutMenu
