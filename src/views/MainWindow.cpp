/*
 * Builds and runs the main window. The constructor lays out the top panel with the user selector
 * and six tool buttons, and a tab strip that holds the subcategory bar, the bookmark grid and the
 * find bar, plus the tray icon. It then builds the two menus and the command parts, which share
 * the store, session and dialog host, wires them, and opens the store, in that order. The window
 * also switches between the normal view and a narrow form-filling view, and between the tray and
 * the screen. The tray menu reads m_windowVisible to know which of these it shows.
 */
#include "views/MainWindow.h"

#include "accounts/Login.h"
#include "app/Icons.h"
#include "bookmarks/BookmarkCommands.h"
#include "bookmarks/BookmarkDialog.h"
#include "bookmarks/NamePrompt.h"
#include "browser/Browsing.h"
#include "platform/Failure.h"
#include "platform/PrivateFiles.h"
#include "platform/StayOnTop.h"
#include "search/SearchCommands.h"
#include "search/SearchEngines.h"
#include "store/Compaction.h"
#include "transfer/BackupArchive.h"
#include "transfer/BackupCommands.h"
#include "transfer/CutCopyPaste.h"
#include "transfer/ExportCommands.h"
#include "transfer/ImportCommands.h"
#include "views/BookmarkGrid.h"
#include "views/BookmarkModel.h"
#include "views/CategoryNavigation.h"
#include "views/FindBar.h"
#include "views/GridState.h"
#include "views/SubcategoryBar.h"
#include "views/TabStrip.h"
#include "views/TrayMenu.h"

#include <QCloseEvent>
#include <QComboBox>
#include <QDir>
#include <QFileInfo>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLineEdit>
#include <QScopeGuard>
#include <QStyle>
#include <QStyleOptionComboBox>
#include <QSystemTrayIcon>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>

// The files that ship inside the program live in a static library, so they are registered here.
static void initResources() {
    // Kept in a function at file scope because Qt's resource macro cannot be used inside a
    // namespace. It must run before ":/search.ini" is opened in the constructor.
    Q_INIT_RESOURCE(resources);
}

namespace {
// Every top-panel button is a flat 32x32 square with a 24x24 icon, and the hint serves as both
// tooltip and accessible name.
QToolButton* toolButton(QWidget* parent, Icons::Kind icon, const QString& hint) {
    auto* b = new QToolButton(parent);
    b->setIcon(Icons::icon(icon));
    b->setIconSize(QSize(24, 24));
    b->setAutoRaise(true); // flat
    b->setToolTip(hint);
    b->setAccessibleName(hint); // the button shows only a picture; assistive tools read its hint
    b->setFixedSize(32, 32);
    return b;
}
} // namespace

// m_store's initializer reads m_programDir, which works because m_programDir is declared before
// m_store. Both therefore see the same absolute folder.
MainWindow::MainWindow(const QString& programDir, Services& services, QWidget* parent)
    : QWidget(parent), m_programDir(QDir(programDir).absolutePath()), m_services(services),
      m_host(services.messages, services.modal, services.shell), m_store(m_programDir) {
    setObjectName(QStringLiteral("MainWindow"));
    setWindowTitle(caption());
    setWindowIcon(Icons::icon(Icons::Kind::Program));
    // Until setSharedDir is called again from outside, help comes from the program folder, at
    // help/index.html.
    m_host.setMainWindow(this);
    setSharedDir(m_programDir);
    buildLayout();
    // The menus go after the layout because buildMenus hangs the main menu on m_menuButton.
    buildMenus();

    // The engines file ships inside the program and is put beside it when missing.
    initResources();
    const QString engines = programFile(SearchEngines::fileName());
    if (!QFileInfo::exists(engines)) {
        QFile shipped(QStringLiteral(":/search.ini"));
        QFile out(engines);
        // The copy is written only when both files open. Otherwise start-up goes on without it and
        // nothing is reported.
        if (shipped.open(QIODevice::ReadOnly) && out.open(QIODevice::WriteOnly)) out.write(shipped.readAll());
    }
    // The parts take references to the widgets, m_gridMenu and m_mainMenu.editCategory, so they
    // are built after the layout and menus. The wiring comes after the parts, and the store opens
    // last.
    buildParts();
    wire();
    openStore();
}

MainWindow::~MainWindow() = default;

// Any Failure from any step skips the steps after it and is shown as an error. The leftovers are
// removed and the file permissions narrowed before recovery and the open.
void MainWindow::openStore() {
    // The program works on without a store when the file cannot be opened; no login is offered.
    try {
        // A restore that was cut short left its unpacked files in a hidden folder: they go.
        BackupArchive::removeLeftovers(m_programDir);
        // Settings (with the passwords of automatic logins) and results that an older version left
        // readable by others become their owner's alone.
        for (const char* name : {"myini.ini", "result.ini", "exchange_bookmark.txt"})
            PrivateFiles::restrict(programFile(QLatin1String(name)));
        // A non-empty text from recovery is shown as a warning, and the open still goes ahead.
        const QString recovered = Compaction::recover(m_programDir);
        if (!recovered.isEmpty()) message(MsgIcon::Warning, recovered);
        // A store from an older version gets its word index here, which takes a moment when it is large.
        QGuiApplication::setOverrideCursor(Qt::WaitCursor);
        // The guard restores the cursor even when open throws, because it is destroyed during
        // unwinding before the catch runs.
        auto idle = qScopeGuard([] { QGuiApplication::restoreOverrideCursor(); });
        m_store.open();
    } catch (const Failure& e) {
        message(MsgIcon::Error, e.message());
    }
}

void MainWindow::setSharedDir(const QString& dir) {
    m_sharedDir = dir;
    m_host.setHelpFile(QDir(dir).filePath(QStringLiteral("help/index.html")));
}

QString MainWindow::programFile(const QString& name) const {
    return QDir(m_programDir).filePath(name);
}

void MainWindow::buildLayout() {
    m_topPanel = new QWidget(this);
    m_topPanel->setObjectName(QStringLiteral("topPanel"));
    m_topPanel->setFixedHeight(36);
    auto* top = new QHBoxLayout(m_topPanel);
    top->setContentsMargins(2, 2, 2, 2);
    top->setSpacing(1);
    m_userBox = new QComboBox(m_topPanel);
    m_userBox->setEditable(false);
    m_userBox->setToolTip(QStringLiteral("Current User"));
    m_userBox->setAccessibleName(QStringLiteral("Current User"));
    m_userBox->setMinimumWidth(90);
    m_userBox->setSizeAdjustPolicy(QComboBox::AdjustToContents);
    // The box is as wide as its longest name: the window grows rather than cut it.
    m_userBox->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    // Measures the widest user name and lets the style add its frame and arrow. For example, a
    // widest name of 120 pixels asks for a combo box of content width 122, and the minimum becomes
    // that result or 90, whichever is larger.
    auto fitNames = [this] {
        // The style's own hint leaves a few pixels too few for the longest name in some styles.
        int widest = 0;
        for (int i = 0; i < m_userBox->count(); ++i)
            widest = qMax(widest, m_userBox->fontMetrics().horizontalAdvance(m_userBox->itemText(i)));
        QStyleOptionComboBox opt;
        opt.initFrom(m_userBox);
        const QSize need =
            m_userBox->style()->sizeFromContents(QStyle::CT_ComboBox, &opt, QSize(widest + 2, 0), m_userBox);
        m_userBox->setMinimumWidth(qMax(90, need.width()));
    };
    // The width is refitted whenever users are inserted or the list is refilled. Removing a row
    // alone does not refit it.
    connect(m_userBox->model(), &QAbstractItemModel::rowsInserted, this, fitNames);
    connect(m_userBox->model(), &QAbstractItemModel::modelReset, this, fitNames);
    top->addWidget(m_userBox);
    m_addButton = toolButton(m_topPanel, Icons::Kind::Add, QStringLiteral("Add Bookmark"));
    m_delButton = toolButton(m_topPanel, Icons::Kind::Delete, QStringLiteral("Del Bookmarks"));
    m_editButton = toolButton(m_topPanel, Icons::Kind::Edit, QStringLiteral("Edit Bookmark"));
    m_searchButton = toolButton(m_topPanel, Icons::Kind::Search, QStringLiteral("Search Bookmarks"));
    m_menuButton = toolButton(m_topPanel, Icons::Kind::Menu, QStringLiteral("Menu"));
    m_exitButton = toolButton(m_topPanel, Icons::Kind::Exit, QStringLiteral("Exit"));
    for (QToolButton* b :
         {m_addButton, m_delButton, m_editButton, m_searchButton, m_menuButton, m_exitButton})
        top->addWidget(b);
    // The stretch keeps the selector and buttons packed at the left edge.
    top->addStretch();

    m_tabs = new TabStrip(this);
    m_tabs->setObjectName(QStringLiteral("tabs"));
    m_tabs->tabArea()->setToolTip(QStringLiteral("Right-click it to edit bookmark category"));
    m_bar = new SubcategoryBar(m_tabs);
    m_bar->setObjectName(QStringLiteral("subcategoryBar"));
    m_bar->setToolTip(QStringLiteral("Right-click it to edit bookmark category"));
    m_grid = new BookmarkGrid(m_tabs);
    m_grid->setObjectName(QStringLiteral("grid"));
    // The model reads the store's bookmark list and is parented to the grid, so it goes when the
    // grid goes.
    m_model = new BookmarkModel(m_store.bookmarkList(), m_grid);
    m_grid->setModel(m_model);
    m_tabs->contentLayout()->addWidget(m_bar);
    // Only the grid takes the spare height (stretch 1); the bar above it and the find bar below
    // keep their own heights.
    m_tabs->contentLayout()->addWidget(m_grid, 1);
    m_findBar = new FindBar(m_tabs);
    m_findBar->setObjectName(QStringLiteral("findBar"));
    m_tabs->contentLayout()->addWidget(m_findBar);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(m_topPanel);
    layout->addWidget(m_tabs, 1);

    m_trayMenu = new QMenu(this);
    m_trayMenu->setObjectName(QStringLiteral("trayMenu"));
    m_tray = new QSystemTrayIcon(Icons::icon(Icons::Kind::Program), this);
    m_tray->setToolTip(QStringLiteral("Right click it to open bookmarks menu"));
    m_tray->setContextMenu(m_trayMenu);
    // The icon is shown only where a tray exists. minimizeToTray checks both conditions before it
    // hides the window.
    if (QSystemTrayIcon::isSystemTrayAvailable()) m_tray->show();
}

void MainWindow::buildMenus() {
    m_mainMenu = MainMenu::build(this);
    m_gridMenu = GridMenu::build(this);
    m_menuButton->setMenu(m_mainMenu.menu);
    // InstantPopup opens the menu on a plain click, and the style sheet removes the arrow the
    // button would otherwise draw.
    m_menuButton->setPopupMode(QToolButton::InstantPopup);
    m_menuButton->setStyleSheet(QStringLiteral("QToolButton::menu-indicator { image: none; }"));
}

void MainWindow::buildParts() {
    Services& sv = m_services;
    m_prompt = new NamePrompt(this);
    m_addEdit = new BookmarkDialog(m_store, m_session, m_host, *m_prompt, this);
    // The data-changed callback calls m_gridView, which is only created a few lines later. It must
    // therefore not run before buildParts has finished.
    m_view = std::make_unique<CategoryNavigation>(
        m_store, m_session, m_host, *this, m_shownSearch,
        CategoryNavigation::Widgets{*this, *m_userBox, *m_tabs, *m_bar, *m_grid, *m_prompt,
                                    [this] { m_gridView->dataChanged(); }, m_findBar->edit()});
    m_login = std::make_unique<Login>(m_store, m_session, m_host, *this, *m_userBox);
    m_gridView = std::make_unique<GridState>(m_store, m_session, *this, m_shownSearch,
                                             GridState::Widgets{*this, *m_grid, *m_addButton, *m_delButton,
                                                                *m_editButton, *m_searchButton, m_gridMenu,
                                                                *m_mainMenu.editCategory});
    m_bookmarks =
        std::make_unique<BookmarkCommands>(m_store, m_session, m_host, *this, *this, *this, *m_addEdit);
    m_browsing = std::make_unique<Browsing>(m_store, m_session, m_host, sv.shell, *this, *this, *this);
    m_search = std::make_unique<SearchCommands>(m_store, m_session, m_host, sv.shell, *this, *this, *this,
                                                m_shownSearch, this);
    m_cutCopyPaste = std::make_unique<CutCopyPaste>(m_store, m_session, m_host, *this, *this);
    m_imports = std::make_unique<ImportCommands>(m_store, m_session, m_host, sv.files, sv.registry, *this,
                                                 *this, *this);
    m_exports =
        std::make_unique<ExportCommands>(m_store, m_session, m_host, sv.files, sv.clipboard, sv.mail, *this);
    m_backups = std::make_unique<BackupCommands>(m_store, m_session, m_host, sv.files, *this);
    TrayMenu::Commands tray;
    tray.visit = [this](qint64 id) { m_browsing->visitById(id); };
    tray.search = [this] { searchCommand(); };
    tray.browseMarked = [this] { m_browsing->browseFlagged(true); };
    tray.browseSubscribed = [this] { m_browsing->browseFlagged(false); };
    // The toggle follows m_windowVisible rather than isVisible(), so a window minimised to the
    // task bar also counts as away.
    tray.toggleWindow = [this] {
        if (m_windowVisible)
            minimizeToTray();
        else
            restoreFromTray();
    };
    tray.exit = [this] { exitProgram(); };
    tray.windowVisible = [this] { return m_windowVisible; };
    m_trayCommands = std::make_unique<TrayMenu>(*m_trayMenu, m_store, m_session, std::move(tray));
}

MsgAnswer MainWindow::message(MsgIcon icon, const QString& text, MsgButtons buttons) {
    return m_host.message(icon, text, buttons);
}

void MainWindow::searchCommand() {
    m_search->openSearch();
}

// Keeps the setting, both menus' check marks and icons, and the window flag in step. The grid menu
// copies the icon the main menu has just been given.
void MainWindow::setAlwaysOnTop(bool on) {
    settings().alwaysOnTop = on;
    m_mainMenu.alwaysOnTop->setChecked(on);
    m_mainMenu.alwaysOnTop->setIcon(on ? Icons::icon(Icons::Kind::Check) : QIcon());
    m_gridMenu.alwaysOnTop->setChecked(on);
    m_gridMenu.alwaysOnTop->setIcon(m_mainMenu.alwaysOnTop->icon());
    setStayOnTop(this, on);
}

void MainWindow::toggleAlwaysOnTop() {
    setAlwaysOnTop(!settings().alwaysOnTop);
}

// Saves the tabs, selected index, size and Rating-column visibility, then strips the window down
// to the grid. A second call while the mode is on does nothing.
void MainWindow::enterFormFilling() {
    if (m_formFill.on) return;
    m_formFill.tabIndex = m_tabs->currentIndex();
    m_formFill.tabs = m_tabs->captions();
    m_tabs->clear();
    m_bar->hide();
    m_topPanel->hide();
    m_formFill.ratingVisible = !m_grid->isColumnHidden(BookmarkModel::Rating);
    if (m_formFill.ratingVisible) m_grid->setColumnHidden(BookmarkModel::Rating, true);
    m_formFill.width = width();
    m_formFill.height = height();
    // Without clearing the minimum width, the stored form width could not make the window narrower
    // than the layout's minimum.
    setMinimumWidth(0);
    resize(settings().formWindowWidth, height());
    // Setting false and then toggling leaves alwaysOnTop true, whatever it was before, and it
    // stays true in the settings after leaving.
    setAlwaysOnTop(false);
    toggleAlwaysOnTop(); // the narrow window always ends on top
    m_addEdit->setPlacesEnabled(false);
    m_formFill.on = true;
}

// Puts back the saved tabs, index and size in reverse.
void MainWindow::leaveFormFilling() {
    if (!m_formFill.on) return;
    for (const QString& c : std::as_const(m_formFill.tabs))
        m_tabs->addTab(c);
    m_tabs->setCurrentIndex(m_formFill.tabIndex);
    // The narrow width is remembered before the old size is restored, so the next form-filling
    // window opens at the same width.
    settings().formWindowWidth = width();
    resize(m_formFill.width, m_formFill.height);
    // The subcategory bar stays hidden when the Search Result tab is the one selected.
    if (m_view->selectedCaption() != CategoryNavigation::searchResult()) m_bar->show();
    m_topPanel->show();
    if (m_formFill.ratingVisible) m_grid->setColumnHidden(BookmarkModel::Rating, false);
    m_addEdit->setPlacesEnabled(true);
    m_formFill.on = false;
}

void MainWindow::minimizeToTray() {
    // The flag is cleared before showMinimized, so changeEvent sees it already false and does not
    // hide the window a second time.
    m_windowVisible = false;
    // Without a tray the window stays in the task bar, or it could not be reached again.
    if (QSystemTrayIcon::isSystemTrayAvailable() && m_tray->isVisible())
        hide();
    else
        showMinimized();
}

// The window is shown normally, raised and activated, then marked as visible.
void MainWindow::restoreFromTray() {
    showNormal();
    raise();
    activateWindow();
    m_windowVisible = true;
}

void MainWindow::activate() {
    // A window that is only covered comes forward as it is (maximised stays maximised); a minimised
    // or hidden one comes back normal.
    if (isMinimized() || !isVisible()) {
        restoreFromTray();
        return;
    }
    raise();
    activateWindow();
    m_windowVisible = true;
}

void MainWindow::openHelp(int topic) {
    m_host.openHelp(topic);
}

void MainWindow::changeEvent(QEvent* event) {
    QWidget::changeEvent(event);
    // A new desktop palette (a dark theme, say) gives the system colours of the settings new values.
    if (event->type() == QEvent::WindowStateChange && isMinimized() && m_windowVisible) {
        m_windowVisible = false;
        if (QSystemTrayIcon::isSystemTrayAvailable() && m_tray->isVisible())
            QTimer::singleShot(0, this, &QWidget::hide);
    }
}

// m_exitDone is only true once exitProgram has finished. Until then every close request is turned
// into that sequence.
void MainWindow::closeEvent(QCloseEvent* event) {
    // Once the exit sequence has run, the application closes its windows on its way out.
    if (m_exitDone) {
        event->accept();
        return;
    }
    // Closing the window is the Exit command.
    event->ignore();
    exitProgram();
}

// F1 opens help topic 1; every other key goes to QWidget.
void MainWindow::keyPressEvent(QKeyEvent* event) {
    if (event->key() == Qt::Key_F1) {
        openHelp(1);
        return;
    }
    QWidget::keyPressEvent(event);
}
