// Times the exports of 100,000 Bookmarks of one user to a bookmark HTML file and to a text file.
#include "store/BulkWork.h"
#include "store/Database.h"
#include "transfer/Exports.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QTemporaryDir>
#include <cstdio>

// Fills one user's store, then times each export form three times and keeps the best run.
int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    QTemporaryDir dir;
    Database db;
    db.open(dir.path());
    {
        // The braces end work before any export is timed, so the exports read a store whose
        // inserts are all done.
        BulkWork work(db);
        Statement ins("insert into my_address (mylevel, \"name\", \"user\", main_name, child_name, address, "
                      "\"number\", "
                      "mytime, bz) values ('AA', :n, 'user0', :m, :c, :a, 3, '2026-01-01 10:00:00', :bz)");
        for (int i = 0; i < 100000; ++i) {
            ins.params = {{"n", QString("Page title number %1").arg(i)},
                          {"m", QString("Category %1").arg(i % 50)},
                          {"c", QString("Sub %1").arg(i % 10)},
                          {"a", QString("https://www.example%1.org/path/%2").arg(i % 977).arg(i)},
                          {"bz", QString("description %1").arg(i)}};
            db.exec(ins);
        }
    }
    // One query covering all of user0's rows serves both forms and every run.
    const Statement all = Exports::BuildExportQuery("user0", {}, true);
    for (int form = 0; form < 2; ++form) {
        double best = 1e9, bestMaking = 1e9;
        for (int run = 0; run < 3; ++run) {
            QElapsedTimer t;
            t.start();
            const QByteArray data = form == 0 ? Exports::htmlExport(db, all) : Exports::textExport(db, all);
            // The first mark is taken before the file is written and the second after it, so best
            // minus bestMaking approximates the write time. For example, 40 ms making the text
            // plus 10 ms writing gives best = 50. The two minima can come from different runs.
            bestMaking = qMin(bestMaking, t.nsecsElapsed() / 1e6);
            Exports::writeFile(dir.filePath("out"), data);
            best = qMin(best, t.nsecsElapsed() / 1e6);
        }
        std::printf(
            "export 100000 Bookmarks to %s (best of 3): %.1f ms (target < %d), of which making the text "
            "%.1f ms\n",
            form == 0 ? "bookmark HTML" : "text", best, form == 0 ? 80 : 100, bestMaking);
    }
    return 0;
}
