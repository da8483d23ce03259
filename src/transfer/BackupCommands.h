#pragma once

class DialogHost;
class FileChooser;
class SessionView;
class Store;
struct Session;

// "Backup All Users' Bookmarks..." and "Restore All Users' Bookmarks...": all users' data in one ZIP
// archive, with the store closed while its files are read or replaced.
class BackupCommands {
  public:
    BackupCommands(Store& store, Session& session, DialogHost& host, FileChooser& files,
                   SessionView& sessionView)
        : m_store(store), m_session(session), m_host(host), m_files(files), m_sessionView(sessionView) {}

    void backupAll();
    void restoreAll();

  private:
    Store& m_store;
    Session& m_session;
    DialogHost& m_host;
    FileChooser& m_files;
    SessionView& m_sessionView;
};
