// One user with 100,000 Bookmarks in 50 Categories of 10 Subcategories: the tray menu rebuild, a
// keyword search, a duplicate search, the recent and most-visited lists, and find as you type.
#include "BenchSupport.h"
#include "search/SearchCommands.h"
#include "store/ListBuilder.h"
#include "store/RowSet.h"
#include "views/CategoryNavigation.h"
#include "views/MainWindow.h"
#include "views/TabStrip.h"
#include "views/TrayMenu.h"

#include <QMenu>
#include <QTemporaryDir>
#include <QThread>
#include <algorithm>

using namespace bench;

namespace {
// The best of five runs of the "Search Result" list of a search mode.
double runSearch(QApplication& app, MainWindow& w, int mode) {
    w.shownSearch().mode = ListBuilder::SearchMode(mode);
    double best = 1e9;
    for (int i = 0; i < 5; ++i) {
        QElapsedTimer t;
        t.start();
        if (!w.view().hasSearchResult()) w.tabs()->addTab("Search Result");
        w.tabs()->setCurrentIndex(w.tabs()->count() - 1);
        w.view().categoryChosen();
        app.processEvents();
        best = qMin(best, ms(t));
    }
    return best;
}
} // namespace

int main(int argc, char** argv) {
    prepareProcess();
    Application app(argc, argv);
    Harness h;
    Services& services = h.services;
    QTemporaryDir dir;
    fillOneUser(dir.path());
    writeSettings(dir.path());
    MainWindow w(dir.path(), services);
    startUp(w);

    QElapsedTimer t;
    double worst = 0;
    for (int i = 0; i < 5; ++i) {
        t.restart();
        w.rebuildTrayMenu();
        worst = qMax(worst, ms(t));
    }
    std::printf("rebuildTrayMenu, %d Categories (worst of 5): %.1f ms (target < 100)\n",
                int(w.trayMenu()->actions().size()) - TrayMenu::FixedEntries, worst);
    t.restart();
    int entries = 0;
    for (QAction* a : w.trayMenu()->actions())
        if (a->menu() && a->text() != "Search Result") {
            emit a->menu()->aboutToShow();
            for (QAction* sub : a->menu()->actions())
                entries += int(sub->menu()->actions().size());
        }
    std::printf("opening every Category of the tray menu (%d Bookmark entries): %.1f ms\n", entries, ms(t));
    {
        // the same reads without menus, to see what the menus cost
        t.restart();
        Statement entriesSt = ListBuilder::build(ListBuilder::View::Category, w.session().listOptions());
        entriesSt.text += " limit 20";
        int rows = 0;
        for (int c = 0; c < 50; ++c) {
            const QString cat = QString("Category %1").arg(c, 2, 10, QChar('0'));
            RowSet subs(w.database());
            subs.setStatement(ListStatements::subcategories("user0", cat));
            subs.open();
            for (int s = 0; s < subs.rowCount(); ++s) {
                entriesSt.bind("main_name", cat);
                entriesSt.bind("child_name", subs.text(s, "child_name"));
                Query q(w.database(), entriesSt);
                while (q.step())
                    ++rows;
            }
        }
        std::printf("  of which the reads (%d rows): %.1f ms\n", rows, ms(t));
    }

    w.shownSearch().inputs.keywords = "title 77";
    double ks = runSearch(app, w, 1);
    std::printf("keyword search, two keywords (%d found, best of 5): %.1f ms (target < 100)\n",
                w.bookmarkList().rowCount(), ks);
    double ds = runSearch(app, w, 0);
    std::printf("duplicate search by title (%d listed, best of 5): %.1f ms (target < 100)\n",
                w.bookmarkList().rowCount(), ds);
    w.shownSearch().inputs.duplicatesByUrl = true;
    ds = runSearch(app, w, 0);
    std::printf("duplicate search by URL (%d listed, best of 5): %.1f ms (target < 100)\n",
                w.bookmarkList().rowCount(), ds);
    w.settings().latest = 200;
    double rs = runSearch(app, w, 2);
    std::printf("recent list (%d rows): %.1f ms (target < 20)\n", w.bookmarkList().rowCount(), rs);
    w.shownSearch().inputs.other = ListBuilder::OtherList::Top;
    w.shownSearch().inputs.topCount = 200;
    double ts = runSearch(app, w, 3);
    std::printf("most visited (%d rows): %.1f ms (target < 20)\n", w.bookmarkList().rowCount(), ts);

    // The find bar: one search a keystroke from the third letter on, as the letters of a text are
    // typed: a text that narrows to a few rows, and one that every row holds. The rows are read in a
    // thread; what counts for the typing is how long the window is busy at a time (the keystroke
    // itself, and showing the rows when they come), then how long the rows take to appear.
    const auto busiestUntilShown = [&](double& busiest) {
        QElapsedTimer slice;
        while (w.search().findPending()) {
            slice.restart();
            app.processEvents();
            busiest = std::max(busiest, ms(slice));
            QThread::usleep(200);
        }
    };
    for (const QString& word : {QStringLiteral("number 4242"), QStringLiteral("example")}) {
        // Typed quickly: every keystroke comes before the rows of the one before it.
        double busiest = 0;
        for (int n = 3; n <= int(word.size()); ++n) {
            t.restart();
            w.search().find(word.left(n));
            app.processEvents();
            busiest = std::max(busiest, ms(t));
        }
        t.restart();
        busiestUntilShown(busiest);
        const double lastRows = ms(t);
        const int found = w.bookmarkList().rowCount();
        // Typed slowly: each keystroke waits for its rows.
        double slowBusiest = 0, slowestRows = 0;
        for (int n = 3; n <= int(word.size()); ++n) {
            t.restart();
            w.search().find(word.left(n));
            app.processEvents();
            slowBusiest = std::max(slowBusiest, ms(t));
            busiestUntilShown(slowBusiest);
            slowestRows = std::max(slowestRows, ms(t));
        }
        std::printf(
            "find as you type, \"%s\" a letter at a time from the third (%d found at the end):\n"
            "  typed quickly: window busy at most %.1f ms at a time (target < 20); rows shown %.1f ms "
            "after the last key\n"
            "  typed slowly: window busy at most %.1f ms at a time; rows shown at most %.1f ms after "
            "a key\n",
            qPrintable(word), found, busiest, lastRows, slowBusiest, slowestRows);
    }
    return 0;
}
