/*
 * Checks the name and password typed for an account and reads or changes the rows of dl_table,
 * always through statements with bound parameters. The checks work on text alone, while the store
 * functions each run one statement, except change and remove. Those two run their dl_table
 * statement and the matching my_address statement inside one Transaction, and commit only after
 * both ran.
 */
#include "store/Accounts.h"

#include "store/Database.h"

namespace Accounts {

// Compares with letter case, so "administer" is false here but true for isAdministratorAnyCase.
bool isAdministrator(const QString& user) {
    return user == QLatin1String("ADMINISTER");
}

bool isAdministratorAnyCase(const QString& user) {
    return user.compare(QLatin1String("ADMINISTER"), Qt::CaseInsensitive) == 0;
}

bool isReservedName(const QString& user) {
    // Only this check trims, so " Common " is refused as reserved.
    return user.trimmed().compare(QLatin1String("common"), Qt::CaseInsensitive) == 0;
}

QString inputProblem(const QString& user, const QString& password, const QString& confirmation) {
    // The first problem found is the one returned: an empty name with an empty password reports
    // only the name.
    if (user.isEmpty()) return QStringLiteral("Username can not be Null,Retry");
    if (isReservedName(user))
        return QStringLiteral("Username \"common\" is kept for the settings of the program,Retry");
    if (password.isEmpty()) return QStringLiteral("Password can not be Null,Retry");
    if (password != confirmation) return QStringLiteral("The confirmation password is not correct,Retry");
    return {};
}

QStringList userNames(Database& db) {
    QStringList names;
    // Rows come in rowid order, which is the order the header's "table order" means.
    Query q(db, Statement("select mepuser from dl_table order by rowid"));
    while (q.step())
        names.append(q.text(0));
    return names;
}

bool matches(Database& db, const QString& user, const QString& password) {
    Query q(db, {QStringLiteral("select 1 from dl_table where mepuser = :u and meppassword = :p"),
                 {{QStringLiteral("u"), user}, {QStringLiteral("p"), password}}});
    // A matching row is enough; the selected value is never read.
    return q.step();
}

bool exists(Database& db, const QString& user) {
    Query q(db, {QStringLiteral("select 1 from dl_table where mepuser = :u"), {{QStringLiteral("u"), user}}});
    return q.step();
}

QString passwordOf(Database& db, const QString& user) {
    Query q(db, {QStringLiteral("select meppassword from dl_table where mepuser = :u order by rowid"),
                 {{QStringLiteral("u"), user}}});
    // When several rows share the name, the one with the lowest rowid gives the password.
    return q.step() ? q.text(0) : QString();
}

void add(Database& db, const QString& user, const QString& password) {
    db.exec({QStringLiteral("insert into dl_table (mepuser, meppassword) values (:u, :p)"),
             {{QStringLiteral("u"), user}, {QStringLiteral("p"), password}}});
}

void change(Database& db, const QString& from, const QString& to, const QString& password) {
    Transaction t(db);
    db.exec({QStringLiteral("update dl_table set mepuser = :new, meppassword = :p where mepuser = :old"),
             {{QStringLiteral("new"), to}, {QStringLiteral("p"), password}, {QStringLiteral("old"), from}}});
    // Renames the owner of the user's Bookmarks in the same transaction, before the commit.
    db.exec({QStringLiteral("update my_address  set \"user\"=:new WHERE \"user\"=:old"),
             {{QStringLiteral("new"), to}, {QStringLiteral("old"), from}}});
    t.commit();
}

void remove(Database& db, const QString& user) {
    Transaction t(db);
    db.exec({QStringLiteral("delete from dl_table where mepuser = :u"), {{QStringLiteral("u"), user}}});
    db.exec({QStringLiteral("delete from my_address  WHERE \"user\"=:u"), {{QStringLiteral("u"), user}}});
    t.commit();
}

} // namespace Accounts
