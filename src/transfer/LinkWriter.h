#pragma once

#include "store/BookmarkList.h"
#include "store/BulkWork.h"
#include "transfer/Imports.h"

#include <QSet>
#include <QVariant>
#include <optional>

// Stores the links of an import as new rows of one user, in one transaction: rating "A", the time
// given (now unless the source knows when the link was added), the visits where the source counts
// them. A link whose address is longer than its column is left out and counted; an untitled link
// is named by its address and a long title is cut to its column. With skipping on, a link whose
// address the user already has in the same Category and Subcategory (letter case ignored) is not
// stored again, and counted.
class LinkWriter {
  public:
    LinkWriter(Database& db, const QString& user, bool skipStored = false);
    void add(const QString& category, const QString& subcategory, const QString& title, const QString& url,
             Imports::Result& result, const QString& time = QString(), const QVariant& visits = QVariant());
    // The two halves of add(), for a file read in a thread of its own: prepare() makes the row of a
    // link in the reading thread (nothing where it is left out, counted in result), store() stores
    // it in the store's thread and counts it.
    std::optional<RowInserter::Encoded> prepare(const QString& category, const QString& subcategory,
                                                const QString& title, const QString& url,
                                                Imports::Result& result, const QString& time = QString(),
                                                const QVariant& visits = QVariant());
    void store(const RowInserter::Encoded& row, Imports::Result& result);
    // The same for rows made one after the other (several a statement).
    void store(const std::vector<RowInserter::Encoded>& rows, Imports::Result& result);

  private:
    static QByteArray key(const QString& category, const QString& subcategory, const QString& url);
    static QByteArray key(QByteArrayView category, QByteArrayView subcategory, QByteArrayView url);

    Database& m_db;
    BulkWork m_work; // whatever was stored before a failure stays
    BulkIndexes m_indexes;
    RowInserter m_rows;
    BookmarkRow m_row;
    QString m_now;
    bool m_skip;
    QSet<QByteArray> m_stored;
};
