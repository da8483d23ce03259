#include "transfer/Exports.h"

#include "platform/Failure.h"
#include "platform/PrivateFiles.h"
#include "store/BookmarkList.h"
#include "transfer/ByteBuffer.h"
#include "transfer/ExportRows.h"
#include "transfer/TransferRecord.h"

#include <QDir>
#include <QFileInfo>
#include <QSaveFile>
#include <algorithm>
#include <charconv>

namespace Exports {

namespace {
constexpr QByteArrayView kEnd = "\r\n";
constexpr QByteArrayView kCategory = "   <DT><H3 FOLDED ADD_DATE=\"954385228\">";
constexpr QByteArrayView kSubcategory = "     <DT><H3 FOLDED ADD_DATE=\"958094392\">";
constexpr QByteArrayView kLinkTail =
    "\" ADD_DATE=\"958094422\" LAST_VISIT=\"958060800\" LAST_MODIFIED=\"958094424\">";

void put(ByteBuffer& out, QByteArrayView text) {
    out.append(text);
    out.append(kEnd);
}
} // namespace

void appendEscaped(ByteBuffer& out, QByteArrayView text) {
    qsizetype from = 0;
    for (qsizetype i = 0; i < text.size(); ++i) {
        QByteArrayView with;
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

void appendEscaped(QByteArray& out, QByteArrayView text) {
    ByteBuffer escaped(text.size() + 64);
    appendEscaped(escaped, text);
    out += escaped.take();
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
        // Every row of the user, read in the table's own order (a walk through the file rather than
        // a seek a row); the export puts them in order.
        st.text = QStringLiteral("select * from my_address where (+\"user\"=:user)");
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
              QStringLiteral(")");
    return st;
}

QByteArray htmlExport(Database& db, const Statement& rows) {
    // Each row's link after its leading blanks and "<DT><A HREF=\""; titles and addresses are written
    // with "&", "<", ">" and '"' as character references.
    ExportRows read =
        ExportRows::read(db, rows, QLatin1StringView("main_name, child_name, \"name\", address, id"),
                         [](const Query& q, const ExportRows::Columns& column, ByteBuffer& out) {
                             appendEscaped(out, q.utf8(column[size_t(Col::Address)]).trimmed());
                             out.append(kLinkTail);
                             appendEscaped(out, q.utf8(column[size_t(Col::Title)]).trimmed());
                             out.append("</A>\r\n");
                         });
    const QVector<ExportRows::Row>& sorted = read.sorted();

    ByteBuffer out(read.textSize() + sorted.size() * 24 + 4096);
    // The charset line tells a browser that the file is UTF-8, or it misreads every letter beyond ASCII.
    for (const char* header :
         {"<!DOCTYPE NETSCAPE-Bookmark-file-1>", "<!-- This is an automatically generated file.",
          "It will be read and overwritten.", "Do Not Edit! -->",
          "<META HTTP-EQUIV=\"Content-Type\" CONTENT=\"text/html; charset=UTF-8\">",
          "<TITLE>Bookmarks</TITLE>", "<H1>Bookmarks</H1>"})
        put(out, header);
    auto heading = [&out](QByteArrayView lead, QByteArrayView name, int listBlanks) {
        out.append(lead);
        appendEscaped(out, name);
        out.append("</H3>\r\n");
        out.fill(' ', listBlanks);
        out.append("<DL><p>\r\n");
    };
    // A new heading comes where the trimmed name differs in any byte from the row before.
    QByteArrayView prevC, prevS;
    bool first = true;
    for (const ExportRows::Row& r : sorted) {
        const QByteArrayView c = QByteArrayView(read.pair(r).category).trimmed(),
                             s = QByteArrayView(read.pair(r).subcategory).trimmed();
        int blanks = 7; // link form A
        if (first) {
            put(out, "<DL><p>");
            heading(kCategory, c, 3);
            heading(kSubcategory, s, 5);
            first = false;
        } else if (c == prevC && s != prevS) {
            out.append("      </DL><p>\r\n");
            heading(kSubcategory, s, 5);
            blanks = 8; // form B
        } else if (c != prevC) {
            out.append("     </DL><p>\r\n   </DL><p>\r\n");
            heading(kCategory, c, 3);
            heading(kSubcategory, s, 5);
        }
        out.fill(' ', blanks);
        out.append("<DT><A HREF=\"");
        out.append(read.text(r));
        prevC = c;
        prevS = s;
    }
    if (!first) {
        out.append("       </DL><p>\r\n   </DL><p>\r\n");
        put(out, "</DL><p>");
    }
    return out.take();
}

QByteArray textOf(const QList<BookmarkRow>& rows) {
    QByteArray out;
    for (const BookmarkRow& r : rows) {
        out += FormatTransferRecord(r).toUtf8();
        out += kEnd;
    }
    return out;
}

QByteArray textExport(Database& db, const Statement& rows) {
    // The Bookmark column of each field of a record, in the record's order.
    static constexpr Col order[TransferRecord::FieldCount] = {
        Col::Category,  Col::Subcategory, Col::Rating,     Col::Title,  Col::Address,     Col::Visits,
        Col::LastVisit, Col::Description, Col::Subscribed, Col::Marked, Col::CarriedFlag, Col::CarriedText};
    ExportRows read = ExportRows::read(
        db, rows,
        QLatin1StringView("main_name, child_name, mylevel, \"name\", address, \"number\", mytime, bz, yndz, "
                          "yncheck, ynright, other, id"),
        [](const Query& q, const ExportRows::Columns& column, ByteBuffer& out) {
            char number[24];
            QByteArray date;
            QByteArrayView fields[TransferRecord::FieldCount];
            for (int f = 0; f < TransferRecord::FieldCount; ++f) {
                const int c = column[size_t(order[f])];
                if (c < 0) continue;
                switch (order[f]) {
                case Col::Visits: {
                    if (q.isNull(c)) break;
                    const char* end = std::to_chars(number, number + sizeof number, q.integer(c)).ptr;
                    fields[f] = QByteArrayView(number, end - number);
                    break;
                }
                case Col::LastVisit:
                    if (q.isNull(c)) break;
                    fields[f] = TransferRecord::recordTime(q.utf8(c), date);
                    break;
                case Col::Subscribed:
                case Col::Marked:
                case Col::CarriedFlag:
                    if (q.isNull(c)) break;
                    fields[f] = q.integer(c) ? QByteArrayView("True") : QByteArrayView("False");
                    break;
                default:
                    fields[f] = q.utf8(c); // empty for no value
                }
            }
            TransferRecord::appendRecord(out, fields);
            out.append(kEnd);
        });
    ByteBuffer out(read.textSize() + 16);
    for (const ExportRows::Row& r : read.sorted())
        out.append(read.text(r));
    return out.take();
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
