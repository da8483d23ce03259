/*
 * Carries out the import commands of the interface. Each command picks a source: the registry's
 * Favorites folder, a chosen HTML or text file, or a browser profile. It opens the store if it is
 * closed, hands the data to Imports or BrowserProfiles, and reports the returned Result through
 * the dialog host. The work runs inside a scoped Busy, so the wait cursor and the held grid end
 * before any message box opens. Most commands then reload the users view. The announce flag of the
 * bool methods suppresses only the success and nothing-found messages, never the failure or
 * left-out warnings.
 */
#include "transfer/ImportCommands.h"

#include "app/MainView.h"
#include "app/Session.h"
#include "platform/Choosers.h"
#include "platform/DialogHost.h"
#include "platform/RegistryStore.h"
#include "store/Store.h"
#include "transfer/BrowserProfileDialog.h"
#include "transfer/BrowserProfiles.h"
#include "transfer/Imports.h"
#include "transfer/TextLines.h"

#include <QDir>
#include <QFileInfo>
#include <QGuiApplication>
#include <QScopeGuard>

namespace {
// The registry key under which the value "Favorites" names the Favorites folder; favoritesFolder
// reads it and writes a chosen folder back.
const QString kShellFolders =
    QStringLiteral("software\\microsoft\\windows\\currentversion\\explorer\\shell folders");

// The hourglass while an import runs, and the grid held still.
class Busy {
  public:
    // Busy restores the cursor and the grid in its destructor, so the early returns inside a Busy
    // scope also leave the interface usable.
    explicit Busy(Selection& selection) : m_selection(selection) {
        QGuiApplication::setOverrideCursor(Qt::WaitCursor);
        m_selection.setGridUpdates(false);
    }
    ~Busy() {
        m_selection.setGridUpdates(true);
        QGuiApplication::restoreOverrideCursor();
    }

  private:
    Selection& m_selection;
};

// This message serves the Favorites, HTML and text imports alike; the path is shown with the
// platform's separators.
QString noBookmarkMessage(const QString& where) {
    return QStringLiteral("No bookmark was found in %1, so none was imported.")
        .arg(QDir::toNativeSeparators(where));
}

QString unreadableMessage(const QString& file) {
    const QFileInfo info(file);
    // The reasons are tested in order. A missing file reports "does not exist", a folder or device
    // reports "not a regular file", and anything else reports "cannot be read".
    const QString why = !info.exists()   ? QStringLiteral("it does not exist")
                        : !info.isFile() ? QStringLiteral("it is not a regular file")
                                         : QStringLiteral("it cannot be read");
    return QStringLiteral("Import bookmarks fails: %1 (%2).").arg(QDir::toNativeSeparators(file), why);
}

// The files an import passed over, each with the reason; a long list is shortened.
QString passedOverMessage(const QStringList& problems) {
    // At most five reasons are listed. With 8 problems, five lines are shown followed by "and 3
    // more".
    QStringList shown = problems.mid(0, 5);
    if (problems.size() > 5) shown << QStringLiteral("and %1 more").arg(problems.size() - 5);
    return QStringLiteral("These files were not imported:\n") + shown.join(QLatin1Char('\n'));
}
} // namespace

QString ImportCommands::favoritesFolder(bool ask) {
    QString folder = m_registry.readText(kShellFolders, QStringLiteral("Favorites"));
    // The registry value is used only when it names an existing folder; a stale entry falls
    // through to the chooser.
    if (!folder.isEmpty() && QFileInfo(folder).isDir()) return folder;
    if (!ask) return {};
    folder = m_files.folder(m_host.mainWindow(), QStringLiteral("Favorites folder"), QDir::homePath());
    if (folder.isEmpty()) return {};
    // The chosen folder is written back, so the next import finds it without asking.
    m_registry.writeText(kShellFolders, QStringLiteral("Favorites"), folder);
    return folder;
}

bool ImportCommands::importFavorites(bool announce, const QString& user) {
    const QString folder = favoritesFolder(true);
    if (folder.isEmpty()) return false; // a cancelled chooser ends the command silently
    Imports::Result r;
    {
        // The store is opened lazily, inside the Busy scope, just before the import needs it.
        Busy busy(m_selection);
        if (!m_store.isOpen()) m_store.open();
        r = Imports::favorites(m_store.database(), folder, user);
    }
    // When nothing was stored and every link was too long, only the left-out warning below
    // appears, not the nothing-found warning. The two warnings after this chain are shown even
    // when announce is false.
    if (r.failed())
        m_host.message(MsgIcon::Error, QStringLiteral("Import Bookmarks fails"));
    else if (announce && r.stored > 0)
        m_host.message(MsgIcon::Information, QStringLiteral("Import Bookmarks succeeds"));
    else if (announce && r.tooLong == 0)
        m_host.message(MsgIcon::Warning, noBookmarkMessage(folder));
    if (r.tooLong > 0) m_host.message(MsgIcon::Warning, Imports::leftOutMessage(r.tooLong));
    if (!r.passedOver.isEmpty()) m_host.message(MsgIcon::Warning, passedOverMessage(r.passedOver));
    return !r.failed();
}

bool ImportCommands::importBookmarkHtml(const QString& file, const QString& user, bool announce) {
    Imports::Result r;
    {
        Busy busy(m_selection);
        QByteArray data;
        // The name is trimmed at each use, so stray blanks around a path still find the file.
        if (!TextLines::readFile(file.trimmed(), data)) {
            m_host.message(MsgIcon::Error, unreadableMessage(file.trimmed()));
            return false;
        }
        if (!m_store.isOpen()) m_store.open();
        r = Imports::bookmarkHtml(m_store.database(), data, user);
    }
    // A refused row ends the import; the rows before it stay. A file without a Bookmark is no success.
    if (r.failed())
        m_host.message(MsgIcon::Error, r.failure);
    else if (announce && r.stored == 0 && r.tooLong == 0)
        m_host.message(MsgIcon::Warning, noBookmarkMessage(file.trimmed()));
    else if (announce)
        m_host.message(MsgIcon::Information, QStringLiteral("Import Bookmarks succeeds "));
    // The count of too-long links is reported even after a failure, because the rows before it
    // stay stored.
    if (r.tooLong > 0) m_host.message(MsgIcon::Warning, Imports::leftOutMessage(r.tooLong));
    return !r.failed();
}

bool ImportCommands::importTextFile(TextMode mode) {
    // The target names are read before the chooser opens, while the grid's current selection is
    // still the one the command was given from.
    const bool current = mode == TextMode::IntoCurrentSubcategory;
    const QString category = m_navigation.selectedCategory();
    const QString subcategory = m_navigation.pressedSubcategory();
    const QString file =
        m_files.openFile(m_host.mainWindow(),
                         current ? QStringLiteral("Import bookmarks from text to current subcategory")
                                 : QStringLiteral("Import bookmarks from ASCII text file"),
                         QDir::homePath(), QStringLiteral("Text file (*.txt);;All files (*)"));
    if (file.isEmpty()) return false;
    QByteArray data;
    if (!TextLines::readFile(file, data)) {
        m_host.message(MsgIcon::Error, unreadableMessage(file));
        return false;
    }
    Imports::Result r;
    {
        Busy busy(m_selection);
        if (!m_store.isOpen()) m_store.open();
        // For AsRecorded both pointers are null, so each record keeps its own Category and
        // Subcategory.
        r = Imports::textRecords(m_store.database(), data, m_session.user(), current ? &category : nullptr,
                                 current ? &subcategory : nullptr);
        BookmarkList& list = m_store.bookmarkList();
        // An open bookmark list is reopened at its current record number so that it reflects the
        // inserted rows.
        if (list.isOpen()) list.open(list.recNo());
    }
    if (r.failed()) {
        m_host.message(MsgIcon::Error, QStringLiteral("Import bookmarks fails"));
        return false;
    }
    // The text import counts no too-long links, so no rows stored is always a warning and a false
    // result.
    if (r.stored == 0) {
        m_host.message(MsgIcon::Warning, noBookmarkMessage(file));
        return false;
    }
    m_host.message(MsgIcon::Information, QStringLiteral("Import bookmarks succeeds"));
    return true;
}

// Only an explicit Yes goes on; closing the question counts as No.
void ImportCommands::importFavoritesCommand() {
    if (m_host.message(MsgIcon::Information,
                       QStringLiteral("Do you want to import bookmarks from IE Favorites?"),
                       MsgButtons::YesNo) != MsgAnswer::Yes)
        return;
    importFavorites(true, m_session.user());
    // The users view is reloaded whatever the import returned, since a partial import still adds
    // rows.
    m_sessionView.reloadUsersAndChoose(false);
}

void ImportCommands::importHtmlCommand() {
    const QString file = m_files.openFile(
        m_host.mainWindow(), QStringLiteral("Import bookmark from IE bookmark HTML file"), QDir::homePath(),
        QStringLiteral("IE Bookmark HTML file (*.htm *.html);;All files (*)"));
    if (file.isEmpty()) return;
    // Unlike the Favorites command, this one reloads only when the import succeeded.
    if (importBookmarkHtml(file, m_session.user(), true)) m_sessionView.reloadUsersAndChoose(false);
}

void ImportCommands::importTextCommand() {
    importTextFile(TextMode::AsRecorded);
    // New Categories become tabs, whatever happened.
    m_sessionView.reloadUsersAndChoose(false);
}

void ImportCommands::importTextIntoCurrentCommand() {
    // No reload follows here, because the rows go into a Subcategory that already exists.
    importTextFile(TextMode::IntoCurrentSubcategory);
}

void ImportCommands::importProfileCommand() {
    QList<BrowserProfiles::Profile> profiles;
    {
        Busy busy(m_selection);
        // The search for profiles under the home directory can take a while, so it also runs under
        // Busy.
        profiles = BrowserProfiles::find(QDir::homePath());
    }
    BrowserProfileDialog dialog(m_files, profiles, m_host.mainWindow());
    if (m_host.showModal(dialog) != QDialog::Accepted) return;
    const BrowserProfiles::Profile chosen = dialog.chosen();
    // An accepted dialog with no chosen file ends the command without a message.
    if (chosen.file.isEmpty()) return;
    Imports::Result r;
    {
        Busy busy(m_selection);
        const BrowserProfiles::Links links = BrowserProfiles::read(chosen.file, chosen.kind);
        // A read failure returns before the store is opened, so nothing is stored.
        if (!links.failure.isEmpty()) {
            m_host.message(MsgIcon::Error, links.failure);
            return;
        }
        if (!m_store.isOpen()) m_store.open();
        // skipStored from the dialog makes the LinkWriter pass over addresses the user already has
        // in the same Category and Subcategory.
        r = BrowserProfiles::store(m_store.database(), m_session.user(), links.links, dialog.skipStored());
    }
    // A refused row ends the import; the rows before it stay.
    if (r.failed())
        m_host.message(MsgIcon::Error, r.failure);
    else
        m_host.message(MsgIcon::Information, BrowserProfiles::closingMessage(r));
    if (r.tooLong > 0) m_host.message(MsgIcon::Warning, Imports::leftOutMessage(r.tooLong));
    // The reload runs after a failure too, because the rows stored before the refused one stay.
    m_sessionView.reloadUsersAndChoose(false);
}
