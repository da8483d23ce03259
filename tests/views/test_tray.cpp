#include "app/Application.h"
#include "bookmarks/BookmarkDialog.h"
#include "browser/Browsing.h"
#include "platform/ProfileFile.h"
#include "search/SearchCommands.h"
#include "search/SearchDialog.h"
#include "support/MainWindowHarness.h"
#include "support/TestEnv.h"
#include "views/BookmarkModel.h"
#include "views/CategoryNavigation.h"
#include "views/TabStrip.h"
#include "views/TrayMenu.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QTabWidget>
#include <QToolButton>

namespace {
QStringList captions(const QMenu* m) {
    QStringList out;
    for (const QAction* a : m->actions())
        out << (a->isSeparator() ? "-" : a->text());
    return out;
}
} // namespace

class TrayTest : public QObject {
    Q_OBJECT

  private slots:
    void trayMenu() {
        MainWindowHarness h;
        QVERIFY(h.startAsAnn(
            [](Database& db) {
                for (const char* c : {"Beta", "Alpha", "Gamma"})
                    for (const char* s : {"two", "one"})
                        addBookmark(db, {"ann", c, s, QString(c) + " " + s, "http://x/"});
                for (int i = 1; i <= 30; ++i) {
                    BookmarkFixture b{"ann", "Alpha", "many", QString("Page %1").arg(i, 2, 10, QChar('0')),
                                      "http://p/"};
                    b.rating = "AA";
                    addBookmark(db, b);
                }
            },
            "[ann]\nfield=name\norder=asc\nb_width=10\n"));
        QMenu* tray = h.w->trayMenu();
        QCOMPARE(captions(tray),
                 QStringList({"Gamma", "Beta", "Alpha", "-", "Search Result", "Search Bookmark",
                              "Browse Bookmarks Marked", "Browse Bookmarks Subscribed", "-",
                              "Hide Main Window", "Exit"}));
        QMenu* alpha = tray->actions()[2]->menu();
        emit alpha->aboutToShow(); // a Category's submenus are made as it opens
        QCOMPARE(captions(alpha), QStringList({"many", "one", "two"}));
        QMenu* many = alpha->actions()[0]->menu();
        QCOMPARE(many->actions().size(), 20); // "b_number" 20
        QCOMPARE(many->actions()[0]->text(), QString("AA    Page"));
        QCOMPARE(many->actions()[19]->text(), QString("AA    Page"));
        QCOMPARE(TrayMenu::entryCaption("AA", "Example page", 10), QString("AA    Exam"));
        QCOMPARE(TrayMenu::entryCaption("AAAAA ", "T", 40), QString("AAAAA T"));

        // an entry opens its Bookmark and counts the visit
        const qint64 id = many->actions()[0]->data().toLongLong();
        many->actions()[0]->trigger();
        QCOMPARE(h.s.shell.calls, QStringList({"start /bin/sh http://p/"}));
        QCOMPARE(h.stored(QString("select number from my_address where id = %1").arg(id)),
                 QStringList({"1"}));

        // hide and show
        emit tray->aboutToShow();
        QCOMPARE(tray->actions()[tray->actions().size() - 2]->text(), QString("&Hide Main Window"));
        tray->actions()[tray->actions().size() - 2]->trigger();
        QVERIFY(!h.w->windowShown());
        emit tray->aboutToShow();
        QCOMPARE(tray->actions()[tray->actions().size() - 2]->text(), QString("&Show Main Window"));
        tray->actions()[tray->actions().size() - 2]->trigger();
        QVERIFY(h.w->windowShown());
    }

    void trayMenuOfUserWithoutBookmarks() {
        MainWindowHarness h;
        QVERIFY(h.startAsAnn([](Database&) {}));
        QVERIFY(h.w->trayMenu()->isEmpty());
        emit h.w->trayMenu()->aboutToShow();
        QVERIFY(h.w->trayMenu()->isEmpty());
    }
};

QUORVEL_GUI_TEST_MAIN(TrayTest)
#include "test_tray.moc"
