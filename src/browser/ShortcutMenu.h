#pragma once

#include <QString>
#include <QStringList>

class RegistryStore;

// The user's own entries of the browser's context menu for text fields: each types a stored text
// into the field under the mouse. An entry is a key of the registry store and a small page in the
// folder "IE_shortcut_menu" of the program directory.
namespace ShortcutMenu {

QString folder(const QString& programDir);
QString pageFile(const QString& programDir, const QString& name);

// WriteShortcutEntry: the entry's key (its page and "Contexts" 4) and its page, the name and the
// content without surrounding blanks. Throws Failure("Cannot create file <path>") when the page
// cannot be written, and writes nothing for a name that cannot be a file name or a key (empty, or
// holding "/" or "\").
void write(RegistryStore& registry, const QString& programDir, const QString& name, const QString& content);
// Deletes an entry's key with its values, and its page when the program's folder has one.
void remove(RegistryStore& registry, const QString& programDir, const QString& name);
// The names of every entry of the browser's context menu (also other programs' entries).
QStringList names(const RegistryStore& registry);

} // namespace ShortcutMenu
