#pragma once

#include <QString>
#include <atomic>
#include <chrono>
#include <mutex>
#include <thread>

struct sqlite3;

// Brings the word index of "database.mdb" up to date in a thread of its own, on a connection of its
// own, in transactions of a few thousand rows: the store's own connection waits at most for one of
// them to write. First it makes the duplicate lists' indexes that a large insert left to be made, one
// statement each (the store's own connection waits for the one being made). A store that another connection
// keeps busy is tried again a little later. It ends when nothing is left to do, or when it is destroyed
// (which stops the transaction that runs).
class WordIndexer {
  public:
    // With checkFirst the rows of the index are first compared with the Bookmarks (see
    // WordIndex::countsAgree).
    WordIndexer(QString directory, bool checkFirst);
    ~WordIndexer();
    WordIndexer(const WordIndexer&) = delete;
    WordIndexer& operator=(const WordIndexer&) = delete;

    bool running() const { return m_running; }
    // When it runs, it looks for work once more before it ends; false when it has ended.
    bool again();
    // The store's own connection waits to write: it goes next, before the next step of the work.
    void makeWay();
    // Making one of the duplicate lists' indexes.
    bool makingIndex() const { return m_making; }
    // Still comparing the counts (the index may be used meanwhile).
    bool checking() const { return m_checking; }
    // Waits until the work is done.
    void finish();

  private:
    void run();
    // Makes one missing index of the duplicate lists; false when none is missing.
    bool makeIndex(class Database& db);
    // Pauses a moment when the store's own connection waits to write.
    void letWriterIn();

    QString m_directory;
    bool m_checkFirst;
    std::atomic<bool> m_running{true};
    std::atomic<bool> m_checking;
    std::atomic<bool> m_stop{false};
    std::atomic<bool> m_making{false};
    std::atomic<bool> m_wayWanted{false};
    bool m_again = false;
    std::mutex m_mutex;
    sqlite3* m_connection = nullptr; // to stop the transaction that runs
    std::thread m_thread;
};
