#pragma once

#include "store/Database.h"
#include "store/PackedRows.h"

#include <QObject>
#include <condition_variable>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <thread>

struct sqlite3;

// Reads the rows of a list statement on a connection of its own, in a thread of its own, so that
// typing into the find bar never waits for a list of many rows. A newer request stops the one that
// runs; each answer comes back in the thread of the caller, by the event loop, with its ticket.
class FindWorker : public QObject {
    Q_OBJECT
  public:
    // Rows read for a ticket, or the reason they could not be read (empty when they were).
    using Answer = std::function<void(quint64 ticket, std::shared_ptr<PackedRows> rows, QString error)>;

    // Reads from "database.mdb" of this directory.
    FindWorker(QString directory, Answer answer);
    ~FindWorker() override;

    // Reads the rows of a plain statement (no word index is consulted: the caller brings a statement
    // the index has already been applied to). An older request that still runs is stopped.
    void request(quint64 ticket, const Statement& statement);

  private:
    void loop();

    QString m_directory;
    Answer m_answer;
    std::mutex m_mutex;
    std::condition_variable m_wake;
    struct Job {
        quint64 ticket = 0;
        Statement statement;
    };
    std::optional<Job> m_next;
    sqlite3* m_running = nullptr; // the connection of the job that runs, to stop it
    bool m_stop = false;
    std::thread m_thread;
};
