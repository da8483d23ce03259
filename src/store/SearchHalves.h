#pragma once

#include "store/PackedRows.h"

#include <functional>

class Database;
struct Statement;
struct sqlite3;

// Lists of a large store read in two halves at once: the lower half on the store's own connection,
// the upper one on a second connection in a thread of its own. A keyword search reads through the
// word index in two halves of the ids; each half is sorted, and the halves are merged in the same
// order, rows equal in the sorted column keeping the order of their ids, as one statement gives them.
// A duplicate list finds its ids in two halves of the values compared, which follow each other, and
// reads their rows in two halves of the ids.
namespace SearchHalves {

// Fewer ids than this are read in one piece (a thread and a connection cost more than they save).
constexpr qint64 kSplitFrom = 200000;
// A duplicate list of a store whose ids span more than this is read in one piece (reading it in halves
// keeps two bits for each id of the span and a count for every 64: 20 MB at most).
constexpr qint64 kMostIdBits = qint64(1) << 26;

// Registers listed_id(), which the duplicate lists' reading needs, on a connection.
void install(sqlite3* db);

// The lowest and the highest id of the store; false when they are fewer than `from` apart, or when
// no second connection can read beside the store's own (a store in memory, or a transaction of the
// store's own, whose rows a second connection would not see).
bool idSpan(Database& db, qint64 from, qint64& lowest, qint64& highest);
// Runs `upper` on the store's second connection in a thread of its own while `lower` runs on the
// store's own (one after the other where there is no second connection); what either throws is
// thrown once both have ended.
void readBoth(Database& db, const std::function<void(Database&)>& lower,
              const std::function<void(Database&)>& upper);

// Reads the rows of a list statement prepared for the word index into `rows` in two halves, when the
// store is large enough for it to pay; false, with nothing read, when the list is read in one piece
// instead (a small store, a store in memory, a transaction of the store's own, a statement of
// another shape, a value of an unexpected kind in the sorted column). Throws DbError as a Query.
bool read(Database& db, const Statement& indexed, PackedRows& rows);

// Reads a duplicate list (by title or by address) of a large store: the ids it shows, found in two
// halves of its values at once, then its rows, read in two halves of their ids at once; false, with
// nothing read, when it is read in one piece instead.
bool readDuplicates(Database& db, const Statement& st, PackedRows& rows);

} // namespace SearchHalves
