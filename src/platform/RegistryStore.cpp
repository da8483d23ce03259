/*
 * Keeps registry-style values in one settings file: each read or write goes through ProfileFile at
 * the call, so nothing is cached between calls, while subkeys loads the whole file with
 * ProfileDocument to look at its section names.
 */
#include "platform/RegistryStore.h"

#include "platform/ProfileFile.h"

#include <QDir>
#include <QFileInfo>
#include <QStandardPaths>

QString RegistryStore::defaultPath() {
    return QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation) +
           QStringLiteral("/quorvelbookmark/registry.ini");
}

QString RegistryStore::readText(const QString& key, const QString& name, const QString& def) const {
    return ProfileFile(m_path).readString(key, name, def);
}

void RegistryStore::writeText(const QString& key, const QString& name, const QString& value) {
    // The folder is made before writing, so the first write also works when the configuration
    // folder does not exist yet.
    QDir().mkpath(QFileInfo(m_path).absolutePath());
    ProfileFile(m_path).writeString(key, name, value);
}

void RegistryStore::removeKey(const QString& key) {
    if (QFileInfo::exists(m_path)) ProfileFile(m_path).eraseSection(key);
}

QStringList RegistryStore::subkeys(const QString& key) const {
    ProfileDocument doc;
    if (!doc.load(m_path)) return {};
    const QString prefix = key + QLatin1Char('\\');
    QStringList out;
    for (const QString& section : doc.sections()) {
        if (!section.startsWith(prefix, Qt::CaseInsensitive)) continue;
        const QString name = section.mid(prefix.size());
        // Example: for key "software\q", the sections "software\q\reg" and "SOFTWARE\Q\reg\x" give
        // "reg" once, since the second leaves "reg\x", which is deeper and skipped; a name already
        // listed in any case is not added again.
        if (!name.isEmpty() && !name.contains(QLatin1Char('\\')) && !out.contains(name, Qt::CaseInsensitive))
            out << name;
    }
    return out;
}
