#pragma once

#include "views/MainMenu.h"

#include <QString>

class BookmarkGrid;
class MainView;
class QAction;
class QToolButton;
class QWidget;
class Store;
struct GridMenu;
struct ShownSearch;
struct Session;

// The grid's behaviour around its rows: caption and hint of the current row, the commands enabled
// by the list, the context menu's pop-up rules and the sort submenu.
class GridState {
  public:
    struct Widgets {
        QWidget& window; // its caption
        BookmarkGrid& grid;
        QToolButton &add, &del, &edit, &search;
        const GridMenu& menu;
        QAction& editCategory; // of the main menu
    };

    GridState(Store& store, Session& session, MainView& view, const ShownSearch& shown,
              const Widgets& widgets);

    // Shows the search of the "Search Result" tab in a new order and publishes its rows (the search
    // commands' own way); the list is run and published here where none is given.
    std::function<void()> showShownSearch;

    // Runs whenever the Bookmark list's current row or data changes.
    void dataChanged();
    // Each time the context menu opens.
    void menuAboutToShow();
    // A sort item: the order field or the direction of the list.
    void sortCommand(SortChoice choice);
    // The hint text of the current row.
    QString hintText() const;

  private:
    Store& m_store;
    Session& m_session;
    MainView& m_view;
    const ShownSearch& m_shown;
    Widgets m_w;
};
