// Times the main view at scale: a Subcategory of 10,000 rows into the grid, switching tabs of a user
// with 200 Categories, a two-keyword search, and a "Search Result" of 100,000 rows in the grid.
#include "BenchSupport.h"
#include "views/BookmarkGrid.h"
#include "views/CategoryNavigation.h"
#include "views/MainWindow.h"
#include "views/SubcategoryBar.h"
#include "views/TabStrip.h"

#include <QAbstractButton>
#include <QComboBox>
#include <QElapsedTimer>
#include <QTemporaryDir>
#include <cstdio>

using namespace bench;

// The bench times four things in turn: a 10,000-row Subcategory loaded into the grid, switches
// between user1's tabs, a keyword search as user2, and a "Search Result" from a second, larger
// store.
int main(int argc, char** argv) {
    prepareProcess();
    Application app(argc, argv);
    Harness h;
    Services& services = h.services;

    QTemporaryDir dir;
    fill(dir.path(), false);
    {
        // The settings file is written before the window is built, so startUp reads it. Each user
        // the bench switches to has auto=1, so each login can take the automatic path without a
        // dialog.
        QFile ini(dir.filePath("myini.ini"));
        ini.open(QIODevice::WriteOnly);
        ini.write("[common]\nbrowser=/bin/sh\nlast user=user0\n[user0]\nauto=1\npassword=#13\n"
                  "[user1]\nauto=1\npassword=#13\n[user2]\nauto=1\npassword=#13\n");
    }
    MainWindow w(dir.path(), services);
    startUp(w);
    // If the automatic login did not succeed, there is nothing to time, and the bench stops with
    // code 1.
    if (!w.isLoggedIn()) {
        std::printf("login failed\n");
        return 1;
    }
    // The timer starts after startUp, so only the Subcategory load and the events it queued are
    // measured.
    QElapsedTimer t;
    t.start();
    w.view().loadSubcategory();
    app.processEvents();
    std::printf("load a Subcategory of %d rows into the grid: %.1f ms (target < 50)\n",
                w.bookmarkList().rowCount(), ms(t));

    w.userBox()->setCurrentIndex(w.userBox()->findText("user1"));
    w.chooseUser();
    std::printf("user1 has %d Category tabs\n", w.tabs()->count());
    double worst = 0;
    // The chosen indices need at least 200 tabs. Clicking each tab's button goes through the same
    // path as a user's click, and only the slowest of the five switches is reported.
    for (int i : {10, 150, 199, 0, 77}) {
        t.restart();
        w.tabs()->tabButton(i)->click();
        app.processEvents();
        worst = qMax(worst, ms(t));
    }
    std::printf("switch between tabs (worst of 5): %.1f ms (target < 50)\n", worst);

    w.userBox()->setCurrentIndex(w.userBox()->findText("user2"));
    w.chooseUser();
    w.shownSearch().mode = ListBuilder::SearchMode::Keywords;
    w.shownSearch().inputs.keywords = "title 77";
    t.restart();
    // The search mode and keywords are set before the tab is added, so choosing the "Search
    // Result" tab lists what they match.
    w.tabs()->addTab("Search Result");
    w.tabs()->setCurrentIndex(w.tabs()->count() - 1);
    w.view().categoryChosen();
    app.processEvents();
    std::printf("keyword search with two keywords over 10,000 rows (%d found): %.1f ms (target < 50)\n",
                w.bookmarkList().rowCount(), ms(t));
    // The first window is closed before the second store is built.
    w.close();

    QTemporaryDir hugeDir;
    fill(hugeDir.path(), true);
    {
        QFile ini(hugeDir.filePath("myini.ini"));
        ini.open(QIODevice::WriteOnly);
        ini.write("[common]\nbrowser=/bin/sh\nlast user=user0\n[user0]\nauto=1\npassword=#13\n");
    }
    MainWindow big(hugeDir.path(), services);
    startUp(big);
    big.shownSearch().mode = ListBuilder::SearchMode::Keywords;
    big.shownSearch().inputs.keywords = "page";
    t.restart();
    big.tabs()->addTab("Search Result");
    big.tabs()->setCurrentIndex(big.tabs()->count() - 1);
    big.view().categoryChosen();
    app.processEvents();
    const double open = ms(t);
    t.restart();
    // Each round scrolls to the bottom and back to the top, so 50 rounds give the 100 jumps named
    // in the output.
    for (int i = 0; i < 50; ++i) {
        big.grid()->scrollToBottom();
        app.processEvents();
        big.grid()->scrollToTop();
        app.processEvents();
    }
    // Counting the grid viewport's child widgets after the scrolling shows whether the grid makes
    // widgets for the rows it has shown.
    const int widgets = int(big.grid()->viewport()->findChildren<QWidget*>().size());
    std::printf(
        "Search Result of %d rows: open %.1f ms, 100 jumps end to end %.1f ms, widgets in the grid: %d\n",
        big.bookmarkList().rowCount(), open, ms(t), widgets);
    return 0;
}
