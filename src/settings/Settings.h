#pragma once

#include <QSize>
#include <QString>
#include <QStringList>

class ProfileFile;

// The tab text colours of a user who chose none: then the desktop's palette decides.
constexpr quint32 kActiveTabColour = 0x00FFFF;   // clYellow
constexpr quint32 kInactiveTabColour = 0x800000; // clNavy
// The grid's text colours as they come: drawn as near to them as can be read on the grid's background.
constexpr quint32 kRatingColour = 0x0000FF;      // clRed
constexpr quint32 kMarkColour = 0x0000FF;        // clRed
constexpr quint32 kSubscribeColour = 0x0080FFFF; // red 255, green 255, blue 128

struct FontSetting {
    QString name;
    quint32 colour = 0;
    int size = 0;
    bool operator==(const FontSetting& o) const {
        return name == o.name && colour == o.colour && size == o.size;
    }
};

// Every setting that outlives a run, as the main window holds it in memory. The main window
// applies it to its widgets; load and save work on it alone.
struct Settings {
    static QString fileName() { return QStringLiteral("myini.ini"); }
    static QString commonSection() { return QStringLiteral("common"); }

    // section "common"
    QString currentUser = QStringLiteral("ADMINISTER"); // "last user"
    bool alwaysOnTop = false;
    int ieBookmarksNumber = 20;
    bool addIcon = true;
    QString lastDirectory;
    QString backupPath = QStringLiteral("c:\\");
    int formWindowWidth = 100;
    QString browser;

    // the current user's section
    int left = 280, top = 120, height = 390, width = 300;
    bool autoLogin = false;
    QString password; // plain, in memory only
    bool newBrowser = true;
    QString field = QStringLiteral("mylevel");
    QString order = QStringLiteral("desc");
    bool lastRecord = false;
    int latest = 5;
    int grid = 1;
    quint32 toolColour = 0x80000000;
    quint32 labelColour = 0x00C0DCC0;
    quint32 gridColour = 0x80000005;
    FontSetting level{QStringLiteral("MS Sans Serif"), kRatingColour, 10};
    FontSetting site{QStringLiteral("Arial"), 0x80000008, 11};
    bool autoOpenSite = false;
    quint32 markColour = kMarkColour;
    quint32 subscribeColour = kSubscribeColour;
    bool ratingVisible = true;
    int ratingWidth = 40;
    int titleWidth = 250;
    bool contentVisible = false;
    int contentWidth = 200;
    bool desVisible = false;
    int desWidth = 200;
    QString subFontName = QStringLiteral("Arial");
    int subFontSize = 10;
    bool subItalic = true;
    FontSetting active{QStringLiteral("Arial"), 0x00FFFF, 11};
    FontSetting noactive{QStringLiteral("Arial"), 0x800000, 11};
    bool note = false;
    int bWidth = 40;
    int bNumber = 20;
    QStringList history; // keyword history of the search dialog, most recent first
};

// Grid row height in pixels for a row-spacing index: 0 wide, 1 normal, 2 narrow.
int gridRowHeight(int spacing);

// Reads "last user", the geometry of that user, "AlwaysOnTop" and the other common values.
// The browser check and the browser registration are the caller's steps that follow.
void readCommonSettings(const ProfileFile& file, Settings& s);
// Reads the section of s.currentUser in its fixed order. A window placed beyond the screen is moved
// to 10,140. A colour that is not valid keeps its default; the messages of such values are returned
// ("'<text>' is not a valid integer value"), and every other value is still read.
QStringList readUserSettings(const ProfileFile& file, Settings& s, QSize screen);
// Writes "common" and the current user's section; programDir (the folder of the program's shipped
// files) becomes "last directory".
void writeSettings(ProfileFile& file, const Settings& s, const QString& programDir);
