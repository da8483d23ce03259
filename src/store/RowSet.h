#pragma once

#include "store/Database.h"

#include <QStringList>
#include <QVector>

// A read-only list of rows from one statement: the Category list, the Subcategory list and the
// spare query for one-off selects.
class RowSet {
  public:
    explicit RowSet(Database& db) : m_db(db) {}

    void setStatement(const Statement& st) { m_statement = st; }
    const Statement& statement() const { return m_statement; }
    void setParam(const QString& name, const QVariant& value) { m_statement.bind(name, value); }

    void open();
    void close();
    bool isOpen() const { return m_open; }
    int rowCount() const { return int(m_rows.size()); }
    bool isEmpty() const { return m_rows.isEmpty(); }
    const QStringList& columns() const { return m_columns; }
    QVariant value(int row, const QString& column) const;
    QString text(int row, const QString& column) const { return value(row, column).toString(); }

  private:
    Database& m_db;
    Statement m_statement;
    QStringList m_columns;
    QVector<QVector<QVariant>> m_rows;
    bool m_open = false;
};

// The fixed list statements the main view keeps.
namespace ListStatements {
// Categories of a user, by name.
Statement categories(const QString& user);
// Subcategories of one Category of a user, by name.
Statement subcategories(const QString& user, const QString& category);
// The initial Bookmark list of one Subcategory, by rating.
Statement bookmarksInitial(const QString& user, const QString& category, const QString& subcategory);
// The addresses of a user's marked (or subscribed) Bookmarks, column "address".
Statement flaggedAddresses(const QString& user, bool marked);
// The address of one of a user's Bookmarks, column "address".
Statement addressOf(const QString& user, qint64 id);
// The user's rows among these ids, in the order of their ids.
Statement rowsWithIds(const QString& user, const QList<qint64>& ids);
} // namespace ListStatements
