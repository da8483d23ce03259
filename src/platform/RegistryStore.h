#pragma once

#include <QString>
#include <QStringList>

// The per-user values that other desktops keep in a registry: a small settings file in the
// user's configuration folder. A key's registry path is its section ("software\quorvelbookmark\reg").
class RegistryStore {
  public:
    // <config>/quorvelbookmark/registry.ini
    static QString defaultPath();
    explicit RegistryStore(QString path = defaultPath()) : m_path(std::move(path)) {}
    const QString& path() const { return m_path; }

    QString readText(const QString& key, const QString& name, const QString& def = QString()) const;
    void writeText(const QString& key, const QString& name, const QString& value);
    void removeKey(const QString& key);
    // The names of the keys directly below a key, in file order.
    QStringList subkeys(const QString& key) const;
    // The name under which a key's default (unnamed) value is kept.
    static QString defaultValue() { return QStringLiteral("@"); }

  private:
    QString m_path;
};
