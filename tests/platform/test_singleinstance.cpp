// Runs two copies of the program under the test's private session bus: the second finds the
// first, brings it forward and ends without touching any file.
#include "app/Application.h"
#include "support/Fixtures.h"
#include "support/TestEnv.h"

#include <QDBusConnection>
#include <QDBusConnectionInterface>
#include <QDBusInterface>
#include <QProcess>

namespace {
// Bus name the first copy registers. The test checks that no other copy holds it before starting.
const QString kService = "org.quorvel.Bookmark";

// Each copy runs from its own folder, made executable by its owner, so the files each copy makes
// can be checked per folder.
QString copyProgram(const ProgramDir& dir) {
    const QString program = qEnvironmentVariable("QUORVEL_PROGRAM");
    const QString target = dir.file("quorvel-bookmark");
    QFile::copy(program, target);
    QFile::setPermissions(target, QFile::permissions(target) | QFileDevice::ExeOwner);
    return target;
}
} // namespace

class SingleInstanceTest : public QObject {
    Q_OBJECT
  private slots:
    void secondStartActivatesFirst() {
        QDBusConnection bus = QDBusConnection::sessionBus();
        if (!bus.isConnected()) QSKIP("no session bus for this test");
        QVERIFY(!qEnvironmentVariableIsEmpty("QUORVEL_PROGRAM"));
        QVERIFY(!bus.interface()->isServiceRegistered(kService));

        ProgramDir first;
        first.write("myini.ini", "[common]\nbrowser=/bin/sh\n");
        QProcess a;
        a.setProcessChannelMode(QProcess::ForwardedErrorChannel);
        a.start(copyProgram(first), {});
        QVERIFY(a.waitForStarted());
        // Waiting for the registration keeps the second copy from also starting as a first.
        QVERIFY(
            QTest::qWaitFor([&] { return bus.interface()->isServiceRegistered(kService).value(); }, 10000));

        ProgramDir second;
        QProcess b;
        b.start(copyProgram(second), {});
        QVERIFY(b.waitForFinished(10000));
        QCOMPARE(b.exitStatus(), QProcess::NormalExit);
        QCOMPARE(b.exitCode(), 0);
        // The second copy ends on its own with 0, having created neither file.
        QVERIFY(!second.exists("database.mdb"));
        QVERIFY(!second.exists("myini.ini"));

        QDBusInterface instance(kService, "/Instance", "org.quorvel.Bookmark.Instance", bus);
        // A count of 1 shows that the second copy's request reached the first exactly once.
        QCOMPARE(instance.property("ActivationCount").toInt(), 1);
        QCOMPARE(a.state(), QProcess::Running);
        // The first copy did create its database, so its absence beside the second copy shows the
        // second copy never opened one.
        QVERIFY(first.exists("database.mdb"));
        a.terminate();
        if (!a.waitForFinished(5000)) a.kill();
    }
};

QUORVEL_GUI_TEST_MAIN(SingleInstanceTest)
#include "test_singleinstance.moc"
