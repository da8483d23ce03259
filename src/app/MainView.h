#pragma once

#include <QList>
#include <QString>
#include <QVector>

#include "app/ViewTarget.h"

struct BookmarkRow;

// What the commands ask of the main window, in a few narrow parts; each command takes only the parts
// it uses. The main window implements them all; nothing else sees the window itself. The grid and the
// tray menu follow the store by themselves, so no part refreshes them.

// The tabs, the Subcategory bar and the "Search Result" tab.
class Navigation {
  public:
    virtual ~Navigation() = default;
    // The caption of the pseudo-category tab of search results; never a Category.
    static QString searchResult() { return QStringLiteral("Search Result"); }

    // Reads the user's Categories again into the tabs (the empty state when there are none).
    virtual void rebuildCategoryTabs() = 0;
    // Shows a target: its Category's tab (or the first), its Subcategory and Bookmark.
    virtual void showTarget(const ViewTarget& target = {}) = 0;
    // Selects the tab with this caption and shows it, on that Subcategory when given.
    virtual void selectCategory(const QString& caption, const QString& subcategory = QString()) = 0;
    // Selects the first tab and builds its view again.
    virtual void selectFirstCategory() = 0;
    // The caption of the selected tab, trimmed ("Search Result" for the search tab).
    virtual QString selectedCategory() const = 0;
    // The pressed Subcategory button's caption, trimmed; empty when none is pressed.
    virtual QString pressedSubcategory() const = 0;
    virtual int categoryCount() const = 0;
    virtual bool hasSearchResult() const = 0;
    // Adds the "Search Result" tab unless it is there, selects it and shows the list in the grid.
    virtual void showSearchResult() = 0;
    // Removes the "Search Result" tab and returns to the Category selected before it.
    virtual void removeSearchResult() = 0;
};

// The rows the user chose in the grid.
class Selection {
  public:
    virtual ~Selection() = default;
    // Every selected row in row order when two or more are selected, otherwise the current row.
    virtual QList<int> rowsToActOn() const = 0;
    virtual void clearSelection() = 0;
    virtual void focusGrid() = 0;
    // Off while a command reads many rows into the grid's list, on again after.
    virtual void setGridUpdates(bool on) = 0;
};

// Who is logged in, and the views of logging in and out.
class SessionView {
  public:
    virtual ~SessionView() = default;
    virtual bool isLoggedIn() const = 0;
    virtual void enableSession(bool loggedIn) = 0;
    // Shows the view of a user who has just logged in.
    virtual void completeLogin() = 0;
    virtual void showLoggedOff() = 0;
    // Another user is being chosen: nothing of the previous one stays in sight or in reach (tabs,
    // bar, grid, tray menu, search results and "result.ini", the typed search text).
    virtual void forgetUser() = 0;
    virtual void setCaption(const QString& caption) = 0;
    virtual void loadUserSettings() = 0;
    // Fills the user selector again and logs the current user in again (after an import or a
    // restore); with skipSave the settings in memory are not saved first.
    virtual void reloadUsersAndChoose(bool skipSave) = 0;
    virtual void saveSettings() = 0;
    // A user has just logged in: a page that waits is added now (true), or forgotten (false).
    virtual void takeWaitingPage(bool add) = 0;
};

// The window around the views: its buttons, the form-filling window, the tray's search entries.
class WindowControl {
  public:
    virtual ~WindowControl() = default;
    // The Add and Edit buttons: Add is enabled exactly while a user is logged in and no add runs.
    virtual bool addEnabled() const = 0;
    virtual void setAddEnabled(bool on) = 0;
    virtual bool editEnabled() const = 0;
    virtual void setEditEnabled(bool on) = 0;
    virtual void leaveFormFilling() = 0;
    // True while the narrow form-filling window shows.
    virtual bool isFormFilling() const = 0;
    // Minimises the window (into the tray when there is one).
    virtual void minimizeWindow() = 0;
    virtual bool trayMenuBuilt() const = 0;
    // Fills the tray menu's "Search Result" submenu with these rows (none empties it).
    virtual void setTraySearchResults(const QVector<BookmarkRow>& rows) = 0;
    virtual void publishSearchResults() = 0;
    virtual void browseFlagged(bool marked) = 0;
    // Runs Add with the window restored and on top for the moment: a page handed in from outside.
    // When the add cannot open (nobody logged in, a dialog open), the page waits for the next Add.
    virtual void addInFront(const PageToAdd& page) = 0;
};

// All parts together: what the views of the window itself (navigation, grid state) work with.
class MainView : public Navigation, public Selection, public SessionView, public WindowControl {
  public:
    using Navigation::searchResult;
};
