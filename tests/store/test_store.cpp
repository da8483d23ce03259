/*
 * Tests the store layer end to end. It covers how Database creates, opens, migrates and refuses
 * store files, and how BookmarkList validates and edits rows. It checks that commands and
 * statements stay within one user's rows and that BulkWork, Transaction and RowPipe keep the right
 * rows after a failure. It also checks when change listeners are called and which file modes
 * store, settings and export files get. writeFormerStore builds a store in the previous layout
 * through a raw SQLite handle, so Database's migration runs when the test opens it.
 */
#include "platform/Failure.h"
#include "store/Accounts.h"
#include "store/BookmarkList.h"
#include "store/BulkWork.h"
#include "store/CategoryCommands.h"
#include "store/RowCommands.h"
#include "store/RowPipe.h"
#include "store/RowSet.h"
#include "support/Fixtures.h"
#include "support/TestEnv.h"

#include "platform/ProfileFile.h"
#include "transfer/Exports.h"

#include <sqlite3.h>
#include <sys/stat.h>

namespace {
// Steps the query to its end and collects column col of every row as text; an aggregate gives one
// element, such as {"3"}.
QStringList values(Database& db, const QString& sql, int col = 0) {
    QStringList out;
    Query q(db, Statement(sql));
    while (q.step())
        out << q.text(col);
    return out;
}

// A store as the previous version wrote it (no version, the engine's NOCASE, addresses of 200
// characters), filled through a plain connection: its indexes are in the engine's ASCII order.
void writeFormerStore(const QString& path, const QStringList& statements) {
    // A raw handle, so none of Database's own setup touches the file before the test opens it.
    sqlite3* h = nullptr;
    QVERIFY(sqlite3_open(QFile::encodeName(path).constData(), &h) == SQLITE_OK);
    // The former schema, with nocase columns and length checks, its five indexes and two accounts,
    // runs before the caller's statements.
    QStringList all = {
        "create table my_address ( mylevel varchar(20) collate nocase check (length(mylevel) <= 20), "
        "\"name\" "
        "varchar(100) collate nocase not null check (length(\"name\") <= 100), \"user\" varchar(20) collate "
        "nocase not null check (length(\"user\") <= 20), main_name varchar(60) collate nocase not null check "
        "(length(main_name) <= 60), child_name varchar(50) collate nocase not null check (length(child_name) "
        "<= 50), address varchar(200) collate nocase not null check (length(address) <= 200), \"number\" "
        "integer, id integer primary key autoincrement, mytime datetime, bz varchar(80) collate nocase check "
        "(length(bz) <= 80), yndz boolean not null default 0, yncheck boolean not null default 0, ynright "
        "boolean not null default 0, other varchar(20) collate nocase check (length(other) <= 20))",
        "create table dl_table ( mepuser varchar(20) collate nocase check (length(mepuser) <= 20), "
        "meppassword "
        "varchar(20) collate binary check (length(meppassword) <= 20))",
        "create index ix_address_place on my_address (\"user\", main_name, child_name)",
        "create index ix_address_time on my_address (\"user\", mytime)",
        "create index ix_address_visits on my_address (\"user\", \"number\")",
        "create index ix_address_name on my_address (\"user\", \"name\")",
        "create index ix_address_url on my_address (\"user\", address)",
        "insert into dl_table values ('ADMINISTER', 'admin'), ('Ärzte', 'Pw')"};
    // The first statement that fails stops the helper with the engine's message.
    for (const QString& sql : all + statements) {
        char* error = nullptr;
        const int rc = sqlite3_exec(h, sql.toUtf8().constData(), nullptr, nullptr, &error);
        QVERIFY2(rc == SQLITE_OK, error);
    }
    sqlite3_close(h);
}

// Starts an Insert row filled in every required column, so a test can blank one and see only that
// refusal.
void fillNew(BookmarkList& list, const QString& name = "Title") {
    list.append();
    list.setValue(Col::Rating, "A");
    list.setValue(Col::Title, name);
    list.setValue(Col::User, "ann");
    list.setValue(Col::Category, "News");
    list.setValue(Col::Subcategory, "Daily");
    list.setValue(Col::Address, "http://example.org/");
}
} // namespace

class StoreTest : public QObject {
    Q_OBJECT
  private slots:
    void freshFileHasSchemaAndAdministrator() {
        ProgramDir dir;
        Database db;
        db.open(dir.path());
        QVERIFY(dir.exists("database.mdb"));
        // The first 15 bytes are the SQLite header text.
        QCOMPARE(dir.read("database.mdb").left(15), QByteArray("SQLite format 3"));

        QCOMPARE(values(db, "select name from pragma_table_info('my_address') order by cid"),
                 QStringList({"mylevel", "name", "user", "main_name", "child_name", "address", "number", "id",
                              "mytime", "bz", "yndz", "yncheck", "ynright", "other"}));
        QCOMPARE(values(db, "select name from pragma_table_info('dl_table') order by cid"),
                 QStringList({"mepuser", "meppassword"}));
        // Required columns are the not-null ones; the three flag columns are among them.
        QCOMPARE(
            values(db, "select name from pragma_table_info('my_address') where \"notnull\" order by cid"),
            QStringList(
                {"name", "user", "main_name", "child_name", "address", "yndz", "yncheck", "ynright"}));
        QVERIFY(values(db, "select name from sqlite_master where type='index'").size() >= 3);
        // A new store holds the single account ADMINISTER with password admin.
        QCOMPARE(Accounts::userNames(db), QStringList({"ADMINISTER"}));
        QVERIFY(Accounts::matches(db, "ADMINISTER", "admin"));
        QVERIFY(!Accounts::matches(db, "ADMINISTER", "ADMIN")); // a password keeps its letter case
        // A prefix of the password does not match either.
        QVERIFY(!Accounts::matches(db, "ADMINISTER", "admi"));

        // ids are assigned on insert, and the file reopens with its rows
        const qint64 a = addBookmark(db, {"ann", "News", "Daily", "One", "http://one/"});
        const qint64 b = addBookmark(db, {"ann", "News", "Daily", "Two", "http://two/"});
        QVERIFY(a > 0 && b > a);
        db.close();
        // Reopening shows the rows were written to the file.
        db.open(dir.path());
        QCOMPARE(values(db, "select name from my_address order by id"), QStringList({"One", "Two"}));
    }

    void foreignFileIsNeverChanged_data() {
        QTest::addColumn<QByteArray>("content");
        QTest::addColumn<QString>("message");
        QTest::newRow("text file") << QByteArray("this is not a database, just some text in a file\n")
                                   << "file is not a database";
        QTest::newRow("empty file") << QByteArray() << "the file is empty";
    }
    void foreignFileIsNeverChanged() {
        QFETCH(QByteArray, content);
        QFETCH(QString, message);
        ProgramDir dir;
        dir.write("database.mdb", content);
        Database db;
        try {
            db.open(dir.path());
            QFAIL("opening a foreign file succeeded");
        } catch (const DbError& e) {
            // the message names the file
            QVERIFY2(e.message().startsWith(dir.file("database.mdb") + ": "), qPrintable(e.message()));
            QVERIFY2(e.message().contains(message), qPrintable(e.message()));
        }
        // A failed open leaves the Database closed.
        QVERIFY(!db.isOpen());
        // The whole file is compared byte for byte, so the open wrote nothing.
        QCOMPARE(dir.read("database.mdb"), content);
    }

    // Opening a database file that is not the store, again and again, leaves no file open.
    void failedOpenClosesTheFile() {
        ProgramDir dir;
        {
            // A store Database created itself, made unusable by dropping my_address, so open gets
            // past the file header and fails afterwards.
            Database other;
            other.open(dir.path());
            other.exec(Statement("drop table my_address"));
        }
        // Counts this process's open descriptors through the Linux /proc interface.
        auto openFiles = [] {
            return QDir("/proc/self/fd")
                .entryList(QDir::AllEntries | QDir::System | QDir::NoDotAndDotDot)
                .size();
        };
        const qsizetype before = openFiles();
        for (int i = 0; i < 20; ++i) {
            Database db;
            // Each open throws; a handle left behind by any of the 20 attempts would raise the
            // count.
            QVERIFY_THROWS_EXCEPTION(DbError, db.open(dir.path()));
        }
        QCOMPARE(openFiles(), before);
    }

    void postRefusesEmptyRequiredColumn_data() {
        QTest::addColumn<int>("column");
        QTest::addColumn<QString>("message");
        // Each Col is named in the message by its schema column: Title as name, Category as
        // main_name, and so on.
        QTest::newRow("name") << int(Col::Title) << "Field 'name' must have a value";
        QTest::newRow("user") << int(Col::User) << "Field 'user' must have a value";
        QTest::newRow("main_name") << int(Col::Category) << "Field 'main_name' must have a value";
        QTest::newRow("child_name") << int(Col::Subcategory) << "Field 'child_name' must have a value";
        QTest::newRow("address") << int(Col::Address) << "Field 'address' must have a value";
    }
    void postRefusesEmptyRequiredColumn() {
        QFETCH(int, column);
        QFETCH(QString, message);
        ProgramDir dir;
        Database db;
        db.open(dir.path());
        BookmarkList list(db);
        list.setStatement(Statement("select * from my_address"));
        list.open();
        fillNew(list);
        list.setValue(Col(column), QString());
        try {
            list.post();
            QFAIL("post succeeded");
        } catch (const Failure& e) {
            QCOMPARE(e.message(), message);
        }
        // The refused row stays in Insert with its entered values, so it can be corrected and
        // posted again.
        QCOMPARE(list.state(), BookmarkList::State::Insert);
        QCOMPARE(list.value(Col::Rating).toString(), QString("A")); // what was entered is kept
        QCOMPARE(values(db, "select count(*) from my_address"), QStringList({"0"}));
        // filling the column in lets the same row through
        list.setValue(Col(column), column == int(Col::User) ? "ann" : "x");
        list.post();
        QCOMPARE(list.state(), BookmarkList::State::Browse);
        QCOMPARE(values(db, "select count(*) from my_address"), QStringList({"1"}));
    }

    void postRefusesOverlongValue() {
        ProgramDir dir;
        Database db;
        db.open(dir.path());
        BookmarkList list(db);
        list.setStatement(Statement("select * from my_address"));
        list.open();
        // 101 characters, one over the limit of 100 for name.
        fillNew(list, QString(101, 'x'));
        try {
            list.post();
            QFAIL("post succeeded");
        } catch (const Failure& e) {
            QVERIFY2(e.message().contains("'name'") && e.message().contains("100"), qPrintable(e.message()));
        }
        QCOMPARE(list.state(), BookmarkList::State::Insert);
        QCOMPARE(values(db, "select count(*) from my_address"), QStringList({"0"}));
        // The limit counts characters: 100 "é" are 200 bytes in UTF-8 and are accepted.
        list.setValue(Col::Title, QString(100, QChar(0x00E9))); // 100 characters, 200 bytes
        list.post();
        QCOMPARE(values(db, "select length(name) from my_address"), QStringList({"100"}));
        // the database refuses oversized values from any other path too
        QVERIFY_THROWS_EXCEPTION(DbError,
                                 db.exec(Statement("update my_address set bz = '" + QString(81, 'b') + "'")));
    }

    void appendEditAndLocate() {
        ProgramDir dir;
        Database db;
        db.open(dir.path());
        // Two rows that differ only in the case of the title, with the same address.
        addBookmark(db, {"ann", "News", "Daily", "Home", "http://a/"});
        addBookmark(db, {"ann", "News", "Daily", "home", "http://a/"});
        BookmarkList list(db);
        list.setStatement(ListStatements::bookmarksInitial("ann", "News", "Daily"));
        list.open();
        QCOMPARE(list.rowCount(), 2);
        // The opened list stands on its first row, counted from 1.
        QCOMPARE(list.recNo(), 1);
        QVERIFY(list.locate("home", "http://a/"));
        QCOMPARE(list.value(Col::Title).toString(), QString("home")); // exact, not the first "Home"
        QCOMPARE(list.recNo(), 2);
        // Failed locates, with another letter case or an address missing its slash, leave the
        // current row where it was.
        QVERIFY(!list.locate("HOME", "http://a/"));
        QVERIFY(!list.locate("home", "http://a"));
        QCOMPARE(list.recNo(), 2);

        list.edit();
        list.setValue(Col::Visits, 7);
        list.setValue(Col::Marked, true);
        list.post();
        // collate binary selects only the lower-case row; Visits is stored in number and Marked in
        // yncheck, hence "7/1".
        QCOMPARE(
            values(db, "select number || '/' || yncheck from my_address where name = 'home' collate binary"),
            QStringList({"7/1"}));

        fillNew(list, "Third");
        list.setValue(Col::User, "ann");
        list.post();
        // Posting an appended row adds it to the list, makes it current and gives it the id the
        // store assigned.
        QCOMPARE(list.rowCount(), 3);
        QCOMPARE(list.recNo(), 3);
        QVERIFY(list.value(Col::Id).toLongLong() > 0);
        QCOMPARE(list.value(Col::Subscribed).toBool(), false); // empty flags are stored as false

        list.edit();
        list.setValue(Col::Title, "Changed");
        // cancel drops the edit and restores the posted title.
        list.cancel();
        QCOMPARE(list.value(Col::Title).toString(), QString("Third"));
        list.close();
        // Reopening reads the three rows back from the store.
        list.open();
        QCOMPARE(list.rowCount(), 3);
    }

    void textComparisonIgnoresCase() {
        ProgramDir dir;
        Database db;
        db.open(dir.path());
        for (const char* n : {"Home", "home", "HOME", "Other", "Café", "CAFÉ"})
            addBookmark(db, {"ann", "News", "Daily", QString::fromUtf8(n), "http://x/"});
        // Case-insensitive groups in name order: Café/CAFÉ 2, Home/home/HOME 3, Other 1; the
        // folding covers É and é as well.
        QCOMPARE(values(db, "select count(*) from my_address group by name order by name", 0),
                 QStringList({"2", "3", "1"}));
        QCOMPARE(values(db, "select count(*) from my_address where name = 'HoMe'"), QStringList({"3"}));
        QCOMPARE(values(db, "select count(*) from my_address where name like '%ome%'"), QStringList({"3"}));
        QCOMPARE(values(db, QString::fromUtf8("select count(*) from my_address where name like '%afé'")),
                 QStringList({"2"}));
        // "_" is a one-character wildcard in a plain LIKE.
        QCOMPARE(values(db, "select count(*) from my_address where name like 'h_me'"), QStringList({"3"}));
        // duplicate lists group titles that differ only in letter case
        QCOMPARE(values(db, "select count(*) from my_address where name in (select name from my_address"
                            " group by name having count(name) > 1)"),
                 QStringList({"5"}));
    }

    void ratingsSortByLength() {
        ProgramDir dir;
        Database db;
        db.open(dir.path());
        for (const char* r : {"AAA", "A", "AAAAA", "AA"}) {
            BookmarkFixture b{"ann", "News", "Daily", r, "http://x/"};
            b.rating = r;
            addBookmark(db, b);
        }
        // Each rating is a run of A, and ascending order puts shorter runs first.
        QCOMPARE(values(db, "select mylevel from my_address order by mylevel asc"),
                 QStringList({"A", "AA", "AAA", "AAAAA"}));
    }

    void quotesInValuesAreData() {
        ProgramDir dir;
        Database db;
        db.open(dir.path());
        addAccount(db, "O'Brien", "it's");
        // Quotes in every text column, including a trailing one in the address.
        addBookmark(db, {"O'Brien", "Tom's", "Bob's'", "It's", "http://q/'"});
        addBookmark(db, {"O'Brien", "Other", "x", "y", "http://q/"});
        // OBrien differs only by the missing quote; its rows must not mix with O'Brien's.
        addBookmark(db, {"OBrien", "Tom's", "x", "y", "http://q/"});
        QVERIFY(Accounts::matches(db, "O'Brien", "it's"));
        RowSet cats(db);
        cats.setStatement(ListStatements::categories("O'Brien"));
        cats.open();
        // O'Brien's categories are Other and Tom's, and Tom's sorts second.
        QCOMPARE(cats.rowCount(), 2);
        QCOMPARE(cats.text(1, "main_name"), QString("Tom's"));
        RowSet subs(db);
        // "tom's" matches "Tom's" without regard to case; OBrien's row in Tom's is not counted.
        subs.setStatement(ListStatements::subcategories("O'Brien", "tom's"));
        subs.open();
        QCOMPARE(subs.rowCount(), 1);
        QCOMPARE(subs.text(0, "child_name"), QString("Bob's'"));
        BookmarkList list(db);
        list.setStatement(ListStatements::bookmarksInitial("O'Brien", "Tom's", "Bob's'"));
        list.open();
        QCOMPARE(list.rowCount(), 1);
        QCOMPARE(list.value(Col::Address).toString(), QString("http://q/'"));
    }

    // The one-off statements of the commands touch the given user's rows only.
    void rowCommandsAndStatements_data() {
        QTest::addColumn<QString>("command");
        QTest::addColumn<QStringList>("result"); // what the command gives, then ann's and bob's rows
        QTest::newRow("marked addresses") << "marked" << QStringList({"http://a1/", "|", "a1 a2 a3", "b1"});
        QTest::newRow("subscribed addresses") << "subscribed" << QStringList({"|", "a1 a2 a3", "b1"});
        QTest::newRow("address of a row") << "address" << QStringList({"http://a2/", "|", "a1 a2 a3", "b1"});
        QTest::newRow("address of another's row")
            << "address of bob's" << QStringList({"|", "a1 a2 a3", "b1"});
        QTest::newRow("delete") << "delete" << QStringList({"2", "|", "a3", "b1"});
        QTest::newRow("rename a Subcategory") << "rename" << QStringList({"2", "|", "a1 a2 a3", "b1"});
        QTest::newRow("visit") << "visit" << QStringList({"true", "|", "a1 a2 a3", "b1"});
    }
    void rowCommandsAndStatements() {
        QFETCH(QString, command);
        QFETCH(QStringList, result);
        ProgramDir dir;
        Database db;
        db.open(dir.path());
        BookmarkFixture a1{"ann", "News", "Bob's", "a1", "http://a1/"};
        a1.marked = true;
        const qint64 id1 = addBookmark(db, a1);
        const qint64 id2 = addBookmark(db, {"ann", "News", "Bob's", "a2", "http://a2/"});
        addBookmark(db, {"ann", "Work", "Bob's", "a3", "http://a3/"});
        const qint64 idb = addBookmark(db, {"bob", "News", "Bob's", "b1", "http://b1/"});
        QStringList got;
        auto read = [&](const Statement& st) {
            RowSet q(db);
            q.setStatement(st);
            q.open();
            for (int i = 0; i < q.rowCount(); ++i)
                got << q.text(i, "address");
        };
        // Each command runs for ann; got holds its result, a separator, then ann's and bob's
        // remaining titles.
        if (command == "marked") read(ListStatements::flaggedAddresses("ann", true));
        if (command == "subscribed") read(ListStatements::flaggedAddresses("ann", false));
        if (command == "address") read(ListStatements::addressOf("ann", id2));
        // bob's id asked for as ann yields no address.
        if (command == "address of bob's") read(ListStatements::addressOf("ann", idb));
        // Of three ids, one is bob's: only ann's two rows are deleted, and 2 is returned.
        if (command == "delete") got << QString::number(RowCommands::deleteIds(db, "ann", {id1, id2, idb}));
        // "news" matches the category News; only ann's two Bob's rows under News change, while her
        // Work row and bob's row keep Bob's.
        if (command == "rename")
            got << QString::number(CategoryCommands::renameSubcategory(db, "ann", "news", "Bob's", "It's"));
        if (command == "visit")
            got << (RowCommands::countVisit(db, "ann", id1, QDateTime::currentDateTime()) ? "true" : "false");
        got << "|" << values(db, "select group_concat(name, ' ') from my_address where user = 'ann'")
            << values(db, "select group_concat(name, ' ') from my_address where user = 'bob'");
        QCOMPARE(got, result);
        if (command == "rename")
            QCOMPARE(values(db, "select child_name from my_address order by id"),
                     QStringList({"It's", "It's", "Bob's", "Bob's"}));
        if (command == "visit")
            QCOMPARE(values(db, "select coalesce(number, 0) from my_address order by id"),
                     QStringList({"1", "0", "0", "0"}));
    }

    void bulkWorkKeepsRowsBeforeAFailure() {
        ProgramDir dir;
        Database db;
        db.open(dir.path());
        // BulkWork lives inside the try, so the exception ends its scope after "first" was
        // written.
        try {
            BulkWork work(db);
            addBookmark(db, {"ann", "A", "B", "first", "http://1/"});
            addBookmark(db, {"ann", "A", "B", QString(101, 'n'), "http://2/"}); // too long
            QFAIL("the oversized row was stored");
        } catch (const DbError& e) {
            QVERIFY2(e.message().contains("constraint", Qt::CaseInsensitive), qPrintable(e.message()));
        }
        // Leaving the scope through the exception kept the row stored before the refused one.
        QCOMPARE(values(db, "select name from my_address"), QStringList({"first"}));
    }

    // Rows made in a thread are stored in the order made; a row refused while they are made ends the
    // work with the rows before it stored, and a refusal of the store stops the making side.
    void rowPipeStoresInOrderUntilAFailure() {
        ProgramDir dir;
        Database db;
        db.open(dir.path());
        // Each row is titled by its number, except row 700, whose 101-character title is one over
        // the limit.
        auto rowOf = [](int i) {
            BookmarkRow r;
            r[Col::User] = "ann";
            r[Col::Category] = "A";
            r[Col::Subcategory] = "B";
            r[Col::Title] = i == 700 ? QString(101, 'n') : QString::number(i); // 700 is too long
            r[Col::Address] = QString("http://%1/").arg(i);
            return r;
        };
        // The storing side throws at 500 rows, at 700, or never.
        for (const int stopAt : {500, 700, 2000}) {
            db.exec(Statement("delete from my_address"));
            RowInserter rows(db);
            int made = 0, storedRows = 0;
            QString failure;
            try {
                BulkWork work(db);
                RowPipe::runBatches(
                    [&](const RowPipe::Push& push) {
                        // made counts pushed rows; the loop returns as soon as push reports false.
                        for (int i = 0; i < 2000; ++i, ++made)
                            if (!push(RowInserter::encode(rowOf(i)))) return;
                    },
                    [&](const std::vector<RowInserter::Encoded>& batch) {
                        for (const RowInserter::Encoded& row : batch) {
                            // Throws from the storing side once stopAt rows are stored.
                            if (storedRows == stopAt) throw DbError("the store is full");
                            rows.insert(row);
                            ++storedRows;
                        }
                    });
            } catch (const Failure& e) {
                failure = e.message();
            }
            // 500 when the storing side throws first, otherwise the 700 rows before the too-long
            // one.
            const int expected = qMin(stopAt, 700);
            QCOMPARE(values(db, "select count(*) from my_address"), QStringList({QString::number(expected)}));
            // The last stored title is expected − 1, e.g. "499", so the rows were stored in the
            // order they were made.
            QCOMPARE(values(db, "select name from my_address order by id desc limit 1"),
                     QStringList({QString::number(expected - 1)}));
            if (stopAt == 500) {
                QCOMPARE(failure, QString("the store is full"));
                // The making side stopped early because push refused further rows.
                QVERIFY2(made < 2000, "the making side went on after the store gave up");
            } else {
                // With stopAt 700, row 700 never reaches the storing lambda, or that run would end
                // with "the store is full"; the refusal of its length ends the work.
                QCOMPARE(failure, QString("Field 'name' is too long: it holds at most 100 characters"));
            }
        }
    }

    // Views are told of a change once it is kept: once per statement outside a transaction, once
    // per committed transaction however many rows it wrote, never for a rolled back one or a read.
    void changesAreToldOnceKept() {
        ProgramDir dir;
        Database db;
        db.open(dir.path());
        QList<unsigned> told;
        // Records the flags passed on each call.
        db.setChangeListener([&told](unsigned changed) { told.append(changed); });

        addBookmark(db, {"ann", "A", "B", "one", "http://1/"});
        QCOMPARE(told, QList<unsigned>({Database::BookmarksChanged}));
        told.clear();
        {
            // Destroyed without commit, so its insert and update are rolled back and nothing is
            // told.
            Transaction t(db);
            addBookmark(db, {"ann", "A", "B", "two", "http://2/"});
            db.exec("update my_address set name = 'uno' where name = 'one'");
            QVERIFY(told.isEmpty());
        } // rolled back
        QVERIFY(told.isEmpty());
        QCOMPARE(values(db, "select name from my_address"), QStringList({"one"}));
        {
            // Five hundred inserts tell nothing while the scope is open, and once after it ends.
            BulkWork work(db);
            RowInserter in(db);
            BookmarkRow r;
            r[Col::User] = "ann";
            r[Col::Category] = "A";
            r[Col::Subcategory] = "B";
            r[Col::Address] = "http://x/";
            for (int i = 0; i < 500; ++i) {
                r[Col::Title] = QString("row %1").arg(i);
                in.insert(r);
            }
            QVERIFY(told.isEmpty());
        }
        QCOMPARE(told, QList<unsigned>({Database::BookmarksChanged}));
        told.clear();
        // A read tells nothing.
        values(db, "select count(*) from my_address");
        QVERIFY(told.isEmpty());
        // A write to dl_table is reported as AccountsChanged.
        db.exec({"insert into dl_table (mepuser, meppassword) values (:u, :p)", {{"u", "bob"}, {"p", "x"}}});
        QCOMPARE(told, QList<unsigned>({Database::AccountsChanged}));
    }

    // A store of the previous version opens and is brought to this version in one step: every row and
    // id stays, names are trimmed, non-ASCII names are found through every index, and addresses may
    // now be longer.
    void formerStoreMigrates() {
        ProgramDir dir;
        QStringList rows;
        // Places with non-ASCII names, names that differ only in case, and names padded with
        // blanks, 30 rows each.
        const char* places[][2] = {
            {"Äpfel", "Süß"}, {"äpfel2", "x"}, {" Spaced ", " In "}, {"Zoo", "Öl"}, {"apfel", "a"}};
        int id = 0;
        for (const auto& p : places)
            for (int i = 0; i < 30; ++i)
                rows << QString(
                            "insert into my_address (id, \"name\", \"user\", main_name, child_name, address, "
                            "mytime, yndz) values (%1, 'T%1', 'Ärzte', '%2', '%3', 'http://h/%1', "
                            "'2020-01-02 03:04:05', 1)")
                            .arg(++id)
                            .arg(QString::fromUtf8(p[0]), QString::fromUtf8(p[1]));
        // Row 500 is inserted and deleted, so the former autoincrement counter stands at 500 while
        // the largest id is 150.
        rows << "insert into my_address (id, \"name\", \"user\", main_name, child_name, address) values "
                "(500, 'gone', 'Ärzte', 'x', 'y', 'z')"
             << "delete from my_address where id = 500";
        writeFormerStore(dir.file("database.mdb"), rows);
        Database db;
        db.open(dir.path());
        QCOMPARE(values(db, "pragma user_version"), QStringList({"1"}));
        QCOMPARE(values(db, "pragma integrity_check"), QStringList({"ok"}));
        // 150 rows with ids 1 to 150 sum to 11325 (150 × 151 / 2), and every yndz is 1.
        QCOMPARE(values(db, "select count(*) || ' ' || sum(id) || ' ' || sum(yndz) from my_address"),
                 QStringList({"150 11325 150"}));
        // each place through the index and without it, in any letter case
        for (const char* name : {"äpfel", "ÄPFEL2", "Spaced", "zoo", "APFEL"}) {
            const QString n = QString::fromUtf8(name);
            // The user is written 'ärzte' and each name in another case, and each is counted both
            // through the place index and past it.
            const QString where = "where \"user\" = 'ärzte' and main_name = '" + n + "'";
            QCOMPARE(values(db, "select count(*) from my_address indexed by ix_address_place " + where),
                     QStringList({"30"}));
            QCOMPARE(values(db, "select count(*) from my_address not indexed " + where), QStringList({"30"}));
        }
        // The blanks around " Spaced " and " In " were trimmed.
        QCOMPARE(values(db, "select distinct child_name from my_address where main_name = 'Spaced'"),
                 QStringList({"In"}));
        // Account names also compare without case beyond ASCII.
        QCOMPARE(values(db, "select count(*) from dl_table where mepuser = 'ÄRZTE'"), QStringList({"1"}));
        // An address of 9 + 2039 = 2048 characters, far above the former limit of 200.
        const qint64 next = addBookmark(db, {"Ärzte", "Zoo", "Öl", "Long", "http://l/" + QString(2039, 'l')});
        QCOMPARE(next, 501); // the id counter survived
        // a second open finds nothing to do
        db.close();
        db.open(dir.path());
        QCOMPARE(values(db, "select count(*) from my_address"), QStringList({"151"}));
    }

    // A store written by a newer version is refused with a message, and left byte for byte.
    void newerStoreIsRefused() {
        // A store written by this code, then marked user_version 7, above the version it reads.
        ProgramDir dir;
        {
            Database db;
            db.open(dir.path());
            addBookmark(db, {"ann", "News", "Daily", "Paper", "http://paper/"});
            db.exec(Statement("pragma user_version = 7"));
        }
        // The whole file before the refused open, compared after it.
        const QByteArray before = dir.read("database.mdb");
        Database db;
        try {
            db.open(dir.path());
            QFAIL("a newer store was opened");
        } catch (const DbError& e) {
            QVERIFY2(
                e.message().contains("written by a newer version of Quorvel Bookmark (store version 7; this "
                                     "version reads up to 1). It was left unchanged."),
                qPrintable(e.message()));
        }
        QCOMPARE(dir.read("database.mdb"), before);
    }

    // Files that hold passwords or Bookmarks are their owner's alone: a new store (and its journal), a
    // new settings file, an export; a store that others could read is made private when it opens; a
    // file written over keeps its mode.
    void filesAreTheirOwnersAlone() {
        // Returns the permission bits of path, or -1 when stat fails.
        auto mode = [](const QString& path) {
            struct stat st;
            return ::stat(QFile::encodeName(path).constData(), &st) == 0 ? int(st.st_mode & 07777) : -1;
        };
        ProgramDir dir;
        {
            Database db;
            db.open(dir.path());
            QCOMPARE(mode(dir.file("database.mdb")), 0600);
            Transaction t(db);
            addBookmark(db, {"ann", "News", "Daily", "Paper", "http://paper/"});
            // The journal exists while the transaction is open, and it is created with 0600 as
            // well.
            QCOMPARE(mode(dir.file("database.mdb-journal")), 0600);
            t.commit();
        }
        // In Qt's flags this widens the store to 0644, readable by group and others.
        QFile::setPermissions(dir.file("database.mdb"), QFileDevice::Permissions(0x6444));
        {
            Database db;
            db.open(dir.path());
        }
        // Opening narrowed it back to the owner.
        QCOMPARE(mode(dir.file("database.mdb")), 0600);

        ProfileDocument settings;
        settings.set("common", "browser", "/bin/sh");
        settings.save(dir.file("myini.ini"));
        Exports::writeFile(dir.file("out.htm"), "<DL><p>");
        QCOMPARE(mode(dir.file("myini.ini")), 0600);
        QCOMPARE(mode(dir.file("out.htm")), 0600);
        // Widens the export to 0644; writing over it keeps that mode, while a new file gets 0600.
        QFile::setPermissions(dir.file("out.htm"), QFileDevice::Permissions(0x6644));
        Exports::writeFile(dir.file("out.htm"), "<DL><p>again");
        QCOMPARE(mode(dir.file("out.htm")), 0644);
    }

    // A store file written by the previous version opens, is migrated and keeps every row, account
    // and id; its word index answers afterwards.
    void formerStoreFileMigrates() {
        ProgramDir dir;
        // A store file saved by the previous version, taken from the test data directory.
        QVERIFY(QFile::copy(QStringLiteral(QUORVEL_TEST_DATA "/version0.mdb"), dir.file("database.mdb")));
        QFile::setPermissions(dir.file("database.mdb"), QFileDevice::ReadOwner | QFileDevice::WriteOwner);
        Database db;
        db.open(dir.path());
        QCOMPARE(values(db, "pragma user_version"), QStringList({"1"}));
        QCOMPARE(values(db, "pragma integrity_check"), QStringList({"ok"}));
        QCOMPARE(values(db, "select mepuser || '/' || meppassword from dl_table order by rowid"),
                 QStringList({"ADMINISTER/admin", "Ärzte/Pw", "bob/secret"}));
        // Every column of every row survives; a null bz shows as "-".
        QCOMPARE(
            values(db, "select id || '|' || \"user\" || '|' || main_name || '|' || child_name || '|' || name "
                       "|| '|' || address || '|' || mytime || '|' || number || '|' || yndz || yncheck || '|' "
                       "|| coalesce(bz, '-') from my_address order by id"),
            QStringList(
                {"1|Ärzte|Äpfel|Süß|Apfelkuchen|http://kuchen.example/|2024-03-01 10:00:00|3|10|süß",
                 "2|Ärzte|äpfel2|x|Zweite|http://zwei.example/|2024-03-02 11:00:00|0|01|-",
                 "3|Ärzte|Spaced|In|Imported with blanks|http://blank.example/|2024-03-03 12:00:00|1|00|-",
                 "4|Ärzte|Zoo|Öl|Oil|http://oil.example/?a=1&b=2|2024-03-04 13:00:00|7|11|memo",
                 "5|ADMINISTER|News|Daily|Paper|http://paper.example/|2024-03-05 14:00:00|2|00|-",
                 "6|bob|Work|Docs|Manual|http://manual.example/|2024-03-06 15:00:00|5|01|-"}));
        // Found through the place index with the user and category written in other letter cases.
        QCOMPARE(
            values(db, "select count(*) from my_address indexed by ix_address_place where \"user\" = 'ärzte' "
                       "and main_name = 'ÄPFEL'"),
            QStringList({"1"}));
        // The next id is 8 although the largest id is 6, so the file's autoincrement counter
        // carried over.
        QCOMPARE(addBookmark(db, {"bob", "Work", "Docs", "New", "http://new/"}), qint64(8));
        // The word index is ready after the migration.
        QVERIFY(db.wordIndexReady());
    }
};

QUORVEL_TEST_MAIN(StoreTest)
#include "test_store.moc"
