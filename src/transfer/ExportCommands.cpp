/*
 * Menu commands that hand bookmarks out of the program. The selected rows are gathered once per
 * command and written as TransferRecord text, either to a chosen file or to a mail attachment. The
 * three copy commands read only the current row and put text on the clipboard.
 */
#include "transfer/ExportCommands.h"

#include "app/MainView.h"
#include "app/Product.h"
#include "app/Session.h"
#include "platform/Choosers.h"
#include "platform/Clipboard.h"
#include "platform/DialogHost.h"
#include "platform/MailService.h"
#include "store/Store.h"
#include "transfer/ExportDialog.h"
#include "transfer/Exports.h"

#include <QDir>
#include <QFileInfo>

namespace {
// The rows to act on, as the grid's selection rule gives them.
QList<BookmarkRow> rowsToActOn(Store& store, Selection& view) {
    // Gives an empty list when no bookmark list is open or it has no rows, and the callers then
    // write an empty text.
    QList<BookmarkRow> rows;
    const BookmarkList& list = store.bookmarkList();
    if (!list.isOpen() || list.isEmpty()) return rows;
    for (int r : view.rowsToActOn())
        rows << list.row(r);
    return rows;
}
} // namespace

void ExportCommands::exportDialog() {
    ExportDialog dialog(m_store, m_session, m_host, m_files, m_host.mainWindow());
    m_host.showModal(dialog, 8);
}

void ExportCommands::exportSelected() {
    const QList<BookmarkRow> rows = rowsToActOn(m_store, m_selection);
    QString file =
        m_files.saveFile(m_host.mainWindow(), QStringLiteral("Export bookmarks selected to text file"),
                         QDir::homePath(), QStringLiteral("Text file (*.txt)"));
    // An empty name from the chooser ends the command with nothing written.
    if (file.isEmpty()) return;
    // A name without a suffix gets ".txt", so "list" becomes "list.txt", while "list.csv" is kept
    // as it is.
    if (QFileInfo(file).suffix().isEmpty()) file += QStringLiteral(".txt");
    // A file that cannot be written is told by the program's error box; nothing else is said.
    Exports::writeFile(file, Exports::textOf(rows));
}

void ExportCommands::mailBookmarks() {
    const QList<BookmarkRow> rows = rowsToActOn(m_store, m_selection);
    // The attachment has a fixed name in the store's directory, so each mail writes over the file
    // left by the one before.
    const QString attachment = QDir(m_store.directory()).filePath(attachmentName());
    QString list;
    // The body lists one row a line: the title, a colon and two blanks, then the address.
    for (const BookmarkRow& r : rows)
        list += r.text(Col::Title) + QStringLiteral(":  ") + r.text(Col::Address) + QLatin1Char('\n');
    // The file is written before the mail is built, so if writeFile throws, no mail is sent.
    Exports::writeFile(attachment, Exports::textOf(rows));
    MailRequest mail;
    mail.to = QStringLiteral("Email@address");
    mail.subject = QStringLiteral("Hi! Here are the bookmarks you want");
    mail.body =
        QStringLiteral("    Bookmarks you want are as following. If you have Quorvel Bookmark installed (if "
                       "not, please visit ") +
        Product::homePage() +
        QStringLiteral(
            " and download it),you can import bookmarks by following steps. firstly save the "
            "attachment of the email as a file,then open Import & Export menu,select Import from "
            "AscII Text File option,select file that you have just saved,and finally Click Execute "
            "button.\n\n\n") +
        list;
    mail.attachments = {attachment};
    // What the mail program makes of it is not looked at.
    m_mail.send(m_host.mainWindow(), mail);
}

void ExportCommands::copyTitleAndUrl() {
    const BookmarkRow& r = m_store.bookmarkList().current();
    m_clipboard.setText(r.text(Col::Title) + QStringLiteral("    ") + r.text(Col::Address));
}

void ExportCommands::copyAsHtmlLink() {
    const BookmarkRow& r = m_store.bookmarkList().current();
    // The address and title are escaped as UTF-8 bytes and then turned back into a string, so a
    // title "A & B" ends up as "A &amp; B" inside the anchor.
    QByteArray link = "<a href=\"";
    Exports::appendEscaped(link, r.text(Col::Address).toUtf8());
    link += "\">";
    Exports::appendEscaped(link, r.text(Col::Title).toUtf8());
    link += "</a>";
    m_clipboard.setText(QString::fromUtf8(link));
}

void ExportCommands::copyUrl() {
    m_clipboard.setText(m_store.bookmarkList().current().text(Col::Address));
}
