#include "transfer/BookmarkHtmlReader.h"

#include <QHash>

namespace {
const QString kHeading = QStringLiteral("<DT><H3");
const QString kLink = QStringLiteral("<DT><A HREF");
const QString kUrlStart = QStringLiteral("<DT><A HREF=\"");
const QString kTagEnd = QStringLiteral("\">");
const QString kAddDate = QStringLiteral("ADD_DATE=");
// The markers in small letters, looked for in a line whose ASCII letters are made small: the same
// places as a search without regard to letter case, as no other character folds to a letter of these.
const QString kHeadingSmall = kHeading.toLower();
const QString kLinkSmall = kLink.toLower();
const QString kUrlStartSmall = kUrlStart.toLower();
const QString kAddDateSmall = kAddDate.toLower();

// The line with its letters A-Z made small, of the same length.
void smallAscii(const QString& line, QString& out) {
    out.resize(line.size());
    const char16_t* from = reinterpret_cast<const char16_t*>(line.constData());
    char16_t* to = reinterpret_cast<char16_t*>(out.data());
    for (qsizetype i = 0; i < line.size(); ++i)
        to[i] = from[i] >= u'A' && from[i] <= u'Z' ? char16_t(from[i] + 32) : from[i];
}

// Character references (named, decimal, hex) in a text of the file become their characters. Only a
// complete reference, ended by ";", is read: a bare "&" (as older files of ours wrote it) stays "&".
QString decodeReferences(const QString& text) {
    if (!text.contains(QLatin1Char('&'))) return text;
    static const QHash<QString, QString> named = {
        {QStringLiteral("amp"), QStringLiteral("&")},      {QStringLiteral("lt"), QStringLiteral("<")},
        {QStringLiteral("gt"), QStringLiteral(">")},       {QStringLiteral("quot"), QStringLiteral("\"")},
        {QStringLiteral("apos"), QStringLiteral("'")},     {QStringLiteral("nbsp"), QString(QChar(0xA0))},
        {QStringLiteral("copy"), QString(QChar(0xA9))},    {QStringLiteral("reg"), QString(QChar(0xAE))},
        {QStringLiteral("trade"), QString(QChar(0x2122))}, {QStringLiteral("hellip"), QString(QChar(0x2026))},
        {QStringLiteral("ndash"), QString(QChar(0x2013))}, {QStringLiteral("mdash"), QString(QChar(0x2014))},
        {QStringLiteral("lsquo"), QString(QChar(0x2018))}, {QStringLiteral("rsquo"), QString(QChar(0x2019))},
        {QStringLiteral("ldquo"), QString(QChar(0x201C))}, {QStringLiteral("rdquo"), QString(QChar(0x201D))},
        {QStringLiteral("laquo"), QString(QChar(0xAB))},   {QStringLiteral("raquo"), QString(QChar(0xBB))},
        {QStringLiteral("euro"), QString(QChar(0x20AC))},  {QStringLiteral("middot"), QString(QChar(0xB7))},
    };
    QString out;
    out.reserve(text.size());
    const int n = int(text.size());
    for (int i = 0; i < n; ++i) {
        const QChar c = text[i];
        const int semi = c == QLatin1Char('&') ? int(text.indexOf(QLatin1Char(';'), i + 1)) : -1;
        if (semi < 0 || semi - i > 12) {
            out += c;
            continue;
        }
        const QString name = text.mid(i + 1, semi - i - 1);
        QString replacement;
        if (name.startsWith(QLatin1Char('#'))) {
            bool ok = false;
            const bool hex = name.size() > 1 && (name[1] == QLatin1Char('x') || name[1] == QLatin1Char('X'));
            const uint code = name.mid(hex ? 2 : 1).toUInt(&ok, hex ? 16 : 10);
            const bool digitsOnly = !name.mid(hex ? 2 : 1).isEmpty() && !name.contains(QLatin1Char('+')) &&
                                    !name.contains(QLatin1Char('-')) && !name.contains(QLatin1Char(' '));
            if (ok && digitsOnly && code > 0 && code <= 0x10FFFF && !(code >= 0xD800 && code <= 0xDFFF))
                replacement = QString::fromUcs4(reinterpret_cast<const char32_t*>(&code), 1);
        } else {
            replacement = named.value(name);
        }
        if (replacement.isEmpty()) {
            out += c;
            continue;
        }
        out += replacement;
        i = semi;
    }
    return out;
}

// The 1-based column of a marker found at index at (0-based), not counting a separator "<HR>" (any
// letter case) and the blanks after it that stand before the marker on the same line.
// small is the line with small ASCII letters.
int column(const QString& line, const QString& small, int at) {
    int col = at + 1;
    if (!QStringView(small).left(at).contains(u"<hr>")) return col;
    for (int i = 0; i + 4 <= at;) {
        if (QStringView(small).mid(i, 4) == u"<hr>") {
            int j = i + 4;
            while (j < at && line[j] == QLatin1Char(' '))
                ++j;
            col -= j - i;
            i = j;
        } else {
            ++i;
        }
    }
    return col;
}

// The text of a heading or link: after the tag end that follows the marker up to the closing tag of
// length close. A line without that tag end (a blank before ">", a heading without attributes) gives
// the text after the first ">" that follows the marker.
QString titleOf(const QString& line, int marker, int markerLength, int close) {
    const int n = int(line.size());
    const int q = int(line.indexOf(kTagEnd, marker)); // 0-based
    if (q >= 0) return line.mid(q + 2, qMax(0, n - q - 2 - close));
    const int gt = int(line.indexOf(QLatin1Char('>'), marker + markerLength));
    if (gt < 0) return {};
    return line.mid(gt + 1, qMax(0, n - gt - 1 - close));
}
} // namespace

bool BookmarkHtmlReader::read(const QString& line, Link& link) {
    // Markers are read without regard to letter case: "<dt><a href" is as good as "<DT><A HREF".
    smallAscii(line, m_small);
    const int hAt = int(m_small.indexOf(kHeadingSmall));
    const int aAt = int(m_small.indexOf(kLinkSmall));
    const int h = hAt < 0 ? 0 : column(line, m_small, hAt);
    const int a = aAt < 0 ? 0 : column(line, m_small, aAt);
    if (!m_p1Set && h > 0) {
        m_p1 = h;
        m_p1Set = true;
    }
    if (!m_p2Set && h > m_p1) {
        m_p2 = h;
        m_p2Set = true;
    }
    if (h > 0) {
        const QString title = decodeReferences(titleOf(line, hAt, int(kHeading.size()), 5)); // "</H3>"
        if (h == m_p1) {
            m_category = title;
            m_subcategory = Imports::outsideSubcategory();
        } else if (h == m_p2) {
            m_subcategory = title;
        }
    }
    if (a <= 0) return false;
    link.title = decodeReferences(titleOf(line, aAt, int(kLink.size()), 4)); // "</A>"
    const int u = int(m_small.indexOf(kUrlStartSmall));
    const int d = int(m_small.indexOf(kAddDateSmall));
    if (u < 0) {
        link.url.clear();
    } else if (d >= 0) {
        link.url = line.mid(u + 13, qMax(0, d - u - 15));
    } else {
        // No "ADD_DATE=" (some browsers write none): the URL runs to its closing quote.
        const int quote = int(line.indexOf(QLatin1Char('"'), u + 13));
        link.url = quote < 0 ? line.mid(u + 13) : line.mid(u + 13, quote - u - 13);
    }
    link.url = decodeReferences(link.url);
    if (a == m_p1) {
        m_category = Imports::outsideCategory();
        m_subcategory = Imports::outsideSubcategory();
    }
    link.category = m_category;
    link.subcategory = m_subcategory;
    return true;
}
