#pragma once

#include "store/Database.h"

#include <QString>
#include <QVector>
#include <functional>

class QAction;
class QMenu;
class Store;
struct BookmarkRow;
struct Session;

// The tray icon's menu: the user's Categories (descending), their Subcategories (ascending) and the
// first Bookmarks of each, the last search's results, and the fixed commands.
class TrayMenu {
  public:
    static constexpr int FixedEntries = 8;

    // What the entries do; the main window wires them.
    struct Commands {
        std::function<void(qint64)> visit;
        std::function<void()> search, browseMarked, browseSubscribed, toggleWindow, exit;
        std::function<bool()> windowVisible;
    };

    TrayMenu(QMenu& menu, Store& store, Session& session, Commands commands);

    // A Bookmark entry's caption: the rating trimmed and padded to six characters, then the title,
    // the whole cut to width characters.
    static QString entryCaption(const QString& rating, const QString& title, int width);

    // Rebuilds the menu from the store. Each Category's submenus are read when it first opens and
    // then kept until the next rebuild.
    void rebuildTrayMenu();
    void clear();
    // Sets the hide/show entry's caption as the menu opens.
    void menuAboutToShow();
    // The "Search Result" submenu, or null while the menu is not built.
    QMenu* searchResultMenu() const;
    // Fills the "Search Result" submenu with these rows (none empties it).
    void setSearchResults(const QVector<BookmarkRow>& rows);
    bool isBuilt() const;

  private:
    // Adds a Bookmark entry that visits the Bookmark with this id.
    QAction* addEntry(QMenu* menu, qint64 id, const QString& rating, const QString& title);
    void fillCategory(QMenu* catMenu, const QString& user, const QString& category, Statement entries);
    void refillSearchResults(const QString& user, const QList<qint64>& ids);

    QMenu& m_menu;
    Store& m_store;
    Session& m_session;
    Commands m_commands;
};
