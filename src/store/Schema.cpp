#include "store/Schema.h"
#include "store/BulkWork.h"

#include "platform/Failure.h"
#include "store/Database.h"
#include "store/WordIndex.h"

#include <iterator>

namespace {
const std::array<ColumnDef, ColumnCount> kColumns{{
    {"mylevel", ColType::Text, 20, false},
    {"name", ColType::Text, 100, true},
    {"user", ColType::Text, 20, true},
    {"main_name", ColType::Text, 60, true},
    {"child_name", ColType::Text, 50, true},
    {"address", ColType::Text, 2048, true},
    {"number", ColType::Integer, 0, false},
    {"id", ColType::AutoId, 0, false},
    {"mytime", ColType::DateTime, 0, false},
    {"bz", ColType::Text, 80, false},
    {"yndz", ColType::Boolean, 0, false},
    {"yncheck", ColType::Boolean, 0, false},
    {"ynright", ColType::Boolean, 0, false},
    {"other", ColType::Text, 20, false},
}};

// Text columns compare without regard to letter case, in any alphabet: through the comparison
// TextCompare registers as "unicase" on every connection of ours (the engine's own NOCASE folds ASCII
// letters only, and keeps that meaning). Widths are enforced by the database too, so no path can
// store an oversized value. %1 is the table's name.
const char* kBookmarkTable =
    "create table %1 ("
    " mylevel varchar(20) collate unicase check (length(mylevel) <= 20),"
    " \"name\" varchar(100) collate unicase not null check (length(\"name\") <= 100),"
    " \"user\" varchar(20) collate unicase not null check (length(\"user\") <= 20),"
    " main_name varchar(60) collate unicase not null check (length(main_name) <= 60),"
    " child_name varchar(50) collate unicase not null check (length(child_name) <= 50),"
    " address varchar(2048) collate unicase not null check (length(address) <= 2048),"
    " \"number\" integer,"
    " id integer primary key autoincrement,"
    " mytime datetime,"
    " bz varchar(80) collate unicase check (length(bz) <= 80),"
    " yndz boolean not null default 0,"
    " yncheck boolean not null default 0,"
    " ynright boolean not null default 0,"
    " other varchar(20) collate unicase check (length(other) <= 20)"
    ")";
// Passwords compare exactly: letter case is part of a password.
const char* kAccountTable = "create table %1 ("
                            " mepuser varchar(20) collate unicase check (length(mepuser) <= 20),"
                            " meppassword varchar(20) collate binary check (length(meppassword) <= 20)"
                            ")";

QString tableSql(const char* shape, const char* name) {
    return QString::fromLatin1(shape).arg(QLatin1String(name));
}

qint64 single(Database& db, const QString& sql) {
    Query q(db, Statement(sql));
    return q.step() ? q.value(0).toLongLong() : 0;
}

// Version 1: both tables take the Unicode-aware comparison under its own name (which also rebuilds
// every index in its order: a store whose NOCASE indexes were written in ASCII order by a plain
// connection is repaired), and addresses hold up to 2,048 characters. Rows, ids and the id counter
// are kept; Category and Subcategory names are trimmed.
void toVersion1(Database& db) {
    const qint64 counter = single(db, QStringLiteral("select coalesce(max(seq), 0) from sqlite_sequence "
                                                     "where name = 'my_address'"));
    db.exec(tableSql(kBookmarkTable, "my_address_v1"));
    // Names with blanks around them (from imports of older versions) could not be shown by the tabs
    // and buttons, which show them trimmed: they are kept trimmed from now on.
    const QString columns = columnList();
    QString select = columns;
    for (const char* name : {"main_name", "child_name"})
        select.replace(QLatin1Char('"') + QLatin1String(name) + QLatin1Char('"'),
                       QStringLiteral("case when trim(%1, ' ' || char(9, 10, 13)) <> '' then trim(%1, ' ' || "
                                      "char(9, 10, 13)) else %1 end")
                           .arg(QLatin1String(name)));
    db.exec(QStringLiteral("insert into my_address_v1 (%1) select %2 from my_address order by id")
                .arg(columns, select));
    db.exec(QStringLiteral("drop table my_address"));
    db.exec(QStringLiteral("alter table my_address_v1 rename to my_address"));
    db.exec({QStringLiteral("update sqlite_sequence set seq = max(seq, :c) where name = 'my_address'"),
             {{QStringLiteral("c"), counter}}});
    db.exec(tableSql(kAccountTable, "dl_table_v1"));
    db.exec(QStringLiteral("insert into dl_table_v1 (mepuser, meppassword) select mepuser, meppassword "
                           "from dl_table order by rowid"));
    db.exec(QStringLiteral("drop table dl_table"));
    db.exec(QStringLiteral("alter table dl_table_v1 rename to dl_table"));
}

// The changes from one version of the store to the next, in order: entry i makes version i + 1.
using Migration = void (*)(Database&);
const Migration kMigrations[] = {toVersion1};
const int kVersion = int(std::size(kMigrations));

// The indexes of my_address beside its ids: the tabs, the Subcategory buttons and the grid of a
// Subcategory read the first (a seek from one name to the next), "recently visited" and "most
// visited" the next two, and the duplicate lists by title and by address the last two, which a very
// large insert leaves to the background (those lists are in the same order without them).
struct Index {
    const char* name;
    const char* sql;
    bool later;
};
const Index kIndexes[] = {
    {"ix_address_place",
     "create index if not exists ix_address_place on my_address (\"user\", main_name, child_name)", false},
    {"ix_address_time", "create index if not exists ix_address_time on my_address (\"user\", mytime)", false},
    {"ix_address_visits", "create index if not exists ix_address_visits on my_address (\"user\", \"number\")",
     false},
    {"ix_address_name", "create index if not exists ix_address_name on my_address (\"user\", \"name\")",
     true},
    {"ix_address_url", "create index if not exists ix_address_url on my_address (\"user\", address)", true},
};

// The first of the indexes made later that the store lacks; nothing when none.
const Index* firstMissing(Database& db) {
    for (const Index& index : kIndexes) {
        if (!index.later) continue;
        Query q(db, {QStringLiteral("select 1 from sqlite_master where type = 'index' and name = :n"),
                     {{QStringLiteral("n"), QLatin1String(index.name)}}});
        if (!q.step()) return &index;
    }
    return nullptr;
}
} // namespace

const std::array<ColumnDef, ColumnCount>& bookmarkColumns() {
    return kColumns;
}

const ColumnDef& columnDef(Col c) {
    return kColumns[static_cast<int>(c)];
}

QString columnList(bool withId) {
    QStringList names;
    for (const auto& c : kColumns)
        if (withId || c.type != ColType::AutoId)
            names << QLatin1Char('"') + QLatin1String(c.name) + QLatin1Char('"');
    return names.join(QLatin1String(", "));
}

int columnIndex(const QString& name) {
    for (int i = 0; i < ColumnCount; ++i)
        if (name.compare(QLatin1String(kColumns[i].name), Qt::CaseInsensitive) == 0) return i;
    return -1;
}

namespace Schema {

int version() {
    return kVersion;
}

void create(Database& db) {
    BulkWork work(db);
    db.exec(tableSql(kBookmarkTable, "my_address"));
    db.exec(tableSql(kAccountTable, "dl_table"));
    db.exec(QStringLiteral("pragma user_version = %1").arg(kVersion));
    createIndexes(db);
    db.exec({QStringLiteral("insert into dl_table (mepuser, meppassword) values (:u, :p)"),
             {{QStringLiteral("u"), QStringLiteral("ADMINISTER")},
              {QStringLiteral("p"), QStringLiteral("admin")}}});
    WordIndex::ensure(db);
}

void verify(Database& db) {
    // A store written by a newer version is left exactly as it is.
    const qint64 stored = single(db, QStringLiteral("pragma user_version"));
    if (stored > kVersion)
        throw DbError(QStringLiteral("this store was written by a newer version of Quorvel Bookmark (store "
                                     "version %1; this version reads up to %2). It was left unchanged.")
                          .arg(stored)
                          .arg(kVersion));
    // Preparing a select of every column fails with the engine's message when the file is not a
    // database, or lacks a table or a column.
    QString cols;
    for (const auto& c : kColumns)
        cols += (cols.isEmpty() ? "\"" : ", \"") + QLatin1String(c.name) + "\"";
    db.prepareOnly("select " + cols + " from my_address limit 0");
    db.prepareOnly(QStringLiteral("select mepuser, meppassword from dl_table limit 0"));
    if (db.isReadOnly()) return;
    if (stored < kVersion) {
        Transaction t(db);
        for (qint64 v = stored; v < kVersion; ++v)
            kMigrations[v](db);
        db.exec(QStringLiteral("pragma user_version = %1").arg(kVersion));
        t.commit();
    }
    createIndexesNow(db);
    WordIndex::ensure(db);
    // The others, when a large insert ended before they were made, are made in the background.
    if (firstMissing(db) && !db.startIndexing()) createIndexes(db);
}

void dropIndexes(Database& db) {
    for (const Index& index : kIndexes)
        db.exec(QStringLiteral("drop index if exists %1").arg(QLatin1String(index.name)));
}

void createIndexes(Database& db) {
    for (const Index& index : kIndexes)
        db.exec(QString::fromLatin1(index.sql));
}

void createIndexesNow(Database& db) {
    for (const Index& index : kIndexes)
        if (!index.later) db.exec(QString::fromLatin1(index.sql));
}

bool indexMissing(Database& db) {
    return firstMissing(db) != nullptr;
}

bool createMissingIndex(Database& db) {
    const Index* missing = firstMissing(db);
    if (missing) db.exec(QString::fromLatin1(missing->sql));
    return missing != nullptr;
}

} // namespace Schema
