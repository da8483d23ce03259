// Builds a store of 100,000 Bookmarks of 10 users and times the inserts and the load of one
// Subcategory of 10,000 rows into the Bookmark list.
#include "store/BookmarkList.h"
#include "store/BulkWork.h"
#include "store/Database.h"
#include "store/RowSet.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QTemporaryDir>
#include <cstdio>

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    QTemporaryDir dir;
    Database db;
    db.open(dir.path());

    // The rows are made first, so that only the inserts are timed.
    QVector<QList<QPair<QString, QVariant>>> rows;
    rows.reserve(100000);
    for (int i = 0; i < 100000; ++i) {
        const int user = i % 10;
        // user 0 keeps one Subcategory of 10,000 rows; the others spread over 50 x 10 places
        const bool big = user == 0;
        rows.append({{"l", QString(1 + i % 5, 'A')},
                     {"n", QStringLiteral("Page title number %1").arg(i)},
                     {"u", QStringLiteral("user%1").arg(user)},
                     {"m", big ? QStringLiteral("Big") : QStringLiteral("Category %1").arg(i % 50)},
                     {"c", big ? QStringLiteral("All") : QStringLiteral("Sub %1").arg(i % 10)},
                     {"a", QStringLiteral("https://www.example%1.org/path/%2").arg(i % 977).arg(i)},
                     {"num", i % 37},
                     {"t", QStringLiteral("2026-01-01 10:00:00")},
                     {"bz", QStringLiteral("description %1").arg(i)}});
    }
    QElapsedTimer t;
    t.start();
    {
        BulkWork work(db);
        Statement ins(QStringLiteral(
            "insert into my_address (mylevel, \"name\", \"user\", main_name, child_name,"
            " address, \"number\", mytime, bz) values (:l, :n, :u, :m, :c, :a, :num, :t, :bz)"));
        for (const auto& r : rows) {
            ins.params = r;
            db.exec(ins);
        }
    }
    const qint64 insertMs = t.elapsed();

    BookmarkList list(db);
    list.setStatement(ListStatements::bookmarksInitial("user0", "Big", "All"));
    t.restart();
    list.open();
    const double loadMs = t.nsecsElapsed() / 1e6;

    std::printf("insert 100000 Bookmarks: %lld ms (target < 1000)\n", insertMs);
    std::printf("load one Subcategory of %d rows: %.1f ms (target < 50)\n", list.rowCount(), loadMs);
    return list.rowCount() == 10000 ? 0 : 1;
}
