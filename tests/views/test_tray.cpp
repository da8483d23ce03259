/*
 * Checks the main window's tray menu against a seeded bookmark store. It covers the top-level
 * Category entries and fixed commands, per-Category submenus filled on aboutToShow, the cap on
 * entries per submenu and how captions are laid out, visits triggered from entries, the hide/show
 * toggle, and how the menu follows later store changes. Each test builds a fresh MainWindowHarness
 * signed in as ann, seeds the database through a callback and may pass profile text. After each
 * change the checks read the menu again from trayMenu().
 */
#include "app/Application.h"
#include "bookmarks/BookmarkDialog.h"
#include "browser/Browsing.h"
#include "platform/ProfileFile.h"
#include "search/SearchCommands.h"
#include "search/SearchDialog.h"
#include "store/CategoryCommands.h"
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
// Flattens a menu to its action texts, writing each separator as "-" so layout comparisons include
// the separators.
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
                // Three Categories with two Sub Categories each; Alpha also gets "many" below, and
                // its submenu is expected as many, one, two.
                for (const char* c : {"Beta", "Alpha", "Gamma"})
                    for (const char* s : {"two", "one"})
                        addBookmark(db, {"ann", c, s, QString(c) + " " + s, "http://x/"});
                // Thirty entries, more than the submenu shows; numbers are zero-padded to two
                // digits.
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
        // Index 2 is Alpha in the expected order Gamma, Beta, Alpha.
        QMenu* alpha = tray->actions()[2]->menu();
        emit alpha->aboutToShow(); // a Category's submenus are made as it opens
        QCOMPARE(captions(alpha), QStringList({"many", "one", "two"}));
        QMenu* many = alpha->actions()[0]->menu();
        QCOMPARE(many->actions().size(), 20); // "b_number" 20
        // The rating is padded to six columns, then the title follows, and the whole is cut at
        // b_width: "AA" plus four spaces plus "Page" is ten characters, so every capped title
        // reads alike.
        QCOMPARE(many->actions()[0]->text(), QString("AA    Page"));
        QCOMPARE(many->actions()[19]->text(), QString("AA    Page"));
        QCOMPARE(TrayMenu::entryCaption("AA", "Example page", 10), QString("AA    Exam"));
        // A rating already six characters long gets no padding, and a width of 40 leaves the title
        // whole.
        QCOMPARE(TrayMenu::entryCaption("AAAAA ", "T", 40), QString("AAAAA T"));

        // an entry opens its Bookmark and counts the visit
        const qint64 id = many->actions()[0]->data().toLongLong();
        many->actions()[0]->trigger();
        // The harness shell records the launch command, and the stored visit count for that id
        // reads 1 afterwards.
        QCOMPARE(h.s.shell.calls, QStringList({"start /bin/sh http://p/"}));
        QCOMPARE(h.stored(QString("select number from my_address where id = %1").arg(id)),
                 QStringList({"1"}));

        // hide and show
        emit tray->aboutToShow();
        // The second-to-last action is the hide/show toggle; its text is checked after each
        // aboutToShow, once per state.
        QCOMPARE(tray->actions()[tray->actions().size() - 2]->text(), QString("&Hide Main Window"));
        tray->actions()[tray->actions().size() - 2]->trigger();
        QVERIFY(!h.w->windowShown());
        emit tray->aboutToShow();
        QCOMPARE(tray->actions()[tray->actions().size() - 2]->text(), QString("&Show Main Window"));
        tray->actions()[tray->actions().size() - 2]->trigger();
        QVERIFY(h.w->windowShown());
    }

    // The tray menu follows the store, whoever changes it; the last search's entries stay with it
    // (read again) until their Bookmark goes.
    void trayMenuFollowsTheStore() {
        MainWindowHarness h;
        QVERIFY(h.startAsAnn([](Database& db) {
            addBookmark(db, {"ann", "Alpha", "one", "First", "http://1/"});
            addBookmark(db, {"ann", "Beta", "one", "Second", "http://2/"});
        }));
        QMenu* tray = h.w->trayMenu();
        QCOMPARE(captions(tray).mid(0, 2), QStringList({"Beta", "Alpha"}));
        BookmarkList& list = h.w->store().bookmarkList();
        QVector<BookmarkRow> found;
        for (int i = 0; i < list.rowCount(); ++i)
            found << list.row(i);
        h.w->setTraySearchResults(found);
        // Index 3 follows Beta, Alpha and the separator.
        QMenu* results = h.w->trayMenu()->actions()[3]->menu();
        QCOMPARE(results->title(), QString("Search Result"));
        QCOMPARE(results->actions().size(), 1);

        // a visit from the tray is counted, and the entry stays
        results->actions()[0]->trigger();
        // Read again after the visit; the single entry is still present, captioned as rating "A"
        // padded to six, then the title.
        results = h.w->trayMenu()->actions()[3]->menu();
        QCOMPARE(results->actions().size(), 1);
        QCOMPARE(results->actions()[0]->text(), QString("A     First"));

        // a Category deleted behind the views' back leaves the menu, with its search entry
        CategoryCommands::deleteCategory(h.w->database(), "ann", "Alpha");
        QCOMPARE(captions(h.w->trayMenu()).mid(0, 3), QStringList({"Beta", "-", "Search Result"}));
        // With Alpha gone, Search Result moves to index 2 and its entry for First is dropped.
        QVERIFY(h.w->trayMenu()->actions()[2]->menu()->isEmpty());
        // and one added comes in
        addBookmark(h.w->database(), {"ann", "Gamma", "one", "Third", "http://3/"});
        QCOMPARE(captions(h.w->trayMenu()).mid(0, 2), QStringList({"Gamma", "Beta"}));
    }

    void trayMenuOfUserWithoutBookmarks() {
        MainWindowHarness h;
        QVERIFY(h.startAsAnn([](Database&) {}));
        // A user with no Categories gets an empty menu, with no fixed commands either, both before
        // and after opening.
        QVERIFY(h.w->trayMenu()->isEmpty());
        emit h.w->trayMenu()->aboutToShow();
        QVERIFY(h.w->trayMenu()->isEmpty());
    }
};

QUORVEL_GUI_TEST_MAIN(TrayTest)
#include "test_tray.moc"
