#include "transfer/Exports.h"

#include "platform/Failure.h"
#include "platform/PrivateFiles.h"
#include "store/BookmarkList.h"
#include "transfer/TransferRecord.h"

#include <QDir>
#include <QFileInfo>
#include <QSaveFile>
#include <algorithm>

namespace Exports {

namespace {
const QByteArray kEnd = "\r\n";
const QByteArray kCategory = "   <DT><H3 FOLDED ADD_DATE=\"954385228\">";
const QByteArray kSubcategory = "     <DT><H3 FOLDED ADD_DATE=\"958094392\">";
const QByteArray kLinkTail =
    "\" ADD_DATE=\"958094422\" LAST_VISIT=\"958060800\" LAST_MODIFIED=\"958094424\">";

void put(QByteArray& out, const char* text) {
    out += text;
    out += kEnd;
}
} // namespace

void appendEscaped(QByteArray& out, QByteArrayView text) {
    qsizetype from = 0;
    for (qsizetype i = 0; i < text.size(); ++i) {
        const char* with = nullptr;
        switch (text[i]) {
        case '&':
            with = "&amp;";
            break;
        case '<':
            with = "&lt;";
            break;
        case '>':
            with = "&gt;";
            break;
        case '"':
            with = "&quot;";
            break;
        default:
            continue;
        }
        out.append(text.sliced(from, i - from));
        out.append(with);
        from = i + 1;
    }
    out.append(text.sliced(from));
}

QList<CategoryPair> categoryPairs(Database& db, const QString& user) {
    QList<CategoryPair> pairs;
    Query q(db, {QStringLiteral("select distinct \"user\" ,main_name, child_name  from my_address where "
                                "\"user\"=:user"),
                 {{QStringLiteral("user"), user}}});
    int width = 0;
    while (q.step()) {
        pairs.append({q.text(1), q.text(2), QString()});
        width = qMax(width, int(pairs.last().category.trimmed().size()));
    }
    for (CategoryPair& p : pairs)
        p.item =
            p.category.trimmed().leftJustified(width, QLatin1Char(' ')) + QLatin1Char('|') + p.subcategory;
    std::sort(pairs.begin(), pairs.end(),
              [](const CategoryPair& a, const CategoryPair& b) { return a.item < b.item; });
    return pairs;
}

QStringList pairItems(Database& db, const QString& user) {
    QStringList items;
    for (const CategoryPair& p : categoryPairs(db, user))
        items << p.item;
    return items;
}

Statement BuildExportQuery(const QString& user, const QList<CategoryPair>& chosen, bool allChosen) {
    Statement st;
    st.params.append({QStringLiteral("user"), user});
    if (allChosen) {
        st.text = QStringLiteral(
            "select * from my_address where (\"user\"=:user) order by main_name,child_name, id");
        return st;
    }
    QStringList conditions;
    for (int i = 0; i < chosen.size(); ++i) {
        conditions << QStringLiteral(" ((main_name=:a%1) and ( child_name=:b%1))").arg(i);
        st.params.append({QStringLiteral("a%1").arg(i), chosen[i].category});
        st.params.append({QStringLiteral("b%1").arg(i), chosen[i].subcategory});
    }
    // With nothing chosen, nothing is found.
    st.text = QStringLiteral("select * from my_address where (\"user\"=:user) and (") +
              (conditions.isEmpty() ? QStringLiteral("0") : conditions.join(QLatin1String(" or "))) +
              QStringLiteral(") order by main_name,child_name, id");
    return st;
}

QByteArray htmlExport(Database& db, const Statement& rows) {
    QByteArray out;
    out.reserve(1 << 20);
    // The charset line tells a browser that the file is UTF-8, or it misreads every letter beyond ASCII.
    for (const char* header :
         {"<!DOCTYPE NETSCAPE-Bookmark-file-1>", "<!-- This is an automatically generated file.",
          "It will be read and overwritten.", "Do Not Edit! -->",
          "<META HTTP-EQUIV=\"Content-Type\" CONTENT=\"text/html; charset=UTF-8\">",
          "<TITLE>Bookmarks</TITLE>", "<H1>Bookmarks</H1>"})
        put(out, header);
    Query q(db, rows);
    const QVector<int> map = bookmarkColumnMap(q);
    int iMain = -1, iChild = -1, iName = -1, iAddress = -1;
    for (int i = 0; i < map.size(); ++i) {
        if (map[i] == int(Col::Category)) iMain = i;
        if (map[i] == int(Col::Subcategory)) iChild = i;
        if (map[i] == int(Col::Title)) iName = i;
        if (map[i] == int(Col::Address)) iAddress = i;
    }
    QByteArray prevC, prevS;
    bool first = true;
    // Names, titles and addresses are written with "&", "<", ">" and '"' as character references.
    auto heading = [&out](const QByteArray& lead, QByteArrayView name, int listBlanks) {
        out += lead;
        appendEscaped(out, name);
        out += "</H3>" + kEnd;
        out += QByteArray(listBlanks, ' ') + "<DL><p>" + kEnd;
    };
    while (q.step()) {
        const QByteArrayView c = q.utf8(iMain).trimmed(), s = q.utf8(iChild).trimmed();
        int blanks = 7; // link form A
        if (first) {
            put(out, "<DL><p>");
            heading(kCategory, c, 3);
            heading(kSubcategory, s, 5);
            first = false;
        } else if (c == prevC && s != prevS) {
            out += "      </DL><p>" + kEnd;
            heading(kSubcategory, s, 5);
            blanks = 8; // form B
        } else if (c != prevC) {
            out += "     </DL><p>" + kEnd;
            out += "   </DL><p>" + kEnd;
            heading(kCategory, c, 3);
            heading(kSubcategory, s, 5);
        }
        out.append(blanks, ' ');
        out += "<DT><A HREF=\"";
        appendEscaped(out, q.utf8(iAddress).trimmed());
        out += kLinkTail;
        appendEscaped(out, q.utf8(iName).trimmed());
        out += "</A>" + kEnd;
        if (c != prevC) prevC = c.toByteArray();
        if (s != prevS) prevS = s.toByteArray();
    }
    if (!first) {
        out += "       </DL><p>" + kEnd;
        out += "   </DL><p>" + kEnd;
        put(out, "</DL><p>");
    }
    return out;
}

QByteArray textOf(const QList<BookmarkRow>& rows) {
    QByteArray out;
    for (const BookmarkRow& r : rows)
        out += FormatTransferRecord(r).toUtf8() + kEnd;
    return out;
}

QByteArray textExport(Database& db, const Statement& rows) {
    QByteArray out;
    out.reserve(1 << 20);
    Query q(db, rows);
    const QVector<int> map = bookmarkColumnMap(q);
    // The result column of each field of a record, in the record's order.
    const Col order[TransferRecord::FieldCount] = {
        Col::Category,  Col::Subcategory, Col::Rating,     Col::Title,  Col::Address,     Col::Visits,
        Col::LastVisit, Col::Description, Col::Subscribed, Col::Marked, Col::CarriedFlag, Col::CarriedText};
    int column[TransferRecord::FieldCount];
    for (int f = 0; f < TransferRecord::FieldCount; ++f)
        column[f] = int(map.indexOf(int(order[f])));
    QByteArray number, date;
    while (q.step()) {
        QByteArrayView fields[TransferRecord::FieldCount];
        for (int f = 0; f < TransferRecord::FieldCount; ++f) {
            const int c = column[f];
            if (c < 0 || q.isNull(c)) continue;
            switch (order[f]) {
            case Col::Visits:
                number = QByteArray::number(q.integer(c));
                fields[f] = number;
                break;
            case Col::LastVisit:
                fields[f] = TransferRecord::recordTime(q.utf8(c), date);
                break;
            case Col::Subscribed:
            case Col::Marked:
            case Col::CarriedFlag:
                fields[f] = q.integer(c) ? QByteArrayView("True") : QByteArrayView("False");
                break;
            default:
                fields[f] = q.utf8(c);
            }
        }
        TransferRecord::appendRecord(out, fields);
        out += kEnd;
    }
    return out;
}

void writeFile(const QString& path, const QByteArray& data) {
    // Bookmarks written out are their owner's alone; a file written over keeps its mode.
    const bool isNew = !QFileInfo::exists(path);
    QSaveFile f(path);
    if (!f.open(QIODevice::WriteOnly) || (isNew && !f.setPermissions(PrivateFiles::fileMode())) ||
        f.write(data) != data.size() || !f.commit())
        throw Failure(
            QStringLiteral("Cannot write %1: %2").arg(QDir::toNativeSeparators(path), f.errorString()));
}

} // namespace Exports
