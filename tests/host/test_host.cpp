/*
 * Tests the bookmark host program end to end. runHost starts it as a child process, writes
 * length-prefixed JSON frames to its input and closes the input. It then waits for the host to end
 * and cuts its output back into answers. Tests that need the main program call startProgram first,
 * which serves scripted add and search callbacks from this process. Those tests reset m_server
 * afterwards, so a later run finds no program.
 */
#include "browser/AutomationServer.h"
#include "host/NativeMessaging.h"
#include "platform/MenuEntries.h"
#include "platform/RegistryStore.h"
#include "support/Fixtures.h"
#include "support/TestEnv.h"

#include <QBuffer>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>

namespace {
QByteArray framed(const QByteArray& json) {
    return NativeMessaging::frame(json);
}

// Result of one host run: exitCode stays -1 when the host did not start or was killed after 20
// seconds, and is -2 when it crashed. answers holds each whole frame, in order.
struct Run {
    int exitCode = -1;
    QList<QJsonObject> answers;
    QByteArray rest; // bytes that were not whole frames
};

// Runs the host program with this input and reads back its answers, while this process serves the
// bus (the scripted program lives here).
Run runHost(const QByteArray& input) {
    QProcess host;
    // The host executable is looked for in the folder of the program named by QUORVEL_PROGRAM.
    host.setProgram(QFileInfo(qEnvironmentVariable("QUORVEL_PROGRAM")).absolutePath() +
                    "/quorvel-bookmark-host");
    host.start();
    Run r;
    if (!host.waitForStarted(10000)) return r;
    host.write(input);
    // Closing the input tells the host that no more frames come; without it the host would keep
    // waiting and the run would hit the 20-second limit.
    host.closeWriteChannel();
    // qWaitFor keeps this process's event loop running, which the in-process server needs in order
    // to answer the host while it runs.
    if (!QTest::qWaitFor([&] { return host.state() == QProcess::NotRunning; }, 20000)) {
        host.kill();
        host.waitForFinished();
        return r;
    }
    r.exitCode = host.exitStatus() == QProcess::NormalExit ? host.exitCode() : -2;
    QByteArray out = host.readAllStandardOutput();
    for (;;) {
        // Frames are taken off the front of out until take reports anything but a whole message,
        // so out keeps only the bytes after the last whole frame.
        const NativeMessaging::Frame f = NativeMessaging::take(out, true);
        if (f.outcome != NativeMessaging::Outcome::Message) break;
        r.answers << QJsonDocument::fromJson(f.json).object();
    }
    r.rest = out;
    return r;
}

QJsonObject error(const QString& text) {
    return {{"ok", false}, {"error", text}};
}
} // namespace

class HostTest : public QObject {
    Q_OBJECT

    QStringList m_added;
    // Each search is recorded before the callback may throw, so a refused search is counted too.
    QList<QPair<QString, int>> m_searched;
    std::unique_ptr<AutomationServer> m_server;

    void startProgram() {
        AutomationServer::Commands c;
        c.add = [this](const QString& url, const QString& title) { m_added << url + "|" + title; };
        c.search = [this](const QString& keywords, int status,
                          const AutomationServer::Commands::SearchAnswer& answer) {
            m_searched << qMakePair(keywords, status);
            if (status == 9) throw std::runtime_error("the store is closed");
            // The last of the three rows is empty; the operations test expects only the first two
            // in the answer.
            answer(
                {{"Daily news", "http://news/"}, {"Ümlaut \"quoted\"", "http://u/"}, {QString(), QString()}},
                QString());
        };
        m_server = std::make_unique<AutomationServer>(c);
        QVERIFY(m_server->start());
    }

  private slots:
    // Good messages of each operation, several in one run, each answered in turn.
    void operations() {
        startProgram();
        RegistryStore registry;
        ProgramDir dir;
        // Only Signature appears in the entries answer: the other entry is of a different kind,
        // and lost.htm is never written.
        MenuEntries::write(registry,
                           {"Signature", "file://" + dir.file("sig.htm"), MenuEntries::FormControls});
        dir.write("sig.htm", MenuEntries::typingPage("Best regards, Ann"));
        MenuEntries::write(registry, {"Other program", "file:///nowhere.htm", MenuEntries::PageBackground});
        MenuEntries::write(registry,
                           {"Lost page", "file://" + dir.file("lost.htm"), MenuEntries::FormControls});

        // Four requests in one input are answered in order; the id sent with the first add comes
        // back in its answer, and the add sent without one gets none.
        const Run r = runHost(framed("{\"op\":\"add\",\"url\":\"http://a/\",\"title\":\"A page\",\"id\":7}") +
                              framed("{\"op\":\"add\",\"url\":\"http://b/\"}") +
                              framed("{\"op\":\"search\",\"keywords\":\" news \",\"status\":1}") +
                              framed("{\"op\":\"entries\"}"));
        QCOMPARE(r.exitCode, 0);
        QCOMPARE(r.answers.size(), 4);
        QCOMPARE(r.answers[0], QJsonObject({{"ok", true}, {"id", 7}}));
        QCOMPARE(r.answers[1], QJsonObject({{"ok", true}}));
        // The adds are waited for because no answer proves they were handled, whereas the search
        // rows could only come back after the search callback answered.
        QVERIFY(QTest::qWaitFor([&] { return m_added.size() == 2; }, 5000));
        QCOMPARE(m_added, QStringList({"http://a/|A page", "http://b/|http://b/"}));
        QCOMPARE(m_searched, (QList<QPair<QString, int>>{{" news ", 1}}));
        QCOMPARE(r.answers[2]["rows"].toArray(), QJsonArray({QJsonArray{"Daily news", "http://news/"},
                                                             QJsonArray{"Ümlaut \"quoted\"", "http://u/"}}));
        QCOMPARE(r.answers[3]["entries"].toArray(),
                 QJsonArray({QJsonObject{{"name", "Signature"}, {"content", "Best regards, Ann"}}}));
        m_server.reset();
    }

    // Bad input gets an error answer or a clean end, never a crash or a hang.
    void badInput_data() {
        QTest::addColumn<QByteArray>("input");
        QTest::addColumn<int>("exitCode");
        QTest::addColumn<QList<QJsonObject>>("answers");
        // The first four bytes hold the length in this machine's byte order: 1024 * 1024 + 1 =
        // 1048577, one byte over the limit.
        QByteArray huge(4, '\0');
        const quint32 over = 1024 * 1024 + 1;
        memcpy(huge.data(), &over, 4);
        QTest::newRow("length over 1 MB") << huge + QByteArray(100, 'x') << 2
                                          << QList<QJsonObject>{error("The message is longer than 1 MB")};
        // Ten bytes are the four length bytes plus six payload bytes. A frame cut short ends the
        // host with 2 and no answer, as does a length cut to two bytes.
        QTest::newRow("truncated frame")
            << framed("{\"op\":\"entries\"}").left(10) << 2 << QList<QJsonObject>{};
        QTest::newRow("truncated length") << QByteArray("\x05\x00", 2) << 2 << QList<QJsonObject>{};
        // Errors inside a whole frame get an error answer and the host still ends with 0, unlike
        // the framing errors above.
        QTest::newRow("not JSON") << framed("{op: add") << 0
                                  << QList<QJsonObject>{error("The message is not JSON")};
        QTest::newRow("not an object")
            << framed("[1,2]") << 0 << QList<QJsonObject>{error("The message is not a JSON object")};
        QTest::newRow("unknown operation") << framed("{\"op\":\"format disk\"}") << 0
                                           << QList<QJsonObject>{error("Unknown operation \"format disk\"")};
        QTest::newRow("search without status") << framed("{\"op\":\"search\",\"keywords\":\"x\"}") << 0
                                               << QList<QJsonObject>{error("The search needs a status")};
        QTest::newRow("add without address") << framed("{\"op\":\"add\",\"title\":\"x\"}") << 0
                                             << QList<QJsonObject>{error("No address to add")};
        QTest::newRow("nothing at all") << QByteArray() << 0 << QList<QJsonObject>{};
    }
    void badInput() {
        QFETCH(QByteArray, input);
        QFETCH(int, exitCode);
        QFETCH(QList<QJsonObject>, answers);
        const Run r = runHost(input);
        QCOMPARE(r.exitCode, exitCode);
        QCOMPARE(r.answers, answers);
        // An empty rest means the host wrote only whole frames.
        QVERIFY(r.rest.isEmpty());
    }

    // The program refusing a search, and the program not running at all.
    void programFailures() {
        startProgram();
        // Status 9 makes the scripted search throw, and its text comes back as the error.
        Run r = runHost(framed("{\"op\":\"search\",\"keywords\":\"x\",\"status\":9}"));
        QCOMPARE(r.answers, QList<QJsonObject>{error("the store is closed")});
        // With the server gone, each request that needs the program gets the same error, while
        // entries still succeed.
        m_server.reset();
        const QString notRunning = "Quorvel Bookmark is not running and cannot be started";
        r = runHost(framed("{\"op\":\"add\",\"url\":\"http://a/\"}") +
                    framed("{\"op\":\"search\",\"keywords\":\"x\",\"status\":1}") +
                    framed("{\"op\":\"entries\"}"));
        QCOMPARE(r.exitCode, 0);
        QCOMPARE(r.answers.size(), 3);
        QCOMPARE(r.answers[0], error(notRunning));
        QCOMPARE(r.answers[1], error(notRunning));
        QCOMPARE(r.answers[2]["ok"], QJsonValue(true)); // the entries need no program
    }

    // The frame reader on its own: frames split anywhere come out whole.
    void framesFromPieces() {
        QByteArray all = framed("{\"a\":1}") + framed("[]") + framed(QByteArray());
        QByteArray buffer;
        QList<QByteArray> got;
        // Feeding one byte at a time splits the input at every position, inside the length as well
        // as the payload. take must hold back until a frame is whole and never call a partial
        // length too long.
        for (const char c : all) {
            buffer.append(c);
            const NativeMessaging::Frame f = NativeMessaging::take(buffer, false);
            if (f.outcome == NativeMessaging::Outcome::Message) got << f.json;
            QVERIFY(f.outcome != NativeMessaging::Outcome::TooLong);
        }
        // The zero-length frame comes out as an empty message rather than being skipped.
        QCOMPARE(got, QList<QByteArray>({"{\"a\":1}", "[]", ""}));
        QBuffer device(&all);
        device.open(QIODevice::ReadOnly);
        QCOMPARE(NativeMessaging::read(device).json, QByteArray("{\"a\":1}"));
    }
};

QUORVEL_TEST_MAIN(HostTest)
#include "test_host.moc"
