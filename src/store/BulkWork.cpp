#include "store/BulkWork.h"

#include "platform/Failure.h"
#include "store/Database.h"
#include "store/Schema.h"

#include <sqlite3.h>

void BulkIndexes::look() {
    m_nextLook *= 2;
    Database& db = m_work.m_db;
    if (m_dropped || !db.isOpen() || sqlite3_get_autocommit(db.handle())) return;
    try {
        qint64 before = 0;
        {
            Query q(db, Statement("select count(*) from my_address"));
            if (q.step()) before = q.integer(0) - m_rows;
        }                                // a statement that runs keeps the indexes from being dropped
        if (before > 4 * m_rows) return; // keeping the indexes in order is the quicker way then
        Schema::dropIndexes(db);
        m_dropped = true;
    } catch (const Failure&) {
        // the indexes stay as they are
    }
}

void BulkIndexes::insert(RowInserter& inserter, const std::vector<RowInserter::Encoded>& rows, int& stored) {
    size_t kept = 0;
    const auto count = [&] {
        inserted(qint64(kept));
        stored += int(kept);
    };
    try {
        inserter.insert(rows, kept);
    } catch (...) {
        count();
        throw;
    }
    count();
}

BulkIndexes::~BulkIndexes() {
    Database& db = m_work.m_db;
    if (!m_dropped || !db.isOpen()) return;
    try {
        if (m_rows >= kLaterFrom && m_work.m_active && db.canIndexInBackground()) {
            Schema::createIndexesNow(db);
            m_work.m_indexesLater = true;
        } else {
            Schema::createIndexes(db);
        }
    } catch (const Failure&) {
        // The next open makes them.
    }
}

BulkWork::BulkWork(Database& db) : m_db(db) {
    if (db.isOpen() && sqlite3_get_autocommit(db.handle())) {
        db.exec("begin immediate");
        m_active = true;
    }
}

BulkWork::~BulkWork() {
    if (m_active && m_db.isOpen()) {
        sqlite3_exec(m_db.handle(), "commit", nullptr, nullptr, nullptr);
        m_db.announceChanges();
        // (Started once the rows are kept, so that the work sees them.)
        if (m_indexesLater) m_db.startIndexing();
    }
}
