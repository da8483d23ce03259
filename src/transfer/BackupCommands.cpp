/*
 * Both commands close the store, do the archive work under a wait cursor, then reopen the store
 * whatever the outcome, so the program is never left without its files. A message for a failed
 * reopen comes before the result of the work. The folder of the archive is remembered for the next
 * chooser only when the work succeeds.
 */
#include "transfer/BackupCommands.h"

#include "app/MainView.h"
#include "app/Session.h"
#include "platform/Choosers.h"
#include "platform/DialogHost.h"
#include "platform/Failure.h"
#include "store/Accounts.h"
#include "store/Store.h"
#include "transfer/BackupArchive.h"

#include <QDir>
#include <QFileInfo>
#include <QGuiApplication>

namespace {
const QString kFilter = QStringLiteral("ZIP file (*.zip)");

// The folder the choosers open in: the last one used, or the home folder.
QString startFolder(const Settings& s) {
    // backupPath holds the folder that folderOf wrote, so it is tried as is; a folder since
    // removed falls back to home.
    return QFileInfo(s.backupPath).isDir() ? s.backupPath : QDir::homePath();
}

QString folderOf(const QString& file) {
    return QFileInfo(file).absolutePath() + QLatin1Char('/');
}
} // namespace

void BackupCommands::backupAll() {
    QString archive = m_files.saveFile(m_host.mainWindow(),
                                       QStringLiteral("Backup all users' bookmarks and settings to ZIP file"),
                                       startFolder(m_session.settings), kFilter);
    if (archive.isEmpty()) return;
    // Only a name without any suffix gets ".zip"; "name.bak" stays as chosen.
    if (QFileInfo(archive).suffix().isEmpty()) archive += QStringLiteral(".zip");
    bool ok = true;
    // The store's files are read while no connection holds them open; a Failure from write is
    // caught, so reopen below still runs.
    m_store.closeAll();
    QGuiApplication::setOverrideCursor(Qt::WaitCursor);
    try {
        BackupArchive::write(archive, m_store.directory());
    } catch (const Failure&) {
        ok = false;
    }
    const QString why = m_store.reopen();
    QGuiApplication::restoreOverrideCursor();
    if (!why.isEmpty()) m_host.message(MsgIcon::Error, why);
    if (!ok) {
        m_host.message(MsgIcon::Error, QStringLiteral("Backup Bookmarks fails"));
        return;
    }
    m_session.settings.backupPath = folderOf(archive);
    m_host.message(MsgIcon::Information, QStringLiteral("Backup Bookmarks succeeds"));
}

void BackupCommands::restoreAll() {
    // The check comes before any chooser opens, so other users never reach the store's closing.
    if (!Accounts::isAdministratorAnyCase(m_session.user())) {
        m_host.message(MsgIcon::Error,
                       QStringLiteral("Only Administer can execute \r  this Restore Operation"));
        return;
    }
    const QString archive = m_files.openFile(
        m_host.mainWindow(), QStringLiteral("Restore all users' bookmarks and settings from ZIP file"),
        startFolder(m_session.settings), kFilter);
    if (archive.isEmpty()) return;
    m_store.closeAll();
    QGuiApplication::setOverrideCursor(Qt::WaitCursor);
    // Invalid and Failed leave every live file unchanged, so the reopen reads either the old files
    // or the restored ones, never a mix.
    const BackupArchive::Restored result = BackupArchive::restore(archive, m_store.directory());
    const QString why = m_store.reopen();
    QGuiApplication::restoreOverrideCursor();
    if (!why.isEmpty()) m_host.message(MsgIcon::Error, why);
    switch (result) {
    case BackupArchive::Restored::Invalid:
        m_host.message(MsgIcon::Error, QStringLiteral("Invalid backup file"));
        break;
    case BackupArchive::Restored::Failed:
        m_host.message(MsgIcon::Error, QStringLiteral("Restore bookmarks fails!"));
        break;
    case BackupArchive::Restored::Succeeded:
        // Only a successful restore sets backupPath, and this happens before the reload below
        // reads the settings from disk.
        m_session.settings.backupPath = folderOf(archive);
        m_host.message(MsgIcon::Information, QStringLiteral("Restore Bookmarks succeeds"));
        break;
    }
    // The users and the settings are read again from what is now on disk; the running settings are not
    // saved over the restored ones first.
    m_sessionView.reloadUsersAndChoose(true);
}
