#pragma once

#include "app/MainView.h"
#include "app/Session.h"
#include "browser/AutomationServer.h"
#include "platform/DialogHost.h"
#include "platform/Services.h"
#include "search/ShownSearch.h"
#include "store/Store.h"
#include "views/MainMenu.h"

#include <QSet>
#include <QStringList>
#include <QWidget>
#include <memory>
#include <optional>

class BookmarkCommands;
class BookmarkGrid;
class BookmarkModel;
class Browsing;
class CutCopyPaste;
class ImportCommands;
class ExportCommands;
class BackupCommands;
class CategoryNavigation;
class GridState;
class Login;
class FindBar;
class QComboBox;
class QSystemTrayIcon;
class QToolButton;
class SearchCommands;
class SubcategoryBar;
class TabStrip;
class BookmarkDialog;
class NamePrompt;
class TrayMenu;

// The main window: the composition root. It owns the store, the run state, the widgets and the
// commands, wires the commands to the widgets, and serves the commands as their main view.
class MainWindow : public QWidget, public MainView {
    Q_OBJECT
  public:
    static QString caption() { return QStringLiteral("V2.11"); }

    MainWindow(const QString& programDir, Services& services, QWidget* parent = nullptr);
    ~MainWindow() override;

    // --- state
    Session& session() { return m_session; }
    // The search the "Search Result" tab shows.
    ShownSearch& shownSearch() { return m_shownSearch; }
    Settings& settings() { return m_session.settings; }
    Store& store() { return m_store; }
    Database& database() { return m_store.database(); }
    DialogHost& dialogHost() { return m_host; }
    const QString& programDir() const { return m_programDir; }
    QString programFile(const QString& name) const;

    // --- operations of the window itself
    MsgAnswer message(MsgIcon icon, const QString& text, MsgButtons buttons = MsgButtons::Ok);
    void setAlwaysOnTop(bool on);
    void toggleAlwaysOnTop();
    void enterFormFilling();
    void minimizeToTray();
    void restoreFromTray();
    void openHelp(int topic = 0);
    void showAbout();
    void exitProgram();
    // The user selector's choice: saves the previous user's settings, loads the new user's and
    // logs in (automatically or through the login dialog).
    void chooseUser();
    // Brings the window forward: called when a second start finds this one.
    void activate();
    void searchCommand();
    // "Edit Bookmark C&ategory...": the category editor; the view is rebuilt after a change.
    void editCategories();
    // What the automation object runs: Add with a page handed in, the search, and the end of a
    // program started by the bus.
    AutomationServer::Commands automationCommands();
    // The browser extension's host program beside the executable; registered with the browsers at
    // the first start in a program directory. Without one (tests) the browsers are left alone.
    void setHostProgram(const QString& path) { m_hostProgram = path; }
    // The folder of the files the program ships with (help pages, the pages the browser menus open),
    // when it is not the program directory.
    void setSharedDir(const QString& dir);
    // The folder of the program's shipped files, with a final "/": the "last directory" of the
    // settings, whose change registers the program with the browsers again.
    QString registeredFolder() const;
    // "Edit IE Shortcut Menu..." and "Add Bookmark to IE Shortcut Menu".
    void editShortcutMenu();
    void addBookmarkToShortcutMenu();
    // "User Management...", "Add User Wizard... " and "Preferences...".
    void userManagement();
    bool addUserWizard(bool chooseNewUser);
    void preferences();
    // Builds the tray menu of the logged-in user again; it follows the store and the settings.
    void rebuildTrayMenu();

    // --- the main view, for the commands
    QList<int> rowsToActOn() const override;
    void clearSelection() override;
    void focusGrid() override;
    void setGridUpdates(bool on) override;
    void rebuildCategoryTabs() override;
    void showTarget(const ViewTarget& target = {}) override;
    void selectCategory(const QString& caption, const QString& subcategory = QString()) override;
    void selectFirstCategory() override;
    QString selectedCategory() const override;
    QString pressedSubcategory() const override;
    int categoryCount() const override;
    bool hasSearchResult() const override;
    void showSearchResult() override;
    void removeSearchResult() override;
    bool trayMenuBuilt() const override;
    void setTraySearchResults(const QVector<BookmarkRow>& rows) override;
    bool isLoggedIn() const override;
    void enableSession(bool loggedIn) override;
    void completeLogin() override;
    void showLoggedOff() override;
    void forgetUser() override;
    void setCaption(const QString& caption) override;
    // Loads the current user's settings and applies them to the widgets.
    void loadUserSettings() override;
    void reloadUsersAndChoose(bool skipSave) override;
    // Writes the settings of the logged-in user (geometry and columns taken from the widgets).
    void saveSettings() override;
    void publishSearchResults() override;
    void browseFlagged(bool marked) override;
    void addInFront(const PageToAdd& page) override;
    void takeWaitingPage(bool add) override;
    // The page handed in from outside that waits for an add (nobody was logged in, a dialog was open).
    const std::optional<PageToAdd>& waitingPage() const { return m_waitingPage; }
    bool isFormFilling() const override { return m_formFill.on; }
    FindBar* findBar() const { return m_findBar; }
    // False while the program lives only in the tray.
    bool windowShown() const { return m_windowVisible; }
    // The Add command of the window: a page that waits fills it.
    void addCommand();
    void leaveFormFilling() override;
    void minimizeWindow() override;
    bool addEnabled() const override;
    void setAddEnabled(bool on) override;
    bool editEnabled() const override;
    void setEditEnabled(bool on) override;

    // --- widgets and parts, for the tests
    QComboBox* userBox() const { return m_userBox; }
    QToolButton* addButton() const { return m_addButton; }
    QToolButton* delButton() const { return m_delButton; }
    QToolButton* editButton() const { return m_editButton; }
    QToolButton* searchButton() const { return m_searchButton; }
    QToolButton* menuButton() const { return m_menuButton; }
    QToolButton* exitButton() const { return m_exitButton; }
    QWidget* topPanel() const { return m_topPanel; }
    TabStrip* tabs() const { return m_tabs; }
    SubcategoryBar* subcategoryBar() const { return m_bar; }
    BookmarkGrid* grid() const { return m_grid; }
    BookmarkModel* model() const { return m_model; }
    NamePrompt& prompt() const { return *m_prompt; }
    QSystemTrayIcon* trayIcon() const { return m_tray; }
    QMenu* trayMenu() const { return m_trayMenu; }
    const MainMenu& mainMenu() const { return m_mainMenu; }
    const GridMenu& gridMenu() const { return m_gridMenu; }
    BookmarkList& bookmarkList() { return m_store.bookmarkList(); }
    CategoryNavigation& view() { return *m_view; }
    Login& login() { return *m_login; }
    GridState& gridView() { return *m_gridView; }
    BookmarkCommands& bookmarks() { return *m_bookmarks; }
    Browsing& browsing() { return *m_browsing; }
    TrayMenu& tray() { return *m_trayCommands; }
    SearchCommands& search() { return *m_search; }
    CutCopyPaste& transfer() { return *m_cutCopyPaste; }
    ImportCommands& imports() { return *m_imports; }
    ExportCommands& exports() { return *m_exports; }
    BackupCommands& backups() { return *m_backups; }

    // Start-up steps, run once by the first show and the first resize.
    void firstShow();
    void firstResize();
    bool startedUp() const { return m_firstResizeDone; }

  signals:
    void exitRequested();
    // Start-up has run to its end: the first-start wizard, and the login or its refusal.
    void startUpFinished();
    // The window is up and about to choose the user: calls from outside can be answered from now on
    // (before a login with the logged-off answers).
    void readyForCalls();

  protected:
    void showEvent(QShowEvent* event) override;
    void changeEvent(QEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

  private:
    void buildLayout();
    void buildMenus();
    void buildParts();
    void wire();
    // The views follow the store: the grid its Bookmark list, the tray menu its Bookmarks.
    void followStore();
    void followList();
    void followCurrentRow();
    void followRowChanges();
    void wireBrowsing();
    void wireKeys();
    // The find bar: opened by Ctrl+F or by typing into the grid; each change of its text finds, an
    // empty text or closing it returns to the Category shown before.
    void openFind(const QString& text = QString());
    void findText(const QString& text);
    void closeFind();
    // Ctrl+PgUp / Ctrl+PgDown: the tab before or after the selected one.
    void stepCategory(int step);
    void updateMainMenu();
    void applyAppearance(bool withOtherColumns);
    // The colours of the settings, as drawn in the desktop's palette (again when the palette changes).
    void applyColours();
    void syncGeometryToSettings();
    void openStore();

    QString m_programDir;
    QString m_hostProgram;
    std::optional<PageToAdd> m_waitingPage;
    FindBar* m_findBar = nullptr;
    ViewTarget m_beforeFind;      // the Category and Subcategory shown when the find bar opened
    bool m_windowVisible = false; // false while the program lives only in the tray
    // settings values already reported as unreadable in this run
    QSet<QString> m_reportedProblems;
    // the narrow form-filling window, and the normal window's tabs and size while it shows
    struct FormFilling {
        bool on = false;
        QStringList tabs;
        int tabIndex = -1;
        int width = 0, height = 0;
        bool ratingVisible = false;
    } m_formFill;
    QString m_sharedDir;
    Services& m_services;
    DialogHost m_host;
    Session m_session;
    Store m_store;

    QWidget* m_topPanel = nullptr;
    QComboBox* m_userBox = nullptr;
    QToolButton *m_addButton = nullptr, *m_delButton = nullptr, *m_editButton = nullptr;
    QToolButton *m_searchButton = nullptr, *m_menuButton = nullptr, *m_exitButton = nullptr;
    TabStrip* m_tabs = nullptr;
    SubcategoryBar* m_bar = nullptr;
    BookmarkGrid* m_grid = nullptr;
    BookmarkModel* m_model = nullptr;
    NamePrompt* m_prompt = nullptr;
    BookmarkDialog* m_addEdit = nullptr;
    std::unique_ptr<CategoryNavigation> m_view;
    std::unique_ptr<Login> m_login;
    std::unique_ptr<GridState> m_gridView;
    // the search the "Search Result" tab shows
    ShownSearch m_shownSearch;
    std::unique_ptr<BookmarkCommands> m_bookmarks;
    std::unique_ptr<Browsing> m_browsing;
    std::unique_ptr<TrayMenu> m_trayCommands;
    std::unique_ptr<SearchCommands> m_search;
    std::unique_ptr<CutCopyPaste> m_cutCopyPaste;
    std::unique_ptr<ImportCommands> m_imports;
    std::unique_ptr<ExportCommands> m_exports;
    std::unique_ptr<BackupCommands> m_backups;
    QSystemTrayIcon* m_tray = nullptr;
    QMenu* m_trayMenu = nullptr;
    MainMenu m_mainMenu;
    GridMenu m_gridMenu;

    bool m_firstShowDone = false;
    bool m_applyingColours = false;
    bool m_firstResizeDone = false;
    bool m_exitStarted = false;
    bool m_exitDone = false;
    bool m_syncingGrid = false;
};
