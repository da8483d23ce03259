// Times the imports from browser profiles: 100,000 bookmarks (the links of the project's shared
// generator, in their folders) in a Firefox places.sqlite and in a Chromium Bookmarks file, each
// imported into an empty store and then once more with skipping.
//   bench_profiles [path of gen_bookmarks.py]
#include "Generator.h"
#include "store/Database.h"
#include "transfer/BookmarkHtmlReader.h"
#include "transfer/BrowserProfiles.h"
#include "transfer/TextLines.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QHash>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QTemporaryDir>
#include <cstdio>
#include <sqlite3.h>

namespace {
using Link = BookmarkHtmlReader::Link;

// Runs the generator with seed 3 and waits up to five minutes. It returns an empty list if the
// generator fails, and main treats that as the failure. Each line of the file is offered to the
// reader, and only lines it accepts as a link are collected.
QList<Link> generated(const QString& generator, const QString& file) {
    QProcess gen;
    gen.start("python3", {generator, "--links", "100000", "--out", file, "--seed", "3"});
    if (!gen.waitForFinished(300000) || gen.exitCode() != 0) return {};
    QByteArray data;
    TextLines::readFile(file, data);
    TextLines lines(data);
    BookmarkHtmlReader reader;
    QList<Link> out;
    QString line;
    Link link;
    while (lines.next(line))
        if (reader.read(line, link)) out << link;
    return out;
}

// Firefox's layout: each Category a folder of the toolbar, each Subcategory a folder in it.
void writePlaces(const QString& path, const QList<Link>& links) {
    // The tables have only the columns filled here. Row 1 is the root, and row 2, the toolbar, is
    // its child. Rows of type 2 are folders and rows of type 1 are links. All inserts run in the
    // one transaction begun here and committed at the end.
    sqlite3* db = nullptr;
    sqlite3_open(QFile::encodeName(path).constData(), &db);
    sqlite3_exec(
        db,
        "create table moz_places (id integer primary key, url text, title text, visit_count integer);"
        "create table moz_bookmarks (id integer primary key, type integer, fk integer, parent integer,"
        " position integer, title text, dateAdded integer, guid text);"
        "begin;"
        "insert into moz_bookmarks values (1, 2, null, 0, 0, '', 0, 'root________');"
        "insert into moz_bookmarks values (2, 2, null, 1, 0, 'toolbar', 0, 'toolbar_____');",
        nullptr, nullptr, nullptr);
    sqlite3_stmt *place = nullptr, *mark = nullptr;
    // Both statements are prepared once and reset after each row, so 100,000 links do not each
    // compile their SQL.
    sqlite3_prepare_v2(db, "insert into moz_places values (?, ?, ?, ?)", -1, &place, nullptr);
    sqlite3_prepare_v2(db, "insert into moz_bookmarks values (?, ?, ?, ?, ?, ?, 1767261600000000, ?)", -1,
                       &mark, nullptr);
    QHash<QString, qint64> folders;
    // Starts at 3 because ids 1 and 2 are the root and the toolbar.
    qint64 next = 3;
    // The position copies the id, and the guid is the id in decimal. A zero fk binds null, which
    // is how folders are written. SQLITE_TRANSIENT makes SQLite copy the text, because t and guid
    // are destroyed when the lambda returns.
    const auto insertMark = [&](qint64 id, int type, qint64 fk, qint64 parent, const QString& title) {
        const QByteArray t = title.toUtf8(), guid = QByteArray::number(id);
        sqlite3_bind_int64(mark, 1, id);
        sqlite3_bind_int(mark, 2, type);
        fk ? sqlite3_bind_int64(mark, 3, fk) : sqlite3_bind_null(mark, 3);
        sqlite3_bind_int64(mark, 4, parent);
        sqlite3_bind_int64(mark, 5, id);
        sqlite3_bind_text(mark, 6, t.constData(), int(t.size()), SQLITE_TRANSIENT);
        sqlite3_bind_text(mark, 7, guid.constData(), int(guid.size()), SQLITE_TRANSIENT);
        sqlite3_step(mark);
        sqlite3_reset(mark);
    };
    // Creates a folder the first time its key is seen and returns the cached id after that.
    const auto folderOf = [&](const QString& key, qint64 parent, const QString& title) {
        auto it = folders.find(key);
        if (it != folders.end()) return *it;
        const qint64 id = next++;
        insertMark(id, 2, 0, parent, title);
        return folders[key] = id;
    };
    for (const Link& l : links) {
        const qint64 category = folderOf(l.category, 2, l.category);
        // The unit separator joins category and subcategory in the key, so the same subcategory
        // name under two categories gives two folders, and "a b" + "c" cannot collide with "a" +
        // "b c".
        const qint64 sub = folderOf(l.category + '\x1f' + l.subcategory, category, l.subcategory);
        // A link's id is used for both its moz_places row and its moz_bookmarks row, and fk points
        // at the place. Folders and links draw from one counter, so bookmark ids never clash. For
        // example, the first link makes category folder 3, subcategory folder 4 and link 5.
        const qint64 id = next++;
        const QByteArray url = l.url.toUtf8(), title = l.title.toUtf8();
        sqlite3_bind_int64(place, 1, id);
        sqlite3_bind_text(place, 2, url.constData(), int(url.size()), SQLITE_TRANSIENT);
        sqlite3_bind_text(place, 3, title.constData(), int(title.size()), SQLITE_TRANSIENT);
        // Visit counts cycle from 0 to 16.
        sqlite3_bind_int(place, 4, int(id % 17));
        sqlite3_step(place);
        sqlite3_reset(place);
        insertMark(id, 1, id, sub, l.title);
    }
    sqlite3_finalize(place);
    sqlite3_finalize(mark);
    sqlite3_exec(db, "commit", nullptr, nullptr, nullptr);
    sqlite3_close(db);
}

// Chromium's layout: the same folders in the bookmarks bar.
QByteArray chromiumJson(const QList<Link>& links) {
    // The QMap keeps subcategories sorted by name, and order keeps categories in the order they
    // were first seen.
    QMap<QString, QMap<QString, QJsonArray>> tree;
    QStringList order;
    for (const Link& l : links) {
        // Checked before tree[...] below, because that operator inserts the category.
        if (!tree.contains(l.category)) order << l.category;
        tree[l.category][l.subcategory].append(QJsonObject{
            {"type", "url"}, {"name", l.title}, {"url", l.url}, {"date_added", "13412332800000000"}});
    }
    QJsonArray bar;
    for (const QString& category : order) {
        QJsonArray subs;
        for (auto it = tree[category].begin(); it != tree[category].end(); ++it)
            subs.append(QJsonObject{{"type", "folder"}, {"name", it.key()}, {"children", it.value()}});
        bar.append(QJsonObject{{"type", "folder"}, {"name", category}, {"children", subs}});
    }
    const QJsonObject roots{
        {"bookmark_bar", QJsonObject{{"type", "folder"}, {"name", "Bookmarks bar"}, {"children", bar}}}};
    // Compact output keeps the file small and the writing quick.
    return QJsonDocument(QJsonObject{{"roots", roots}}).toJson(QJsonDocument::Compact);
}

// A fresh store is shared by both rounds. The first round imports into it empty. The second reads
// the same file again and passes the same true to store, now against links already stored, so its
// added and skipped counts show the skipping. The total time covers reading and storing, and
// readMs covers reading alone.
void importTwice(const char* what, const QString& file, BrowserProfiles::Kind kind) {
    QTemporaryDir dir;
    Database db;
    db.open(dir.path());
    for (int round = 0; round < 2; ++round) {
        QElapsedTimer t;
        t.start();
        const BrowserProfiles::Links links = BrowserProfiles::read(file, kind);
        const qint64 readMs = t.elapsed();
        const Imports::Result r = BrowserProfiles::store(db, "user0", links.links, true);
        // A non-empty failure from reading is appended to the line as FAILED.
        std::printf("%s, %s: %lld ms (target < 500; reading %lld ms), %d added, %d skipped%s\n", what,
                    round == 0 ? "into an empty store" : "again, skipping", t.elapsed(), readMs, r.stored,
                    r.skipped, links.failure.isEmpty() ? "" : qPrintable(" FAILED: " + links.failure));
    }
}
} // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    // With no buffering, each result line appears as it is printed during the long imports.
    std::setvbuf(stdout, nullptr, _IONBF, 0);
    const QString generator = bench::generatorPath(argc, argv);
    QTemporaryDir tmp;
    const QList<Link> links = generated(generator, tmp.filePath("links.html"));
    // An empty list means the generator failed or wrote nothing that could be read.
    if (links.isEmpty()) {
        std::fprintf(stderr, "cannot run %s\n", qPrintable(generator));
        return 1;
    }
    writePlaces(tmp.filePath("places.sqlite"), links);
    QFile json(tmp.filePath("Bookmarks"));
    json.open(QIODevice::WriteOnly);
    json.write(chromiumJson(links));
    // The file is closed so its contents are on disk before the import reads it.
    json.close();
    importTwice("100000 bookmarks from places.sqlite", tmp.filePath("places.sqlite"),
                BrowserProfiles::Kind::Firefox);
    importTwice("100000 bookmarks from Bookmarks", tmp.filePath("Bookmarks"),
                BrowserProfiles::Kind::Chromium);
    return 0;
}
