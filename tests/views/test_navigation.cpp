/*
 * Exercises navigation in the main window over a filled store. fillStore seeds two accounts and
 * ann's bookmarks in Categories b, A and c, and startAsAnn logs her in through the dialog. The
 * slots then drive the tab strip, the Subcategory bar, the grid, the context menu, user switching,
 * the search tab and the standard keys. They check the window title's Current/Total text, the rows
 * and recNo of the bookmark list, the settings file, and rows read from the database with
 * stored(). contrast and barCaptions are free helpers for the palette and bar comparisons.
 */
#include "accounts/Login.h"
#include "app/Application.h"
#include "bookmarks/NamePrompt.h"
#include "browser/Browsing.h"
#include "platform/ProfileFile.h"
#include "search/SearchCommands.h"
#include "search/SearchDialog.h"
#include "support/MainWindowHarness.h"
#include "support/TestEnv.h"
#include "views/BookmarkGrid.h"
#include "views/BookmarkModel.h"
#include "views/CategoryEditor.h"
#include "views/CategoryNavigation.h"
#include "views/GridState.h"
#include "views/TabStrip.h"

#include <QAbstractButton>
#include <QComboBox>
#include <QListWidget>
#include <QMenu>
#include <QScrollBar>
#include <QSignalSpy>
#include <QStyle>
#include <QToolButton>
#include <cmath>

namespace {
// ann (password "pw") has Categories b, A and c; bob has none.
void fillStore(MainWindowHarness& h) {
    // The Database scope ends when fillStore returns, before any caller reaches start().
    Database db;
    db.open(h.dir.path());
    addAccount(db, "ann", "pw");
    addAccount(db, "bob", "secret");
    // Categories are added as b, A, c, so the tab order A, b, c checked later shows the sort
    // ignores letter case.
    addBookmark(db, {"ann", "b", "two", "B two 1", "http://b2/"});
    addBookmark(db, {"ann", "A", "zeta", "A zeta", "http://az/"});
    // arg(i, 2, 10, '0') zero-pads to Alpha 01..Alpha 12, so a name sort follows i. Rows 2 and 3
    // are marked, 3 and 4 subscribed, and only 5 has a description; number equals i. Later tests
    // rely on this layout: with the name sort ascending, grid row 2 is Alpha 03, both marked and
    // subscribed.
    for (int i = 1; i <= 12; ++i) {
        BookmarkFixture b{"ann", "A", "alpha", QString("Alpha %1").arg(i, 2, 10, QChar('0')),
                          QString("http://alpha/%1").arg(i)};
        b.rating = "AA";
        b.marked = i == 2 || i == 3;
        b.subscribed = i == 3 || i == 4;
        b.description = i == 5 ? "fifth one" : "";
        b.number = i;
        addBookmark(db, b);
    }
    addBookmark(db, {"ann", "c", "one", "C one", "http://c1/"});
}

// The contrast ratio of two colours, as the web's accessibility guidelines compute it (1 to 21).
double contrast(const QColor& a, const QColor& b) {
    auto luminance = [](const QColor& c) {
        auto channel = [](int v) {
            const double x = v / 255.0;
            // Turns an 8-bit channel into linear light: at or below 0.03928 it divides by 12.92,
            // above it applies the 2.4 power curve.
            return x <= 0.03928 ? x / 12.92 : std::pow((x + 0.055) / 1.055, 2.4);
        };
        return 0.2126 * channel(c.red()) + 0.7152 * channel(c.green()) + 0.0722 * channel(c.blue());
    };
    const double la = luminance(a), lb = luminance(b);
    // The lighter luminance goes on top and 0.05 is added to both. Black on white gives (1 + 0.05)
    // / (0 + 0.05) = 21; equal colours give 1.
    return (qMax(la, lb) + 0.05) / (qMin(la, lb) + 0.05);
}

// Returns the captions exactly as the bar holds them, padding spaces included (" alpha "), so the
// expected lists carry the padding too.
QStringList barCaptions(MainWindow& w) {
    QStringList out;
    for (int i = 0; i < w.subcategoryBar()->count(); ++i)
        out << w.subcategoryBar()->caption(i);
    return out;
}
} // namespace

class NavigationTest : public QObject {
    Q_OBJECT

    // Starts as ann, logged in through the dialog.
    bool startAsAnn(MainWindowHarness& h, const QByteArray& extra = QByteArray()) {
        // extra is appended after the "last user" line, so callers pass whole sections such as
        // "[ann]\nnote=1\n". The result is false if start() fails or the "pw" login did not take.
        fillStore(h);
        h.settingsFile("last user=ann\n" + extra);
        h.loginWith("pw");
        return h.start() && h.w->isLoggedIn();
    }

  private slots:
    // After login, tab A and its first Subcategory alpha are chosen, giving 12 rows and "1/12" in
    // the title. The Current/Total numbers follow recNo and rowCount: two Down keys from record 1
    // reach record 3, so the title reads "3/12".
    void tabsButtonsAndGrid() {
        MainWindowHarness h;
        QVERIFY(startAsAnn(h));
        MainWindow& w = *h.w;
        QCOMPARE(w.tabs()->captions(), QStringList({"A", "b", "c"})); // sorted without regard to letter case
        QCOMPARE(w.tabs()->currentIndex(), 0);
        QCOMPARE(barCaptions(w), QStringList({" alpha ", " zeta "}));
        QCOMPARE(w.subcategoryBar()->pressedIndex(), 0);
        QCOMPARE(w.bookmarkList().rowCount(), 12);
        QCOMPARE(w.windowTitle(), QString("V2.11  Current/Total: 1/12 in 'alpha'"));
        QVERIFY(w.subcategoryBar()->isVisible());

        // the bar is as wide as its buttons plus 2 pixels
        int sum = 0;
        for (int i = 0; i < w.subcategoryBar()->count(); ++i)
            sum += w.subcategoryBar()->button(i)->sizeHint().width();
        // Two buttons with size hints of 50 and 60, for example, would give a strip width of 112.
        QCOMPARE(w.subcategoryBar()->stripWidth(), sum + 2);

        w.subcategoryBar()->button(1)->click();
        QCOMPARE(w.bookmarkList().rowCount(), 1);
        QCOMPARE(w.bookmarkList().value(Col::Title).toString(), QString("A zeta"));
        QCOMPARE(w.windowTitle(), QString("V2.11  Current/Total: 1/1 in 'zeta'"));

        // Tab 2 is c, whose only Subcategory is "one", so its single bookmark becomes current.
        w.tabs()->tabButton(2)->click();
        QCOMPARE(barCaptions(w), QStringList({" one "}));
        QCOMPARE(w.bookmarkList().value(Col::Title).toString(), QString("C one"));

        // moving through the rows follows in the caption
        w.tabs()->tabButton(0)->click();
        QTest::keyClick(w.grid(), Qt::Key_Down);
        QTest::keyClick(w.grid(), Qt::Key_Down);
        QCOMPARE(w.windowTitle(), QString("V2.11  Current/Total: 3/12 in 'alpha'"));
        QCOMPARE(w.bookmarkList().recNo(), 3);
    }

    // bob has no bookmarks. The title falls back to "No bookmark", and with no tabs the bar and
    // the grid are hidden and delete is disabled.
    void emptyStateAndLogin() {
        MainWindowHarness h;
        fillStore(h);
        h.settingsFile("last user=bob\n");
        h.loginWith("secret");
        QVERIFY(h.start());
        QVERIFY(h.w->isLoggedIn());
        QCOMPARE(h.w->windowTitle(), QString("V2.11    No bookmark"));
        QCOMPARE(h.w->tabs()->count(), 0);
        QVERIFY(h.w->subcategoryBar()->isHidden());
        QVERIFY(h.w->grid()->isHidden());
        QVERIFY(!h.w->delButton()->isEnabled());
    }

    // "PW" is refused where "pw" is accepted, so the password comparison is case sensitive. A
    // refused login leaves the window logged off: the title reads Logoff, no user is selected
    // (index -1), there are no tabs, the list is closed and the tray menu is empty.
    void wrongPasswordLogsOff() {
        MainWindowHarness h;
        fillStore(h);
        h.settingsFile("last user=ann\n");
        h.loginWith("PW");
        QVERIFY(h.start());
        QVERIFY(!h.w->isLoggedIn());
        QCOMPARE(h.s.messages.texts(), QStringList({"Invalid password,Please login again"}));
        QCOMPARE(h.s.messages.shown[0].icon, MsgIcon::Error);
        QCOMPARE(h.w->windowTitle(), QString("V2.11     Logoff"));
        QCOMPARE(h.w->userBox()->currentIndex(), -1);
        QCOMPARE(h.w->tabs()->count(), 0);
        QVERIFY(h.w->grid()->isHidden());
        QVERIFY(!h.w->bookmarkList().isOpen());
        QVERIFY(h.w->trayMenu()->isEmpty());
        QCOMPARE(h.w->settings().currentUser, QString("ann")); // the name tried is kept

        // choosing the same user again asks again; this time the password is right
        h.loginWith("pw");
        h.w->userBox()->setCurrentIndex(h.w->userBox()->findText("ann"));
        h.w->chooseUser();
        QVERIFY(h.w->isLoggedIn());
        QCOMPARE(h.w->tabs()->count(), 3);
        QCOMPARE(h.s.modal.titles, QStringList({"ann  LOGIN", "ann  LOGIN"}));
        QVERIFY(!h.w->trayMenu()->isEmpty());

        // a wrong password on the next choice empties the tray menu that the login had built
        h.loginWith("nope");
        h.w->chooseUser();
        QVERIFY(!h.w->isLoggedIn());
        QVERIFY(h.w->trayMenu()->isEmpty());
    }

    // Switching users through a cancelled login must write ann's section: auto=1, a password
    // starting with "#", and her earlier field=name kept. Choosing ann again must then log in from
    // the stored password with no dialog. After the database password changes, the stored one
    // fails and exactly one dialog appears.
    void automaticLoginAndSavingOnUserSwitch() {
        MainWindowHarness h;
        QVERIFY(startAsAnn(h, "[ann]\nfield=name\n"));
        // "Save for next auto login" was not ticked; "Next Auto Login" turns it on
        QVERIFY(!h.w->mainMenu().nextAutoLogin->isChecked());
        h.w->mainMenu().nextAutoLogin->trigger();
        QVERIFY(h.w->settings().autoLogin);

        // switching to bob saves ann's settings, with her password scrambled
        h.loginWith(QString());
        // bob's login gets the empty answer queued just before, so the window ends logged off
        // while ann's settings are written.
        h.w->userBox()->setCurrentIndex(h.w->userBox()->findText("bob"));
        h.w->chooseUser();
        QVERIFY(!h.w->isLoggedIn());
        ProfileFile f(h.dir.file("myini.ini"));
        QCOMPARE(f.readString("ann", "auto", ""), QString("1"));
        // Only the "#" prefix is checked here; the scrambled text is read back by the automatic
        // login below.
        QVERIFY(f.readString("ann", "password", "").startsWith('#'));
        QCOMPARE(f.readString("ann", "field", ""), QString("name"));

        // choosing ann again logs her in without a dialog
        const int dialogs = h.s.modal.titles.size();
        h.w->userBox()->setCurrentIndex(h.w->userBox()->findText("ann"));
        h.w->chooseUser();
        QVERIFY(h.w->isLoggedIn());
        QCOMPARE(h.s.modal.titles.size(), dialogs);
        QCOMPARE(h.w->settings().password, QString("pw"));

        // a stored password that no longer matches asks through the dialog
        {
            Database db;
            db.open(h.dir.path());
            // Writes the new password straight into dl_table, so the one saved in ann's section no
            // longer matches.
            db.exec("update dl_table set meppassword = 'new' where mepuser = 'ann'");
        }
        h.loginWith("new");
        h.w->chooseUser();
        QVERIFY(h.w->isLoggedIn());
        QCOMPARE(h.s.modal.titles.size(), dialogs + 1);
    }

    // reloadUsersAndChoose(true) reloads without saving the running settings first, so the file's
    // latest=42 survives and is loaded. With false, the running latest=7 is written first and
    // replaces the file's value.
    void skipNextSaveAfterRestore() {
        MainWindowHarness h;
        QVERIFY(startAsAnn(h, "[ann]\nauto=1\npassword=#17#25\n")); // "pw" scrambled with "ann"
        QVERIFY(h.s.modal.titles.isEmpty());                        // logged in automatically
        QVERIFY(h.w->isLoggedIn());
        // settings written behind the program's back (as a restore does) survive the login again
        h.dir.write("myini.ini",
                    "[common]\nbrowser=/bin/sh\nlast user=ann\n[ann]\nauto=1\npassword=#17#25\nlatest=42\n");
        h.w->login().reloadUsersAndChoose(true);
        QVERIFY(h.w->isLoggedIn());
        QCOMPARE(ProfileFile(h.dir.file("myini.ini")).readString("ann", "latest", ""), QString("42"));
        QCOMPARE(h.w->settings().latest, 42);
        // without the flag the running values are saved first
        h.w->settings().latest = 7;
        h.w->login().reloadUsersAndChoose(false);
        QCOMPARE(ProfileFile(h.dir.file("myini.ini")).readString("ann", "latest", ""), QString("7"));
    }

    // selectCategoryTab with a target of Category, Subcategory, title and address picks that tab
    // and row. Alpha 07 is record 7 but grid row 6, since recNo counts from 1 and grid rows from
    // 0. Called with no target after a rebuild, it goes back to the first tab and record 1.
    void pendingTargetLandsOnRow() {
        MainWindowHarness h;
        QVERIFY(startAsAnn(h));
        h.w->view().rebuildCategoryTabs();
        h.w->view().selectCategoryTab({"c", "one", "C one", "http://c1/"});
        QCOMPARE(h.w->view().selectedCaption(), QString("c"));
        QCOMPARE(h.w->bookmarkList().value(Col::Title).toString(), QString("C one"));

        h.w->view().rebuildCategoryTabs();
        h.w->view().selectCategoryTab({"A", "alpha", "Alpha 07", "http://alpha/7"});
        QCOMPARE(h.w->bookmarkList().recNo(), 7);
        QCOMPARE(h.w->grid()->currentIndex().row(), 6);
        QCOMPARE(h.w->windowTitle(), QString("V2.11  Current/Total: 7/12 in 'alpha'"));
        // a target is shown once: the next rebuild starts at the first tab again
        h.w->view().rebuildCategoryTabs();
        h.w->view().selectCategoryTab();
        QCOMPARE(h.w->view().selectedCaption(), QString("A"));
        QCOMPARE(h.w->bookmarkList().recNo(), 1);
    }

    void renameAndMergeSubcategory() {
        MainWindowHarness h;
        QVERIFY(startAsAnn(h));
        // Queues an accepting NamePrompt answer with the given text, then emits the bar's
        // right-click signal for that button index, the same path a real right click takes.
        auto rename = [&](int button, const QString& to) {
            h.s.modal.next = [to](QDialog& d) {
                static_cast<NamePrompt&>(d).edit()->setText(to);
                return int(QDialog::Accepted);
            };
            emit h.w->subcategoryBar()->buttonRightClicked(button);
        };
        // The stored Subcategory comes back as "omega", so the surrounding blanks are dropped; the
        // caption check shows how the bar pads it.
        rename(1, "  omega  ");
        QCOMPARE(h.s.modal.titles.last(), QString("Rename Subcategory"));
        QCOMPARE(h.w->subcategoryBar()->caption(1), QString("omega "));
        QCOMPARE(h.w->bookmarkList().value(Col::Subcategory).toString(), QString("omega"));

        // Renaming zeta's 1 bookmark to the existing alpha merges it with alpha's 12, giving 13
        // rows. After categoryChosen, the bar lists only alpha.
        rename(1, "alpha"); // an existing name: the two merge
        QCOMPARE(h.w->bookmarkList().rowCount(), 13);
        h.w->view().categoryChosen();
        QCOMPARE(barCaptions(*h.w), QStringList({" alpha "}));

        rename(0, "   "); // blanks only change nothing
        QCOMPARE(h.w->bookmarkList().rowCount(), 13);
        QCOMPARE(h.w->subcategoryBar()->caption(0), QString(" alpha "));
    }

    // These settings make login open a "Search Result" tab with 3 rows and hide the bar. The grid
    // tooltip then takes the "Category: ... -> ..." form. Closing the tab removes it and selects
    // A. With note=1, the tooltip lists the address, the description when there is one, a
    // double-click line with the Number, and a Ctrl+click line. Row 4 (Alpha 05) includes "fifth
    // one"; row 0 has no description line.
    void searchResultTabAndHint() {
        MainWindowHarness h;
        QVERIFY(startAsAnn(h, "[ann]\nlast record=1\nlatest=3\nnote=1\n"));
        // the recent list is shown after login
        QCOMPARE(h.w->tabs()->captions(), QStringList({"A", "b", "c", "Search Result"}));
        QCOMPARE(h.w->view().selectedCaption(), QString("Search Result"));
        QVERIFY(h.w->subcategoryBar()->isHidden());
        QCOMPARE(h.w->bookmarkList().rowCount(), 3);
        QVERIFY(h.w->windowTitle().endsWith("in 'Search Result'"));
        QVERIFY(h.w->grid()->toolTip().startsWith("Category: "));
        QVERIFY(h.w->grid()->toolTip().contains(" -> "));
        emit h.w->mainMenu().menu->aboutToShow();
        QVERIFY(h.w->mainMenu().closeSearch->isVisible());

        // closing returns to the Categories
        h.w->mainMenu().closeSearch->trigger();
        QCOMPARE(h.w->tabs()->captions(), QStringList({"A", "b", "c"}));
        QCOMPARE(h.w->view().selectedCaption(), QString("A"));
        QVERIFY(h.w->subcategoryBar()->isVisible());

        // the hint with "note" on
        h.w->grid()->setCurrentIndex(h.w->model()->index(4, 1));
        QCOMPARE(h.w->grid()->toolTip(),
                 QString("http://alpha/5\nfifth one\nDouble click it to browse, Number:5\n"
                         "Ctrl+click to select multi-bookmark"));
        h.w->grid()->setCurrentIndex(h.w->model()->index(0, 1));
        QCOMPARE(h.w->grid()->toolTip(), QString("http://alpha/1\nDouble click it to browse, Number:1\n"
                                                 "Ctrl+click to select multi-bookmark"));
    }

    void rowColours() {
        MainWindowHarness h;
        // With field=name and order=asc, grid row n holds Alpha n+1, so row 1 is Alpha 02. The
        // expected colours come from mark.c and subscribe.c.
        QVERIFY(startAsAnn(h, "[ann]\nfield=name\norder=asc\nmark.c=$000000C0\nsubscribe.c=$00FF0000\n"));
        BookmarkModel* m = h.w->model();
        auto colour = [m](int row) { return m->data(m->index(row, 1), Qt::ForegroundRole).value<QColor>(); };
        QCOMPARE(colour(1), QColor(192, 0, 0)); // Alpha 02: marked
        QCOMPARE(colour(2), QColor(0, 0, 255)); // Alpha 03: marked and subscribed: subscribed wins
        QCOMPARE(colour(3), QColor(0, 0, 255)); // Alpha 04: subscribed
        QVERIFY(colour(0) != QColor(192, 0, 0) && colour(0) != QColor(0, 0, 255));
    }

    // Row 2 (Alpha 03) is marked and subscribed, so aboutToShow offers the undo captions; row 0
    // has neither and offers the plain ones. The sort items are checked for the session's field
    // and order, and only the active field carries an icon. Because number equals i, a descending
    // sort puts Alpha 12 first by name and still first by number, and an ascending sort then puts
    // Alpha 01 first.
    void contextMenuRules() {
        MainWindowHarness h;
        QVERIFY(startAsAnn(h, "[ann]\nfield=name\norder=asc\n"));
        const GridMenu& g = h.w->gridMenu();
        h.w->grid()->setCurrentIndex(h.w->model()->index(2, 1)); // marked and subscribed
        emit g.menu->aboutToShow();
        QCOMPARE(g.subscribe->text(), QString("U&nsubscribe to Sites"));
        QCOMPARE(g.mark->text(), QString("Und&o Mark Bookmarks"));
        QVERIFY(!g.delDuplicates->isVisible());
        QVERIFY(!g.closeSearch->isVisible());
        QVERIFY(g.cut->isVisible() && g.copy->isVisible() && g.paste->isVisible());
        QVERIFY(!g.paste->isEnabled()); // nothing held
        QVERIFY(g.sortTitle->isChecked());
        QVERIFY(g.sortAsc->isChecked());
        QVERIFY(!g.sortRating->isChecked());
        QVERIFY(g.sortTitle->icon().isNull() == false);
        QVERIFY(g.sortRating->icon().isNull());
        h.w->grid()->setCurrentIndex(h.w->model()->index(0, 1));
        emit g.menu->aboutToShow();
        QCOMPARE(g.subscribe->text(), QString("Sub&scribe to Sites"));
        QCOMPARE(g.mark->text(), QString("&Mark Bookmarks"));

        // the sort items reorder the list and are kept for the session
        g.sortDesc->trigger();
        QCOMPARE(h.w->bookmarkList().row(0).text(Col::Title), QString("Alpha 12"));
        g.sortVisits->trigger();
        QCOMPARE(h.w->settings().field, QString("number"));
        QCOMPARE(h.w->bookmarkList().row(0).text(Col::Title), QString("Alpha 12"));
        g.sortAsc->trigger();
        QCOMPARE(h.w->bookmarkList().row(0).text(Col::Title), QString("Alpha 01"));

        // the duplicate search result offers its delete item
        h.w->shownSearch().mode = ListBuilder::SearchMode::Duplicates;
        h.w->tabs()->addTab("Search Result");
        h.w->tabs()->setCurrentIndex(3);
        h.w->view().categoryChosen();
        emit g.menu->aboutToShow();
        QVERIFY(g.delDuplicates->isVisible());
        QVERIFY(g.closeSearch->isVisible());
    }

    // 9,9 does not drag although its length is about 12.7 and its x plus y is 18, while 10 along
    // one axis does. So one axis alone must move 10 pixels.
    void dragStartsAtTenPixels_data() {
        QTest::addColumn<QPoint>("move");
        QTest::addColumn<bool>("drags");
        QTest::newRow("9 right") << QPoint(9, 0) << false;
        QTest::newRow("9 down, 9 right") << QPoint(9, 9) << false;
        QTest::newRow("10 right") << QPoint(10, 0) << true;
        QTest::newRow("10 up") << QPoint(0, -10) << true;
    }
    // startTextDrag is replaced by a recorder, so no real drag begins. When a drag starts, its
    // text must be row 1's address.
    void dragStartsAtTenPixels() {
        QFETCH(QPoint, move);
        QFETCH(bool, drags);
        MainWindowHarness h;
        QVERIFY(startAsAnn(h));
        QStringList dragged;
        h.w->grid()->startTextDrag = [&](const QString& t) { dragged << t; };
        QWidget* vp = h.w->grid()->viewport();
        const QPoint start = h.w->grid()->visualRect(h.w->model()->index(1, 1)).center();
        QTest::mousePress(vp, Qt::LeftButton, Qt::NoModifier, start);
        // QTest::mouseMove takes no button argument, so the held left button is set in this
        // hand-built move event.
        QMouseEvent ev(QEvent::MouseMove, start + move, vp->mapToGlobal(start + move), Qt::NoButton,
                       Qt::LeftButton, Qt::NoModifier);
        QCoreApplication::sendEvent(vp, &ev);
        QTest::mouseRelease(vp, Qt::LeftButton, Qt::NoModifier, start + move);
        QCOMPARE(dragged,
                 drags ? QStringList({h.w->bookmarkList().row(1).text(Col::Address)}) : QStringList());
    }

    // With nothing else selected, rowsToActOn returns only the current row. Ctrl-clicks on 7 and
    // then 1 add those rows, and the result comes back ascending as 1, 4, 7. selectAll then gives
    // all 12.
    void selectionRule() {
        MainWindowHarness h;
        QVERIFY(startAsAnn(h));
        BookmarkGrid* g = h.w->grid();
        g->setCurrentIndex(h.w->model()->index(4, 1));
        QCOMPARE(g->rowsToActOn(), QList<int>({4}));
        QTest::mouseClick(g->viewport(), Qt::LeftButton, Qt::ControlModifier,
                          g->visualRect(h.w->model()->index(7, 1)).center());
        QTest::mouseClick(g->viewport(), Qt::LeftButton, Qt::ControlModifier,
                          g->visualRect(h.w->model()->index(1, 1)).center());
        QCOMPARE(g->rowsToActOn(), QList<int>({1, 4, 7}));
        h.w->gridMenu().selectAll->trigger();
        QCOMPARE(g->rowsToActOn().size(), 12);
    }

    // A right click on a tab opens the Category editor once the click has been delivered: a rename
    // there rebuilds the tabs, the clicked one included, without harm. A right click on a Subcategory
    // button renames that Subcategory only.
    void rightClicksOnTabsAndButtons() {
        MainWindowHarness h;
        QVERIFY(startAsAnn(h));
        // This handler runs while the Category editor is open. It queues "Renamed" for the
        // NamePrompt, renames list row 1 (b) and accepts. b then leaves the tabs and "Renamed"
        // sorts last.
        h.expectDialog([&h](QDialog& d) {
            auto& editor = static_cast<CategoryEditor&>(d);
            h.s.modal.next = [](QDialog& p) {
                static_cast<NamePrompt&>(p).edit()->setText("Renamed");
                return int(QDialog::Accepted);
            };
            editor.categoryList()->setCurrentRow(1); // b
            editor.renameCategory();
            return int(QDialog::Accepted);
        });
        QTest::mouseClick(h.w->tabs()->tabButton(1), Qt::RightButton);
        // QTRY_COMPARE waits because the editor opens only after the click has been delivered.
        QTRY_COMPARE(h.w->tabs()->captions(), QStringList({"A", "c", "Renamed"}));
        // Runs pending deleteLater deletions now, so objects dropped by the rebuild are gone
        // before the next clicks.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);

        const int shown = int(h.s.modal.titles.size());
        h.s.modal.next = [](QDialog& p) {
            static_cast<NamePrompt&>(p).edit()->setText("omega");
            return int(QDialog::Accepted);
        };
        QAbstractButton* zeta = h.w->subcategoryBar()->button(1);
        const QPoint at = zeta->rect().center();
        // Press, context-menu event and release are sent by hand, since QTest::mouseClick sends no
        // QContextMenuEvent. The stored Subcategories of A must then be alpha and omega.
        QTest::mousePress(zeta, Qt::RightButton, Qt::NoModifier, at);
        QContextMenuEvent menu(QContextMenuEvent::Mouse, at, zeta->mapToGlobal(at));
        QApplication::sendEvent(zeta, &menu);
        QTest::mouseRelease(zeta, Qt::RightButton, Qt::NoModifier, at);
        QTRY_COMPARE(int(h.s.modal.titles.size()), shown + 1);
        QCOMPARE(h.s.modal.titles.last(), QString("Rename Subcategory"));
        QCOMPARE(h.stored("select distinct child_name from my_address where main_name = 'A' order by 1"),
                 QStringList({"alpha", "omega"}));
        // After 50 ms the dialog count is checked again, so a late Category editor opening would
        // still be caught.
        QTest::qWait(50);
        QCOMPARE(int(h.s.modal.titles.size()), shown + 1); // the editor did not come as well
    }

    // Choosing another user and cancelling the login leaves nothing of the previous user in sight or
    // in reach: no tabs, no tray entries, no published results, no typed search text.
    void anotherUserCancelledLeavesNothingBehind() {
        // Builds up ann's state first: typed search text, a search whose rows reach result.ini,
        // and tray entries. Choosing bob and cancelling must clear all of it. browseFlagged(false)
        // must then launch nothing, which shows as an empty shell call list.
        MainWindowHarness h;
        QVERIFY(startAsAnn(h, "[ann]\nnote=1\n"));
        h.w->search().dialog().keywordBox()->setEditText("alpha");
        h.w->search().automationSearch("alpha", 1, [](const SearchCommands::Rows&, const QString&) {});
        QVERIFY(h.w->hasSearchResult());
        QVERIFY(h.dir.read("result.ini").contains("Alpha"));
        QVERIFY(!h.w->trayMenu()->actions().isEmpty());
        h.loginWith(QString()); // the login is cancelled
        h.w->userBox()->setCurrentIndex(h.w->userBox()->findText("bob"));
        h.w->chooseUser();
        QVERIFY(!h.w->isLoggedIn());
        QCOMPARE(h.w->tabs()->count(), 0);
        QVERIFY(!h.w->grid()->isVisible());
        QVERIFY(h.w->trayMenu()->actions().isEmpty());
        QVERIFY(!h.dir.read("result.ini").contains("Alpha"));
        QCOMPARE(h.w->search().dialog().keywordBox()->currentText(), QString());
        // nothing of ann's opens from a command meant for the tray
        h.w->browsing().browseFlagged(false);
        QCOMPARE(h.s.shell.calls, QStringList());
    }

    // A Category name thousands of characters long (from another tool) does not widen the window
    // past the screen.
    void longNameKeepsTheWindowOnTheScreen() {
        // A standalone TabStrip is enough here. A 3000-character caption must keep both size hints
        // under 1024 pixels, while caption(1) still returns all 3000 characters.
        TabStrip tabs;
        tabs.addTab("Short");
        tabs.addTab(QString(3000, 'W'));
        tabs.show();
        QVERIFY(tabs.minimumSizeHint().width() < 1024);
        QVERIFY(tabs.sizeHint().width() < 1024);
        QCOMPARE(tabs.caption(1).size(), 3000); // the name itself stays whole
    }

    // A title column wider than the grid: going from row to row keeps the rating in sight.
    void goingToARowKeepsTheRatingInSight() {
        // title.w=900 makes the title column wider than the grid, so the horizontal scroll bar has
        // range. Going to the title cell of rows 5, 11 and 0 must leave the scroll value at 0 and
        // the rating column at x 0, rather than scrolling right toward the title.
        MainWindowHarness h;
        QVERIFY(startAsAnn(h, "[ann]\ntitle.w=900\n"));
        BookmarkGrid* grid = h.w->grid();
        QVERIFY(grid->horizontalScrollBar()->maximum() > 0);
        for (int row : {5, 11, 0}) {
            grid->setCurrentIndex(h.w->model()->index(row, BookmarkModel::Title));
            QCOMPARE(grid->horizontalScrollBar()->value(), 0);
            QCOMPARE(grid->columnViewportPosition(BookmarkModel::Rating), 0);
        }
    }

    // The standard keys: each acts as its menu item does, and the menus show them.
    void standardKeys() {
        MainWindowHarness h;
        QVERIFY(startAsAnn(h));
        MainWindow& w = *h.w;
        w.activateWindow();
        // Shortcuts reach the grid only once the window is active, so the test waits for that
        // before sending keys.
        QVERIFY(QTest::qWaitForWindowActive(&w));
        QWidget* grid = w.grid();
        grid->setFocus();
        QCOMPARE(w.gridMenu().del->shortcut(), QKeySequence(QKeySequence::Delete));
        QCOMPARE(w.gridMenu().add->shortcut(), QKeySequence(QKeySequence::New));
        QCOMPARE(w.gridMenu().edit->shortcut(), QKeySequence(Qt::Key_F2));
        QCOMPARE(w.mainMenu().browseNew->shortcut(), QKeySequence(Qt::Key_Return));

        // Ctrl+PageDown moves from A to b, and Ctrl+PageUp moves back to A.
        QTest::keyClick(grid, Qt::Key_PageDown, Qt::ControlModifier);
        QCOMPARE(w.view().selectedCaption(), QString("b"));
        QTest::keyClick(grid, Qt::Key_PageUp, Qt::ControlModifier);
        QCOMPARE(w.view().selectedCaption(), QString("A"));
        grid->setFocus();

        // The delete confirmation is answered No, so the row stays and only the question's text is
        // checked.
        h.s.messages.answer(MsgAnswer::No);
        QTest::keyClick(grid, Qt::Key_Delete);
        QCOMPARE(h.s.messages.texts().last(), QString("Do you want to delete the 1 bookmarks?"));

        QStringList opened;
        h.s.modal.next = [&opened](QDialog& d) {
            opened << d.windowTitle();
            return int(QDialog::Rejected);
        };
        QTest::keyClick(grid, Qt::Key_F2);
        h.s.modal.next = [&opened](QDialog& d) {
            opened << d.windowTitle();
            return int(QDialog::Rejected);
        };
        QTest::keyClick(grid, Qt::Key_N, Qt::ControlModifier);
        // F2 and Ctrl+N must each open exactly one dialog, and each is cancelled.
        QCOMPARE(opened.size(), 2);

        QTest::keyClick(grid, Qt::Key_Return);
        QCOMPARE(h.s.shell.calls.size(), 1);
        // Return browses the current bookmark: one launch, and Alpha 01's number goes from 1, as
        // fillStore set it, to 2.
        QCOMPARE(h.stored("select number from my_address where name = 'Alpha 01'"), QStringList({"2"}));

        QTest::keyClick(grid, Qt::Key_C, Qt::ControlModifier);
        QTest::keyClick(grid, Qt::Key_V, Qt::ControlModifier);
        // Ctrl+C then Ctrl+V pastes a copy, so two stored rows carry the name Alpha 01.
        QCOMPARE(h.stored("select count(*) from my_address where name = 'Alpha 01'"), QStringList({"2"}));

        QSignalSpy ended(&w, &MainWindow::exitRequested);
        QTest::keyClick(grid, Qt::Key_Q, Qt::ControlModifier);
        QCOMPARE(ended.count(), 1);
    }

    // Tabs and Subcategory buttons are readable in a light and in a dark desktop palette (contrast at
    // least 4.5:1, computed from the colours they are drawn with), and the selected ones stand out;
    // a colour the user chose still applies.
    void readableInLightAndDarkPalettes() {
        // Runs the same checks under the style's standard palette and under a hand-built dark one.
        // Each tab's drawn text must reach 4.5:1 on its background, as must the palette's Text on
        // Base and ButtonText on Button. Every grid cell's foreground must reach 4.5:1 on the
        // grid's Base. The rating colour must keep hue 0 at full saturation, and the subscribed
        // Alpha 04 must keep hue 60. The application palette is restored before the custom tab
        // colour check.
        MainWindowHarness h;
        QVERIFY(startAsAnn(h));
        QPalette dark;
        for (auto [role, colour] : {std::pair{QPalette::Window, "#353535"},
                                    {QPalette::WindowText, "#f0f0f0"},
                                    {QPalette::Base, "#1e1e1e"},
                                    {QPalette::Text, "#f0f0f0"},
                                    {QPalette::Button, "#3c3c3c"},
                                    {QPalette::ButtonText, "#f0f0f0"},
                                    {QPalette::Highlight, "#2a82da"},
                                    {QPalette::HighlightedText, "#ffffff"},
                                    {QPalette::Mid, "#505050"}})
            dark.setColor(role, QColor(colour));
        const QPalette before = QApplication::palette();
        for (const QPalette& p : {QApplication::style()->standardPalette(), dark}) {
            QApplication::setPalette(p);
            // Lets the widgets handle the palette change before their colours are read.
            QCoreApplication::processEvents();
            const TabStrip* tabs = h.w->tabs();
            for (int i = 0; i < tabs->count(); ++i) {
                const auto [text, back] = tabs->tabColours(i);
                QVERIFY2(contrast(text, back) >= 4.5, qPrintable(text.name() + " on " + back.name()));
            }
            // Tab 0 is current after login, so different backgrounds for tabs 0 and 1 show that
            // the selection stands out.
            QVERIFY(tabs->tabColours(0).second != tabs->tabColours(1).second);
            // the bar's buttons: pressed on the base, the others as buttons
            QVERIFY(contrast(p.color(QPalette::Text), p.color(QPalette::Base)) >= 4.5);
            QVERIFY(contrast(p.color(QPalette::ButtonText), p.color(QPalette::Button)) >= 4.5);
            // the grid's rows, plain, marked, subscribed, in the colours they come with (a red rating,
            // red marked rows, light yellow subscribed rows), on the grid's background
            const BookmarkModel* m = h.w->model();
            const QColor back = h.w->grid()->palette().color(QPalette::Base);
            QCOMPARE(back, p.color(QPalette::Base));
            for (int row = 0; row < m->rowCount(); ++row)
                for (int column = 0; column < BookmarkModel::ColumnCount; ++column) {
                    QColor text = m->data(m->index(row, column), Qt::ForegroundRole).value<QColor>();
                    // An invalid colour means the model leaves the foreground to the palette, so
                    // Text is what gets drawn.
                    if (!text.isValid()) text = p.color(QPalette::Text);
                    QVERIFY2(contrast(text, back) >= 4.5, qPrintable(QString("row %1, column %2: %3 on %4")
                                                                         .arg(row)
                                                                         .arg(column)
                                                                         .arg(text.name(), back.name())));
                }
            // still red and still yellow, as near to the colours as can be read
            const QColor rating =
                m->data(m->index(0, BookmarkModel::Rating), Qt::ForegroundRole).value<QColor>();
            // Qt gives saturation in 0 to 255, so 255 means fully saturated; hue 0 is red.
            QVERIFY2(rating.hslHue() == 0 && rating.hslSaturation() == 255, qPrintable(rating.name()));
            const QModelIndex subscribed =
                m->match(m->index(0, BookmarkModel::Title), Qt::DisplayRole, "Alpha 04").value(0);
            QVERIFY(subscribed.isValid());
            const QColor yellow = m->data(subscribed, Qt::ForegroundRole).value<QColor>();
            QVERIFY2(yellow.hslHue() == 60, qPrintable(yellow.name()));
        }
        QApplication::setPalette(before);
        // a colour of the user's own stays
        h.w->tabs()->setTabFonts(QFont(), QColor(Qt::darkGreen), QFont(), QColor());
        QCOMPARE(h.w->tabs()->tabColours(h.w->tabs()->currentIndex()).first, QColor(Qt::darkGreen));
    }
};

QUORVEL_GUI_TEST_MAIN(NavigationTest)
#include "test_navigation.moc"
