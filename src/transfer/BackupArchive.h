#pragma once

#include <QString>
#include <QStringList>

// The backup of all users' data: every "*.mdb" of the program directory, "search.ini" and "myini.ini",
// in one ZIP archive marked by its comment "new_my_bookmark".
namespace BackupArchive {

QString mark();

// The files of a program directory that a backup takes, by bare name, in the order they go in.
QStringList backupFiles(const QString& programDir);

// Writes (or updates in place) an archive of the program directory's files: entries of the same name
// are replaced, others stay; deflate at level 9; the comment is the mark. Throws Failure.
void write(const QString& archive, const QString& programDir);

enum class Restored { Succeeded, Invalid, Failed };

struct RestoreLimits {
    qint64 maxTotal = 4LL * 1024 * 1024 * 1024; // bytes unpacked in all
};

// The folder beside the live files where a restore keeps the files it replaced (one generation).
QString previousFolder();

// Removes what an interrupted restore left behind (its hidden ".restore-*" folders).
void removeLeftovers(const QString& programDir);

// Brings the files of an archive back into the program directory. Only entries whose bare name is
// "*.mdb", "search.ini" or "myini.ini" are taken; they are unpacked into a folder of their own first,
// every store among them must open and pass the engine's check, and only then do they replace the
// live files, each by a rename; the live files they replace are kept in previousFolder() first.
// Only plain file entries are taken, and "myini.ini" and "search.ini" must read as settings files.
// Invalid: the archive lacks the mark or holds none of these files; Failed: it cannot be read, is too
// large for the limits or the free space, or holds a store that is not usable. In both cases no live
// file has changed.
Restored restore(const QString& archive, const QString& programDir, const RestoreLimits& limits = {});

} // namespace BackupArchive
