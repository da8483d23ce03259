#include "transfer/BookmarkHtmlReader.h"

namespace {
const QString kHeading = QStringLiteral("<DT><H3");
const QString kLink = QStringLiteral("<DT><A HREF");
const QString kUrlStart = QStringLiteral("<DT><A HREF=\"");
const QString kTagEnd = QStringLiteral("\">");
const QString kAddDate = QStringLiteral("ADD_DATE=");

// The 1-based column of a marker found at index at (0-based), not counting a separator "<HR>" (any
// letter case) and the blanks after it that stand before the marker on the same line.
int column(const QString& line, int at) {
    int col = at + 1;
    if (!line.left(at).contains(QLatin1String("<hr>"), Qt::CaseInsensitive)) return col;
    for (int i = 0; i + 4 <= at;) {
        if (QStringView(line).mid(i, 4).compare(QLatin1String("<hr>"), Qt::CaseInsensitive) == 0) {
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
    const int hAt = int(line.indexOf(kHeading));
    const int aAt = int(line.indexOf(kLink));
    const int h = hAt < 0 ? 0 : column(line, hAt);
    const int a = aAt < 0 ? 0 : column(line, aAt);
    if (!m_p1Set && h > 0) {
        m_p1 = h;
        m_p1Set = true;
    }
    if (!m_p2Set && h > m_p1) {
        m_p2 = h;
        m_p2Set = true;
    }
    if (h > 0) {
        const QString title = titleOf(line, hAt, int(kHeading.size()), 5); // "</H3>"
        if (h == m_p1) {
            m_category = title;
            m_subcategory = QStringLiteral("Often");
        } else if (h == m_p2) {
            m_subcategory = title;
        }
    }
    if (a <= 0) return false;
    link.title = titleOf(line, aAt, int(kLink.size()), 4); // "</A>"
    const int u = int(line.indexOf(kUrlStart));
    const int d = int(line.indexOf(kAddDate));
    if (u < 0) {
        link.url.clear();
    } else if (d >= 0) {
        link.url = line.mid(u + 13, qMax(0, d - u - 15));
    } else {
        // No "ADD_DATE=" (some browsers write none): the URL runs to its closing quote.
        const int quote = int(line.indexOf(QLatin1Char('"'), u + 13));
        link.url = quote < 0 ? line.mid(u + 13) : line.mid(u + 13, quote - u - 13);
    }
    if (a == m_p1) {
        m_category = QStringLiteral("Ordinary");
        m_subcategory = QStringLiteral("Often");
    }
    link.category = m_category;
    link.subcategory = m_subcategory;
    return true;
}
