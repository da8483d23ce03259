#include "store/BookmarkList.h"
#include "store/BulkWork.h"
#include "store/CategoryCommands.h"
#include "store/ListBuilder.h"
#include "store/SearchHalves.h"
#include "store/TextCompare.h"
#include "store/WordIndex.h"
#include "support/Fixtures.h"
#include "support/TestEnv.h"

#include <sqlite3.h>

using namespace ListBuilder;

namespace {
struct Columns {
    bool title, content, description;
};
const Columns kAll{true, true, true};

Options search(const QString& keywords, Columns c = kAll) {
    Options o;
    o.user = "ann";
    o.keywords = keywords;
    o.inTitle = c.title;
    o.inContent = c.content;
    o.inDescription = c.description;
    o.field = "name";
    o.order = "asc";
    return o;
}

QStringList titlesOf(Database& db, const Statement& st) {
    QStringList out;
    Query q(db, st);
    while (q.step())
        out << q.text(1);
    return out;
}

// The titles the keyword list shows, through the word index and through every row; they must agree.
QStringList found(Database& db, const QString& keywords, Columns c = kAll) {
    const Statement st = build(View::Keyword, search(keywords, c));
    const QStringList scanned = titlesOf(db, st);
    if (st.indexedText.isEmpty()) return scanned;
    const QStringList indexed = titlesOf(db, WordIndex::prepare(db, st));
    if (indexed != scanned) return {"index: " + indexed.join('|'), "scan: " + scanned.join('|')};
    BookmarkList list(db); // the grid's list reads through the index
    list.setStatement(st);
    list.open();
    QStringList listed;
    for (int i = 0; i < list.rowCount(); ++i)
        listed << list.row(i).text(Col::Title);
    if (listed != scanned) return {"list: " + listed.join('|')};
    return indexed;
}

void fill(Database& db) {
    const QList<QStringList> rows = {
        {"Straße Berlin", "https://strasse.example/", "Reise"},
        {"ΣΊΣΥΦΟΣ μύθος", "http://greek/", "ο σοφός"},
        {"Новости дня", "https://news.example.ru/", ""},
        {"100% pure_juice", "http://juice/", "50% off"},
        {"it's raining", "http://rain/", "quote \"double\""},
        {QString("Kelvin %1 scale").arg(QChar(0x212A)), "http://kelvin/", ""},
        {QString::fromUtf8("Georgian \u1CA5\u1C90\u1CA0\u1C97\u1CA3\u1C9A\u1C98"), "http://ge/",
         QString::fromUtf8("\u10E5\u10D0\u10E0\u10D7\u10E3\u10DA\u10D8")},
        {"Plain News", "http://plain/", "daily NEWS digest"},
        {"Ärger mit Ünïcödé", "http://umlaut/", ""},
        {QString::fromUtf8("Party \U0001F389\U0001F389time"), "http://party/", ""},
    };
    for (const QStringList& r : rows)
        addBookmark(db, {"ann", "Cat", "Sub", r[0], r[1], "A", r[2]});
    addBookmark(db, {"bob", "Cat", "Sub", "News for bob", "http://bob-news/"});
}

qint64 single(Database& db, const QString& sql) {
    Query q(db, Statement(sql));
    return q.step() ? q.integer(0) : -1;
}

void rawSql(const QString& dir, const char* sql) {
    sqlite3* h = nullptr;
    QVERIFY(sqlite3_open(QFile::encodeName(dir + "/database.mdb").constData(), &h) == SQLITE_OK);
    TextCompare::install(h); // another program of ours
    char* error = nullptr;
    const int rc = sqlite3_exec(h, sql, nullptr, nullptr, &error);
    const QString message = error ? QString::fromUtf8(error) : QString();
    sqlite3_free(error);
    sqlite3_close(h);
    QVERIFY2(rc == SQLITE_OK, qPrintable(message));
}
} // namespace

class WordIndexTest : public QObject {
    Q_OBJECT

  private slots:
    // The keyword list answers the same rows through the index as through every row.
    void sameRowsAsTheScan_data() {
        QTest::addColumn<QString>("keywords");
        QTest::addColumn<int>("columns"); // 7 all, 1 title, 2 content, 4 description
        QTest::addColumn<QStringList>("titles");
        QTest::addColumn<bool>("indexed");
        const QStringList news{"Plain News", "Новости дня"};
        QTest::newRow("plain word") << "news" << 7 << news << true;
        QTest::newRow("title only") << "NEWS" << 1 << QStringList{"Plain News"} << true;
        QTest::newRow("content only") << "news" << 2 << QStringList{"Новости дня"} << true;
        QTest::newRow("description only") << "news" << 4 << QStringList{"Plain News"} << true;
        QTest::newRow("too short for the index") << "ne" << 7 << news << false;
        QTest::newRow("Cyrillic, other case") << "ОСТИ" << 7 << QStringList{"Новости дня"} << true;
        QTest::newRow("Greek final sigma") << "σίσυφος" << 7 << QStringList{"ΣΊΣΥΦΟΣ μύθος"} << true;
        QTest::newRow("Greek capitals") << "ΣΟΦΌΣ" << 7 << QStringList{"ΣΊΣΥΦΟΣ μύθος"} << true;
        QTest::newRow("sharp s") << "STRAßE" << 7 << QStringList{"Straße Berlin"} << true;
        QTest::newRow("ss in the address") << "STRASSE" << 2 << QStringList{"Straße Berlin"} << true;
        QTest::newRow("Georgian capitals found by small letters")
            << QString::fromUtf8("\u10E5\u10D0\u10E0\u10D7") << 1
            << QStringList{"Georgian ᲥᲐᲠᲗᲣᲚᲘ"} << true;
        QTest::newRow("Kelvin sign") << QString("%1ELVIN").arg(QChar(0x212A)) << 7
                                     << QStringList{QString("Kelvin %1 scale").arg(QChar(0x212A))} << true;
        QTest::newRow("umlauts") << "äRGER ÜNÏ" << 7 << QStringList{"Ärger mit Ünïcödé"} << true;
        QTest::newRow("percent") << "100%" << 7 << QStringList{"100% pure_juice"} << true;
        QTest::newRow("percent alone") << "%" << 7 << QStringList{"100% pure_juice"} << false;
        QTest::newRow("underscore is a character")
            << "pure_juice" << 7 << QStringList{"100% pure_juice"} << true;
        QTest::newRow("underscore is not any character") << "pure-juice" << 7 << QStringList{} << true;
        QTest::newRow("single quote") << "it''s" << 7 << QStringList{"it's raining"} << true;
        QTest::newRow("double quotes") << "\"double\"" << 4 << QStringList{"it's raining"} << true;
        QTest::newRow("three keywords") << "plain daily digest" << 7 << QStringList{"Plain News"} << true;
        QTest::newRow("short and long keywords") << "n dig" << 7 << QStringList{"Plain News"} << true;
        QTest::newRow("outside the Basic Plane")
            << QString::fromUtf8("\U0001F389TIME") << 7
            << QStringList{QString::fromUtf8("Party \U0001F389\U0001F389time")} << true;
        QTest::newRow("nothing") << "zzz-nothing" << 7 << QStringList{} << true;
    }
    void sameRowsAsTheScan() {
        QFETCH(QString, keywords);
        QFETCH(int, columns);
        QFETCH(QStringList, titles);
        QFETCH(bool, indexed);
        ProgramDir dir;
        Database db;
        db.open(dir.path());
        fill(db);
        QVERIFY(db.wordIndexReady());
        const Columns c{bool(columns & 1), bool(columns & 2), bool(columns & 4)};
        QCOMPARE(!build(View::Keyword, search(keywords, c)).indexedText.isEmpty(), indexed);
        QCOMPARE(found(db, keywords, c), titles);
    }

    // Every way of writing keeps the index in step: the program's own edits, deletes, copies and
    // imports, and another program's statements.
    void writesKeepTheIndexInStep() {
        ProgramDir dir;
        {
            Database db;
            db.open(dir.path());
            fill(db);
            QCOMPARE(found(db, "news"), QStringList({"Plain News", "Новости дня"}));

            BookmarkList list(db);
            list.setOwner("ann");
            list.setStatement(build(View::Keyword, search("plain")));
            list.open();
            list.edit();
            list.setValue(Col::Title, "Plain Views");
            list.setValue(Col::Description, "weekly");
            list.post();
            db.exec({"delete from my_address where \"name\" = :n", {{"n", QString("Новости дня")}}});
            CategoryCommands::copySubcategory(db, "ann", "Cat", "Sub", "Copy");
            BookmarkRow row;
            row[Col::User] = "ann";
            row[Col::Category] = "Cat";
            row[Col::Subcategory] = "Imported";
            row[Col::Title] = "Imported news";
            row[Col::Address] = "http://imported/";
            RowInserter(db).insert(row);
            // each title now twice: the copy
            QCOMPARE(found(db, "news"), QStringList({"Imported news"}));
            QCOMPARE(found(db, "views"), QStringList({"Plain Views", "Plain Views"}));
            QCOMPARE(found(db, "weekly"), QStringList({"Plain Views", "Plain Views"}));
            QCOMPARE(found(db, "juice").size(), 2);
        }
        // another program, without the index: an update, and a row put back under an old id
        rawSql(dir.path(), "update my_address set bz = 'headline news' where \"name\" = 'Straße Berlin';"
                           "insert into my_address (id, \"name\", \"user\", main_name, child_name, address) "
                           "values (3, 'Old id news', 'ann', 'Cat', 'Sub', 'http://old/')");
        Database db;
        db.open(dir.path());
        QCOMPARE(found(db, "news"),
                 QStringList({"Imported news", "Old id news", "Straße Berlin", "Straße Berlin"}));
        QCOMPARE(single(db, "select count(*) from bookmark_words"),
                 single(db, "select count(*) from my_address"));
    }

    // A store from before the index gets it when it is opened; a damaged index is built again, and
    // the search answers rightly meanwhile.
    void missingAndDamagedIndex() {
        ProgramDir dir;
        {
            Database db;
            db.open(dir.path());
            fill(db);
        }
        rawSql(dir.path(), "drop trigger bookmark_words_update;"
                           "drop trigger bookmark_words_delete; drop table bookmark_words;"
                           "drop table bookmark_words_state; drop table bookmark_words_queue;"
                           "insert into my_address (\"name\", \"user\", main_name, child_name, address) "
                           "values ('Late news', 'ann', 'Cat', 'Sub', 'http://late/')");
        {
            Database db;
            db.open(dir.path());
            QVERIFY(db.wordIndexReady());
            QCOMPARE(single(db, "select count(*) from bookmark_words"), 12);
            QCOMPARE(found(db, "news"), QStringList({"Late news", "Plain News", "Новости дня"}));
        }
        // rows lost from the index
        rawSql(dir.path(), "delete from bookmark_words_docsize where id > 2");
        {
            Database db;
            db.open(dir.path());
            QTRY_VERIFY(!db.indexing()); // the counts are compared and the index built anew in the background
            QCOMPARE(single(db, "select count(*) from bookmark_words"), 12);
            QCOMPARE(found(db, "news"), QStringList({"Late news", "Plain News", "Новости дня"}));
        }
        // pages of the index overwritten while the program runs
        Database db;
        db.open(dir.path());
        QTRY_VERIFY(!db.indexing());
        db.exec("update bookmark_words_data set block = x'ffffffffffff' where id > 1");
        BookmarkList list(db);
        list.setStatement(build(View::Keyword, search("news")));
        list.open();
        QCOMPARE(list.rowCount(), 3);
        QVERIFY(db.wordIndexReady());
        QCOMPARE(found(db, "news"), QStringList({"Late news", "Plain News", "Новости дня"}));
    }

    // Many new rows (an import) are indexed in the background: meanwhile a search reads every row and
    // finds the same, the store's connection writes as usual, a close stops the work and the next open
    // goes on with it; at the end the index holds every row.
    void manyRowsAreIndexedInTheBackground() {
        ProgramDir dir;
        const int many = int(WordIndex::kRowsAtOnce) * 3;
        auto listed = [](Database& db, const QString& keywords) {
            BookmarkList list(db);
            list.setStatement(build(View::Keyword, search(keywords)));
            list.open();
            QStringList titles;
            for (int i = 0; i < list.rowCount(); ++i)
                titles << list.row(i).text(Col::Title);
            return titles;
        };
        auto addMany = [](Database& db, int from, int count) {
            BulkWork work(db);
            RowInserter rows(db);
            BookmarkRow row;
            row[Col::User] = "ann";
            row[Col::Category] = "Bulk";
            row[Col::Subcategory] = "Rows";
            for (int i = from; i < from + count; ++i) {
                row[Col::Title] = QString("Bulk page %1").arg(i);
                row[Col::Address] = QString("http://bulk.example/%1").arg(i);
                rows.insert(row);
            }
        };
        {
            Database db;
            db.open(dir.path());
            fill(db);
            QVERIFY(!db.indexing());
            addMany(db, 0, many);
            // the search starts the work and meanwhile reads the rows not indexed yet one by one
            QCOMPARE(listed(db, "page 4242"), QStringList({"Bulk page 4242"}));
            QVERIFY(db.indexing());
            QCOMPARE(listed(db, "news"), QStringList({"Plain News", "Новости дня"}));
            // the store's own connection writes beside the work
            addMany(db, many, 10);
            db.exec({"update my_address set \"name\" = 'Bulk page renamed' where \"name\" = 'Bulk page 7'"});
            db.exec({"delete from my_address where \"name\" = 'Bulk page 8'"});
            QCOMPARE(listed(db, "renamed"), QStringList({"Bulk page renamed"}));
            QCOMPARE(listed(db, "page 4242"), QStringList({"Bulk page 4242"}));
            // a close in the middle stops it
            db.close();
        }
        Database db;
        db.open(dir.path()); // goes on where it stopped
        QTRY_VERIFY_WITH_TIMEOUT(!db.indexing(), 20000);
        QCOMPARE(single(db, "select count(*) from bookmark_words"),
                 single(db, "select count(*) from my_address"));
        QCOMPARE(
            single(db,
                   "select count(*) from my_address where id > (select indexed from bookmark_words_state)"),
            0);
        QCOMPARE(single(db, "select count(*) from bookmark_words_queue"), 0);
        QVERIFY(WordIndex::prepareWithoutWaiting(db, build(View::Keyword, search("renamed"))).has_value());
        QCOMPARE(found(db, "renamed"), QStringList({"Bulk page renamed"}));
        QCOMPARE(found(db, "page 4242"), QStringList({"Bulk page 4242"}));
        QCOMPARE(listed(db, QString("page %1").arg(many + 9)),
                 QStringList({QString("Bulk page %1").arg(many + 9)}));
    }

    // A large store reads a keyword list in two halves of its ids at once and merges them: the rows
    // and their order are those of the search through every row, for each sorting of the list (rows
    // equal in the sorted column, letter case aside, in the order of their ids; nothing first).
    void largeStoreReadsTwoHalves() {
        ProgramDir dir;
        Database db;
        db.open(dir.path());
        const QStringList titles{"kernel Beta",  "KERNEL alpha", "Kernel alpha",
                                 "kernel ÄRGER", "kernel ärger", "kernel zeta",
                                 "Kernel Émile", "kernel 10",    "kernel 9"};
        const QList<QVariant> visits{QVariant(), 3, 0, 3, QVariant(), 12, 3, 0, 7};
        const QList<QVariant> ratings{"AAA", QVariant(), "A", "aaa", "A", QVariant(), "AAAAA", "a", "AA"};
        // Ids spread from 1 to 400,000, the rows of both halves interleaved in every sorted column.
        for (int k = 0; k < 90; ++k) {
            const int t = (k * 7) % int(titles.size());
            db.exec({"insert into my_address (id, \"user\", main_name, child_name, \"name\", address, "
                     "\"number\", "
                     "mylevel) values (:id, :u, 'Cat', 'Sub', :n, :a, :v, :r)",
                     {{"id", 1 + qint64(k) * 400000 / 89},
                      {"u", k % 10 == 3 ? "bob" : "ann"},
                      {"n", k % 9 == 4 ? QString("other %1").arg(k) : titles[t]},
                      {"a", QString("http://x/%1").arg(k)},
                      {"v", visits[(k * 5) % int(visits.size())]},
                      {"r", ratings[(k * 4) % int(ratings.size())]}}});
        }
        const auto sortedIds = [](QList<qint64> ids) {
            std::sort(ids.begin(), ids.end());
            return ids;
        };
        const auto ids = [](const PackedRows& rows) {
            QList<qint64> out;
            for (int i = 0; i < rows.size(); ++i)
                out << rows.id(i);
            return out;
        };
        for (const char* field : {"name", "number", "mylevel"})
            for (const char* order : {"asc", "desc"}) {
                Options o = search("kernel");
                o.field = field;
                o.order = order;
                const Statement st = build(View::Keyword, o);
                const Statement indexed = WordIndex::prepare(db, st);
                QList<qint64> scanned, inOnePiece;
                for (Query q(db, st); q.step();)
                    scanned << q.integer(int(Col::Id));
                for (Query q(db, indexed); q.step();)
                    inOnePiece << q.integer(int(Col::Id));
                QCOMPARE(inOnePiece.size(), 72);
                PackedRows rows;
                QVERIFY(SearchHalves::read(db, indexed, rows));
                QCOMPARE(ids(rows), inOnePiece);
                // (The search through every row may give rows equal in the sorted column in another
                // order, as it walks an index.)
                QCOMPARE(sortedIds(ids(rows)), sortedIds(scanned));
                BookmarkList list(db);
                list.setStatement(st);
                list.open();
                QCOMPARE(list.row(0).id(), inOnePiece.first());
                QCOMPARE(list.rowCount(), inOnePiece.size());
            }

        // A text among the numbers (another program wrote it) is left to the engine to order.
        rawSql(dir.path(), "update my_address set \"number\" = 'many' where id = 1");
        Options o = search("kernel");
        o.field = "number";
        const Statement st = build(View::Keyword, o);
        PackedRows rows;
        QVERIFY(!SearchHalves::read(db, WordIndex::prepare(db, st), rows));
        QVERIFY(rows.isEmpty());
        BookmarkList list(db);
        list.setStatement(st);
        list.open();
        QCOMPARE(list.row(list.rowCount() - 1).id(), 1);

        // A transaction of the store's own (a second connection would not see its rows) and a small
        // store are read in one piece.
        const Statement byTitle = WordIndex::prepare(db, build(View::Keyword, search("kernel")));
        QVERIFY(SearchHalves::read(db, byTitle, rows));
        {
            Transaction t(db);
            QVERIFY(!SearchHalves::read(db, byTitle, rows));
        }
        db.exec("delete from my_address where id > 150000");
        QVERIFY(!SearchHalves::read(db, byTitle, rows));
    }

    // A duplicate list of a large store reads in two halves of the values at once: the same rows in
    // the same order as one statement gives them (values equal but for letter case together).
    void largeStoreReadsDuplicatesInTwoHalves() {
        ProgramDir dir;
        Database db;
        db.open(dir.path());
        const QStringList titles{"Beta", "alpha", "ALPHA", "Ärger", "ärger",
                                 "zeta", "Émile", "10",    "9",     "once"};
        for (int k = 0; k < 300; ++k)
            db.exec({"insert into my_address (id, \"user\", main_name, child_name, \"name\", address) values "
                     "(:id, :u, 'Cat', 'Sub', :n, :a)",
                     {{"id", 1 + qint64(k) * 400000 / 299},
                      {"u", k % 7 == 3 ? "bob" : "ann"},
                      {"n", k % 11 == 5 ? QString("single %1").arg(k) : titles[(k * 3) % int(titles.size())]},
                      {"a",
                       k % 4 == 0 ? QString("http://Same/%1").arg(k % 24) : QString("http://x/%1").arg(k)}}});
        for (const bool byAddress : {false, true}) {
            Options o = search(QString());
            o.duplicatesByUrl = byAddress;
            const Statement st = build(View::Duplicates, o);
            QList<qint64> inOnePiece;
            for (Query q(db, st); q.step();)
                inOnePiece << q.integer(int(Col::Id));
            QVERIFY(inOnePiece.size() > 40);
            PackedRows rows;
            QVERIFY(SearchHalves::readDuplicates(db, st, rows));
            QList<qint64> read;
            for (int i = 0; i < rows.size(); ++i)
                read << rows.id(i);
            QCOMPARE(read, inOnePiece);
            Transaction t(db);
            QVERIFY(!SearchHalves::readDuplicates(db, st, rows));
        }
        // ids spread too far for a bit each: read in one piece
        db.exec("insert into my_address (id, \"user\", main_name, child_name, \"name\", address) values "
                "(4611686018427387904, 'ann', 'Cat', 'Sub', 'Beta', 'http://far/')");
        PackedRows rows;
        QVERIFY(!SearchHalves::readDuplicates(db, build(View::Duplicates, search(QString())), rows));
        QVERIFY(rows.isEmpty());
    }

    // What the index is asked: runs of three covering each long keyword, folded and quoted, and the
    // user's token.
    void indexQuery() {
        const QString ann = WordIndex::userToken("Ann");
        QCOMPARE(ann.size(), 3);
        QCOMPARE(WordIndex::userToken("ANN"), ann);
        QVERIFY(WordIndex::userToken("Anna") != ann);
        QCOMPARE(WordIndex::matchFor({"Abcdefg", "xy", "a\"bc"}),
                 QString("\"abc\" AND \"def\" AND \"efg\" AND \"a\"\"b\" AND \"\"\"bc\""));
        QCOMPARE(WordIndex::matchFor({"ab", ""}), QString());
        QCOMPARE(WordIndex::words("Title", "HTTP://X/", QString(), "Ann"), "title\nhttp://x/\n\n" + ann);

        // with several accounts the user's token joins the query
        ProgramDir dir;
        Database db;
        db.open(dir.path());
        fill(db);
        const Statement st = build(View::Keyword, search("news"));
        QVERIFY(WordIndex::prepare(db, st).params.contains({"words", QString("\"new\" AND \"ews\"")}));
        addAccount(db, "ann", "pw");
        const Statement run = WordIndex::prepare(db, st);
        QVERIFY(run.params.contains({"words", QString("\"new\" AND \"ews\" AND \"%1\"").arg(ann)}));
        QCOMPARE(found(db, "news"), QStringList({"Plain News", "Новости дня"}));
    }
};

QUORVEL_TEST_MAIN(WordIndexTest)
#include "test_wordindex.moc"
