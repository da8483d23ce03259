#include "transfer/Imports.h"

#include "platform/Failure.h"
#include "store/BookmarkList.h"
#include "transfer/BookmarkHtmlReader.h"
#include "transfer/FavoritesReader.h"
#include "transfer/TextLines.h"
#include "transfer/TransferRecord.h"

#include <QDateTime>

namespace Imports {

namespace {
// Appends the links of a reader as new rows: rating "A", now as their time.
class LinkWriter {
  public:
    LinkWriter(Database& db, const QString& user) : m_work(db), m_rows(db) {
        m_row[Col::User] = user.trimmed();
        m_row[Col::Mylevel] = QStringLiteral("A");
        m_row[Col::Mytime] = timeText(QDateTime::currentDateTime());
    }
    void add(const QString& category, const QString& subcategory, const QString& title, const QString& url,
             Result& result) {
        if (url.size() > columnDef(Col::Address).width) {
            ++result.tooLong;
            return;
        }
        m_row[Col::MainName] = category;
        m_row[Col::ChildName] = subcategory;
        // An untitled link is named by its address; a long title is cut to the column.
        m_row[Col::Name] = (title.isEmpty() ? url : title).left(columnDef(Col::Name).width);
        m_row[Col::Address] = url;
        m_rows.insert(m_row);
        ++result.stored;
    }

  private:
    BulkWork m_work; // whatever was stored before a failure stays
    RowInserter m_rows;
    BookmarkRow m_row;
};
} // namespace

Result bookmarkHtml(Database& db, const QByteArray& data, const QString& user) {
    Result result;
    try {
        LinkWriter out(db, user);
        BookmarkHtmlReader reader;
        BookmarkHtmlReader::Link link;
        TextLines lines(data);
        QString line;
        while (lines.next(line))
            if (reader.read(line, link))
                out.add(link.category, link.subcategory, link.title, link.url, result);
    } catch (const Failure& e) {
        result.failure = e.message();
    }
    return result;
}

Result favorites(Database& db, const QString& folder, const QString& user) {
    Result result;
    const QList<QStringList> found = FavoritesReader::findShortcuts(folder);
    if (found.size() < 2) return result;
    try {
        LinkWriter out(db, user);
        for (const QStringList& path : found) {
            const FavoritesReader::Shortcut s = FavoritesReader::readShortcut(folder, path);
            out.add(s.category, s.subcategory, s.title, s.url, result);
        }
    } catch (const Failure& e) {
        result.failure = e.message();
    }
    return result;
}

Result textRecords(Database& db, const QByteArray& data, const QString& user, const QString* category,
                   const QString* subcategory) {
    Result result;
    try {
        BulkWork work(db);
        RowInserter rows(db);
        TextLines lines(data);
        QString line;
        while (lines.next(line)) {
            if (TransferRecord::trimmed(line).isEmpty()) continue;
            rows.insert(TransferRecordRow(ParseTransferRecord(line), user, category, subcategory));
            ++result.stored;
        }
    } catch (const Failure& e) {
        result.failure = e.message();
    }
    return result;
}

QString leftOutMessage(int tooLong) {
    if (tooLong <= 0) return {};
    const int width = columnDef(Col::Address).width;
    return tooLong == 1
               ? QStringLiteral("1 link was not imported: its address is longer than %1 characters")
                     .arg(width)
               : QStringLiteral("%1 links were not imported: their address is longer than %2 characters")
                     .arg(tooLong)
                     .arg(width);
}

} // namespace Imports
