/*
 * Checks how a browser is found and how bookmarks are opened and counted. `execCommand` turns the
 * `Exec` line of a desktop entry into a list of words, and `FindBrowser` uses it after asking the
 * recording shell for the default https handler. Through `MainWindowHarness`, the tests trigger
 * actions from the grid, main and tray menus. They then compare the commands the recording shell
 * received and the counts and times in `my_address`. `DesktopShell` is tested on its own with real
 * processes, and its answer comes through a callback.
 */
#include "app/Application.h"
#include "bookmarks/BookmarkDialog.h"
#include "browser/Browsing.h"
#include "browser/FindBrowser.h"
#include "platform/CommandLine.h"
#include "platform/ProfileFile.h"
#include "search/SearchCommands.h"
#include "search/SearchDialog.h"
#include "support/MainWindowHarness.h"
#include "support/TestEnv.h"
#include "views/BookmarkModel.h"
#include "views/CategoryNavigation.h"
#include "views/TabStrip.h"
#include "views/TrayMenu.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QTabWidget>
#include <QToolButton>

namespace {} // namespace

class BrowsingTest : public QObject {
    Q_OBJECT

  private slots:
    // Each row pairs the text of a desktop entry with the words it must give. Field codes such as
    // %u, %U, %i, %c and %k are dropped, %% becomes %, quotes group words, and anything else, such
    // as the flatpak @@u and @@ markers, stays as a word.
    void desktopEntryExec_data() {
        QTest::addColumn<QString>("entry");
        QTest::addColumn<QStringList>("command");
        QTest::newRow("plain") << "[Desktop Entry]\nName=Web\nExec=firefox-esr %u\n"
                               << QStringList({"firefox-esr"});
        QTest::newRow("quoted") << "[Desktop Entry]\nExec=\"/opt/My Browser/run\" --new %U\n"
                                << QStringList({"/opt/My Browser/run", "--new"});
        QTest::newRow("flatpak")
            << "[Desktop Entry]\nExec=/usr/bin/flatpak run --branch=stable --arch=x86_64 "
               "--command=firefox --file-forwarding org.mozilla.firefox @@u %u @@\n"
            << QStringList({"/usr/bin/flatpak", "run", "--branch=stable", "--arch=x86_64",
                            "--command=firefox", "--file-forwarding", "org.mozilla.firefox", "@@u", "@@"});
        QTest::newRow("env") << "[Desktop Entry]\nExec=env MOZ_ENABLE_WAYLAND=1 firefox %u\n"
                             << QStringList({"env", "MOZ_ENABLE_WAYLAND=1", "firefox"});
        QTest::newRow("escapes in quotes")
            << "[Desktop Entry]\nExec=\"/opt/a \\\\\"b\\\\\"/run\" --x=100%% %i %c %k\n"
            << QStringList({"/opt/a \"b\"/run", "--x=100%"});
        // The string-level \s becomes a blank before the line is split, and the blank is outside
        // quotes, so "/opt/My Browser/run" splits into two words.
        QTest::newRow("string escape") << "[Desktop Entry]\nExec=/opt/My\\sBrowser/run\n"
                                       << QStringList({"/opt/My", "Browser/run"});
        QTest::newRow("blanks around =") << "[Desktop Entry]\nExec = web %U\n" << QStringList({"web"});
        // Only the Exec of the [Desktop Entry] group counts; an Exec under a [Desktop Action …]
        // group is skipped.
        QTest::newRow("action exec ignored")
            << "[Desktop Entry]\nExec=web\n[Desktop Action new]\nExec=other\n"
            << QStringList({"web"});
        // With no Exec in the main group, the result is an empty list and not the action's
        // command.
        QTest::newRow("only in an action") << "[Desktop Action new]\nExec=other\n" << QStringList();
    }
    // The second check requires that `CommandLine::join` quotes each word, including blanks, %,
    // quotes and backslashes, so that `CommandLine::split` gives back exactly the same list.
    void desktopEntryExec() {
        QFETCH(QString, entry);
        QFETCH(QStringList, command);
        QCOMPARE(execCommand(entry), command);
        // a command written as a setting reads back word for word
        QCOMPARE(CommandLine::split(CommandLine::join(command)), command);
    }

    // The recording shell answers the xdg-mime query with web.desktop. `FindBrowser` searches the
    // listed folders, and a folder that does not exist is passed over.
    void findsRegisteredBrowser() {
        ProgramDir dir;
        dir.write("web.desktop", "[Desktop Entry]\nType=Application\nExec=/bin/sh %u\n");
        RecordingShell shell;
        shell.answers["xdg-mime query default x-scheme-handler/https"] = "web.desktop";
        QCOMPARE(FindBrowser(shell, {dir.path() + "/missing", dir.path()}), QString("/bin/sh"));
        // a registered entry whose program is gone falls back to the desktop's opener
        dir.write("web.desktop", "[Desktop Entry]\nExec=/no/such/program %u\n");
        const QString fallback = FindBrowser(shell, {dir.path()});
        // The fallback may be x-www-browser, xdg-open or empty, depending on what the test machine
        // has on its path. All the test pins down is that the missing program is never returned.
        QVERIFY(fallback.endsWith("/x-www-browser") || fallback.endsWith("/xdg-open") || fallback.isEmpty());
        QVERIFY(fallback != "/no/such/program");
        // the whole command of the entry is kept, with the program found on the path
        dir.write("web.desktop", "[Desktop Entry]\nExec=env \"MOZ X=1\" browser %u\n");
        // Only the first word is resolved on the path. The rest of the entry, less %u, is kept,
        // and "MOZ X=1" is re-quoted because it holds a blank.
        QCOMPARE(FindBrowser(shell, {dir.path()}),
                 QStandardPaths::findExecutable("env") + " \"MOZ X=1\" browser");
        QVERIFY(browserExists(FindBrowser(shell, {dir.path()})));
        // `browserExists` takes a whole command line, so a missing program is detected even when
        // options follow it.
        QVERIFY(!browserExists("/no/such/program --new"));
        QVERIFY(browserExists("/bin/sh"));
    }

    // The shell's record shows which way each address went. A bare mail address is trimmed and
    // sent to "mail" with mailto: in front. A web address, even one holding @, goes to the
    // browser, and so does a file: address.
    void visitsOpenAndCount() {
        MainWindowHarness h;
        QVERIFY(h.startAsAnn(
            [](Database& db) {
                addBookmark(db, {"ann", "Net", "Mail", "1 bare mail", " someone@example.org "});
                addBookmark(db, {"ann", "Net", "Mail", "2 web with at", "HTTP://host/~me@home"});
                addBookmark(db, {"ann", "Net", "Mail", "3 mailto", "mailto:x@y.org"});
                addBookmark(db, {"ann", "Net", "Mail", "4 file", "file:///tmp/a@b.html"});
            },
            "[ann]\nfield=name\norder=asc\n"));
        // The rows come in name order (field=name, order=asc), so the leading digits of the titles
        // fix row r. Column 1 is the cell made current.
        for (int r = 0; r < 4; ++r) {
            h.w->grid()->setCurrentIndex(h.w->model()->index(r, 1));
            h.w->gridMenu().browseNew->trigger();
        }
        QCOMPARE(h.s.shell.calls,
                 QStringList({"mail mailto:someone@example.org", "start /bin/sh HTTP://host/~me@home",
                              "mail mailto:mailto:x@y.org", "start /bin/sh file:///tmp/a@b.html"}));
        // an empty count becomes 1, and the time is now
        QCOMPARE(h.stored("select number from my_address order by name"), QStringList({"1", "1", "1", "1"}));
        QCOMPARE(h.w->bookmarkList().value(Col::Visits).toInt(), 1);
        const QDateTime when =
            timeFromText(h.stored("select mytime from my_address where name like '1%'").value(0));
        QVERIFY(qAbs(when.secsTo(QDateTime::currentDateTime())) < 60);
    }

    // A visit from the tray menu and one from the grid both count: the grid's copy of the row follows
    // the store, its hint shows the count, and a later edit writes only what it changed.
    void visitsFromTrayAndGridAddUp() {
        // The setting note=1 is in the profile here, and the asserts below read the visit count
        // from the grid's tooltip.
        MainWindowHarness h;
        QVERIFY(h.startAsAnn(
            [](Database& db) {
                addBookmark(db, {"ann", "Net", "Web", "Site", "http://site/"});
            },
            "[ann]\nnote=1\n"));
        // The tray submenus are filled on `aboutToShow`, so it is emitted before the nested
        // actions are reached.
        QMenu* net = h.w->trayMenu()->actions()[0]->menu();
        emit net->aboutToShow();
        net->actions()[0]->menu()->actions()[0]->trigger(); // Net > Web > Site
        QCOMPARE(h.w->bookmarkList().value(Col::Visits).toInt(), 1);
        QVERIFY2(h.w->grid()->toolTip().contains("Number:1"), qPrintable(h.w->grid()->toolTip()));
        h.w->gridMenu().browseNew->trigger();
        QCOMPARE(h.stored("select number from my_address"), QStringList({"2"}));
        QVERIFY(h.w->grid()->toolTip().contains("Number:2"));

        // a count written meanwhile by another command survives an edit of the title
        {
            Database db;
            db.open(h.dir.path());
            db.exec(Statement("update my_address set number = 7"));
        }
        // The harness hands the next modal dialog to this function in place of running it, and the
        // returned code is what exec() yields.
        h.s.modal.next = [](QDialog& d) {
            auto& e = static_cast<BookmarkDialog&>(d);
            e.titleEdit()->setText("Site renamed");
            e.saveButton()->click();
            return d.result();
        };
        h.w->editButton()->click();
        QCOMPARE(h.stored("select name || ' ' || number from my_address"), QStringList({"Site renamed 7"}));
    }

    // With newbrowser=0, the expected calls map each action: the double click opens in the current
    // browser ("open"), the grid item starts "/bin/sh", and both main-menu items open. The first
    // click only makes the cell current. Four visits give a count of 4.
    void newWindowOption() {
        MainWindowHarness h;
        QVERIFY(h.startAsAnn(
            [](Database& db) {
                addBookmark(db, {"ann", "Net", "Web", "Site", "http://site/"});
            },
            "[ann]\nnewbrowser=0\n"));
        QVERIFY(!h.w->mainMenu().useNewBrowser->isChecked());
        const QModelIndex cell = h.w->model()->index(0, 1);
        const QPoint at = h.w->grid()->visualRect(cell).center();
        QTest::mouseClick(h.w->grid()->viewport(), Qt::LeftButton, Qt::NoModifier, at);
        QTest::mouseDClick(h.w->grid()->viewport(), Qt::LeftButton, Qt::NoModifier, at);
        h.w->gridMenu().browseNew->trigger(); // the grid menu's item always starts a new browser
        h.w->mainMenu().browseNew->trigger(); // the main menu's item follows the option
        h.w->mainMenu().browseCurrent->trigger();
        QCOMPARE(h.s.shell.calls, QStringList({"open http://site/", "start /bin/sh http://site/",
                                               "open http://site/", "open http://site/"}));
        QCOMPARE(h.stored("select number from my_address"), QStringList({"4"}));
        h.w->mainMenu().useNewBrowser->trigger();
        QVERIFY(h.w->settings().newBrowser);
    }

    // "Browse all" asks first, naming the subcategory, and on Yes opens all 5 rows and counts each
    // once (sum 5). "Browse selected" opens the same 5 again without counting, and on No "browse
    // all" starts nothing.
    void browseWholeListAgainstSelected() {
        MainWindowHarness h;
        QVERIFY(h.startAsAnn([](Database& db) {
            for (int i = 1; i <= 5; ++i)
                addBookmark(db,
                            {"ann", "Net", "Five", QString("Site %1").arg(i), QString("http://s%1/").arg(i)});
        }));
        h.s.messages.answer(MsgAnswer::Yes);
        h.w->gridMenu().browseAll->trigger();
        QCOMPARE(h.s.messages.texts().last(),
                 QString("Do you want to browse all sites in 'Five' subcategory?"));
        QCOMPARE(h.s.shell.calls.size(), 5);
        QCOMPARE(h.stored("select sum(number) from my_address"), QStringList({"5"}));

        h.w->gridMenu().selectAll->trigger();
        h.w->gridMenu().browseSelected->trigger();
        QCOMPARE(h.s.shell.calls.size(), 10);
        QCOMPARE(h.stored("select sum(number) from my_address"), QStringList({"5"})); // not counted

        h.s.messages.answer(MsgAnswer::No);
        h.w->gridMenu().browseAll->trigger();
        QCOMPARE(h.s.shell.calls.size(), 10);
    }

    // Only the marked row is opened. With no subscribed row, the subscribed list stops at an error
    // message, whose text holds a \r.
    void browseFlagged() {
        MainWindowHarness h;
        QVERIFY(h.startAsAnn([](Database& db) {
            BookmarkFixture a{"ann", "Net", "Web", "Marked", "http://marked/"};
            a.marked = true;
            addBookmark(db, a);
            addBookmark(db, {"ann", "Net", "Web", "Plain", "http://plain/"});
        }));
        h.s.messages.answer(MsgAnswer::Yes);
        h.w->mainMenu().browseMarked->trigger();
        QCOMPARE(h.s.messages.texts().last(), QString("Do you want to browse all sites marked?"));
        QCOMPARE(h.s.shell.calls, QStringList({"start /bin/sh http://marked/"}));
        h.s.messages.answer(MsgAnswer::Yes);
        h.w->gridMenu().browseSubscribed->trigger();
        QCOMPARE(h.s.messages.texts().last(),
                 QString("You cannot execute this function\r if no site has been subscribed"));
        QCOMPARE(h.s.messages.shown.last().icon, MsgIcon::Error);
    }

    // An address that begins with "-" would reach the browser as an option (one that runs a command):
    // no way of opening it hands it on, and no visit is counted.
    void addressesThatLookLikeOptionsAreNeverOpened() {
        MainWindowHarness h;
        QVERIFY(h.startAsAnn([](Database& db) {
            BookmarkFixture bad{"ann", "Net", "Web", "Nice recipes", "--renderer-cmd-prefix=touch pwned"};
            bad.marked = true;
            addBookmark(db, bad);
            // The leading blanks show that the check looks at the address as trimmed, so "  -x" is
            // refused as well.
            BookmarkFixture spaced{"ann", "Net", "Web", "Spaced", "  -x"};
            spaced.marked = true;
            addBookmark(db, spaced);
        }));
        // Each open path is tried on both rows: new browser, current browser, selected rows and
        // marked rows. None of them reaches the shell, and number stays NULL, hence the coalesce.
        for (int r = 0; r < 2; ++r) {
            h.w->grid()->setCurrentIndex(h.w->model()->index(r, 1));
            h.w->gridMenu().browseNew->trigger();
            h.w->mainMenu().browseCurrent->trigger();
        }
        h.w->gridMenu().selectAll->trigger();
        h.w->gridMenu().browseSelected->trigger();
        h.s.messages.answer(MsgAnswer::Yes);
        h.w->mainMenu().browseMarked->trigger();
        QCOMPARE(h.s.shell.calls, QStringList());
        QCOMPARE(h.stored("select coalesce(number, 0) from my_address"), QStringList({"0", "0"}));
        QVERIFY(h.s.messages.texts().contains(
            "The address \"--renderer-cmd-prefix=touch pwned\" begins with \"-\": a browser would take it as "
            "an option, so it is not opened."));
        // the desktop's own layer refuses it too
        DesktopShell shell;
        bool refused = false;
        // `openAddress` reports the refusal through its callback with ok false, while the other
        // three calls return false.
        shell.openAddress("/bin/true", "--version", [&refused](bool ok, const QString&) { refused = !ok; });
        QVERIFY(refused);
        QVERIFY(!shell.startProgram("/bin/true", "--version"));
        QVERIFY(!shell.openDocument("-x"));
        QVERIFY(!shell.composeMail("-x"));
    }

    // A browser that cannot start, or ends at once with an error (as Chromium does when run as
    // root), is named in a message, and no visit is counted; one that runs counts the visit.
    void browserThatCannotOpenIsReported() {
        MainWindowHarness h;
        QVERIFY(h.startAsAnn(
            [](Database& db) {
                addBookmark(db, {"ann", "Net", "Web", "Site", "http://site/"});
            },
            "[ann]\nnewbrowser=1\n"));
        // Listing /bin/sh in `failing` makes the recording shell report that program as ending at
        // once with exit code 1. The message names the browser, the address and that reason.
        h.s.shell.failing << "/bin/sh";
        h.w->gridMenu().browseNew->trigger();
        QCOMPARE(h.s.messages.texts(),
                 QStringList(
                     {"The browser \"/bin/sh\" could not open \"http://site/\": it ended at once with exit "
                      "code 1."}));
        QCOMPARE(h.stored("select coalesce(number, 0) from my_address"), QStringList({"0"}));
        // Once the browser works, the same action counts a visit, so the earlier failure left no
        // partial count behind.
        h.s.shell.failing.clear();
        h.w->gridMenu().browseNew->trigger();
        QCOMPARE(h.stored("select number from my_address"), QStringList({"1"}));
    }

    // The desktop's layer itself: a program that does not exist, one that ends at once with an error
    // (and what it said), one that ends well at once, and one that keeps running.
    void desktopShellWatchesTheBrowser_data() {
        // The "fails" row prints to stderr and exits with 3, and the expected reason carries that
        // output in brackets after the exit code. /bin/true ends at once with 0 and still counts
        // as success.
        QTest::addColumn<QString>("program");
        QTest::addColumn<bool>("ok");
        QTest::addColumn<QString>("why");
        QTest::newRow("missing") << "/nonexistent/browser" << false << "it could not be started";
        QTest::newRow("fails") << "/bin/sh -c \"echo Running as root is not supported >&2; exit 3\"" << false
                               << "it ended at once with exit code 3 (Running as root is not supported)";
        QTest::newRow("hands on") << "/bin/true" << true << "";
        QTest::newRow("runs") << "/bin/sleep 2" << true << "";
    }
    void desktopShellWatchesTheBrowser() {
        QFETCH(QString, program);
        QFETCH(bool, ok);
        QFETCH(QString, why);
        DesktopShell shell;
        bool told = false, result = !ok;
        QString said;
        // Sleep gets "0" as its argument, because it would reject an address as an interval and
        // end with an error.
        const bool sleeps = program.startsWith("/bin/sleep");
        shell.openAddress(program, sleeps ? "0" : "http://x/", [&](bool o, const QString& w) {
            told = true;
            result = o;
            said = w;
        });
        // The answer arrives through the callback once the process has been watched, not when
        // `openAddress` returns, so the test waits for it.
        QTRY_VERIFY_WITH_TIMEOUT(told, 5000);
        QCOMPARE(result, ok);
        // On failure only the start of the reason is fixed, so any text after the expected phrase
        // is allowed.
        QVERIFY2(ok ? said.isEmpty() : said.startsWith(why), qPrintable(said));
        if (sleeps) QTest::qWait(700); // the program started here ends before the test does
    }
};

QUORVEL_GUI_TEST_MAIN(BrowsingTest)
#include "test_browsing.moc"
