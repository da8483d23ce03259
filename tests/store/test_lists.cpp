/*
 * Tests ListBuilder, which turns a View and Options into a Statement, together with BookmarkList,
 * which runs that statement and serves its rows. initTestCase stores five Bookmarks for ann with
 * fixed visit times, ratings, visit counts and flags. It also stores two for bob that repeat ann's
 * titles and addresses, so any row that slips past the user filter shows up. Some tests compare
 * the generated statement text exactly. Others run statements through titles() and compare the
 * returned titles in order.
 */
#include "store/BookmarkList.h"
#include "store/ListBuilder.h"
#include "support/Fixtures.h"
#include "support/TestEnv.h"

using namespace ListBuilder;

namespace {
// Opens a list on the statement and collects each row's Title in list order, so comparisons check
// order as well as membership.
QStringList titles(Database& db, const Statement& st) {
    BookmarkList list(db);
    list.setStatement(st);
    list.open();
    QStringList out;
    for (int i = 0; i < list.rowCount(); ++i)
        out << list.row(i).text(Col::Title);
    return out;
}

// Options for ann with every other option at its default; each test sets only what it exercises.
Options ann() {
    Options o;
    o.user = "ann";
    return o;
}
} // namespace

class ListsTest : public QObject {
    Q_OBJECT

    ProgramDir m_dir;
    Database m_db;

  private slots:
    void initTestCase() {
        m_db.open(m_dir.path());
        struct R {
            const char *name, *address, *bz, *rating;
            int number;
            bool marked, subscribed;
            const char* time;
        };
        // The visit times differ, so Recent has a defined order. "Home" and "Bank" share an
        // address, for duplicates by URL. "Home" and "home" differ only in letter case, for
        // duplicates by title.
        const R rows[] = {
            {"Daily news", "http://news.example/", "", "AA", 5, false, false, "2026-03-01 10:00:00"},
            {"it's raining", "http://weather.example/", "rain", "A", 0, true, false, "2026-03-05 10:00:00"},
            {"Home", "http://home.example/", "start page", "AAA", 9, false, true, "2026-03-02 10:00:00"},
            {"home", "http://home2.example/", "", "A", 1, true, true, "2026-03-04 10:00:00"},
            {"Bank", "http://home.example/", "money", "A", 3, false, false, "2026-03-03 10:00:00"},
        };
        for (const R& r : rows) {
            BookmarkFixture b{"ann", "Main", "Sub", r.name, r.address};
            b.description = r.bz;
            b.rating = r.rating;
            b.number = r.number;
            b.marked = r.marked;
            b.subscribed = r.subscribed;
            const qint64 id = addBookmark(m_db, b);
            // mytime is written directly by id after insertion, overriding what addBookmark
            // stored.
            m_db.exec({"update my_address set mytime = :t where id = :id", {{"t", r.time}, {"id", id}}});
        }
        addBookmark(m_db, {"bob", "Main", "Sub", "Home", "http://home.example/"});
        addBookmark(m_db, {"bob", "Main", "Sub", "Daily news", "http://news.example/"});
    }

    // Expected rule: one quote is doubled, an even count is left alone, and of three only the
    // first is doubled; "it''s" is already in its fixed form.
    void quoteFix_data() {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("fixed");
        QTest::newRow("none") << "news daily"
                              << "news daily";
        QTest::newRow("one") << "it's"
                             << "it''s";
        QTest::newRow("two") << "'quoted'"
                             << "'quoted'";
        QTest::newRow("three") << "a'b'c'd"
                               << "a''b'c'd";
        QTest::newRow("already doubled") << "it''s"
                                         << "it''s";
    }
    void quoteFix() {
        QFETCH(QString, text);
        QFETCH(QString, fixed);
        QCOMPARE(keywordQuoteFix(text), fixed);
    }

    void statementTexts_data() {
        QTest::addColumn<int>("view");
        QTest::addColumn<QString>("field");
        QTest::addColumn<QString>("order");
        QTest::addColumn<QString>("text");
        const QString sel = "select * from my_address where (\"user\"=:user)";
        // Ordering by rating adds "name" as a tie-breaker; ordering by visits adds none.
        QTest::newRow("category by rating")
            << 0 << "mylevel"
            << "asc"
            << "select * from my_address where (\"user\"=:user ) and (main_name=:main_name)  and "
               "(child_name=:child_name)  order by +mylevel asc, \"name\"";
        QTest::newRow("category by visits")
            << 0 << "number"
            << "desc"
            << "select * from my_address where (\"user\"=:user ) and (main_name=:main_name)  and "
               "(child_name=:child_name)  order by +\"number\" desc";
        // An unknown field and direction fall back to mylevel desc, and the field text never
        // reaches the statement.
        QTest::newRow("unknown field and order fall back")
            << 0 << "name; drop table my_address"
            << "sideways"
            << "select * from my_address where (\"user\"=:user ) and (main_name=:main_name)  and "
               "(child_name=:child_name)  order by +mylevel desc, \"name\"";
        // "news daily" becomes :k0 and :k1; each keyword must match one of name, address or bz,
        // and all keywords must match; backslash is the LIKE escape character.
        QTest::newRow("keywords") << 1 << "name"
                                  << "asc"
                                  << sel +
                                         " and (((\"name\" like :k0 escape '\\') or (address like :k0 "
                                         "escape '\\') or (bz like :k0 escape '\\')) and ((\"name\" like :k1 "
                                         "escape '\\') or (address like :k1 escape '\\') or (bz like :k1 "
                                         "escape '\\'))) order by \"name\" asc";
        // Rows whose name occurs more than once for the user, ordered by name and then id.
        QTest::newRow("duplicates by title") << 2 << "name"
                                             << "asc"
                                             << sel + " and (\"name\" in (select \"name\" from my_address "
                                                      "where \"user\"=:user group by \"name\" "
                                                      "having (count(\"name\")>1) )) order by \"name\", id";
        // Field and order are ignored; the default recent count yields limit 5.
        QTest::newRow("recent") << 3 << "name"
                                << "asc" << sel + " order by mytime desc limit 5";
        // With default Options, view 4 lists the rows with yndz=1.
        QTest::newRow("subscribed") << 4 << "number"
                                    << "asc" << sel + " and (yndz=1)  order by \"number\" asc";
    }
    void statementTexts() {
        QFETCH(int, view);
        QFETCH(QString, field);
        QFETCH(QString, order);
        QFETCH(QString, text);
        Options o = ann();
        o.field = field;
        o.order = order;
        o.keywords = "news daily";
        QCOMPARE(build(View(view), o).text, text);
    }

    void searchModeMapsToView() {
        QCOMPARE(viewForSearchMode(SearchMode::Duplicates), View::Duplicates);
        QCOMPARE(viewForSearchMode(SearchMode::Keywords), View::Keyword);
        QCOMPARE(viewForSearchMode(SearchMode::Recent), View::Recent);
        QCOMPARE(viewForSearchMode(SearchMode::Other), View::Other);
    }

    void keywordSearches_data() {
        QTest::addColumn<QString>("keywords");
        QTest::addColumn<bool>("title");
        QTest::addColumn<bool>("content");
        QTest::addColumn<bool>("description");
        QTest::addColumn<QStringList>("found");
        // Results follow visit count, descending (Home 9, Bank 3, home 1); Bank matches only
        // through its address home.example.
        QTest::newRow("one word, all columns")
            << "home" << true << true << true << QStringList({"Home", "Bank", "home"});
        // Runs of blanks still yield two keywords; only Home has "page", in its description "start
        // page".
        QTest::newRow("every keyword must match")
            << "home  page" << true << true << true << QStringList({"Home"});
        QTest::newRow("several blanks")
            << "   daily     news  " << true << true << true << QStringList({"Daily news"});
        // Content is the address: home.example and home2.example hold both words, so Bank is found
        // though its title has neither.
        QTest::newRow("only Content")
            << "home example" << false << true << false << QStringList({"Home", "Bank", "home"});
        // Titles are not searched, so "Bank" matches nothing.
        QTest::newRow("only Content, title word") << "Bank" << false << true << false << QStringList();
        // The doubled form that keywordQuoteFix produces still finds the title with one
        // apostrophe.
        QTest::newRow("apostrophe after the fix")
            << "it''s" << true << true << true << QStringList({"it's raining"});
        // The keyword is bound as :k0, so its quotes and parentheses are compared as text, and no
        // title contains them.
        QTest::newRow("quote cannot break out")
            << "x') or (1=1) or ('" << true << true << true << QStringList();
    }
    void keywordSearches() {
        QFETCH(QString, keywords);
        QFETCH(bool, title);
        QFETCH(bool, content);
        QFETCH(bool, description);
        QFETCH(QStringList, found);
        Options o = ann();
        o.field = "number";
        o.order = "desc";
        o.keywords = keywords;
        o.inTitle = title;
        o.inContent = content;
        o.inDescription = description;
        QCOMPARE(titles(m_db, build(View::Keyword, o)), found);
    }

    // A keyword matches its own characters: "%", "_" and "\\" are no wildcards; letter case is ignored
    // in any alphabet.
    void keywordCharactersAreLiteral_data() {
        QTest::addColumn<QString>("keywords");
        QTest::addColumn<QStringList>("found");
        // If "_" were a wildcard, "e_a" would match "exa" in "example".
        QTest::newRow("underscore") << "e_a" << QStringList();
        QTest::newRow("underscore in a title") << "_CASE" << QStringList({"snake_case"});
        QTest::newRow("percent") << "%" << QStringList({"50% off"});
        QTest::newRow("percent and more") << "0%" << QStringList({"50% off"});
        QTest::newRow("backslash") << "\\" << QStringList({"C:\\temp"});
        QTest::newRow("other alphabet")
            << QString::fromUtf8("äpfel") << QStringList({QString::fromUtf8("ÄPFEL")});
        // With a wildcard this would match ÄPFEL.
        QTest::newRow("other alphabet, underscore") << QString::fromUtf8("ä_fel") << QStringList();
    }
    void keywordCharactersAreLiteral() {
        QFETCH(QString, keywords);
        QFETCH(QStringList, found);
        // The rows belong to zoe so ann's rows stay out, and are deleted at the end so each data
        // row starts with the same five.
        for (const char* t : {"50% off", "snake_case", "example", "C:\\temp", "ÄPFEL"})
            addBookmark(m_db, {"zoe", "Main", "Sub", QString::fromUtf8(t), "http://z/"});
        Options o = ann();
        o.user = "zoe";
        o.field = "name";
        o.keywords = keywords;
        // Only titles are searched here.
        o.inContent = o.inDescription = false;
        QCOMPARE(titles(m_db, build(View::Keyword, o)), found);
        m_db.exec(Statement("delete from my_address where user = 'zoe'"));
    }

    // Order is rating ascending, then title: the three "A" rows Bank, home, it's raining, then
    // "AA" Daily news, then "AAA" Home.
    void categoryViewSortsByRatingThenTitle() {
        Options o = ann();
        o.order = "asc";
        Statement st = build(View::Category, o);
        st.bind("main_name", "main"); // Category names compare without regard to case
        st.bind("child_name", "Sub");
        QCOMPARE(titles(m_db, st), QStringList({"Bank", "home", "it's raining", "Daily news", "Home"}));
    }

    void fixedLists() {
        Options o = ann();
        o.field = "name";
        o.order = "asc";
        // Home comes before home because equal names are ordered by id.
        QCOMPARE(titles(m_db, build(View::Duplicates, o)), QStringList({"Home", "home"}));
        o.duplicatesByUrl = true;
        QCOMPARE(titles(m_db, build(View::Duplicates, o)), QStringList({"Home", "Bank"}));
        o.recentCount = 2;
        // The two latest mytime values are 03-05 and 03-04.
        QCOMPARE(titles(m_db, build(View::Recent, o)), QStringList({"it's raining", "home"}));
        o.other = OtherList::Top;
        o.topCount = 3;
        // Top three by visit count: 9, 5 and 3.
        QCOMPARE(titles(m_db, build(View::Other, o)), QStringList({"Home", "Daily news", "Bank"}));
        o.topCount = 0; // lists nothing instead of failing
        QCOMPARE(titles(m_db, build(View::Other, o)), QStringList());
        o.other = OtherList::Subscribed;
        o.field = "number";
        // Subscribed rows in ascending visit count: home 1, Home 9.
        QCOMPARE(titles(m_db, build(View::Other, o)), QStringList({"home", "Home"}));
        o.other = OtherList::Marked;
        o.field = "name";
        o.order = "desc";
        // Marked rows by name, descending.
        QCOMPARE(titles(m_db, build(View::Other, o)), QStringList({"it's raining", "home"}));
    }

    // The list keeps its rows packed and makes each when it is asked for: every value comes back as
    // it was stored, a row is found without being made, and a row held by reference sees an edit.
    void rowsComeBackAsStored() {
        ProgramDir dir;
        Database db;
        db.open(dir.path());
        // Quotes, non-ASCII letters and an emoji in the title and a non-ASCII address must all
        // come back unchanged.
        BookmarkFixture b{"ann", "Main", "Sub", "Über \"quotes\" 🎉", "http://ü.example/"};
        b.number = 42;
        b.marked = true;
        const qint64 id = addBookmark(db, b);
        // bz is set to null directly, so Description must come back null and not as empty text.
        db.exec({"update my_address set bz = null where id = :id", {{"id", id}}});
        addBookmark(db, {"ann", "Main", "Sub", "Second", "http://second/"});
        BookmarkList list(db);
        list.setOwner("ann");
        list.setStatement(Statement("select * from my_address where \"user\" = 'ann' order by id"));
        list.open();
        QVERIFY(list.locate("Second", "http://second/"));
        // recNo counts from 1; Second is the second row in id order.
        QCOMPARE(list.recNo(), 2);
        // locate compares the title exactly, letter case included.
        QVERIFY(!list.locate("second", "http://second/")); // exactly this title
        QVERIFY(list.locate("Über \"quotes\" 🎉", "http://ü.example/"));
        // Held by reference across the edit below.
        const BookmarkRow& r = list.current();
        QCOMPARE(r.id(), id);
        QCOMPARE(r[Col::Visits], QVariant::fromValue<qint64>(42));
        QCOMPARE(r[Col::Marked], QVariant(true));
        QCOMPARE(r[Col::Subscribed], QVariant(false));
        QVERIFY(r[Col::Description].isNull());
        // The visit time addBookmark stored, never changed in this test.
        QCOMPARE(r.text(Col::LastVisit), QString("2026-01-01 10:00:00"));
        list.edit();
        list.setValue(Col::Title, "Edited");
        list.post();
        // The posted edit is visible through r without fetching the row again.
        QCOMPARE(r.text(Col::Title), QString("Edited"));
        db.exec({"update my_address set \"number\" = 7 where id = :id", {{"id", id}}});
        // refresh reloads the row with that id, so the direct update shows; an id not in the list
        // returns false.
        QVERIFY(list.refresh(id));
        QCOMPARE(list.row(0)[Col::Visits].toLongLong(), 7);
        QVERIFY(!list.refresh(id + 100));
    }
};

QUORVEL_TEST_MAIN(ListsTest)
#include "test_lists.moc"
