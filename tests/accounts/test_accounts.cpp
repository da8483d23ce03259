/*
 * Tests the account dialogs against a temporary program directory that holds a store and a
 * settings file. Accounts seeds ann and bob, each with one Bookmark and a settings section, and
 * sets the user the session runs as. The tests drive UserManagementDialog, AddUserWizard and
 * LoginDialog through their widgets and slots and answer message boxes through the scripted
 * services. They then check the messages shown, the rows in the store and the keys in the settings
 * file. The last tests start the main window harness on a first start, and compare password
 * lengths across the dialogs.
 */
#include "accounts/AddUserWizard.h"
#include "accounts/LoginDialog.h"
#include "settings/ScrambleText.h"
#include "app/Session.h"
#include "accounts/UserManagementDialog.h"
#include "platform/DialogHost.h"
#include "platform/ProfileFile.h"
#include "support/MainWindowHarness.h"
#include "support/TestEnv.h"
#include "support/WidgetTexts.h"

#include <QComboBox>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QToolButton>

namespace {

// The account dialogs on their own, over a store with ADMINISTER, ann and bob, and a settings file.
struct Accounts {
    ProgramDir dir;
    // Scripted services keep their state in registry.ini inside the same directory.
    ScriptedServices s{dir.file("registry.ini")};
    // Dialogs built on this host report their messages and modal windows to the scripted services,
    // where the tests read them.
    DialogHost host{s.messages, s.modal, s.shell};
    Store store{dir.path()};
    Session session;

    explicit Accounts(const QString& user) {
        // The store is opened before the accounts and Bookmarks are added to it.
        store.open();
        addAccount(store.database(), "ann", "pw");
        addAccount(store.database(), "bob", "secret");
        addBookmark(store.database(), {"ann", "News", "Daily", "Paper", "http://paper/"});
        addBookmark(store.database(), {"bob", "Work", "Docs", "Manual", "http://manual/"});
        // ann has auto=1 and latest=9, bob has latest=3; later checks use these to see which
        // sections a rename or delete moves or removes.
        dir.write("myini.ini", "[ann]\nauto=1\nlatest=9\n[bob]\nlatest=3\n");
        // The running user decides which accounts the dialog lists and which buttons it enables.
        session.settings.currentUser = user;
    }
    ~Accounts() {
        // Every queued answer must be used up by a message, so a test that expects a question
        // which never comes fails here.
        if (s.messages.unusedAnswers() > 0) QTest::qFail("message answers left unused", __FILE__, __LINE__);
    }
    QString settingsFile() const { return dir.file("myini.ini"); }
    QStringList stored(const QString& sql) const { return storedValues(dir.path(), sql); }
    QString setting(const QString& section, const QString& key) const {
        return ProfileFile(settingsFile()).readString(section, key, "<none>");
    }
    void select(UserManagementDialog& f, const QString& name) {
        // fillFields is called directly after the row changes, so the fields show the selected
        // account.
        f.list()->setCurrentRow(int(itemTexts(f.list()).indexOf(name)));
        f.fillFields();
    }
    void type(UserManagementDialog& f, const QString& name, const QString& password, const QString& confirm) {
        f.nameBox()->setText(name);
        f.passwordBox()->setText(password);
        f.confirmBox()->setText(confirm);
    }
};
} // namespace

class AccountsTest : public QObject {
    Q_OBJECT
  private slots:
    void administratorManagesEveryAccount() {
        Accounts a("ADMINISTER");
        UserManagementDialog f(a.store, a.session, a.host, a.settingsFile());
        // The expected title is spelled exactly as the dialog shows it.
        QCOMPARE(f.windowTitle(), QString("User Mangement"));
        QCOMPARE(itemTexts(f.list()), QStringList({"ADMINISTER", "ann", "bob"}));
        QCOMPARE(f.list()->currentItem()->text(), QString("ADMINISTER"));
        QCOMPARE(f.passwordBox()->text(), QString("admin"));
        // The button names are matched by caption, double spaces included.
        QVERIFY(f.list()->isEnabled() && f.button("Add  User ")->isEnabled() &&
                !f.button("Save")->isEnabled());
        QVERIFY(!f.nameBox()->isEnabled());
        a.select(f, "ann");
        // ann's auto=1 in the settings ticks the box.
        QVERIFY(f.autoLoginBox()->isChecked());

        // adding: the refusals, then a name typed with blanks around it
        f.addUser();
        QCOMPARE(f.windowTitle(), QString("Add a new user"));
        QCOMPARE(f.button("Save")->toolTip(), QString("Save new user"));
        QCOMPARE(f.button("Cancel")->toolTip(), QString("Cancel new user"));
        // While adding, the list is locked and the name box is open.
        QVERIFY(f.nameBox()->isEnabled() && !f.list()->isEnabled());
        struct Refusal {
            const char *name, *password, *confirm, *message;
        };
        // Each bad entry must bring its message, shown with the dialog as owner, and leave the
        // dialog in editing mode. "administer" shows that names are compared regardless of case,
        // and " Common " that they are trimmed and lower-cased before the check.
        for (const Refusal& r :
             {Refusal{" ", "x", "x", "Username can not be Null,Retry"},
              Refusal{"carl", "  ", "", "Password can not be Null,Retry"},
              Refusal{"carl", "x", "y", "The confirmation password is not correct,Retry"},
              Refusal{"administer", "x", "x", "Username already exists,Retry"},
              Refusal{" Common ", "x", "x",
                      "Username \"common\" is kept for the settings of the program,Retry"}}) {
            a.type(f, r.name, r.password, r.confirm);
            f.save();
            QCOMPARE(a.s.messages.texts().last(), QString(r.message));
            QVERIFY(a.s.messages.shown.last().hadOwner);
            QVERIFY(f.editing());
        }
        // Blanks around the name and the password are trimmed, so " pass " matches "pass" and
        // "pass" is stored.
        a.type(f, "  carl  ", " pass ", "pass");
        f.autoLoginBox()->setChecked(true);
        f.save();
        QVERIFY(!f.editing());
        QCOMPARE(itemTexts(f.list()), QStringList({"ADMINISTER", "ann", "bob", "carl"}));
        QCOMPARE(f.list()->currentItem()->text(), QString("carl"));
        QCOMPARE(a.stored("select meppassword from dl_table where mepuser = 'carl'"), QStringList({"pass"}));
        QCOMPARE(a.setting("carl", "auto"), QString("1"));
        // The password setting is read back through ScrambleText with the user's name.
        QCOMPARE(QString::fromLatin1(ScrambleText(a.setting("carl", "password").toLatin1(), "carl", false)),
                 QString("pass"));

        // renaming moves the Bookmarks; the settings stay under the old name
        a.select(f, "ann");
        f.editUser();
        QCOMPARE(f.windowTitle(), QString("Edit the user"));
        QCOMPARE(f.button("Save")->toolTip(), QString("Save user modification"));
        f.autoLoginBox()->setChecked(false);
        // "Bob" clashes with bob despite the letter case.
        a.type(f, "Bob", "pw", "pw");
        f.save();
        QCOMPARE(a.s.messages.texts().last(), QString("Username already exists,Retry"));
        a.type(f, "anna", "pw2", "pw2");
        f.save();
        // The Bookmark now belongs to anna.
        QCOMPARE(a.stored("select user from my_address where name = 'Paper'"), QStringList({"anna"}));
        QCOMPARE(a.setting("ann", "latest"), QString("9"));
        QCOMPARE(a.setting("anna", "latest"), QString("<none>"));
        // anna gets a section of its own, holding only the unticked auto-login.
        QCOMPARE(a.setting("anna", "auto"), QString("0"));
        QCOMPARE(a.session.settings.password, QString()); // another user's account: not the running one

        // ADMINISTER can be neither renamed nor deleted; another account goes with its Bookmarks
        a.select(f, "ADMINISTER");
        f.editUser();
        // Editing ADMINISTER keeps its name box locked.
        QVERIFY(!f.nameBox()->isEnabled());
        // Cancelled so that the dialog is not editing when the delete is tried.
        f.cancel();
        f.deleteUser();
        QCOMPARE(a.s.messages.texts().last(), QString("ADMINISTER can not be deleted"));
        a.select(f, "bob");
        // No is answered first and Yes afterwards, so bob survives the first delete and goes with
        // the second.
        a.s.messages.answer(MsgAnswer::No);
        f.deleteUser();
        QCOMPARE(a.s.messages.texts().last(),
                 QString("Do you want to delete this username\r\r     and his bookmarks?"));
        a.s.messages.answer(MsgAnswer::Yes);
        f.deleteUser();
        QCOMPARE(itemTexts(f.list()), QStringList({"ADMINISTER", "anna", "carl"}));
        // bob's Bookmarks go with the account, and so does his settings section.
        QCOMPARE(a.stored("select count(*) from my_address where user = 'bob'"), QStringList({"0"}));
        QCOMPARE(a.setting("bob", "latest"), QString("<none>"));
    }

    void otherUsersSeeOnlyTheirOwn() {
        Accounts a("ann");
        UserManagementDialog f(a.store, a.session, a.host, a.settingsFile());
        // A user who is not ADMINISTER sees only their own account.
        QCOMPARE(itemTexts(f.list()), QStringList({"ann"}));
        QVERIFY(!f.button("Add  User ")->isEnabled());
        QVERIFY(!f.button("Delete  User")->isEnabled());
        f.editUser();
        // They cannot rename themselves.
        QVERIFY(!f.nameBox()->isEnabled());
        a.type(f, "ann", "new", "new");
        f.autoLoginBox()->setChecked(false);
        f.save();
        QCOMPARE(a.stored("select meppassword from dl_table where mepuser = 'ann'"), QStringList({"new"}));
        // their own account: the running password and automatic login follow at once
        QCOMPARE(a.session.settings.password, QString("new"));
        // The unticked box reaches the running session at once.
        QVERIFY(!a.session.settings.autoLogin);
        QVERIFY(!f.button("Add  User ")->isEnabled());
    }

    void namesWithQuotes() {
        Accounts a("ADMINISTER");
        UserManagementDialog f(a.store, a.session, a.host, a.settingsFile());
        f.addUser();
        // The apostrophes in the user's name, and later in the Category and Subcategory, pass
        // through add, rename and delete.
        a.type(f, "O'Brien", "x", "x");
        f.save();
        addBookmark(a.store.database(), {"O'Brien", "It's", "Tom's", "Quote", "http://q/"});
        a.select(f, "O'Brien");
        f.editUser();
        a.type(f, "O'Hara", "x", "x");
        f.save();
        QCOMPARE(a.stored("select user from my_address where name = 'Quote'"), QStringList({"O'Hara"}));
        a.s.messages.answer(MsgAnswer::Yes);
        f.deleteUser();
        QCOMPARE(a.stored("select count(*) from my_address where name = 'Quote'"), QStringList({"0"}));
        // After the delete, the list is back to the seeded accounts.
        QCOMPARE(itemTexts(f.list()), QStringList({"ADMINISTER", "ann", "bob"}));
    }

    void wizard() {
        Accounts a("ADMINISTER");
        QStringList imported;
        AddUserWizard::Hooks hooks;
        // The hooks only record their calls, so the order of imports can be checked at the end.
        hooks.importFavorites = [&](const QString& user) { imported << "favorites " + user; };
        hooks.importHtml = [&](const QString& file, const QString& user) {
            imported << "html " + file + " " + user;
        };
        hooks.help = [&](int topic) { imported << QString("help %1").arg(topic); };
        {
            // A first wizard, scoped so that it is destroyed, checks only its starting state.
            AddUserWizard w(a.store, a.host, a.s.files, a.settingsFile(), hooks);
            QCOMPARE(w.windowTitle(), QString("Add User Wizard"));
            QVERIFY(w.autoLoginBox()->isChecked());
            QVERIFY(!w.backButton()->isEnabled());
            QVERIFY(w.fromFavorites()->isChecked());
        }
        // run fills page 1, moves on, lets choose act on page 2, moves on, and reports whether the
        // wizard finished.
        auto run = [&](const QString& name, const std::function<void(AddUserWizard&)>& choose) -> bool {
            AddUserWizard w(a.store, a.host, a.s.files, a.settingsFile(), hooks);
            w.nameBox()->setText(name);
            w.passwordBox()->setText("pw");
            w.confirmBox()->setText("pw");
            w.next();
            choose(w);
            w.next();
            return w.completed();
        };
        // an existing name, in any letter case, keeps page 1
        QVERIFY(!run("ANN", [](AddUserWizard& w) { QCOMPARE(w.page(), 1); }));
        // The earlier message text shows the clash was found.
        QCOMPARE(a.s.messages.texts().last(), QString("Username already exists,Please input another"));
        // a bookmark HTML file that is not there keeps page 2 and creates nothing
        QVERIFY(!run("dora", [&](AddUserWizard& w) {
            // On page 2, Next reads "&Finish" and the file box is locked until the HTML source is
            // chosen.
            QCOMPARE(w.page(), 2);
            QCOMPARE(w.nextButton()->text(), QString("&Finish"));
            QVERIFY(!w.htmlFile()->isEnabled());
            w.fromHtml()->setChecked(true);
            QVERIFY(w.htmlFile()->isEnabled());
            w.htmlFile()->setText(a.dir.file("missing.html"));
            // The help button's call is the first entry recorded, "help 80".
            w.helpButton()->click();
        }));
        QCOMPARE(a.s.messages.texts().last(), QString("Please input correctly bookmark html filename"));
        // Refusing the file leaves no account behind.
        QCOMPARE(a.stored("select count(*) from dl_table where mepuser = 'dora'"), QStringList({"0"}));
        // With a file that exists, the same name now finishes.
        a.dir.write("b.html", "<DL><p>\n");
        QVERIFY(run("dora", [&](AddUserWizard& w) {
            w.fromHtml()->setChecked(true);
            w.htmlFile()->setText(a.dir.file("b.html"));
        }));
        QVERIFY(run("eve", [](AddUserWizard&) {})); // the Favorites, chosen at first
        QVERIFY(run("fay", [](AddUserWizard& w) { w.fromNothing()->setChecked(true); }));
        // fay chose no source, so only dora and eve caused imports.
        QCOMPARE(imported,
                 QStringList({"help 80", "html " + a.dir.file("b.html") + " dora", "favorites eve"}));
        QCOMPARE(a.stored("select mepuser from dl_table where mepuser in ('dora', 'eve', 'fay')"),
                 QStringList({"dora", "eve", "fay"}));
        // The wizard's auto-login box starts ticked and is written as 1.
        QCOMPARE(a.setting("fay", "auto"), QString("1"));
    }

    // The very first start opens the wizard before the login, and the account it makes is chosen.
    void firstStartOpensTheWizard() {
        MainWindowHarness h;
        h.settingsFile();
        h.firstStart = true;
        // The harness runs this callback when the dialog opens and returns its result as the
        // dialog's answer.
        h.expectDialog([&h](QDialog& d) {
            auto& w = static_cast<AddUserWizard&>(d);
            w.nameBox()->setText("gus");
            w.passwordBox()->setText("pw");
            w.confirmBox()->setText("pw");
            w.next();
            w.fromNothing()->setChecked(true);
            w.next();
            return w.result();
        });
        QVERIFY(h.start());
        QCOMPARE(h.s.modal.titles, QStringList({"Add User Wizard"})); // logged in automatically, no dialog
        // The new account is selected and logged in.
        QCOMPARE(h.w->userBox()->currentText(), QString("gus"));
        QVERIFY(h.w->isLoggedIn());
        QCOMPARE(h.w->settings().currentUser, QString("gus"));
    }

    // A password takes at most 20 characters in every dialog: one typed longer where the account is
    // made is the same 20 characters where the user logs in.
    void passwordsTakeTheSameLengthEverywhere() {
        // Five characters past the 20-character limit.
        const QString typed(25, 'k');
        Accounts a("ADMINISTER");
        UserManagementDialog f(a.store, a.session, a.host, a.settingsFile());
        f.addUser();
        a.type(f, "dora", typed, typed);
        f.save();
        // Only the first 20 characters are stored.
        QCOMPARE(a.stored("select meppassword from dl_table where mepuser = 'dora'"),
                 QStringList({typed.left(20)}));
        LoginDialog login("dora", false);
        login.passwordEdit()->setText(typed);
        QCOMPARE(login.password(), typed.left(20)); // what the store holds
        // a wizard refuses "common" as well
        AddUserWizard::Hooks hooks;
        // With empty hooks, the wizard is used only to reach the refusal on page 1.
        AddUserWizard wizard(a.store, a.host, a.s.files, a.settingsFile(), std::move(hooks));
        wizard.nameBox()->setText("COMMON");
        wizard.passwordBox()->setText(typed);
        wizard.confirmBox()->setText(typed);
        wizard.next();
        // The wizard gives the same refusal for "COMMON" as the management dialog does.
        QCOMPARE(a.s.messages.texts().last(),
                 QString("Username \"common\" is kept for the settings of the program,Retry"));
    }
};

QUORVEL_GUI_TEST_MAIN(AccountsTest)
#include "test_accounts.moc"
