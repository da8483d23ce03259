/*
 * Sets up benchmarks that drive the main window on a headless display, with no user present. Quiet
 * implements every interactive service interface on one object, so no prompt or chooser ever waits
 * for input. Harness passes that object into a Services bundle, together with a RegistryStore kept
 * in a temporary directory. The setup runs in a fixed order: prepareProcess before the Application
 * object, then fill or fillOneUser and writeSettings on a store directory, then a MainWindow built
 * on the Harness services, then startUp. Each timing starts only after startUp returns.
 */
#pragma once
// Shared pieces of the benchmarks that drive the main window.
#include "app/Application.h"
#include "platform/RegistryStore.h"
#include "platform/Services.h"
#include "store/BulkWork.h"
#include "store/Database.h"
#include "views/MainWindow.h"

#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>
#include <QThread>
#include <cstdio>

namespace bench {
// One object serves all eight interfaces, so Harness can hand the same q to every service slot.
// Choosers and queries return empty strings or false and show nothing. The shell and mail calls
// report success.
struct Quiet : MessageService,
               ModalRunner,
               FileChooser,
               FontChooser,
               ColourChooser,
               Shell,
               Clipboard,
               MailService {
    // Benchmarks whose commands must be confirmed, such as deleting rows, set this to Yes. The
    // default No declines.
    MsgAnswer answer = MsgAnswer::No; // to every question
    // The text goes to stderr so that messages raised during a run appear in the output without
    // blocking it. Ok-only boxes get Ok; every other box gets the configured answer.
    MsgAnswer show(QWidget*, MsgIcon, const QString& t, MsgButtons b) override {
        std::fprintf(stderr, "message: %s\n", qPrintable(t));
        return b == MsgButtons::Ok ? MsgAnswer::Ok : answer;
    }
    int run(QDialog&) override { return 0; }
    QString openFile(QWidget*, const QString&, const QString&, const QString&) override { return {}; }
    QString saveFile(QWidget*, const QString&, const QString&, const QString&) override { return {}; }
    QString folder(QWidget*, const QString&, const QString&) override { return {}; }
    bool choose(QWidget*, QFont&, QColor*) override { return false; }
    bool choose(QWidget*, QColor&) override { return false; }
    bool openDocument(const QString&) override { return true; }
    // Reports success at once, inside the call itself, so callers waiting on the outcome never
    // wait on a real browser.
    void openAddress(const QString&, const QString&, Outcome done) override { done(true, QString()); }
    bool startProgram(const QString&, const QString&) override { return true; }
    bool openFolder(const QString&) override { return true; }
    bool composeMail(const QString&) override { return true; }
    QString query(const QString&, const QStringList&) override { return {}; }
    void setText(const QString&) override {}
    QString text() const override { return {}; }
    int send(QWidget*, const MailRequest&) override { return 0; }
};

// Writes 100,000 rows. Without huge, row i belongs to user (i % 10), so each of ten users gets
// 10,000 rows. With huge, every row belongs to user0. Titles repeat every distinctTitles rows, so
// huge with 50,000 gives each title twice. Every address contains i, so no two addresses are the
// same.
inline void fill(const QString& dir, bool huge, int distinctTitles = 100000) {
    Database db;
    db.open(dir);
    // work stays alive until the function returns, so it spans every insert, including the
    // dl_table rows.
    BulkWork work(db);
    Statement ins(
        "insert into my_address (mylevel, \"name\", \"user\", main_name, child_name, address, \"number\","
        " mytime) values ('AA', :n, :u, :m, :c, :a, 1, '2026-01-01 10:00:00')");
    for (int i = 0; i < 100000; ++i) {
        const int user = huge ? 0 : i % 10;
        QString m, c;
        // user0 rows, and every row when huge, share one Category and Subcategory.
        if (huge || user == 0) {
            m = "Big";
            c = "All";
        } else if (user == 1) {
            // For example, i = 2011 is user1 and gets "Category 001" ((2011 / 10) % 200 = 1) and
            // "Sub 1" ((2011 / 2000) % 5 = 1).
            m = QString("Category %1").arg((i / 10) % 200, 3, 10, QChar('0'));
            c = QString("Sub %1").arg((i / 2000) % 5);
        } else {
            m = QString("Category %1").arg(i % 50);
            c = QString("Sub %1").arg(i % 10);
        }
        // The one prepared Statement is reused; only its parameters change from row to row.
        ins.params = {{"n", QString("Page title number %1").arg(i % distinctTitles)},
                      {"u", QString("user%1").arg(user)},
                      {"m", m},
                      {"c", c},
                      {"a", QString("https://www.example%1.org/path/%2").arg(i % 977).arg(i)}};
        db.exec(ins);
    }
    // One login row for each of user0 to user9, the ten users the rows above name.
    for (int u = 0; u < 10; ++u)
        db.exec({"insert into dl_table (mepuser, meppassword) values (:u, 'x')",
                 {{"u", QString("user%1").arg(u)}}});
}

// One user (user0) with 100,000 Bookmarks in 50 Categories of 10 Subcategories; one title in a
// hundred appears twice.
inline void fillOneUser(const QString& dir) {
    Database db;
    db.open(dir);
    BulkWork work(db);
    Statement ins(
        "insert into my_address (mylevel, \"name\", \"user\", main_name, child_name, address, \"number\","
        " mytime) values (:l, :n, 'user0', :m, :c, :a, :num, :t)");
    for (int i = 0; i < 100000; ++i) {
        // Each row whose i ends in 99 reuses the title of the row before it. For example, rows 198
        // and 199 both get "Page title number 198", giving 1,000 duplicated titles.
        const int title = i % 100 == 99 ? i - 1 : i;
        // The level is 1 to 5 'A's. Categories are zero-padded to two digits so they sort in
        // numeric order. The day stops at 28, so every month gets a valid date. For example, i =
        // 40 gives "AAAAA", "Category 40", "Sub 0", number 40 and "2026-05-13".
        ins.params = {{"l", QString(1 + i % 5, 'A')},
                      {"n", QString("Page title number %1").arg(title)},
                      {"m", QString("Category %1").arg(i % 50, 2, 10, QChar('0'))},
                      {"c", QString("Sub %1").arg((i / 50) % 10)},
                      {"a", QString("https://www.example%1.org/path/%2").arg(i % 977).arg(i)},
                      {"num", i % 1000},
                      {"t", QString("2026-%1-%2 10:00:00")
                                .arg(1 + i % 12, 2, 10, QChar('0'))
                                .arg(1 + i % 28, 2, 10, QChar('0'))}};
        db.exec(ins);
    }
    // Only user0 gets a login row.
    db.exec("insert into dl_table (mepuser, meppassword) values ('user0', 'x')");
}

// The services of a benchmark: quiet boxes and choosers, a registry of its own.
struct Harness {
    Quiet q;
    // Declared before registry, so the directory already exists when registry is built from its
    // path; members are initialised in declaration order.
    QTemporaryDir reg;
    RegistryStore registry{reg.filePath("registry.ini")};
    // q fills eight of the nine slots; the registry is passed as the seventh argument.
    Services services{q, q, q, q, q, q, registry, q, q};
};

// Shows the window and waits until its start-up, the login included, has run.
inline void startUp(MainWindow& w) {
    w.show();
    // Pumps events, not sleeping, because the window's start-up runs on this thread's event loop.
    while (!w.startedUp())
        QCoreApplication::processEvents();
    // The word index of a store filled without it is built in the background; the figures are of
    // the program once it is ready.
    while (w.database().indexing())
        QThread::msleep(5);
}

// Unbuffered output and the headless window system; call before the application object.
inline void prepareProcess() {
    // With no buffering, each result line appears as soon as it is printed, even if a later step
    // hangs or the process is killed.
    std::setvbuf(stdout, nullptr, _IONBF, 0);
    // This must be set before the application object exists, because Qt picks its platform plugin
    // when the GUI application is created.
    qputenv("QT_QPA_PLATFORM", "offscreen");
}

inline double ms(QElapsedTimer& t) {
    // Converts nanoseconds to milliseconds with a fraction; for example, 1,500,000 ns gives 1.5.
    return t.nsecsElapsed() / 1e6;
}

// Writes a common section that names user0 as the last user and /bin/sh as the browser, plus one
// section for each of user0 to user9, the same ten users fill gives login rows.
inline void writeSettings(const QString& dir) {
    QFile ini(dir + "/myini.ini");
    ini.open(QIODevice::WriteOnly);
    QByteArray text = "[common]\nbrowser=/bin/sh\nlast user=user0\n";
    for (int u = 0; u < 10; ++u)
        text += "[user" + QByteArray::number(u) + "]\nauto=1\npassword=#13\n";
    ini.write(text);
}
} // namespace bench
