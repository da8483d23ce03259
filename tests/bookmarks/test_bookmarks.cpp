/*
 * Exercises the bookmark commands end to end through a harness that starts the main window on a
 * throwaway store, scripts each modal dialog and answers each message box. fillStore seeds the
 * accounts and rows, and startAs picks the user and password the login will use before the window
 * starts. Any dialog a click opens is worked by a callback placed in h.s.modal.next before that
 * click. Each outcome is checked twice: on the window's list, tabs and title, and by plain SQL on
 * my_address, so a change that only the screen shows is caught.
 */
#include "app/Application.h"
#include "bookmarks/BookmarkCommands.h"
#include "bookmarks/BookmarkDialog.h"
#include "bookmarks/NamePrompt.h"
#include "platform/Failure.h"
#include "store/Compaction.h"
#include "store/RowCommands.h"
#include "support/MainWindowHarness.h"
#include "support/TestEnv.h"
#include "support/WidgetTexts.h"
#include "views/BookmarkModel.h"
#include "views/CategoryNavigation.h"
#include "views/TabStrip.h"

#include <QComboBox>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QToolButton>

namespace {
// Seeds ann with four rows (News/Daily: Paper and Radio, News/Weekly: Magazine, Work/Docs: Manual)
// and bob with none; the tests expect ann to open on a two-row list.
void fillStore(MainWindowHarness& h) {
    Database db;
    db.open(h.dir.path());
    addAccount(db, "ann", "pw");
    addAccount(db, "bob", "pw");
    addBookmark(db, {"ann", "News", "Daily", "Paper", "http://paper/"});
    addBookmark(db, {"ann", "News", "Daily", "Radio", "http://radio/"});
    addBookmark(db, {"ann", "News", "Weekly", "Magazine", "http://mag/"});
    addBookmark(db, {"ann", "Work", "Docs", "Manual", "http://manual/"});
}

// Queries the store's files in the harness folder by path, so a check sees what was written rather
// than what the window's list holds.
QStringList stored(MainWindowHarness& h, const QString& sql) {
    return storedValues(h.dir.path(), sql);
}

// Answers the next one-line prompt with a text.
void promptAnswer(MainWindowHarness& h, const QString& text) {
    // Replaces whatever handler was queued; the cast assumes the next modal really is a
    // NamePrompt, and the answer is always Accepted, even for an empty text.
    h.s.modal.next = [text](QDialog& d) {
        static_cast<NamePrompt&>(d).edit()->setText(text);
        return int(QDialog::Accepted);
    };
}
} // namespace

// Each slot builds its own harness, so no store, settings or queued handler carries over from one
// test to the next.
class BookmarksTest : public QObject {
    Q_OBJECT

    bool startAs(MainWindowHarness& h, const QString& user) {
        // Seeding comes first, since the settings name a user whom the store must already hold.
        fillStore(h);
        h.settingsFile("last user=" + user.toUtf8() + "\n");
        h.loginWith("pw");
        // True only when the window both started and finished the login; a wrong password gives
        // false rather than a half-started window.
        return h.start() && h.w->isLoggedIn();
    }

    // Works the next add/edit dialog with a callback; the dialog's result is what its buttons set.
    static void drive(MainWindowHarness& h, std::function<void(BookmarkDialog&)> work) {
        // The cast assumes the next modal is the add/edit dialog; returning d.result() lets a Save
        // that accepts and a Cancel that rejects flow through unchanged.
        h.s.modal.next = [work](QDialog& d) {
            work(static_cast<BookmarkDialog&>(d));
            return d.result();
        };
    }
    // Runs Add with a callback that works the dialog.
    void add(MainWindowHarness& h, std::function<void(BookmarkDialog&)> work) {
        // The handler must be queued before the click, because the click is what opens the dialog.
        drive(h, std::move(work));
        h.w->addButton()->click();
    }

  private slots:
    void addWhileViewingSubcategory() {
        MainWindowHarness h;
        QVERIFY(startAs(h, "ann"));
        // News lists Daily and then Weekly, so button 1 picks Weekly, and the dialog starts on the
        // Category and Subcategory being viewed.
        h.w->subcategoryBar()->button(1)->click(); // News / Weekly
        add(h, [&](BookmarkDialog& d) {
            QCOMPARE(d.windowTitle(), QString("Add Bookmark   User:ann"));
            QCOMPARE(d.saveButton()->text(), QString("&Add"));
            QCOMPARE(itemTexts(d.categoryBox()), QStringList({"News", "Work"}));
            QCOMPARE(d.categoryBox()->currentText(), QString("News"));
            QCOMPARE(itemTexts(d.subcategoryBox()), QStringList({"Daily", "Weekly"}));
            QCOMPARE(d.subcategoryBox()->currentText(), QString("Weekly"));
            QCOMPARE(d.ratingBox()->currentText(), QString("A"));
            QVERIFY(!d.markBox()->isChecked() && !d.subscribeBox()->isChecked());
            QVERIFY(d.titleEdit()->text().isEmpty());
            QVERIFY(!h.w->addButton()->isEnabled()); // no second add while this one is open
            d.titleEdit()->setText("Journal");
            d.contentEdit()->setPlainText("http://journal/");
            // Index 2 of the rating box is stored as mylevel 'AAA', against the default 'A'.
            d.ratingBox()->setCurrentIndex(2);
            d.saveButton()->click();
        });
        QVERIFY(h.w->addButton()->isEnabled());
        // The query joins rating, Category/Subcategory and the two flags; 'AAA News/Weekly 00'
        // says both boxes stayed unchecked.
        QCOMPARE(
            stored(h,
                   "select mylevel || ' ' || main_name || '/' || child_name || ' ' || yncheck || yndz from "
                   "my_address where name = 'Journal'"),
            QStringList({"AAA News/Weekly 00"}));
        QCOMPARE(h.w->bookmarkList().value(Col::Title).toString(), QString("Journal"));
        // Weekly now holds Magazine and Journal, and the new row is the current one: 1 of 2.
        QCOMPARE(h.w->windowTitle(), QString("V2.11  Current/Total: 1/2 in 'Weekly'"));
    }

    void firstBookmarkOfAUser() {
        MainWindowHarness h;
        QVERIFY(startAs(h, "bob"));
        // bob has no rows, so the title carries no count and no Category.
        QCOMPARE(h.w->windowTitle(), QString("V2.11    No bookmark"));
        add(h, [&](BookmarkDialog& d) {
            QCOMPARE(d.categoryBox()->count(), 0);
            QCOMPARE(d.subcategoryBox()->count(), 0);
            d.titleEdit()->setText("First");
            d.contentEdit()->setPlainText("http://first/");
            d.saveButton()->click(); // no Category or Subcategory yet
            // Exactly one message: the save is refused, and the dialog stays open with its input.
            QCOMPARE(h.s.messages.texts(), QStringList({BookmarkDialog::fillInMessage()}));
            QCOMPARE(d.titleEdit()->text(), QString("First")); // everything entered is kept
            // Even padded with spaces, the caption that search results use as a tab is not taken
            // as a Category.
            promptAnswer(h, "  Search Result ");
            d.addCategory();
            QCOMPARE(d.categoryBox()->count(), 0); // refused without a word
            promptAnswer(h, "Home");
            d.addCategory();
            promptAnswer(h, "Start");
            d.addSubcategory();
            d.saveButton()->click();
        });
        // The name prompts add no messages, so the refused save is still the only one shown.
        QCOMPARE(h.s.messages.shown.size(), 1);
        QCOMPARE(h.w->tabs()->captions(), QStringList({"Home"}));
        QCOMPARE(h.w->bookmarkList().value(Col::Title).toString(), QString("First"));
        QCOMPARE(stored(h, "select main_name || '/' || child_name from my_address where user = 'bob'"),
                 QStringList({"Home/Start"}));
    }

    void categoryNamesInTheDialog() {
        MainWindowHarness h;
        QVERIFY(startAs(h, "ann"));
        add(h, [&](BookmarkDialog& d) {
            promptAnswer(h, "search result"); // another letter case is a name like any other
            d.addCategory();
            QCOMPARE(itemTexts(d.categoryBox()), QStringList({"News", "Work", "search result"}));
            promptAnswer(h, "work"); // an existing name selects the existing entry
            d.addCategory();
            QCOMPARE(itemTexts(d.categoryBox()), QStringList({"News", "Work", "search result", "work"}));
            QCOMPARE(d.categoryBox()->currentIndex(), 1);
            QCOMPARE(d.subcategoryBox()->count(), 0);
            promptAnswer(h, "Docs");
            d.addSubcategory();
            d.titleEdit()->setText("Sample");
            d.contentEdit()->setPlainText("http://sample/");
            d.saveButton()->click();
            // Work already existed, so no Category was created; the row went outside the viewed
            // News, so the view moves to follow it.
            QVERIFY(!d.newCategory());
            QVERIFY(d.moved());
        });
        QCOMPARE(h.w->view().selectedCaption(), QString("Work"));
        QCOMPARE(h.w->bookmarkList().value(Col::Title).toString(), QString("Sample"));
    }

    void editMovesLastBookmarkOutOfItsCategory() {
        MainWindowHarness h;
        QVERIFY(startAs(h, "ann"));
        // Tab 0 is News, tab 1 Work.
        h.w->tabs()->tabButton(1)->click(); // Work / Docs: one Bookmark
        drive(h, [](BookmarkDialog& d) {
            QCOMPARE(d.windowTitle(), QString("Edit Bookmark   User:ann"));
            QCOMPARE(d.saveButton()->text(), QString("Sa&ve"));
            QCOMPARE(d.titleEdit()->text(), QString("Manual"));
            d.categoryBox()->setCurrentIndex(0);
            // setCurrentIndex alone does not emit activated in Qt, so the test emits it to make
            // the dialog refill the Subcategory list as a user's choice would.
            emit d.categoryBox()->activated(0); // News: the Subcategory list refills
            d.saveButton()->click();
        });
        h.w->editButton()->click();
        // Manual was Work's only row, so moving it leaves Work empty and its tab goes.
        QCOMPARE(h.w->tabs()->captions(), QStringList({"News"}));
        QCOMPARE(h.w->bookmarkList().value(Col::Title).toString(), QString("Manual"));
        // After the refill, Daily is the Subcategory the saved row takes.
        QCOMPARE(h.w->bookmarkList().value(Col::Subcategory).toString(), QString("Daily"));

        // an edit of the title alone stays on the edited row
        drive(h, [](BookmarkDialog& d) {
            d.titleEdit()->setText("Manual v2");
            d.saveButton()->click();
        });
        h.w->editButton()->click();
        QCOMPARE(h.w->bookmarkList().value(Col::Title).toString(), QString("Manual v2"));
        // One row only: the edit updated Manual in place instead of adding a copy.
        QCOMPARE(stored(h, "select count(*) from my_address where name like 'Manual%'"), QStringList({"1"}));
    }

    void cancelAfterAdd() {
        MainWindowHarness h;
        QVERIFY(startAs(h, "ann"));
        // Row 1 of the Daily list, so the check below proves the current row did not jump back to
        // the first one.
        h.w->grid()->setCurrentIndex(h.w->model()->index(1, 1));
        const QString current = h.w->bookmarkList().value(Col::Title).toString();
        add(h, [](BookmarkDialog& d) {
            d.titleEdit()->setText("Never");
            d.contentEdit()->setPlainText("http://never/");
            d.cancelButton()->click();
        });
        // Still the four seeded rows, and the list is back in Browse: a cancelled add leaves no
        // half-made row behind.
        QCOMPARE(stored(h, "select count(*) from my_address"), QStringList({"4"}));
        QCOMPARE(h.w->bookmarkList().rowCount(), 2);
        QCOMPARE(h.w->bookmarkList().value(Col::Title).toString(), current);
        QCOMPARE(h.w->bookmarkList().state(), BookmarkList::State::Browse);
    }

    void pendingRequestFillsTheAddAfterLogin() {
        MainWindowHarness h;
        fillStore(h);
        h.settingsFile("last user=ann\n");
        // An empty password makes the start-up login fail, so the window runs with nobody logged
        // in.
        h.loginWith(QString());
        QVERIFY(h.start());
        QVERIFY(!h.w->isLoggedIn());
        h.w->automationCommands().add("http://browser/page",
                                      "From the browser"); // nobody logged in: it waits
        QVERIFY(h.w->waitingPage());
        QCOMPARE(h.w->waitingPage()->title, QString("From the browser"));

        QString seenTitle, seenUrl;
        // modal.next holds one handler, so the add dialog's handler is queued from inside the
        // login handler, after the login dialog has taken its own.
        h.s.modal.next = [&](QDialog& d) {
            static_cast<LoginDialog&>(d).passwordEdit()->setText("pw");
            drive(h, [&](BookmarkDialog& a) {
                seenTitle = a.titleEdit()->text();
                seenUrl = a.contentEdit()->toPlainText();
                a.saveButton()->click();
            });
            return int(QDialog::Accepted);
        };
        // Choosing ann again opens the login; once it succeeds the waiting page opens an add
        // dialog filled with its title and address.
        h.w->userBox()->setCurrentIndex(h.w->userBox()->findText("ann"));
        h.w->chooseUser();
        QCOMPARE(seenTitle, QString("From the browser"));
        QCOMPARE(seenUrl, QString("http://browser/page"));
        QVERIFY(!h.w->waitingPage());
        QVERIFY(!h.w->settings().alwaysOnTop); // only for the moment of the add
        QCOMPARE(stored(h, "select count(*) from my_address where name = 'From the browser'"),
                 QStringList({"1"}));
    }

    void deleteLastRowsOfSubcategoryAndCategory() {
        MainWindowHarness h;
        QVERIFY(startAs(h, "ann"));
        h.w->subcategoryBar()->button(1)->click(); // News / Weekly: one row
        // Weekly holds only Magazine, so this delete empties the Subcategory.
        h.s.messages.answer(MsgAnswer::Yes);
        h.w->delButton()->click();
        QCOMPARE(h.s.messages.texts().last(), QString("Do you want to delete the 1 bookmarks?"));
        QCOMPARE(h.s.messages.shown.last().icon, MsgIcon::Warning);
        // Only the Daily button is left, and the view falls back to the Category as a whole.
        QCOMPARE(h.w->subcategoryBar()->count(), 1); // the Weekly button is gone
        QCOMPARE(h.w->view().selectedCaption(), QString("News"));

        h.w->tabs()->tabButton(1)->click(); // Work
        h.s.messages.answer(MsgAnswer::No);
        h.w->delButton()->click();
        // Answering No left Work's row in place; the Yes that follows removes it and with it the
        // Work tab.
        QCOMPARE(stored(h, "select count(*) from my_address where main_name = 'Work'"), QStringList({"1"}));
        h.s.messages.answer(MsgAnswer::Yes);
        h.w->delButton()->click();
        QCOMPARE(h.w->tabs()->captions(), QStringList({"News"}));
        QCOMPARE(h.w->view().selectedCaption(), QString("News"));

        // two selected rows: both go, after one question naming both
        h.w->gridMenu().selectAll->trigger();
        h.s.messages.answer(MsgAnswer::Yes);
        h.w->gridMenu().del->trigger();
        QCOMPARE(h.s.messages.texts().last(), QString("Do you want to delete the 2 bookmarks?"));
        QCOMPARE(stored(h, "select count(*) from my_address where user = 'ann'"), QStringList({"0"}));
        // ann has nothing left, so the title falls back to the empty form.
        QCOMPARE(h.w->windowTitle(), QString("V2.11    No bookmark"));
    }

    // A delete deletes the rows its question named: while the question is open nothing from outside
    // opens an add over it, and rows that arrive meanwhile move nothing.
    void deleteTakesTheRowsItAskedAbout() {
        MainWindowHarness h;
        QVERIFY(h.startAsAnn(
            [](Database& db) {
                addBookmark(db, {"ann", "News", "Daily", "Bravo news", "http://bravo/"});
                addBookmark(db, {"ann", "News", "Daily", "Zulu news", "http://zulu/"});
            },
            "[ann]\nfield=name\norder=asc\n"));
        h.w->grid()->setCurrentIndex(h.w->model()->index(1, 1)); // Zulu news
        QCOMPARE(h.w->bookmarkList().value(Col::Title).toString(), QString("Zulu news"));
        // Dialogs seen so far, to show below that the question added none.
        const int dialogs = int(h.s.modal.titles.size());
        h.s.messages.answer(MsgAnswer::Yes);
        // The handler clears itself first, so the messages it leads to do not run it again.
        h.s.messages.onShow = [&h](const QString&) {
            h.s.messages.onShow = nullptr;
            h.w->automationCommands().add("http://new/", "Alpha news"); // stays pending
            // 'Aardvark' sorts first, so once the list reopens Bravo sits at row 1; a delete that
            // went by row number would take Bravo instead of Zulu.
            addBookmark(h.w->database(), {"ann", "News", "Daily", "Aardvark", "http://a/"});
            h.w->bookmarkList().open(); // the rows move down by one
        };
        h.w->delButton()->click();
        QCOMPARE(int(h.s.modal.titles.size()), dialogs); // no add dialog opened over the question
        // Zulu is gone, Bravo stays, and Aardvark came in while the question was open.
        QCOMPARE(stored(h, "select name from my_address order by name"),
                 QStringList({"Aardvark", "Bravo news"}));
    }

    void markMixedSelection() {
        MainWindowHarness h;
        fillStore(h);
        {
            Database db;
            db.open(h.dir.path());
            // Radio marked, Paper clear: a selection with both states.
            db.exec("update my_address set yncheck = 1 where name = 'Radio'");
        }
        h.settingsFile("last user=ann\n[ann]\nfield=name\norder=asc\n");
        h.loginWith("pw");
        QVERIFY(h.start());
        BookmarkGrid* g = h.w->grid();
        // rows: Paper (clear), Radio (marked); the current row is Radio
        g->selectAll();
        // Setting the current row can narrow the selection, hence the second selectAll.
        g->setCurrentIndex(h.w->model()->index(1, 1));
        g->selectAll();
        QCOMPARE(h.w->bookmarkList().value(Col::Title).toString(), QString("Radio"));
        // Mark follows the current row: Radio was marked, so every selected row is cleared, and
        // both flags end at 0.
        h.w->gridMenu().mark->trigger();
        QCOMPARE(
            stored(h, "select yncheck from my_address where main_name = 'News' and child_name = 'Daily'"),
            QStringList({"0", "0"}));
        // Neither row was subscribed, so both become 1.
        h.w->gridMenu().subscribe->trigger();
        QCOMPARE(stored(h, "select yndz from my_address where main_name = 'News' and child_name = 'Daily'"),
                 QStringList({"1", "1"}));
    }

    void deleteDuplicates() {
        MainWindowHarness h;
        fillStore(h);
        {
            Database db;
            db.open(h.dir.path());
            // ann now has seven rows: three named Paper, plus Radio and the lowercase radio.
            addBookmark(db, {"ann", "News", "Daily", "Paper", "http://paper2/"});
            addBookmark(db, {"ann", "Work", "Docs", "Paper", "http://paper3/"});
            addBookmark(db, {"ann", "Work", "Docs", "radio", "http://radio2/"});
        }
        h.settingsFile("last user=ann\n");
        h.loginWith("pw");
        QVERIFY(h.start());
        // The mode is set before the tab is chosen, since choosing it is what builds the list.
        h.w->shownSearch().mode = ListBuilder::SearchMode::Duplicates;
        h.w->tabs()->addTab("Search Result");
        // Tabs 0 and 1 are News and Work, so the new tab is index 2.
        h.w->tabs()->setCurrentIndex(2);
        h.w->view().categoryChosen();
        // The search groups names without regard to letter case, hence five rows.
        QCOMPARE(h.w->bookmarkList().rowCount(), 5); // Paper x3, Radio and radio
        h.s.messages.answer(MsgAnswer::Yes);
        h.w->gridMenu().delDuplicates->trigger();
        QCOMPARE(h.s.messages.texts(), QStringList({"Do you want to delete duplication bookmarks?",
                                                    "Delete duplication bookmarks succeeds!"}));
        QCOMPARE(stored(h, "select name from my_address where user = 'ann' order by id"),
                 QStringList({"Paper", "Radio", "Magazine", "Manual", "radio"}));
        // The search tab is removed once the delete is done.
        QCOMPARE(h.w->tabs()->captions(), QStringList({"News", "Work"})); // back to the Categories

        // only letter-case duplicates left: nothing to delete, nothing sent to the store
        h.w->tabs()->addTab("Search Result");
        h.w->tabs()->setCurrentIndex(2);
        h.w->view().categoryChosen();
        QCOMPARE(h.w->bookmarkList().rowCount(), 2);
        h.s.messages.answer(MsgAnswer::Yes);
        h.w->gridMenu().delDuplicates->trigger();
        QCOMPARE(h.s.messages.texts().last(), QString("Delete duplication bookmarks succeeds!"));
        QCOMPARE(stored(h, "select count(*) from my_address where user = 'ann'"), QStringList({"5"}));
    }

    // After a switch to a user without Bookmarks, nothing of the first user's list can be reached.
    void otherUsersRowsAreOutOfReach() {
        MainWindowHarness h;
        QVERIFY(startAs(h, "ann"));
        QCOMPARE(h.w->bookmarkList().rowCount(), 2);
        // The switch opens a new login, so it needs a password again.
        h.loginWith("pw");
        h.w->userBox()->setCurrentIndex(h.w->userBox()->findText("bob"));
        h.w->chooseUser();
        QVERIFY(h.w->isLoggedIn());
        QCOMPARE(h.w->bookmarkList().rowCount(), 0);
        // bob's Add is opened and cancelled, so the checks below run after a dialog has come and
        // gone.
        add(h, [](BookmarkDialog& d) { d.cancelButton()->click(); });
        // The grid still holds ann's rows; moving it must not enable anything or bring those rows
        // back.
        h.w->grid()->setCurrentIndex(h.w->model()->index(0, 1)); // the hidden grid moves
        QVERIFY(!h.w->delButton()->isEnabled());
        QVERIFY(!h.w->editButton()->isEnabled());
        QCOMPARE(h.w->bookmarkList().rowCount(), 0);
        // Called directly, past the disabled buttons; no question and no message means nothing was
        // targeted.
        h.w->bookmarks().deleteBookmarks();
        h.w->bookmarks().editBookmark();
        QVERIFY(h.s.messages.shown.isEmpty());
        QCOMPARE(stored(h, "select count(*) from my_address where user = 'ann'"), QStringList({"4"}));

        // the statements themselves bind the user: a stale id changes nothing of another user's
        Database db;
        db.open(h.dir.path());
        const qint64 annId =
            storedValues(h.dir.path(), "select id from my_address where user = 'ann'")[0].toLongLong();
        // Zero rows deleted: the id is ann's, and the statement also requires user bob.
        QCOMPARE(RowCommands::deleteIds(db, "bob", {annId}), 0);
        QVERIFY(!RowCommands::countVisit(db, "bob", annId, QDateTime::currentDateTime()));
        BookmarkList list(db);
        list.setOwner("bob");
        // A list owned by bob but opened on a statement that selects ann's rows; its post must
        // refuse to write.
        list.setStatement(Statement("select * from my_address where user = 'ann'"));
        list.open();
        list.edit();
        list.setValue(Col::Title, "Taken");
        QVERIFY_THROWS_EXCEPTION(Failure, list.post());
        QCOMPARE(stored(h, "select count(*) from my_address where name = 'Taken'"), QStringList({"0"}));
    }

    // A write the store refuses leaves the list ready for the next command.
    void refusedWriteLeavesTheListUsable() {
        MainWindowHarness h;
        QVERIFY(startAs(h, "ann"));
        h.w->database().exec(Statement("pragma query_only = 1")); // every write is refused
        QVERIFY_THROWS_EXCEPTION(DbError, h.w->gridMenu().mark->trigger());
        QVERIFY_THROWS_EXCEPTION(DbError, h.w->gridMenu().browseNew->trigger());
        // After both failures the list is back in Browse, not left mid-edit.
        QCOMPARE(h.w->bookmarkList().state(), BookmarkList::State::Browse);
        h.w->database().exec(Statement("pragma query_only = 0"));
        bool opened = false;
        add(h, [&](BookmarkDialog& d) {
            opened = true;
            d.titleEdit()->setText("After");
            d.contentEdit()->setPlainText("http://after/");
            d.saveButton()->click();
        });
        QVERIFY(opened);
        QCOMPARE(stored(h, "select count(*) from my_address where name = 'After'"), QStringList({"1"}));
        // The failed mark wrote nothing: Paper is still clear.
        QCOMPARE(stored(h, "select yncheck from my_address where name = 'Paper'"), QStringList({"0"}));
    }

    // The boxes take no more than their columns hold; an address is never cut: one longer than its
    // column is refused with a message naming the limit, and the dialog stays open.
    void dialogBoxesHoldTheirColumnsWidth() {
        MainWindowHarness h;
        QVERIFY(startAs(h, "ann"));
        add(h, [&](BookmarkDialog& d) {
            d.titleEdit()->setText(QString(150, 't'));
            d.contentEdit()->setPlainText(QString(2049, 'u'));
            d.descriptionEdit()->setPlainText(QString(90, 'd'));
            // The title box stops at its 100-character column; the address box keeps all 2049
            // characters so that it can be refused.
            QCOMPARE(d.titleEdit()->text().size(), 100);
            QCOMPARE(d.contentEdit()->toPlainText().size(), 2049);
            d.saveButton()->click();
            // Either the dialog is still shown or it reports that nothing was saved.
            QVERIFY(d.isVisible() || !d.saved());
            QCOMPARE(h.s.messages.texts(),
                     QStringList({"Field 'address' is too long: it holds at most 2048 characters"}));
            h.s.messages.shown.clear();
            d.contentEdit()->setPlainText(QString(2048, 'u'));
            // The description box cut the 90 characters down to 80.
            QCOMPARE(d.descriptionEdit()->toPlainText().size(), 80);
            h.s.modal.next = [](QDialog& p) {
                static_cast<NamePrompt&>(p).edit()->setText(QString(70, 'c'));
                return int(QDialog::Accepted);
            };
            d.addCategory();
            h.s.modal.next = [](QDialog& p) {
                static_cast<NamePrompt&>(p).edit()->setText(QString(70, 's'));
                return int(QDialog::Accepted);
            };
            d.addSubcategory();
            d.saveButton()->click();
        });
        QVERIFY(h.s.messages.shown.isEmpty());
        // Worked lengths: title 100, address 2048, description 80, and 70-character names stored
        // as 60 for the Category and 50 for the Subcategory.
        QCOMPARE(
            stored(h,
                   "select length(name) || ' ' || length(address) || ' ' || length(bz) || ' ' || "
                   "length(main_name) || ' ' || length(child_name) from my_address where name like 'ttt%'"),
            QStringList({"100 2048 80 60 50"}));
    }

    void compaction() {
        MainWindowHarness h;
        QVERIFY(startAs(h, "ann"));
        // A stale backup file from before must not stop the run, and is gone afterwards.
        h.dir.write("database_bak.mdb", "left over from an earlier run");
        bool openWhileTold = true;
        // Records whether the store is open at the moment the outcome message appears.
        h.s.messages.onShow = [&](const QString&) { openWhileTold = h.w->database().isOpen(); };
        h.w->mainMenu().compress->trigger();
        QVERIFY(!openWhileTold); // the outcome is told before the store opens again
        h.s.messages.onShow = nullptr;
        QCOMPARE(h.s.messages.texts().last(), QString("Compress Database Succeeds!"));
        QVERIFY(!h.dir.exists("database_bak.mdb"));
        QCOMPARE(h.w->bookmarkList().rowCount(), 2); // the list is open again
        QCOMPARE(stored(h, "select count(*) from my_address"), QStringList({"4"}));

        // a compaction that fails leaves the file as it was, byte for byte
        const QByteArray before = h.dir.read("database.mdb");
        // This replacement writes part of an output and then throws, as a compaction that fails
        // part way would.
        h.w->bookmarks().compactFile = [](const QString&, const QString& dst) {
            QFile f(dst);
            f.open(QIODevice::WriteOnly);
            f.write("half a file");
            throw DbError("disk full");
        };
        h.w->mainMenu().compress->trigger();
        QCOMPARE(h.s.messages.texts().last(), QString("Compress Database Fail!"));
        QCOMPARE(h.s.messages.shown.last().icon, MsgIcon::Error);
        // Compared byte for byte with the copy taken before: the failed run left the store file as
        // it was.
        QCOMPARE(h.dir.read("database.mdb"), before);
        // The backup file is gone after a failed run too.
        QVERIFY(!h.dir.exists("database_bak.mdb"));
        QCOMPARE(h.w->bookmarkList().rowCount(), 2);
    }

    void compactionCannotMoveTheFile() {
        ProgramDir dir;
        // a folder named like the file cannot be renamed over; nothing is deleted
        QDir().mkpath(dir.file("database.mdb/inner"));
        QDir().mkpath(dir.file("database_bak.mdb"));
        dir.write("database_bak.mdb/keep", "x");
        QCOMPARE(Compaction::run(dir.path()), Compaction::Result::Failed);
        // The folder standing where the store file would be is still there.
        QVERIFY(QFileInfo(dir.file("database.mdb/inner")).isDir());
    }
};

QUORVEL_GUI_TEST_MAIN(BookmarksTest)
#include "test_bookmarks.moc"
