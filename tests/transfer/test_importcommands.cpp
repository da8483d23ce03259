/*
 * Drives the import commands of the main window through a harness whose scripted message boxes,
 * file chooser, dialogs and registry record what the user would see. Each slot starts as ann with
 * one stored bookmark, queues answers and chosen paths, triggers a menu action, and then checks
 * message texts and icons, chooser requests, tab captions and stored rows. The order of calls
 * matters: answers, queued paths and expected dialogs are set up before the trigger that uses
 * them. loginWith is called before the imports that make the user log in again.
 */
#include "platform/RegistryStore.h"
#include "support/MainWindowHarness.h"
#include "support/TestEnv.h"
#include "transfer/BrowserProfileDialog.h"
#include "transfer/ImportCommands.h"
#include "transfer/TransferRecord.h"
#include "views/CategoryNavigation.h"
#include "views/TabStrip.h"

#include <QCheckBox>
#include <QDir>
#include <QListWidget>

#include <sys/stat.h>

namespace {
// Registry key under which the Favorites folder chosen by hand is written; favorites() reads it
// back to check that the choice was kept.
const QString kShellFolders = "software\\microsoft\\windows\\currentversion\\explorer\\shell folders";

// Seeds ann with one bookmark in Category News, Subcategory Daily. The tab captions therefore
// start as just "News", and every later caption shows which Category an import added.
void fill(Database& db) {
    addBookmark(db, {"ann", "News", "Daily", "Paper", "http://paper/"});
}

// Makes the parent folders first, so a nested shortcut path such as Fav/Links/One.url can be
// written in one call.
void writeFile(const QString& path, const QByteArray& data) {
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile f(path);
    f.open(QIODevice::WriteOnly);
    f.write(data);
}
} // namespace

class ImportCommandsTest : public QObject {
    Q_OBJECT
  private slots:
    void favorites() {
        MainWindowHarness h;
        QVERIFY(h.startAsAnn(fill));
        const QString fav = h.dir.file("Fav");
        writeFile(fav + "/Links/One.url", "[InternetShortcut]\nURL=http://one/\n");
        writeFile(fav + "/Links/Two.url", "[InternetShortcut]\nURL=http://two/\n");
        writeFile(fav + "/Links/Long.url",
                  "[InternetShortcut]\nURL=http://long/" + QByteArray(2050, 'x') + "\n");
        // Answering No to the opening question ends the command before any folder is asked for, so
        // the chooser log stays empty.
        h.s.messages.answer(MsgAnswer::No);
        h.w->mainMenu().importFavorites->trigger();
        QCOMPARE(h.s.messages.texts(), QStringList({"Do you want to import bookmarks from IE Favorites?"}));
        QCOMPARE(h.s.messages.shown[0].icon, MsgIcon::Information);
        QVERIFY(h.s.files.asked.isEmpty());

        // no folder known: the chooser asks, a cancel ends it silently
        h.s.messages.answer(MsgAnswer::Yes);
        h.w->mainMenu().importFavorites->trigger();
        // One chooser request and two messages in all: the cancel added no box of its own beyond
        // the two questions.
        QCOMPARE(h.s.files.asked.size(), 1);
        QVERIFY(h.s.files.asked[0].startsWith("folder Favorites folder in "));
        QCOMPARE(h.s.messages.shown.size(), 2);

        // The queued folder is what the chooser returns on the next trigger.
        h.s.files.queue << fav;
        h.s.messages.answer(MsgAnswer::Yes);
        h.loginWith("pw"); // the user logs in again after an import
        h.w->mainMenu().importFavorites->trigger();
        QCOMPARE(h.s.registry.readText(kShellFolders, "Favorites"), fav); // kept for the next time
        QCOMPARE(h.s.messages.texts().mid(3),
                 QStringList({"Import Bookmarks succeeds",
                              "1 link was not imported: its address is longer than 2048 characters"}));
        // Links sorts before News, and the new Category shows without a restart.
        QCOMPARE(h.w->tabs()->captions(), QStringList({"Links", "News"})); // the view is built again
        QVERIFY(h.w->isLoggedIn());
        // the next import finds the folder without asking, and doubles every link
        h.s.messages.answer(MsgAnswer::Yes);
        h.loginWith("pw");
        h.w->mainMenu().importFavorites->trigger();
        // Still two chooser requests: this run took the folder from the registry value saved
        // above.
        QCOMPARE(h.s.files.asked.size(), 2);
        // One and Two, each stored twice, give 4 rows; the long link is never stored.
        QCOMPARE(h.stored("select count(*) from my_address where main_name = 'Links'"), QStringList({"4"}));
    }

    void bookmarkHtml() {
        MainWindowHarness h;
        QVERIFY(h.startAsAnn(fill));
        // One folder, Bar, holding link B, with no closing tags: the file ends while its lists are
        // still open.
        writeFile(
            h.dir.file("bookmarks.html"),
            "<DL><p>\n    <DT><H3 ADD_DATE=\"1\">Bar</H3>\n    <DL><p>\n        <DT><A HREF=\"http://b/\" "
            "ADD_DATE=\"1\">B</A>\n");
        // Nothing is queued, so the chooser returns no path and the command ends without a
        // message.
        h.w->mainMenu().importHtml->trigger(); // cancelled
        // The request records the mode, caption, filter list and start folder, which is the home
        // folder.
        QCOMPARE(h.s.files.asked,
                 QStringList({"open Import bookmark from IE bookmark HTML file [IE Bookmark HTML "
                              "file (*.htm *.html);;All files (*)] in " +
                              QDir::homePath()}));
        QVERIFY(h.s.messages.shown.isEmpty());
        // Blanks around the chosen path are trimmed before the file is opened.
        h.s.files.queue << "  " + h.dir.file("bookmarks.html") + " ";
        h.loginWith("pw");
        h.w->mainMenu().importHtml->trigger();
        // Compared exactly: this success text ends with a blank, unlike the text import's.
        QCOMPARE(h.s.messages.texts(), QStringList({"Import Bookmarks succeeds "}));
        QCOMPARE(h.w->tabs()->captions(), QStringList({"Bar", "News"}));
        // what cannot be read, and what holds no Bookmark, is said as such, naming the file
        h.s.files.queue << h.dir.file("missing.html");
        h.w->mainMenu().importHtml->trigger();
        QCOMPARE(h.s.messages.texts().last(),
                 QString("Import bookmarks fails: " + h.dir.file("missing.html") + " (it does not exist)."));
        QCOMPARE(h.s.messages.shown.last().icon, MsgIcon::Error);
        // A named pipe exists but is not a regular file, so this reaches the second failure
        // wording. It does so without the import blocking on a read.
        QVERIFY(::mkfifo(QFile::encodeName(h.dir.file("pipe.html")).constData(), 0600) == 0);
        h.s.files.queue << h.dir.file("pipe.html");
        h.w->mainMenu().importHtml->trigger();
        QCOMPARE(h.s.messages.texts().last(), QString("Import bookmarks fails: " + h.dir.file("pipe.html") +
                                                      " (it is not a regular file)."));
        // A readable file that holds no link gives a warning, not an error.
        writeFile(h.dir.file("nothing.html"), "<html><body>No links here</body></html>\n");
        h.s.files.queue << h.dir.file("nothing.html");
        h.w->mainMenu().importHtml->trigger();
        QCOMPARE(
            h.s.messages.texts().last(),
            QString("No bookmark was found in " + h.dir.file("nothing.html") + ", so none was imported."));
        QCOMPARE(h.s.messages.shown.last().icon, MsgIcon::Warning);
        // Box count taken here, so the call below can be shown to add none.
        const int boxes = int(h.s.messages.shown.size());
        // the wizard's way: no closing message
        QVERIFY(h.w->imports().importBookmarkHtml(h.dir.file("bookmarks.html"), "newbie", false));
        QCOMPARE(h.s.messages.shown.size(), boxes);
        QCOMPARE(h.stored("select main_name from my_address where user = 'newbie'"), QStringList({"Bar"}));
    }

    void textFiles() {
        MainWindowHarness h;
        QVERIFY(h.startAsAnn(fill));
        BookmarkRow r;
        r[Col::Category] = "Zoo";
        r[Col::Subcategory] = "Cats";
        r[Col::Title] = "Lion";
        r[Col::Address] = "http://lion/";
        // One TransferRecord for Zoo/Cats/Lion, followed by the empty line that the text export
        // writes after each record.
        writeFile(h.dir.file("records.txt"), (FormatTransferRecord(r) + "\r\n").toUtf8());
        // A bare address, which is not a TransferRecord.
        writeFile(h.dir.file("plain.txt"), "http://a/\n");

        h.s.files.queue << h.dir.file("records.txt");
        h.loginWith("pw");
        h.w->mainMenu().importText->trigger();
        // left(44) compares only the mode and caption, up to the filter's opening bracket.
        QCOMPARE(h.s.files.asked.last().left(44), QString("open Import bookmarks from ASCII text file ["));
        QCOMPARE(h.s.messages.texts(), QStringList({"Import bookmarks succeeds"}));
        QCOMPARE(h.w->tabs()->captions(), QStringList({"News", "Zoo"}));

        h.s.files.queue << h.dir.file("plain.txt");
        h.loginWith("pw");
        h.w->mainMenu().importText->trigger();
        // The bare line fails with no detail added to the message.
        QCOMPARE(h.s.messages.texts().last(), QString("Import bookmarks fails"));

        // into the Subcategory that shows: its own Category and Subcategory are passed over
        h.w->tabs()->tabButton(0)->click(); // News / Daily
        // Emitting aboutToShow runs whatever sets the grid menu's enabled states, as opening the
        // menu would.
        emit h.w->gridMenu().menu->aboutToShow();
        QVERIFY(h.w->gridMenu().importText->isEnabled());
        h.s.files.queue << h.dir.file("records.txt");
        h.w->gridMenu().importText->trigger();
        QCOMPARE(h.s.files.asked.last().left(65),
                 QString("open Import bookmarks from text to current subcategory [Text file"));
        // The same record imported twice, in id order: first with its own Zoo/Cats, then with
        // News/Daily put in their place.
        QCOMPARE(
            h.stored("select main_name || '/' || child_name from my_address where name = 'Lion' order by id"),
            QStringList({"Zoo/Cats", "News/Daily"}));
        // The grid of News/Daily now shows Paper and Lion.
        QCOMPARE(h.w->bookmarkList().rowCount(), 2); // the grid shows it
        // not offered on the search result, nor in the form-filling mode
        h.w->tabs()->addTab("Search Result");
        h.w->tabs()->setCurrentIndex(h.w->tabs()->count() - 1);
        emit h.w->gridMenu().menu->aboutToShow();
        QVERIFY(!h.w->gridMenu().importText->isEnabled());
    }

    // A browser's profile from the desktop user's home folder; the second import adds nothing; a
    // file chosen by hand that is no browser's gives a clear message and stores nothing.
    void browserProfile() {
        MainWindowHarness h;
        QVERIFY(h.startAsAnn(fill));
        // A Chromium Bookmarks file in the home folder. The bar holds One and a Dev folder with
        // Two, so the profile lists as holding 2 bookmarks.
        writeFile(
            QDir::homePath() + "/.config/chromium/Default/Bookmarks",
            "{\"roots\":{\"bookmark_bar\":{\"type\":\"folder\",\"name\":\"Bookmarks bar\",\"children\":["
            "{\"type\":\"url\",\"name\":\"One\",\"url\":\"http://one/"
            "\"},{\"type\":\"folder\",\"name\":\"Dev\",\"children\":["
            "{\"type\":\"url\",\"name\":\"Two\",\"url\":\"http://two/\"}]}]}}}");
        // Two rounds with the same answer: the second finds both links already stored and skips
        // them.
        for (int round = 0; round < 2; ++round) {
            // The callback runs when the dialog shows, and its return value is the dialog's
            // result. It accepts only when exactly one profile is listed, the skip box is checked,
            // and the entry's text matches; otherwise it rejects, and no message would follow.
            h.expectDialog([&h](QDialog& d) {
                auto& dialog = static_cast<BrowserProfileDialog&>(d);
                h.loginWith("pw"); // the user logs in again after the import
                if (dialog.list()->count() != 1 || !dialog.skipBox()->isChecked())
                    return int(QDialog::Rejected);
                if (dialog.list()->item(0)->text() != "Chromium - Default (2 bookmarks)")
                    return int(QDialog::Rejected);
                return int(QDialog::Accepted);
            });
            h.w->mainMenu().importProfile->trigger();
        }
        QCOMPARE(h.s.messages.texts(),
                 QStringList(
                     {"2 bookmarks were added.", "0 bookmarks were added, 2 already stored were skipped."}));
        QCOMPARE(h.w->tabs()->captions(), QStringList({"Bookmarks bar", "News"}));
        // One sits directly in the bar and gets Subcategory "Often"; Two takes its folder's name,
        // Dev.
        QCOMPARE(h.stored("select child_name || '|' || name from my_address where main_name = 'Bookmarks "
                          "bar' order by id"),
                 QStringList({"Often|One", "Dev|Two"}));

        // A file named like a Chromium profile's Bookmarks, but holding HTML.
        writeFile(h.dir.file("Bookmarks"), "<html>not this</html>");
        h.expectDialog([&h](QDialog& d) {
            auto& dialog = static_cast<BrowserProfileDialog&>(d);
            h.s.files.queue << h.dir.file("Bookmarks");
            // browse() takes the queued path as if the user had picked it by hand.
            dialog.browse();
            return int(QDialog::Accepted);
        });
        h.w->mainMenu().importProfile->trigger();
        QCOMPARE(h.s.messages.texts().last(),
                 h.dir.file("Bookmarks") + " cannot be read: it is not a bookmarks file of a browser");
        // Three rows: Paper plus One and Two; the rejected file stored nothing.
        QCOMPARE(h.stored("select count(*) from my_address"), QStringList({"3"}));
    }
};

QUORVEL_GUI_TEST_MAIN(ImportCommandsTest)
#include "test_importcommands.moc"
