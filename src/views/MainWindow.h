#pragma once

#include "app/Session.h"
#include "platform/MessageService.h"
#include "platform/Services.h"
#include "store/BookmarkList.h"
#include "store/Database.h"
#include "store/ListBuilder.h"
#include "store/RowSet.h"
#include "views/MainMenu.h"

#include <QWidget>
#include <memory>

class BookmarkCommands;
class Browsing;
class SearchCommands;
class TrayMenu;
class BookmarkGrid;
class BookmarkModel;
class CategoryView;
class GridView;
class Login;
class QComboBox;
class QSystemTrayIcon;
class QToolButton;
class SubcategoryBar;
class TabStrip;
class Tmydiag;

// The main window: owns the connection, the lists, the run state and every view.
class Tvkmep_main : public QWidget {
    Q_OBJECT
  public:
    static QString caption() { return QStringLiteral("V2.11"); }

    Tvkmep_main(const QString& programDir, Services& services, QWidget* parent = nullptr);
    ~Tvkmep_main() override;

    // --- state
    Session& session() { return m_session; }
    Settings& settings() { return m_session.settings; }
    Database& database() { return m_db; }
    const QString& programDir() const { return m_programDir; }
    QString programFile(const QString& name) const;
    bool isLoggedIn() const;

    // --- operations shared by the commands
    void enableSession(bool loggedIn);
    MsgAnswer message(MsgIcon icon, const QString& text, MsgButtons buttons = MsgButtons::Ok);
    int showModal(class QDialog& dialog);
    void setAlwaysOnTop(bool on);
    void toggleAlwaysOnTop();
    void enterFormFilling();
    void leaveFormFilling();
    void minimizeToTray();
    void restoreFromTray();
    void openHelp(int topic = 0);
    void showAbout();
    void exitProgram();
    // The user selector's choice: saves the previous user's settings, loads the new user's and
    // logs in (automatically or through the login dialog).
    void chooseUser();
    // Loads the current user's settings and applies them to the widgets.
    void loadUserSettings();
    // The options of the list statements: the search dialog's state with the user's sort order.
    ListBuilder::Options listOptions() const;
    // Rebuilds the tray menu from the current user's Bookmarks.
    void rebuildTrayMenu();
    // The Bookmark list was reopened or moved: refresh the grid and run the data-change handler.
    void listChanged();
    // Writes the settings of the logged-in user (geometry and columns taken from the widgets).
    void saveSettings();
    // Brings the window forward: called when a second start finds this one.
    void activate();

    // --- widgets, for the commands and the tests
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
    Tmydiag& prompt() const { return *m_prompt; }
    QSystemTrayIcon* trayIcon() const { return m_tray; }
    QMenu* trayMenu() const { return m_trayMenu; }
    const MainMenu& mainMenu() const { return m_mainMenu; }
    const GridMenu& gridMenu() const { return m_gridMenu; }
    BookmarkList& bookmarkList() { return m_urlQuery; }
    RowSet& categoryList() { return m_mainQuery; }
    RowSet& subcategoryList() { return m_childquery; }
    RowSet& spareQuery() { return m_updateQuery; }
    CommandRunner& commands() { return m_commands; }
    Services& services() { return m_services; }
    CategoryView& view() { return *m_view; }
    Login& login() { return *m_login; }
    GridView& gridView() { return *m_gridView; }
    BookmarkCommands& bookmarks() { return *m_bookmarks; }
    Browsing& browsing() { return *m_browsing; }
    TrayMenu& tray() { return *m_trayCommands; }
    SearchCommands& search() { return *m_search; }
    // The Search command.
    void searchCommand();

    // Start-up steps, run once by the first show and the first resize.
    void firstShow();
    void firstResize();
    bool startedUp() const { return m_firstResizeDone; }

  signals:
    void exitRequested();

  protected:
    void showEvent(QShowEvent* event) override;
    void changeEvent(QEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

  private:
    void buildLayout();
    void buildMenus();
    void connectViews();
    void updateMainMenu();
    void applyAppearance();
    void syncGeometryToSettings();
    void fillUserBox();

    QString m_programDir;
    Services& m_services;
    Session m_session;
    Database m_db;
    RowSet m_mainQuery;
    RowSet m_childquery;
    BookmarkList m_urlQuery;
    RowSet m_updateQuery;
    CommandRunner m_commands;

    QWidget* m_topPanel = nullptr;
    QComboBox* m_userBox = nullptr;
    QToolButton *m_addButton = nullptr, *m_delButton = nullptr, *m_editButton = nullptr;
    QToolButton *m_searchButton = nullptr, *m_menuButton = nullptr, *m_exitButton = nullptr;
    TabStrip* m_tabs = nullptr;
    SubcategoryBar* m_bar = nullptr;
    BookmarkGrid* m_grid = nullptr;
    BookmarkModel* m_model = nullptr;
    Tmydiag* m_prompt = nullptr;
    std::unique_ptr<CategoryView> m_view;
    std::unique_ptr<Login> m_login;
    std::unique_ptr<GridView> m_gridView;
    std::unique_ptr<BookmarkCommands> m_bookmarks;
    std::unique_ptr<Browsing> m_browsing;
    std::unique_ptr<TrayMenu> m_trayCommands;
    std::unique_ptr<SearchCommands> m_search;
    QSystemTrayIcon* m_tray = nullptr;
    QMenu* m_trayMenu = nullptr;
    MainMenu m_mainMenu;
    GridMenu m_gridMenu;

    bool m_firstShowDone = false;
    bool m_firstResizeDone = false;
    bool m_exitStarted = false;
    bool m_exitDone = false;
    bool m_syncingGrid = false;
};
