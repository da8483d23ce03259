#include "views/MainWindow.h"

#include "app/AboutDialog.h"
#include "app/Icons.h"
#include "app/Login.h"
#include "app/Palette.h"
#include "browser/Browsing.h"
#include "browser/FindBrowser.h"
#include "platform/Failure.h"
#include "platform/ProfileFile.h"
#include "platform/RegistryStore.h"
#include "search/SearchCommands.h"
#include "search/SearchEngines.h"
#include "search/Tmyquery.h"
#include "store/Accounts.h"
#include "store/Compaction.h"
#include "views/BookmarkCommands.h"
#include "views/BookmarkGrid.h"
#include "views/BookmarkModel.h"
#include "views/CategoryView.h"
#include "views/GridView.h"
#include "views/SubcategoryBar.h"
#include "views/TabStrip.h"
#include "views/Tmyaddedit.h"
#include "views/Tmydiag.h"
#include "views/TrayMenu.h"

#include <QApplication>
#include <QCloseEvent>
#include <QComboBox>
#include <QDialog>
#include <QDir>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QScopeGuard>
#include <QScreen>
#include <QStandardPaths>
#include <QSystemTrayIcon>
#include <QTimer>
#include <QToolButton>
#include <QUrl>
#include <QVBoxLayout>

// The files that ship inside the program live in a static library, so they are registered here.
static void initResources() {
    Q_INIT_RESOURCE(resources);
}

namespace {
const QString kHomePage = QStringLiteral("https://quorvel.example.org/");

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

Tvkmep_main::Tvkmep_main(const QString& programDir, Services& services, QWidget* parent)
    : QWidget(parent), m_programDir(QDir(programDir).absolutePath()), m_services(services), m_mainQuery(m_db),
      m_childquery(m_db), m_urlQuery(m_db), m_updateQuery(m_db), m_commands(m_db) {
    setObjectName(QStringLiteral("Tvkmep_main"));
    setWindowTitle(caption());
    setWindowIcon(Icons::icon(Icons::Kind::Program));
    buildLayout();
    buildMenus();
    m_prompt = new Tmydiag(this);
    m_view = std::make_unique<CategoryView>(*this);
    m_login = std::make_unique<Login>(*this);
    m_gridView = std::make_unique<GridView>(*this);
    m_bookmarks = std::make_unique<BookmarkCommands>(*this);
    m_browsing = std::make_unique<Browsing>(*this);

    m_trayMenu = new QMenu(this);
    m_trayMenu->setObjectName(QStringLiteral("trayMenu"));
    m_tray = new QSystemTrayIcon(Icons::icon(Icons::Kind::Program), this);
    m_tray->setToolTip(QStringLiteral("Right click it to open bookmarks menu"));
    m_tray->setContextMenu(m_trayMenu);
    connect(m_tray, &QSystemTrayIcon::activated, this, [this](QSystemTrayIcon::ActivationReason why) {
        if (why == QSystemTrayIcon::Trigger || why == QSystemTrayIcon::DoubleClick) restoreFromTray();
    });
    if (QSystemTrayIcon::isSystemTrayAvailable()) m_tray->show();
    m_trayCommands = std::make_unique<TrayMenu>(*this);

    // The engines file ships inside the program and is put beside it when missing.
    initResources();
    const QString engines = programFile(SearchEngines::fileName());
    if (!QFileInfo::exists(engines)) {
        QFile shipped(QStringLiteral(":/search.ini"));
        QFile out(engines);
        if (shipped.open(QIODevice::ReadOnly) && out.open(QIODevice::WriteOnly)) out.write(shipped.readAll());
    }
    m_search = std::make_unique<SearchCommands>(*this);
    connectViews();

    // The program works on without a store when the file cannot be opened; every later list then
    // reports its own error.
    try {
        const QString recovered = Compaction::recover(m_programDir);
        if (!recovered.isEmpty()) message(MsgIcon::Warning, recovered);
        m_db.open(m_programDir);
    } catch (const Failure& e) {
        message(MsgIcon::Error, e.message());
    }
}

Tvkmep_main::~Tvkmep_main() = default;

QString Tvkmep_main::programFile(const QString& name) const {
    return QDir(m_programDir).filePath(name);
}

bool Tvkmep_main::isLoggedIn() const {
    return m_addButton->isEnabled();
}

void Tvkmep_main::buildLayout() {
    m_topPanel = new QWidget(this);
    m_topPanel->setObjectName(QStringLiteral("topPanel"));
    m_topPanel->setFixedHeight(36);
    auto* top = new QHBoxLayout(m_topPanel);
    top->setContentsMargins(2, 2, 2, 2);
    top->setSpacing(1);
    m_userBox = new QComboBox(m_topPanel);
    m_userBox->setEditable(false);
    m_userBox->setToolTip(QStringLiteral("Current User"));
    m_userBox->setMinimumWidth(90);
    m_userBox->setSizeAdjustPolicy(QComboBox::AdjustToContents);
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
    top->addStretch();

    m_tabs = new TabStrip(this);
    m_tabs->setObjectName(QStringLiteral("tabs"));
    m_tabs->tabArea()->setToolTip(QStringLiteral("Right-click it to edit bookmark category"));
    m_bar = new SubcategoryBar(m_tabs);
    m_bar->setObjectName(QStringLiteral("subcategoryBar"));
    m_bar->setToolTip(QStringLiteral("Right-click it to edit bookmark category"));
    m_grid = new BookmarkGrid(m_tabs);
    m_grid->setObjectName(QStringLiteral("grid"));
    m_model = new BookmarkModel(m_urlQuery, m_grid);
    m_grid->setModel(m_model);
    m_tabs->contentLayout()->addWidget(m_bar);
    m_tabs->contentLayout()->addWidget(m_grid, 1);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(m_topPanel);
    layout->addWidget(m_tabs, 1);
}

void Tvkmep_main::buildMenus() {
    m_mainMenu = MainMenu::build(this);
    m_gridMenu = GridMenu::build(this);
    m_menuButton->setMenu(m_mainMenu.menu);
    m_menuButton->setPopupMode(QToolButton::InstantPopup);
    m_menuButton->setStyleSheet(QStringLiteral("QToolButton::menu-indicator { image: none; }"));

    connect(m_mainMenu.menu, &QMenu::aboutToShow, this, &Tvkmep_main::updateMainMenu);
    connect(m_mainMenu.alwaysOnTop, &QAction::triggered, this, &Tvkmep_main::toggleAlwaysOnTop);
    connect(m_gridMenu.alwaysOnTop, &QAction::triggered, this, &Tvkmep_main::toggleAlwaysOnTop);
    connect(m_mainMenu.nextAutoLogin, &QAction::triggered, this, [this] { m_login->toggleAutoLogin(); });
    connect(m_mainMenu.useNewBrowser, &QAction::triggered, this,
            [this] { settings().newBrowser = m_mainMenu.useNewBrowser->isChecked(); });
    connect(m_mainMenu.homePage, &QAction::triggered, this,
            [this] { m_services.shell.startProgram(settings().browser, kHomePage); });
    connect(m_mainMenu.help, &QAction::triggered, this, [this] { openHelp(); });
    connect(m_mainMenu.about, &QAction::triggered, this, &Tvkmep_main::showAbout);
    connect(m_exitButton, &QToolButton::clicked, this, &Tvkmep_main::exitProgram);
    connect(m_userBox, qOverload<int>(&QComboBox::activated), this, [this](int) { chooseUser(); });
    connect(m_mainMenu.closeSearch, &QAction::triggered, this,
            [this] { m_search->CloseSearchResulr1Click(); });
    connect(m_gridMenu.closeSearch, &QAction::triggered, this,
            [this] { m_search->CloseSearchResulr1Click(); });
    connect(m_searchButton, &QToolButton::clicked, this, [this] { m_search->vkqueryClick(); });

    connect(m_gridMenu.formFilling, &QAction::triggered, this, [this] {
        if (m_session.formFilling)
            leaveFormFilling();
        else
            enterFormFilling();
    });
    connect(m_grid, &QWidget::customContextMenuRequested, this,
            [this](const QPoint& pos) { m_gridMenu.menu->popup(m_grid->viewport()->mapToGlobal(pos)); });
}

void Tvkmep_main::connectViews() {
    for (QAction* a : {m_gridMenu.add, m_gridMenu.del, m_gridMenu.edit, m_gridMenu.mark, m_gridMenu.subscribe,
                       m_gridMenu.delDuplicates, m_mainMenu.compress}) {
        markWired(a);
        a->setEnabled(true);
    }
    connect(m_addButton, &QToolButton::clicked, this, [this] { m_bookmarks->vkaddClick(); });
    connect(m_gridMenu.add, &QAction::triggered, this, [this] { m_bookmarks->vkaddClick(); });
    connect(m_editButton, &QToolButton::clicked, this, [this] { m_bookmarks->vkeditClick(); });
    connect(m_gridMenu.edit, &QAction::triggered, this, [this] { m_bookmarks->vkeditClick(); });
    connect(m_delButton, &QToolButton::clicked, this, [this] { m_bookmarks->vkdelClick(); });
    connect(m_gridMenu.del, &QAction::triggered, this, [this] { m_bookmarks->vkdelClick(); });
    connect(m_gridMenu.mark, &QAction::triggered, this, [this] { m_bookmarks->flipFlag(Col::Yncheck); });
    connect(m_gridMenu.subscribe, &QAction::triggered, this, [this] { m_bookmarks->flipFlag(Col::Yndz); });
    connect(m_gridMenu.delDuplicates, &QAction::triggered, this, [this] { m_bookmarks->deleteDuplicates(); });
    connect(m_mainMenu.compress, &QAction::triggered, this, [this] { m_bookmarks->compressDatabase(); });
    connect(m_gridMenu.menu, &QMenu::aboutToShow, this, [this] { m_gridView->menuAboutToShow(); });
    connect(m_tabs, &TabStrip::currentChanged, this, [this](int) { m_view->Tab95Change(); });
    connect(m_bar, &SubcategoryBar::buttonClicked, this, [this](int) { m_view->LoadSubcategory(); });
    connect(m_bar, &SubcategoryBar::buttonRightClicked, this,
            [this](int i) { m_view->RenameSubcategory(i); });
    connect(m_grid->selectionModel(), &QItemSelectionModel::currentRowChanged, this,
            [this](const QModelIndex& cur) {
                if (m_syncingGrid || !cur.isValid() || !m_urlQuery.isOpen() ||
                    m_urlQuery.state() != BookmarkList::State::Browse)
                    return;
                m_urlQuery.moveTo(cur.row() + 1);
                m_gridView->dataChanged();
            });
    // The right button on the tab strip or on an empty part of the bar opens the category
    // editor, which comes with the category commands.
}

void Tvkmep_main::listChanged() {
    m_model->reload();
    if (m_urlQuery.isOpen() && !m_urlQuery.isEmpty()) {
        const QModelIndex current = m_model->index(m_urlQuery.recNo() - 1, BookmarkModel::Title);
        // The grid follows the list here; its own change handler must not move the list back.
        m_syncingGrid = true;
        auto done = qScopeGuard([this] { m_syncingGrid = false; });
        m_grid->selectionModel()->setCurrentIndex(current, QItemSelectionModel::ClearAndSelect |
                                                               QItemSelectionModel::Rows);
        m_grid->scrollTo(current);
    }
    m_gridView->dataChanged();
}

ListBuilder::Options Tvkmep_main::listOptions() const {
    ListBuilder::Options o;
    const Settings& s = m_session.settings;
    o.user = s.currentUser;
    o.field = s.field;
    o.order = s.order;
    o.searchMode = m_session.searchMode;
    o.keywords = m_session.keywords;
    o.inTitle = m_session.inTitle;
    o.inContent = m_session.inContent;
    o.inDescription = m_session.inDescription;
    o.duplicatesByUrl = m_session.duplicatesByUrl;
    o.recentCount = s.latest;
    o.other = m_session.otherList;
    o.topCount = m_session.topCount;
    return o;
}

void Tvkmep_main::rebuildTrayMenu() {
    m_trayCommands->RebuildTrayMenu();
}

void Tvkmep_main::searchCommand() {
    m_search->vkqueryClick();
}

void Tvkmep_main::updateMainMenu() {
    const bool loggedIn = isLoggedIn();
    m_mainMenu.closeSearch->setVisible(m_view->hasSearchResult());
    m_mainMenu.nextAutoLogin->setVisible(loggedIn);
    m_mainMenu.editShortcut->setVisible(loggedIn);
    m_mainMenu.browse->setEnabled(m_tabs->count() > 0);
    m_mainMenu.backupRestore->setEnabled(m_userBox->currentIndex() >= 0);
    m_mainMenu.alwaysOnTop->setChecked(settings().alwaysOnTop);
    m_mainMenu.nextAutoLogin->setChecked(settings().autoLogin);
    m_mainMenu.useNewBrowser->setChecked(settings().newBrowser);
}

void Tvkmep_main::enableSession(bool loggedIn) {
    m_addButton->setEnabled(loggedIn);
    enableIfWired(m_mainMenu.userManagement, loggedIn);
    enableIfWired(m_mainMenu.importExport, loggedIn);
    enableIfWired(m_mainMenu.preferences, loggedIn);
    enableIfWired(m_mainMenu.browseSubscribed, loggedIn);
    m_delButton->setEnabled(false);
    m_editButton->setEnabled(false);
    m_searchButton->setEnabled(false);
    m_mainMenu.editCategory->setEnabled(false);
    enableIfWired(m_gridMenu.add, m_addButton->isEnabled());
    enableIfWired(m_gridMenu.del, m_delButton->isEnabled());
    enableIfWired(m_gridMenu.edit, m_editButton->isEnabled());
    enableIfWired(m_gridMenu.subscribe, m_editButton->isEnabled());
}

MsgAnswer Tvkmep_main::message(MsgIcon icon, const QString& text, MsgButtons buttons) {
    // A box never hides behind a window that stays on top: drop topmost while it is open.
    const bool topmost = settings().alwaysOnTop && (windowFlags() & Qt::WindowStaysOnTopHint);
    if (topmost) setWindowFlag(Qt::WindowStaysOnTopHint, false), show();
    auto restore = qScopeGuard([&] {
        if (topmost) setWindowFlag(Qt::WindowStaysOnTopHint, true), show();
    });
    return m_services.messages.show(isVisible() ? this : nullptr, icon, text, buttons);
}

int Tvkmep_main::showModal(QDialog& dialog) {
    m_session.modalOpen = true;
    const bool topmost = settings().alwaysOnTop && (windowFlags() & Qt::WindowStaysOnTopHint);
    if (topmost) setWindowFlag(Qt::WindowStaysOnTopHint, false), show();
    auto restore = qScopeGuard([&] {
        if (topmost) setWindowFlag(Qt::WindowStaysOnTopHint, true), show();
        m_session.modalOpen = false;
    });
    return m_services.modal.run(dialog);
}

void Tvkmep_main::setAlwaysOnTop(bool on) {
    settings().alwaysOnTop = on;
    m_mainMenu.alwaysOnTop->setChecked(on);
    m_mainMenu.alwaysOnTop->setIcon(on ? Icons::icon(Icons::Kind::Check) : QIcon());
    m_gridMenu.alwaysOnTop->setChecked(on);
    m_gridMenu.alwaysOnTop->setIcon(m_mainMenu.alwaysOnTop->icon());
    if (bool(windowFlags() & Qt::WindowStaysOnTopHint) != on) {
        const bool visible = isVisible();
        setWindowFlag(Qt::WindowStaysOnTopHint, on);
        if (visible) show();
    }
}

void Tvkmep_main::toggleAlwaysOnTop() {
    setAlwaysOnTop(!settings().alwaysOnTop);
}

void Tvkmep_main::enterFormFilling() {
    if (m_session.formFilling) return;
    m_session.savedTabIndex = m_tabs->currentIndex();
    m_session.savedTabs = m_tabs->captions();
    m_tabs->clear();
    m_bar->hide();
    m_topPanel->hide();
    m_session.savedRatingVisible = !m_grid->isColumnHidden(BookmarkModel::Rating);
    if (m_session.savedRatingVisible) m_grid->setColumnHidden(BookmarkModel::Rating, true);
    m_session.savedWidth = width();
    m_session.savedHeight = height();
    setMinimumWidth(0);
    resize(settings().formWindowWidth, height());
    setAlwaysOnTop(false);
    toggleAlwaysOnTop(); // the narrow window always ends on top
    m_bookmarks->dialog().setPlacesEnabled(false);
    m_session.formFilling = true;
}

void Tvkmep_main::leaveFormFilling() {
    if (!m_session.formFilling) return;
    for (const QString& c : std::as_const(m_session.savedTabs))
        m_tabs->addTab(c);
    m_tabs->setCurrentIndex(m_session.savedTabIndex);
    settings().formWindowWidth = width();
    resize(m_session.savedWidth, m_session.savedHeight);
    if (m_tabs->caption(m_tabs->currentIndex()).trimmed() != CategoryView::searchResult()) m_bar->show();
    m_topPanel->show();
    if (m_session.savedRatingVisible) m_grid->setColumnHidden(BookmarkModel::Rating, false);
    m_bookmarks->dialog().setPlacesEnabled(true);
    m_session.formFilling = false;
}

void Tvkmep_main::minimizeToTray() {
    m_session.windowVisible = false;
    // Without a tray the window stays in the task bar, or it could not be reached again.
    if (QSystemTrayIcon::isSystemTrayAvailable() && m_tray->isVisible())
        hide();
    else
        showMinimized();
}

void Tvkmep_main::restoreFromTray() {
    showNormal();
    raise();
    activateWindow();
    m_session.windowVisible = true;
}

void Tvkmep_main::activate() {
    // A window that is only covered comes forward as it is (maximised stays maximised); a minimised
    // or hidden one comes back normal.
    if (isMinimized() || !isVisible()) {
        restoreFromTray();
        return;
    }
    raise();
    activateWindow();
    m_session.windowVisible = true;
}

void Tvkmep_main::openHelp(int topic) {
    QUrl url = QUrl::fromLocalFile(programFile(QStringLiteral("help/index.html")));
    if (topic > 0) url.setFragment(QStringLiteral("topic%1").arg(topic));
    m_services.shell.openDocument(url.toString());
}

void Tvkmep_main::showAbout() {
    AboutDialog about(this);
    about.help = [this] { openHelp(17); };
    showModal(about);
}

void Tvkmep_main::changeEvent(QEvent* event) {
    QWidget::changeEvent(event);
    if (event->type() == QEvent::WindowStateChange && isMinimized() && m_session.windowVisible) {
        m_session.windowVisible = false;
        if (QSystemTrayIcon::isSystemTrayAvailable() && m_tray->isVisible())
            QTimer::singleShot(0, this, &QWidget::hide);
    }
}

void Tvkmep_main::closeEvent(QCloseEvent* event) {
    // Once the exit sequence has run, the application closes its windows on its way out.
    if (m_exitDone) {
        event->accept();
        return;
    }
    // Closing the window is the Exit command.
    event->ignore();
    exitProgram();
}

void Tvkmep_main::keyPressEvent(QKeyEvent* event) {
    if (event->key() == Qt::Key_F1) {
        openHelp(1);
        return;
    }
    QWidget::keyPressEvent(event);
}
