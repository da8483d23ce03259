#include "store/WordIndexer.h"

#include "platform/Failure.h"
#include "store/Database.h"
#include "store/Schema.h"
#include "store/WordIndex.h"

#include <chrono>
#include <functional>
#include <sqlite3.h>

WordIndexer::WordIndexer(QString directory, bool checkFirst)
    : m_directory(std::move(directory)), m_checkFirst(checkFirst), m_checking(checkFirst),
      m_thread([this] { run(); }) {}

void WordIndexer::finish() {
    if (m_thread.joinable()) m_thread.join();
}

WordIndexer::~WordIndexer() {
    if (!m_thread.joinable()) return;
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        m_stop = true;
        if (m_connection) sqlite3_interrupt(m_connection);
    }
    m_thread.join();
}

bool WordIndexer::again() {
    std::lock_guard<std::mutex> lock(m_mutex);
    if (!m_running) return false;
    m_again = true;
    return true;
}

void WordIndexer::makeWay() {
    m_wayWanted = true;
}

void WordIndexer::letWriterIn() {
    if (m_wayWanted.exchange(false)) std::this_thread::sleep_for(std::chrono::milliseconds(50));
}

bool WordIndexer::makeIndex(Database& db) {
    if (!Schema::indexMissing(db)) return false;
    m_making = true;
    try {
        const bool made = Schema::createMissingIndex(db);
        m_making = false;
        return made;
    } catch (...) {
        m_making = false;
        throw;
    }
}

void WordIndexer::run() {
    Database db; // closes after the connection is no longer told to stop
    try {
        db.openForWork(m_directory);
        {
            std::lock_guard<std::mutex> lock(m_mutex);
            m_connection = db.handle();
        }
        // Runs a step of the work while it says more is left. While another connection writes (an
        // import, say) it is tried again a little later; anything else that keeps failing ends the
        // work, and a search reads the rows not indexed one by one until the store's own connection
        // brings the index up to date.
        const auto repeat = [this, &db](const std::function<bool()>& step) {
            int busy = 0;
            while (!m_stop) {
                try {
                    if (!step()) return;
                    busy = 0;
                    letWriterIn();
                } catch (const DbError&) {
                    const int code = sqlite3_errcode(db.handle()) & 0xFF;
                    if ((code != SQLITE_BUSY && code != SQLITE_LOCKED) || ++busy > 600) return;
                    std::this_thread::sleep_for(std::chrono::milliseconds(100));
                }
            }
        };
        // Counting every row takes a while on a large store: here, where nobody waits, on a
        // connection whose pages go when it closes.
        if (m_checkFirst)
            repeat([&db] {
                if (!WordIndex::countsAgree(db)) WordIndex::clear(db);
                return false;
            });
        m_checking = false;
        // An index being made writes its pages at the end, so that readers are kept waiting only
        // while it is kept.
        db.exec("pragma cache_spill = off");
        for (;;) {
            repeat([this, &db] { return makeIndex(db) || WordIndex::syncSome(db, WordIndex::kRowsAtOnce); });
            std::lock_guard<std::mutex> lock(m_mutex);
            if (m_stop || !m_again) break;
            m_again = false;
        }
    } catch (const Failure&) {
    }
    std::lock_guard<std::mutex> lock(m_mutex);
    m_connection = nullptr;
    m_making = false;
    m_checking = false;
    m_running = false;
}
