/*
 * Exercises Compaction in three ways. A child process runs it on a copy of a large template store
 * and is killed at random moments. recover() is driven through a table of main-file and backup
 * combinations. An in-process compaction must keep non-ASCII names findable through an index. The
 * template is filled once in initTestCase and only copied afterwards, so every trial starts from
 * the same kRows rows.
 */
#include "platform/Failure.h"
#include "store/BulkWork.h"
#include "store/Compaction.h"
#include "support/Fixtures.h"
#include "support/TestEnv.h"

#include <QElapsedTimer>
#include <QProcess>
#include <QRandomGenerator>

namespace {
// Every store left by a killed child must still report exactly this many rows after recovery.
const int kRows = 20000;

// Stores rows Bookmarks for ann under Main/Sub with one BulkWork held for the whole loop; rows = 3
// gives titles "Title 0" to "Title 2" and addresses ending in /0 to /2.
void fill(const QString& dir, int rows) {
    Database db;
    db.open(dir);
    BulkWork work(db);
    Statement ins("insert into my_address (\"name\", \"user\", main_name, child_name, address) values "
                  "(:n, 'ann', 'Main', 'Sub', :a)");
    for (int i = 0; i < rows; ++i) {
        ins.params = {{"n", QString("Title %1").arg(i)}, {"a", QString("https://example.org/%1").arg(i)}};
        db.exec(ins);
    }
}

QStringList countRows(const QString& dir) {
    return storedValues(dir, "select count(*) from my_address");
}

void copyFile(const QString& from, const QString& to) {
    QFile::remove(to);
    QVERIFY(QFile::copy(from, to));
}
} // namespace

class CompactionTest : public QObject {
    Q_OBJECT
    ProgramDir m_template;

  private slots:
    void initTestCase() { fill(m_template.path(), kRows); }

    // Killed at any moment, the program finds the whole store at its next start.
    void killAtRandomMoments() {
        // The child binary is expected in the same directory as this test binary.
        const QString child = QCoreApplication::applicationDirPath() + "/compact_child";
        QVERIFY(QFileInfo(child).isExecutable());
        ProgramDir dir;
        copyFile(m_template.file("database.mdb"), dir.file("database.mdb"));
        QElapsedTimer t;
        t.start();
        QProcess once;
        once.start(child, {dir.path()});
        // One uninterrupted run first, to measure how long compaction takes here.
        QVERIFY(once.waitForFinished(30000));
        QCOMPARE(once.readAllStandardOutput().trimmed(), QByteArray("done"));
        // The floor of 20 ms keeps the sleep range usable after a very fast run; a measured 150 ms
        // gives random sleeps of 0 to 159 ms, so some kills land after the child has finished.
        const int duration = int(qMax<qint64>(t.elapsed(), 20));

        int killedBeforeTheEnd = 0;
        for (int trial = 0; trial < 30; ++trial) {
            // Each trial restores the template, so no trial starts from a file an earlier child
            // touched.
            copyFile(m_template.file("database.mdb"), dir.file("database.mdb"));
            // Trials 0, 3, … 27 (ten of thirty) also leave a backup file that is not a store.
            if (trial % 3 == 0) dir.write("database_bak.mdb", "left over"); // a leftover from before
            QProcess p;
            p.start(child, {dir.path()});
            QVERIFY(p.waitForStarted());
            QTest::qSleep(QRandomGenerator::global()->bounded(duration + 10));
            // Read before the kill: only kills that met a running child count as interruptions.
            if (p.state() == QProcess::Running) ++killedBeforeTheEnd;
            p.kill();
            p.waitForFinished();
            // the store is whole as it is, before any recovery
            QVERIFY(Compaction::isUsableStore(dir.file("database.mdb")));
            Compaction::recover(dir.path());
            QCOMPARE(countRows(dir.path()), QStringList({QString::number(kRows)}));
            QVERIFY(Compaction::isUsableStore(dir.file("database.mdb")));
        }
        // Fewer than ten interrupted runs would mostly test finished compactions; the message
        // prints the count.
        QVERIFY2(killedBeforeTheEnd >= 10, qPrintable(QString::number(killedBeforeTheEnd)));
    }

    // main is "none" (no file), "store" (a real five-row store) or raw bytes, empty included;
    // backup is "store" (a copy of a three-row store) or raw bytes. A usable main drops the
    // backup, while restoring from it or finding both unusable keeps it.
    void recoveryAtStart_data() {
        QTest::addColumn<QByteArray>("main"); // "store", "none" or other bytes
        QTest::addColumn<QByteArray>("backup");
        QTest::addColumn<bool>("recovered");
        QTest::addColumn<bool>("backupKept");
        QTest::newRow("store missing") << QByteArray("none") << QByteArray("store") << true << true;
        QTest::newRow("store zeroed") << QByteArray() << QByteArray("store") << true << true;
        QTest::newRow("store is text") << QByteArray("not a store") << QByteArray("store") << true << true;
        QTest::newRow("usable store, old copy")
            << QByteArray("store") << QByteArray("store") << false << false;
        QTest::newRow("usable store, broken copy")
            << QByteArray("store") << QByteArray("junk") << false << false;
        QTest::newRow("both unusable") << QByteArray("not a store") << QByteArray("junk") << false << true;
    }
    void recoveryAtStart() {
        QFETCH(QByteArray, main);
        QFETCH(QByteArray, backup);
        QFETCH(bool, recovered);
        QFETCH(bool, backupKept);
        ProgramDir dir;
        {
            // The three-row source exists only inside this scope; recover() sees just the copy
            // placed in dir.
            ProgramDir small;
            fill(small.path(), 3);
            if (backup == "store")
                copyFile(small.file("database.mdb"), dir.file("database_bak.mdb"));
            else
                dir.write("database_bak.mdb", backup);
            if (main == "store") {
                fill(dir.path(), 5);
            } else if (main != "none") {
                dir.write("database.mdb", main);
                // A journal of the unusable file, which must not remain beside the restored store.
                dir.write("database.mdb-journal", "a journal of the old file");
            }
        }
        // An empty notice means nothing was restored.
        const QString notice = Compaction::recover(dir.path());
        QCOMPARE(!notice.isEmpty(), recovered);
        QCOMPARE(dir.exists("database_bak.mdb"), backupKept);
        if (recovered) {
            QVERIFY(notice.contains(dir.file("database.mdb")));
            QVERIFY(notice.contains("database_bak.mdb"));
            QVERIFY(!dir.exists("database.mdb-journal"));
            // Three rows show the backup's content replaced the main file.
            QCOMPARE(countRows(dir.path()), QStringList({"3"}));
            if (main != "none") QCOMPARE(dir.read("database.mdb.damaged"), main); // nothing is lost
        } else if (main == "store") {
            // A usable main store keeps its own five rows even when a backup exists.
            QCOMPARE(countRows(dir.path()), QStringList({"5"}));
        } else {
            QCOMPARE(dir.read("database.mdb"), main);
        }
    }

    // Compaction keeps the program's order of text in every index: after it, Categories whose names
    // differ only beyond ASCII are each found through the index, and the store checks whole.
    void compactionKeepsTheOrderOfNames() {
        ProgramDir dir;
        {
            Database db;
            db.open(dir.path());
            for (const char* name : {"Äpfel", "äpfel2", "apfel", "Zebra", "Öl", "öl2", "Ärger"})
                for (int i = 0; i < 40; ++i)
                    addBookmark(db, {"ann", QString::fromUtf8(name), QString::fromUtf8(name) + "-sub",
                                     QString("T%1").arg(i), "http://x/"});
        }
        QCOMPARE(Compaction::run(dir.path(), Compaction::compactFile), Compaction::Result::Succeeded);
        Database db;
        db.open(dir.path());
        for (const char* name : {"Äpfel", "äpfel2", "APFEL", "zebra", "Öl", "ÖL2", "ärger"}) {
            const QString where =
                QString("where \"user\" = 'ann' and main_name = :m and child_name = :m || '-sub'");
            // One query is forced through ix_address_place and one past it; both give 40 only if
            // the index order matches the comparison, e.g. "ÖL2" finding the rows stored as "öl2".
            for (const char* how : {"indexed by ix_address_place", "not indexed"}) {
                Query q(db, {QString("select count(*) from my_address %1 ").arg(how) + where,
                             {{"m", QString::fromUtf8(name)}}});
                QVERIFY(q.step());
                QCOMPARE(q.integer(0), qint64(40));
            }
        }
        Query check(db, Statement("pragma integrity_check"));
        QVERIFY(check.step());
        QCOMPARE(check.text(0), QString("ok"));
    }
};

QUORVEL_TEST_MAIN(CompactionTest)
#include "test_compaction.moc"
