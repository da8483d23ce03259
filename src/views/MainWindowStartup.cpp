// Start-up, settings and exit of the main window: first show and first resize, loading and saving
// the settings, applying them to the widgets, and the exit sequence.
#include "views/MainWindow.h"

#include "accounts/Login.h"
#include "browser/BrowserRegistration.h"
#include "browser/FindBrowser.h"
#include "platform/Failure.h"
#include "platform/ProfileFile.h"
#include "platform/RegistryStore.h"
#include "search/SearchCommands.h"
#include "search/SearchDialog.h"
#include "search/SearchEngines.h"
#include "settings/Palette.h"
#include "transfer/ExportCommands.h"
#include "views/BookmarkGrid.h"
#include "views/BookmarkModel.h"
#include "views/CategoryNavigation.h"
#include "views/SubcategoryBar.h"
#include "views/TabStrip.h"

#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QFileInfo>
#include <QHeaderView>
#include <QScopeGuard>
#include <QScreen>
#include <QStandardPaths>
#include <QStyle>
#include <QSystemTrayIcon>
#include <QTimer>

namespace {
const QString kNoBrowser =
    QStringLiteral("Browser has not been Installed or\r\r\"readme_update.htm\" File has been "
                   "destroyed\r\rApplication Will be Terminated!");

void setBackground(QWidget* w, const QColor& c) {
    if (!c.isValid()) return;
    QPalette p = w->palette();
    p.setColor(QPalette::Window, c);
    p.setColor(QPalette::Base, c);
    w->setPalette(p);
    w->setAutoFillBackground(true);
}
} // namespace

void MainWindow::syncGeometryToSettings() {
    Settings& s = settings();
    // The window's own area, not its frame: what is saved is what the next start asks for, whatever
    // frame the window manager draws around it.
    const QRect area = geometry();
    s.left = area.x();
    s.top = area.y();
    s.width = area.width();
    s.height = area.height();
    s.ratingVisible = !m_grid->isColumnHidden(BookmarkModel::Rating);
    // A hidden column has no width of its own: the applied width stays.
    if (s.ratingVisible) s.ratingWidth = m_grid->columnWidth(BookmarkModel::Rating);
    s.titleWidth = m_grid->columnWidth(BookmarkModel::Title);
    if (s.contentVisible) s.contentWidth = m_grid->columnWidth(BookmarkModel::Address);
    if (s.desVisible) s.desWidth = m_grid->columnWidth(BookmarkModel::Description);
}

QString MainWindow::registeredFolder() const {
    // The folder the browsers' entries point into; with the helper program beside the executable or
    // below the same prefix, it moves whenever the program does.
    QString here = QDir(m_sharedDir).absolutePath();
    if (!here.endsWith(QLatin1Char('/'))) here += QLatin1Char('/');
    return here;
}

void MainWindow::exitProgram() {
    // The sequence runs once, however Exit is reached (the button, the tray menu, the window's close
    // button, the end of the desktop session).
    if (m_exitStarted) return;
    m_exitStarted = true;
    try {
        if (isLoggedIn()) {
            if (m_formFill.on) leaveFormFilling();
            saveSettings();
            m_search->dialog().saveSearchEngines(programFile(SearchEngines::fileName()));
        }
    } catch (const Failure& e) {
        // A settings file that cannot be written is reported; the program still ends.
        message(MsgIcon::Error, e.message());
    }
    const QString mail = programFile(ExportCommands::attachmentName());
    if (QFileInfo::exists(mail)) QFile::remove(mail);
    m_tray->hide();
    m_exitDone = true;
    emit exitRequested();
}

void MainWindow::saveSettings() {
    syncGeometryToSettings();
    ProfileFile file(programFile(Settings::fileName()));
    writeSettings(file, settings(), registeredFolder());
}

void MainWindow::loadUserSettings() {
    Settings& s = settings();
    QStringList problems;
    {
        // Whatever was read is applied, also when the load stops part way.
        auto apply = qScopeGuard([this, &s] {
            m_search->dialog().setUserInputs(s.history, s.latest, s.lastRecord);
            applyAppearance(true);
        });
        problems = readUserSettings(ProfileFile(programFile(Settings::fileName())), s,
                                    screen() ? screen()->size() : QSize(1024, 768));
    }
    // A bad value is reported once a run; its default stands and the login goes on.
    for (const QString& p : problems) {
        const QString key = s.currentUser + QLatin1Char('\n') + p;
        if (m_reportedProblems.contains(key)) continue;
        m_reportedProblems.insert(key);
        message(MsgIcon::Error, p);
    }
}

void MainWindow::applyAppearance(bool withOtherColumns) {
    const Settings& s = settings();
    setGeometry(s.left, s.top, s.width, s.height);
    QFont sub(s.subFontName);
    if (s.subFontSize > 0) sub.setPointSize(s.subFontSize);
    sub.setItalic(s.subItalic);
    m_bar->setButtonFont(sub);
    m_grid->setColumnHidden(BookmarkModel::Rating, !s.ratingVisible);
    // A stored width is kept unless the column's caption needs more.
    auto setWidth = [this](int column, int width) {
        const QHeaderView* header = m_grid->horizontalHeader();
        const QString caption = m_grid->model()->headerData(column, Qt::Horizontal).toString();
        const int needed = header->fontMetrics().horizontalAdvance(caption) +
                           2 * header->style()->pixelMetric(QStyle::PM_HeaderMargin, nullptr, header) + 2;
        m_grid->setColumnWidth(column, qMax(width, needed));
    };
    setWidth(BookmarkModel::Rating, s.ratingWidth);
    setWidth(BookmarkModel::Title, s.titleWidth);
    m_grid->setColumnHidden(BookmarkModel::Address, !s.contentVisible);
    if (s.contentVisible) setWidth(BookmarkModel::Address, s.contentWidth);
    m_grid->setColumnHidden(BookmarkModel::Description, !s.desVisible);
    if (s.desVisible) setWidth(BookmarkModel::Description, s.desWidth);
    m_grid->setColumnLines(s.contentVisible || s.desVisible);
    m_grid->verticalHeader()->setDefaultSectionSize(gridRowHeight(s.grid));
    auto* model = static_cast<BookmarkModel*>(m_grid->model());
    // The address and description columns take the title column's font when the settings are loaded.
    const QFont site = toQFont(s.site);
    model->setFonts(toQFont(s.level), site, withOtherColumns ? &site : nullptr);
    applyColours();
    m_mainMenu.nextAutoLogin->setChecked(s.autoLogin);
    m_mainMenu.useNewBrowser->setChecked(s.newBrowser);
}

void MainWindow::applyColours() {
    const Settings& s = settings();
    setBackground(m_topPanel, toQColor(s.toolColour));
    m_bar->setBackground(toQColor(s.labelColour));
    const QColor grid = toQColor(s.gridColour);
    setBackground(m_grid, grid);
    // The grid's text colours the user left as they come are drawn as near to them as the grid's
    // background lets them be read (the red rating reads on white and on a dark theme alike).
    const QColor back = grid.isValid() ? grid : m_grid->palette().color(QPalette::Base);
    static_cast<BookmarkModel*>(m_grid->model())
        ->setColours(drawnColour(s.level.colour, kRatingColour, back), toQColor(s.site.colour),
                     drawnColour(s.markColour, kMarkColour, back),
                     drawnColour(s.subscribeColour, kSubscribeColour, back), readableOn(Qt::black, back));
    // The tab colours the user left as they come are the desktop palette's.
    auto chosen = [](quint32 value, quint32 unchosen) {
        return value == unchosen ? QColor() : toQColor(value);
    };
    m_tabs->setTabFonts(toQFont(s.active), chosen(s.active.colour, kActiveTabColour), toQFont(s.noactive),
                        chosen(s.noactive.colour, kInactiveTabColour));
}

void MainWindow::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    if (!m_firstShowDone) {
        m_firstShowDone = true;
        firstShow();
    }
}

void MainWindow::firstShow() {
    Settings& s = settings();
    readCommonSettings(ProfileFile(programFile(Settings::fileName())), s);
    setGeometry(s.left, s.top, s.width, s.height);
    setAlwaysOnTop(s.alwaysOnTop);
    if (!browserExists(s.browser)) {
        QStringList appDirs = QStandardPaths::standardLocations(QStandardPaths::ApplicationsLocation);
        s.browser = FindBrowser(m_services.shell, appDirs);
        if (s.browser.isEmpty()) {
            m_services.messages.show(nullptr, MsgIcon::Error, kNoBrowser, MsgButtons::Ok);
            QTimer::singleShot(0, qApp, [] { QCoreApplication::exit(1); });
            return;
        }
    }
    // The first start of the program in a folder of its own ties the browsers to it: the context-menu
    // entries, and the host program that the browser extension talks to. A copy moved or installed
    // elsewhere registers again, even though its data folder stays where it was.
    if (s.lastDirectory != registeredFolder()) {
        BrowserRegistration::registerMenuEntries(m_services.registry, m_sharedDir);
        if (!m_hostProgram.isEmpty() && !BrowserRegistration::registerHost(m_hostProgram)) {
            m_services.messages.show(nullptr, MsgIcon::Plain,
                                     QStringLiteral("Error!Please install Quorvel Bookmark again"),
                                     MsgButtons::Ok);
            QTimer::singleShot(0, qApp, [] { QCoreApplication::exit(1); });
            return;
        }
    }
    QTimer::singleShot(0, this, &MainWindow::firstResize);
}

void MainWindow::firstResize() {
    if (m_firstResizeDone) return;
    m_firstResizeDone = true;
    auto finished = qScopeGuard([this] { emit startUpFinished(); });
    m_windowVisible = true;
    // A dialog of the start (the wizard, the login) lets calls in: they are answered as logged off.
    emit readyForCalls();
    if (settings().addIcon) settings().addIcon = false; // the tool band is asked for once
    enableSession(false);
    m_login->fillUsers(settings().currentUser);

    const QString regKey = QStringLiteral("software\\quorvelbookmark\\reg");
    bool ok = false;
    const int newuser = m_services.registry.readText(regKey, QStringLiteral("newuser")).trimmed().toInt(&ok);
    // The very first start opens the add-user wizard; an account it made is the one chosen.
    if ((!ok || newuser == 0) && m_store.isOpen()) addUserWizard(false);
    try {
        m_services.registry.writeText(regKey, QStringLiteral("newuser"), QStringLiteral("1"));
    } catch (const Failure& e) {
        // A registry file that cannot be written is told once; the login still comes.
        message(MsgIcon::Error, e.message());
    }

    // Without a store no login can succeed, so none is offered.
    if (!m_store.isOpen()) {
        m_view->showLoggedOff();
        return;
    }
    if (m_userBox->currentIndex() < 0)
        m_userBox->setCurrentIndex(
            m_userBox->findText(QStringLiteral("ADMINISTER"), Qt::MatchExactly | Qt::MatchCaseSensitive));
    chooseUser();
}
