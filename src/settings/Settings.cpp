/*
 * Reads and writes the program's settings in a profile file with one common section and one
 * section per user, named after the user. Reader and Writer wrap one loaded ProfileDocument and
 * convert integers, booleans, text and colours, and Reader falls back to the given default for a
 * missing or unreadable value. readCommonSettings must run before readUserSettings, because it
 * sets currentUser, the section the latter reads. writeSettings loads the file, updates both
 * sections in memory and saves once at the end.
 */
#include "settings/Settings.h"

#include "platform/Failure.h"
#include "platform/ProfileFile.h"
#include "settings/ColourValue.h"
#include "settings/ScrambleText.h"

#include <QDir>

namespace {

class Reader {
  public:
    // Without a problems list, a bad colour throws; with one, the problem is recorded and the
    // default is used. file only names the path in those messages.
    Reader(const ProfileDocument& d, QString section, QStringList* problems = nullptr,
           QString file = QString())
        : m_doc(d), m_section(std::move(section)), m_problems(problems), m_file(std::move(file)) {}

    int integer(const char* key, int def) const {
        const QString k = QLatin1String(key);
        // A missing key and a value parseProfileInteger refuses both give def; a parsed value
        // beyond the int range is narrowed by the int cast.
        if (!m_doc.has(m_section, k)) return def;
        qint64 v;
        return parseProfileInteger(m_doc.value(m_section, k, QString()), v) ? int(v) : def;
    }
    // Any non-zero integer counts as true; text such as "yes" is not an integer and gives def.
    bool boolean(const char* key, bool def) const { return integer(key, def ? 1 : 0) != 0; }
    QString text(const char* key, const QString& def) const {
        return m_doc.value(m_section, QLatin1String(key), def);
    }
    quint32 colour(const char* key, quint32 def) const {
        const QString k = QLatin1String(key);
        if (!m_doc.has(m_section, k)) return def;
        try {
            return ColourValue::fromText(m_doc.value(m_section, k, QString()));
        } catch (const Failure& e) {
            // A value the reader refuses keeps its default; the rest of the section still counts.
            if (!m_problems) throw;
            // The message says where: the file, its section and the key.
            m_problems->append(QStringLiteral("%1 (%2, section [%3], key %4)")
                                   .arg(e.message(), QDir::toNativeSeparators(m_file), m_section, k));
            return def;
        }
    }

  private:
    const ProfileDocument& m_doc;
    QString m_section;
    QStringList* m_problems;
    QString m_file;
};

class Writer {
  public:
    Writer(ProfileDocument& d) : m_doc(d) {}
    void text(const QString& section, const char* key, const QString& v) {
        m_doc.set(section, QLatin1String(key), v);
    }
    void integer(const QString& section, const char* key, int v) { text(section, key, QString::number(v)); }
    // Writes "1" or "0", which Reader's boolean reads back unchanged.
    void boolean(const QString& section, const char* key, bool v) { text(section, key, v ? "1" : "0"); }
    void colour(const QString& section, const char* key, quint32 v) {
        text(section, key, ColourValue::toText(v));
    }

  private:
    ProfileDocument& m_doc;
};

} // namespace

// Row height for the grid spacing setting: 0 gives 19, 2 gives 14, and 1 or any other value gives
// 16.
int gridRowHeight(int spacing) {
    switch (spacing) {
    case 0:
        return 19;
    case 2:
        return 14;
    default:
        return 16;
    }
}

void readCommonSettings(const ProfileFile& file, Settings& s) {
    const ProfileDocument doc = file.load();
    const Reader common(doc, Settings::commonSection());
    // The last user names the section read next; it defaults to "ADMINISTER" when the common
    // section has no such key.
    s.currentUser = common.text("last user", QStringLiteral("ADMINISTER"));
    // Only the window geometry comes from the user section here; readUserSettings reads it again
    // with the screen check.
    const Reader user(doc, s.currentUser);
    s.left = user.integer("main.l", 280);
    s.top = user.integer("main.t", 120);
    s.height = user.integer("main.h", 390);
    s.width = user.integer("main.w", 300);
    // AlwaysOnTop is read only here, so readUserSettings leaves it as it was set.
    s.alwaysOnTop = common.boolean("AlwaysOnTop", false);
    s.ieBookmarksNumber = common.integer("IE bookmarks number", 20);
    s.addIcon = common.boolean("add icon", true);
    s.lastDirectory = common.text("last directory", QString());
    s.backupPath = common.text("mybackuprestorepath", QStringLiteral("c:\\"));
    s.formWindowWidth = common.integer("form window width", 100);
    s.browser = common.text("browser", QString());
}

// Reads the section named by s.currentUser, so that name must be set first. Returns the messages
// for colours that could not be read.
QStringList readUserSettings(const ProfileFile& file, Settings& s, QSize screen) {
    const ProfileDocument doc = file.load();
    QStringList problems;
    const Reader r(doc, s.currentUser, &problems, file.path());
    s.left = r.integer("main.l", 280);
    s.top = r.integer("main.t", 120);
    s.height = r.integer("main.h", 390);
    s.width = r.integer("main.w", 300);
    // A window beyond the screen comes back into view: beyond the right or bottom edge, with its
    // title bar above the top, or wholly left of the screen.
    if (s.left > screen.width() || s.top > screen.height() || s.top < 0 || s.left + s.width <= 0) {
        s.left = 10;
        s.top = 140;
    }
    s.autoLogin = r.boolean("auto", false);
    // The password is read only when auto login is on. ScrambleText decodes the "#" form that
    // writeSettings stores, and the XOR with the user name undoes the scrambling.
    if (s.autoLogin)
        s.password = QString::fromUtf8(
            ScrambleText(r.text("password", QString()).toUtf8(), s.currentUser.toUtf8(), false));
    s.newBrowser = r.boolean("newbrowser", true);
    s.field = r.text("field", QStringLiteral("mylevel"));
    // An empty stored field or order counts as missing.
    if (s.field.isEmpty()) s.field = QStringLiteral("mylevel");
    s.order = r.text("order", QStringLiteral("desc"));
    if (s.order.isEmpty()) s.order = QStringLiteral("desc");
    s.lastRecord = r.boolean("last record", false);
    s.latest = r.integer("latest", 5);
    const int grid = r.integer("grid", 1);
    s.toolColour = r.colour("tool.c", 0x80000000);
    s.labelColour = r.colour("label.c", 0x00C0DCC0);
    s.gridColour = r.colour("grid.c", 0x80000005);
    s.level.name = r.text("level.n", QStringLiteral("MS Sans Serif"));
    s.level.colour = r.colour("level.c", kRatingColour);
    s.site.name = r.text("site.n", QStringLiteral("Arial"));
    s.site.colour = r.colour("site.c", 0x80000008);
    s.autoOpenSite = r.boolean("auto open site", false);
    s.markColour = r.colour("mark.c", kMarkColour);
    s.level.size = r.integer("level.s", 10);
    s.site.size = r.integer("site.s", 11);
    s.ratingVisible = r.boolean("rating.v", true);
    s.ratingWidth = r.integer("rating.w", 40);
    s.titleWidth = r.integer("title.w", 250);
    s.contentVisible = r.boolean("content.v", false);
    // A hidden column's width is neither read here nor written by writeSettings, so s keeps the
    // width it had before.
    if (s.contentVisible) s.contentWidth = r.integer("content.w", 200);
    s.desVisible = r.boolean("des.v", false);
    if (s.desVisible) s.desWidth = r.integer("des.w", 200);
    s.subFontName = r.text("subcategory.n", QStringLiteral("Arial"));
    s.subFontSize = r.integer("subcategory.s", 10);
    s.subItalic = r.integer("subcategory.l", 1) != 0;
    s.active.name = r.text("active.n", QStringLiteral("Arial"));
    s.active.colour = r.colour("active.c", kActiveTabColour);
    s.active.size = r.integer("active.s", 11);
    s.noactive.name = r.text("noactive.n", QStringLiteral("Arial"));
    s.noactive.colour = r.colour("noactive.c", kInactiveTabColour);
    s.noactive.size = r.integer("noactive.s", 11);
    s.subscribeColour = r.colour("subscribe.c", kSubscribeColour);
    s.note = r.boolean("note", false);
    s.bWidth = r.integer("b_width", 40);
    s.bNumber = r.integer("b_number", 20);
    // The row spacing takes effect after the tray limits; other values keep the spacing.
    if (grid >= 0 && grid <= 2) s.grid = grid;
    s.history.clear();
    for (int i = 1; i <= 5; ++i) {
        // Reads recent1 to recent5 and skips empty entries, so a gap moves later entries up.
        const QString h = r.text(QStringLiteral("recent%1").arg(i).toLatin1().constData(), QString());
        if (!h.isEmpty()) s.history.append(h);
    }
    return problems;
}

void writeSettings(ProfileFile& file, const Settings& s, const QString& programDir) {
    // Starting from the loaded document keeps every key this function does not set.
    ProfileDocument doc = file.load();
    Writer w(doc);
    const QString c = Settings::commonSection();
    const QString u = s.currentUser;
    w.text(c, "last user", s.currentUser);
    w.integer(c, "IE bookmarks number", s.ieBookmarksNumber);
    w.boolean(c, "add icon", s.addIcon);
    // The last directory comes from programDir, not from s.lastDirectory.
    w.text(c, "last directory", programDir);
    w.text(c, "mybackuprestorepath", s.backupPath);
    w.boolean(u, "auto", s.autoLogin);
    w.integer(c, "form window width", s.formWindowWidth);
    w.text(c, "browser", s.browser);
    if (s.autoLogin)
        w.text(u, "password", QString::fromLatin1(ScrambleText(s.password.toUtf8(), u.toUtf8(), true)));
    w.boolean(u, "newbrowser", s.newBrowser);
    w.text(u, "field", s.field);
    w.text(u, "order", s.order);
    w.boolean(u, "last record", s.lastRecord);
    w.integer(u, "latest", s.latest);
    w.integer(u, "grid", s.grid);
    w.integer(u, "main.l", s.left);
    w.integer(u, "main.t", s.top);
    w.integer(u, "main.h", s.height);
    w.integer(u, "main.w", s.width);
    w.colour(u, "tool.c", s.toolColour);
    w.colour(u, "label.c", s.labelColour);
    w.colour(u, "grid.c", s.gridColour);
    w.text(u, "level.n", s.level.name);
    w.colour(u, "level.c", s.level.colour);
    w.text(u, "site.n", s.site.name);
    w.colour(u, "site.c", s.site.colour);
    w.boolean(u, "auto open site", s.autoOpenSite);
    w.colour(u, "mark.c", s.markColour);
    w.integer(u, "level.s", s.level.size);
    w.integer(u, "site.s", s.site.size);
    w.boolean(u, "rating.v", s.ratingVisible);
    w.integer(u, "rating.w", s.ratingWidth);
    w.integer(u, "title.w", s.titleWidth);
    w.boolean(u, "content.v", s.contentVisible);
    if (s.contentVisible) w.integer(u, "content.w", s.contentWidth);
    w.boolean(u, "des.v", s.desVisible);
    if (s.desVisible) w.integer(u, "des.w", s.desWidth);
    w.text(u, "subcategory.n", s.subFontName);
    w.integer(u, "subcategory.s", s.subFontSize);
    w.integer(u, "subcategory.l", s.subItalic ? 1 : 0);
    w.text(u, "active.n", s.active.name);
    w.colour(u, "active.c", s.active.colour);
    w.integer(u, "active.s", s.active.size);
    w.text(u, "noactive.n", s.noactive.name);
    w.colour(u, "noactive.c", s.noactive.colour);
    w.integer(u, "noactive.s", s.noactive.size);
    w.colour(u, "subscribe.c", s.subscribeColour);
    w.boolean(u, "note", s.note);
    w.integer(u, "b_width", s.bWidth);
    w.integer(u, "b_number", s.bNumber);
    // At most five history entries are written, as recent1 up to recent5.
    for (int i = 0; i < 5 && i < s.history.size(); ++i)
        w.text(u, QStringLiteral("recent%1").arg(i + 1).toLatin1().constData(), s.history[i]);
    w.boolean(c, "AlwaysOnTop", s.alwaysOnTop);
    // Nothing reaches the file before this single save.
    file.save(doc);
}
