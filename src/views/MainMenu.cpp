/*
 * Builds the main menu and the grid's context menu as structs of QAction pointers, with each menu
 * parented to the given widget, and keeps an "unwired" flag on actions as a dynamic property. Most
 * items are made through later, which flags them unwired and disabled. Code that connects an item
 * calls markWired, and state updates go through enableIfWired, so an item nobody connected stays
 * disabled. Items added straight with addAction carry no flag and count as wired.
 */
#include "views/MainMenu.h"

#include <QActionGroup>

void markUnwired(QAction* action) {
    action->setProperty("unwired", true);
    action->setEnabled(false);
}
void markWired(QAction* action) {
    // This only clears the flag; enabling the action is left to the caller.
    action->setProperty("unwired", false);
}
bool isWired(const QAction* action) {
    // An action that was never flagged has no such property, which reads as false, so it counts as
    // wired.
    return !action->property("unwired").toBool();
}
void enableIfWired(QAction* action, bool enabled) {
    // For example, passing true for an unwired action still disables it.
    action->setEnabled(enabled && isWired(action));
}

namespace {
// Adds an item that is made now but connected elsewhere, flagging it unwired.
QAction* later(QMenu* m, const QString& caption) {
    QAction* a = m->addAction(caption);
    markUnwired(a);
    return a;
}

// In menu captions "&" marks the accelerator; "&&" shows one ampersand, as Qt reads them too.
QMenu* submenu(QMenu* parent, const QString& caption, QAction*& action) {
    QMenu* m = parent->addMenu(caption);
    // The submenu's own action is handed back, so the whole submenu can be hidden or disabled
    // through it, as markUnwired does for Import & Export.
    action = m->menuAction();
    return m;
}
// The browse submenu, the same in the main menu and in the grid menu.
template <typename Menu> void browseItems(QMenu* browse, Menu& m) {
    m.browseNew = later(browse, QStringLiteral("Browse bookmark in new browser"));
    m.browseCurrent = later(browse, QStringLiteral("Browse bookmark in current browser"));
    browse->addSeparator();
    m.browseSelected = later(browse, QStringLiteral("Browse all bookmarks selected"));
    m.browseAll = later(browse, QStringLiteral("Browse all bookmarks in the subcategory"));
    browse->addSeparator();
    m.browseMarked = later(browse, QStringLiteral("Browse Bookmarks Marked"));
    m.browseSubscribed = later(browse, QStringLiteral("Browse Bookmarks Subscribed "));
}
} // namespace

MainMenu MainMenu::build(QWidget* parent) {
    MainMenu mm;
    // Parented to the given widget, which then owns and deletes the menu; the struct returned by
    // value holds only pointers.
    mm.menu = new QMenu(parent);
    mm.menu->setObjectName(QStringLiteral("mainMenu"));
    // mm.browse gets the "Browse Bookmarks" submenu's action, and the six browse items are stored
    // in mm.
    browseItems(submenu(mm.menu, QStringLiteral("Browse Bookmarks"), mm.browse), mm);
    mm.menu->addSeparator();

    QMenu* utility = submenu(mm.menu, QStringLiteral("Utility Tools"), mm.utility);
    mm.userManagement = later(utility, QStringLiteral("User Management..."));
    mm.addUserWizard = later(utility, QStringLiteral("Add User Wizard... "));
    utility->addSeparator();
    QMenu* ie = submenu(utility, QStringLiteral("Import && Export"), mm.importExport);
    mm.importFavorites = later(ie, QStringLiteral("Import from IE Favorites..."));
    mm.importHtml = later(ie, QStringLiteral("Import from IE Bookmark HTML File..."));
    mm.importProfile = later(ie, QStringLiteral("Import from Browser Profile..."));
    mm.importText = later(ie, QStringLiteral("Import from ASCII Text File..."));
    ie->addSeparator();
    mm.exportFile = later(ie, QStringLiteral("Export to ASCII Text or HTML File..."));
    // Disabling the submenu's action greys out all of Import & Export, including its items.
    markUnwired(mm.importExport);
    QMenu* br = submenu(utility, QStringLiteral("Backup && R&estore"), mm.backupRestore);
    mm.backup = later(br, QStringLiteral("Backup All Users' Bookmarks..."));
    mm.restore = later(br, QStringLiteral("Restore All Users' Bookmarks..."));
    utility->addSeparator();
    mm.editCategory = later(utility, QStringLiteral("Edit Bookmark C&ategory..."));
    mm.editShortcut = later(utility, QStringLiteral("Edit IE Shortcut Menu..."));
    mm.compress = later(utility, QStringLiteral("Compress Database"));
    mm.preferences = later(utility, QStringLiteral("Preferences..."));

    // Close Search Result, the checkable options and the help items are added directly, so they
    // start enabled and count as wired.
    mm.closeSearch = mm.menu->addAction(QStringLiteral("Cl&ose Search Result"));
    mm.menu->addSeparator();
    mm.alwaysOnTop = mm.menu->addAction(QStringLiteral("Always On Top"));
    mm.alwaysOnTop->setCheckable(true);
    mm.nextAutoLogin = mm.menu->addAction(QStringLiteral("Next Auto Login"));
    mm.nextAutoLogin->setCheckable(true);
    mm.useNewBrowser = mm.menu->addAction(QStringLiteral("Use New IE To Browse"));
    mm.useNewBrowser->setCheckable(true);
    mm.menu->addSeparator();
    mm.homePage = mm.menu->addAction(QStringLiteral("Quorvel Home Page"));
    mm.help = mm.menu->addAction(QStringLiteral("Help..."));
    mm.about = mm.menu->addAction(QStringLiteral("About..."));
    return mm;
}

GridMenu GridMenu::build(QWidget* parent) {
    GridMenu g;
    g.menu = new QMenu(parent);
    g.menu->setObjectName(QStringLiteral("gridMenu"));
    browseItems(submenu(g.menu, QStringLiteral("Browse Bookmark"), g.browse), g);

    QMenu* sort = submenu(g.menu, QStringLiteral("Sort Bookmarks by"), g.sort);
    // These are two groups, exclusive by QActionGroup's default, so one field and one direction
    // are checked at a time, independently of each other.
    auto* fields = new QActionGroup(sort);
    auto* orders = new QActionGroup(sort);
    auto sortItem = [&](const QString& caption, SortChoice choice, QActionGroup* group) {
        QAction* a = sort->addAction(caption);
        // The choice is stored as int data, so handlers can read back which item was triggered
        // with data().toInt().
        a->setData(int(choice));
        a->setCheckable(true);
        group->addAction(a);
        // Sort items stay unwired and disabled until a caller marks them wired.
        markUnwired(a);
        return a;
    };
    g.sortRating = sortItem(QStringLiteral("Website Rating"), SortChoice::ByRating, fields);
    g.sortTitle = sortItem(QStringLiteral("Title (Alphabetical)"), SortChoice::ByTitle, fields);
    g.sortVisits = sortItem(QStringLiteral("Times Website Visited"), SortChoice::ByVisits, fields);
    sort->addSeparator();
    g.sortAsc = sortItem(QStringLiteral("Ascending"), SortChoice::Ascending, orders);
    g.sortDesc = sortItem(QStringLiteral("Descending"), SortChoice::Descending, orders);

    g.closeSearch = g.menu->addAction(QStringLiteral("&Close Search Result"));
    g.menu->addSeparator();
    // The grid commands from here on start unwired, so the pop-up handler can enable each one only
    // after it is connected.
    g.add = later(g.menu, QStringLiteral("&Add  Bookmark..."));
    g.del = later(g.menu, QStringLiteral("&Del  Bookmarks"));
    g.delDuplicates = later(g.menu, QStringLiteral("Del  Duplication Bookmarks"));
    g.edit = later(g.menu, QStringLiteral("&Edit Bookmark..."));
    g.menu->addSeparator();
    g.mark = later(g.menu, QStringLiteral("Mark  Bookmarks"));
    g.subscribe = later(g.menu, QStringLiteral("Sites Subscribe"));
    g.menu->addSeparator();
    g.cut = later(g.menu, QStringLiteral("C&ut  Bookmarks"));
    g.copy = later(g.menu, QStringLiteral("C&opy Bookmarks"));
    g.cut->setData(100);
    g.copy->setData(101);
    g.paste = later(g.menu, QStringLiteral("&Paste Bookmarks"));
    g.selectAll = later(g.menu, QStringLiteral("S&elect All Bookmark"));
    g.menu->addSeparator();
    QMenu* utility = submenu(g.menu, QStringLiteral("Utility  Tools"), g.utility);
    g.copyTitleUrl = later(utility, QStringLiteral("Copy Title && URL to Clipboard"));
    g.copyHtml = later(utility, QStringLiteral("Copy &Html Link to Clipboard"));
    g.copyUrl = later(utility, QStringLiteral("Copy &URL to Clipboard"));
    utility->addSeparator();
    g.email = later(utility, QStringLiteral("E-m&ail Bookmarks selected..."));
    utility->addSeparator();
    g.editShortcut = later(utility, QStringLiteral("&Edit IE browser Shortcut Menu..."));
    g.addShortcut = later(utility, QStringLiteral("Add Bookmark to IE Shortcut Menu"));
    utility->addSeparator();
    g.importText = later(utility, QStringLiteral("Import from text to current subcategory..."));
    g.exportSelected = later(utility, QStringLiteral("Export bookmarks selected to text file..."));
    g.alwaysOnTop = g.menu->addAction(QStringLiteral("Always On Top"));
    g.alwaysOnTop->setCheckable(true);
    // Hidden at first; the grid menu's pop-up handler shows it only while form filling.
    g.alwaysOnTop->setVisible(false);
    g.formFilling = g.menu->addAction(QStringLiteral("Show Filling Form Window"));
    return g;
}
