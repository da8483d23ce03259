#pragma once

#include <QString>

// Files of the store replaced whole: written, made durable, and renamed over the old one, so that at
// every instant the name stands for the whole old file or the whole new one.
namespace FileSafety {

// Writes a file's data to the disk, or the entries of a folder; false on failure.
bool syncToDisk(const QString& path);
// Renames from over to, replacing it in one step; false on failure.
bool replaceFile(const QString& from, const QString& to);
// Removes the engine's side files of a store (journal, write-ahead log): a journal left by an older
// file must never meet a new one.
void removeSideFiles(const QString& store);
// Moves the side files of a store along with it.
void moveSideFiles(const QString& from, const QString& to);

} // namespace FileSafety
