#pragma once

#include <QString>
#include <QVector>

// A settings file of sections and keys ("[section]", "key=value"). Section and key names match
// without regard to letter case; a value reads back with at most 2047 characters. Every change is
// written to a temporary file that replaces the old one, so a crash leaves one or the other.
class ProfileDocument {
  public:
    static constexpr int MaxValue = 2047;

    bool load(const QString& path); // false when the file is missing or unreadable
    QString text() const;
    // Writes the whole document; throws Failure("Unable to write to <path>").
    void save(const QString& path) const;

    bool has(const QString& section, const QString& key) const;
    QString value(const QString& section, const QString& key, const QString& def) const;
    void set(const QString& section, const QString& key, const QString& value);
    void eraseSection(const QString& section);
    void eraseKey(const QString& section, const QString& key);
    QStringList sections() const;

  private:
    struct Line {
        QString key; // empty for lines that are not key=value (comments, blanks)
        QString value;
        QString raw;
    };
    struct Section {
        QString name;
        QVector<Line> lines;
    };
    const Section* find(const QString& name) const;
    Section* find(const QString& name);

    QVector<Line> m_head; // lines before the first section
    QVector<Section> m_sections;
};

// Integer forms of the settings files: decimal with an optional minus sign, or hexadecimal after
// "$", "0x" or "0X". Returns false for anything else.
bool parseProfileInteger(const QString& text, qint64& out);

// One settings file, opened and closed again for every operation.
class ProfileFile {
  public:
    explicit ProfileFile(QString path) : m_path(std::move(path)) {}
    const QString& path() const { return m_path; }

    QString readString(const QString& section, const QString& key, const QString& def) const;
    int readInteger(const QString& section, const QString& key, int def) const;
    bool readBool(const QString& section, const QString& key, bool def) const;

    void writeString(const QString& section, const QString& key, const QString& value);
    void writeInteger(const QString& section, const QString& key, int value);
    void writeBool(const QString& section, const QString& key, bool value);
    void eraseSection(const QString& section);

    ProfileDocument load() const;
    void save(const ProfileDocument& doc) { doc.save(m_path); }

  private:
    QString m_path;
};
