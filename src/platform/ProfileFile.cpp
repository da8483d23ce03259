#include "platform/ProfileFile.h"

#include "platform/Failure.h"

#include <QDir>
#include <QFile>
#include <QSaveFile>

namespace {
bool sameName(const QString& a, const QString& b) {
    return a.compare(b, Qt::CaseInsensitive) == 0;
}
} // namespace

bool ProfileDocument::load(const QString& path) {
    m_head.clear();
    m_sections.clear();
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly)) return false;
    QByteArray data = f.readAll();
    if (data.startsWith("\xEF\xBB\xBF")) data.remove(0, 3);
    const QString all = QString::fromUtf8(data);
    QVector<Line>* lines = &m_head;
    for (QString raw : all.split(QLatin1Char('\n'))) {
        if (raw.endsWith(QLatin1Char('\r'))) raw.chop(1);
        const QString t = raw.trimmed();
        if (t.startsWith(QLatin1Char('[')) && t.contains(QLatin1Char(']'))) {
            m_sections.append({t.mid(1, t.indexOf(QLatin1Char(']')) - 1).trimmed(), {}});
            lines = &m_sections.last().lines;
            continue;
        }
        const int eq = raw.indexOf(QLatin1Char('='));
        if (eq > 0 && !t.startsWith(QLatin1Char(';')))
            lines->append({raw.left(eq).trimmed(), raw.mid(eq + 1), raw});
        else
            lines->append({QString(), QString(), raw});
    }
    // A trailing newline leaves one empty line behind; drop it so that saving is stable.
    QVector<Line>& last = m_sections.isEmpty() ? m_head : m_sections.last().lines;
    if (!last.isEmpty() && last.last().key.isEmpty() && last.last().raw.isEmpty()) last.removeLast();
    return true;
}

QString ProfileDocument::text() const {
    QString out;
    for (const Line& l : m_head)
        out += (l.key.isEmpty() ? l.raw : l.key + "=" + l.value) + "\n";
    for (const Section& s : m_sections) {
        out += "[" + s.name + "]\n";
        for (const Line& l : s.lines)
            out += (l.key.isEmpty() ? l.raw : l.key + "=" + l.value) + "\n";
    }
    return out;
}

void ProfileDocument::save(const QString& path) const {
    QSaveFile f(path);
    const QByteArray data = text().toUtf8();
    if (!f.open(QIODevice::WriteOnly) || f.write(data) != data.size() || !f.commit())
        throw Failure(QStringLiteral("Unable to write to %1").arg(QDir::toNativeSeparators(path)));
}

const ProfileDocument::Section* ProfileDocument::find(const QString& name) const {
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
    if (const Section* s = find(section))
        for (const Line& l : s->lines)
            if (!l.key.isEmpty() && sameName(l.key, key)) return l.value.left(MaxValue);
    return def;
}

void ProfileDocument::set(const QString& section, const QString& key, const QString& value) {
    Section* s = find(section);
    if (!s) {
        m_sections.append({section, {}});
        s = &m_sections.last();
    }
    // A value is one line: a line break in it would start a new key.
    QString v = value;
    v.replace(QLatin1Char('\r'), QLatin1Char(' ')).replace(QLatin1Char('\n'), QLatin1Char(' '));
    for (Line& l : s->lines)
        if (!l.key.isEmpty() && sameName(l.key, key)) {
            l.value = v;
            return;
        }
    s->lines.append({key, v, QString()});
}

void ProfileDocument::eraseSection(const QString& section) {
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

bool parseProfileInteger(const QString& text, qint64& out) {
    const QString t = text.trimmed();
    bool ok = false;
    qint64 v = 0;
    if (t.startsWith(QLatin1Char('$')))
        v = t.mid(1).toLongLong(&ok, 16);
    else if (t.startsWith(QLatin1String("0x"), Qt::CaseInsensitive))
        v = t.mid(2).toLongLong(&ok, 16);
    else
        v = t.toLongLong(&ok, 10);
    if (!ok) return false;
    // Hexadecimal forms are 32-bit patterns: "$80000005" is a negative 32-bit value.
    if (t.startsWith(QLatin1Char('$')) || t.startsWith(QLatin1String("0x"), Qt::CaseInsensitive)) {
        if (v < 0 || v > 0xFFFFFFFFLL) return false;
        v = qint64(qint32(quint32(v)));
    } else if (v < INT32_MIN || v > INT32_MAX) {
        return false;
    }
    out = v;
    return true;
}

ProfileDocument ProfileFile::load() const {
    ProfileDocument d;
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
    return parseProfileInteger(d.value(section, key, QString()), v) ? int(v) : def;
}

bool ProfileFile::readBool(const QString& section, const QString& key, bool def) const {
    return readInteger(section, key, def ? 1 : 0) != 0;
}

void ProfileFile::writeString(const QString& section, const QString& key, const QString& value) {
    ProfileDocument d = load();
    d.set(section, key, value);
    d.save(m_path);
}

void ProfileFile::writeInteger(const QString& section, const QString& key, int value) {
    writeString(section, key, QString::number(value));
}

void ProfileFile::writeBool(const QString& section, const QString& key, bool value) {
    writeString(section, key, value ? QStringLiteral("1") : QStringLiteral("0"));
}

void ProfileFile::eraseSection(const QString& section) {
    ProfileDocument d = load();
    d.eraseSection(section);
    d.save(m_path);
}
