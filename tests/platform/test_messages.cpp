#include "app/Application.h"
#include "browser/FindBrowser.h"
#include "platform/CommandLine.h"
#include "platform/MessageService.h"
#include "support/Fixtures.h"
#include "support/ScriptedServices.h"
#include "support/TestEnv.h"

class MessagesTest : public QObject {
    Q_OBJECT
  private slots:
    void boxPosition_data() {
        QTest::addColumn<QRect>("window");
        QTest::addColumn<bool>("hasWindow");
        QTest::addColumn<QSize>("box");
        QTest::addColumn<QPoint>("expected");
        const QRect screen(0, 0, 1024, 768);
        QTest::newRow("centred") << QRect(338, 100, 318, 400) << true << QSize(200, 100) << QPoint(397, 250);
        QTest::newRow("odd difference truncates")
            << QRect(10, 10, 301, 201) << true << QSize(100, 100) << QPoint(110, 60);
        QTest::newRow("negative half truncates toward zero")
            << QRect(100, 100, 99, 99) << true << QSize(200, 200) << QPoint(50, 50);
        QTest::newRow("negative result becomes 0")
            << QRect(10, 5, 100, 50) << true << QSize(300, 200) << QPoint(0, 0);
        QTest::newRow("window partly off the left")
            << QRect(-500, 100, 300, 300) << true << QSize(100, 100) << QPoint(0, 200);
        QTest::newRow("no window: screen centre") << QRect() << false << QSize(200, 100) << QPoint(412, 334);
    }
    void boxPosition() {
        QFETCH(QRect, window);
        QFETCH(bool, hasWindow);
        QFETCH(QSize, box);
        QFETCH(QPoint, expected);
        QCOMPARE(messageBoxPosition(hasWindow ? &window : nullptr, box, QRect(0, 0, 1024, 768)), expected);
    }

    void desktopEntryExec_data() {
        QTest::addColumn<QString>("entry");
        QTest::addColumn<QStringList>("command");
        QTest::newRow("plain") << "[Desktop Entry]\nName=Web\nExec=firefox-esr %u\n" << QStringList({"firefox-esr"});
        QTest::newRow("quoted") << "[Desktop Entry]\nExec=\"/opt/My Browser/run\" --new %U\n"
                                << QStringList({"/opt/My Browser/run", "--new"});
        QTest::newRow("flatpak") << "[Desktop Entry]\nExec=/usr/bin/flatpak run --branch=stable --arch=x86_64 "
                                    "--command=firefox --file-forwarding org.mozilla.firefox @@u %u @@\n"
                                 << QStringList({"/usr/bin/flatpak", "run", "--branch=stable", "--arch=x86_64",
                                                 "--command=firefox", "--file-forwarding", "org.mozilla.firefox",
                                                 "@@u", "@@"});
        QTest::newRow("env") << "[Desktop Entry]\nExec=env MOZ_ENABLE_WAYLAND=1 firefox %u\n"
                             << QStringList({"env", "MOZ_ENABLE_WAYLAND=1", "firefox"});
        QTest::newRow("escapes in quotes")
            << "[Desktop Entry]\nExec=\"/opt/a \\\\\"b\\\\\"/run\" --x=100%% %i %c %k\n"
            << QStringList({"/opt/a \"b\"/run", "--x=100%"});
        QTest::newRow("string escape") << "[Desktop Entry]\nExec=/opt/My\\sBrowser/run\n"
                                       << QStringList({"/opt/My", "Browser/run"});
        QTest::newRow("blanks around =") << "[Desktop Entry]\nExec = web %U\n" << QStringList({"web"});
        QTest::newRow("action exec ignored") << "[Desktop Entry]\nExec=web\n[Desktop Action new]\nExec=other\n"
                                             << QStringList({"web"});
        QTest::newRow("only in an action") << "[Desktop Action new]\nExec=other\n" << QStringList();
    }
    void desktopEntryExec() {
        QFETCH(QString, entry);
        QFETCH(QStringList, command);
        QCOMPARE(execCommand(entry), command);
        // a command written as a setting reads back word for word
        QCOMPARE(CommandLine::split(CommandLine::join(command)), command);
    }

    void findsRegisteredBrowser() {
        ProgramDir dir;
        dir.write("web.desktop", "[Desktop Entry]\nType=Application\nExec=/bin/sh %u\n");
        RecordingShell shell;
        shell.answers["xdg-mime query default x-scheme-handler/https"] = "web.desktop";
        QCOMPARE(FindBrowser(shell, {dir.path() + "/missing", dir.path()}), QString("/bin/sh"));
        // a registered entry whose program is gone falls back to the desktop's opener
        dir.write("web.desktop", "[Desktop Entry]\nExec=/no/such/program %u\n");
        const QString fallback = FindBrowser(shell, {dir.path()});
        QVERIFY(fallback.endsWith("/x-www-browser") || fallback.endsWith("/xdg-open") || fallback.isEmpty());
        QVERIFY(fallback != "/no/such/program");
        // the whole command of the entry is kept, with the program found on the path
        dir.write("web.desktop", "[Desktop Entry]\nExec=env \"MOZ X=1\" browser %u\n");
        QCOMPARE(FindBrowser(shell, {dir.path()}), QStandardPaths::findExecutable("env") + " \"MOZ X=1\" browser");
        QVERIFY(browserExists(FindBrowser(shell, {dir.path()})));
        QVERIFY(!browserExists("/no/such/program --new"));
        QVERIFY(browserExists("/bin/sh"));
    }
};

QUORVEL_GUI_TEST_MAIN(MessagesTest)
#include "test_messages.moc"
