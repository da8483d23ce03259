#include "platform/Failure.h"
#include "store/BulkWork.h"

#include "support/Fixtures.h"
#include "support/TestEnv.h"
#include "transfer/Exports.h"
#include "transfer/Imports.h"

#include <QRegularExpression>

namespace {
const QByteArray kHead =
    "<!DOCTYPE NETSCAPE-Bookmark-file-1>\r\n<!-- This is an automatically generated file.\r\n"
    "It will be read and overwritten.\r\nDo Not Edit! -->\r\n"
    "<META HTTP-EQUIV=\"Content-Type\" CONTENT=\"text/html; charset=UTF-8\">\r\n<TITLE>Bookmarks</TITLE>\r\n"
    "<H1>Bookmarks</H1>\r\n";
QByteArray link(int blanks, const char* url, const char* title) {
    return QByteArray(blanks, ' ') + "<DT><A HREF=\"" + url +
           "\" ADD_DATE=\"958094422\" LAST_VISIT=\"958060800\" LAST_MODIFIED=\"958094424\">" + title +
           "</A>\r\n";
}
} // namespace

class ExportsTest : public QObject {
    Q_OBJECT
    ProgramDir m_dir;
    Database m_db;

  private slots:
    void initTestCase() {
        m_db.open(m_dir.path());
        addBookmark(m_db, {"ann", "Work", "A", "a1 <&>", "http://a1/?x=1&y=2"});
        addBookmark(m_db, {"ann", "Work", "A", "a2", " http://a2/ "});
        addBookmark(m_db, {"ann", "Work", "B", "b1", "http://b1/"});
        addBookmark(m_db, {"ann", "Work", "B", "b2", "http://b2/"});
        addBookmark(m_db, {"ann", "Zoo", "C", "c1", "http://c1/"});
        addBookmark(m_db, {"bob", "Work", "A", "not ann's", "http://bob/"});
    }

    // The Work/Zoo example, byte for byte: forms A and B, and every close at its column.
    void htmlLayout() {
        const QByteArray expected =
            kHead +
            "<DL><p>\r\n   <DT><H3 FOLDED ADD_DATE=\"954385228\">Work</H3>\r\n"
            "   <DL><p>\r\n     <DT><H3 FOLDED ADD_DATE=\"958094392\">A</H3>\r\n"
            "     <DL><p>\r\n" +
            link(7, "http://a1/?x=1&amp;y=2", "a1 &lt;&amp;&gt;") + link(7, "http://a2/", "a2") +
            "      </DL><p>\r\n     <DT><H3 FOLDED ADD_DATE=\"958094392\">B</H3>\r\n"
            "     <DL><p>\r\n" +
            link(8, "http://b1/", "b1") + link(7, "http://b2/", "b2") +
            "     </DL><p>\r\n   </DL><p>\r\n   <DT><H3 FOLDED ADD_DATE=\"954385228\">Zoo</H3>\r\n"
            "   <DL><p>\r\n     <DT><H3 FOLDED ADD_DATE=\"958094392\">C</H3>\r\n"
            "     <DL><p>\r\n" +
            link(7, "http://c1/", "c1") + "       </DL><p>\r\n   </DL><p>\r\n</DL><p>\r\n";
        const QByteArray got = Exports::htmlExport(m_db, Exports::BuildExportQuery("ann", {}, true));
        QCOMPARE(got.split('\n'), expected.split('\n'));
        // it reads back into the same places
        ProgramDir back;
        Database db;
        db.open(back.path());
        QCOMPARE(Imports::bookmarkHtml(db, got, "ann").stored, 5);
        QCOMPARE(
            storedValues(back.path(), "select main_name || '/' || child_name || '/' || name from my_address"),
            QStringList({"Work/A/a1 <&>", "Work/A/a2", "Work/B/b1", "Work/B/b2", "Zoo/C/c1"}));
        // no rows: the six header lines alone
        QCOMPARE(Exports::htmlExport(m_db, Exports::BuildExportQuery("nobody", {}, true)), kHead);
    }

    // The chosen pairs select their rows by the names as stored, whatever the item's text shows.
    void chosenPairs() {
        ProgramDir dir;
        Database db;
        db.open(dir.path());
        for (const auto& [c, s, n] : {std::tuple{"Work", "A", "a1"},
                                      {"Work", "B", "b1"},
                                      {"Work", "B", "b2"},
                                      {"Zoo ", "C", "c1"},
                                      {" Pad ", "x", "padded"},
                                      {"X|Y", "Z", "barred"}})
            addBookmark(db, {"ann", c, s, n, "http://x/"});
        const QList<Exports::CategoryPair> pairs = Exports::categoryPairs(db, "ann");
        QCOMPARE(Exports::pairItems(db, "ann"),
                 QStringList({"Pad |x", "Work|A", "Work|B", "X|Y |Z", "Zoo |C"}));
        auto names = [&db, &pairs](const QList<int>& chosen) {
            QList<Exports::CategoryPair> picked;
            for (int i : chosen)
                picked << pairs[i];
            QStringList out;
            Query q(db, Exports::BuildExportQuery("ann", picked, false));
            while (q.step())
                out << q.text(1);
            return out;
        };
        QCOMPARE(names({4, 2}), QStringList({"b1", "b2", "c1"}));
        QCOMPARE(names({0}), QStringList({"padded"}));
        QCOMPARE(names({3}), QStringList({"barred"}));
        QCOMPARE(names({}), QStringList());
        // a text export whose pairs find no rows is an empty file
        QCOMPARE(Exports::textExport(db, Exports::BuildExportQuery("ann", {{"None", "x", "None|x"}}, false)),
                 QByteArray());
    }

    void textRoundTrip() {
        const QByteArray text = Exports::textExport(m_db, Exports::BuildExportQuery("ann", {}, true));
        QCOMPARE(text.count("\r\r\n"), 5);
        ProgramDir back;
        Database db;
        db.open(back.path());
        QCOMPARE(Imports::textRecords(db, text, "zoe").stored, 5);
        QCOMPARE(
            storedValues(back.path(), "select group_concat(name || '@' || address, ',') from my_address"),
            QStringList(
                {"a1 <&>@http://a1/?x=1&y=2,a2@http://a2/,b1@http://b1/,b2@http://b2/,c1@http://c1/"}));
    }

    // Many rows in a shuffled order, with names equal but for letter case and blanks: both files list
    // them as the store orders them (Category, Subcategory, letter case ignored, then id), also the
    // chosen pairs of them, and the bookmark file reads back into the same places.
    void largeExportsKeepTheStoreOrder() {
        ProgramDir dir;
        Database db;
        db.open(dir.path());
        const char* categories[] = {"Work", "work", "WORK ", "Zoo", " Pad", "\xc3\x84rger", "\xc3\xa4rger"};
        const char* subcategories[] = {"A", "a", "B", "b <&>"};
        {
            BulkWork work(db);
            Statement ins(
                "insert into my_address (mylevel, \"name\", \"user\", main_name, child_name, address, "
                "\"number\", mytime, bz) values ('AA', :n, :u, :m, :c, :a, :v, '2026-01-02 03:04:05', "
                ":bz)");
            quint32 r = 7;
            for (int i = 0; i < 30000; ++i) {
                r = r * 1103515245u + 12345u;
                ins.params = {{"n", QString("title %1").arg(i)},
                              {"u", i % 13 == 0 ? "bob" : "ann"},
                              {"m", QString::fromUtf8(categories[(r >> 8) % 7])},
                              {"c", QString::fromUtf8(subcategories[(r >> 16) % 4])},
                              {"a", QString("http://host/%1").arg(i)},
                              {"v", i % 5},
                              {"bz", i % 3 ? QVariant() : QVariant(QString("note %1").arg(i))}};
                db.exec(ins);
            }
        }
        auto rowsInStoreOrder = [&db](const QString& condition) {
            QList<BookmarkRow> rows;
            Query q(db, Statement("select * from my_address where \"user\"='ann' and (" + condition +
                                  ") order by main_name, child_name, id"));
            const QVector<int> map = bookmarkColumnMap(q);
            while (q.step())
                rows << readBookmarkRow(q, map);
            return rows;
        };
        const QList<BookmarkRow> all = rowsInStoreOrder("1");
        QVERIFY(all.size() > 25000);
        QCOMPARE(Exports::textExport(db, Exports::BuildExportQuery("ann", {}, true)), Exports::textOf(all));

        const QList<Exports::CategoryPair> pairs = Exports::categoryPairs(db, "ann");
        QList<Exports::CategoryPair> picked;
        for (const Exports::CategoryPair& p : pairs)
            if (p.category.trimmed().compare("work", Qt::CaseInsensitive) == 0 && p.subcategory != "B")
                picked << p;
        QCOMPARE(picked.size(), 4); // names equal but for letter case are one pair
        QCOMPARE(Exports::textExport(db, Exports::BuildExportQuery("ann", picked, false)),
                 Exports::textOf(rowsInStoreOrder("trim(main_name) like 'work' and child_name <> 'B'")));

        const QByteArray html = Exports::htmlExport(db, Exports::BuildExportQuery("ann", {}, true));
        QStringList hrefs, expected;
        static const QRegularExpression href("HREF=\"([^\"]*)\"");
        for (auto m = href.globalMatch(QString::fromUtf8(html)); m.hasNext();)
            hrefs << m.next().captured(1);
        for (const BookmarkRow& r : all)
            expected << r.text(Col::Address);
        QCOMPARE(hrefs, expected);
        ProgramDir back;
        Database again;
        again.open(back.path());
        QCOMPARE(Imports::bookmarkHtml(again, html, "ann").stored, all.size());
        QStringList places, read;
        for (const BookmarkRow& r : all)
            places << r.text(Col::Category).trimmed() + "|" + r.text(Col::Subcategory).trimmed() + "|" +
                          r.text(Col::Title);
        Query q(
            again,
            Statement("select main_name || '|' || child_name || '|' || name from my_address order by id"));
        while (q.step())
            read << q.text(0);
        QCOMPARE(read, places);

        // with the user's rows alone in the store they are read in the table's order: the same file
        db.exec(Statement("delete from my_address where \"user\"='bob'"));
        QCOMPARE(Exports::textExport(db, Exports::BuildExportQuery("ann", {}, true)), Exports::textOf(all));

        // inside a transaction of the store's own, the rows it has not kept yet are written too
        BulkWork work(db);
        addBookmark(db, {"ann", "Work", "A", "not kept yet", "http://new/"});
        QVERIFY(Exports::textExport(db, Exports::BuildExportQuery("ann", {}, true)).contains("not kept yet"));
    }

    // A file is replaced whole; a place that cannot be written fails with its reason, and what stood
    // there stays.
    void writesWholeFilesOrNothing() {
        ProgramDir dir;
        dir.write("out.txt", "the earlier export, longer than the next one");
        Exports::writeFile(dir.file("out.txt"), "new");
        QCOMPARE(dir.read("out.txt"), QByteArray("new"));
        QVERIFY_THROWS_EXCEPTION(Failure, Exports::writeFile(dir.file("missing/folder/out.txt"), "data"));
        QDir().mkpath(dir.file("taken/inner"));
        QVERIFY_THROWS_EXCEPTION(Failure,
                                 Exports::writeFile(dir.file("taken"), "data")); // a folder of that name
        QVERIFY(QFileInfo(dir.file("taken/inner")).isDir());
        QCOMPARE(QDir(dir.path()).entryList(QDir::Files), QStringList({"out.txt"})); // no half-written file
    }
};

QUORVEL_TEST_MAIN(ExportsTest)
#include "test_exports.moc"
