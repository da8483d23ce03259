#pragma once

#include <QString>

// Where the program keeps its files and finds the files it ships with. A copy that runs from a folder
// of its own (a build, an unpacked copy) keeps everything beside the executable. An installed copy
// (the executable in a "bin" folder beside "share/quorvel-bookmark", or in a folder it cannot write)
// keeps each user's files in "<data home>/quorvel-bookmark" and reads the shipped files from the
// share folder; its helper program lives in "libexec/quorvel-bookmark".
struct ProgramPaths {
    QString data;   // database.mdb, myini.ini, search.ini, backups' working files
    QString shared; // help/, browser-extension/, readme_update.htm, addurl.htm
    QString helper; // the folder of quorvel-bookmark-host
    bool installed = false;

    static QString folderName() { return QStringLiteral("quorvel-bookmark"); }
    // dataHome is the user's data folder ($XDG_DATA_HOME, or ~/.local/share); exeDirWritable whether
    // the program may write into the executable's folder.
    static ProgramPaths locate(const QString& executableDir, const QString& dataHome, bool exeDirWritable);
    // The paths of this running program; the data folder of an installed copy is created.
    static ProgramPaths ofThisProgram();
};
