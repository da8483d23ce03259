// The two halves of the kill trials (kill_trials.sh):
//   bench_import_crash import <folder> <bookmark HTML file>   imports the file for "user0"
//   bench_import_crash check <folder>                          opens the store and prints
//                                                              "<rows> <integrity check>"
#include "store/Database.h"
#include "transfer/Imports.h"

#include <QCoreApplication>
#include <QFile>
#include <cstdio>

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    const QStringList args = app.arguments();
    try {
        if (args.size() == 4 && args[1] == "import") {
            QFile f(args[3]);
            if (!f.open(QIODevice::ReadOnly)) return 2;
            Database db;
            db.open(args[2]);
            const Imports::Result r = Imports::bookmarkHtml(db, f.readAll(), "user0");
            std::printf("%d\n", r.stored);
            return r.failed() ? 1 : 0;
        }
        if (args.size() == 3 && args[1] == "check") {
            Database db;
            db.open(args[2]);
            Query rows(db, Statement("select count(*) from my_address"));
            rows.step();
            Query check(db, Statement("pragma integrity_check"));
            check.step();
            std::printf("%lld %s\n", rows.integer(0), qPrintable(check.text(0)));
            return 0;
        }
    } catch (const std::exception&) {
    } catch (...) {
        std::printf("cannot open\n");
        return 1;
    }
    std::fprintf(stderr, "usage: bench_import_crash import <folder> <file> | check <folder>\n");
    return 2;
}
