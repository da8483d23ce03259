// Times the bulk commands at scale: deleting and marking 10,000 selected rows, deleting the
// duplicates of a 100,000-row store, and compacting a 100,000-row store.
#include "BenchSupport.h"
#include "bookmarks/BookmarkCommands.h"
#include "search/SearchCommands.h"
#include "transfer/BackupArchive.h"
#include "views/BookmarkGrid.h"
#include "views/CategoryNavigation.h"
#include "views/MainWindow.h"
#include "views/TabStrip.h"

#include <QFileInfo>
#include <QTemporaryDir>

using namespace bench;

int main(int argc, char** argv) {
    prepareProcess();
    Application app(argc, argv);
    Harness h;
    // Yes lets the confirmation prompts of the delete commands go ahead.
    h.q.answer = MsgAnswer::Yes;
    Services& services = h.services;
    QElapsedTimer t;

    {
        QTemporaryDir dir;
        // fill gives each of ten users 10,000 rows.
        fill(dir.path(), false);
        writeSettings(dir.path());
        MainWindow w(dir.path(), services);
        startUp(w);
        // The commands act on the grid's selection, so every row is selected first.
        w.grid()->selectAll();
        t.start();
        w.bookmarks().flipFlag(Col::Marked);
        std::printf("mark %d selected rows: %.1f ms (target < 1000)\n", int(w.grid()->rowsToActOn().size()),
                    ms(t));
        // Selects again before deleting, so the delete acts on every row in view.
        w.grid()->selectAll();
        t.restart();
        w.bookmarks().deleteBookmarks();
        std::printf("delete 10000 selected rows: %.1f ms (target < 1000), rows left in view %d\n", ms(t),
                    w.bookmarkList().rowCount());
        w.close();
    }
    {
        QTemporaryDir dir;
        // With huge and 50,000 distinct titles, row i gets title i % 50000, so all 100,000 rows
        // belong to user0 and each title appears exactly twice.
        fill(dir.path(), true, 50000); // one user, every title twice
        writeSettings(dir.path());
        MainWindow w(dir.path(), services);
        startUp(w);
        // The mode is set first and then a result tab is opened and made current. categoryChosen
        // reloads the list under that mode, and processEvents lets queued work finish before the
        // rows are counted. All of this is inside the timed span.
        w.shownSearch().mode = ListBuilder::SearchMode::Duplicates;
        t.restart();
        w.tabs()->addTab("Search Result");
        w.tabs()->setCurrentIndex(w.tabs()->count() - 1);
        w.view().categoryChosen();
        app.processEvents();
        std::printf("duplicate search over 100000 rows (%d listed): %.1f ms\n", w.bookmarkList().rowCount(),
                    ms(t));
        t.restart();
        w.search().deleteDuplicates();
        std::printf("delete the duplicates: %.1f ms (target < 1000)\n", ms(t));
        w.close();
    }
    {
        QTemporaryDir dir;
        fill(dir.path(), false);
        writeSettings(dir.path());
        MainWindow w(dir.path(), services);
        startUp(w);
        t.restart();
        w.bookmarks().compressDatabase();
        std::printf("compact a 100000-row store: %.1f ms (target < 2000)\n", ms(t));
        w.close();
    }
    {
        QTemporaryDir dir, out;
        fill(dir.path(), false);
        writeSettings(dir.path());
        t.restart();
        // No window is opened. The archive goes into its own temporary directory and is later
        // restored over the store it came from.
        BackupArchive::write(out.filePath("all.zip"), dir.path());
        std::printf("back up a 100000-row store: %.1f ms (target < 2000), archive %lld KB\n", ms(t),
                    QFileInfo(out.filePath("all.zip")).size() / 1024);
        t.restart();
        // Only Succeeded counts as restored; any other result prints FAILED.
        const bool restored =
            BackupArchive::restore(out.filePath("all.zip"), dir.path()) == BackupArchive::Restored::Succeeded;
        std::printf("restore it: %.1f ms (target < 2000)%s\n", ms(t), restored ? "" : " FAILED");
    }
    return 0;
}
