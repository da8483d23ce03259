#pragma once

#include "store/RowInserter.h"

#include <QtGlobal>

class Database;

// Bulk work (imports, pastes, copies) runs in one transaction. It commits whatever was stored,
// also when a later row fails, so the outcome equals that of single statements, only faster.
class BulkWork {
  public:
    explicit BulkWork(Database& db);
    ~BulkWork();
    BulkWork(const BulkWork&) = delete;
    BulkWork& operator=(const BulkWork&) = delete;

  private:
    friend class BulkIndexes;
    Database& m_db;
    bool m_active = false;
    bool m_indexesLater = false; // indexes are left to the background, which starts once it commits
};

// A large insert (an import, a paste) into a store that holds few rows beside what it brings: once
// many rows came, the indexes beside the ids are dropped and made anew when it ends, inside the same
// transaction (sorting every row once is quicker than keeping five indexes in order row by row).
// After a very large insert the two that only the duplicate lists read (by title, by address; the
// costliest to make) are made in the background once the rows are kept; those lists give the same
// rows in the same order without them meanwhile, only slower. Declare it after the BulkWork it
// belongs to.
class BulkIndexes {
  public:
    // From this many rows stored the duplicate lists' indexes are made in the background.
    static constexpr qint64 kLaterFrom = 50000;

    explicit BulkIndexes(BulkWork& work) : m_work(work) {}
    ~BulkIndexes();
    BulkIndexes(const BulkIndexes&) = delete;
    BulkIndexes& operator=(const BulkIndexes&) = delete;
    // Counts rows stored.
    void inserted(qint64 rows = 1) {
        m_rows += rows;
        if (m_rows >= m_nextLook) look();
    }
    // Stores rows through an inserter and counts those kept, in `stored` too, also when the store
    // refuses one (which is thrown).
    void insert(RowInserter& inserter, const std::vector<RowInserter::Encoded>& rows, int& stored);

  private:
    void look();

    BulkWork& m_work;
    qint64 m_rows = 0;
    qint64 m_nextLook = 10000;
    bool m_dropped = false;
};
