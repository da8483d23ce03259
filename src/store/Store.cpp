/*
 * Ties the connection and the three lists to the views' signals and carries the lists across a
 * close of the file. The constructor turns the connection's change bits and the Bookmark list's
 * changes into StoreEvents signals; closeAll() notes which lists were open and the Bookmark row,
 * and reopen() opens them again from that note.
 */
#include "store/Store.h"

#include "platform/Failure.h"

Store::Store(QString programDir)
    : m_dir(std::move(programDir)), m_categories(m_db), m_subcategories(m_db), m_bookmarks(m_db) {
    // Both bits may be set in one call, so each is tested on its own and both signals can fire.
    m_db.setChangeListener([this](unsigned changed) {
        if (changed & Database::BookmarksChanged) emit m_events.bookmarksChanged();
        if (changed & Database::AccountsChanged) emit m_events.accountsChanged();
    });
    m_bookmarks.setListener([this](BookmarkList::Change c) {
        switch (c) {
        case BookmarkList::Change::Reset:
            emit m_events.listReset();
            break;
        case BookmarkList::Change::Moved:
            emit m_events.listMoved();
            break;
        case BookmarkList::Change::RowsChanged:
            emit m_events.listRowsChanged();
            break;
        }
    });
}

void Store::open(const QString& programDir) {
    // An empty directory keeps the one already held.
    if (!programDir.isEmpty()) m_dir = programDir;
    m_db.open(m_dir);
}

void Store::runList(const Statement& st) {
    m_bookmarks.setStatement(st);
    m_bookmarks.open();
}

void Store::closeAll() {
    m_reopen.categories = m_categories.isOpen();
    m_reopen.subcategories = m_subcategories.isOpen();
    m_reopen.bookmarks = m_bookmarks.isOpen();
    m_reopen.recNo = m_bookmarks.recNo();
    m_bookmarks.cancel();
    m_bookmarks.close();
    m_categories.close();
    m_subcategories.close();
    m_db.close();
}

QString Store::reopen() {
    // The note is taken and cleared first, so a second reopen() after a failure opens no list
    // again.
    const Reopen was = m_reopen;
    m_reopen = {};
    try {
        m_db.open(m_dir);
        if (was.categories) m_categories.open();
        if (was.subcategories) m_subcategories.open();
        if (was.bookmarks) m_bookmarks.open(was.recNo);
    } catch (const Failure& e) {
        // Lists opened before the failing step are closed again, so none stays open when the
        // result is an error text.
        m_bookmarks.close();
        m_categories.close();
        m_subcategories.close();
        return e.message();
    }
    return {};
}
