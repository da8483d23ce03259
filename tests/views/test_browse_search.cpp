/*
 * Exercises browsing and searching through a scripted main window. Each test seeds a fresh store
 * for the user ann with start(), logs in, and then drives the grid, the menus, the tray menu and
 * the search dialog. It checks the launch commands recorded by the scripted shell, the messages
 * shown, and values read back from the store and the ini files. A dialog is answered by a callback
 * put in h.s.modal.next before the button that opens it is clicked; search() wraps that for the
 * search dialog.
 */
#include "app/Application.h"
#include "browser/Browsing.h"
#include "platform/ProfileFile.h"
#include "search/SearchCommands.h"
#include "search/Tmyquery.h"
#include "support/MainWindowHarness.h"
#include "support/TestEnv.h"
#include "views/BookmarkModel.h"
#include "views/CategoryView.h"
#include "views/TabStrip.h"
#include "views/TrayMenu.h"
#include "views/Tmyaddedit.h"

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

namespace {
// Separators are shown as "-", so a whole menu layout, including where it is split, compares as
// one string list.
QStringList captions(const QMenu* m) {
    QStringList out;
    for (const QAction* a : m->actions())
        out << (a->isSeparator() ? "-" : a->text());
    return out;
}

// Reads through a separate connection on the program directory, so it shows what the window
// actually wrote to the store rather than its cached rows.
QStringList stored(MainWindowHarness& h, const QString& sql) {
    return storedValues(h.dir.path(), sql);
}

// Works the search dialog with a callback, then presses "&Search".
void search(MainWindowHarness& h, std::function<void(Tmyquery&)> fill) {
    // The callback has to be in place before the click, because the click opens the dialog modally
    // and the scripted modal service hands that dialog to this callback; the callback's return
    // value becomes the dialog's result.
    h.s.modal.next = [fill](QDialog& d) {
        // Relies on the search button opening a Tmyquery; fill sets its fields before the
        // "&Search" click.
        auto& q = static_cast<Tmyquery&>(d);
        fill(q);
        q.searchButton()->click();
        return q.result();
    };
    h.w->searchButton()->click();
}
} // namespace

class BrowseSearchTest : public QObject {
    Q_OBJECT

    bool start(MainWindowHarness& h, std::function<void(Database&)> fill,
               const QByteArray& extra = QByteArray()) {
        {
            // The database is scoped to this block so that it is gone before the harness starts
            // the window over the same directory.
            Database db;
            db.open(h.dir.path());
            addAccount(db, "ann", "pw");
            fill(db);
        }
        // Names ann as the last user; extra appends per-user sections such as
        // "[ann]\nfield=name\norder=asc\n", which these tests use to fix the grid's row order.
        h.settingsFile("last user=ann\n" + extra);
        h.loginWith("pw");
        // Returns false when either the start or the login with "pw" fails, so each test's QVERIFY
        // stops at once.
        return h.start() && h.w->isLoggedIn();
    }

  private slots:
    // The launch command depends on the address. A bare address with spaces is trimmed, prefixed
    // with mailto: and sent to "mail". An http address containing @ still goes to the browser. An
    // address already starting with mailto: is prefixed a second time. A file: URL goes to the
    // browser.
    void visitsOpenAndCount() {
        MainWindowHarness h;
        QVERIFY(start(
            h,
            [](Database& db) {
                addBookmark(db, {"ann", "Net", "Mail", "1 bare mail", " someone@example.org "});
                addBookmark(db, {"ann", "Net", "Mail", "2 web with at", "HTTP://host/~me@home"});
                addBookmark(db, {"ann", "Net", "Mail", "3 mailto", "mailto:x@y.org"});
                addBookmark(db, {"ann", "Net", "Mail", "4 file", "file:///tmp/a@b.html"});
            },
            "[ann]\nfield=name\norder=asc\n"));
        // Sorted by name in ascending order, rows 0 to 3 hold bookmarks "1" to "4", in the same
        // order as the expected calls.
        for (int r = 0; r < 4; ++r) {
            h.w->grid()->setCurrentIndex(h.w->model()->index(r, 1));
            h.w->gridMenu().browseNew->trigger();
        }
        QCOMPARE(h.s.shell.calls,
                 QStringList({"mail mailto:someone@example.org", "start /bin/sh HTTP://host/~me@home",
                              "mail mailto:mailto:x@y.org", "start /bin/sh file:///tmp/a@b.html"}));
        // an empty count becomes 1, and the time is now
        QCOMPARE(stored(h, "select number from my_address order by name"), QStringList({"1", "1", "1", "1"}));
        // The grid's own copy of the current row is updated as well as the store.
        QCOMPARE(h.w->bookmarkList().value(Col::Number).toInt(), 1);
        const QDateTime when =
            timeFromText(stored(h, "select mytime from my_address where name like '1%'").value(0));
        // A one-minute window leaves room for a slow run while still proving that the visit time
        // was set to now.
        QVERIFY(qAbs(when.secsTo(QDateTime::currentDateTime())) < 60);
    }

    // A visit from the tray menu and one from the grid both count: the grid's copy of the row follows
    // the store, its hint shows the count, and a later edit writes only what it changed.
    void visitsFromTrayAndGridAddUp() {
        MainWindowHarness h;
        QVERIFY(start(
            h, [](Database& db) { addBookmark(db, {"ann", "Net", "Web", "Site", "http://site/"}); },
            "[ann]\nnote=1\n"));
        // The first tray entry is the Net Category. Its submenus are only built when it is about
        // to show, hence the emit.
        QMenu* net = h.w->trayMenu()->actions()[0]->menu();
        emit net->aboutToShow();
        net->actions()[0]->menu()->actions()[0]->trigger(); // Net > Web > Site
        QCOMPARE(h.w->bookmarkList().value(Col::Number).toInt(), 1);
        // The tray visit already appears in the grid's tooltip, so the hint reads the refreshed
        // row. The failure message prints the whole tooltip.
        QVERIFY2(h.w->grid()->toolTip().contains("Number:1"), qPrintable(h.w->grid()->toolTip()));
        h.w->gridMenu().browseNew->trigger();
        QCOMPARE(stored(h, "select number from my_address"), QStringList({"2"}));
        QVERIFY(h.w->grid()->toolTip().contains("Number:2"));

        // a count written meanwhile by another command survives an edit of the title
        {
            Database db;
            db.open(h.dir.path());
            // A second connection sets the count to 7 while the window still holds 2, standing in
            // for another command writing meanwhile.
            db.exec(Statement("update my_address set number = 7"));
        }
        h.s.modal.next = [](QDialog& d) {
            auto& e = static_cast<Tmyaddedit&>(d);
            e.titleEdit()->setText("Site renamed");
            e.saveButton()->click();
            return d.result();
        };
        h.w->editButton()->click();
        // The title changes and the count stays 7, so the edit did not write back its stale count
        // of 2.
        QCOMPARE(stored(h, "select name || ' ' || number from my_address"), QStringList({"Site renamed 7"}));
    }

    // With newbrowser=0, the double click, the main menu's new-browser item and browseCurrent
    // launch with "open". Only the grid menu's item starts a new browser.
    void newWindowOption() {
        MainWindowHarness h;
        QVERIFY(start(
            h,
            [](Database& db) {
                addBookmark(db, {"ann", "Net", "Web", "Site", "http://site/"});
            },
            "[ann]\nnewbrowser=0\n"));
        QVERIFY(!h.w->mainMenu().useNewBrowser->isChecked());
        const QModelIndex cell = h.w->model()->index(0, 1);
        const QPoint at = h.w->grid()->visualRect(cell).center();
        // The single click only selects the cell. Four calls for three menu items plus this click
        // and the double click show that only the double click launched.
        QTest::mouseClick(h.w->grid()->viewport(), Qt::LeftButton, Qt::NoModifier, at);
        QTest::mouseDClick(h.w->grid()->viewport(), Qt::LeftButton, Qt::NoModifier, at);
        h.w->gridMenu().browseNew->trigger(); // the grid menu's item always starts a new browser
        h.w->mainMenu().browseNew->trigger(); // the main menu's item follows the option
        h.w->mainMenu().browseCurrent->trigger();
        QCOMPARE(h.s.shell.calls, QStringList({"open http://site/", "start /bin/sh http://site/",
                                               "open http://site/", "open http://site/"}));
        // Each of the four launches counted one visit.
        QCOMPARE(stored(h, "select number from my_address"), QStringList({"4"}));
        h.w->mainMenu().useNewBrowser->trigger();
        QVERIFY(h.w->settings().newBrowser);
    }

    // Five bookmarks share one Subcategory. Browsing the whole list asks first and counts each
    // visit; browsing the selection asks nothing and counts nothing.
    void browseWholeListAgainstSelected() {
        MainWindowHarness h;
        QVERIFY(start(h, [](Database& db) {
            for (int i = 1; i <= 5; ++i)
                addBookmark(db,
                            {"ann", "Net", "Five", QString("Site %1").arg(i), QString("http://s%1/").arg(i)});
        }));
        h.s.messages.answer(MsgAnswer::Yes);
        h.w->gridMenu().browseAll->trigger();
        QCOMPARE(h.s.messages.texts().last(),
                 QString("Do you want to browse all sites in 'Five' subcategory?"));
        // One launch for each of the five rows.
        QCOMPARE(h.s.shell.calls.size(), 5);
        QCOMPARE(stored(h, "select sum(number) from my_address"), QStringList({"5"}));

        h.w->gridMenu().selectAll->trigger();
        h.w->gridMenu().browseSelected->trigger();
        QCOMPARE(h.s.shell.calls.size(), 10);
        QCOMPARE(stored(h, "select sum(number) from my_address"), QStringList({"5"})); // not counted

        // A "No" answer launches nothing: the call count stays at 10.
        h.s.messages.answer(MsgAnswer::No);
        h.w->gridMenu().browseAll->trigger();
        QCOMPARE(h.s.shell.calls.size(), 10);
    }

    // Only the marked bookmark is launched. Browsing subscribed sites with none subscribed shows
    // an error instead of launching.
    void browseFlagged() {
        MainWindowHarness h;
        QVERIFY(start(h, [](Database& db) {
            BookmarkSpec a{"ann", "Net", "Web", "Marked", "http://marked/"};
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

    // The tray lists Categories in descending name order, then the fixed entries. A Category's
    // Subcategories are listed ascending.
    void trayMenu() {
        MainWindowHarness h;
        QVERIFY(start(
            h,
            [](Database& db) {
                for (const char* c : {"Beta", "Alpha", "Gamma"})
                    for (const char* s : {"two", "one"})
                        addBookmark(db, {"ann", c, s, QString(c) + " " + s, "http://x/"});
                // Thirty numbered pages go into Alpha/many to check that the submenu is capped.
                for (int i = 1; i <= 30; ++i) {
                    BookmarkSpec b{"ann", "Alpha", "many", QString("Page %1").arg(i, 2, 10, QChar('0')),
                                   "http://p/"};
                    b.rating = "AA";
                    addBookmark(db, b);
                }
            },
            "[ann]\nfield=name\norder=asc\nb_width=10\n"));
        QMenu* tray = h.w->trayMenu();
        QCOMPARE(captions(tray),
                 QStringList({"Gamma", "Beta", "Alpha", "-", "Search Result", "Search Bookmark",
                              "Browse Bookmarks Marked", "Browse Bookmarks Subscribed", "-",
                              "Hide Main Window", "Exit"}));
        QMenu* alpha = tray->actions()[2]->menu();
        emit alpha->aboutToShow(); // a Category's submenus are made as it opens
        QCOMPARE(captions(alpha), QStringList({"many", "one", "two"}));
        QMenu* many = alpha->actions()[0]->menu();
        QCOMPARE(many->actions().size(), 20); // "b_number" 20
        // The rating is padded to six columns and the caption is cut to b_width, which is 10. "AA"
        // plus four spaces plus "Page 01" becomes "AA    Page", so the first and last entries read
        // the same.
        QCOMPARE(many->actions()[0]->text(), QString("AA    Page"));
        QCOMPARE(many->actions()[19]->text(), QString("AA    Page"));
        // Worked: "AA" is padded to "AA    " and "Example page" is added, then the result is cut
        // to 10, giving "AA    Exam". A six-character rating "AAAAA " gets no extra padding, and
        // width 40 cuts nothing.
        QCOMPARE(TrayMenu::entryCaption("AA", "Example page", 10), QString("AA    Exam"));
        QCOMPARE(TrayMenu::entryCaption("AAAAA ", "T", 40), QString("AAAAA T"));

        // an entry opens its Bookmark and counts the visit
        const qint64 id = many->actions()[0]->data().toLongLong();
        // The entry's data is the bookmark id, which the check below uses to find the row whose
        // count rose.
        many->actions()[0]->trigger();
        QCOMPARE(h.s.shell.calls, QStringList({"start /bin/sh http://p/"}));
        QCOMPARE(stored(h, QString("select number from my_address where id = %1").arg(id)),
                 QStringList({"1"}));

        // hide and show
        emit tray->aboutToShow();
        // The second-to-last entry toggles. Its caption is refreshed on aboutToShow, so the emit
        // must come before the text is read.
        QCOMPARE(tray->actions()[tray->actions().size() - 2]->text(), QString("&Hide Main Window"));
        tray->actions()[tray->actions().size() - 2]->trigger();
        QVERIFY(!h.w->session().windowVisible);
        emit tray->aboutToShow();
        QCOMPARE(tray->actions()[tray->actions().size() - 2]->text(), QString("&Show Main Window"));
        tray->actions()[tray->actions().size() - 2]->trigger();
        QVERIFY(h.w->session().windowVisible);
    }

    // A user without bookmarks gets an empty tray menu, without even the fixed entries, and
    // showing it does not fill it.
    void trayMenuOfUserWithoutBookmarks() {
        MainWindowHarness h;
        QVERIFY(start(h, [](Database&) {}));
        QVERIFY(h.w->trayMenu()->isEmpty());
        emit h.w->trayMenu()->aboutToShow();
        QVERIFY(h.w->trayMenu()->isEmpty());
    }

    void keywordSearchAndHistory() {
        MainWindowHarness h;
        QVERIFY(start(
            h,
            [](Database& db) {
                addBookmark(db, {"ann", "News", "Daily", "Daily news", "http://news/"});
                addBookmark(db, {"ann", "News", "Daily", "it's raining", "http://rain/"});
                addBookmark(db, {"ann", "Work", "Docs", "Manual", "http://manual/"});
            },
            "[ann]\nrecent1=older\n"));
        // The dialog opens on the Local page, with the history read from recent1.
        search(h, [](Tmyquery& q) {
            QCOMPARE(q.windowTitle(), QString("Search Bookmark"));
            QCOMPARE(q.pages()->currentIndex(), int(Tmyquery::Local));
            QCOMPARE(q.history(), QStringList({"older"}));
            q.keywordBox()->setEditText("  it's  ");
        });
        // The "Search Result" tab is appended after the Category tabs. Only "it's raining"
        // matches.
        QCOMPARE(h.w->tabs()->captions(), QStringList({"News", "Work", "Search Result"}));
        QCOMPARE(h.w->bookmarkList().rowCount(), 1);
        // Afterwards the box holds the text with its apostrophe doubled and its spaces kept, while
        // the history stores the trimmed "it's".
        QCOMPARE(h.w->search().dialog().keywordBox()->currentText(), QString("  it''s  "));
        QCOMPARE(h.w->settings().history, QStringList({"it's", "older"}));

        // the same words in another letter case keep one entry; a new text goes to the top
        search(h, [](Tmyquery& q) { q.keywordBox()->setEditText("IT'S"); });
        search(h, [](Tmyquery& q) { q.keywordBox()->setEditText("news"); });
        // "IT'S" matched "it's" without a new entry. "news" went to the top, and the older entries
        // moved down in order.
        QCOMPARE(h.w->settings().history, QStringList({"news", "it's", "older"}));

        // refusals keep the dialog open
        h.s.modal.next = [](QDialog& d) {
            auto& q = static_cast<Tmyquery&>(d);
            // A blank keyword is refused with a message and the dialog stays open.
            q.keywordBox()->setEditText("   ");
            q.searchButton()->click();
            q.keywordBox()->setEditText("x");
            // Clearing all three range boxes is refused in the same way, so "Cl&ose" is what
            // finally ends the dialog.
            for (QCheckBox* b : {q.titleBox(), q.contentBox(), q.descriptionBox()})
                b->setChecked(false);
            q.searchButton()->click();
            q.closeButton()->click();
            return q.result();
        };
        h.w->searchButton()->click();
        QCOMPARE(h.s.messages.texts().mid(h.s.messages.texts().size() - 2),
                 QStringList({"Please input text to search", "Please select range to search"}));
        // The dialog object is kept between openings, so the ranges must be checked again for
        // later searches.
        for (QCheckBox* b : {h.w->search().dialog().titleBox(), h.w->search().dialog().contentBox(),
                             h.w->search().dialog().descriptionBox()})
            b->setChecked(true);

        // no result while "Search Result" shows: the tab goes, the first Category shows
        search(h, [](Tmyquery& q) { q.keywordBox()->setEditText("nothing-like-this"); });
        // With no match while the result tab is shown, the tab is removed and the first Category
        // is selected.
        QCOMPARE(h.s.messages.texts().last(), QString("No bookmarks satisfy query conditions"));
        QCOMPARE(h.w->tabs()->captions(), QStringList({"News", "Work"}));
        QCOMPARE(h.w->view().selectedCaption(), QString("News"));

        // the history survives a restart, five at most
        h.w->settings().history = {"a", "b", "c", "d", "e", "f"};
        // Exit saves the six entries as recent1 to recent5 ("a" to "e"), so "f" is dropped and no
        // recent6 is written.
        h.w->exitButton()->click();
        ProfileFile f(h.dir.file("myini.ini"));
        QCOMPARE(f.readString("ann", "recent5", ""), QString("e"));
        QVERIFY(!f.load().has("ann", "recent6"));
    }

    void webSearchStartsOneBrowserPerEngine() {
        MainWindowHarness h;
        // Three engines are given, and the one in the middle is not selected. string1 and string2
        // surround the query.
        h.dir.write("search.ini",
                    "[sum total]\ncount=3\n[engine0]\ntitle=One\nselected=true\nstring1=https://one/?q=\n"
                    "string2=&x=1\n[engine1]\ntitle=Two\nselected=false\nstring1=https://two/\n"
                    "[engine2]\ntitle=Three\nselected=true\nstring1=https://three/s/\n");
        QVERIFY(start(h, [](Database& db) { addBookmark(db, {"ann", "A", "B", "C", "http://c/"}); }));
        QCOMPARE(h.w->search().dialog().engineList()->count(), 3);
        search(h, [](Tmyquery& q) {
            q.pages()->setCurrentIndex(Tmyquery::Global);
            q.webText()->setText("  two words ");
        });
        // The keyword is trimmed and inserted as it is, spaces included. An engine without string2
        // adds nothing after it.
        QCOMPARE(h.s.shell.calls, QStringList({"start /bin/sh https://one/?q=two words&x=1",
                                               "start /bin/sh https://three/s/two words"}));
        // the choice of engines is written back at exit
        h.w->search().dialog().engineList()->item(1)->setCheckState(Qt::Checked);
        // The check states are written back at exit, and the engine's URL text is kept unchanged.
        h.w->search().dialog().engineList()->item(0)->setCheckState(Qt::Unchecked);
        h.w->exitButton()->click();
        ProfileFile f(h.dir.file("search.ini"));
        QCOMPARE(f.readString("engine0", "selected", ""), QString("false"));
        QCOMPARE(f.readString("engine1", "selected", ""), QString("true"));
        QCOMPARE(f.readString("engine1", "string1", ""), QString("https://two/"));
    }

    // The global "IE bookmarks number=5" caps result.ini at five entries, Title0 to Title4, while
    // the tray's result submenu holds 20 of the 30 hits.
    void publishedResults() {
        MainWindowHarness h;
        QVERIFY(start(
            h,
            [](Database& db) {
                for (int i = 1; i <= 30; ++i)
                    addBookmark(db, {"ann", "A", "B", QString("Hit %1").arg(i, 2, 10, QChar('0')),
                                     QString("http://h/%1").arg(i)});
            },
            "IE bookmarks number=5\n[ann]\nfield=name\norder=asc\n"));
        search(h, [](Tmyquery& q) { q.keywordBox()->setEditText("hit"); });
        QMenu* results = h.w->tray().searchResultMenu();
        QVERIFY(results);
        QCOMPARE(results->actions().size(), 20);
        ProfileFile f(h.dir.file("result.ini"));
        QCOMPARE(f.readString("Search Result", "Count", ""), QString("5"));
        QCOMPARE(f.readString("Search Result", "Title0", ""), QString("Hit 01"));
        QCOMPARE(f.readString("Search Result", "Url4", ""), QString("http://h/5"));
        QVERIFY(!f.load().has("Search Result", "Title5"));

        // closing the search result empties both
        h.w->mainMenu().closeSearch->trigger();
        // Closing the search clears the tray submenu and removes the file's entries, Count
        // included.
        QCOMPARE(results->actions().size(), 0);
        QVERIFY(!f.load().has("Search Result", "Count"));
    }

    // Sorting a search result publishes it again in the new order.
    void sortingTheSearchResultPublishesAgain() {
        MainWindowHarness h;
        QVERIFY(start(
            h,
            [](Database& db) {
                for (int i = 1; i <= 3; ++i)
                    addBookmark(db, {"ann", "A", "B", QString("Hit %1").arg(i), QString("http://h/%1").arg(i)});
            },
            "[ann]\nfield=name\norder=asc\n"));
        search(h, [](Tmyquery& q) { q.keywordBox()->setEditText("hit"); });
        ProfileFile f(h.dir.file("result.ini"));
        QCOMPARE(f.readString("Search Result", "Title0", ""), QString("Hit 1"));
        // A descending sort of the result tab rewrites result.ini and the tray submenu in the new
        // order.
        h.w->gridMenu().sortDesc->trigger();
        QCOMPARE(h.w->bookmarkList().row(0).text(Col::Name), QString("Hit 3"));
        QCOMPARE(f.readString("Search Result", "Title0", ""), QString("Hit 3"));
        QCOMPARE(f.readString("Search Result", "Count", ""), QString("3"));
        QMenu* results = h.w->tray().searchResultMenu();
        // Result entries carry the same six-column prefix as the tray's bookmark entries.
        QCOMPARE(captions(results), QStringList({"A     Hit 3", "A     Hit 2", "A     Hit 1"}));
    }

    // What is typed into the search dialog stays, also when it is left with "Cl&ose": the "Search
    // Result" tab runs with it, and the settings save it.
    void searchInputsLeftWithClose() {
        MainWindowHarness h;
        QVERIFY(start(h, [](Database& db) {
            addBookmark(db, {"ann", "News", "Daily", "alpha one", "http://a/"});
            addBookmark(db, {"ann", "News", "Daily", "beta two", "http://b/"});
        }));
        // The first search leaves "Search Result" showing "alpha one".
        search(h, [](Tmyquery& q) { q.keywordBox()->setEditText("alpha"); });
        QCOMPARE(h.w->bookmarkList().row(0).text(Col::Name), QString("alpha one"));
        h.s.modal.next = [](QDialog& d) {
            auto& q = static_cast<Tmyquery&>(d);
            q.keywordBox()->setEditText("beta");
            q.recentCount()->setValue(7);
            q.afterLogin()->setChecked(true);
            q.closeButton()->click();
            return q.result();
        };
        h.w->searchButton()->click();
        // Closing the dialog does not run a search, so the grid still shows the old result.
        QCOMPARE(h.w->bookmarkList().row(0).text(Col::Name), QString("alpha one")); // no search ran
        h.w->tabs()->tabButton(0)->click();
        // Switching away and back reruns the search tab with the keyword left in the dialog, now
        // "beta".
        h.w->tabs()->tabButton(1)->click(); // "Search Result" again
        QCOMPARE(h.w->bookmarkList().rowCount(), 1);
        QCOMPARE(h.w->bookmarkList().row(0).text(Col::Name), QString("beta two"));
        // opening the dialog again keeps what was left in it
        QString seen;
        h.s.modal.next = [&seen](QDialog& d) {
            auto& q = static_cast<Tmyquery&>(d);
            seen = QString("%1 %2 %3").arg(q.keywordBox()->currentText()).arg(q.recentCount()->value())
                       .arg(q.afterLogin()->isChecked());
            q.closeButton()->click();
            return q.result();
        };
        h.w->searchButton()->click();
        // The checkbox state formats as 1, so "beta 7 1" means the keyword, the count and the
        // check all survived.
        QCOMPARE(seen, QString("beta 7 1"));
        h.w->exitButton()->click();
        ProfileFile f(h.dir.file("myini.ini"));
        // The recent count is saved as "latest" and the after-login choice as "last record".
        QCOMPARE(f.readInteger("ann", "latest", 0), 7);
        QCOMPARE(f.readInteger("ann", "last record", 0), 1);
    }

    // The Duplication page finds the two "Same" rows. Declining the delete question keeps all
    // three rows and publishes nothing to the tray.
    void duplicateSearchAnsweredNo() {
        MainWindowHarness h;
        QVERIFY(start(h, [](Database& db) {
            addBookmark(db, {"ann", "A", "B", "Same", "http://1/"});
            addBookmark(db, {"ann", "A", "B", "Same", "http://2/"});
            addBookmark(db, {"ann", "A", "B", "Other", "http://3/"});
        }));
        h.s.messages.answer(MsgAnswer::No);
        search(h, [](Tmyquery& q) {
            q.pages()->setCurrentIndex(Tmyquery::Duplication);
            q.deleteDuplicates()->setChecked(true);
        });
        QCOMPARE(h.s.messages.texts().last(), QString("Do you want to delete duplication bookmarks?"));
        QCOMPARE(h.w->view().selectedCaption(), QString("Search Result"));
        QCOMPARE(h.w->bookmarkList().rowCount(), 2);
        QCOMPARE(h.w->tray().searchResultMenu()->actions().size(), 0); // nothing published
        QCOMPARE(stored(h, "select count(*) from my_address"), QStringList({"3"}));
    }

    // The counts 1 to 8 give each bookmark its own visit number, so the most visited list has a
    // clear order.
    void otherLists() {
        MainWindowHarness h;
        QVERIFY(start(h, [](Database& db) {
            for (int i = 1; i <= 8; ++i) {
                BookmarkSpec b{"ann", "A", "B", QString("N%1").arg(i), "http://n/"};
                b.number = i;
                addBookmark(db, b);
            }
        }));
        search(h, [](Tmyquery& q) {
            q.pages()->setCurrentIndex(Tmyquery::Other);
            q.top()->setChecked(true);
            q.topCount()->setValue(3);
        });
        // "Top" sets search mode 3 and returns the three highest counts, N8 first. "Recently" sets
        // mode 2 and saves its count as settings.latest.
        QCOMPARE(h.w->session().searchMode, 3);
        QCOMPARE(h.w->bookmarkList().rowCount(), 3);
        QCOMPARE(h.w->bookmarkList().row(0).text(Col::Name), QString("N8"));
        search(h, [](Tmyquery& q) {
            q.pages()->setCurrentIndex(Tmyquery::Other);
            q.recently()->setChecked(true);
            q.recentCount()->setValue(2);
        });
        QCOMPARE(h.w->session().searchMode, 2);
        QCOMPARE(h.w->bookmarkList().rowCount(), 2);
        QCOMPARE(h.w->settings().latest, 2);
    }
};

QUORVEL_GUI_TEST_MAIN(BrowseSearchTest)
#include "test_browse_search.moc"
