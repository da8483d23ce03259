/*
 * Thin wrappers over POSIX calls that keep a store file whole while it is replaced. They flush a
 * file with fsync through a read-only descriptor and rename a file over its target in one call.
 * They also remove or move the engine's side files, which are named by appending a fixed suffix to
 * the store's path.
 */
#include "store/FileSafety.h"

#include <QFile>
#include <QFileInfo>
#include <cstdio>
#include <fcntl.h>
#include <unistd.h>

namespace FileSafety {

namespace {
const char* kSideFiles[] = {"-journal", "-wal", "-shm"};
}

bool syncToDisk(const QString& path) {
    // O_CLOEXEC keeps the descriptor out of any child process started meanwhile; read-only access
    // is enough for fsync.
    const int fd = ::open(QFile::encodeName(path).constData(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) return false;
    const bool ok = ::fsync(fd) == 0;
    ::close(fd);
    return ok;
}

bool replaceFile(const QString& from, const QString& to) {
    return std::rename(QFile::encodeName(from).constData(), QFile::encodeName(to).constData()) == 0;
}

void removeSideFiles(const QString& store) {
    // QFile::remove on an absent side file just returns false, so no existence check is needed
    // here.
    for (const char* suffix : kSideFiles)
        QFile::remove(store + QLatin1String(suffix));
}

void moveSideFiles(const QString& from, const QString& to) {
    for (const char* suffix : kSideFiles)
        if (QFileInfo::exists(from + QLatin1String(suffix)))
            replaceFile(from + QLatin1String(suffix), to + QLatin1String(suffix));
}

} // namespace FileSafety
