// Times pasting 10,000 cut and copied Bookmarks, and the category editor's copy of a 10,000-row
// Subcategory, in a store of 100,000 Bookmarks.
#include "BenchSupport.h"
#include "transfer/CutCopyPaste.h"
#include "views/BookmarkGrid.h"
#include "views/CategoryEditor.h"
#include "views/CategoryNavigation.h"
#include "views/MainWindow.h"
#include "views/TabStrip.h"

#include <QListWidget>
#include <QTemporaryDir>

using namespace bench;

int main(int argc, char** argv) {
    prepareProcess();
    Application app(argc, argv);
    Harness h;
    h.q.answer = MsgAnswer::Yes;
    QTemporaryDir dir;
    fill(dir.path(), false); // user0 keeps 10,000 rows in Big/All
    {
        Database db;
        db.open(dir.path());
        db.exec("insert into my_address (\"name\", \"user\", main_name, child_name, address) values "
                "('Lone', 'user0', 'Other', 'Place', 'http://lone/')");
    }
    writeSettings(dir.path());
    MainWindow w(dir.path(), h.services);
    startUp(w);
    QElapsedTimer t;

    w.grid()->selectAll(); // Big / All
    w.transfer().hold(Session::Held::Cut);
    w.tabs()->setCurrentIndex(1); // Other / Place
    w.view().categoryChosen();
    t.start();
    w.transfer().paste();
    std::printf("paste 10000 cut rows: %.1f ms (target < 1000), rows now in the view %d\n", ms(t),
                w.bookmarkList().rowCount());

    w.grid()->selectAll();
    w.transfer().hold(Session::Held::Copy);
    w.tabs()->setCurrentIndex(0); // Big (now empty in the store, its tab still shown)
    w.view().categoryChosen();
    t.restart();
    w.transfer().paste();
    Query count(w.database(), Statement("select count(*) from my_address where \"user\" = 'user0'"));
    count.step();
    std::printf("paste 10001 copied rows: %.1f ms (target < 1000), rows of user0 now %lld\n", ms(t),
                count.integer(0));

    CategoryEditor editor(w.store(), w.session(), w.dialogHost(), w.prompt(), &w);
    editor.reload();
    editor.categoryList()->setCurrentRow(0); // Big: the copied rows
    editor.categorySelected();
    editor.copySubcategory();
    editor.categoryList()->setCurrentRow(1); // Other
    editor.categorySelected();
    t.restart();
    editor.pasteSubcategory();
    std::printf("category editor: copy a Subcategory of 10001 rows: %.1f ms (target < 1000)\n", ms(t));
    w.close();
    return 0;
}
