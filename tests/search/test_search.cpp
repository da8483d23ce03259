#include "app/Application.h"
#include "bookmarks/BookmarkDialog.h"
#include "browser/Browsing.h"
#include "platform/DialogHost.h"
#include "platform/ProfileFile.h"
#include "search/SearchCommands.h"
#include "search/SearchDialog.h"
#include "support/HeldBackRows.h"
#include "support/MainWindowHarness.h"
#include "support/TestEnv.h"
#include "views/BookmarkModel.h"
#include "views/CategoryNavigation.h"
#include "views/FindBar.h"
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

namespace {
// The titles of the list the grid shows, sorted.
QStringList titles(MainWindow& w) {
    QStringList out;
    for (int i = 0; i < w.bookmarkList().rowCount(); ++i)
        out << w.bookmarkList().row(i).text(Col::Title);
    out.sort();
    return out;
}

QStringList captions(const QMenu* m) {
    QStringList out;
    for (const QAction* a : m->actions())
        out << (a->isSeparator() ? "-" : a->text());
    return out;
}

// Works the search dialog with a callback, then presses "&Search".
void search(MainWindowHarness& h, std::function<void(SearchDialog&)> fill) {
    h.s.modal.next = [fill](QDialog& d) {
        auto& q = static_cast<SearchDialog&>(d);
        fill(q);
        q.searchButton()->click();
        return q.result();
    };
    h.w->searchButton()->click();
}
} // namespace

class SearchTest : public QObject {
    Q_OBJECT

  private slots:
    // The dialog on its own: its refusals, and what it hands back after "&Search" and "Cl&ose".
    void dialogHandsBackItsInputs() {
        ProgramDir dir;
        ScriptedServices s(dir.file("registry.ini"));
        DialogHost host(s.messages, s.modal, s.shell);
        SearchDialog q(host);
        q.setUserInputs({"older"}, 9, true);
        q.prepare();
        q.keywordBox()->setEditText("  ");
        q.searchButton()->click();
        QCOMPARE(s.messages.texts(), QStringList({"Please input text to search"}));
        QVERIFY(!q.request().search);
        q.keywordBox()->setEditText("news");
        q.contentBox()->setChecked(false);
        q.searchButton()->click();
        SearchRequest r = q.request();
        QVERIFY(r.search);
        QVERIFY(!r.web);
        QCOMPARE(r.mode, ListBuilder::SearchMode::Keywords);
        QCOMPARE(r.inputs.keywords, QString("news"));
        QVERIFY(r.inputs.inTitle && !r.inputs.inContent && r.inputs.inDescription);
        QCOMPARE(r.latest, 9);
        QVERIFY(r.lastRecord);
        QCOMPARE(r.history, QStringList({"news", "older"}));

        q.prepare();
        q.pages()->setCurrentIndex(SearchDialog::Other);
        q.top()->setChecked(true);
        q.topCount()->setValue(12);
        q.closeButton()->click();
        r = q.request();
        QVERIFY(!r.search);
        QCOMPARE(r.inputs.other, ListBuilder::OtherList::Top);
        QCOMPARE(r.inputs.topCount, qint64(12));
        QCOMPARE(r.mode, ListBuilder::SearchMode::Keywords); // a closed dialog sets no mode
    }

    void keywordSearchAndHistory() {
        MainWindowHarness h;
        QVERIFY(h.startAsAnn(
            [](Database& db) {
                addBookmark(db, {"ann", "News", "Daily", "Daily news", "http://news/"});
                addBookmark(db, {"ann", "News", "Daily", "it's raining", "http://rain/"});
                addBookmark(db, {"ann", "Work", "Docs", "Manual", "http://manual/"});
            },
            "[ann]\nrecent1=older\n"));
        search(h, [](SearchDialog& q) {
            QCOMPARE(q.windowTitle(), QString("Search Bookmark"));
            QCOMPARE(q.pages()->currentIndex(), int(SearchDialog::Local));
            QCOMPARE(q.history(), QStringList({"older"}));
            q.keywordBox()->setEditText("  it's  ");
        });
        QCOMPARE(h.w->tabs()->captions(), QStringList({"News", "Work", "Search Result"}));
        QCOMPARE(h.w->bookmarkList().rowCount(), 1);
        QCOMPARE(h.w->search().dialog().keywordBox()->currentText(), QString("  it''s  "));
        QCOMPARE(h.w->settings().history, QStringList({"it's", "older"}));

        // the same words in another letter case keep one entry; a new text goes to the top
        search(h, [](SearchDialog& q) { q.keywordBox()->setEditText("IT'S"); });
        search(h, [](SearchDialog& q) { q.keywordBox()->setEditText("news"); });
        QCOMPARE(h.w->settings().history, QStringList({"news", "it's", "older"}));

        // refusals keep the dialog open
        h.s.modal.next = [](QDialog& d) {
            auto& q = static_cast<SearchDialog&>(d);
            q.keywordBox()->setEditText("   ");
            q.searchButton()->click();
            q.keywordBox()->setEditText("x");
            for (QCheckBox* b : {q.titleBox(), q.contentBox(), q.descriptionBox()})
                b->setChecked(false);
            q.searchButton()->click();
            q.closeButton()->click();
            return q.result();
        };
        h.w->searchButton()->click();
        QCOMPARE(h.s.messages.texts().mid(h.s.messages.texts().size() - 2),
                 QStringList({"Please input text to search", "Please select range to search"}));
        for (QCheckBox* b : {h.w->search().dialog().titleBox(), h.w->search().dialog().contentBox(),
                             h.w->search().dialog().descriptionBox()})
            b->setChecked(true);

        // no result while "Search Result" shows: the tab goes, the first Category shows
        search(h, [](SearchDialog& q) { q.keywordBox()->setEditText("nothing-like-this"); });
        QCOMPARE(h.s.messages.texts().last(), QString("No bookmarks satisfy query conditions"));
        QCOMPARE(h.w->tabs()->captions(), QStringList({"News", "Work"}));
        QCOMPARE(h.w->view().selectedCaption(), QString("News"));

        // the history survives a restart, five at most
        h.w->settings().history = {"a", "b", "c", "d", "e", "f"};
        h.w->exitButton()->click();
        ProfileFile f(h.dir.file("myini.ini"));
        QCOMPARE(f.readString("ann", "recent5", ""), QString("e"));
        QVERIFY(!f.load().has("ann", "recent6"));
    }

    void webSearchStartsOneBrowserPerEngine() {
        MainWindowHarness h;
        h.dir.write("search.ini",
                    "[sum total]\ncount=3\n[engine0]\ntitle=One\nselected=true\nstring1=https://one/?q=\n"
                    "string2=&x=1\n[engine1]\ntitle=Two\nselected=false\nstring1=https://two/\n"
                    "[engine2]\ntitle=Three\nselected=true\nstring1=https://three/s/\n");
        QVERIFY(h.startAsAnn([](Database& db) { addBookmark(db, {"ann", "A", "B", "C", "http://c/"}); }));
        QCOMPARE(h.w->search().dialog().engineList()->count(), 3);
        search(h, [](SearchDialog& q) {
            q.pages()->setCurrentIndex(SearchDialog::Global);
            q.webText()->setText("  two words ");
        });
        QCOMPARE(h.s.shell.calls, QStringList({"start /bin/sh https://one/?q=two words&x=1",
                                               "start /bin/sh https://three/s/two words"}));
        // the choice of engines is written back at exit
        h.w->search().dialog().engineList()->item(1)->setCheckState(Qt::Checked);
        h.w->search().dialog().engineList()->item(0)->setCheckState(Qt::Unchecked);
        h.w->exitButton()->click();
        ProfileFile f(h.dir.file("search.ini"));
        QCOMPARE(f.readString("engine0", "selected", ""), QString("false"));
        QCOMPARE(f.readString("engine1", "selected", ""), QString("true"));
        QCOMPARE(f.readString("engine1", "string1", ""), QString("https://two/"));
    }

    void publishedResults() {
        MainWindowHarness h;
        QVERIFY(h.startAsAnn(
            [](Database& db) {
                for (int i = 1; i <= 30; ++i)
                    addBookmark(db, {"ann", "A", "B", QString("Hit %1").arg(i, 2, 10, QChar('0')),
                                     QString("http://h/%1").arg(i)});
            },
            "IE bookmarks number=5\n[ann]\nfield=name\norder=asc\n"));
        search(h, [](SearchDialog& q) { q.keywordBox()->setEditText("hit"); });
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
        QCOMPARE(results->actions().size(), 0);
        QVERIFY(!f.load().has("Search Result", "Count"));
    }

    // Sorting a search result publishes it again in the new order.
    void sortingTheSearchResultPublishesAgain() {
        MainWindowHarness h;
        QVERIFY(h.startAsAnn(
            [](Database& db) {
                for (int i = 1; i <= 3; ++i)
                    addBookmark(db,
                                {"ann", "A", "B", QString("Hit %1").arg(i), QString("http://h/%1").arg(i)});
            },
            "[ann]\nfield=name\norder=asc\n"));
        search(h, [](SearchDialog& q) { q.keywordBox()->setEditText("hit"); });
        ProfileFile f(h.dir.file("result.ini"));
        QCOMPARE(f.readString("Search Result", "Title0", ""), QString("Hit 1"));
        h.w->gridMenu().sortDesc->trigger();
        QCOMPARE(h.w->bookmarkList().row(0).text(Col::Title), QString("Hit 3"));
        QCOMPARE(f.readString("Search Result", "Title0", ""), QString("Hit 3"));
        QCOMPARE(f.readString("Search Result", "Count", ""), QString("3"));
        QMenu* results = h.w->tray().searchResultMenu();
        QCOMPARE(captions(results), QStringList({"A     Hit 3", "A     Hit 2", "A     Hit 1"}));
    }

    // What is typed into the search dialog stays, also when it is left with "Cl&ose": the "Search
    // Result" tab runs with it, and the settings save it.
    void searchInputsLeftWithClose() {
        MainWindowHarness h;
        QVERIFY(h.startAsAnn([](Database& db) {
            addBookmark(db, {"ann", "News", "Daily", "alpha one", "http://a/"});
            addBookmark(db, {"ann", "News", "Daily", "beta two", "http://b/"});
        }));
        search(h, [](SearchDialog& q) { q.keywordBox()->setEditText("alpha"); });
        QCOMPARE(h.w->bookmarkList().row(0).text(Col::Title), QString("alpha one"));
        h.s.modal.next = [](QDialog& d) {
            auto& q = static_cast<SearchDialog&>(d);
            q.keywordBox()->setEditText("beta");
            q.recentCount()->setValue(7);
            q.afterLogin()->setChecked(true);
            q.closeButton()->click();
            return q.result();
        };
        h.w->searchButton()->click();
        QCOMPARE(h.w->bookmarkList().row(0).text(Col::Title), QString("alpha one")); // no search ran
        h.w->tabs()->tabButton(0)->click();
        h.w->tabs()->tabButton(1)->click(); // "Search Result" again
        QCOMPARE(h.w->bookmarkList().rowCount(), 1);
        QCOMPARE(h.w->bookmarkList().row(0).text(Col::Title), QString("beta two"));
        // opening the dialog again keeps what was left in it
        QString seen;
        h.s.modal.next = [&seen](QDialog& d) {
            auto& q = static_cast<SearchDialog&>(d);
            seen = QString("%1 %2 %3")
                       .arg(q.keywordBox()->currentText())
                       .arg(q.recentCount()->value())
                       .arg(q.afterLogin()->isChecked());
            q.closeButton()->click();
            return q.result();
        };
        h.w->searchButton()->click();
        QCOMPARE(seen, QString("beta 7 1"));
        h.w->exitButton()->click();
        ProfileFile f(h.dir.file("myini.ini"));
        QCOMPARE(f.readInteger("ann", "latest", 0), 7);
        QCOMPARE(f.readInteger("ann", "last record", 0), 1);
    }

    void duplicateSearchAnsweredNo() {
        MainWindowHarness h;
        QVERIFY(h.startAsAnn([](Database& db) {
            addBookmark(db, {"ann", "A", "B", "Same", "http://1/"});
            addBookmark(db, {"ann", "A", "B", "Same", "http://2/"});
            addBookmark(db, {"ann", "A", "B", "Other", "http://3/"});
        }));
        h.s.messages.answer(MsgAnswer::No);
        search(h, [](SearchDialog& q) {
            q.pages()->setCurrentIndex(SearchDialog::Duplication);
            q.deleteDuplicates()->setChecked(true);
        });
        QCOMPARE(h.s.messages.texts().last(), QString("Do you want to delete duplication bookmarks?"));
        QCOMPARE(h.w->view().selectedCaption(), QString("Search Result"));
        QCOMPARE(h.w->bookmarkList().rowCount(), 2);
        QCOMPARE(h.w->tray().searchResultMenu()->actions().size(), 0); // nothing published
        QCOMPARE(h.stored("select count(*) from my_address"), QStringList({"3"}));
    }

    void otherLists() {
        MainWindowHarness h;
        QVERIFY(h.startAsAnn([](Database& db) {
            for (int i = 1; i <= 8; ++i) {
                BookmarkFixture b{"ann", "A", "B", QString("N%1").arg(i), "http://n/"};
                b.number = i;
                addBookmark(db, b);
            }
        }));
        search(h, [](SearchDialog& q) {
            q.pages()->setCurrentIndex(SearchDialog::Other);
            q.top()->setChecked(true);
            q.topCount()->setValue(3);
        });
        QCOMPARE(h.w->shownSearch().mode, ListBuilder::SearchMode::Other);
        QCOMPARE(h.w->bookmarkList().rowCount(), 3);
        QCOMPARE(h.w->bookmarkList().row(0).text(Col::Title), QString("N8"));
        search(h, [](SearchDialog& q) {
            q.pages()->setCurrentIndex(SearchDialog::Other);
            q.recently()->setChecked(true);
            q.recentCount()->setValue(2);
        });
        QCOMPARE(h.w->shownSearch().mode, ListBuilder::SearchMode::Recent);
        QCOMPARE(h.w->bookmarkList().rowCount(), 2);
        QCOMPARE(h.w->settings().latest, 2);
    }

    // Find as you type: Ctrl+F (or a letter typed into the grid) opens the find bar, each change of
    // its text shows what holds it under "Search Result", and Escape returns to the Category shown
    // before.
    // Many rows that came from another program and cannot be indexed yet (that program keeps the store
    // busy): the dialog's keyword search reads them in a thread, the window answering meanwhile, and
    // shows them when they come; one that finds nothing says so and goes back. Once they are indexed
    // the search answers at once, with the same rows.
    void dialogSearchWhileRowsAreIndexed() {
        MainWindowHarness h;
        QVERIFY(h.startAsAnn(
            [](Database& db) {
                addBookmark(db, {"ann", "News", "Daily", "Paper", "http://paper/"});
            },
            "[ann]\nfield=name\norder=asc\n"));
        MainWindow& w = *h.w;
        HeldBackRows other(h.dir.path(), 5000);
        QVERIFY(other.ok());

        search(h, [](SearchDialog& q) { q.keywordBox()->setEditText("bulk page 42"); });
        QVERIFY(w.search().findPending()); // read in a thread
        QTRY_COMPARE(w.view().selectedCaption(), QString("Search Result"));
        int holding42 = 0; // the titles and addresses whose number holds "42"
        for (int i = 0; i < 5000; ++i)
            holding42 += QString::number(i).contains("42") ? 1 : 0;
        QCOMPARE(w.bookmarkList().rowCount(), holding42);
        QVERIFY(w.database().indexing());
        QVERIFY(!QGuiApplication::overrideCursor()); // the busy cursor went with the rows

        // the tab chosen again, and a new order: read in the thread as well, the grid empty (no row
        // of another list under the tab) until the same rows come; the sorted ones are published when
        // they come
        const int newsTab = int(w.tabs()->captions().indexOf("News"));
        const int resultTab = int(w.tabs()->captions().indexOf("Search Result"));
        w.tabs()->tabButton(newsTab)->click();
        QCOMPARE(w.view().selectedCaption(), QString("News"));
        w.tabs()->tabButton(resultTab)->click();
        QVERIFY(w.search().findPending());
        QCOMPARE(w.bookmarkList().rowCount(), 0);
        QTRY_COMPARE(w.bookmarkList().rowCount(), holding42);
        QCOMPARE(w.view().selectedCaption(), QString("Search Result"));
        QCOMPARE(w.bookmarkList().row(0).text(Col::Title), QString("Bulk page 1042"));
        w.gridMenu().sortDesc->trigger();
        QVERIFY(w.search().findPending());
        QTRY_COMPARE(w.bookmarkList().rowCount(), holding42);
        QCOMPARE(w.bookmarkList().row(0).text(Col::Title), QString("Bulk page 942"));
        QCOMPARE(ProfileFile(h.dir.file("result.ini")).readString("Search Result", "Title0", ""),
                 QString("Bulk page 942"));
        QVERIFY(w.database().indexing());

        w.tabs()->tabButton(1)->click(); // News
        const int boxes = int(h.s.messages.texts().size());
        search(h, [](SearchDialog& q) { q.keywordBox()->setEditText("nothing-like-this"); });
        QTRY_COMPARE(int(h.s.messages.texts().size()), boxes + 1);
        QCOMPARE(h.s.messages.texts().last(), QString("No bookmarks satisfy query conditions"));
        QCOMPARE(w.view().selectedCaption(), QString("News"));

        // the other program lets go: the rows are indexed, and the search answers at once
        QVERIFY(other.release());
        QTRY_VERIFY_WITH_TIMEOUT(!w.database().indexing(), 10000);
        search(h, [](SearchDialog& q) { q.keywordBox()->setEditText("bulk page 42"); });
        QVERIFY(!w.search().findPending());
        QCOMPARE(w.view().selectedCaption(), QString("Search Result"));
        QCOMPARE(w.bookmarkList().rowCount(), holding42);
    }

    void findAsYouType() {
        MainWindowHarness h;
        QVERIFY(h.startAsAnn([](Database& db) {
            addBookmark(db, {"ann", "News", "Daily", "Paper", "http://paper/"});
            addBookmark(db, {"ann", "Work", "Docs", "Manual", "http://manual/"});
            addBookmark(db, {"ann", "Work", "Docs", "Diary", "http://diary/", "A", "paper notes"});
        }));
        MainWindow& w = *h.w;
        w.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&w));
        w.tabs()->tabButton(1)->click(); // Work
        QCOMPARE(w.view().selectedCaption(), QString("Work"));
        QTest::keyClick(w.grid(), Qt::Key_F, Qt::ControlModifier);
        QVERIFY(w.findBar()->isVisible());
        // the rows are read in a thread of their own and come by the event loop
        QTest::keyClicks(w.findBar()->edit(), "pap");
        QTRY_COMPARE(w.view().selectedCaption(), QString("Search Result"));
        QVERIFY(w.findBar()->edit()->hasFocus());             // the typing goes on in the bar
        QCOMPARE(titles(w), QStringList({"Diary", "Paper"})); // the title or the description holds it
        QTest::keyClicks(w.findBar()->edit(), "er n");
        QTRY_COMPARE(titles(w), QStringList({"Diary"}));
        QVERIFY(!w.search().findPending());
        QTest::keyClick(w.findBar()->edit(), Qt::Key_Escape);
        QVERIFY(!w.findBar()->isVisible());
        QCOMPARE(w.tabs()->captions(), QStringList({"News", "Work"}));
        QCOMPARE(w.view().selectedCaption(), QString("Work"));
        // a letter typed into the grid opens the bar with it; finding starts at the third letter
        w.grid()->setFocus();
        QTest::keyClick(w.grid(), Qt::Key_M);
        QVERIFY(w.findBar()->isVisible());
        QCOMPARE(w.findBar()->edit()->text(), QString("m"));
        QCOMPARE(w.view().selectedCaption(), QString("Work"));
        QTest::keyClicks(w.findBar()->edit(), "an");
        QTRY_COMPARE(titles(w), QStringList({"Manual"}));
        // emptied, the view is back where it was
        w.findBar()->edit()->clear();
        QCOMPARE(w.view().selectedCaption(), QString("Work"));
        // rows that come after the bar was left, or after another list was chosen, are not shown
        QTest::keyClicks(w.findBar()->edit(), "pap");
        QTest::keyClick(w.findBar()->edit(), Qt::Key_Escape);
        QTest::qWait(300);
        QCOMPARE(w.tabs()->captions(), QStringList({"News", "Work"}));
        QTest::keyClick(w.grid(), Qt::Key_F, Qt::ControlModifier);
        QTest::keyClicks(w.findBar()->edit(), "man");
        w.tabs()->tabButton(0)->click(); // News
        QTest::qWait(300);
        QCOMPARE(w.view().selectedCaption(), QString("News"));
        QCOMPARE(titles(w), QStringList({"Paper"}));
        QVERIFY(h.s.messages.shown.isEmpty());
    }

    // A user without Bookmarks has nothing to find: the bar does not open.
    void nothingToFindWithoutBookmarks() {
        MainWindowHarness h;
        QVERIFY(h.startAsAnn([](Database&) {}));
        h.w->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(h.w.get()));
        QTest::keyClick(h.w->grid(), Qt::Key_F, Qt::ControlModifier);
        QVERIFY(!h.w->findBar()->isVisible());
        QCOMPARE(h.w->tabs()->count(), 0);
    }
};

QUORVEL_GUI_TEST_MAIN(SearchTest)
#include "test_search.moc"
