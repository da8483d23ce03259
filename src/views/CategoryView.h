#pragma once

#include <QString>

class Tvkmep_main;

// The main view: a tab per Category, a button per Subcategory of the selected Category, and the
// grid with the Bookmarks of the pressed button, or the "Search Result" list.
class CategoryView {
  public:
    static QString searchResult() { return QStringLiteral("Search Result"); }

    explicit CategoryView(Tvkmep_main& w) : m_w(w) {}

    // Re-reads the user's Categories and replaces all tabs; the empty state when there are none.
    void RebuildCategoryTabs();
    // Selects the pending Category's tab, or the first one, and runs Tab95Change.
    void SelectCategoryTab();
    // The selected tab changed: load its Subcategories, or run the search list again.
    void Tab95Change();
    void BuildSubcategoryBar();
    // Loads the grid with the Bookmarks of the pressed button.
    void LoadSubcategory();
    // Builds the whole view for a user who has just logged in.
    void CompleteLogin();
    // Right click on a Subcategory button: rename it (merging with an existing name).
    void RenameSubcategory(int button);
    // Removes the "Search Result" tab and returns to the Category that was selected before.
    void closeSearchResult();
    // Logged off: caption, no tabs, bar and grid hidden, list closed.
    void showLoggedOff();

    QString selectedCaption() const;
    bool hasSearchResult() const;

  private:
    Tvkmep_main& m_w;
    QString m_tabBeforeSearch;
};
