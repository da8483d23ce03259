#include "store/RowSet.h"

#include "store/RowCommands.h"

void RowSet::open() {
    close();
    Query q(m_db, m_statement);
    const int n = q.columnCount();
    for (int i = 0; i < n; ++i)
        m_columns.append(q.columnName(i));
    while (q.step()) {
        QVector<QVariant> row(n);
        for (int i = 0; i < n; ++i)
            row[i] = q.value(i);
        m_rows.append(std::move(row));
    }
    m_open = true;
}

void RowSet::close() {
    m_columns.clear();
    m_rows.clear();
    m_open = false;
}

QVariant RowSet::value(int row, const QString& column) const {
    if (row < 0 || row >= m_rows.size()) return {};
    for (int i = 0; i < m_columns.size(); ++i)
        if (m_columns[i].compare(column, Qt::CaseInsensitive) == 0) return m_rows[row][i];
    return {};
}

namespace ListStatements {

Statement categories(const QString& user) {
    return {QStringLiteral("select distinct \"user\" ,main_name from my_address\n"
                           "where \"user\"=:user order by main_name"),
            {{QStringLiteral("user"), user}}};
}

Statement subcategories(const QString& user, const QString& category) {
    return {QStringLiteral("select distinct child_name ,\"user\" ,main_name from my_address\n"
                           "where (\"user\"=:user) and (main_name=:main_name) order by child_name"),
            {{QStringLiteral("user"), user}, {QStringLiteral("main_name"), category}}};
}

Statement bookmarksInitial(const QString& user, const QString& category, const QString& subcategory) {
    return {QStringLiteral("select * from my_address\n"
                           "where (\"user\"=:user) and (main_name=:main_name) \n"
                           "       and (child_name=:child_name)\n"
                           "       order by mylevel"),
            {{QStringLiteral("user"), user},
             {QStringLiteral("main_name"), category},
             {QStringLiteral("child_name"), subcategory}}};
}

Statement flaggedAddresses(const QString& user, bool marked) {
    return {QStringLiteral("select  \"user\",address,yndz from my_address where (\"user\"=:user) and (%1=1)")
                .arg(marked ? QStringLiteral("yncheck") : QStringLiteral("yndz")),
            {{QStringLiteral("user"), user}}};
}

Statement addressOf(const QString& user, qint64 id) {
    return {QStringLiteral("select address from my_address where id=:id and \"user\"=:user"),
            {{QStringLiteral("id"), id}, {QStringLiteral("user"), user}}};
}

Statement rowsWithIds(const QString& user, const QList<qint64>& ids) {
    return {QStringLiteral("select * from my_address where \"user\"=:user and id in (select value from "
                           "json_each(:ids)) order by id"),
            {{QStringLiteral("user"), user}, {QStringLiteral("ids"), RowCommands::idList(ids)}}};
}

} // namespace ListStatements
