/*
 * Decides where the program keeps its data, shared files and helpers. They stay beside the
 * executable when it runs from a writable folder outside an install layout. Otherwise data goes in
 * the user's data folder, and shared files and helpers come from the install's share and libexec
 * folders.
 */
#include "platform/ProgramPaths.h"

#include "platform/PrivateFiles.h"
#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QStandardPaths>

#include <unistd.h>

namespace {
bool writable(const QString& dir) {
    // access with W_OK asks whether this process may write to the folder.
    return ::access(QFile::encodeName(dir).constData(), W_OK) == 0;
}
} // namespace

ProgramPaths ProgramPaths::locate(const QString& executableDir, const QString& dataHome,
                                  bool exeDirWritable) {
    const QDir exe(QDir(executableDir).absolutePath());
    const QString share = QDir::cleanPath(exe.filePath(QStringLiteral("../share/") + folderName()));
    // The install layout decides first: root can write into /usr/bin, and must not keep data there.
    const bool installLayout = exe.dirName() == QLatin1String("bin") && QFileInfo(share).isDir();
    ProgramPaths p;
    // A bin folder with a matching share folder beside it counts as installed even when it is
    // writable.
    if (!installLayout && exeDirWritable) {
        p.data = p.shared = p.helper = exe.path();
        return p;
    }
    p.installed = true;
    p.data = QDir(dataHome).filePath(folderName());
    p.shared = installLayout ? share : exe.path();
    const QString libexec = QDir::cleanPath(exe.filePath(QStringLiteral("../libexec/") + folderName()));
    // Without a libexec folder the helpers are looked for beside the executable.
    p.helper = QFileInfo(libexec).isDir() ? libexec : exe.path();
    return p;
}

ProgramPaths ProgramPaths::ofThisProgram() {
    const QString exe = QCoreApplication::applicationDirPath();
    ProgramPaths p =
        locate(exe, QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation), writable(exe));
    // Each user's data folder is for that user alone.
    if (p.installed && QDir().mkpath(p.data)) QFile::setPermissions(p.data, PrivateFiles::folderMode());
    return p;
}
