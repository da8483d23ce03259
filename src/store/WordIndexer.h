#pragma once

#include <QString>
#include <atomic>
#include <mutex>
#include <thread>

struct sqlite3;

// Brings the word index of "database.mdb" up to date in a thread of its own, on a connection of its
// own, in transactions of a few thousand rows: the store's own connection waits at most for one of
// them to write. A store that another connection keeps busy is tried again a little later. It ends
// when nothing is left to index, or when it is destroyed (which stops the transaction that runs).
class WordIndexer {
  public:
    // With checkFirst the rows of the index are first compared with the Bookmarks (see
    // WordIndex::countsAgree).
    WordIndexer(QString directory, bool checkFirst);
    ~WordIndexer();
    WordIndexer(const WordIndexer&) = delete;
    WordIndexer& operator=(const WordIndexer&) = delete;

    bool running() const { return m_running; }
    // Still comparing the counts (the index may be used meanwhile).
    bool checking() const { return m_checking; }
    // Waits until the work is done.
    void finish();

  private:
    void run();

    QString m_directory;
    bool m_checkFirst;
    std::atomic<bool> m_running{true};
    std::atomic<bool> m_checking;
    std::atomic<bool> m_stop{false};
    std::mutex m_mutex;
    sqlite3* m_connection = nullptr; // to stop the transaction that runs
    std::thread m_thread;
};
