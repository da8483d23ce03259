/*
 * Tests the category editor, mostly on its own through the Editor fixture. The fixture fills a
 * store with ann's bookmarks plus one of bob's, builds a scripted host and a NamePrompt, then
 * creates and reloads the editor for ann. Tests pick rows with select(), queue prompt texts and
 * message answers, and call the editor's methods directly. They compare the list contents and the
 * values queried from the store. The last test opens the editor from the main window and checks
 * that the tabs are rebuilt after a change.
 */
#include "app/Session.h"
#include "bookmarks/NamePrompt.h"
#include "platform/DialogHost.h"
#include "support/MainWindowHarness.h"
#include "support/TestEnv.h"
#include "support/WidgetTexts.h"
#include "views/CategoryEditor.h"
#include "views/TabStrip.h"

#include <QListWidget>
#include <QPushButton>

namespace {

// The editor on its own, over a store of ann's: news/Daily (2), Sport/Results, Work/Tools (2),
// Work/Docs, Tom's/Bob's, Solo/Only.
struct Editor {
    ProgramDir dir;
    // The scripted services record messages and dialogs and replay queued answers; the host passes
    // them to the editor.
    ScriptedServices s{dir.file("registry.ini")};
    DialogHost host{s.messages, s.modal, s.shell};
    Store store{dir.path()};
    Session session;
    NamePrompt prompt;
    // Created only after the store is filled and the current user is set. reload() then fills its
    // lists from them.
    std::unique_ptr<CategoryEditor> d;

    Editor() {
        store.open();
        Database& db = store.database();
        addBookmark(db, {"ann", "news", "Daily", "Paper", "http://paper/"});
        addBookmark(db, {"ann", "news", "Daily", "Radio", "http://radio/"});
        addBookmark(db, {"ann", "Sport", "Results", "Scores", "http://scores/"});
        addBookmark(db, {"ann", "Work", "Tools", "Editor", "http://editor/"});
        addBookmark(db, {"ann", "Work", "Tools", "Compiler", "http://compiler/"});
        addBookmark(db, {"ann", "Work", "Docs", "Manual", "http://manual/"});
        addBookmark(db, {"ann", "Tom's", "Bob's", "Quote", "http://quote/"});
        addBookmark(db, {"ann", "Solo", "Only", "Single", "http://single/"});
        // Bob's bookmark in Work/Tools checks that renames, deletes and pastes touch only ann's
        // rows.
        addBookmark(db, {"bob", "Work", "Tools", "Bob's tool", "http://bob/"});
        session.settings.currentUser = "ann";
        d = std::make_unique<CategoryEditor>(store, session, host, prompt);
        d->reload();
    }
    ~Editor() {
        // A queued answer left unused means an expected question was never asked, so the test
        // fails here.
        if (s.messages.unusedAnswers() > 0) QTest::qFail("message answers left unused", __FILE__, __LINE__);
    }
    void select(const QString& category, const QString& subcategory = QString()) {
        // A name that is not listed gives indexOf -1, which leaves no row current.
        d->categoryList()->setCurrentRow(itemTexts(d->categoryList()).indexOf(category));
        // Called by hand so that the Subcategory list is refilled for the new row before a
        // Subcategory is picked from it.
        d->categorySelected();
        if (!subcategory.isEmpty())
            d->subcategoryList()->setCurrentRow(itemTexts(d->subcategoryList()).indexOf(subcategory));
    }
    void answerPrompt(const QString& text) {
        // Accepts the prompt with the given text, which the rename reads back from the edit.
        s.modal.next = [text](QDialog& p) {
            static_cast<NamePrompt&>(p).edit()->setText(text);
            return int(QDialog::Accepted);
        };
    }
    QStringList stored(const QString& sql) { return storedValues(dir.path(), sql); }
};
} // namespace

class CategoryEditorTest : public QObject {
    Q_OBJECT
  private slots:
    void listsAndCaptions() {
        Editor e;
        QCOMPARE(e.d->windowTitle(), QString("Edit Bookmark Category"));
        // Categories are sorted regardless of letter case, so "news" comes first. The first row is
        // current, and its Subcategory is listed.
        QCOMPARE(itemTexts(e.d->categoryList()), QStringList({"news", "Solo", "Sport", "Tom's", "Work"}));
        QCOMPARE(e.d->categoryList()->currentRow(), 0);
        QCOMPARE(itemTexts(e.d->subcategoryList()), QStringList({"Daily"}));
        QCOMPARE(e.d->categoryList()->toolTip(), QString("Left-click it to select category"));
        QCOMPARE(e.d->subcategoryList()->toolTip(), QString("Left-click it to select subcategory"));
        // Every button is found by its caption as written, trailing spaces included. All have a
        // tooltip except "&Close".
        for (const char* b :
             {"Rename Category  ", "Delete Category", "Rename Subcategory", "Delete Subcategory",
              "Cut Subcategory", "Copy Subcategory", "Paste Subcategory", "&Close"})
            QVERIFY2(e.d->button(b) && !e.d->button(b)->toolTip().isEmpty() == (QString(b) != "&Close"), b);
        // Paste stays disabled until a Subcategory is copied or cut.
        QVERIFY(!e.d->button("Paste Subcategory")->isEnabled());
        QVERIFY(!e.d->pasteAction()->isEnabled());
        QVERIFY(!e.d->changed());
    }

    void renameWithAndWithoutMerge() {
        Editor e;
        // "  Sport " is trimmed and matches an existing Category, so a merge is offered. Cancel
        // leaves the lists and the changed flag as they were.
        e.answerPrompt("  Sport ");
        e.s.messages.answer(MsgAnswer::Cancel);
        e.d->renameCategory();
        QCOMPARE(e.s.messages.texts(), QStringList({"Category already exists\rDo you want to merge?"}));
        QVERIFY(e.s.messages.shown.last().hadOwner); // over the dialog
        QCOMPARE(itemTexts(e.d->categoryList()).size(), 5);
        QVERIFY(!e.d->changed());
        e.answerPrompt("Sport");
        // OK merges the current "news" into Sport, which then lists both Subcategories, and the
        // editor reports a change.
        e.s.messages.answer(MsgAnswer::Ok);
        e.d->renameCategory();
        QCOMPARE(itemTexts(e.d->categoryList()), QStringList({"Solo", "Sport", "Tom's", "Work"}));
        QCOMPARE(e.d->categoryList()->currentItem()->text(), QString("Sport"));
        QCOMPARE(itemTexts(e.d->subcategoryList()), QStringList({"Daily", "Results"}));
        QVERIFY(e.d->changed());
        // the search tab's name is refused
        e.select("Work");
        e.answerPrompt("Search Result");
        // The search tab's name is refused, and nothing is renamed to it.
        e.d->renameCategory();
        QCOMPARE(e.s.messages.texts().last(),
                 QString("\"Search Result\" is the name of the search tab; please choose another name"));
        QCOMPARE(e.stored("select count(*) from my_address where main_name = 'Search Result'"),
                 QStringList({"0"}));
        // Dropping that message leaves the two merge questions, so the count below proves the
        // case-only rename asked nothing.
        e.s.messages.shown.removeLast();
        // a change of letter case only renames
        e.answerPrompt("WORK");
        e.d->renameCategory();
        QCOMPARE(e.s.messages.shown.size(), 2);
        QCOMPARE(
            e.stored("select distinct main_name from my_address where user = 'ann' and main_name = 'WORK' "
                     "collate binary"),
            QStringList({"WORK"}));
        QCOMPARE(e.stored("select main_name from my_address where user = 'bob'"), QStringList({"Work"}));
        // a Subcategory merges the same way
        e.select("WORK", "Tools");
        e.answerPrompt("Docs");
        e.s.messages.answer(MsgAnswer::Ok);
        // Renaming Tools to Docs merges the two: all three Work bookmarks end up under Docs.
        e.d->renameSubcategory();
        QCOMPARE(e.s.messages.texts().last(), QString("Subcategory already exists\rDo you want to merge?"));
        QCOMPARE(itemTexts(e.d->subcategoryList()), QStringList({"Docs"}));
        QCOMPARE(e.stored("select count(*) from my_address where user = 'ann' and child_name = 'Docs'"),
                 QStringList({"3"}));
    }

    void deleteSubcategoryAndCategory() {
        Editor e;
        e.select("Solo", "Only");
        e.s.messages.answer(MsgAnswer::Yes);
        // Deleting a Category's only Subcategory removes the Category from the list as well.
        e.d->deleteSubcategory();
        QCOMPARE(e.s.messages.texts().last(),
                 QString("  Do you want to delete this \r\rsubcategory and its bookmarks"));
        QVERIFY(
            !itemTexts(e.d->categoryList()).contains("Solo")); // its only Subcategory: the Category goes too
        e.select("Work");
        e.s.messages.answer(MsgAnswer::No);
        // "No" keeps the Category, and the following "Yes" deletes ann's Work rows. Bob's row
        // stays.
        e.d->deleteCategory();
        QCOMPARE(e.s.messages.texts().last(),
                 QString("Do you want to delete this\rcategory and its bookmarks"));
        e.s.messages.answer(MsgAnswer::Yes);
        e.d->deleteCategory();
        QCOMPARE(itemTexts(e.d->categoryList()), QStringList({"news", "Sport", "Tom's"}));
        QCOMPARE(e.stored("select count(*) from my_address where main_name = 'Work'"),
                 QStringList({"1"})); // bob's
    }

    void copyAndCutBetweenCategories() {
        Editor e;
        const QStringList ids =
            e.stored("select id from my_address where user = 'ann' and child_name = 'Tools'");
        e.select("Work", "Tools");
        // Copying enables paste, and pasting back into the same Category is refused without a
        // question.
        e.d->copySubcategory();
        QVERIFY(e.d->button("Paste Subcategory")->isEnabled());
        e.d->pasteSubcategory(); // into the source Category itself
        QCOMPARE(e.s.messages.texts(), QStringList({"Can not paste on original category"}));
        e.select("Solo");
        e.s.messages.answer(MsgAnswer::Yes);
        e.d->pasteSubcategory();
        QCOMPARE(e.s.messages.texts().last(),
                 QString("Do you want to paste 'Work->Tools' which is just copied to 'Solo'"));
        QCOMPARE(e.d->categoryList()->currentItem()->text(), QString("Solo"));
        QCOMPARE(itemTexts(e.d->subcategoryList()), QStringList({"Only", "Tools"}));
        // A copy adds new rows in the target, in the source's id order, and leaves the source ids
        // as they were.
        QCOMPARE(
            e.stored(
                "select name from my_address where main_name = 'Solo' and child_name = 'Tools' order by id"),
            QStringList({"Editor", "Compiler"}));
        QCOMPARE(
            e.stored("select id from my_address where user = 'ann' and main_name = 'Work' and child_name = "
                     "'Tools'"),
            ids); // the source is unchanged
        // a cut moves them, and its second paste finds nothing left to move
        e.select("Work", "Tools");
        e.d->cutSubcategory();
        e.select("Sport");
        e.s.messages.answer(MsgAnswer::Yes);
        e.d->pasteSubcategory();
        QCOMPARE(e.s.messages.texts().last(),
                 QString("Do you want to paste 'Work->Tools' which is just cut to 'Sport'"));
        // A cut moves the original rows: the same ids now sit under Sport.
        QCOMPARE(e.stored("select id from my_address where main_name = 'Sport' and child_name = 'Tools'"),
                 ids);
        e.select("news");
        e.s.messages.answer(MsgAnswer::Yes);
        // The second paste still asks, or the destructor would fail on the unused Yes, but it
        // finds nothing left to move, so news keeps its two rows.
        e.d->pasteSubcategory();
        QCOMPARE(e.stored("select count(*) from my_address where main_name = 'news'"), QStringList({"2"}));
        QCOMPARE(e.stored("select count(*) from my_address where user = 'bob' and main_name = 'Work'"),
                 QStringList({"1"}));
    }

    void namesWithQuotes() {
        Editor e;
        e.select("Tom's", "Bob's");
        // Apostrophes go through rename, paste and delete. SQL literals in the checks double them,
        // as in 'It''s'.
        e.answerPrompt("It's");
        e.d->renameSubcategory();
        e.answerPrompt("Ann's");
        e.d->renameCategory();
        QCOMPARE(e.stored("select main_name || '/' || child_name from my_address where name = 'Quote'"),
                 QStringList({"Ann's/It's"}));
        e.select("Ann's", "It's");
        e.d->copySubcategory();
        e.select("Work");
        e.s.messages.answer(MsgAnswer::Yes);
        e.d->pasteSubcategory();
        QCOMPARE(e.stored("select count(*) from my_address where child_name = 'It''s'"), QStringList({"2"}));
        e.select("Ann's");
        e.s.messages.answer(MsgAnswer::Yes);
        e.d->deleteCategory();
        QCOMPARE(e.stored("select count(*) from my_address where main_name = 'Ann''s'"), QStringList({"0"}));
    }

    // From the main window: the menu item and a right click on the tabs open it; a change rebuilds
    // the tabs; logged off, it does not open.
    void openedFromTheMainWindow() {
        MainWindowHarness h;
        QVERIFY(h.startAsAnn([](Database& db) {
            addBookmark(db, {"ann", "news", "Daily", "Paper", "http://paper/"});
            addBookmark(db, {"ann", "Work", "Docs", "Manual", "http://manual/"});
        }));
        QVERIFY(h.w->mainMenu().editCategory->isEnabled());
        // The editor's callback queues the name prompt for the rename it starts, so both dialogs
        // are answered inside one trigger.
        h.expectDialog([&h](QDialog& d) {
            auto& editor = static_cast<CategoryEditor&>(d);
            h.s.modal.next = [](QDialog& p) {
                static_cast<NamePrompt&>(p).edit()->setText("Job");
                return int(QDialog::Accepted);
            };
            // Row 1 is "Work" in the sorted list. Renaming it to "Job" must rebuild the main
            // window's tabs.
            editor.categoryList()->setCurrentRow(1);
            editor.renameCategory();
            return int(QDialog::Accepted);
        });
        h.w->mainMenu().editCategory->trigger();
        // The recorded titles show the prompt opened on top of the editor.
        QCOMPARE(h.s.modal.titles.last(), QString("Rename Category"));
        QCOMPARE(h.s.modal.titles.value(h.s.modal.titles.size() - 2), QString("Edit Bookmark Category"));
        QCOMPARE(h.w->tabs()->captions(), QStringList({"Job", "news"}));

        // Closing without a change leaves the tabs as they were.
        h.expectDialog([](QDialog&) { return int(QDialog::Accepted); }); // closed without a change
        emit h.w->tabs()->rightClicked(QPoint());
        QCOMPARE(h.s.modal.titles.last(), QString("Edit Bookmark Category"));
        QCOMPARE(h.w->tabs()->captions(), QStringList({"Job", "news"}));

        // Once the session is disabled, a right click on the tabs opens no dialog: the title count
        // does not grow.
        h.w->enableSession(false);
        const int shown = int(h.s.modal.titles.size());
        emit h.w->tabs()->rightClicked(QPoint());
        QCOMPARE(int(h.s.modal.titles.size()), shown);
    }
};

QUORVEL_GUI_TEST_MAIN(CategoryEditorTest)
#include "test_categoryeditor.moc"
