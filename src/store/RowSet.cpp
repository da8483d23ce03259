/*
 * RowSet::open runs its statement once and copies every column name and row value into memory, so
 * later reads never touch the database again. value() and text() look a column up by name,
 * ignoring letter case. The ListStatements functions build the text and named parameters of fixed
 * selects on my_address, which a RowSet or Query then runs.
 */
#include "store/RowSet.h"

#include "store/RowCommands.h"

void RowSet::open() {
    // Reopening first discards the previous columns and rows, so the names and rows of two runs
    // never mix.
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
    // Set only after every row has been read, so a run that throws part way leaves the set marked
    // closed.
    m_open = true;
}

void RowSet::close() {
    m_columns.clear();
    m_rows.clear();
    m_open = false;
}

// An invalid QVariant comes back for a row out of range or a column name not found. If two columns
// share a name, the first one wins: asking for "MAIN_NAME" finds "main_name".
QVariant RowSet::value(int row, const QString& column) const {
    if (row < 0 || row >= m_rows.size()) return {};
    for (int i = 0; i < m_columns.size(); ++i)
        if (m_columns[i].compare(column, Qt::CaseInsensitive) == 0) return m_rows[row][i];
    return {};
}

namespace ListStatements {

// The names are read by going from one name to the next through the index of places, a seek for each
// name, rather than by reading every row of the user: the same names in the same order, as quick with
// a million Bookmarks as with a hundred.
Statement categories(const QString& user) {
    return {QStringLiteral("with recursive c(main_name) as (\n"
                           "  select min(main_name) from my_address where \"user\"=:user\n"
                           "  union all\n"
                           "  select (select min(main_name) from my_address where \"user\"=:user and main_name>c.main_name)\n"
                           "  from c where c.main_name is not null)\n"
                           "select :user as \"user\", main_name from c where main_name is not null"),
            {{QStringLiteral("user"), user}}};
}

// This works like categories, a seek from one child_name to the next, but only within one
// main_name of the user.
Statement subcategories(const QString& user, const QString& category) {
    return {QStringLiteral("with recursive s(child_name) as (\n"
                           "  select min(child_name) from my_address where \"user\"=:user and main_name=:main_name\n"
                           "  union all\n"
                           "  select (select min(child_name) from my_address where \"user\"=:user and "
                           "main_name=:main_name and child_name>s.child_name)\n"
                           "  from s where s.child_name is not null)\n"
                           "select child_name, :user as \"user\", :main_name as main_name from s where child_name is not null"),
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
    // Only the user is bound. The flag column is one of two fixed names, yncheck when marked is
    // true and yndz otherwise.
    return {QStringLiteral("select  \"user\",address,yndz from my_address where (\"user\"=:user) and (%1=1)")
                .arg(marked ? QStringLiteral("yncheck") : QStringLiteral("yndz")),
            {{QStringLiteral("user"), user}}};
}

Statement addressOf(const QString& user, qint64 id) {
    return {QStringLiteral("select address from my_address where id=:id and \"user\"=:user"),
            {{QStringLiteral("id"), id}, {QStringLiteral("user"), user}}};
}

Statement rowsWithIds(const QString& user, const QList<qint64>& ids) {
    // All the ids are bound as one parameter and expanded by json_each, so the statement text
    // stays the same however many ids are given.
    return {QStringLiteral("select * from my_address where \"user\"=:user and id in (select value from "
                           "json_each(:ids)) order by id"),
            {{QStringLiteral("user"), user}, {QStringLiteral("ids"), RowCommands::idList(ids)}}};
}

} // namespace ListStatements
