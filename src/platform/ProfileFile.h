#pragma once

#include <QByteArray>
#include <QString>
#include <QVector>

// A settings file of sections and keys ("[section]", "key=value"). Section and key names match
// without regard to letter case; blanks around names and values are not part of them; a value
// reads back with at most 2047 characters. Lines that are not changed are written back byte for
// byte (whatever their encoding and line ends); every save goes to a temporary file that replaces
// the old one, so a crash leaves one or the other.
class ProfileDocument {
  public:
    static constexpr int MaxValue = 2047;

    bool load(const QString& path); // false when the file is missing or unreadable
    void parse(const QByteArray& data);
    QByteArray bytes() const;
    // Writes the whole document; throws Failure("Unable to write to <path>").
    void save(const QString& path) const;

    bool has(const QString& section, const QString& key) const;
    // A value of at most MaxValue characters, as the settings read it.
    QString value(const QString& section, const QString& key, const QString& def) const;
    // The value however long it is (an address of a shortcut must never be cut).
    QString wholeValue(const QString& section, const QString& key, const QString& def) const;
    void set(const QString& section, const QString& key, const QString& value);
    void eraseSection(const QString& section);
    void eraseKey(const QString& section, const QString& key);
    QStringList sections() const;
    // The key names of a section in file order.
    QStringList keys(const QString& section) const;

  private:
    struct Line {
        QString key;    // empty for lines that are not key=value (comments, blanks)
        QString value;  // trimmed
        QByteArray raw; // the line as read, without its end; null once the line is changed
        QByteArray end; // "\n", "\r\n" or "" (the last line of a file without a final line end)
    };
    struct Section {
        QString name;
        QByteArray raw; // the heading as read
        QByteArray end;
        QVector<Line> lines;
    };
    const Section* find(const QString& name) const;
    Section* find(const QString& name);

    QVector<Line> m_head; // lines before the first section
    QVector<Section> m_sections;
    QByteArray m_eol = "\n"; // the line end of new lines: the file's first one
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
