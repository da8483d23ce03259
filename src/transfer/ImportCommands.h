#pragma once

#include <QString>

class DialogHost;
class FileChooser;
class Navigation;
class Selection;
class SessionView;
class RegistryStore;
class Store;
struct Session;

// The import commands: the Favorites folder, a bookmark HTML file and a text file of TransferRecords.
// The add-user wizard uses the first two for a new user, without their closing messages.
class ImportCommands {
  public:
    enum class TextMode { AsRecorded, IntoCurrentSubcategory };

    ImportCommands(Store& store, Session& session, DialogHost& host, FileChooser& files,
                   RegistryStore& registry, Navigation& navigation, Selection& selection,
                   SessionView& sessionView)
        : m_store(store), m_session(session), m_host(host), m_files(files), m_registry(registry),
          m_navigation(navigation), m_selection(selection), m_sessionView(sessionView) {}

    // "Import from IE Favorites...", "Import from IE Bookmark HTML File...", "Import from ASCII Text
    // File..." and the grid's "Import from text to current subcategory...".
    void importFavoritesCommand();
    void importHtmlCommand();
    void importTextCommand();
    void importTextIntoCurrentCommand();
    // "Import from Browser Profile...": a Firefox or Chromium-family profile, or such a file.
    void importProfileCommand();

    // Each returns false when the import failed or was given up.
    bool importFavorites(bool announce, const QString& user);
    bool importBookmarkHtml(const QString& file, const QString& user, bool announce);
    bool importTextFile(TextMode mode);

    // The Favorites folder as the registry file names it; when it names no folder and ask is set, the
    // folder chooser asks for it and the answer is kept. Empty when there is none.
    QString favoritesFolder(bool ask);

  private:
    Store& m_store;
    Session& m_session;
    DialogHost& m_host;
    FileChooser& m_files;
    RegistryStore& m_registry;
    Navigation& m_navigation;
    Selection& m_selection;
    SessionView& m_sessionView;
};
