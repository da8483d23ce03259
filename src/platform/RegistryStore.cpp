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
    QDir().mkpath(QFileInfo(m_path).absolutePath());
    ProfileFile(m_path).writeString(key, name, value);
}

void RegistryStore::removeKey(const QString& key) {
    if (QFileInfo::exists(m_path)) ProfileFile(m_path).eraseSection(key);
}
