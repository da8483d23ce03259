/*
 * Checks messageBoxPosition, which places a message box centred over its window, or over the
 * screen when there is none. Each half difference truncates toward zero, and a negative coordinate
 * becomes 0. In the centred row, 338 + (318 - 200) / 2 = 397 and 100 + (400 - 100) / 2 = 250.
 */
#include "app/Application.h"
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
        // (99 - 200) / 2 = -101 / 2 = -50, so 100 - 50 = 50 on each axis.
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
};

QUORVEL_GUI_TEST_MAIN(MessagesTest)
#include "test_messages.moc"
