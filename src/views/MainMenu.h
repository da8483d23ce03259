#pragma once

// What a sort item of the grid menu sets: the list's order field or its direction.
enum class SortChoice { ByRating, ByTitle, ByVisits, Ascending, Descending };

#include <QAction>
#include <QMenu>

// An action whose command comes later stays disabled whatever enables its neighbours.
void markUnwired(QAction* action);
void markWired(QAction* action);
bool isWired(const QAction* action);
// Enables an action exactly when the flag is set and its command exists.
void enableIfWired(QAction* action, bool enabled);

// The main menu behind the "Menu" button.
struct MainMenu {
    QMenu* menu = nullptr;
    QAction* browse = nullptr; // submenu "Browse Bookmarks"
    QAction *browseNew, *browseCurrent, *browseSelected, *browseAll, *browseMarked, *browseSubscribed;
    QAction* utility = nullptr; // submenu "Utility Tools"
    QAction *userManagement, *addUserWizard;
    QAction* importExport; // submenu "Import && Export"
    QAction *importFavorites, *importHtml, *importProfile, *importText, *exportFile;
    QAction* backupRestore; // submenu "Backup && R&estore"
    QAction *backup, *restore;
    QAction *editCategory, *editShortcut, *compress, *preferences;
    QAction* closeSearch;
    QAction *alwaysOnTop, *nextAutoLogin, *useNewBrowser;
    QAction *homePage, *help, *about;

    static MainMenu build(QWidget* parent);
};

// The grid's context menu.
struct GridMenu {
    QMenu* menu = nullptr;
    QAction* browse; // submenu "Browse Bookmark"
    QAction *browseNew, *browseCurrent, *browseSelected, *browseAll, *browseMarked, *browseSubscribed;
    QAction* sort; // submenu "Sort Bookmarks by"
    QAction *sortRating, *sortTitle, *sortVisits, *sortAsc, *sortDesc;
    QAction* closeSearch;
    QAction *add, *del, *delDuplicates, *edit;
    QAction *mark, *subscribe;
    QAction *cut, *copy, *paste, *selectAll;
    QAction* utility; // submenu "Utility  Tools"
    QAction *copyTitleUrl, *copyHtml, *copyUrl, *email, *editShortcut, *addShortcut, *importText,
        *exportSelected;
    QAction* alwaysOnTop;
    QAction* formFilling;

    static GridMenu build(QWidget* parent);
};
