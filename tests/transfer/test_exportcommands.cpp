/*
 * Tests the export commands through the main window. The export dialog moves Category|Subcategory
 * pairs between its lists, checks its messages and writes text and HTML files. The grid menu
 * exports selected rows, sends them by mail with an attachment and copies them to the clipboard.
 * fill gives ann two pairs, one holding a title and address with &, < and >, to check where
 * escaping happens. h.expectDialog hands the opened modal dialog to workTheDialog, and file
 * choices come from the harness queue.
 */
#include "platform/DialogHost.h"
#include "support/MainWindowHarness.h"
#include "support/TestEnv.h"
#include "support/WidgetTexts.h"
#include "transfer/ExportCommands.h"
#include "transfer/ExportDialog.h"
#include "transfer/TransferRecord.h"
#include "views/BookmarkModel.h"
#include "views/TabStrip.h"

#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QToolButton>

namespace {
// All rows are ann's: three in News/Daily and one in a pair whose longer Category sets the padding
// of the list items.
void fill(Database& db) {
    addBookmark(db, {"ann", "News", "Daily", "Tom & Jerry <3>", "http://tj/?a=1&b=2"});
    addBookmark(db, {"ann", "News", "Daily", "Radio", "http://radio/"});
    addBookmark(db, {"ann", "News", "Daily", "TV", "http://tv/"});
    addBookmark(db, {"ann", "Longer name", "Docs", "Manual", "http://manual/"});
}

// Works the export dialog as a user would.
void workTheDialog(MainWindowHarness& h, ExportDialog& e) {
    QCOMPARE(e.windowTitle(), QString("Export bookmarks to text or Html file"));
    // Items join a padded Category and a Subcategory with "|"; "Longer name" has 11 letters, so
    // "News" gets 7 blanks.
    QCOMPARE(itemTexts(e.available()), QStringList({"Longer name|Docs", "News       |Daily"}));
    QVERIFY(e.textForm()->isChecked());
    // Executing with no pair chosen only shows a message and writes nothing.
    e.executeButton()->click();
    QCOMPARE(h.s.messages.texts().last(), QString("Category have not been selected!"));
    e.available()->clearSelection();
    // Item 1 is News|Daily; selecting it and pressing ">" moves it to the chosen list.
    e.available()->item(1)->setSelected(true);
    e.selectItems(); // ">"
    QCOMPARE(itemTexts(e.chosen()), QStringList({"News       |Daily"}));
    e.executeButton()->click();
    QCOMPARE(h.s.messages.texts().last(), QString("Please enter filename!"));
    // quotes go when the field is left
    e.fileName()->setFocus();
    e.fileName()->setText("\"" + h.dir.file("news.txt") + "\"");
    QFocusEvent out(QEvent::FocusOut);
    QApplication::sendEvent(e.fileName(), &out);
    QCOMPARE(e.fileName()->text(), h.dir.file("news.txt"));
    e.executeButton()->click();
    QCOMPARE(h.s.messages.texts().last(), QString("Export Bookmarks succeeds"));
    // Three rows in News/Daily give three text records, each ending in "\r\r\n".
    QCOMPARE(h.dir.read("news.txt").count("\r\r\n"), 3);
    // HTML, every pair chosen, into a place that cannot be written
    e.htmlForm()->click();
    QVERIFY(e.fileName()->text().isEmpty());
    e.selectAll(); // ">>"
    QCOMPARE(e.available()->count(), 0);
    // A path under folders that do not exist cannot be written, so the export fails with an error
    // icon.
    e.fileName()->setText(h.dir.file("no/such/folder/b.htm"));
    e.executeButton()->click();
    QCOMPARE(h.s.messages.texts().last(), QString("Export Bookmarks fails!"));
    QCOMPARE(h.s.messages.shown.last().icon, MsgIcon::Error);
    // the save chooser: the form's title and filter, in the backup folder
    h.s.files.queue << h.dir.file("all");
    e.browse();
    QCOMPARE(h.s.files.asked.last(),
             "save Export Bookmarks to HTML file    Save File  [Html File (*.htm *.html)] in " +
                 QDir::homePath());
    QCOMPARE(e.fileName()->text(), h.dir.file("all.htm"));
    e.executeButton()->click();
    // The HTML success message ends in "! ", unlike the text one.
    QCOMPARE(h.s.messages.texts().last(), QString("Export Bookmarks succeeds! "));
    // &, < and > in the title are written as entities in the HTML file.
    QVERIFY(h.dir.read("all.htm").contains(">Tom &amp; Jerry &lt;3&gt;</A>\r\n"));
    e.removeAll(); // "<<"
    QCOMPARE(e.chosen()->count(), 0);
    // "<<" returns both pairs to the available list.
    QCOMPARE(e.available()->count(), 2);
    e.closeButton()->click();
}
} // namespace

class ExportCommandsTest : public QObject {
    Q_OBJECT
  private slots:
    void exportDialog() {
        MainWindowHarness h;
        QVERIFY(h.startAsAnn(fill));
        h.expectDialog([&h](QDialog& d) {
            workTheDialog(h, static_cast<ExportDialog&>(d));
            return d.result();
        });
        h.w->mainMenu().exportFile->trigger();
        QCOMPARE(h.s.modal.titles.last(), QString("Export bookmarks to text or Html file"));
    }

    // The grid commands act on the selected rows; News/Daily sorted by title gives Radio, Tom &
    // Jerry <3> and TV.
    void selectedRowsMailAndClipboard() {
        MainWindowHarness h;
        QVERIFY(h.startAsAnn(fill, "[ann]\nfield=name\norder=asc\n"));
        h.w->tabs()->tabButton(1)->click(); // News / Daily: Radio, Tom & Jerry <3>, TV
        h.w->gridMenu().selectAll->trigger();
        h.s.files.queue << h.dir.file("picked");
        // Exporting selected rows adds .txt to the chosen name and shows no message on success.
        h.w->gridMenu().exportSelected->trigger();
        QCOMPARE(h.s.files.asked.last().left(44), QString("save Export bookmarks selected to text file "));
        QCOMPARE(h.dir.read("picked.txt").count("\r\r\n"), 3);
        QVERIFY(h.s.messages.shown.isEmpty());

        h.w->gridMenu().email->trigger();
        // h.s.mail records the request instead of sending it; the body lists each selected row's
        // title and address, and a text-record file is attached.
        QCOMPARE(h.s.mail.sent.size(), 1);
        const MailRequest& m = h.s.mail.sent[0];
        QCOMPARE(m.to, QString("Email@address"));
        QCOMPARE(m.subject, QString("Hi! Here are the bookmarks you want"));
        QVERIFY(m.body.startsWith(
            "    Bookmarks you want are as following. If you have Quorvel Bookmark installed "
            "(if not, please visit https://quorvel.example.org/ and download it),"));
        QVERIFY(m.body.endsWith("Click Execute button.\n\n\nRadio:  http://radio/\nTom & Jerry <3>:  "
                                "http://tj/?a=1&b=2\nTV:  http://tv/\n"));
        QCOMPARE(m.attachments, QStringList({h.dir.file("exchange_bookmark.txt")}));
        const QByteArray attached = h.dir.read("exchange_bookmark.txt");
        QCOMPARE(attached.count("\r\r\n"), 3);
        // The attachment uses the same <|>-separated records as the text export, each starting
        // with its Category and Subcategory.
        QVERIFY(attached.startsWith("News <|> Daily <|> A <|> Radio <|> http://radio/ <|> "));
        // DesktopMail::arguments puts the subject first and the attachment and recipient last.
        QCOMPARE(DesktopMail::arguments(m).mid(0, 2), QStringList({"--subject", m.subject}));
        QCOMPARE(DesktopMail::arguments(m).mid(4),
                 QStringList({"--attach", m.attachments[0], "Email@address"}));

        // Row 1 in title order is Tom & Jerry <3>.
        h.w->grid()->setCurrentIndex(h.w->model()->index(1, 1)); // Tom & Jerry <3>
        h.w->gridMenu().copyTitleUrl->trigger();
        QCOMPARE(h.s.clipboard.text(), QString("Tom & Jerry <3>    http://tj/?a=1&b=2"));
        h.w->gridMenu().copyHtml->trigger();
        // the link reads back as the same title and address in a browser
        QCOMPARE(h.s.clipboard.text(),
                 QString("<a href=\"http://tj/?a=1&amp;b=2\">Tom &amp; Jerry &lt;3&gt;</a>"));
        // The plain copies keep & and < as they are; only the HTML copy escapes them.
        h.w->gridMenu().copyUrl->trigger();
        QCOMPARE(h.s.clipboard.text(), QString("http://tj/?a=1&b=2"));

        // the attachment goes at exit
        h.w->exitButton()->click();
        QVERIFY(!h.dir.exists("exchange_bookmark.txt"));
    }
};

QUORVEL_GUI_TEST_MAIN(ExportCommandsTest)
#include "test_exportcommands.moc"
