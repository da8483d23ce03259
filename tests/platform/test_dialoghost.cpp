#include "platform/Choosers.h"
#include "platform/DialogHost.h"
#include "support/Fixtures.h"
#include "support/ScriptedServices.h"
#include "support/TestEnv.h"

#include <QApplication>
#include <QDialog>
#include <QElapsedTimer>
#include <QFontDialog>
#include <QLineEdit>
#include <QListView>
#include <QTimer>
#include <QVBoxLayout>

class DialogHostTest : public QObject {
    Q_OBJECT
    ProgramDir m_dir;

  private slots:
    // While a box or a dialog is open the main window does not stay on top; it does again after.
    void topmostDroppedWhileOpen() {
        ScriptedServices s(m_dir.file("registry.ini"));
        DialogHost host(s.messages, s.modal, s.shell);
        QWidget main;
        main.setWindowFlag(Qt::WindowStaysOnTopHint, true);
        main.setGeometry(100, 100, 400, 300);
        main.show();
        host.setMainWindow(&main);
        bool topWhileBox = true, topWhileDialog = true, flagWhileDialog = false;
        s.messages.onShow = [&](const QString&) {
            topWhileBox = main.windowFlags() & Qt::WindowStaysOnTopHint;
        };
        s.messages.answer(MsgAnswer::Cancel);
        QCOMPARE(host.message(MsgIcon::Warning, "Save?", MsgButtons::YesNoCancel), MsgAnswer::Cancel);
        QVERIFY(s.messages.shown.last().hadOwner); // over the main window
        QDialog dialog(&main);
        s.modal.next = [&](QDialog&) {
            topWhileDialog = main.windowFlags() & Qt::WindowStaysOnTopHint;
            flagWhileDialog = host.modalOpen();
            return int(QDialog::Accepted);
        };
        QCOMPARE(host.showModal(dialog), int(QDialog::Accepted));
        QVERIFY(!topWhileBox);
        QVERIFY(!topWhileDialog);
        QVERIFY(flagWhileDialog);
        QVERIFY(!host.modalOpen());
        QVERIFY(main.windowFlags() & Qt::WindowStaysOnTopHint);
    }

    // A dialog opens centred over its window; F1 anywhere in it opens its help topic.
    void centredWithHelp() {
        ScriptedServices s(m_dir.file("registry.ini"));
        DialogHost host(s.messages, s.modal, s.shell);
        host.setHelpFile("/opt/q/help/index.html");
        QWidget main;
        main.setGeometry(100, 80, 600, 400);
        main.show();
        host.setMainWindow(&main);
        QDialog dialog(&main);
        auto* edit = new QLineEdit(&dialog);
        (new QVBoxLayout(&dialog))->addWidget(edit);
        dialog.setFixedSize(200, 100);
        QPoint at;
        s.modal.next = [&](QDialog& d) {
            at = d.pos();
            d.show();
            edit->setFocus();
            QTest::keyClick(edit, Qt::Key_F1);
            return int(QDialog::Rejected);
        };
        host.showModal(dialog, 7);
        const QRect frame = main.frameGeometry();
        QCOMPARE(at,
                 QPoint(frame.left() + (frame.width() - 200) / 2, frame.top() + (frame.height() - 100) / 2));
        QCOMPARE(s.shell.calls, QStringList({"open file:///opt/q/help/index.html#topic7"}));
    }

    // Enter or Esc in the font lists of the font-and-colour chooser end the chooser as a whole, as
    // they end any dialog (Enter with the font chosen); it never stays open as an empty window.
    void fontChooserEndsWhole_data() {
        QTest::addColumn<int>("key");
        QTest::addColumn<bool>("chosen");
        QTest::newRow("Enter") << int(Qt::Key_Return) << true;
        QTest::newRow("Esc") << int(Qt::Key_Escape) << false;
    }
    void fontChooserEndsWhole() {
        QFETCH(int, key);
        QFETCH(bool, chosen);
        QtFontChooser chooser;
        QFont font("DejaVu Sans", 11);
        QColor colour(Qt::red);
        bool leftOpen = false;
        QTimer::singleShot(0, [&] {
            QWidget* outer = QApplication::activeModalWidget();
            auto* fonts = outer ? outer->findChild<QFontDialog*>() : nullptr;
            QListView* list = fonts ? fonts->findChildren<QListView*>().value(0) : nullptr;
            if (list) {
                list->setFocus();
                QTest::keyClick(list, Qt::Key(key));
            }
            // a chooser the key did not end is closed here, so that the test ends either way
            QTimer::singleShot(50, outer, [outer, &leftOpen] {
                leftOpen = true;
                static_cast<QDialog*>(outer)->reject();
            });
        });
        QCOMPARE(chooser.choose(nullptr, font, &colour), chosen);
        QVERIFY(!leftOpen);
        QCOMPARE(colour, QColor(Qt::red));
    }
};

QUORVEL_GUI_TEST_MAIN(DialogHostTest)
#include "test_dialoghost.moc"
