/*
 * Runs changes to the my_address table by id through Database::exec, each filtered on the user.
 * The ids reach SQL as one JSON array string that json_each expands, so the text and the number of
 * parameters stay the same for any number of ids. Each function passes on what exec returns as the
 * count of rows changed.
 */
#include "store/RowCommands.h"

#include "platform/Failure.h"
#include "store/BookmarkList.h"
#include "store/Database.h"
#include "store/Schema.h"

#include <QStringList>

namespace RowCommands {

QString idList(const QList<qint64>& ids) {
    // Example: ids 3, 17 and -2 give "[3,17,-2]".
    QStringList parts;
    parts.reserve(ids.size());
    for (qint64 id : ids)
        parts << QString::number(id);
    return "[" + parts.join(',') + "]";
}

int deleteIds(Database& db, const QString& user, const QList<qint64>& ids) {
    // An empty list returns 0 without touching the database.
    if (ids.isEmpty()) return 0;
    return db.exec({QStringLiteral("DELETE FROM my_address WHERE \"user\"=:user and id in (select value from "
                                   "json_each(:ids))"),
                    {{QStringLiteral("user"), user}, {QStringLiteral("ids"), idList(ids)}}});
}

int moveRows(Database& db, const QString& user, const QList<qint64>& ids, const QString& category,
             const QString& subcategory) {
    if (ids.isEmpty()) return 0;
    // Both names are required: an empty one is refused as a posted row would be.
    if (category.isEmpty()) throw Failure(QStringLiteral("Field 'main_name' must have a value"));
    if (subcategory.isEmpty()) throw Failure(QStringLiteral("Field 'child_name' must have a value"));
    return db.exec({QStringLiteral("update my_address set main_name=:main_name, child_name=:child_name where "
                                   "\"user\"=:user and id in (select value from json_each(:ids))"),
                    {{QStringLiteral("main_name"), category},
                     {QStringLiteral("child_name"), subcategory},
                     {QStringLiteral("user"), user},
                     {QStringLiteral("ids"), idList(ids)}}});
}

int copyRows(Database& db, const QString& user, const QList<qint64>& ids) {
    if (ids.isEmpty()) return 0;
    // Inserting and selecting the same list keeps each value in its own column; order by id makes
    // the copies get new ids in the order of the originals.
    const QString columns = columnList(false);
    return db.exec(
        {QStringLiteral("insert into my_address (%1) select %1 from my_address where \"user\"=:user "
                        "and id in (select value from json_each(:ids)) order by id")
             .arg(columns),
         {{QStringLiteral("user"), user}, {QStringLiteral("ids"), idList(ids)}}});
}

bool countVisit(Database& db, const QString& user, qint64 id, const QDateTime& when) {
    // coalesce treats a null count as 0, so the first visit stores 1.
    return db.exec({QStringLiteral("update my_address set \"number\" = coalesce(\"number\", 0) + 1, mytime = "
                                   ":mytime where id = :id and \"user\" = :user"),
                    {{QStringLiteral("mytime"), timeText(when)},
                     {QStringLiteral("id"), id},
                     {QStringLiteral("user"), user}}}) > 0;
}

} // namespace RowCommands
