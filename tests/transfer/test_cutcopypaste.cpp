#include "platform/Failure.h"
#include "support/MainWindowHarness.h"
#include "support/TestEnv.h"
#include "transfer/CutCopyPaste.h"
#include "views/BookmarkModel.h"
#include "views/CategoryNavigation.h"
#include "views/GridState.h"
#include "views/TabStrip.h"

#include <QMenu>

namespace {
// ann: News/Daily holds Paper, Radio and TV (visited 5, 6 and 7 times); News/Weekly holds Magazine;
// Work/Docs holds Manual. The grid is sorted by title.
void fill(Database& db) {
    int visits = 5;
    for (const char* t : {"Paper", "Radio", "TV"}) {
        BookmarkFixture b{"ann", "News", "Daily", t, QString("http://%1/").arg(t)};
        b.number = visits++;
        addBookmark(db, b);
    }
    addBookmark(db, {"ann", "News", "Weekly", "Magazine", "http://mag/"});
    addBookmark(db, {"ann", "Work", "Docs", "Manual", "http://manual/"});
    addBookmark(db, {"bob", "Bob", "Own", "Private", "http://bob/"});
}

const QByteArray kSorted = "[ann]\nfield=name\norder=asc\n";

QString places(MainWindowHarness& h) {
    return h
        .stored("select group_concat(name || '@' || main_name || '/' || child_name, ' ') from (select * from "
                "my_address where user = 'ann' order by name, id)")
        .value(0);
}
} // namespace

class CutCopyPasteTest : public QObject {
    Q_OBJECT
  private slots:
    // A cut moves the rows as they are: ids and visit counts stay.
    void cutThreeRows() {
        MainWindowHarness h;
        QVERIFY(h.startAsAnn(fill, kSorted));
        const QStringList before =
            h.stored("select id || ':' || number from my_address where child_name = 'Daily'");
        h.w->gridMenu().selectAll->trigger();
        h.w->gridMenu().cut->trigger();
        QCOMPARE(h.w->session().heldIds.size(), 3);
        emit h.w->gridMenu().menu->aboutToShow();
        QVERIFY(h.w->gridMenu().paste->isEnabled());
        h.w->tabs()->tabButton(1)->click(); // Work / Docs
        h.w->gridMenu().paste->trigger();
        QCOMPARE(
            h.stored(
                "select id || ':' || number from my_address where child_name = 'Docs' and name <> 'Manual'"),
            before);
        QCOMPARE(h.w->bookmarkList().rowCount(), 4); // the list shows them at once
        QCOMPARE(places(h), QString("Magazine@News/Weekly Manual@Work/Docs Paper@Work/Docs Radio@Work/Docs "
                                    "TV@Work/Docs"));
        QVERIFY(h.s.messages.shown.isEmpty());
    }

    // A copy moves the rows and leaves a copy where each stood; pasting again moves them on and
    // leaves another copy.
    void copyPastedTwiceAndIntoItsOwnPlace() {
        MainWindowHarness h;
        QVERIFY(h.startAsAnn(fill, kSorted));
        h.w->grid()->setCurrentIndex(h.w->model()->index(1, 1)); // Radio
        h.w->gridMenu().copy->trigger();
        h.w->gridMenu().paste->trigger(); // into its own Subcategory: two equal rows
        QCOMPARE(h.stored("select count(*) from my_address where name = 'Radio' and child_name = 'Daily' and "
                          "number = 6"),
                 QStringList({"2"}));
        h.w->tabs()->tabButton(1)->click(); // Work
        h.w->gridMenu().paste->trigger();
        QCOMPARE(
            h.stored(
                "select main_name || '/' || child_name from my_address where name = 'Radio' order by id"),
            QStringList({"Work/Docs", "News/Daily", "News/Daily"}));
    }

    // A copy keeps every value as it is, also one holding the record separator or line breaks.
    void copyKeepsValuesExactly() {
        MainWindowHarness h;
        QVERIFY(h.startAsAnn(
            [](Database& db) {
                BookmarkFixture b{"ann", "News", "Daily", "x <|> y", "http://x/"};
                b.description = "memo <|> True\nsecond line";
                b.marked = true;
                addBookmark(db, b);
            },
            kSorted));
        h.w->gridMenu().copy->trigger();
        h.w->gridMenu().paste->trigger();
        QCOMPARE(
            h.stored("select name || '|' || bz || '|' || yncheck || '|' || yndz from my_address order by id"),
            QStringList(
                {"x <|> y|memo <|> True\nsecond line|1|0", "x <|> y|memo <|> True\nsecond line|1|0"}));
        QCOMPARE(h.w->bookmarkList().rowCount(), 2);
        QVERIFY(h.s.messages.shown.isEmpty());
    }

    void pasteOnSearchResultAndGoneRows() {
        MainWindowHarness h;
        QVERIFY(h.startAsAnn(fill, kSorted));
        h.w->gridMenu().cut->trigger();
        h.w->tabs()->addTab("Search Result");
        h.w->tabs()->setCurrentIndex(2);
        h.w->gridMenu().paste->trigger();
        QCOMPARE(h.s.messages.texts(), QStringList({"Can not paste on Search Result"}));
        QCOMPARE(h.s.messages.shown.last().icon, MsgIcon::Error);
        // rows that are gone (or another user's) are not found: nothing changes
        h.w->session().heldIds = {9999,
                                  h.stored("select id from my_address where user = 'bob'")[0].toLongLong()};
        h.w->tabs()->setCurrentIndex(1);
        h.w->view().categoryChosen();
        const QString before = places(h);
        h.w->gridMenu().paste->trigger();
        QCOMPARE(places(h), before);
        QCOMPARE(h.stored("select main_name from my_address where user = 'bob'"), QStringList({"Bob"}));
    }

    // A copy refused part way leaves the store as it was before the paste, and says why.
    void failedCopyChangesNothing() {
        MainWindowHarness h;
        QVERIFY(h.startAsAnn(fill, kSorted));
        h.w->database().exec(
            Statement("create trigger refuse before update on my_address when new.name = 'TV' "
                      "begin select raise(abort, 'TV stays where it is'); end"));
        h.w->gridMenu().selectAll->trigger();
        h.w->gridMenu().copy->trigger();
        h.w->tabs()->tabButton(1)->click();
        const QString before = places(h);
        QVERIFY_THROWS_EXCEPTION(DbError, h.w->gridMenu().paste->trigger());
        QCOMPARE(places(h), before);
    }

    void menuRules() {
        MainWindowHarness h;
        QVERIFY(h.startAsAnn(fill, kSorted));
        const GridMenu& g = h.w->gridMenu();
        emit g.menu->aboutToShow();
        QVERIFY(!g.paste->isEnabled()); // nothing held yet
        QVERIFY(g.cut->isVisible() && g.copy->isVisible() && g.paste->isVisible());
        QCOMPARE(g.cut->data().toInt(), 100);
        QCOMPARE(g.copy->data().toInt(), 101);
        g.copy->trigger();
        h.w->enterFormFilling();
        emit g.menu->aboutToShow();
        QVERIFY(!g.cut->isVisible() && !g.copy->isVisible() && !g.paste->isVisible());
        h.w->leaveFormFilling();
        emit g.menu->aboutToShow();
        QVERIFY(g.paste->isVisible() && g.paste->isEnabled());
    }
};

QUORVEL_GUI_TEST_MAIN(CutCopyPasteTest)
#include "test_cutcopypaste.moc"
