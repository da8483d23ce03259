/*
 * Keeps a settings file as lines in a head and sections, each line holding its original bytes and
 * line end, so bytes() writes untouched lines back exactly and rebuilds only changed ones. Names
 * are compared without regard to case, and the first match wins. ProfileFile reloads the whole
 * file for every operation and saves every write through a QSaveFile.
 */
#include "platform/ProfileFile.h"

#include "platform/Failure.h"
#include "platform/PrivateFiles.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <QStringDecoder>

namespace {
bool sameName(const QString& a, const QString& b) {
    return a.compare(b, Qt::CaseInsensitive) == 0;
}

// A name or value as text. A byte-order mark that begins a value is part of it: only the one at the
// start of the file is not.
QString utf8(const QByteArray& bytes) {
    QStringDecoder decode(QStringConverter::Utf8, QStringConverter::Flag::ConvertInitialBom);
    return decode(bytes);
}
} // namespace

bool ProfileDocument::load(const QString& path) {
    QFile f(path);
    // An unreadable file leaves an empty document, so reads give their defaults and a later save
    // creates the file.
    if (!f.open(QIODevice::ReadOnly)) {
        parse(QByteArray());
        return false;
    }
    parse(f.readAll());
    return true;
}

void ProfileDocument::parse(const QByteArray& data) {
    m_head.clear();
    m_sections.clear();
    m_eol = "\n";
    bool eolSeen = false;
    QVector<Line>* lines = &m_head;
    qsizetype pos = 0;
    // A byte-order mark is part of the first line's bytes, so it is written back as it was.
    const qsizetype bom = data.startsWith("\xEF\xBB\xBF") ? 3 : 0;
    while (pos < data.size()) {
        qsizetype nl = data.indexOf('\n', pos);
        QByteArray raw, end;
        if (nl < 0) {
            raw = data.mid(pos);
            pos = data.size();
        } else {
            raw = data.mid(pos, nl - pos);
            end = "\n";
            if (raw.endsWith('\r')) {
                raw.chop(1);
                end = "\r\n";
            }
            pos = nl + 1;
            // The first line end found sets m_eol, which every line added later uses; data without
            // any line end keeps a line feed.
            if (!eolSeen) m_eol = end, eolSeen = true;
        }
        // The mark is stripped only to parse the very first line; raw keeps it.
        const QByteArray text = (lines == &m_head && m_head.isEmpty() && bom) ? raw.mid(bom) : raw;
        const QByteArray t = text.trimmed();
        const qsizetype close = t.lastIndexOf(']');
        // Anything after the last bracket is ignored; close > 0 needs at least the opening bracket
        // before it.
        if (t.startsWith('[') && close > 0) {
            // The name runs to the last "]" of the line, so "[a]b]" names the section "a]b".
            m_sections.append({utf8(t.mid(1, close - 1)).trimmed(), raw, end, {}});
            lines = &m_sections.last().lines;
            continue;
        }
        const qsizetype eq = text.indexOf('=');
        const QString key = eq > 0 ? utf8(text.left(eq)).trimmed() : QString();
        // A key needs text before the first equals sign. A line whose trimmed text starts with a
        // semicolon, or whose key trims to nothing, is kept as a plain line and is never found as
        // a key.
        if (!key.isEmpty() && !t.startsWith(';'))
            lines->append({key, utf8(text.mid(eq + 1)).trimmed(), raw, end});
        else
            lines->append({QString(), QString(), raw, end});
    }
}

QByteArray ProfileDocument::bytes() const {
    QList<QPair<QByteArray, QByteArray>> items; // each line's bytes and its line end
    auto lineBytes = [](const Line& l) {
        // A changed line is rebuilt as key=value with no blanks around the sign; untouched lines
        // come from raw.
        return l.raw.isNull() ? (l.key + QLatin1Char('=') + l.value).toUtf8() : l.raw;
    };
    for (const Line& l : m_head)
        items.append({lineBytes(l), l.end});
    for (const Section& s : m_sections) {
        // A section added by set has a null heading and is written as [name].
        items.append({s.raw.isNull() ? ("[" + s.name + "]").toUtf8() : s.raw, s.end});
        for (const Line& l : s.lines)
            items.append({lineBytes(l), l.end});
    }
    QByteArray out;
    // Example: for a file ending in a=1 with no line end, after set adds b, the output is a=1,
    // m_eol, b=2, m_eol.
    for (int i = 0; i < items.size(); ++i) {
        out += items[i].first;
        // Only the very last line may go without a line end, as it did in the file.
        out += items[i].second.isEmpty() && i + 1 < items.size() ? m_eol : items[i].second;
    }
    return out;
}

void ProfileDocument::save(const QString& path) const {
    // A new file is its owner's alone (it may hold passwords and addresses); a file written over keeps
    // its mode.
    const bool isNew = !QFileInfo::exists(path);
    QSaveFile f(path);
    const QByteArray data = bytes();
    // A failed open, mode change, short write or failed commit throws; without a commit the
    // QSaveFile drops its temporary file, so the old file stays.
    if (!f.open(QIODevice::WriteOnly) || (isNew && !f.setPermissions(PrivateFiles::fileMode())) ||
        f.write(data) != data.size() || !f.commit())
        throw Failure(QStringLiteral("Unable to write to %1").arg(QDir::toNativeSeparators(path)));
}

const ProfileDocument::Section* ProfileDocument::find(const QString& name) const {
    // Only the first section with a matching name is found. A later section of the same name is
    // written back but is never read or changed here.
    for (const Section& s : m_sections)
        if (sameName(s.name, name)) return &s;
    return nullptr;
}

ProfileDocument::Section* ProfileDocument::find(const QString& name) {
    return const_cast<Section*>(static_cast<const ProfileDocument*>(this)->find(name));
}

bool ProfileDocument::has(const QString& section, const QString& key) const {
    if (const Section* s = find(section))
        for (const Line& l : s->lines)
            if (!l.key.isEmpty() && sameName(l.key, key)) return true;
    return false;
}

QString ProfileDocument::value(const QString& section, const QString& key, const QString& def) const {
    // The cut to MaxValue happens on each read through value; set stores the whole value.
    return wholeValue(section, key, def).left(MaxValue);
}

QString ProfileDocument::wholeValue(const QString& section, const QString& key, const QString& def) const {
    if (const Section* s = find(section))
        for (const Line& l : s->lines)
            if (!l.key.isEmpty() && sameName(l.key, key)) return l.value;
    return def;
}

void ProfileDocument::set(const QString& section, const QString& key, const QString& value) {
    Section* s = find(section);
    if (!s) {
        // A new section goes at the end of the file with a null heading, ended by the file's line
        // end.
        m_sections.append({section.trimmed(), QByteArray(), m_eol, {}});
        s = &m_sections.last();
    }
    // A value is one line: a line break in it would start a new key.
    QString v = value;
    v.replace(QLatin1Char('\r'), QLatin1Char(' ')).replace(QLatin1Char('\n'), QLatin1Char(' '));
    int lastKey = -1;
    for (int i = 0; i < s->lines.size(); ++i) {
        Line& l = s->lines[i];
        if (l.key.isEmpty()) continue;
        lastKey = i;
        if (sameName(l.key, key)) {
            // Setting the same value keeps the original bytes, so that line's spacing and encoding
            // survive.
            if (l.value == v && !l.raw.isNull()) return; // unchanged: the line keeps its bytes
            l.value = v;
            // A null raw marks the line to be rebuilt as key=value by bytes.
            l.raw = QByteArray();
            return;
        }
    }
    // A new key goes after the section's last key, before any blank lines that close it.
    const int at = lastKey >= 0 ? lastKey + 1 : 0;
    s->lines.insert(at, {key, v, QByteArray(), m_eol});
}

void ProfileDocument::eraseSection(const QString& section) {
    // Only the first matching section is removed, together with all its lines.
    for (int i = 0; i < m_sections.size(); ++i)
        if (sameName(m_sections[i].name, section)) {
            m_sections.removeAt(i);
            return;
        }
}

void ProfileDocument::eraseKey(const QString& section, const QString& key) {
    if (Section* s = find(section))
        for (int i = 0; i < s->lines.size(); ++i)
            if (!s->lines[i].key.isEmpty() && sameName(s->lines[i].key, key)) {
                s->lines.removeAt(i);
                return;
            }
}

QStringList ProfileDocument::sections() const {
    QStringList out;
    for (const Section& s : m_sections)
        out.append(s.name);
    return out;
}

QStringList ProfileDocument::keys(const QString& section) const {
    QStringList out;
    if (const Section* s = find(section))
        for (const Line& l : s->lines)
            if (!l.key.isEmpty()) out.append(l.key);
    return out;
}
bool parseProfileInteger(const QString& text, qint64& out) {
    const QString t = text.trimmed();
    bool ok = false;
    qint64 v = 0;
    // A leading $ or a 0x in either case means base 16; anything else is read as base 10.
    if (t.startsWith(QLatin1Char('$')))
        v = t.mid(1).toLongLong(&ok, 16);
    else if (t.startsWith(QLatin1String("0x"), Qt::CaseInsensitive))
        v = t.mid(2).toLongLong(&ok, 16);
    else
        v = t.toLongLong(&ok, 10);
    if (!ok) return false;
    // Hexadecimal forms are 32-bit patterns: "$80000005" is a negative 32-bit value.
    if (t.startsWith(QLatin1Char('$')) || t.startsWith(QLatin1String("0x"), Qt::CaseInsensitive)) {
        // A negative hex form such as $-5 is rejected here, as is one beyond 32 bits.
        if (v < 0 || v > 0xFFFFFFFFLL) return false;
        // Example: $80000005 is 2147483653, which as a 32-bit pattern becomes -2147483643.
        v = qint64(qint32(quint32(v)));
    } else if (v < INT32_MIN || v > INT32_MAX) {
        return false;
    }
    out = v;
    return true;
}

ProfileDocument ProfileFile::load() const {
    ProfileDocument d;
    // The result of load is ignored, so a missing file reads as an empty document.
    d.load(m_path);
    return d;
}

QString ProfileFile::readString(const QString& section, const QString& key, const QString& def) const {
    return load().value(section, key, def);
}

int ProfileFile::readInteger(const QString& section, const QString& key, int def) const {
    const ProfileDocument d = load();
    if (!d.has(section, key)) return def;
    qint64 v;
    // A key that is present but holds no integer form also falls back to def.
    return parseProfileInteger(d.value(section, key, QString()), v) ? int(v) : def;
}

bool ProfileFile::readBool(const QString& section, const QString& key, bool def) const {
    // Any non-zero integer reads true; text such as true is no integer form and gives the default.
    return readInteger(section, key, def ? 1 : 0) != 0;
}

void ProfileFile::writeString(const QString& section, const QString& key, const QString& value) {
    // Each write reloads the file, changes one value and saves the whole file, so it starts from
    // what is on disk at that moment.
    ProfileDocument d = load();
    d.set(section, key, value);
    d.save(m_path);
}

void ProfileFile::writeInteger(const QString& section, const QString& key, int value) {
    writeString(section, key, QString::number(value));
}

void ProfileFile::writeBool(const QString& section, const QString& key, bool value) {
    // Booleans are stored as 1 and 0, which readBool reads back.
    writeString(section, key, value ? QStringLiteral("1") : QStringLiteral("0"));
}

void ProfileFile::eraseSection(const QString& section) {
    ProfileDocument d = load();
    d.eraseSection(section);
    d.save(m_path);
}
