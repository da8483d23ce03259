#include "store/Schema.h"

#include "store/Database.h"
#include "store/WordIndex.h"

namespace {
const std::array<ColumnDef, ColumnCount> kColumns{{
    {"mylevel", ColType::Text, 20, false},
    {"name", ColType::Text, 100, true},
    {"user", ColType::Text, 20, true},
    {"main_name", ColType::Text, 60, true},
    {"child_name", ColType::Text, 50, true},
    {"address", ColType::Text, 200, true},
    {"number", ColType::Integer, 0, false},
    {"id", ColType::AutoId, 0, false},
    {"mytime", ColType::DateTime, 0, false},
    {"bz", ColType::Text, 80, false},
    {"yndz", ColType::Boolean, 0, false},
    {"yncheck", ColType::Boolean, 0, false},
    {"ynright", ColType::Boolean, 0, false},
    {"other", ColType::Text, 20, false},
}};

// Text columns compare without regard to letter case (NOCASE is made Unicode-aware on our
// connection). Widths are enforced by the database too, so no path can store an oversized value.
const char* kCreate[] = {
    "create table my_address ("
    " mylevel varchar(20) collate nocase check (length(mylevel) <= 20),"
    " \"name\" varchar(100) collate nocase not null check (length(\"name\") <= 100),"
    " \"user\" varchar(20) collate nocase not null check (length(\"user\") <= 20),"
    " main_name varchar(60) collate nocase not null check (length(main_name) <= 60),"
    " child_name varchar(50) collate nocase not null check (length(child_name) <= 50),"
    " address varchar(200) collate nocase not null check (length(address) <= 200),"
    " \"number\" integer,"
    " id integer primary key autoincrement,"
    " mytime datetime,"
    " bz varchar(80) collate nocase check (length(bz) <= 80),"
    " yndz boolean not null default 0,"
    " yncheck boolean not null default 0,"
    " ynright boolean not null default 0,"
    " other varchar(20) collate nocase check (length(other) <= 20)"
    ")",
    // Passwords compare exactly: letter case is part of a password.
    "create table dl_table ("
    " mepuser varchar(20) collate nocase check (length(mepuser) <= 20),"
    " meppassword varchar(20) collate binary check (length(meppassword) <= 20)"
    ")",
};

const char* kIndexes[] = {
    "create index if not exists ix_address_place on my_address (\"user\", main_name, child_name)",
    "create index if not exists ix_address_time on my_address (\"user\", mytime)",
    "create index if not exists ix_address_visits on my_address (\"user\", \"number\")",
    "create index if not exists ix_address_name on my_address (\"user\", \"name\")",
    "create index if not exists ix_address_url on my_address (\"user\", address)",
};
} // namespace

const std::array<ColumnDef, ColumnCount>& bookmarkColumns() {
    return kColumns;
}

const ColumnDef& columnDef(Col c) {
    return kColumns[static_cast<int>(c)];
}

int columnIndex(const QString& name) {
    for (int i = 0; i < ColumnCount; ++i)
        if (name.compare(QLatin1String(kColumns[i].name), Qt::CaseInsensitive) == 0) return i;
    return -1;
}

namespace Schema {

void create(Database& db) {
    BulkWork work(db);
    for (const char* sql : kCreate)
        db.exec(QString::fromLatin1(sql));
    for (const char* sql : kIndexes)
        db.exec(QString::fromLatin1(sql));
    db.exec({QStringLiteral("insert into dl_table (mepuser, meppassword) values (:u, :p)"),
             {{QStringLiteral("u"), QStringLiteral("ADMINISTER")},
              {QStringLiteral("p"), QStringLiteral("admin")}}});
    WordIndex::ensure(db);
}

void verify(Database& db) {
    // Preparing a select of every column fails with the engine's message when the file is not a
    // database, or lacks a table or a column.
    QString cols;
    for (const auto& c : kColumns)
        cols += (cols.isEmpty() ? "\"" : ", \"") + QLatin1String(c.name) + "\"";
    db.prepareOnly("select " + cols + " from my_address limit 0");
    db.prepareOnly(QStringLiteral("select mepuser, meppassword from dl_table limit 0"));
    if (db.isReadOnly()) return;
    for (const char* sql : kIndexes)
        db.exec(QString::fromLatin1(sql));
    WordIndex::ensure(db);
}

} // namespace Schema
