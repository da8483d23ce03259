#include "store/Accounts.h"

#include "store/Database.h"

namespace Accounts {

QStringList userNames(Database& db) {
    QStringList names;
    Query q(db, Statement("select mepuser from dl_table order by rowid"));
    while (q.step())
        names.append(q.text(0));
    return names;
}

bool matches(Database& db, const QString& user, const QString& password) {
    Query q(db, {QStringLiteral("select 1 from dl_table where mepuser = :u and meppassword = :p"),
                 {{QStringLiteral("u"), user}, {QStringLiteral("p"), password}}});
    return q.step();
}

} // namespace Accounts
