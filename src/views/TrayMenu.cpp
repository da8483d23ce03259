#include "views/TrayMenu.h"

#include "app/Icons.h"
#include "browser/Browsing.h"
#include "store/ListBuilder.h"
#include "views/MainWindow.h"

#include <QMenu>

namespace {
// A name shown as it is: "&" would otherwise mark an accelerator.
QString menuText(QString text) {
    return text.replace(QLatin1Char('&'), QLatin1String("&&"));
}
} // namespace

TrayMenu::TrayMenu(Tvkmep_main& w) : m_w(w) {
    QObject::connect(w.trayMenu(), &QMenu::aboutToShow, &w, [this] { PopupMenu1Popup(); });
}

QString TrayMenu::entryCaption(const QString& rating, const QString& title, int width) {
    return (rating.trimmed().leftJustified(6, QLatin1Char(' ')) + title).left(qMax(0, width));
}

bool TrayMenu::isBuilt() const {
    return m_w.trayMenu()->actions().size() >= FixedEntries;
}

QMenu* TrayMenu::searchResultMenu() const {
    const QList<QAction*> entries = m_w.trayMenu()->actions();
    if (entries.size() < FixedEntries) return nullptr;
    return entries[entries.size() - 7]->menu();
}

QAction* TrayMenu::addEntry(QMenu* menu, qint64 id, const QString& rating, const QString& title) {
    // Made whole before it joins the menu, so that the menu takes it in once.
    auto* a = new QAction(Icons::icon(Icons::Kind::Globe),
                          menuText(entryCaption(rating, title, m_w.settings().bWidth)), menu);
    a->setData(id);
    QObject::connect(a, &QAction::triggered, &m_w, [this, id] { m_w.browsing().visitById(id); });
    menu->addAction(a);
    return a;
}

void TrayMenu::RebuildTrayMenu() {
    QMenu* tray = m_w.trayMenu();
    // The old Category menus go with their entries; a menu still on screen goes once it closes.
    for (QMenu* sub : tray->findChildren<QMenu*>(Qt::FindDirectChildrenOnly)) {
        sub->setParent(nullptr);
        sub->deleteLater();
    }
    tray->clear();
    const QString user = m_w.settings().currentUser;
    RowSet cats(m_w.database());
    cats.setStatement(ListStatements::categories(user));
    cats.open();
    if (cats.isEmpty()) return;

    tray->addSeparator();
    tray->addMenu(Icons::icon(Icons::Kind::SearchResult),
                  QStringLiteral("Search Result")); // filled by a search
    QAction* search = tray->addAction(Icons::icon(Icons::Kind::Search), QStringLiteral("Search Bookmark"));
    QAction* marked =
        tray->addAction(Icons::icon(Icons::Kind::Globe), QStringLiteral("Browse Bookmarks Marked"));
    QAction* subscribed =
        tray->addAction(Icons::icon(Icons::Kind::Globe), QStringLiteral("Browse Bookmarks Subscribed"));
    tray->addSeparator();
    QAction* toggle = tray->addAction(Icons::icon(Icons::Kind::Window), QStringLiteral("Hide Main Window"));
    QAction* exit = tray->addAction(Icons::icon(Icons::Kind::Exit), QStringLiteral("Exit"));
    QObject::connect(search, &QAction::triggered, &m_w, [this] { m_w.searchCommand(); });
    QObject::connect(marked, &QAction::triggered, &m_w, [this] { m_w.browsing().BrowseFlagged(true); });
    QObject::connect(subscribed, &QAction::triggered, &m_w, [this] { m_w.browsing().BrowseFlagged(false); });
    QObject::connect(toggle, &QAction::triggered, &m_w, [this] { ToggleMainWindow(); });
    QObject::connect(exit, &QAction::triggered, &m_w, [this] { m_w.exitProgram(); });

    // A Category's Subcategories and their first Bookmarks are read when it first opens and kept
    // until the next rebuild, so that a large store costs one list query here.
    Statement entries = ListBuilder::build(ListBuilder::View::Category, m_w.listOptions());
    entries.text += QStringLiteral(" limit %1").arg(qMax(0, m_w.settings().bNumber));
    const QIcon folder = Icons::icon(Icons::Kind::Folder);
    for (int c = 0; c < cats.rowCount(); ++c) {
        const QString category = cats.text(c, QStringLiteral("main_name"));
        auto* catMenu = new QMenu(menuText(category), tray);
        catMenu->setIcon(folder);
        tray->insertMenu(tray->actions().value(0), catMenu);
        QObject::connect(catMenu, &QMenu::aboutToShow, catMenu,
                         [this, catMenu, category, user, entries]() mutable {
                             if (!catMenu->isEmpty()) return;
                             fillCategory(catMenu, user, category, entries);
                         });
    }
}

void TrayMenu::fillCategory(QMenu* catMenu, const QString& user, const QString& category, Statement entries) {
    RowSet subs(m_w.database());
    subs.setStatement(ListStatements::subcategories(user, category));
    subs.open();
    const QIcon folder = Icons::icon(Icons::Kind::Folder);
    for (int s = 0; s < subs.rowCount(); ++s) {
        const QString sub = subs.text(s, QStringLiteral("child_name"));
        QMenu* subMenu = catMenu->addMenu(folder, menuText(sub));
        entries.bind(QStringLiteral("main_name"), category);
        entries.bind(QStringLiteral("child_name"), sub);
        Query q(m_w.database(), entries);
        const int id = 7, level = 0, name = 1; // column positions of "select *"
        while (q.step())
            addEntry(subMenu, q.integer(id), q.text(level), q.text(name));
    }
}

void TrayMenu::PopupMenu1Popup() {
    const QList<QAction*> entries = m_w.trayMenu()->actions();
    if (entries.size() < FixedEntries) return;
    entries[entries.size() - 2]->setText(m_w.session().windowVisible ? QStringLiteral("&Hide Main Window")
                                                                     : QStringLiteral("&Show Main Window"));
}

void TrayMenu::ToggleMainWindow() {
    if (m_w.session().windowVisible)
        m_w.minimizeToTray();
    else
        m_w.restoreFromTray();
}
