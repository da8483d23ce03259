/*
 * Tests the browser shortcut-menu feature against scratch program folders and a registry file. It
 * covers writing and listing menu entries with their generated pages, the editor dialog's button
 * states and messages, and the registration of the program's two entries and of the
 * native-messaging manifests. It also covers how the main window registers entries at start. Each
 * slot builds its own ProgramDir, so no registry file or page is shared between tests. Message
 * boxes and modal dialogs are scripted, so answers are set before the click that asks and texts
 * are read after it.
 */
#include "app/Application.h"
#include "browser/BrowserRegistration.h"
#include "browser/ShortcutMenu.h"
#include "browser/ShortcutMenuEditor.h"
#include "platform/DialogHost.h"
#include "platform/Failure.h"
#include "platform/MenuEntries.h"
#include "platform/ProfileFile.h"
#include "support/MainWindowHarness.h"
#include "support/TestEnv.h"
#include "support/WidgetTexts.h"
#include "views/MainMenu.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QPushButton>
#include <QToolButton>

namespace {
// Prefix of the per-entry keys: each check appends the entry name and reads either the default
// value "@" (the page address) or "Contexts".
const QString kMenuExt = "Software\\Microsoft\\Internet Explorer\\MenuExt\\";

// Visible texts of the editor's list in row order, so a whole list can be compared in one
// QCOMPARE.
QStringList listed(const ShortcutMenuEditor& d) {
    return itemTexts(d.list());
}

// Reads a manifest as a JSON object; a file that cannot be opened gives an empty object, so the
// field checks fail instead of the helper throwing.
QJsonObject json(const QString& file) {
    QFile f(file);
    if (!f.open(QIODevice::ReadOnly)) return {};
    return QJsonDocument::fromJson(f.readAll()).object();
}
} // namespace

class ShortcutMenuTest : public QObject {
    Q_OBJECT

  private slots:
    // WriteShortcutEntry: the key, its two values and the three-line page, names and contents
    // without their blanks; a second save replaces the first.
    void writeEntry() {
        ProgramDir dir;
        RegistryStore registry(dir.file("registry.ini"));
        // Name and content carry blanks at both ends. The checks below show that both are trimmed:
        // the name for the key and file, the content inside the page. The inner quotes are written
        // into the script as they are.
        ShortcutMenu::write(registry, dir.path(), "  Signature ", "  Best \"regards\"  ");
        const QString page = dir.path() + "/IE_shortcut_menu/Signature.htm";
        QCOMPARE(registry.readText(kMenuExt + "Signature", "@"), "file://" + page);
        QCOMPARE(registry.readText(kMenuExt + "Signature", "Contexts"), QString("4"));
        QCOMPARE(dir.read("IE_shortcut_menu/Signature.htm"),
                 QByteArray("<script LANGUAGE=\"JavaScript\" defer> var parentwin=external.menuArguments;var "
                            "doc=parentwin.document;var sel=doc.selection;var rng=sel.createRange();\r\n"
                            "if (doc.activeElement.type==\"text\"||doc.activeElement.type==\"textarea\"||"
                            "doc.activeElement.type==\"password\")  rng.text=\"Best \"regards\"\";\r\n"
                            "</script>\r\n"));
        // typedContent pulls the typed text back out of a page, so later checks compare content
        // without repeating the whole script.
        QCOMPARE(MenuEntries::typedContent(dir.read("IE_shortcut_menu/Signature.htm")),
                 QString("Best \"regards\""));

        // Saving under the same name overwrites the page and keeps a single key; names() still
        // lists one entry.
        ShortcutMenu::write(registry, dir.path(), "Signature", "Kind regards");
        QCOMPARE(MenuEntries::typedContent(dir.read("IE_shortcut_menu/Signature.htm")),
                 QString("Kind regards"));
        QCOMPARE(ShortcutMenu::names(registry), QStringList({"Signature"}));

        // names that cannot be a file name or a key write nothing
        for (const QString& bad : {QString("  "), QString("a/b"), QString("a\\b")}) {
            try {
                ShortcutMenu::write(registry, dir.path(), bad, "x");
                QFAIL("a bad name was taken");
            } catch (const Failure& e) {
                QCOMPARE(e.message(),
                         "Cannot create file " + dir.path() + "/IE_shortcut_menu/" + bad.trimmed() + ".htm");
            }
        }
        // The refused writes added no key.
        QCOMPARE(ShortcutMenu::names(registry), QStringList({"Signature"}));
    }

    // The editor: its two states, the refusal of blanks, saving, and deleting an entry of another
    // program (no page of ours) and one of its own (its page goes).
    void editor() {
        ProgramDir dir;
        ScriptedServices s(dir.file("registry.ini"));
        DialogHost host(s.messages, s.modal, s.shell);
        // An entry whose page lies outside the program folder; deleting it later removes only its
        // key.
        MenuEntries::write(s.registry, {"Other program", "file:///opt/other/page.htm", MenuEntries::Links});
        ShortcutMenuEditor d(s.registry, host, dir.path());
        QCOMPARE(d.windowTitle(), QString("Edit IE Shortcut Menu"));
        QCOMPARE(listed(d), QStringList({"Other program"}));
        QCOMPARE(d.list()->currentRow(), 0);
        // Encodes the enabled flags as six digits: Add, Delete, Save, Cancel, then the name box
        // and the content box. "110000" is the browsing state and "001111" the entry state.
        const auto state = [&d]() {
            QString out;
            for (const char* hint :
                 {"Add IE Shortcut Menu", "Delete IE Shortcut Menu", "Save IE Shortcut Menu", "Cancel"})
                out += d.button(hint)->isEnabled() ? '1' : '0';
            out += d.nameEdit()->isEnabled() ? '1' : '0';
            out += d.contentEdit()->isEnabled() ? '1' : '0';
            return out;
        };
        // With the only entry selected at start, just Add and Delete are enabled.
        QCOMPARE(state(), QString("110000"));
        QCOMPARE(d.nameEdit()->toolTip(), QString("Input new IE shortcut menu name"));

        d.button("Add IE Shortcut Menu")->click();
        QCOMPARE(state(), QString("001111"));
        d.nameEdit()->setText("  Home address ");
        // Content made only of blanks counts as blank. The save is refused with one message that
        // has an owner window, and the editor stays in the entry state.
        d.contentEdit()->setText("   ");
        d.button("Save IE Shortcut Menu")->click();
        QCOMPARE(s.messages.texts(), QStringList({"Name or Content can not be blank!"}));
        QVERIFY(s.messages.shown.last().hadOwner);
        QVERIFY(d.entryState());
        d.contentEdit()->setText(" 1 Main Street ");
        // A successful save appends the trimmed name, selects it, clears the name box and returns
        // to the browsing state.
        d.button("Save IE Shortcut Menu")->click();
        QCOMPARE(listed(d), QStringList({"Other program", "Home address"}));
        QCOMPARE(d.list()->currentItem()->text(), QString("Home address"));
        QCOMPARE(state(), QString("110000"));
        QVERIFY(d.nameEdit()->text().isEmpty());
        QVERIFY(dir.exists("IE_shortcut_menu/Home address.htm"));

        // a name that cannot be a file: the message, nothing written, the boxes kept
        d.button("Add IE Shortcut Menu")->click();
        d.nameEdit()->setText("a/b");
        d.contentEdit()->setText("x");
        d.button("Save IE Shortcut Menu")->click();
        QCOMPARE(s.messages.texts().last(), "Cannot create file " + dir.path() + "/IE_shortcut_menu/a/b.htm");
        QVERIFY(d.entryState());
        QCOMPARE(d.nameEdit()->text(), QString("a/b"));
        d.button("Cancel")->click();
        QCOMPARE(listed(d).size(), 2);

        d.list()->setCurrentRow(0);
        // Answering No to the warning question keeps the entry; the same question comes before
        // every delete.
        s.messages.answer(MsgAnswer::No);
        d.button("Delete IE Shortcut Menu")->click();
        QCOMPARE(listed(d).size(), 2);
        s.messages.answer(MsgAnswer::Yes);
        d.button("Delete IE Shortcut Menu")->click();
        QCOMPARE(s.messages.texts().last(), QString("Do you want to delete the IE shortcut menu?"));
        QCOMPARE(s.messages.shown.last().icon, MsgIcon::Warning);
        QCOMPARE(listed(d), QStringList({"Home address"}));
        s.messages.answer(MsgAnswer::Yes);
        // Deleting an entry of our own also removes its page file.
        d.button("Delete IE Shortcut Menu")->click();
        QCOMPARE(listed(d), QStringList());
        QVERIFY(!dir.exists("IE_shortcut_menu/Home address.htm"));
    }

    // The program's own two entries, and the manifests through which the browsers find the host.
    void registration() {
        ProgramDir dir;
        RegistryStore registry(dir.file("registry.ini"));
        // Registers the two fixed entries, each with a page in the program folder and its own
        // Contexts value.
        BrowserRegistration::registerMenuEntries(registry, dir.path());
        QCOMPARE(registry.readText(kMenuExt + "Add bookmark to Quorvel", "@"),
                 "file://" + dir.path() + "/readme_update.htm");
        QCOMPARE(registry.readText(kMenuExt + "Add bookmark to Quorvel", "Contexts"), QString("1"));
        QCOMPARE(registry.readText(kMenuExt + "Add link to Quorvel", "@"),
                 "file://" + dir.path() + "/addurl.htm");
        QCOMPARE(registry.readText(kMenuExt + "Add link to Quorvel", "Contexts"), QString("34"));

        // A host path that does not exist is refused.
        QVERIFY(!BrowserRegistration::registerHost(dir.file("missing-host")));
        // The host program is expected in the same folder as the program named by QUORVEL_PROGRAM.
        const QString host =
            QFileInfo(qEnvironmentVariable("QUORVEL_PROGRAM")).absolutePath() + "/quorvel-bookmark-host";
        QVERIFY(BrowserRegistration::registerHost(host));
        const QStringList files = BrowserRegistration::hostManifestFiles();
        // The first manifest lies under XDG_CONFIG_HOME and the third under the home folder. The
        // loop below checks that the first two carry the same fields.
        QCOMPARE(files[0], qEnvironmentVariable("XDG_CONFIG_HOME") +
                               "/chromium/NativeMessagingHosts/quorvel.bookmark.json");
        QCOMPARE(files[2], QDir::homePath() + "/.mozilla/native-messaging-hosts/quorvel.bookmark.json");
        for (int i = 0; i < 2; ++i) {
            const QJsonObject m = json(files[i]);
            QCOMPARE(m["name"].toString(), QString("quorvel.bookmark"));
            QCOMPARE(m["path"].toString(), host);
            QCOMPARE(m["type"].toString(), QString("stdio"));
            QCOMPARE(m["allowed_origins"].toArray(),
                     QJsonArray({"chrome-extension://hikdlmkjocpdemcclmlkicbfacjpbffl/"}));
        }
        // The third manifest lists allowed extensions instead of allowed origins.
        const QJsonObject firefox = json(files[2]);
        QCOMPARE(firefox["allowed_extensions"].toArray(), QJsonArray({"quorvel-bookmark@quorvel.example"}));
        QVERIFY(!firefox.contains("allowed_origins"));
        // Unregistering removes every manifest file and both menu keys.
        BrowserRegistration::unregisterHost();
        BrowserRegistration::unregisterMenuEntries(registry);
        for (const QString& f : files)
            QVERIFY(!QFile::exists(f));
        QCOMPARE(ShortcutMenu::names(registry), QStringList());
    }

    // The main window: the first start in a program directory registers the two entries; without its
    // host beside it the program says so and ends; the grid command makes an entry of a Bookmark.
    void mainWindow() {
        // Starts the window with one Bookmark; the first start in this directory registers the two
        // entries.
        MainWindowHarness h;
        QVERIFY(h.startAsAnn([](Database& db) {
            addBookmark(db, {"ann", "Cat", "Sub", "My page", "http://mine/"});
        }));
        QCOMPARE(ShortcutMenu::names(h.s.registry),
                 QStringList({"Add bookmark to Quorvel", "Add link to Quorvel"}));
        // The grid command writes an entry named after the Bookmark's title, with its address as
        // the typed content.
        h.w->gridMenu().addShortcut->trigger();
        QCOMPARE(MenuEntries::typedContent(h.dir.read("IE_shortcut_menu/My page.htm")),
                 QString("http://mine/"));
        // The scripted dialog is accepted only when the editor lists three entries: the two
        // registered ones and the new one.
        h.expectDialog([](QDialog& d) {
            auto& editor = static_cast<ShortcutMenuEditor&>(d);
            return editor.list()->count() == 3 ? int(QDialog::Accepted) : int(QDialog::Rejected);
        });
        h.w->mainMenu().editShortcut->trigger();
        QCOMPARE(h.s.modal.titles.last(), QString("Edit IE Shortcut Menu"));

        // A second window whose host program path names a file that is not there: starting it
        // shows one plain error message.
        MainWindowHarness missing;
        missing.settingsFile();
        missing.hostProgram = missing.dir.file("quorvel-bookmark-host");
        missing.start(2000);
        QCOMPARE(missing.s.messages.texts(), QStringList({"Error!Please install Quorvel Bookmark again"}));
        QCOMPARE(missing.s.messages.shown.first().icon, MsgIcon::Plain);
    }

    // A copy moved to another folder (its data folder where it was) registers again, pointing the
    // entries at its new folder; one started again in the same folder leaves them alone.
    void movedProgramRegistersAgain() {
        ProgramDir moved;
        // Runs twice. With no shared folder, the last directory matches the window's own folder,
        // and the entry key reads back empty. With a shared folder in another place, the entries
        // are written to point at that folder.
        for (const QString& shared : {QString(), moved.path()}) {
            MainWindowHarness h;
            h.sharedDir = shared;
            QVERIFY(
                h.startAsAnn([](Database&) {}, "last directory=" + QFile::encodeName(h.dir.path()) + "/\n"));
            const QString page = h.s.registry.readText(kMenuExt + "Add bookmark to Quorvel", "@");
            QCOMPARE(page, shared.isEmpty() ? QString() : "file://" + moved.path() + "/readme_update.htm");
            h.w->exitProgram();
            // On exit the last directory in myini.ini becomes the folder in use, with a trailing
            // slash: the window's own folder in the first pass and the shared folder in the
            // second.
            QCOMPARE(ProfileFile(h.dir.file("myini.ini")).readString("common", "last directory", ""),
                     (shared.isEmpty() ? h.dir.path() : moved.path()) + "/");
        }
    }
};

QUORVEL_GUI_TEST_MAIN(ShortcutMenuTest)
#include "test_shortcutmenu.moc"
