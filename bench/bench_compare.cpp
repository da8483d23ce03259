// Our half of bench/compare.sh, on a bookmark HTML file: the import into a new store (with its peak
// memory), the two-keyword search of the grid's list once the word index is complete, and the export
// of every Bookmark to bookmark HTML, written to a file. Prints "name milliseconds" lines.
//   bench_compare <bookmark HTML file> <keyword> <keyword>
#include "PeakMemory.h"
#include "store/BookmarkList.h"
#include "store/Database.h"
#include "store/ListBuilder.h"
#include "transfer/Exports.h"
#include "transfer/Imports.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>
#include <QThread>
#include <algorithm>
#include <cstdio>

namespace {
double ms(const QElapsedTimer& t) {
    return t.nsecsElapsed() / 1e6;
}
} // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    if (argc != 4) {
        std::fprintf(stderr, "usage: bench_compare <bookmark HTML file> <keyword> <keyword>\n");
        return 2;
    }
    QFile f(QString::fromLocal8Bit(argv[1]));
    if (!f.open(QIODevice::ReadOnly)) return 2;
    QTemporaryDir dir;
    Database db;
    db.open(dir.path());
    QElapsedTimer t;
    t.start();
    const Imports::Result r = Imports::bookmarkHtml(db, f.readAll(), "user0");
    std::printf("import %.0f\n", ms(t));
    std::printf("import_rows %d\n", r.stored);
    std::printf("import_peak_mb %.0f\n", bench::peakMb());
    // The first search after the import reads every row while the index of the new rows is made in
    // the background; the searches after it are timed once the index is complete.
    ListBuilder::Options o;
    o.user = "user0";
    o.keywords = QString::fromLocal8Bit(argv[2]) + ' ' + QString::fromLocal8Bit(argv[3]);
    o.field = "name";
    o.order = "asc";
    {
        QElapsedTimer first;
        first.start();
        BookmarkList list(db);
        list.setStatement(ListBuilder::build(ListBuilder::View::Keyword, o));
        list.open();
        std::printf("first_search %.1f\n", ms(first));
    }
    while (db.indexing())
        QThread::msleep(5);
    std::printf("indexed_after_import %.0f\n", ms(t));

    double best = 1e12;
    int found = 0;
    for (int i = 0; i < 5; ++i) {
        BookmarkList list(db);
        list.setStatement(ListBuilder::build(ListBuilder::View::Keyword, o));
        t.restart();
        list.open();
        best = std::min(best, ms(t));
        found = list.rowCount();
    }
    std::printf("search %.1f\n", best);
    std::printf("search_rows %d\n", found);

    best = 1e12;
    for (int i = 0; i < 3; ++i) {
        t.restart();
        Exports::writeFile(dir.filePath("out.html"),
                           Exports::htmlExport(db, Exports::BuildExportQuery("user0", {}, true)));
        best = std::min(best, ms(t));
    }
    std::printf("export %.1f\n", best);
    return 0;
}
