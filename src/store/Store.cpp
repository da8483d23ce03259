#include "store/Store.h"

#include "platform/Failure.h"

Store::Store(QString programDir)
    : m_dir(std::move(programDir)), m_categories(m_db), m_subcategories(m_db), m_bookmarks(m_db) {}

void Store::open(const QString& programDir) {
    if (!programDir.isEmpty()) m_dir = programDir;
    m_db.open(m_dir);
}

void Store::runList(const Statement& st) {
    m_bookmarks.close();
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
    const Reopen was = m_reopen;
    m_reopen = {};
    try {
        m_db.open(m_dir);
        if (was.categories) m_categories.open();
        if (was.subcategories) m_subcategories.open();
        if (was.bookmarks) {
            m_bookmarks.open();
            m_bookmarks.moveTo(was.recNo);
        }
    } catch (const Failure& e) {
        m_bookmarks.close();
        m_categories.close();
        m_subcategories.close();
        return e.message();
    }
    return {};
}
