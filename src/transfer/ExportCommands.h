#pragma once

#include <QString>

class Clipboard;
class DialogHost;
class FileChooser;
class MailService;
class Selection;
class Store;
struct Session;

// Bookmarks handed out: the export dialog, the export of the selected rows, an e-mail with them
// attached as TransferRecords, and the three clipboard copies of the current row.
class ExportCommands {
  public:
    ExportCommands(Store& store, Session& session, DialogHost& host, FileChooser& files, Clipboard& clipboard,
                   MailService& mail, Selection& selection)
        : m_store(store), m_session(session), m_host(host), m_files(files), m_clipboard(clipboard),
          m_mail(mail), m_selection(selection) {}

    static QString attachmentName() { return QStringLiteral("exchange_bookmark.txt"); }

    // "Export to ASCII Text or HTML File...": the export dialog.
    void exportDialog();
    // "Export bookmarks selected to text file...".
    void exportSelected();
    // "E-m&ail Bookmarks selected...".
    void mailBookmarks();
    // "Copy Title && URL to Clipboard", "Copy &Html Link to Clipboard", "Copy &URL to Clipboard".
    void copyTitleAndUrl();
    void copyAsHtmlLink();
    void copyUrl();

  private:
    Store& m_store;
    Session& m_session;
    DialogHost& m_host;
    FileChooser& m_files;
    Clipboard& m_clipboard;
    MailService& m_mail;
    Selection& m_selection;
};
