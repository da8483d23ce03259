#pragma once

#include "app/ViewTarget.h"

#include <QString>
#include <functional>

class BookmarkGrid;
class DialogHost;
class MainView;
class QComboBox;
class QWidget;
class Store;
class SubcategoryBar;
class TabStrip;
struct ShownSearch;
class NamePrompt;
struct Session;

// The main view: a tab per Category, a button per Subcategory of the selected Category, and the
// grid with the Bookmarks of the pressed button, or the "Search Result" list.
class CategoryNavigation {
  public:
    static QString searchResult();

    // The widgets of the main window that this view fills.
    struct Widgets {
        QWidget& window; // its caption
        QComboBox& users;
        TabStrip& tabs;
        SubcategoryBar& bar;
        BookmarkGrid& grid;
        NamePrompt& prompt;
        // Told when another tab shows the same list (the search result): the caption follows.
        std::function<void()> shown;
        // What the Tab key reaches after the grid (the find bar), if anything.
        QWidget* afterGrid = nullptr;
    };

    CategoryNavigation(Store& store, Session& session, DialogHost& host, MainView& view, ShownSearch& shown,
                       const Widgets& widgets)
        : m_store(store), m_session(session), m_host(host), m_view(view), m_shown(shown), m_w(widgets) {}

    // Shows the search of the "Search Result" tab when the tab is chosen again (the search commands'
    // own way); the list is run here where none is given.
    std::function<void()> showShownSearch;

    // Re-reads the user's Categories and replaces all tabs; the empty state when there are none.
    void rebuildCategoryTabs();
    // Selects the target's Category tab, or the first one, and shows it.
    void selectCategoryTab(const ViewTarget& target = {});
    // Selects the tab with this caption and shows it (that Subcategory when given); false when there
    // is none.
    bool selectTab(const QString& caption, const QString& subcategory = QString());
    // The selected tab changed: load its Subcategories (pressing the target's), or run the search
    // list again.
    void categoryChosen(const ViewTarget& target = {});
    void buildSubcategoryBar(const ViewTarget& target = {});
    // Loads the grid with the Bookmarks of the pressed button, on the target's Bookmark when it names
    // a Category.
    void loadSubcategory(const ViewTarget& target = {});
    // Builds the whole view for a user who has just logged in.
    void completeLogin();
    // Right click on a Subcategory button: rename it (merging with an existing name).
    void renameSubcategory(int button);
    // Adds (or reuses) the "Search Result" tab, selects it and shows the list in the grid.
    void showSearchResult();
    // Removes the "Search Result" tab and returns to the Category that was selected before.
    void closeSearchResult();
    // No tabs, bar and grid hidden, list closed; the caption and the selector stay.
    void clearTabs();
    // Logged off: caption, no tabs, bar and grid hidden, list closed.
    void showLoggedOff();

    QString selectedCaption() const;
    QString pressedSubcategory() const;
    bool hasSearchResult() const;

  private:
    void showEmpty();
    // Tab goes through the Category tabs, then the Subcategory buttons, then the grid, as they stand.
    void orderFocus();

    Store& m_store;
    Session& m_session;
    DialogHost& m_host;
    MainView& m_view;
    ShownSearch& m_shown;
    Widgets m_w;
};
