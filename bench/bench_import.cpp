// Times the imports at scale: a browser-style bookmark HTML file of 100,000 links (written by the
// project's shared generator), 100,000 TransferRecords, and a Favorites tree of 10,000 shortcuts.
//   bench_import [path of gen_bookmarks.py]
#include "Generator.h"
#include "PeakMemory.h"
#include "store/Database.h"
#include "transfer/Imports.h"
#include "transfer/TransferRecord.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <cstdio>

using bench::peakMb;

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    // The generator path comes from the first argument if one is given, otherwise from the shared
    // path next to the source tree.
    const QString generator = bench::generatorPath(argc, argv);
    QTemporaryDir tmp;
    QElapsedTimer t;

    const QString html = tmp.filePath("links.html");
    QProcess gen;
    // The fixed seed makes the generator write the same 100,000-link file on every run.
    gen.start("python3", {generator, "--links", "100000", "--out", html, "--seed", "1"});
    // The program waits up to 120 s for the generator. A timeout or a non-zero exit ends it with
    // 1.
    if (!gen.waitForFinished(120000) || gen.exitCode() != 0) {
        std::fprintf(stderr, "cannot run %s\n", qPrintable(generator));
        return 1;
    }
    {
        QTemporaryDir dir;
        Database db;
        db.open(dir.path());
        // peakMb reads the high-water mark, so the printed peak covers the whole process so far.
        // The before value shows how much of it predates the import.
        const double before = peakMb();
        // The timed span includes reading the file as well as importing it.
        t.start();
        QFile f(html);
        f.open(QIODevice::ReadOnly);
        const Imports::Result r = Imports::bookmarkHtml(db, f.readAll(), "user0");
        std::printf(
            "import a bookmark HTML file of 100000 links (%d stored, %d left out): %lld ms (target < 500), "
            "peak memory %.0f MB (before %.0f MB; target <= 80)\n",
            r.stored, r.tooLong, t.elapsed(), peakMb(), before);
    }
    {
        // Fields that are the same for every record are set once; the loop changes only the
        // per-row fields.
        QByteArray records;
        BookmarkRow row;
        row[Col::Rating] = "AA";
        row[Col::LastVisit] = "2026-01-02 03:04:05";
        row[Col::Subscribed] = false;
        row[Col::Marked] = true;
        row[Col::CarriedFlag] = false;
        for (int i = 0; i < 100000; ++i) {
            row[Col::Category] = QString("Category %1").arg(i % 50);
            row[Col::Subcategory] = QString("Sub %1").arg(i % 10);
            row[Col::Title] = QString("Page title number %1").arg(i);
            row[Col::Address] = QString("https://www.example%1.org/path/%2").arg(i % 977).arg(i);
            row[Col::Visits] = i % 37;
            // Each record ends in CRLF and is encoded as UTF-8 before it is appended.
            records += (FormatTransferRecord(row) + "\r\n").toUtf8();
        }
        QTemporaryDir dir;
        Database db;
        db.open(dir.path());
        t.restart();
        const Imports::Result r = Imports::textRecords(db, records, "user0");
        std::printf("import 100000 TransferRecords (%d stored): %lld ms (target < 500)\n", r.stored,
                    t.elapsed());
    }
    {
        const QString fav = tmp.filePath("Favorites");
        for (int i = 0; i < 10000; ++i) {
            // Folder i % 20 and Sub i % 7 spread the links over 140 leaf folders. Because 20 and 7
            // share no factor, every pair occurs. For example, i = 27 lands in "Folder 7/Sub 6".
            const QString folder = QString("%1/Folder %2/Sub %3").arg(fav).arg(i % 20).arg(i % 7);
            // mkpath succeeds when the folder already exists, which is the case for most
            // iterations.
            QDir().mkpath(folder);
            QFile f(QString("%1/Link %2.url").arg(folder).arg(i));
            f.open(QIODevice::WriteOnly);
            // Each shortcut carries only a section header and a URL line.
            f.write(QString("[InternetShortcut]\r\nURL=https://example.org/%1\r\n").arg(i).toUtf8());
        }
        QTemporaryDir dir;
        Database db;
        // Each import gets a fresh, empty store that is opened before the timer starts.
        db.open(dir.path());
        t.restart();
        const Imports::Result r = Imports::favorites(db, fav, "user0");
        std::printf("import a Favorites tree of 10000 shortcuts (%d stored): %lld ms (target < 1000)\n",
                    r.stored, t.elapsed());
    }
    return 0;
}
