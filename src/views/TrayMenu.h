#pragma once

#include "store/Database.h"

#include <QString>

class QAction;
class QMenu;
class Tvkmep_main;

// The tray icon's menu: the user's Categories (descending), their Subcategories (ascending) and the
// first Bookmarks of each, the last search's results, and the fixed commands.
class TrayMenu {
  public:
    static constexpr int FixedEntries = 8;

    explicit TrayMenu(Tvkmep_main& w);

    // A Bookmark entry's caption: the rating trimmed and padded to six characters, then the title,
    // the whole cut to width characters.
    static QString entryCaption(const QString& rating, const QString& title, int width);

    // Rebuilds the menu from the store. Each Category's submenus are read when it first opens and
    // then kept until the next rebuild.
    void RebuildTrayMenu();
    // Sets the hide/show entry's caption as the menu opens.
    void PopupMenu1Popup();
    void ToggleMainWindow();
    // The "Search Result" submenu, or null while the menu is not built.
    QMenu* searchResultMenu() const;
    // Adds a Bookmark entry that visits the Bookmark with this id.
    QAction* addEntry(QMenu* menu, qint64 id, const QString& rating, const QString& title);
    bool isBuilt() const;

  private:
    void fillCategory(QMenu* catMenu, const QString& user, const QString& category, Statement entries);

    Tvkmep_main& m_w;
};
