// Writes a bookmark HTML export of a few Bookmarks whose names, titles and addresses hold what a
// browser could misread ("&", "<", ">", quotes, letters beyond ASCII), for a real browser to read back.
//   export_sample <file to write>
#include "store/Database.h"
#include "support/Fixtures.h"
#include "transfer/Exports.h"

#include <QCoreApplication>
#include <QTemporaryDir>
#include <cstdio>

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    if (argc != 2) {
        std::fprintf(stderr, "usage: export_sample <file>\n");
        return 2;
    }
    QTemporaryDir dir;
    Database db;
    db.open(dir.path());
    const char* rows[][4] = {
        {"Tom & Jerry \"<Cartoons>\"", "Söhne & Töchter", "King Arthur \"Recipes\" & <more>",
         "http://example.org/?a=1&b=2&lt=3"},
        {"Tom & Jerry \"<Cartoons>\"", "Söhne & Töchter", "Sally's café ☕ 日本語",
         "https://example.jp/パス?q=\"x\"&y='z'"},
        {"Plain", "Ordinary", "1 < 2 > 0 &amp; done", "http://plain.example/a&amp;b"},
    };
    for (const auto& r : rows)
        addBookmark(db, {"ann", QString::fromUtf8(r[0]), QString::fromUtf8(r[1]), QString::fromUtf8(r[2]),
                         QString::fromUtf8(r[3])});
    Exports::writeFile(QString::fromLocal8Bit(argv[1]),
                       Exports::htmlExport(db, Exports::BuildExportQuery("ann", {}, true)));
    return 0;
}
