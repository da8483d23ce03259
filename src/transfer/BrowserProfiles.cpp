/*
 * Finds the browser profiles in a home folder and counts their bookmarks. It reads their bookmark
 * trees into flat Links, each with a Category and Subcategory, and stores them through LinkWriter.
 * Firefox databases are counted in place through an immutable read-only URI, but read from a
 * temporary copy opened by Sqlite. Chromium's JSON Bookmarks file is parsed with Qt's JSON
 * classes. Both readers walk the folders recursively, carrying the folder path, and place() turns
 * the path's first two names into Category and Subcategory. Failure exceptions raised while
 * reading or storing are caught and returned as text in Links::failure or Result::failure.
 */
#include "transfer/BrowserProfiles.h"

#include "platform/Failure.h"
#include "platform/ProfileFile.h"
#include "store/BookmarkList.h"
#include "transfer/LinkWriter.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTemporaryDir>
#include <QUrl>
#include <cstdio>
#include <ctime>
#include <sqlite3.h>

namespace BrowserProfiles {

namespace {
const QString kOrdinary = Imports::outsideCategory();
const QString kOften = Imports::outsideSubcategory();

// Only the exact name is renamed: "Search Result" becomes "Query Result", while "search result"
// stays as it is.
QString categoryName(const QString& folder) {
    // The program's own search tab has this name.
    return folder == QLatin1String("Search Result") ? QStringLiteral("Query Result") : folder;
}

// The Category and Subcategory of a link in a folder path. Browsers allow a folder without a name and
// names of any length: an unnamed folder takes the name of links outside every folder, and a long
// name is cut to its column, so that no folder can stop an import.
void place(Link& l, const QStringList& path) {
    // value() gives an empty string past the end of the path, so a link one folder deep gets
    // kOften and a link in no folder gets kOrdinary as well; a name of only spaces counts as
    // unnamed.
    const QString first = path.value(0).trimmed(), second = path.value(1).trimmed();
    l.category = first.isEmpty() ? kOrdinary : categoryName(first).left(columnDef(Col::Category).width);
    l.subcategory = second.isEmpty() ? kOften : second.left(columnDef(Col::Subcategory).width);
}

// Files a link is passed over for: queries of the browser and bookmarklets too long to keep.
bool passedOver(const QString& url) {
    // place: URLs are browser queries and are always passed over, whatever their length.
    if (url.startsWith(QLatin1String("place:"), Qt::CaseInsensitive)) return true;
    // A javascript: bookmarklet is kept when it fits the Address column; URLs of any other scheme
    // are kept here at any length.
    return url.startsWith(QLatin1String("javascript:"), Qt::CaseInsensitive) &&
           url.size() > columnDef(Col::Address).width;
}

// The stored form of a moment, in local time; through the C library, which is many times quicker
// than a QDateTime for a hundred thousand links.
QString localTime(qint64 msecsSinceEpoch) {
    // A zero or negative moment gives an empty string, the stored form of an unknown time.
    if (msecsSinceEpoch <= 0) return {};
    // Milliseconds are truncated to whole seconds: 1700000000999 ms becomes 1700000000 s.
    const time_t seconds = time_t(msecsSinceEpoch / 1000);
    struct tm local;
    // localtime_r fills the local struct instead of a shared static one; if it fails, the text is
    // empty.
    if (!localtime_r(&seconds, &local)) return {};
    char text[64];
    // tm_year counts from 1900 and tm_mon from 0; the 19 characters of the result fit the 64-byte
    // buffer.
    std::snprintf(text, sizeof text, "%04d-%02d-%02d %02d:%02d:%02d", local.tm_year + 1900, local.tm_mon + 1,
                  local.tm_mday, local.tm_hour, local.tm_min, local.tm_sec);
    return QString::fromLatin1(text);
}

// Firefox's top folders by their fixed ids, with the names the browser shows.
QString firefoxRootName(const QString& guid) {
    // The table is built once, on the first call.
    static const QHash<QString, QString> names{
        {QStringLiteral("menu________"), QStringLiteral("Bookmarks Menu")},
        {QStringLiteral("toolbar_____"), QStringLiteral("Bookmarks Toolbar")},
        {QStringLiteral("unfiled_____"), QStringLiteral("Other Bookmarks")},
        {QStringLiteral("mobile______"), QStringLiteral("Mobile Bookmarks")}};
    // Any other guid gives an empty string, which walkFirefox takes to mean the folder keeps its
    // own title.
    return names.value(guid);
}

// A copy of the database with its write-ahead log, in a folder of its own: the browser's files are
// only read, and the browser may run meanwhile.
class Copy {
  public:
    explicit Copy(const QString& file) {
        // If the temporary folder cannot be made, path() stays empty, and readFirefox reports the
        // file as unreadable.
        if (!m_dir.isValid()) return;
        // The name places.sqlite keeps the copy paired with the "-wal" name that SQLite looks for
        // beside it.
        m_path = m_dir.filePath(QStringLiteral("places.sqlite"));
        // The path is cleared on a failed copy, so a non-empty path() means the main file was
        // copied.
        if (!QFile::copy(file, m_path)) {
            m_path.clear();
            return;
        }
        // The result of the log's copy is ignored, so a database without a -wal file still opens.
        QFile::copy(file + QStringLiteral("-wal"), m_path + QStringLiteral("-wal"));
    }
    const QString& path() const { return m_path; }

  private:
    // The temporary folder is removed with its files when Copy is destroyed; readFirefox declares
    // its Copy before its Sqlite, so the database closes first.
    QTemporaryDir m_dir;
    QString m_path;
};

class Sqlite {
  public:
    explicit Sqlite(const QString& path) {
        // Opened read-write, but only ever on the copy, never on the browser's own file.
        if (sqlite3_open_v2(QFile::encodeName(path).constData(), &m_db, SQLITE_OPEN_READWRITE, nullptr) !=
            SQLITE_OK)
            fail();
    }
    ~Sqlite() { sqlite3_close(m_db); }
    sqlite3* handle() const { return m_db; }
    [[noreturn]] void fail() const {
        // Throws with SQLite's message, or "out of memory" when no handle was made.
        throw Failure(m_db ? QString::fromUtf8(sqlite3_errmsg(m_db)) : QStringLiteral("out of memory"));
    }

  private:
    sqlite3* m_db = nullptr;
};

QString text(sqlite3_stmt* st, int i) {
    // sqlite3_column_text gives null for a NULL column, such as a folder's url from the left join.
    // The length is taken from sqlite3_column_bytes after the text, so the text does not have to
    // end at its first null byte.
    const auto* p = reinterpret_cast<const char*>(sqlite3_column_text(st, i));
    return p ? QString::fromUtf8(p, sqlite3_column_bytes(st, i)) : QString();
}

// One row of moz_bookmarks with its place's url and visit count; visits stays null when the join
// found no place or no count.
struct Node {
    qint64 id = 0, parent = 0, added = 0;
    int type = 0, position = 0;
    QString title, guid, url;
    QVariant visits;
};

void walkFirefox(const QHash<qint64, QList<const Node*>>& children, qint64 folder, const QStringList& path,
                 bool inTags, Links& out) {
    // children lists each folder's entries in position order, so links come out in the order the
    // browser shows them.
    for (const Node* n : children.value(folder)) {
        if (n->type == 2) {
            QStringList deeper = path;
            // Only a folder directly under the root is a top folder, and only there are the tags
            // folder and the fixed root names recognised.
            const bool top = path.isEmpty();
            // Everything below the tags folder is walked without adding or counting anything, as
            // countFile's query likewise leaves out links in tag folders.
            const bool tags = top && n->guid == QLatin1String("tags________");
            // A known top folder gets the name the browser shows; a deeper folder, or an unknown
            // top one, keeps its title.
            QString name = top && !firefoxRootName(n->guid).isEmpty() ? firefoxRootName(n->guid) : n->title;
            deeper << name;
            walkFirefox(children, n->id, deeper, inTags || tags, out);
        } else if (n->type == 1 && !inTags) {
            // A bookmark whose place is missing has an empty url and is counted as passed over.
            if (n->url.isEmpty() || passedOver(n->url)) {
                ++out.passedOver;
                continue;
            }
            Link l;
            place(l, path);
            l.title = n->title;
            l.url = n->url;
            // dateAdded is in microseconds; dividing by 1000 gives the milliseconds localTime
            // takes, e.g. 1700000000000000 becomes 1700000000000.
            l.added = localTime(n->added / 1000);
            l.visits = n->visits;
            out.links << l;
        } else if (!inTags) {
            ++out.passedOver; // a separator
        }
    }
}

void walkChromium(const QJsonArray& nodes, const QStringList& path, Links& out) {
    for (const QJsonValue& v : nodes) {
        const QJsonObject n = v.toObject();
        const QString type = n.value(QStringLiteral("type")).toString();
        // Each folder adds its name to the path and recurses into its children. Any node that is
        // neither a folder nor a url is skipped without being counted.
        if (type == QLatin1String("folder")) {
            walkChromium(n.value(QStringLiteral("children")).toArray(),
                         path + QStringList{n.value(QStringLiteral("name")).toString()}, out);
            continue;
        }
        if (type != QLatin1String("url")) continue;
        const QString url = n.value(QStringLiteral("url")).toString();
        if (url.isEmpty() || passedOver(url)) {
            ++out.passedOver;
            continue;
        }
        Link l;
        place(l, path);
        l.title = n.value(QStringLiteral("name")).toString();
        l.url = url;
        // Microseconds since 1601-01-01 (UTC), as text.
        const qint64 since1601 = n.value(QStringLiteral("date_added")).toString().toLongLong();
        // Subtracts the milliseconds from 1601 to 1970. For example, 13300000000000000 µs becomes
        // 13300000000000 ms, and minus 11644473600000 that is 1655526400000 ms since 1970.
        if (since1601 > 0) l.added = localTime(since1601 / 1000 - 11644473600000LL);
        out.links << l;
    }
}

int countChromium(const QJsonArray& nodes) {
    int n = 0;
    for (const QJsonValue& v : nodes) {
        const QJsonObject o = v.toObject();
        if (o.value(QStringLiteral("type")).toString() == QLatin1String("url")) ++n;
        // Recurses into the children of every node; the count includes links that walkChromium
        // later passes over.
        n += countChromium(o.value(QStringLiteral("children")).toArray());
    }
    return n;
}

QJsonArray chromiumRoots(const QJsonObject& doc) {
    const QJsonObject roots = doc.value(QStringLiteral("roots")).toObject();
    QJsonArray out;
    // The bar first, as the browser lists them; then any other root it keeps.
    for (const char* name : {"bookmark_bar", "other", "synced"})
        if (roots.value(QLatin1String(name)).isObject()) out.append(roots.value(QLatin1String(name)));
    // Any other root object follows the three known ones, in QJsonObject's sorted key order; no
    // known root is added twice.
    for (auto it = roots.begin(); it != roots.end(); ++it)
        if (it.value().isObject() && it.key() != QLatin1String("bookmark_bar") &&
            it.key() != QLatin1String("other") && it.key() != QLatin1String("synced"))
            out.append(it.value());
    return out;
}

int countFile(const Profile& p) {
    if (p.kind == Kind::Chromium) {
        QFile f(p.file);
        if (!f.open(QIODevice::ReadOnly)) return -1;
        const QJsonDocument doc = QJsonDocument::fromJson(f.readAll());
        // -1 when the file cannot be opened or its content is not a JSON object.
        return doc.isObject() ? countChromium(chromiumRoots(doc.object())) : -1;
    }
    // Counted in place, read-only and without a lock: the browser may be writing.
    sqlite3* db = nullptr;
    // The path is percent-encoded with '/' kept, so the URI stays a path; immutable=1 makes SQLite
    // take no lock on the browser's file.
    const QByteArray uri = "file:" + QUrl::toPercentEncoding(p.file, "/") + "?immutable=1";
    int n = -1;
    if (sqlite3_open_v2(uri.constData(), &db, SQLITE_OPEN_READONLY | SQLITE_OPEN_URI, nullptr) == SQLITE_OK) {
        sqlite3_stmt* st = nullptr;
        // Counts bookmarks (type 1) but leaves out those whose parent is a tag folder directly
        // under the tags root.
        if (sqlite3_prepare_v2(
                db,
                "select count(*) from moz_bookmarks where type = 1 and parent not in (select id from "
                "moz_bookmarks where parent = (select id from moz_bookmarks where guid = 'tags________'))",
                -1, &st, nullptr) == SQLITE_OK &&
            sqlite3_step(st) == SQLITE_ROW)
            n = sqlite3_column_int(st, 0);
        // Runs even when prepare failed; finalizing a null statement does nothing.
        sqlite3_finalize(st);
    }
    // Runs even when open failed, since a handle may still have been made; closing a null handle
    // does nothing.
    sqlite3_close(db);
    return n;
}
} // namespace

Kind kindOf(const QString& file) {
    // Any name ending in .sqlite, in any case, is Firefox: "Places.SQLite" is Firefox, while
    // "Bookmarks.bak" is Chromium.
    return QFileInfo(file).fileName().endsWith(QLatin1String(".sqlite"), Qt::CaseInsensitive)
               ? Kind::Firefox
               : Kind::Chromium;
}

QList<Profile> find(const QString& home) {
    QList<Profile> out;
    const QString firefox = home + QStringLiteral("/.mozilla/firefox");
    ProfileDocument ini;
    if (ini.load(firefox + QStringLiteral("/profiles.ini"))) {
        for (const QString& section : ini.sections()) {
            // profiles.ini lists each Firefox profile in a section whose name begins with
            // "Profile"; other sections are skipped.
            if (!section.startsWith(QLatin1String("Profile"), Qt::CaseInsensitive)) continue;
            const QString path = ini.value(section, QStringLiteral("Path"), QString());
            if (path.isEmpty()) continue;
            // A missing IsRelative counts as relative; only "0" makes Path absolute.
            const bool relative =
                ini.value(section, QStringLiteral("IsRelative"), QStringLiteral("1")) != QLatin1String("0");
            const QString file =
                (relative ? firefox + QLatin1Char('/') + path : path) + QStringLiteral("/places.sqlite");
            // A profile without a places.sqlite is not listed.
            if (!QFileInfo(file).isFile()) continue;
            out << Profile{QStringLiteral("Firefox"), ini.value(section, QStringLiteral("Name"), path), file,
                           Kind::Firefox};
        }
    }
    const QList<QPair<QString, QString>> chromiums{
        {QStringLiteral("Chromium"), QStringLiteral("chromium")},
        {QStringLiteral("Google Chrome"), QStringLiteral("google-chrome")},
        {QStringLiteral("Brave"), QStringLiteral("BraveSoftware/Brave-Browser")},
        {QStringLiteral("Vivaldi"), QStringLiteral("vivaldi")},
        {QStringLiteral("Microsoft Edge"), QStringLiteral("microsoft-edge")}};
    // A browser's profiles are the subfolders of its folder under ~/.config that hold a Bookmarks
    // file, e.g. "Default" or "Profile 1", listed by name.
    for (const auto& [browser, folder] : chromiums) {
        const QDir root(home + QStringLiteral("/.config/") + folder);
        if (!root.exists()) continue;
        // The names the browser shows are in "Local State"; the folder's name otherwise.
        QJsonObject names;
        QFile state(root.filePath(QStringLiteral("Local State")));
        // An unreadable or malformed Local State leaves names empty, so each profile shows its
        // folder's name.
        if (state.open(QIODevice::ReadOnly))
            names = QJsonDocument::fromJson(state.readAll())
                        .object()
                        .value(QStringLiteral("profile"))
                        .toObject()
                        .value(QStringLiteral("info_cache"))
                        .toObject();
        for (const QString& dir : root.entryList(QDir::Dirs | QDir::NoDotAndDotDot, QDir::Name)) {
            const QString file = root.filePath(dir + QStringLiteral("/Bookmarks"));
            if (!QFileInfo(file).isFile()) continue;
            const QString shown = names.value(dir).toObject().value(QStringLiteral("name")).toString();
            out << Profile{browser, shown.isEmpty() ? dir : shown, file, Kind::Chromium};
        }
    }
    // Counting happens once all profiles are found, opening each file once more.
    for (Profile& p : out)
        p.bookmarks = countFile(p);
    return out;
}

Links readFirefox(const QString& placesFile) {
    Links out;
    // Checked before copying, so that a missing file gets its own message.
    if (!QFileInfo(placesFile).isFile()) {
        out.failure = QStringLiteral("%1 does not exist").arg(placesFile);
        return out;
    }
    try {
        const Copy copy(placesFile);
        if (copy.path().isEmpty()) throw Failure(QStringLiteral("it cannot be read"));
        const Sqlite db(copy.path());
        sqlite3_stmt* st = nullptr;
        // Ordering by parent, then position, then id puts each folder's entries in order as they
        // are appended to children below.
        const char* sql = "select b.id, b.type, b.parent, b.position, b.title, b.dateAdded, b.guid, p.url, "
                          "p.visit_count from moz_bookmarks b left join moz_places p on p.id = b.fk "
                          "order by b.parent, b.position, b.id";
        if (sqlite3_prepare_v2(db.handle(), sql, -1, &st, nullptr) != SQLITE_OK) db.fail();
        QList<Node> nodes;
        int rc;
        while ((rc = sqlite3_step(st)) == SQLITE_ROW) {
            Node n;
            n.id = sqlite3_column_int64(st, 0);
            n.type = sqlite3_column_int(st, 1);
            n.parent = sqlite3_column_int64(st, 2);
            n.position = sqlite3_column_int(st, 3);
            n.title = text(st, 4);
            n.added = sqlite3_column_int64(st, 5);
            n.guid = text(st, 6);
            n.url = text(st, 7);
            // A NULL visit count leaves visits as a null QVariant.
            if (sqlite3_column_type(st, 8) != SQLITE_NULL)
                n.visits = QVariant::fromValue<qint64>(sqlite3_column_int64(st, 8));
            nodes << n;
        }
        sqlite3_finalize(st);
        // A step that ends with anything but DONE is an error, even after some rows were read.
        if (rc != SQLITE_DONE) db.fail();
        // children holds pointers into nodes, which is not changed after this point, so the
        // pointers stay valid through the walk.
        QHash<qint64, QList<const Node*>> children;
        qint64 root = -1;
        for (const Node& n : nodes) {
            if (n.guid == QLatin1String("root________")) root = n.id;
            children[n.parent] << &n;
        }
        if (root < 0) throw Failure(QStringLiteral("it holds no bookmarks root"));
        // The walk starts at the root's id with an empty path, so the root's own children become
        // the top folders.
        walkFirefox(children, root, {}, false, out);
    } catch (const Failure& e) {
        // A failure part way through drops the links already walked, so no partial list is
        // returned alongside a failure.
        out.links.clear();
        out.failure = QStringLiteral("%1 cannot be read: %2").arg(placesFile, e.message());
    }
    return out;
}

Links readChromium(const QByteArray& json) {
    Links out;
    QJsonParseError error;
    const QJsonDocument doc = QJsonDocument::fromJson(json, &error);
    // A parse error, a document that is not an object, and a missing roots object all give the
    // same message.
    if (error.error != QJsonParseError::NoError || !doc.isObject() ||
        !doc.object().value(QStringLiteral("roots")).isObject()) {
        out.failure = QStringLiteral("it is not a bookmarks file of a browser");
        return out;
    }
    for (const QJsonValue& root : chromiumRoots(doc.object())) {
        const QJsonObject r = root.toObject();
        // Each root's name starts the path, so it becomes the Category: a link in "Bookmarks bar"
        // > "Work" goes to Category "Bookmarks bar", Subcategory "Work".
        walkChromium(r.value(QStringLiteral("children")).toArray(),
                     {r.value(QStringLiteral("name")).toString()}, out);
    }
    return out;
}

Links read(const QString& file, Kind kind) {
    if (kind == Kind::Firefox) return readFirefox(file);
    QFile f(file);
    if (!f.open(QIODevice::ReadOnly)) {
        Links out;
        out.failure = QStringLiteral("%1 cannot be read: %2").arg(file, f.errorString());
        return out;
    }
    Links out = readChromium(f.readAll());
    // readChromium's message names no file, so the path is put in front here, in the same form
    // readFirefox gives.
    if (!out.failure.isEmpty()) out.failure = QStringLiteral("%1 cannot be read: %2").arg(file, out.failure);
    return out;
}

Imports::Result store(Database& db, const QString& user, const QList<Link>& links, bool skipStored) {
    Imports::Result result;
    try {
        // A Failure from building the writer or from any add stops the loop and is returned in
        // result.failure.
        LinkWriter out(db, user, skipStored);
        for (const Link& l : links)
            out.add(l.category, l.subcategory, l.title, l.url, result, l.added, l.visits);
    } catch (const Failure& e) {
        result.failure = e.message();
    }
    return result;
}

QString closingMessage(const Imports::Result& result) {
    // With stored 12 and skipped 3, this gives "12 bookmarks were added, 3 already stored were
    // skipped."; when nothing was skipped, the second part is left out.
    QString text = QStringLiteral("%1 bookmarks were added").arg(result.stored);
    if (result.skipped > 0) text += QStringLiteral(", %1 already stored were skipped").arg(result.skipped);
    return text + QLatin1Char('.');
}

} // namespace BrowserProfiles
