#pragma once

#include <QString>
#include <functional>

// Compaction of "database.mdb" while the connection is closed, and its recovery at start. At every
// instant "database.mdb" is either the whole old store or the whole new one: the compacted copy is
// written to a temporary file beside it, made durable, and renamed over it.
namespace Compaction {

enum class Result { Succeeded, Failed };

// Writes a compacted copy of the database file source into destination; throws DbError.
void compactFile(const QString& source, const QString& destination);

// Removes a leftover "database_bak.mdb", compacts "database.mdb" into a temporary file and puts it
// in place. On failure "database.mdb" is left as it was. compact defaults to compactFile.
Result run(const QString& programDir,
           const std::function<void(const QString&, const QString&)>& compact = compactFile);

// True when a file is a store this program can open: both tables, and the engine's quick check.
bool isUsableStore(const QString& path);

// Run at start, before the store is opened. When "database.mdb" is missing or unusable beside a
// usable "database_bak.mdb", the copy becomes the store again (an unusable file is kept as
// "database.mdb.damaged") and a notice for the user is returned; a leftover "database_bak.mdb" is
// removed only while "database.mdb" is a usable store. Returns an empty text when nothing was done.
QString recover(const QString& programDir);

} // namespace Compaction
