#include "store/RowCommands.h"

#include "store/BookmarkList.h"
#include "store/Database.h"

#include <QStringList>

namespace RowCommands {

QString idList(const QList<qint64>& ids) {
    QStringList parts;
    parts.reserve(ids.size());
    for (qint64 id : ids)
        parts << QString::number(id);
    return "[" + parts.join(',') + "]";
}

int deleteIds(Database& db, const QString& user, const QList<qint64>& ids) {
    if (ids.isEmpty()) return 0;
    return db.exec({QStringLiteral("DELETE FROM my_address WHERE \"user\"=:user and id in (select value from "
                                   "json_each(:ids))"),
                    {{QStringLiteral("user"), user}, {QStringLiteral("ids"), idList(ids)}}});
}

bool countVisit(Database& db, const QString& user, qint64 id, const QDateTime& when) {
    return db.exec({QStringLiteral("update my_address set \"number\" = coalesce(\"number\", 0) + 1, mytime = "
                                   ":mytime where id = :id and \"user\" = :user"),
                    {{QStringLiteral("mytime"), timeText(when)},
                     {QStringLiteral("id"), id},
                     {QStringLiteral("user"), user}}}) > 0;
}

int renameSubcategory(Database& db, const QString& user, const QString& category, const QString& from,
                      const QString& to) {
    return db.exec({QStringLiteral("update my_address  set child_name=:new WHERE \"user\"=:user and "
                                   "main_name=:main_name and  child_name=:old"),
                    {{QStringLiteral("new"), to},
                     {QStringLiteral("user"), user},
                     {QStringLiteral("main_name"), category},
                     {QStringLiteral("old"), from}}});
}

} // namespace RowCommands
