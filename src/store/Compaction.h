#pragma once

#include <QString>
#include <functional>

// Compacts "database.mdb" of a program directory while the connection is closed: the file is renamed
// to "database_bak.mdb", compacted into a new "database.mdb", and the copy removed. On failure the
// original file is put back as it was.
namespace Compaction {

enum class Result { Succeeded, Failed };

// Writes a compacted copy of the database file source into destination; throws DbError.
void compactFile(const QString& source, const QString& destination);

// The file steps around a compaction. compact defaults to compactFile.
Result run(const QString& programDir,
           const std::function<void(const QString&, const QString&)>& compact = compactFile);

} // namespace Compaction
