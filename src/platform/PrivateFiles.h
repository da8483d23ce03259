#pragma once

#include <QFile>

// Files that hold accounts, settings or Bookmarks are their owner's alone, and so are the folders
// that hold them.
namespace PrivateFiles {
constexpr QFileDevice::Permissions fileMode() {
    return QFileDevice::ReadOwner | QFileDevice::WriteOwner;
}
constexpr QFileDevice::Permissions folderMode() {
    return fileMode() | QFileDevice::ExeOwner;
}
// Takes every right of other accounts from a file that exists (one an older version left open).
inline void restrict(const QString& path) {
    const QFileDevice::Permissions others = QFileDevice::ReadGroup | QFileDevice::WriteGroup |
                                            QFileDevice::ExeGroup | QFileDevice::ReadOther |
                                            QFileDevice::WriteOther | QFileDevice::ExeOther;
    if (QFile::exists(path) && (QFile::permissions(path) & others)) QFile::setPermissions(path, fileMode());
}
} // namespace PrivateFiles
