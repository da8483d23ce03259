/*
 * Drives the main window through MainWindowHarness, checking what it does at start, at exit and in
 * its menus. Each slot first arranges settings text with settingsFile, database rows or files in
 * the harness directory, and queues login answers with loginWith. It then calls start(), which
 * builds the window and runs its login, and inspects widgets, recorded message boxes and dialog
 * titles, and the myini.ini read back through ProfileFile. A Database opened directly is always
 * closed by its scope before start(), so the window opens the store alone. Data-driven slots pair
 * a _data function adding rows with a slot that QFETCHes them.
 */
#include "app/Application.h"
#include "bookmarks/BookmarkCommands.h"
#include "bookmarks/BookmarkDialog.h"
#include "platform/Failure.h"
#include "platform/ProfileFile.h"
#include "support/MainWindowHarness.h"
#include "support/TestEnv.h"
#include "views/BookmarkGrid.h"
#include "views/SubcategoryBar.h"
#include "views/TabStrip.h"

#include <QComboBox>
#include <QHeaderView>
#include <QScrollArea>
#include <QSystemTrayIcon>
#include <QTableView>
#include <QToolButton>

namespace {
// Returns the captions in menu order, with "-" for each separator, so an expected list also shows
// where the separators fall. A submenu appears by its own caption only; its items are not
// expanded.
QStringList menuCaptions(const QMenu* m) {
    QStringList out;
    for (const QAction* a : m->actions())
        out << (a->isSeparator() ? "-" : a->text());
    return out;
}
} // namespace

class MainWindowTest : public QObject {
    Q_OBJECT
  private slots:
    // No settingsFile call here, so the window starts from its built-in defaults: one account, a
    // fixed geometry and not on top. The single recorded login title shows start() prompts even on
    // a fresh store. The checks on database.mdb, the registry key, search.ini and the absent
    // myini.ini show what a first start leaves on disk.
    void firstStartWithoutSettings() {
        MainWindowHarness h;
        QVERIFY(h.start());
        QCOMPARE(h.w->userBox()->currentText(), QString("ADMINISTER"));
        QCOMPARE(h.w->userBox()->count(), 1);
        QCOMPARE(h.w->geometry().topLeft(), QPoint(280, 120)); // the window's own area, without a frame
        QCOMPARE(h.w->size(), QSize(300, 390));
        QVERIFY(!(h.w->windowFlags() & Qt::WindowStaysOnTopHint));
        QVERIFY(!h.w->mainMenu().alwaysOnTop->isChecked());
        QVERIFY(h.s.messages.shown.isEmpty());
        QVERIFY(h.dir.exists("database.mdb"));
        QVERIFY(h.w->isLoggedIn()); // ADMINISTER with the password "admin"
        QCOMPARE(h.s.modal.titles, QStringList({"ADMINISTER  LOGIN"}));
        QVERIFY(!h.w->settings().browser.isEmpty()); // the desktop's browser was found
        QCOMPARE(h.s.registry.readText("software\\quorvelbookmark\\reg", "newuser"), QString("1"));
        QCOMPARE(h.w->settings().addIcon, false); // the tool band is asked for once
        QCOMPARE(h.w->windowTitle(), QString("V2.11    No bookmark"));
        QVERIFY(!h.dir.exists("myini.ini"));
        // the web search engines that ship with the program are put beside it
        QVERIFY(h.dir.read("search.ini").contains("[sum total]"));
    }

    // The checks below show that main.l, main.t, main.w and main.h under the user's section give
    // left, top, width and height: 40, 50 and 500x420. AlwaysOnTop=1 must set the window flag and
    // check the item in both menus.
    void remembersUserAndGeometry() {
        MainWindowHarness h;
        h.settingsFile(
            "last user=ghost\nAlwaysOnTop=1\n[ADMINISTER]\nmain.l=40\nmain.t=50\nmain.w=500\nmain.h=420\n");
        QVERIFY(h.start());
        // "ghost" has no account: ADMINISTER is chosen, with its own geometry
        QCOMPARE(h.w->userBox()->currentText(), QString("ADMINISTER"));
        QCOMPARE(h.w->settings().currentUser, QString("ADMINISTER"));
        QCOMPARE(h.w->geometry().topLeft(), QPoint(40, 50));
        QCOMPARE(h.w->size(), QSize(500, 420));
        QVERIFY(h.w->windowFlags() & Qt::WindowStaysOnTopHint);
        QVERIFY(h.w->mainMenu().alwaysOnTop->isChecked());
        QVERIFY(h.w->gridMenu().alwaysOnTop->isChecked());
        // No browser key is written above, so /bin/sh comes from what settingsFile itself
        // supplies.
        QCOMPARE(h.w->settings().browser, QString("/bin/sh"));
    }

    // zed is added before amy, and the box keeps that table order after the built-in account at
    // index 0, giving 3 entries with zed at 1. loginWith("a") answers amy's password, so the
    // remembered user is chosen and logged in.
    void usersInTableOrder() {
        MainWindowHarness h;
        {
            // The scope ends this Database before start(), so the window is the only one holding
            // the store.
            Database db;
            db.open(h.dir.path());
            addAccount(db, "zed", "z");
            addAccount(db, "amy", "a");
        }
        h.settingsFile("last user=amy\n");
        h.loginWith("a");
        QVERIFY(h.start());
        QCOMPARE(h.w->userBox()->count(), 3);
        QCOMPARE(h.w->userBox()->itemText(1), QString("zed"));
        QCOMPARE(h.w->userBox()->currentText(), QString("amy"));
        QCOMPARE(h.w->settings().currentUser, QString("amy"));
    }

    // enableSession(true) puts the window in the logged-in state that makes Exit save. The
    // exchange file written before Exit must be gone afterwards. myini.ini must then hold the
    // user, the scratch directory with a trailing "/", the moved position 77,88, and defaults such
    // as add icon 0 and grid.c clWindow.
    void exitWhileLoggedInSavesSettings() {
        MainWindowHarness h;
        h.settingsFile();
        QVERIFY(h.start());
        h.w->enableSession(true);
        h.dir.write("exchange_bookmark.txt", "mail attachment");
        h.w->setGeometry(77, 88, h.w->width(), h.w->height());
        // The spy counts exitRequested emissions from the click, which happen before mouseClick
        // returns; exactly one is expected.
        QSignalSpy exit(h.w.get(), &MainWindow::exitRequested);
        QTest::mouseClick(h.w->exitButton(), Qt::LeftButton);
        QCOMPARE(exit.count(), 1);
        QVERIFY(!h.dir.exists("exchange_bookmark.txt"));
        ProfileFile f(h.dir.file("myini.ini"));
        QCOMPARE(f.readString("common", "last user", ""), QString("ADMINISTER"));
        QCOMPARE(f.readString("common", "last directory", ""), h.dir.path() + "/");
        QCOMPARE(f.readInteger("ADMINISTER", "main.l", 0), 77);
        QCOMPARE(f.readInteger("ADMINISTER", "main.t", 0), 88);
        QCOMPARE(f.readString("common", "add icon", ""), QString("0"));
        QCOMPARE(f.readString("ADMINISTER", "grid.c", ""), QString("clWindow"));
    }

    // An empty answer cancels the login, so the window stays logged off. Exit must then leave
    // myini.ini byte for byte as it was before start, while still deleting the exchange file.
    void exitWhileLoggedOffWritesNothing() {
        MainWindowHarness h;
        h.settingsFile();
        // Read before start(), so a write by start or by exit shows up as a difference at the end.
        const QByteArray before = h.dir.read("myini.ini");
        h.loginWith(QString()); // cancelled
        QVERIFY(h.start());
        QVERIFY(!h.w->isLoggedIn());
        h.dir.write("exchange_bookmark.txt", "mail attachment");
        QSignalSpy exit(h.w.get(), &MainWindow::exitRequested);
        h.w->close(); // closing the window is the Exit command
        QCOMPARE(exit.count(), 1);
        QCOMPARE(h.dir.read("myini.ini"), before);
        QVERIFY(!h.dir.exists("exchange_bookmark.txt"));
    }

    // Exit ends the program's event loop, however it is reached, with the settings written.
    void exitEndsTheEventLoop_data() {
        // way picks the route taken to Exit inside the lambda below: "button", "tray", or anything
        // else for closing the window.
        QTest::addColumn<QString>("way");
        QTest::newRow("Exit button") << "button";
        QTest::newRow("tray menu") << "tray";
        QTest::newRow("close button") << "close";
    }
    // Unlike the other exit tests, this one runs a real event loop. exitRequested is wired to
    // quit, the chosen route fires from a zero-delay timer once exec() is running, and a 5000 ms
    // watchdog exits with code 1 and sets stuck. exec() returning 0 with stuck false shows that
    // the route itself reached quit and wrote the settings.
    void exitEndsTheEventLoop() {
        QFETCH(QString, way);
        MainWindowHarness h;
        {
            Database db;
            db.open(h.dir.path());
            addBookmark(db, {"ADMINISTER", "News", "Daily", "Paper", "http://paper/"}); // a tray menu to use
        }
        h.settingsFile();
        QVERIFY(h.start());
        connect(h.w.get(), &MainWindow::exitRequested, qApp, &QCoreApplication::quit);
        QTimer::singleShot(0, h.w.get(), [&] {
            if (way == "button") {
                h.w->exitButton()->click();
            } else if (way == "tray") {
                // The tray menu's last action is taken as Exit. Its caption is compared before it
                // is triggered, so a reordered menu fails the test instead of firing another item.
                QAction* exit = h.w->trayMenu()->actions().last();
                QCOMPARE(exit->text(), QString("Exit"));
                exit->trigger();
            } else {
                h.w->close();
            }
        });
        bool stuck = false;
        // Without this watchdog, a route that never emits exitRequested would leave exec() running
        // forever.
        QTimer::singleShot(5000, qApp, [&] {
            stuck = true;
            qApp->exit(1);
        });
        QCOMPARE(qApp->exec(), 0);
        QVERIFY(!stuck);
        QCOMPARE(ProfileFile(h.dir.file("myini.ini")).readString("common", "last user", ""),
                 QString("ADMINISTER"));
    }

    // Lines between rows are always drawn; lines between columns only while the address or the
    // description column shows.
    void gridLines_data() {
        // columns holds extra lines for [ADMINISTER]. content.v=1 shows the address column and
        // des.v=1 the description column; an empty value keeps the default rating and title
        // columns.
        QTest::addColumn<QByteArray>("columns");
        QTest::addColumn<bool>("columnLines");
        QTest::newRow("rating and title") << QByteArray() << false;
        QTest::newRow("with the address") << QByteArray("content.v=1\n") << true;
        QTest::newRow("with the description") << QByteArray("des.v=1\n") << true;
    }
    // Samples the grabbed viewport in row 1, the unselected row. The pixel 4 left of the rating
    // cell's right edge, at the row's mid-height, gives the cell's inside colour. The row's bottom
    // pixel at that x must differ from it (the row line). The cell's rightmost pixel at mid-height
    // must differ only when column lines are drawn. For example, a rating column starting at 0 and
    // 40 wide gives right 39 and an inside sample at x 35.
    void gridLines() {
        QFETCH(QByteArray, columns);
        QFETCH(bool, columnLines);
        MainWindowHarness h;
        {
            Database db;
            db.open(h.dir.path());
            addBookmark(db, {"ADMINISTER", "News", "Daily", "One", "http://one/"});
            addBookmark(db, {"ADMINISTER", "News", "Daily", "Two", "http://two/"});
        }
        h.settingsFile("[ADMINISTER]\n" + columns);
        QVERIFY(h.start());
        BookmarkGrid* g = h.w->grid();
        const QImage img = g->viewport()->grab().toImage();
        // row 1 is not selected; the right part of its rating cell holds no text
        const int right = g->columnViewportPosition(0) + g->columnWidth(0) - 1;
        const int bottom = g->rowViewportPosition(1) + g->rowHeight(1) - 1;
        const int middle = g->rowViewportPosition(1) + g->rowHeight(1) / 2;
        const QColor inside = img.pixelColor(right - 4, middle);
        QVERIFY(img.pixelColor(right - 4, bottom) != inside); // the line under the row
        QCOMPARE(img.pixelColor(right, middle) != inside, columnLines);
    }

    // A hidden rating column keeps the width it was given.
    void hiddenRatingColumnKeepsItsWidth() {
        // rating.v=0 hides column 0 while rating.w=55 gives it a width. After Exit both values
        // must be written back unchanged. A hidden Qt header section reports a size of 0, so the
        // saved width must not be taken from the hidden column.
        MainWindowHarness h;
        h.settingsFile("[ADMINISTER]\nrating.v=0\nrating.w=55\n");
        QVERIFY(h.start());
        QVERIFY(h.w->grid()->isColumnHidden(0));
        h.w->exitButton()->click();
        ProfileFile f(h.dir.file("myini.ini"));
        QCOMPARE(f.readInteger("ADMINISTER", "rating.w", 0), 55);
        // The default of 1 makes a missing key fail, so reading 0 proves the hidden state was
        // written.
        QCOMPARE(f.readInteger("ADMINISTER", "rating.v", 1), 0);
    }

    // A second start brings the window forward as it was: maximised stays maximised, minimised comes
    // back normal.
    void secondStartKeepsTheWindowState() {
        // Each activate() follows a state change. A maximised window must stay maximised, a
        // minimised one must come back un-minimised, and windowShown must then report it shown.
        MainWindowHarness h;
        h.settingsFile();
        QVERIFY(h.start());
        h.w->showMaximized();
        h.w->activate();
        QVERIFY(h.w->isMaximized());
        h.w->showMinimized();
        h.w->activate();
        QVERIFY(!h.w->isMinimized());
        QVERIFY(h.w->windowShown());
    }

    // A registry file that cannot be written is reported, and the login still comes.
    void unwritableRegistryDoesNotStopTheLogin() {
        MainWindowHarness h;
        h.settingsFile();
        // A directory at the file's path makes every attempt to write registry.ini as a file fail.
        QVERIFY(QDir().mkpath(h.dir.file("registry.ini"))); // a folder where the file should be
        h.firstStart = true;                                // so the wizard comes first, cancelled
        // The handler queues the login answer before it returns, so the login that follows the
        // cancelled wizard succeeds with "admin". A dialog with any other title gets -1 from the
        // handler.
        h.expectDialog([&h](QDialog& d) {
            h.loginWith("admin");
            return d.windowTitle() == "Add User Wizard" ? int(QDialog::Rejected) : -1;
        });
        QVERIFY(h.start());
        // Exactly one message is expected, naming the path that could not be written.
        QCOMPARE(h.s.messages.texts(), QStringList({"Unable to write to " + h.dir.file("registry.ini")}));
        QVERIFY(h.w->isLoggedIn());
    }

    // "form window width=120" sets the narrow form-filling width. Entering form filling must hide
    // the tabs, the top panel, the bar and the rating column, force the window on top, and disable
    // the dialog's category controls; the user then widens the window to 150. Exit must leave form
    // filling before saving: main.w gets the normal width, "form window width" records 150, and
    // the two tabs with index 1 come back.
    void exitInFormFillingSavesNormalSize() {
        MainWindowHarness h;
        h.settingsFile("form window width=120\n");
        QVERIFY(h.start());
        h.w->enableSession(true);
        h.w->tabs()->addTab("News");
        h.w->tabs()->addTab("Work");
        h.w->tabs()->setCurrentIndex(1);
        h.w->gridMenu().formFilling->trigger();
        QVERIFY(h.w->isFormFilling());
        QCOMPARE(h.w->width(), 120);
        QCOMPARE(h.w->tabs()->count(), 0);
        QVERIFY(h.w->topPanel()->isHidden());
        QVERIFY(h.w->subcategoryBar()->isHidden());
        QVERIFY(h.w->grid()->isColumnHidden(0));
        QVERIFY(h.w->windowFlags() & Qt::WindowStaysOnTopHint);
        QVERIFY(!h.w->bookmarks().dialog().categoryBox()->isEnabled()); // an edit cannot move a Bookmark
        QVERIFY(!h.w->bookmarks().dialog().addSubcategoryButton()->isEnabled());
        // Emitting aboutToShow makes the menu refresh its captions and item visibility without
        // opening it.
        emit h.w->gridMenu().menu->aboutToShow();
        QCOMPARE(h.w->gridMenu().formFilling->text(), QString("Restore Noraml Window"));
        QVERIFY(h.w->gridMenu().alwaysOnTop->isVisible());
        h.w->resize(150, h.w->height()); // the user widens the narrow window

        h.w->exitButton()->click();
        ProfileFile f(h.dir.file("myini.ini"));
        // the normal width, not the narrow one (300 is a minimum: the window is as wide as its top row)
        QVERIFY(f.readInteger("ADMINISTER", "main.w", 0) >= 300);
        QCOMPARE(f.readInteger("common", "form window width", 0), 150);
        QCOMPARE(f.readString("common", "AlwaysOnTop", ""), QString("1")); // stays on after leaving
        QCOMPARE(h.w->tabs()->captions(), QStringList({"News", "Work"}));
        QCOMPARE(h.w->tabs()->currentIndex(), 1);
        QVERIFY(!h.w->topPanel()->isHidden());
        QVERIFY(!h.w->grid()->isColumnHidden(0));
        QVERIFY(h.w->bookmarks().dialog().categoryBox()->isEnabled());
        emit h.w->gridMenu().menu->aboutToShow();
        QCOMPARE(h.w->gridMenu().formFilling->text(), QString("Fill Form Window"));
        QVERIFY(!h.w->gridMenu().alwaysOnTop->isVisible());
    }

    // The first timer throws a Failure from a callback on the window; the second, 5 ms later, only
    // counts. qWaitFor returning true shows the event loop went on after the throw. The error must
    // appear as exactly one Error box with an owner window.
    void errorInHandlerIsShownAndProgramGoesOn() {
        MainWindowHarness h;
        h.settingsFile();
        QVERIFY(h.start());
        int after = 0;
        // The throw leaves the callback, so it must be caught where the timer event is delivered.
        QTimer::singleShot(0, h.w.get(), [] { throw Failure("Something went wrong"); });
        QTimer::singleShot(5, h.w.get(), [&after] { ++after; });
        QVERIFY(QTest::qWaitFor([&] { return after == 1; }));
        QCOMPARE(h.s.messages.texts(), QStringList({"Something went wrong"}));
        QCOMPARE(h.s.messages.shown[0].icon, MsgIcon::Error);
        QVERIFY(h.s.messages.shown[0].hadOwner);
    }

    // A bad value is reported once; its default stands and the user is not locked out.
    void badColourInUserSettingsIsReported() {
        // label.c=leafgreen sits between main.w and main.h. The single message names the value,
        // the file, the section and the key. The checks after it show that reading continues past
        // the bad key and that label.c keeps its default bar colour 192,220,192.
        MainWindowHarness h;
        h.settingsFile("[ADMINISTER]\nmain.w=444\nlabel.c=leafgreen\nmain.h=333\n");
        h.loginWith(QString()); // the first login is cancelled
        QVERIFY(h.start());
        QCOMPARE(h.s.messages.texts(),
                 QStringList({"'leafgreen' is not a valid integer value (" + h.dir.file("myini.ini") +
                              ", section [ADMINISTER], key label.c)"}));
        QCOMPARE(h.s.modal.titles, QStringList({"ADMINISTER  LOGIN"})); // the login came all the same
        QCOMPARE(h.w->settings().width, 444);                           // read before the bad value
        QCOMPARE(h.w->height(), 333);                                   // and after it, applied to the window
        QCOMPARE(h.w->subcategoryBar()->palette().color(QPalette::Window), QColor(192, 220, 192));
        // The right password is queued before choosing index 0 (ADMINISTER) again, and the message
        // count must stay at one.
        h.loginWith("admin");
        h.w->userBox()->setCurrentIndex(0);
        h.w->chooseUser(); // the same user again: no second box
        QCOMPARE(h.s.messages.shown.size(), 1);
        QVERIFY(h.w->isLoggedIn());
    }

    // Plain text is written where database.mdb should be. start() still succeeds and shows the
    // window, but it must report the path with "file is not a database" as an Error, show no login
    // dialog, list no users, and leave the file's bytes as they were.
    void foreignDatabaseFileIsReportedAndKept() {
        MainWindowHarness h;
        h.settingsFile();
        h.dir.write("database.mdb", "not a database at all");
        QVERIFY(h.start());
        // Checked first, so the [0] reads below never index an empty list.
        QVERIFY(!h.s.messages.shown.isEmpty());
        QCOMPARE(h.s.messages.shown[0].text, h.dir.file("database.mdb") + ": file is not a database");
        QVERIFY(h.s.modal.titles.isEmpty()); // no login that cannot succeed
        QVERIFY(!h.w->isLoggedIn());
        QCOMPARE(h.s.messages.shown[0].icon, MsgIcon::Error);
        QCOMPARE(h.dir.read("database.mdb"), QByteArray("not a database at all"));
        QCOMPARE(h.w->userBox()->count(), 0);
        QVERIFY(h.w->isVisible());
    }

    // The browser key points to a missing file, and PATH holds only a directory that does not
    // exist, so no other launcher can be found. start(500) must return false after one ownerless
    // message announcing the end.
    void noBrowserEndsTheProgram() {
        MainWindowHarness h;
        h.dir.write("myini.ini", "[common]\nbrowser=/no/such/browser\n");
        qputenv("PATH", "/nonexistent"); // no x-www-browser, no xdg-open
        const bool started = h.start(500);
        // PATH is reset before any check, so a failing QVERIFY cannot leave later tests in this
        // process with the emptied PATH.
        qputenv("PATH", "/usr/local/bin:/usr/bin:/bin");
        QVERIFY(!started);
        QCOMPARE(h.s.messages.texts(),
                 QStringList({"Browser has not been Installed or\r\r\"readme_update.htm\" File has "
                              "been destroyed\r\rApplication Will be Terminated!"}));
        QVERIFY(!h.s.messages.shown[0].hadOwner); // centred on the screen
    }

    // Either menu's item toggles one shared state. Both checkmarks, the window flag and
    // settings().alwaysOnTop move together: on from the main menu, then off from the grid menu.
    void alwaysOnTopItemsKeepInStep() {
        MainWindowHarness h;
        h.settingsFile();
        QVERIFY(h.start());
        h.w->mainMenu().alwaysOnTop->trigger();
        QVERIFY(h.w->mainMenu().alwaysOnTop->isChecked());
        QVERIFY(h.w->gridMenu().alwaysOnTop->isChecked());
        QVERIFY(h.w->windowFlags() & Qt::WindowStaysOnTopHint);
        QVERIFY(h.w->settings().alwaysOnTop);
        h.w->gridMenu().alwaysOnTop->trigger();
        QVERIFY(!h.w->mainMenu().alwaysOnTop->isChecked());
        QVERIFY(!h.w->gridMenu().alwaysOnTop->isChecked());
        QVERIFY(!(h.w->windowFlags() & Qt::WindowStaysOnTopHint));
        QVERIFY(!h.w->settings().alwaysOnTop);
    }

    void modalDialogDropsTopmostWhileOpen() {
        MainWindowHarness h;
        h.settingsFile("AlwaysOnTop=1\n");
        QVERIFY(h.start());
        bool topmostWhileOpen = true, flagWhileOpen = false;
        // This hook runs while the About dialog is open. It records whether the window was still
        // on top and whether dialogHost reported a modal as open, then accepts.
        h.s.modal.next = [&](QDialog&) {
            topmostWhileOpen = h.w->windowFlags() & Qt::WindowStaysOnTopHint;
            flagWhileOpen = h.w->dialogHost().modalOpen();
            return int(QDialog::Accepted);
        };
        h.w->mainMenu().about->trigger();
        QCOMPARE(h.s.modal.titles.last(), QString("About  Quorvel Bookmark"));
        QVERIFY(!topmostWhileOpen);
        QVERIFY(flagWhileOpen);
        QVERIFY(!h.w->dialogHost().modalOpen());
        QVERIFY(h.w->windowFlags() & Qt::WindowStaysOnTopHint);
    }

    // Compares the whole menu tree by caption, including & mnemonics and trailing spaces, since
    // menuCaptions returns the text unchanged; "&&" is a literal ampersand in Qt. aboutToShow is
    // then emitted twice to show that visibility and enablement follow the state. Logged off with
    // no tabs, items are hidden or disabled. After choosing user 0, enabling the session and
    // adding a "Search Result" tab, they are shown and enabled.
    void mainMenuStructureAndRules() {
        MainWindowHarness h;
        h.settingsFile();
        h.loginWith(QString());
        QVERIFY(h.start());
        const MainMenu& m = h.w->mainMenu();
        QCOMPARE(menuCaptions(m.menu),
                 QStringList({"Browse Bookmarks", "-", "Utility Tools", "Cl&ose Search Result", "-",
                              "Always On Top", "Next Auto Login", "Use New IE To Browse", "-",
                              "Quorvel Home Page", "Help...", "About..."}));
        QCOMPARE(menuCaptions(m.browse->menu()),
                 QStringList({"Browse bookmark in new browser", "Browse bookmark in current browser", "-",
                              "Browse all bookmarks selected", "Browse all bookmarks in the subcategory", "-",
                              "Browse Bookmarks Marked", "Browse Bookmarks Subscribed "}));
        QCOMPARE(menuCaptions(m.utility->menu()),
                 QStringList({"User Management...", "Add User Wizard... ", "-", "Import && Export",
                              "Backup && R&estore", "-", "Edit Bookmark C&ategory...",
                              "Edit IE Shortcut Menu...", "Compress Database", "Preferences..."}));
        QCOMPARE(menuCaptions(m.importExport->menu()),
                 QStringList({"Import from IE Favorites...", "Import from IE Bookmark HTML File...",
                              "Import from Browser Profile...", "Import from ASCII Text File...", "-",
                              "Export to ASCII Text or HTML File..."}));
        QCOMPARE(menuCaptions(m.backupRestore->menu()),
                 QStringList({"Backup All Users' Bookmarks...", "Restore All Users' Bookmarks..."}));

        emit m.menu->aboutToShow();
        QVERIFY(!m.closeSearch->isVisible());
        QVERIFY(!m.nextAutoLogin->isVisible()); // logged off
        QVERIFY(!m.editShortcut->isVisible());
        QVERIFY(!m.browse->isEnabled());        // no tabs
        QVERIFY(!m.backupRestore->isEnabled()); // logged off: no user selected
        h.w->userBox()->setCurrentIndex(0);
        h.w->enableSession(true);
        h.w->tabs()->addTab("News");
        h.w->tabs()->addTab("Search Result");
        emit m.menu->aboutToShow();
        QVERIFY(m.closeSearch->isVisible());
        QVERIFY(m.nextAutoLogin->isVisible());
        QVERIFY(m.browse->isEnabled());
        QVERIFY(m.backupRestore->isEnabled());
    }

    // After enableSession(true), the add item is enabled exactly when isWired says it is
    // connected. Delete, edit, search and the Category editor stay disabled at this point.
    // enableSession(false) must log off and disable add again.
    void sessionEnablement() {
        MainWindowHarness h;
        h.settingsFile();
        QVERIFY(h.start());
        h.w->enableSession(true);
        QVERIFY(h.w->isLoggedIn());
        QVERIFY(h.w->gridMenu().add->isEnabled() == isWired(h.w->gridMenu().add));
        for (QToolButton* b : {h.w->delButton(), h.w->editButton(), h.w->searchButton()})
            QVERIFY(!b->isEnabled());
        QVERIFY(!h.w->mainMenu().editCategory->isEnabled());
        h.w->enableSession(false);
        QVERIFY(!h.w->isLoggedIn());
        QVERIFY(!h.w->gridMenu().add->isEnabled());
    }

    // Checks the fixed heights 36 and 23 and the tooltips in button order. In the grid, column 0
    // must be at least 40 pixels and at least as wide as "Rating" in the header's font. Column 1
    // must end exactly at the viewport's right edge, and columns 2 and 3 are hidden by default.
    void layoutOfTheWindow() {
        MainWindowHarness h;
        h.settingsFile();
        QVERIFY(h.start());
        QCOMPARE(h.w->topPanel()->height(), 36);
        QCOMPARE(h.w->subcategoryBar()->height(), 23);
        QCOMPARE(h.w->userBox()->toolTip(), QString("Current User"));
        QStringList hints;
        for (QToolButton* b : {h.w->addButton(), h.w->delButton(), h.w->editButton(), h.w->searchButton(),
                               h.w->menuButton(), h.w->exitButton()})
            hints << b->toolTip();
        QCOMPARE(hints, QStringList({"Add Bookmark", "Del Bookmarks", "Edit Bookmark", "Search Bookmarks",
                                     "Menu", "Exit"}));
        QCOMPARE(h.w->subcategoryBar()->palette().color(QPalette::Window), QColor(192, 220, 192));
        QCOMPARE(h.w->trayIcon()->toolTip(), QString("Right click it to open bookmarks menu"));
        // the stored width of a column is a minimum: its caption is never cut
        QVERIFY(h.w->grid()->columnWidth(0) >= 40);
        QVERIFY(h.w->grid()->columnWidth(0) >=
                h.w->grid()->horizontalHeader()->fontMetrics().horizontalAdvance("Rating"));
        // the title column, the last one shown, takes the rest of the grid's width
        QVERIFY(h.w->grid()->columnWidth(1) >= 250);
        // Position plus width equal to the viewport width means the last shown column stretches:
        // starting at 40 in a 290-pixel viewport, it would be 250 wide.
        QCOMPARE(h.w->grid()->columnViewportPosition(1) + h.w->grid()->columnWidth(1),
                 h.w->grid()->viewport()->width());
        QVERIFY(h.w->grid()->isColumnHidden(2));
        QVERIFY(h.w->grid()->isColumnHidden(3));
    }

    void helpOpensTopics() {
        MainWindowHarness h;
        h.settingsFile();
        QVERIFY(h.start());
        h.w->mainMenu().help->trigger();
        // F1 on the window opens the same page as the Help item, with #topic1 appended, as the
        // expected calls show.
        QTest::keyClick(h.w.get(), Qt::Key_F1);
        const QString page = QUrl::fromLocalFile(h.dir.file("help/index.html")).toString();
        // shell.calls records each launch as text: "open" and a file URL for help, "start"
        // followed by the browser and an address for the home page.
        QCOMPARE(h.s.shell.calls, QStringList({"open " + page, "open " + page + "#topic1"}));
        h.w->mainMenu().homePage->trigger();
        QCOMPARE(h.s.shell.calls.last(), QString("start /bin/sh https://quorvel.example.org/"));
    }

    void trayHidesAndRestores() {
        MainWindowHarness h;
        h.settingsFile();
        QVERIFY(h.start());
        QVERIFY(h.w->windowShown());
        // minimizeToTray clears windowShown. restoreFromTray must bring the window back visible
        // and not minimised.
        h.w->minimizeToTray();
        QVERIFY(!h.w->windowShown());
        h.w->restoreFromTray();
        QVERIFY(h.w->windowShown());
        QVERIFY(h.w->isVisible());
        QVERIFY(!h.w->isMinimized());
    }

    // Settings an older version left readable by others are made their owner's alone at the start.
    void olderSettingsBecomePrivate() {
        MainWindowHarness h;
        h.settingsFile();
        // In Qt's flags, 0x6644 gives the owner and user read and write, plus read for group and
        // other.
        QFile::setPermissions(h.dir.file("myini.ini"), QFileDevice::Permissions(0x6644));
        QVERIFY(h.start());
        // 0x0077 covers every group and other bit, so an empty result means only the owner keeps
        // access.
        QCOMPARE(QFile::permissions(h.dir.file("myini.ini")) & QFileDevice::Permissions(0x0077),
                 QFileDevice::Permissions());
    }
};

QUORVEL_GUI_TEST_MAIN(MainWindowTest)
#include "test_mainwindow.moc"
