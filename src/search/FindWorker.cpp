/*
 * Runs one background thread that waits on a condition variable for a job and keeps only the
 * newest. request replaces any waiting job and interrupts the running read through its stored
 * connection. After each step the thread checks whether it was stopped or outdated and drops those
 * rows without an answer. Any other rows or error are posted back as a queued call to the answer.
 */
#include "search/FindWorker.h"

#include "platform/Failure.h"
#include "store/BookmarkList.h"

#include <sqlite3.h>

FindWorker::FindWorker(QString directory, Answer answer)
    : m_directory(std::move(directory)), m_answer(std::move(answer)), m_thread([this] { loop(); }) {}

FindWorker::~FindWorker() {
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        m_stop = true;
        m_next.reset();
        // The interrupt makes a running read fail soon, so the join below does not wait for a long
        // query.
        if (m_running) sqlite3_interrupt(m_running);
    }
    m_wake.notify_one();
    m_thread.join();
}

void FindWorker::request(quint64 ticket, const Statement& statement) {
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        m_next = Job{ticket, statement};
        if (m_running) sqlite3_interrupt(m_running);
    }
    m_wake.notify_one();
}

void FindWorker::loop() {
    for (;;) {
        Job job;
        {
            std::unique_lock<std::mutex> lock(m_mutex);
            m_wake.wait(lock, [this] { return m_stop || m_next.has_value(); });
            if (m_stop) return;
            job = std::move(*m_next);
            m_next.reset();
        }
        auto rows = std::make_shared<PackedRows>();
        QString error;
        try {
            // A connection for each request: the store may have been compacted or restored since.
            Database db;
            db.openForReading(m_directory);
            {
                std::lock_guard<std::mutex> lock(m_mutex);
                if (m_stop || m_next) continue; // a newer request came meanwhile
                // The connection is recorded under the lock, so that request or the destructor can
                // interrupt it while it reads.
                m_running = db.handle();
            }
            BookmarkList list(db);
            list.setStatement(job.statement);
            try {
                list.open();
            } catch (...) {
                std::lock_guard<std::mutex> lock(m_mutex);
                // It is cleared before the error leaves, so no interrupt is sent to a connection
                // that is being closed.
                m_running = nullptr;
                throw;
            }
            {
                std::lock_guard<std::mutex> lock(m_mutex);
                m_running = nullptr;
                if (m_stop || m_next) continue; // stopped or outdated: nobody waits for these rows
            }
            *rows = list.takeRows();
        } catch (const Failure& e) {
            error = e.message();
        }
        {
            std::lock_guard<std::mutex> lock(m_mutex);
            if (m_stop || m_next) continue;
        }
        // Queued to this object, the answer runs in the thread the object lives in, not in the
        // worker thread.
        QMetaObject::invokeMethod(
            this, [this, ticket = job.ticket, rows, error] { m_answer(ticket, rows, error); },
            Qt::QueuedConnection);
    }
}
