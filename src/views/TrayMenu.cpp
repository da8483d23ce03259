/*
 * Builds a tray icon's menu from the store. Category submenus sit above a fixed tail of eight
 * entries: a separator, the Search Result submenu, three commands, a separator, the window toggle
 * and Exit. rebuildTrayMenu clears everything and rebuilds it; before clearing, it records the ids
 * listed under Search Result, and it reads them again afterwards. Each Category submenu is filled
 * through fillCategory on its first aboutToShow. Because the tail always comes last,
 * searchResultMenu and menuAboutToShow find their entries by counting back from the end.
 */
#include "views/TrayMenu.h"

#include "app/Icons.h"
#include "app/Session.h"
#include "store/ListBuilder.h"
#include "store/RowCommands.h"
#include "store/Store.h"

#include <QHash>
#include <QMenu>

namespace {
// A name shown as it is: "&" would otherwise mark an accelerator.
QString menuText(QString text) {
    // E.g. "R&D" becomes "R&&D", which the menu draws as R&D.
    return text.replace(QLatin1Char('&'), QLatin1String("&&"));
}
} // namespace

TrayMenu::TrayMenu(QMenu& menu, Store& store, Session& session, Commands commands)
    : m_menu(menu), m_store(store), m_session(session), m_commands(std::move(commands)) {
    // The menu is the context object, so the connection ends when the menu does.
    QObject::connect(&m_menu, &QMenu::aboutToShow, &m_menu, [this] { menuAboutToShow(); });
}

QString TrayMenu::entryCaption(const QString& rating, const QString& title, int width) {
    // E.g. rating " 5 ", title "Paper", width 10: "5" is padded to "5" plus five spaces, "Paper"
    // is appended to give 11 characters, and the result is cut to "5     Pape". A rating longer
    // than six characters is not shortened, and a negative width gives an empty caption.
    return (rating.trimmed().leftJustified(6, QLatin1Char(' ')) + title).left(qMax(0, width));
}

bool TrayMenu::isBuilt() const {
    // After a rebuild with no Categories, the menu stays empty and this returns false.
    return m_menu.actions().size() >= FixedEntries;
}

QMenu* TrayMenu::searchResultMenu() const {
    const QList<QAction*> entries = m_menu.actions();
    if (entries.size() < FixedEntries) return nullptr;
    // The tail's second entry from its top: size − 8 is the separator and size − 7 is Search
    // Result.
    return entries[entries.size() - 7]->menu();
}

void TrayMenu::setSearchResults(const QVector<BookmarkRow>& rows) {
    QMenu* results = searchResultMenu();
    if (!results) return;
    // Cleared first, so an empty vector leaves the submenu empty.
    results->clear();
    for (const BookmarkRow& r : rows)
        addEntry(results, r.id(), r.text(Col::Rating), r.text(Col::Title));
}

QAction* TrayMenu::addEntry(QMenu* menu, qint64 id, const QString& rating, const QString& title) {
    // Made whole before it joins the menu, so that the menu takes it in once.
    auto* a = new QAction(Icons::icon(Icons::Kind::Globe),
                          menuText(entryCaption(rating, title, m_session.settings.bWidth)), menu);
    a->setData(id);
    // The action's own menu is the context, so the connection ends when that submenu is deleted.
    QObject::connect(a, &QAction::triggered, menu, [this, id] { m_commands.visit(id); });
    menu->addAction(a);
    return a;
}

void TrayMenu::clear() {
    // The old Category menus go with their entries; a menu still on screen goes once it closes.
    for (QMenu* sub : m_menu.findChildren<QMenu*>(Qt::FindDirectChildrenOnly)) {
        // Unparented at once, so this rebuild's menus are the only children, while deleteLater
        // waits until a menu still on screen has closed.
        sub->setParent(nullptr);
        sub->deleteLater();
    }
    m_menu.clear();
}

void TrayMenu::rebuildTrayMenu() {
    // The last search's entries stay, read again: a visit or an edit shows, a deleted one goes.
    QList<qint64> shown;
    // Collected before clear, which removes the submenu that holds them.
    if (const QMenu* results = searchResultMenu())
        for (const QAction* a : results->actions())
            shown.append(a->data().toLongLong());
    clear();
    const QString user = m_session.user();
    RowSet cats(m_store.database());
    cats.setStatement(ListStatements::categories(user));
    cats.open();
    // No Categories leaves the menu empty, so the remembered search results are dropped.
    if (cats.isEmpty()) return;

    QMenu& tray = m_menu;
    tray.addSeparator();
    tray.addMenu(Icons::icon(Icons::Kind::SearchResult),
                 QStringLiteral("Search Result")); // filled by a search
    auto add = [&tray](Icons::Kind icon, const QString& caption, const std::function<void()>& command) {
        QAction* a = tray.addAction(Icons::icon(icon), caption);
        QObject::connect(a, &QAction::triggered, &tray, [command] { command(); });
    };
    add(Icons::Kind::Search, QStringLiteral("Search Bookmark"), m_commands.search);
    add(Icons::Kind::Globe, QStringLiteral("Browse Bookmarks Marked"), m_commands.browseMarked);
    add(Icons::Kind::Globe, QStringLiteral("Browse Bookmarks Subscribed"), m_commands.browseSubscribed);
    tray.addSeparator();
    add(Icons::Kind::Window, QStringLiteral("Hide Main Window"), m_commands.toggleWindow);
    add(Icons::Kind::Exit, QStringLiteral("Exit"), m_commands.exit);

    // A Category's Subcategories and their first Bookmarks are read when it first opens and kept
    // until the next rebuild, so that a large store costs one list query here.
    Statement entries = ListBuilder::build(ListBuilder::View::Category, m_session.listOptions());
    // qMax keeps a negative setting from producing an invalid limit; it becomes limit 0.
    entries.text += QStringLiteral(" limit %1").arg(qMax(0, m_session.settings.bNumber));
    const QIcon folder = Icons::icon(Icons::Kind::Folder);
    for (int c = 0; c < cats.rowCount(); ++c) {
        const QString category = cats.text(c, QStringLiteral("main_name"));
        auto* catMenu = new QMenu(menuText(category), &tray);
        catMenu->setIcon(folder);
        // Each Category goes in before the current first entry, so the menu lists them in reverse
        // of the order the query returns.
        tray.insertMenu(tray.actions().value(0), catMenu);
        // The lambda holds its own copy of entries, so each Category binds its names without
        // affecting the others.
        QObject::connect(catMenu, &QMenu::aboutToShow, catMenu, [this, catMenu, category, user, entries]() {
            // Filled only once. A Category with no Subcategories stays empty, so it is queried
            // again each time it opens.
            if (!catMenu->isEmpty()) return;
            fillCategory(catMenu, user, category, entries);
        });
    }
    // These are the ids recorded before clear, now read again from the store.
    if (!shown.isEmpty()) refillSearchResults(user, shown);
}

void TrayMenu::refillSearchResults(const QString& user, const QList<qint64>& ids) {
    RowSet rows(m_store.database());
    // All ids go in one parameter as a JSON list expanded by json_each, and rows are limited to
    // this user.
    rows.setStatement(
        {QStringLiteral("select id, mylevel, name from my_address where \"user\" = :user and id "
                        "in (select value from json_each(:ids))"),
         {{QStringLiteral("user"), user}, {QStringLiteral("ids"), RowCommands::idList(ids)}}});
    rows.open();
    // Maps each id to its row, so entries come back in the earlier order rather than the query's;
    // ids no longer found are skipped.
    QHash<qint64, int> at;
    for (int r = 0; r < rows.rowCount(); ++r)
        at.insert(rows.value(r, QStringLiteral("id")).toLongLong(), r);
    // Not null here, because the rebuild has just added the tail.
    QMenu* results = searchResultMenu();
    for (qint64 id : ids) {
        const auto found = at.constFind(id);
        if (found == at.constEnd()) continue;
        addEntry(results, id, rows.text(*found, QStringLiteral("mylevel")),
                 rows.text(*found, QStringLiteral("name")));
    }
}

void TrayMenu::fillCategory(QMenu* catMenu, const QString& user, const QString& category, Statement entries) {
    RowSet subs(m_store.database());
    subs.setStatement(ListStatements::subcategories(user, category));
    subs.open();
    const QIcon folder = Icons::icon(Icons::Kind::Folder);
    for (int s = 0; s < subs.rowCount(); ++s) {
        const QString sub = subs.text(s, QStringLiteral("child_name"));
        QMenu* subMenu = catMenu->addMenu(folder, menuText(sub));
        // The same Statement is reused, and each pass rebinds both names for the current
        // Subcategory.
        entries.bind(QStringLiteral("main_name"), category);
        entries.bind(QStringLiteral("child_name"), sub);
        RowSet rows(m_store.database());
        rows.setStatement(entries);
        rows.open();
        for (int r = 0; r < rows.rowCount(); ++r)
            addEntry(subMenu, rows.value(r, QStringLiteral("id")).toLongLong(),
                     rows.text(r, QStringLiteral("mylevel")), rows.text(r, QStringLiteral("name")));
    }
}

void TrayMenu::menuAboutToShow() {
    const QList<QAction*> entries = m_menu.actions();
    // Before the first rebuild, or after one with no Categories, there is no tail to update.
    if (entries.size() < FixedEntries) return;
    // size − 2 is the hide/show entry, the one just above Exit.
    entries[entries.size() - 2]->setText(m_commands.windowVisible() ? QStringLiteral("&Hide Main Window")
                                                                    : QStringLiteral("&Show Main Window"));
}
