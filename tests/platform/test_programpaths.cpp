// Where the program keeps its files: beside a build or an unpacked copy, in the user's data folder
// for an installed copy, with the shipped files in the share folder.
#include "platform/ProgramPaths.h"

#include <QDir>
#include <QTemporaryDir>
#include <QTest>

class ProgramPathsTest : public QObject {
    Q_OBJECT

  private slots:
    // Each row makes the executable's folder and the listed folders under a scratch root. It says
    // whether the executable's folder counts as writable and names the data, shared and helper
    // folders it expects, relative to that root.
    void folders_data() {
        QTest::addColumn<QString>("exe");      // the executable's folder, under the scratch root
        QTest::addColumn<QStringList>("made"); // folders that exist besides it
        QTest::addColumn<bool>("writable");
        QTest::addColumn<QString>("data");
        QTest::addColumn<QString>("shared");
        QTest::addColumn<QString>("helper");
        QTest::newRow("a build keeps everything beside it") << "build" << QStringList() << true << "build"
                                                            << "build"
                                                            << "build";
        QTest::newRow("an unpacked copy named bin without a share folder")
            << "copy/bin" << QStringList() << true << "copy/bin"
            << "copy/bin"
            << "copy/bin";
        // A share/quorvel-bookmark folder beside the bin folder marks an installed copy. Data then
        // goes under the user's data folder even when the executable's folder is writable.
        QTest::newRow("an installed copy, even where it could write")
            << "usr/bin" << QStringList{"usr/share/quorvel-bookmark", "usr/libexec/quorvel-bookmark"} << true
            << "home/data/quorvel-bookmark"
            << "usr/share/quorvel-bookmark"
            << "usr/libexec/quorvel-bookmark";
        // Without a libexec folder the helper stays in the executable's folder.
        QTest::newRow("an installed copy without a libexec folder")
            << "opt/q/bin" << QStringList{"opt/q/share/quorvel-bookmark"} << false
            << "home/data/quorvel-bookmark"
            << "opt/q/share/quorvel-bookmark"
            << "opt/q/bin";
        // With no share folder and no write access, only the data moves to the user's data folder.
        QTest::newRow("a folder it cannot write")
            << "readonly" << QStringList() << false << "home/data/quorvel-bookmark"
            << "readonly"
            << "readonly";
    }

    void folders() {
        QFETCH(QString, exe);
        QFETCH(QStringList, made);
        QFETCH(bool, writable);
        QTemporaryDir root;
        const QDir r(root.path());
        QVERIFY(r.mkpath(exe));
        for (const QString& m : made)
            QVERIFY(r.mkpath(m));
        // Writability is passed in rather than probed, so each row sets it.
        const ProgramPaths p = ProgramPaths::locate(r.filePath(exe), r.filePath("home/data"), writable);
        // QTEST compares against the column of that name; relative paths keep the expectations
        // free of the scratch root.
        QTEST(r.relativeFilePath(p.data), "data");
        QTEST(r.relativeFilePath(p.shared), "shared");
        QTEST(r.relativeFilePath(p.helper), "helper");
        // A copy counts as installed exactly when its data and shared folders differ, which
        // includes the unwritable row.
        QCOMPARE(p.installed, p.data != p.shared);
    }
};

QTEST_GUILESS_MAIN(ProgramPathsTest)
#include "test_programpaths.moc"
