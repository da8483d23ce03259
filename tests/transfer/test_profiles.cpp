/*
 * Tests the browser-profile readers against fixture data built on the fly: a places.sqlite written
 * through sqlite3, a Chromium-style Bookmarks JSON, and fake home folders. Each reader returns a
 * Links value holding the links, a failure text and a count of entries passed over. The described
 * helper flattens those links into strings so the tests can compare them. The store tests then
 * write the links through the Database, skipping duplicates, and count the my_address rows.
 */
#include "store/Database.h"
#include "support/Fixtures.h"
#include "support/TestEnv.h"
#include "transfer/BrowserProfiles.h"

#include <QDateTime>
#include <QDir>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <sqlite3.h>

using namespace BrowserProfiles;

namespace {
const qint64 kAdded = 1767261600000000LL; // 2026-01-01 10:00:00 UTC in microseconds

// Runs one or more SQL statements; on error it turns SQLite's message into a test failure and
// frees the message SQLite allocated.
void exec(sqlite3* db, const QString& sql) {
    char* error = nullptr;
    if (sqlite3_exec(db, sql.toUtf8().constData(), nullptr, nullptr, &error) != SQLITE_OK) {
        const QString message = QString::fromUtf8(error);
        sqlite3_free(error);
        QFAIL(qPrintable(message));
    }
}

// A places.sqlite with the tables and columns the reader uses: the roots, nested folders, a
// separator, a query, a bookmark without a title, a tag, and links too long to keep.
sqlite3* makePlaces(const QString& file, bool keepOpen = false) {
    // The open result is not checked here; the first exec reports any failure to open.
    sqlite3* db = nullptr;
    sqlite3_open(QFile::encodeName(file).constData(), &db);
    // WAL mode is required by firefoxWhileRunning, which relies on uncommitted-to-main-file
    // changes sitting in the places.sqlite-wal file.
    exec(db, "pragma journal_mode = wal;"
             "create table moz_places (id integer primary key, url text, title text, visit_count integer);"
             "create table moz_bookmarks (id integer primary key, type integer, fk integer, parent integer,"
             " position integer, title text, dateAdded integer, guid text);");
    // Both strings are 2048 characters past their prefix, so the long plain address (2068
    // characters) is expected to be kept, while the javascript: one is passed over.
    const QString longUrl = "http://long.example/" + QString(2048, 'x');
    const QString bookmarklet = "javascript:" + QString(2048, 'x');
    const QString place = "insert into moz_places values (%1, '%2', 'page', %3);";
    const QString mark = "insert into moz_bookmarks values (%1, %2, %3, %4, %5, %6, %7, '%8');";
    QString sql;
    int p = 0;
    // Appends a type-2 (folder) row with no place; a null title is written as SQL null rather than
    // an empty string.
    const auto folder = [&](int id, int parent, int pos, const QString& title, const QString& guid) {
        sql += mark.arg(id)
                   .arg(2)
                   .arg("null")
                   .arg(parent)
                   .arg(pos)
                   .arg(title.isNull() ? "null" : "'" + title + "'")
                   .arg(kAdded)
                   .arg(guid);
    };
    const auto link = [&](int id, int parent, int pos, const QString& title, const QString& url, int visits) {
        ++p;
        sql += place.arg(p).arg(url).arg(visits);
        sql += mark.arg(id)
                   .arg(1)
                   .arg(p)
                   .arg(parent)
                   .arg(pos)
                   .arg(title.isNull() ? "null" : "'" + title + "'")
                   .arg(kAdded + id)
                   .arg("g" + QString::number(id));
    };
    // The five children of the root use the fixed guids the reader looks for; the tags and mobile
    // roots hold no links of their own.
    folder(1, 0, 0, "", "root________");
    folder(2, 1, 0, "menu", "menu________");
    folder(3, 1, 1, "toolbar", "toolbar_____");
    folder(4, 1, 2, "tags", "tags________");
    folder(5, 1, 3, "unfiled", "unfiled_____");
    folder(6, 1, 4, "mobile", "mobile______");
    link(20, 3, 0, "Top link", "http://top/", 3);
    folder(10, 3, 1, "Work", "f10");
    link(21, 10, 0, "Manual", "http://manual/", 0);
    // A type-3 row, a separator, at position 1 inside Work; it is one of the three entries
    // expected to be passed over.
    sql += mark.arg(23).arg(3).arg("null").arg(10).arg(1).arg("null").arg(kAdded).arg("sep");
    folder(11, 10, 2, "Deep", "f11");
    link(22, 11, 0, "Deep link", "http://deep/", 7);
    // A place: address is a query, expected to be passed over rather than imported.
    link(24, 5, 0, "Most visited", "place:sort=8", 0);
    link(25, 5, 1, QString(), "http://untitled/", 1);
    link(26, 5, 2, "Too long", longUrl, 0);
    link(27, 5, 3, "Bookmarklet", bookmarklet, 0);
    // A 101-character title; described only keeps its first 8 characters, so this test does not
    // check how the title is cut.
    link(28, 2, 0, QString(101, 'T'), "http://menu/", 2);
    folder(30, 4, 0, "news", "tag1");
    // A tag entry: its link sits under a folder inside the tags root and is expected neither as a
    // link nor in passedOver.
    link(31, 30, 0, QString(), "http://top/", 3);
    exec(db, "begin;" + sql + "commit;");
    // With keepOpen the caller owns the connection and must close it; otherwise the file is closed
    // and nullptr is returned.
    if (keepOpen) return db;
    sqlite3_close(db);
    return nullptr;
}

// Joins category, subcategory, the first 8 characters of the title, the address and visits with
// '|'; a null visits value prints as empty.
QStringList described(const Links& got) {
    QStringList out;
    for (const Link& l : got.links)
        out << QStringList{l.category, l.subcategory, l.title.left(8), l.url, l.visits.toString()}.join('|');
    return out;
}

// Builds a Chromium Bookmarks file: a bar with a nested Dev/Deeper folder, an "other" root named
// "Search Result", and an empty synced root.
QByteArray chromiumFile() {
    const auto url = [](const QString& name, const QString& address) {
        return QJsonObject{
            {"type", "url"}, {"name", name}, {"url", address}, {"date_added", "13412332800000000"}};
    };
    const auto folder = [](const QString& name, const QJsonArray& children) {
        return QJsonObject{{"type", "folder"}, {"name", name}, {"children", children}};
    };
    const QJsonObject roots{
        {"bookmark_bar",
         folder("Bookmarks bar",
                {url("News", "http://news/"),
                 folder("Dev", {url("Docs", "http://docs/"), folder("Deeper", {url("", "http://deep/")})})})},
        {"other", folder("Search Result", {url("Found", "http://found/")})},
        {"synced", folder("Mobile bookmarks", {})}};
    return QJsonDocument(QJsonObject{{"roots", roots}, {"version", 1}}).toJson();
}

// Counts the rows of my_address across all users, as storeAndSkip's total of 13 needs.
int rows(Database& db) {
    Query q(db, Statement("select count(*) from my_address"));
    q.step();
    return int(q.integer(0));
}
} // namespace

// Each slot builds its own ProgramDir, so no file or database is shared between tests.
class ProfilesTest : public QObject {
    Q_OBJECT

  private slots:
    // Firefox's folders, titles, addresses, visits and dates, and what is passed over.
    void firefox() {
        ProgramDir dir;
        makePlaces(dir.file("places.sqlite"));
        const Links got = readFirefox(dir.file("places.sqlite"));
        QCOMPARE(got.failure, QString());
        // The expected rows show the reader's rules: roots are renamed (menu, toolbar, unfiled),
        // links directly in a root get the subcategory "Often", and Deep link, two folders down,
        // is filed under its top folder Work. The mobile and tags roots add nothing.
        QCOMPARE(described(got), QStringList({"Bookmarks Menu|Often|TTTTTTTT|http://menu/|2",
                                              "Bookmarks Toolbar|Often|Top link|http://top/|3",
                                              "Bookmarks Toolbar|Work|Manual|http://manual/|0",
                                              "Bookmarks Toolbar|Work|Deep lin|http://deep/|7",
                                              "Other Bookmarks|Often||http://untitled/|1",
                                              "Other Bookmarks|Often|Too long|http://long.example/" +
                                                  QString(2048, 'x') + "|0"}));
        // The tag link under the tags root is not counted here.
        QCOMPARE(got.passedOver, 3); // the separator, the query, the bookmarklet
        // links[1] is Top link, id 20: its dateAdded is kAdded + 20 microseconds, divided by 1000
        // for milliseconds and shown in local time.
        QCOMPARE(got.links[1].added,
                 QDateTime::fromMSecsSinceEpoch((kAdded + 20) / 1000).toString("yyyy-MM-dd hh:mm:ss"));
    }

    // While the browser runs: its newest changes, still in the write-ahead log, are read, and its
    // files are left exactly as they were.
    void firefoxWhileRunning() {
        ProgramDir dir;
        // The browser's connection stays open, so its next changes remain in the WAL file instead
        // of being folded into places.sqlite.
        sqlite3* browser = makePlaces(dir.file("places.sqlite"), true);
        exec(browser, "insert into moz_places values (99, 'http://fresh/', 'x', 0);"
                      "insert into moz_bookmarks values (99, 1, 99, 3, 9, 'Fresh', 0, 'g99');");
        // Snapshot of both files' bytes; the reader must neither write to nor checkpoint them.
        const QByteArray before = dir.read("places.sqlite") + dir.read("places.sqlite-wal");
        const Links got = readFirefox(dir.file("places.sqlite"));
        QVERIFY(described(got).contains("Bookmarks Toolbar|Often|Fresh|http://fresh/|0"));
        QCOMPARE(dir.read("places.sqlite") + dir.read("places.sqlite-wal"), before);
        // Closed only after the comparison, since closing SQLite's last connection checkpoints the
        // WAL and would change the files.
        sqlite3_close(browser);
    }

    void chromium() {
        const Links got = readChromium(chromiumFile());
        QCOMPARE(got.failure, QString());
        // Chromium files carry no visit counts, so the last field is empty. The root named "Search
        // Result" is expected under "Query Result", the Deeper link is filed under Dev, an empty
        // name stays an empty title, and the empty synced root adds nothing.
        QCOMPARE(
            described(got),
            QStringList({"Bookmarks bar|Often|News|http://news/|", "Bookmarks bar|Dev|Docs|http://docs/|",
                         "Bookmarks bar|Dev||http://deep/|", "Query Result|Often|Found|http://found/|"}));
        // The date_added string is expected to come out in the same text form as these Unix
        // seconds, formatted in local time.
        QCOMPARE(got.links[0].added,
                 QDateTime::fromSecsSinceEpoch(1767859200).toString("yyyy-MM-dd hh:mm:ss"));
    }

    // A root or folder without a name, or with a name longer than its column, still has a place:
    // the whole file is imported.
    void unnamedAndLongFolders() {
        // These links have no date_added, so their added text stays empty.
        const auto url = [](const QString& address) {
            return QJsonObject{{"type", "url"}, {"name", "Link"}, {"url", address}};
        };
        const QString longName(80, 'n');
        const QJsonObject roots{
            {"bookmark_bar",
             QJsonObject{{"type", "folder"},
                         {"children", QJsonArray{url("http://a/"),
                                                 QJsonObject{{"type", "folder"},
                                                             {"name", "  "},
                                                             {"children", QJsonArray{url("http://b/")}}},
                                                 QJsonObject{{"type", "folder"},
                                                             {"name", longName},
                                                             {"children", QJsonArray{url("http://c/")}}}}}}},
            {"other", QJsonObject{{"type", "folder"},
                                  {"name", longName},
                                  {"children", QJsonArray{url("http://d/")}}}}};
        const Links got = readChromium(QJsonDocument(QJsonObject{{"roots", roots}}).toJson());
        // The unnamed bar root becomes "Ordinary", a blank folder name falls back to "Often", and
        // the 80-character names are cut to 50 for a subcategory and 60 for a category.
        QCOMPARE(described(got),
                 QStringList({"Ordinary|Often|Link|http://a/|", "Ordinary|Often|Link|http://b/|",
                              "Ordinary|" + QString(50, 'n') + "|Link|http://c/|",
                              QString(60, 'n') + "|Often|Link|http://d/|"}));
        ProgramDir dir;
        Database db;
        db.open(dir.path());
        // All four links are stored despite the long and blank names, which shows the cut names
        // fit their columns.
        const Imports::Result r = store(db, "ADMINISTER", got.links, false);
        QCOMPARE(r.failure, QString());
        QCOMPARE(r.stored, 4);
    }

    // Files that cannot be read give a clear reason and store nothing.
    void unreadable() {
        ProgramDir dir;
        dir.write("places.sqlite", "not a database at all, only text");
        dir.write("Bookmarks", "{\"roots\": [");
        // A missing file is reported before any attempt to open it.
        QCOMPARE(readFirefox(dir.file("missing.sqlite")).failure,
                 dir.file("missing.sqlite") + " does not exist");
        QCOMPARE(readFirefox(dir.file("places.sqlite")).failure,
                 dir.file("places.sqlite") + " cannot be read: file is not a database");
        QCOMPARE(read(dir.file("Bookmarks"), Kind::Chromium).failure,
                 dir.file("Bookmarks") + " cannot be read: it is not a bookmarks file of a browser");
        // Only the prefix is compared: 17 is the length of " cannot be read: ", and the reason
        // after it comes from the system.
        QCOMPARE(read(dir.file("none"), Kind::Chromium).failure.left(int(dir.file("none").size()) + 17),
                 dir.file("none") + " cannot be read: ");
    }

    // A second import of the same profile adds nothing; letter case of the address does not matter,
    // a link in another Subcategory is another link.
    void storeAndSkip() {
        ProgramDir dir;
        Database db;
        db.open(dir.path());
        const Links got = readChromium(chromiumFile());
        // The true argument skips links already stored for the same user; all four are new here.
        Imports::Result r = store(db, "ann", got.links, true);
        QCOMPARE(r.stored, 4);
        QCOMPARE(closingMessage(r), QString("4 bookmarks were added."));
        // The upper-case copy of the first link counts as already stored, while the same address
        // under the subcategory "Elsewhere" is new: 1 stored, 4 skipped.
        QList<Link> again = got.links;
        again[0].url = "HTTP://NEWS/";
        again << Link{"Bookmarks bar", "Elsewhere", "News", "http://news/", {}, {}};
        r = store(db, "ann", again, true);
        QCOMPARE(r.stored, 1);
        QCOMPARE(r.skipped, 4);
        QCOMPARE(closingMessage(r), QString("1 bookmarks were added, 4 already stored were skipped."));
        // Duplicates are judged per user, so bob's four links are all new.
        r = store(db, "bob", got.links, true); // another user's links are not his
        QCOMPARE(r.stored, 4);
        // With false nothing is skipped, so ann's four links are stored a second time.
        r = store(db, "ann", got.links, false);
        QCOMPARE(r.stored, 4);
        // 4 + 1 for ann, 4 for bob and 4 more for ann make 13 rows.
        QCOMPARE(rows(db), 13);
        // The stored mytime must equal the added text the reader produced for the Docs link.
        QCOMPARE(
            storedValues(dir.path(), "select mytime from my_address where address = 'http://docs/' limit 1"),
            QStringList({got.links[1].added}));
    }

    // The profiles of a home folder: Firefox's from profiles.ini, the Chromium family's by folder,
    // named as the browser names them, each with its number of bookmarks.
    void profilesOfAHome() {
        ProgramDir home;
        QDir(home.path()).mkpath(".mozilla/firefox/abc.default-release");
        // Profile1 points to a folder that does not exist and is expected not to be listed.
        home.write(".mozilla/firefox/profiles.ini",
                   "[General]\nStartWithLastProfile=1\n[Profile0]\nName=default-release\nIsRelative=1\n"
                   "Path=abc.default-release\n[Profile1]\nName=gone\nIsRelative=1\nPath=missing\n");
        makePlaces(home.file(".mozilla/firefox/abc.default-release/places.sqlite"));
        QDir(home.path()).mkpath(".config/chromium/Default");
        // The Chromium profile's shown name comes from Local State's info_cache; the Brave profile
        // has none and keeps its folder name.
        home.write(".config/chromium/Local State",
                   "{\"profile\":{\"info_cache\":{\"Default\":{\"name\":\"Person 1\"}}}}");
        home.write(".config/chromium/Default/Bookmarks", chromiumFile());
        QDir(home.path()).mkpath(".config/BraveSoftware/Brave-Browser/Profile 1");
        // An unreadable Bookmarks file still lists its profile, with -1 bookmarks.
        home.write(".config/BraveSoftware/Brave-Browser/Profile 1/Bookmarks", "broken");
        const QList<Profile> found = find(home.path());
        QStringList seen;
        for (const Profile& p : found)
            seen << QStringList{p.browser, p.name, QFileInfo(p.file).fileName(), QString::number(p.bookmarks)}
                        .join('|');
        // 8 matches the eight type-1 rows outside the tags folder in makePlaces, ids 20–22 and
        // 24–28, including the query and the bookmarklet.
        QCOMPARE(seen, QStringList({"Firefox|default-release|places.sqlite|8",
                                    "Chromium|Person 1|Bookmarks|4", "Brave|Profile 1|Bookmarks|-1"}));
        // The kind is judged by file name alone; the folder /x need not exist.
        QCOMPARE(kindOf("/x/places.sqlite"), Kind::Firefox);
        QCOMPARE(kindOf("/x/Bookmarks"), Kind::Chromium);
    }
};

QUORVEL_TEST_MAIN(ProfilesTest)
#include "test_profiles.moc"
