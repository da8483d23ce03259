/*
 * Checks the import parsers directly, without a window, each against a fresh store in a temporary
 * program folder. The formats covered are bookmark HTML in the program's own and in browsers'
 * layouts, Favorites folders of .url shortcuts, and TransferRecord text, plus the line splitter
 * they read with. Each case opens a Database, calls an Imports function, and reads the rows back
 * through storedValues, apart from the Database under test. Other cases cover bulk work: the
 * my_address indexes made again after large imports, a trigger refusing a row inside a multi-row
 * batch, addresses over 2048 characters, and special files in a shortcut folder.
 */
#include "store/BulkWork.h"
#include "store/ListBuilder.h"
#include "store/TextCompare.h"
#include "support/Fixtures.h"
#include "support/TestEnv.h"
#include "transfer/FavoritesReader.h"
#include "transfer/Imports.h"
#include "transfer/TextLines.h"
#include "transfer/TransferRecord.h"

#include <QDir>
#include <QElapsedTimer>
#include <sqlite3.h>
#include <sys/stat.h>

namespace {
// Every row of ann as "Category/Subcategory/Title/URL", in the order stored.
QStringList rows(const ProgramDir& dir) {
    // The "order by id" gives the order of insertion, so the expected lists also check the import
    // order.
    return storedValues(dir.path(),
                        "select main_name || '/' || child_name || '/' || name || '/' || address from "
                        "my_address where user = 'ann' order by id");
}

// A line of the program's own export: blanks, then the text.
QByteArray line(int blanks, const QByteArray& text) {
    // Ends in CRLF, as the program's own export does.
    return QByteArray(blanks, ' ') + text + "\r\n";
}
// Fixed dates, so only the address, the title and the indent vary between lines.
QByteArray ownLink(int blanks, const QByteArray& url, const QByteArray& title) {
    return line(blanks,
                "<DT><A HREF=\"" + url +
                    "\" ADD_DATE=\"958094422\" LAST_VISIT=\"958060800\" LAST_MODIFIED=\"958094424\">" +
                    title + "</A>");
}
QByteArray ownHeading(int blanks, const QByteArray& name) {
    return line(blanks, "<DT><H3 FOLDED ADD_DATE=\"954385228\">" + name + "</H3>");
}
// A line of a browser's export, indented four blanks a level, with a line feed.
QByteArray browser(int level, const QByteArray& text) {
    return QByteArray(4 * level, ' ') + text + "\n";
}
// The 2000-byte icon makes every line long, as real browser exports are.
QByteArray link(int level, const QByteArray& url, const QByteArray& title) {
    return browser(level, "<DT><A HREF=\"" + url +
                              "\" ADD_DATE=\"1530396962\" ICON=\"data:image/png;base64," +
                              QByteArray(2000, 'Q') + "\">" + title + "</A>");
}
QByteArray folder(int level, const QByteArray& name) {
    return browser(level, "<DT><H3 ADD_DATE=\"1318958242\" LAST_MODIFIED=\"1319490622\">" + name + "</H3>");
}
// Header shared by the browser-style rows; it opens the outer list.
const QByteArray kHead =
    "<!DOCTYPE NETSCAPE-Bookmark-file-1>\n<TITLE>Bookmarks</TITLE>\n<H1>Bookmarks</H1>\n<DL><p>\n";

void writeFile(const QString& path, const QByteArray& data) {
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile f(path);
    QVERIFY(f.open(QIODevice::WriteOnly));
    f.write(data);
}
} // namespace

class ImportsTest : public QObject {
    Q_OBJECT
  private slots:
    void bookmarkHtml_data() {
        QTest::addColumn<QByteArray>("file");
        QTest::addColumn<QStringList>("stored");
        // Links at columns 8 and 9 both belong to the heading above them. The misindented closing
        // tags at columns 7 and 8 do not change where the rows go.
        QTest::newRow("the program's own export, columns 4, 6, 8 and 9")
            << QByteArray("<!DOCTYPE NETSCAPE-Bookmark-file-1>\r\n<DL><p>\r\n" + ownHeading(3, "Work") +
                          line(3, "<DL><p>") + ownHeading(5, "A") + line(5, "<DL><p>") +
                          ownLink(7, "http://a1/", "One") + line(6, "</DL><p>") + ownHeading(5, "B") +
                          line(5, "<DL><p>") + ownLink(8, "http://b1/", "Two") +
                          ownLink(7, "http://b2/", "Three") + line(5, "</DL><p>") + line(3, "</DL><p>") +
                          ownHeading(3, "Zoo") + line(3, "<DL><p>") + ownHeading(5, "C") +
                          line(5, "<DL><p>") + ownLink(7, "http://c1/", "Four") + line(7, "</DL><p>") +
                          line(3, "</DL><p>") + line(0, "</DL><p>"))
            << QStringList({"Work/A/One/http://a1/", "Work/B/Two/http://b1/", "Work/B/Three/http://b2/",
                            "Zoo/C/Four/http://c1/"});
        // A link in the outer list goes to Ordinary/Often, and a link directly in a top folder to
        // that folder with Subcategory Often. Anything deeper lands in the second-level folder, so
        // In Deeper goes to Bar/Deep. After Deep, following Deep's closing tag, still goes there.
        QTest::newRow("a browser's export, four blanks a level")
            << QByteArray(kHead + link(1, "http://root/", "Root") + folder(1, "Bar") + browser(1, "<DL><p>") +
                          link(2, "http://bar/", "In Bar") + folder(2, "Deep") + browser(2, "<DL><p>") +
                          link(3, "http://deep/", "In Deep") + folder(3, "Deeper") + browser(3, "<DL><p>") +
                          link(4, "http://deeper/", "In Deeper") + browser(3, "</DL><p>") +
                          browser(2, "</DL><p>") + link(2, "http://after/", "After Deep") +
                          browser(1, "</DL><p>") + link(1, "http://root2/", "Root again") +
                          browser(0, "</DL><p>"))
            << QStringList({"Ordinary/Often/Root/http://root/", "Bar/Often/In Bar/http://bar/",
                            "Bar/Deep/In Deep/http://deep/", "Bar/Deep/In Deeper/http://deeper/",
                            "Bar/Deep/After Deep/http://after/", "Ordinary/Often/Root again/http://root2/"});
        QTest::newRow("lower-case markers, as valid HTML has them")
            << QByteArray(kHead + "    <dt><h3 add_date=\"1\">Low</h3>\n    <dl><p>\n" +
                          "        <dt><a href=\"http://x/\" add_date=\"1\">x</a>\n")
            << QStringList({"Low/Often/x/http://x/"});
        QTest::newRow("names with blanks around them are trimmed")
            << QByteArray(kHead + folder(1, " Spaced ") + browser(1, "<DL><p>") + folder(2, "  In  ") +
                          link(3, "http://s/", "Inside"))
            << QStringList({"Spaced/In/Inside/http://s/"});
        QTest::newRow("blanks after </A> keep part of it")
            << QByteArray(kHead + "    <DT><A HREF=\"http://x/\" ADD_DATE=\"1\">Title</A>  \n")
            << QStringList({"Ordinary/Often/Title</"
                            "/http://x/"});
        // Decimal and hex references and the named quot, amp, lt, gt, nbsp and #39 are decoded, in
        // titles, headings and addresses. An unknown &bogus; and a bare & are kept as written.
        QTest::newRow("character references")
            << QByteArray(kHead + folder(1, "King Arthur &quot;Recipes&quot;") + browser(1, "<DL><p>") +
                          link(2, "http://k/?a=1&amp;b=&#50;",
                               "Sally&#39;s &#x263A; &lt;pie&gt; &nbsp;&bogus; & more"))
            << QStringList({"King Arthur \"Recipes\"/Often/Sally's \u263A <pie> \u00A0&bogus; & more/"
                            "http://k/?a=1&b=2"});
        QTest::newRow("entities as written")
            << QByteArray(
                   kHead +
                   "    <DT><A HREF=\"http://x/?a=1&amp;b=2\" ADD_DATE=\"1\">Tom &amp; Jerry &lt;3</A>\n")
            << QStringList({"Ordinary/Often/Tom & Jerry <3/http://x/?a=1&b=2"});
        QTest::newRow("no ADD_DATE")
            << QByteArray(kHead + "    <DT><A HREF=\"http://nodate/\" ICON=\"x\">No date</A>\n")
            << QStringList({"Ordinary/Often/No date/http://nodate/"});
        // An empty title is replaced by the address; the next link keeps its own title.
        QTest::newRow("an untitled link is named by its address")
            << QByteArray(kHead + "    <DT><A HREF=\"http://untitled/\" ADD_DATE=\"1\"></A>\n" +
                          "    <DT><A HREF=\"http://next/\" ADD_DATE=\"1\">Next</A>\n")
            << QStringList(
                   {"Ordinary/Often/http://untitled//http://untitled/", "Ordinary/Often/Next/http://next/"});
        // The byte-order mark is dropped, and CRLF and tab indents are read. The 150-character
        // title is cut to 100.
        QTest::newRow("byte-order mark, CRLF, tabs and a long title")
            << QByteArray("\xEF\xBB\xBF<DL><p>\r\n\t<DT><H3 "
                          "ADD_DATE=\"1\">Tabbed</H3>\r\n\t<DL><p>\r\n\t\t<DT><A HREF=\"http://t/\" "
                          "ADD_DATE=\"1\">" +
                          QByteArray(150, 'L') + "</A>\r\n")
            << QStringList({"Tabbed/Often/" + QString(100, 'L') + "/http://t/"});
        QTest::newRow("a blank before the tag end")
            << QByteArray(
                   kHead + folder(1, "Bar") + browser(1, "<DL><p>") +
                   browser(2, "<DT><A HREF=\"http://b/\" ADD_DATE=\"0\" LAST_MODIFIED=\"0\" >Blank end</A>"))
            << QStringList({"Bar/Often/Blank end/http://b/"});
        // FOLDED alone, no attributes, and a blank before ">" all still mark a heading.
        QTest::newRow("headings without attributes")
            << QByteArray(kHead + browser(1, "<DT><H3 FOLDED>Plain</H3>") + browser(1, "<DL><p>") +
                          browser(2, "<DT><H3>Inner</H3>") + link(3, "http://i/", "Inside") +
                          browser(1, "<DT><H3 ADD_DATE=\"1\" >Spaced</H3>") +
                          link(2, "http://s/", "In spaced"))
            << QStringList({"Plain/Inner/Inside/http://i/", "Spaced/Often/In spaced/http://s/"});
        // An <HR> ahead of a heading or a link on the same line is passed over.
        QTest::newRow("<HR> before a heading and a link")
            << QByteArray(kHead + folder(1, "First") + browser(1, "<DL><p>") +
                          link(2, "http://f/", "In first") + browser(1, "</DL><p>") +
                          browser(1, "<hr>    <DT><H3 ADD_DATE=\"1\">Second</H3>") + browser(1, "<DL><p>") +
                          browser(2, "<DT><H3 ADD_DATE=\"1\">Sub</H3>") +
                          browser(2, "<HR> <DT><A HREF=\"http://s/\" ADD_DATE=\"1\">In sub</A>"))
            << QStringList({"First/Often/In first/http://f/", "Second/Sub/In sub/http://s/"});
    }
    void bookmarkHtml() {
        QFETCH(QByteArray, file);
        QFETCH(QStringList, stored);
        ProgramDir dir;
        Database db;
        db.open(dir.path());
        // The user is given with blanks around it; rows() selects user = 'ann', so the name is
        // trimmed.
        const Imports::Result r = Imports::bookmarkHtml(db, file, " ann ");
        QVERIFY2(!r.failed(), qPrintable(r.failure));
        QCOMPARE(rows(dir), stored);
        QCOMPARE(r.stored, int(stored.size()));
        // Every stored row gets rating A and a time.
        QCOMPARE(storedValues(dir.path(),
                              "select count(*) from my_address where mylevel = 'A' and mytime is not null"),
                 QStringList({QString::number(stored.size())}));
    }

    // A large import into a store of few rows, also one a refused link ends: the store keeps its
    // indexes (made anew after the rows, in the same transaction) and every row stored before.
    void largeImportKeepsTheIndexes() {
        // A second pass appends a link with an empty address: the import then fails, but only
        // after all 25000 rows are stored.
        for (const bool refused : {false, true}) {
            ProgramDir dir;
            Database db;
            db.open(dir.path());
            QByteArray file = kHead;
            for (int i = 0; i < 25000; ++i)
                file += link(1, "http://many/" + QByteArray::number(i), "Page " + QByteArray::number(i));
            if (refused) file += "    <DT><A HREF=\"\" ADD_DATE=\"1\">No address</A>\n";
            const Imports::Result r = Imports::bookmarkHtml(db, file, "ann");
            QCOMPARE(r.stored, 25000);
            QCOMPARE(r.failed(), refused);
            const QString indexes =
                "select group_concat(name, ' ') from (select name from sqlite_master where "
                "type = 'index' and tbl_name = 'my_address' and name like 'ix_%' order by name)";
            // All five indexes, in name order, whether the import ended well or not.
            QCOMPARE(
                storedValues(dir.path(), indexes),
                QStringList(
                    {"ix_address_name ix_address_place ix_address_time ix_address_url ix_address_visits"}));
            QCOMPARE(storedValues(dir.path(), "pragma integrity_check"), QStringList({"ok"}));
            QCOMPARE(storedValues(dir.path(),
                                  "select count(*) from my_address where address like 'http://many/%'"),
                     QStringList({"25000"}));
        }
    }

    // A very large import makes the indexes of the grid and of the recent and most visited lists at
    // once and leaves the two of the duplicate lists to the background: every list shows the same rows
    // meanwhile, the user's own writes go through, and the store ends with all five. A store closed
    // before they were made (or one whose indexes another program dropped) gets them again when it opens.
    void veryLargeImportMakesTheListIndexesAfterwards() {
        ProgramDir dir;
        // (Through a plain connection: one of the program's would make the missing indexes.)
        const auto raw = [&dir](const char* sql) {
            sqlite3* h = nullptr;
            sqlite3_open(QFile::encodeName(dir.path() + "/database.mdb").constData(), &h);
            TextCompare::install(h);
            QString out;
            sqlite3_exec(
                h, sql,
                [](void* o, int, char** values, char**) {
                    *static_cast<QString*>(o) = QString::fromUtf8(values[0] ? values[0] : "");
                    return 0;
                },
                &out, nullptr);
            sqlite3_close(h);
            return out;
        };
        const char* indexes =
            "select group_concat(name, ' ') from (select name from sqlite_master where "
            "type = 'index' and tbl_name = 'my_address' and name like 'ix_%' order by name)";
        const QString all =
            "ix_address_name ix_address_place ix_address_time ix_address_url ix_address_visits";
        // The ids of the lists beside the grid, each as the user would see it.
        const auto lists = [](Database& db) {
            ListBuilder::Options o;
            o.user = "ann";
            o.field = "name";
            o.order = "asc";
            o.recentCount = 50;
            o.topCount = 50;
            o.other = ListBuilder::OtherList::Top;
            QList<QList<qint64>> out;
            for (const ListBuilder::View view :
                 {ListBuilder::View::Duplicates, ListBuilder::View::Recent, ListBuilder::View::Other})
                for (const bool byAddress : {false, true}) {
                    o.duplicatesByUrl = byAddress;
                    QList<qint64> ids;
                    for (Query q(db, ListBuilder::build(view, o)); q.step();)
                        ids << q.integer(int(Col::Id));
                    out << ids;
                }
            return out;
        };
        {
            Database db;
            db.open(dir.path());
            QByteArray file = kHead;
            // Titles repeat every 30000 and addresses every 40000. With M rows, titles 0 to
            // M−30001 each occur twice, which gives 2·(M−30000) rows in the duplicates-by-title
            // list.
            const int many = int(BulkIndexes::kLaterFrom) + 10;
            for (int i = 0; i < many; ++i)
                file += link(1, "http://many/" + QByteArray::number(i % 40000),
                             "Page " + QByteArray::number(i % 30000));
            const Imports::Result r = Imports::bookmarkHtml(db, file, "ann");
            QCOMPARE(r.stored, many);
            // These three exist as soon as the import returns; the duplicate lists' two are still
            // missing.
            for (const char* now : {"ix_address_place", "ix_address_time", "ix_address_visits"})
                QVERIFY(raw(indexes).contains(now));
            // A user's write goes through before the remaining indexes exist. Row 4242 gets 9
            // visits and a later time than any other, so it heads the recent and the most visited
            // lists.
            db.exec(
                {"update my_address set \"number\" = 9, mytime = '2031-01-01 10:00:00' where id = 4242", {}});
            const QList<QList<qint64>> meanwhile = lists(db);
            QCOMPARE(meanwhile[0].size(), 2 * (many - 30000)); // titles given twice
            QCOMPARE(meanwhile[1].size(), 2 * (many - 40000)); // addresses given twice
            QCOMPARE(meanwhile[2].first(), 4242);              // visited last
            QCOMPARE(meanwhile[4].first(), 4242);              // most visited
            // Builds the rest. The lists then match those read without the indexes.
            db.finishIndexing();
            QCOMPARE(raw(indexes), all);
            QCOMPARE(lists(db), meanwhile);
            QCOMPARE(raw("pragma integrity_check"), QString("ok"));
        }
        // Drops three indexes behind the program's back; opening a Database and finishing indexing
        // makes them again.
        raw("drop index ix_address_time; drop index ix_address_name; drop index ix_address_url");
        QCOMPARE(raw(indexes), QString("ix_address_place ix_address_visits"));
        Database db;
        db.open(dir.path());
        db.finishIndexing();
        QCOMPARE(raw(indexes), all);
    }

    // Rows go to the store several a statement; where the store refuses one in the middle of them
    // (here a rule of another program's), the rows before it are kept and counted, the rows after it
    // are not, and the refusal is reported, as row by row: for a bookmark file and for TransferRecords.
    void storeRefusalAmongManyRows() {
        // One pass with a bookmark file and one with TransferRecord text. The trigger aborts on
        // "Refuse me" at i = 70.
        for (const bool records : {false, true}) {
            ProgramDir dir;
            Database db;
            db.open(dir.path());
            db.exec("create trigger refuse before insert on my_address when new.\"name\" = 'Refuse me' begin "
                    "select raise(abort, 'refused by the store'); end");
            // The record text has no header.
            QByteArray file = records ? QByteArray() : kHead;
            BookmarkRow row;
            row[Col::Category] = "Work";
            row[Col::Subcategory] = "Docs";
            row[Col::Rating] = "A";
            for (int i = 0; i < 300; ++i) {
                const QByteArray title = i == 70 ? "Refuse me" : "Page " + QByteArray::number(i);
                const QByteArray url = "http://many/" + QByteArray::number(i);
                row[Col::Title] = QString(title);
                row[Col::Address] = QString(url);
                file += records ? (FormatTransferRecord(row) + "\n").toUtf8() : link(1, url, title);
            }
            const Imports::Result r =
                records ? Imports::textRecords(db, file, "ann") : Imports::bookmarkHtml(db, file, "ann");
            // Rows 0 to 69 are stored, with ids 1 to 70. max(name) is "Page 9", because text order
            // puts "Page 9" after "Page 69".
            QCOMPARE(r.stored, 70);
            QCOMPARE(r.failure, QString("refused by the store"));
            QCOMPARE(storedValues(dir.path(), "select count(*) || ' ' || min(id) || ' ' || max(id) || ' ' || "
                                              "max(\"name\") from my_address where \"name\" like 'Page %'"),
                     QStringList({"70 1 70 Page 9"}));
        }
    }

    // Addresses longer than their column are left out and counted; a refused link ends the import,
    // keeping the rows before it.
    void longAddressesAndRefusals() {
        ProgramDir dir;
        Database db;
        db.open(dir.path());
        // 9 + 2040 = 2049 characters, one over the column, so this link is left out and counted.
        const QByteArray longUrl = "http://x/" + QByteArray(2040, 'u');
        const QByteArray longestUrl = "http://x/" + QByteArray(2039, 'u'); // 2,048 characters: kept
        // The two long links are skipped and counted in tooLong. The empty address ends the
        // import, so Never is not stored.
        Imports::Result r = Imports::bookmarkHtml(
            db,
            kHead + link(1, longUrl, "Long") + link(1, "http://ok/", "Ok") + link(1, longUrl, "Long again") +
                link(1, longestUrl, "Longest") + "    <DT><A HREF=\"\" ADD_DATE=\"1\">No address</A>\n" +
                link(1, "http://never/", "Never"),
            "ann");
        QCOMPARE(r.tooLong, 2);
        QCOMPARE(r.failure, QString("Field 'address' must have a value"));
        QCOMPARE(rows(dir), QStringList({"Ordinary/Often/Ok/http://ok/",
                                         "Ordinary/Often/Longest/" + QString(longestUrl)}));
        // Singular and plural wordings are chosen by the count.
        QCOMPARE(Imports::leftOutMessage(2),
                 QString("2 links were not imported: their address is longer than 2048 characters"));
        QCOMPARE(Imports::leftOutMessage(1),
                 QString("1 link was not imported: its address is longer than 2048 characters"));
    }

    void favoritesFolder() {
        ProgramDir dir;
        const QString fav = dir.file("Favorites");
        // A top-level shortcut goes to Ordinary/Often, and the address after "URL=" is kept with
        // its semicolon and escape.
        writeFile(fav + "/Top.url", "[InternetShortcut]\nURL=http://top/?a=1;b=%20\n");
        // Blanks around "=" and CRLF endings are read.
        writeFile(fav + "/Links/First.url", "[InternetShortcut]\r\nURL = http://first/\r\n");
        // Two levels below Links, so it is filed under Links/Daily.
        writeFile(fav + "/Links/Daily/News/x.url", "[InternetShortcut]\nURL=http://x/\n");
        // Only the URL of the InternetShortcut section is used. Only the .url ending is cut,
        // leaving the title "a.b".
        writeFile(fav + "/Links/Daily/a.b.url",
                  "[DEFAULT]\nBASEURL=http://ignored/\n[InternetShortcut]\nURL=http://ab/\n");
        // A "Search Result" folder is stored as "Query Result". The lower-case "search result"
        // folder is kept as it is.
        writeFile(fav + "/Search Result/Found.url", "[InternetShortcut]\nURL=http://found/\n");
        writeFile(fav + "/search result/Lower.url", "[InternetShortcut]\nURL=http://lower/\n");
        writeFile(fav + "/Links/NoUrl.url", "[Other]\nname=value\n");
        // Names starting with a dot, files and folders alike, and files without the .url ending
        // are not imported.
        writeFile(fav + "/Links/.hidden.url", "[InternetShortcut]\nURL=http://hidden/\n");
        writeFile(fav + "/.cache/Skip.url", "[InternetShortcut]\nURL=http://skip/\n");
        writeFile(fav + "/Links/readme.txt", "not a shortcut");
        Database db;
        db.open(dir.path());
        const Imports::Result r = Imports::favorites(db, fav, "ann");
        QVERIFY(!r.failed());
        // files of a folder before its subfolders, each in name order
        QCOMPARE(rows(dir),
                 QStringList({"Ordinary/Often/Top/http://top/?a=1;b=%20", "Links/Often/First/http://first/",
                              "Links/Often/NoUrl/http://", "Links/Daily/a.b/http://ab/",
                              "Links/Daily/x/http://x/", "Query Result/Often/Found/http://found/",
                              "search result/Often/Lower/http://lower/"}));
        // one shortcut alone is imported too
        ProgramDir one;
        // A folder holding a single shortcut and no subfolders.
        writeFile(one.file("Fav/Only.url"), "[InternetShortcut]\nURL=http://only/\n");
        Database db2;
        db2.open(one.path());
        QCOMPARE(Imports::favorites(db2, one.file("Fav"), "ann").stored, 1);
        QCOMPARE(rows(one), QStringList({"Ordinary/Often/Only/http://only/"}));
    }

    // Special files never hold the import: a pipe or a device named like a shortcut and an oversized
    // shortcut are passed over and named, links to folders are not followed, and an import file that
    // is not a regular file is not read.
    void specialFilesInAFavoritesFolder() {
        ProgramDir dir;
        const QString fav = dir.file("Fav");
        writeFile(fav + "/Real.url", "[InternetShortcut]\nURL=http://real/\n");
        // Over 64 KB, so it is passed over and named in passedOver.
        writeFile(fav + "/Big.url", "[InternetShortcut]\nURL=http://big/\n" + QByteArray(70000, ';'));
        QVERIFY(::mkfifo(QFile::encodeName(fav + "/Pipe.url").constData(), 0600) == 0);
        // A pipe and a link to a device, both named like shortcuts: neither is stored, and neither
        // is listed in passedOver.
        QVERIFY(QFile::link("/dev/zero", fav + "/Zero.url"));
        QDir().mkpath(fav + "/Sub");
        writeFile(fav + "/Sub/In.url", "[InternetShortcut]\nURL=http://in/\n");
        // Two links inside Sub back to the top folder would loop forever if followed. The 5 s
        // limit checks that the walk ends.
        for (const char* loop : {"/Sub/up", "/Sub/up2"})
            QVERIFY(QFile::link(fav, fav + loop));
        Database db;
        db.open(dir.path());
        QElapsedTimer t;
        t.start();
        const Imports::Result r = Imports::favorites(db, fav, "ann");
        QVERIFY(t.elapsed() < 5000);
        QVERIFY(!r.failed());
        QCOMPARE(rows(dir), QStringList({"Ordinary/Often/Real/http://real/", "Sub/Often/In/http://in/"}));
        QCOMPARE(r.passedOver, QStringList({fav + "/Big.url is larger than 64 KB, which no shortcut is"}));
        QByteArray data;
        // readFile refuses the pipe and the device without reading them.
        QVERIFY(!TextLines::readFile(fav + "/Pipe.url", data));
        QVERIFY(!TextLines::readFile("/dev/zero", data));
    }

    void textRecords() {
        BookmarkRow a;
        a[Col::Category] = "Work";
        a[Col::Subcategory] = "Docs";
        a[Col::Rating] = "AAA";
        a[Col::Title] = "Manual";
        a[Col::Address] = "http://manual/";
        a[Col::Visits] = 4;
        a[Col::LastVisit] = "2026-05-06 07:08:09";
        a[Col::Marked] = true;
        BookmarkRow b = a;
        b[Col::Category] = "Zoo";
        b[Col::Title] = "Lion";
        // as the text export writes them: an empty line after every record
        const QByteArray file =
            (FormatTransferRecord(a) + "\r\n" + FormatTransferRecord(b) + "\r\n").toUtf8();
        ProgramDir dir;
        Database db;
        db.open(dir.path());
        Imports::Result r = Imports::textRecords(db, file, "ann");
        QVERIFY(!r.failed());
        QCOMPARE(rows(dir), QStringList({"Work/Docs/Manual/http://manual/", "Zoo/Docs/Lion/http://manual/"}));
        const QString cat = "Here", sub = "Now";
        // Passing a Category and a Subcategory replaces those of each record. Rating, visits, last
        // visit and mark are kept, as the row below shows.
        r = Imports::textRecords(db, file, "ann", &cat, &sub);
        QCOMPARE(
            storedValues(dir.path(),
                         "select main_name || '/' || child_name || ' ' || mylevel || ' ' || number || "
                         "' ' || mytime || ' ' || yncheck from my_address where main_name = 'Here'"),
            QStringList({"Here/Now AAA 4 2026-05-06 07:08:09 1", "Here/Now AAA 4 2026-05-06 07:08:09 1"}));

        // a plain list of addresses fails at its first line; a bad flag on the third record keeps two
        ProgramDir plain;
        Database db2;
        db2.open(plain.path());
        // A bare address is not a record, so the first line fails and nothing is stored.
        r = Imports::textRecords(db2, "http://a/\nhttp://b/\n", "ann");
        QCOMPARE(r.failure, QString("Field 'name' must have a value"));
        QCOMPARE(r.stored, 0);
        QString third = FormatTransferRecord(b);
        // Only the mark field of the third record becomes "yes". The records are also joined by
        // single line feeds, without the blank line between them.
        third.replace(" <|> True <|> ", " <|> yes <|> ");
        r = Imports::textRecords(
            db2, (FormatTransferRecord(a) + "\n" + FormatTransferRecord(b) + "\n" + third).toUtf8(), "ann");
        QCOMPARE(r.failure, QString("'yes' is not a valid boolean value"));
        QCOMPARE(rows(plain).size(), 2);
    }

    void lines() {
        // The byte-order mark is dropped. A CR, a CRLF or an LF each end a line, so "\n\r\n" gives
        // an empty line. A last line with no ending is still returned.
        TextLines t("\xEF\xBB\xBF"
                    "one\rtwo\r\nthree\n\r\nfive");
        QStringList got;
        QString l;
        while (t.next(l))
            got << l;
        QCOMPARE(got, QStringList({"one", "two", "three", "", "five"}));
    }
};

QUORVEL_TEST_MAIN(ImportsTest)
#include "test_imports.moc"
