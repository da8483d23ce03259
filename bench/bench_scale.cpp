// One user's store of 100,000 and of 1,000,000 Bookmarks (links of the project's shared generator,
// imported as a person would): the import, the growth of the file for the word index, and the lists
// (two-keyword search through the word index beside the search through every row, duplicates,
// recent, most visited), each the list statement and its rows, without drawing.
//   bench_scale [path of gen_bookmarks.py] [largest size, default 1000000]
#include "Generator.h"
#include "store/BookmarkList.h"
#include "store/Database.h"
#include "store/ListBuilder.h"
#include "store/WordIndex.h"
#include "transfer/Imports.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QTemporaryDir>
#include <QThread>
#include <algorithm>
#include <cstdio>
#include <vector>

using namespace ListBuilder;

namespace {
double ms(const QElapsedTimer& t) {
    return t.nsecsElapsed() / 1e6;
}

// The best of five loads of a list; rows counts what it held.
double load(Database& db, Statement st, bool useIndex, int& rows) {
    // Clearing indexedText leaves the statement without its index form, so the list reads every
    // row.
    if (!useIndex) st.indexedText.clear();
    double best = 1e12;
    // A new list is built and opened on each of the five runs. rows keeps the count from the last
    // run.
    for (int i = 0; i < 5; ++i) {
        BookmarkList list(db);
        list.setStatement(st);
        QElapsedTimer t;
        t.start();
        list.open();
        best = std::min(best, ms(t));
        rows = list.rowCount();
    }
    return best;
}

// Every list below is user0's, sorted by title in ascending order.
Options user0() {
    Options o;
    o.user = "user0";
    o.field = "name";
    o.order = "asc";
    return o;
}

void measure(const QString& generator, int links) {
    QTemporaryDir tmp;
    const QString html = tmp.filePath("links.html");
    QProcess gen;
    // The generator is asked for a duplicate rate and a description rate, so the lists of
    // duplicates and the search have rows to find.
    gen.start("python3", {generator, "--links", QString::number(links), "--out", html, "--seed", "7",
                          "--dup-rate", "0.02", "--desc-rate", "0.1"});
    // Waits up to ten minutes. On failure the size is skipped, and main goes on to the next one.
    if (!gen.waitForFinished(600000) || gen.exitCode() != 0) {
        std::fprintf(stderr, "cannot run %s\n", qPrintable(generator));
        return;
    }
    QFile f(html);
    f.open(QIODevice::ReadOnly);
    const QByteArray data = f.readAll();
    f.close();

    Database db;
    db.open(tmp.path());
    QElapsedTimer t;
    t.start();
    const Imports::Result r = Imports::bookmarkHtml(db, data, "user0");
    const double importMs = ms(t);
    // The first keyword search after the import reads every row while the new rows are indexed in
    // the background.
    Options first = user0();
    first.keywords = "guide kernel";
    // The timer restarts after the import, so both firstMs and indexMs count from the end of the
    // import.
    t.restart();
    {
        BookmarkList list(db);
        list.setStatement(build(View::Keyword, first));
        list.open();
    }
    const double firstMs = ms(t);
    // Captured before waiting. If indexing had already finished, the notes about reading every row
    // and indexing in the background are left out of the line.
    const bool background = db.indexing();
    while (db.indexing())
        QThread::msleep(5);
    const double indexMs = ms(t);
    std::printf("\n%d Bookmarks of one user\n", r.stored);
    // The import target is printed only for stores larger than 100,000 links.
    std::printf("  import of the HTML file: %.0f ms%s; the first search after it: %.0f ms (target < 100%s); "
                "the words indexed %.0f ms after the import%s\n",
                importMs, links > 100000 ? " (target < 6000)" : "", firstMs,
                background ? ", every row read" : "", indexMs, background ? ", in the background" : "");

    Options o = user0();
    o.keywords = "guide kernel";
    int rows = 0;
    {
        const Statement st = build(View::Keyword, o);
        // Prefixes the indexed text with "explain query plan" and binds the same parameters.
        // Column 3 of each result row is the plan's detail text.
        Query plan(db, Statement("explain query plan " + st.indexedText, st.params));
        while (plan.step())
            std::printf("  plan: %s\n", qPrintable(plan.text(3)));
    }
    // The through-every-row load runs first. rows is then overwritten by the indexed load, so the
    // printed count is the indexed one.
    const double scan = load(db, build(View::Keyword, o), false, rows);
    const double indexed = load(db, build(View::Keyword, o), true, rows);
    std::printf("  two-keyword search \"%s\" (%d found): %.1f ms through the index (target < %d), "
                "%.1f ms through every row\n",
                qPrintable(o.keywords), rows, indexed, links > 100000 ? 30 : 10, scan);
    o.keywords = "https://kernel";
    const double scan2 = load(db, build(View::Keyword, o), false, rows);
    const double indexed2 = load(db, build(View::Keyword, o), true, rows);
    std::printf(
        "  one-keyword search \"%s\" (%d found): %.1f ms through the index, %.1f ms through every row\n",
        qPrintable(o.keywords), rows, indexed2, scan2);
    o.keywords = "zzqx";
    const double scan3 = load(db, build(View::Keyword, o), false, rows);
    const double indexed3 = load(db, build(View::Keyword, o), true, rows);
    std::printf("  a keyword found nowhere: %.1f ms through the index, %.1f ms through every row\n", indexed3,
                scan3);

    // The options carry over from list to list: keywords cleared here, duplicatesByUrl and
    // recentCount set below all stay in effect for the later lists.
    o.keywords.clear();
    const double dupTitle = load(db, build(View::Duplicates, o), false, rows);
    std::printf("  duplicates by title (%d listed): %.0f ms%s\n", rows, dupTitle,
                links > 100000 ? " (target < 500)" : "");
    o.duplicatesByUrl = true;
    const double dupUrl = load(db, build(View::Duplicates, o), false, rows);
    std::printf("  duplicates by address (%d listed): %.0f ms\n", rows, dupUrl);
    o.recentCount = 200;
    const double recent = load(db, build(View::Recent, o), false, rows);
    std::printf("  recently visited (%d rows): %.1f ms (target < 20)\n", rows, recent);
    o.other = OtherList::Top;
    o.topCount = 200;
    const double top = load(db, build(View::Other, o), false, rows);
    std::printf("  most visited (%d rows): %.1f ms (target < 20)\n", rows, top);

    // The store is closed before its file is measured, so the size reflects everything written.
    db.close();
    const qint64 with = QFileInfo(tmp.filePath("database.mdb")).size();
    db.open(tmp.path());
    // Dropping the word-index triggers and tables and then vacuuming shrinks the file to what it
    // would be without the index. For example, 150 MB with the index and 100 MB without prints
    // +50%.
    for (const char* sql : {"drop trigger bookmark_words_update", "drop trigger bookmark_words_delete",
                            "drop table bookmark_words", "drop table bookmark_words_state",
                            "drop table bookmark_words_queue", "vacuum"})
        db.exec(Statement(sql));
    db.close();
    const qint64 without = QFileInfo(tmp.filePath("database.mdb")).size();
    std::printf("  store file: %.1f MB with the word index, %.1f MB without (+%.0f%%; target <= +50%%)\n",
                with / 1048576.0, without / 1048576.0, 100.0 * (with - without) / without);
}
} // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    std::setvbuf(stdout, nullptr, _IONBF, 0);
    const QString generator = bench::generatorPath(argc, argv);
    // With a second argument of 0 or less, the larger size is skipped. With exactly 100000, that
    // size is measured twice.
    const int largest = argc > 2 ? atoi(argv[2]) : 1000000;
    for (int links : {100000, largest})
        if (links > 0) measure(generator, links);
    return 0;
}
