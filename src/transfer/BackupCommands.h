#pragma once

class DialogHost;
class FileChooser;
class MainView;
class Store;
struct Session;

// "Backup All Users' Bookmarks..." and "Restore All Users' Bookmarks...": all users' data in one ZIP
// archive, with the store closed while its files are read or replaced.
class BackupCommands {
  public:
    BackupCommands(Store& store, Session& session, DialogHost& host, FileChooser& files, MainView& view)
        : m_store(store), m_session(session), m_host(host), m_files(files), m_view(view) {}

    void backupAll();
    void restoreAll();

  private:
    Store& m_store;
    Session& m_session;
    DialogHost& m_host;
    FileChooser& m_files;
    MainView& m_view;
};
