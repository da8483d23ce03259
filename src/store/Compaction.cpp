/*
 * Compacts the program's store file and, at start, puts a usable copy back in its place. run() has
 * compactFile, or the function it is given, write a compacted copy under a temporary name, checks
 * it with isUsableStore, and only then renames it over the store. recover() keeps a usable store
 * over database_bak.mdb; otherwise it copies a usable backup into place.
 */
#include "store/Compaction.h"

#include "platform/Failure.h"
#include "store/FileSafety.h"
#include "store/Schema.h"
#include "store/TextCompare.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <sqlite3.h>

namespace Compaction {

namespace {
const char* kMain = "database.mdb";
const char* kBackup = "database_bak.mdb";
const char* kTemporary = "database.mdb.compacting";
const char* kDamaged = "database.mdb.damaged";
} // namespace

using FileSafety::removeSideFiles;
using FileSafety::replaceFile;
using FileSafety::syncToDisk;

void compactFile(const QString& source, const QString& destination) {
    sqlite3* db = nullptr;
    // Uses the engine's message once a handle exists, else the fallback; closing a null handle
    // does nothing, so both paths end with nothing open.
    auto fail = [&db](const QString& fallback) {
        const QString msg = db ? QString::fromUtf8(sqlite3_errmsg(db)) : fallback;
        sqlite3_close(db);
        throw DbError(msg);
    };
    if (sqlite3_open_v2(QFile::encodeName(source).constData(), &db, SQLITE_OPEN_READONLY, nullptr) !=
        SQLITE_OK)
        fail(QStringLiteral("cannot open %1").arg(source));
    // The copy's indexes are built in the program's own order of text.
    TextCompare::install(db);
    sqlite3_stmt* stmt = nullptr;
    // vacuum into writes the whole database into the file named by the bound parameter, so the
    // destination is never part of the statement text.
    if (sqlite3_prepare_v2(db, "vacuum into ?1", -1, &stmt, nullptr) != SQLITE_OK) fail(QString());
    const QByteArray dst = destination.toUtf8();
    sqlite3_bind_text(stmt, 1, dst.constData(), int(dst.size()), SQLITE_TRANSIENT);
    const int rc = sqlite3_step(stmt);
    sqlite3_finalize(stmt);
    if (rc != SQLITE_DONE) fail(QString());
    sqlite3_close(db);
}

Result run(const QString& programDir, const std::function<void(const QString&, const QString&)>& compact) {
    const QDir dir(programDir);
    const QString main = dir.filePath(QLatin1String(kMain));
    const QString bak = dir.filePath(QLatin1String(kBackup));
    const QString temp = dir.filePath(QLatin1String(kTemporary));
    if (!QFileInfo(main).isFile()) return Result::Failed;
    // A copy left beside the store could later be restored over it by recover(); if that copy
    // cannot be removed, nothing is compacted.
    if (QFileInfo::exists(bak) && !QFile::remove(bak)) return Result::Failed;
    // A temporary file from an earlier attempt is removed so the copy starts from nothing.
    QFile::remove(temp);
    try {
        // Anything thrown as a std::exception, or a copy that fails the check below, ends with the
        // temporary file removed and the store untouched.
        compact(main, temp);
        // The copy must be whole on the disk before it takes the store's name.
        if (!syncToDisk(temp) || !isUsableStore(temp)) throw DbError(QStringLiteral("compaction incomplete"));
    } catch (const std::exception&) {
        QFile::remove(temp);
        removeSideFiles(temp);
        return Result::Failed;
    }
    removeSideFiles(temp);
    // The compacted store takes the mode of the one it replaces (its owner's alone).
    QFile::setPermissions(temp, QFile::permissions(main));
    if (!replaceFile(temp, main)) {
        QFile::remove(temp);
        return Result::Failed;
    }
    removeSideFiles(main);
    syncToDisk(programDir);
    return Result::Succeeded;
}

bool isUsableStore(const QString& path) {
    if (!QFileInfo(path).isFile()) return false;
    sqlite3* db = nullptr;
    if (sqlite3_open_v2(QFile::encodeName(path).constData(), &db, SQLITE_OPEN_READONLY, nullptr) !=
        SQLITE_OK) {
        sqlite3_close(db);
        return false;
    }
    TextCompare::install(db);
    bool ok = true;
    // Each select has limit 0, so preparing it is the whole test: a missing table or column fails
    // to prepare. After one failure the next prepare is skipped, and finalizing its null statement
    // does nothing.
    for (const QByteArray& sql :
         {QStringLiteral("select %1 from my_address limit 0").arg(columnList()).toUtf8(),
          QByteArray("select mepuser, meppassword from dl_table limit 0")}) {
        sqlite3_stmt* st = nullptr;
        ok = ok && sqlite3_prepare_v2(db, sql.constData(), -1, &st, nullptr) == SQLITE_OK;
        sqlite3_finalize(st);
    }
    if (ok) {
        sqlite3_stmt* st = nullptr;
        // The file counts as usable only when quick_check's first row is exactly "ok"; a list of
        // problems, or no row at all, makes it false.
        ok = sqlite3_prepare_v2(db, "pragma quick_check", -1, &st, nullptr) == SQLITE_OK &&
             sqlite3_step(st) == SQLITE_ROW &&
             qstrcmp(reinterpret_cast<const char*>(sqlite3_column_text(st, 0)), "ok") == 0;
        sqlite3_finalize(st);
    }
    sqlite3_close(db);
    return ok;
}

QString recover(const QString& programDir) {
    const QDir dir(programDir);
    const QString main = dir.filePath(QLatin1String(kMain));
    const QString bak = dir.filePath(QLatin1String(kBackup));
    const QString temp = dir.filePath(QLatin1String(kTemporary));
    if (QFileInfo::exists(temp)) {
        QFile::remove(temp);
        removeSideFiles(temp);
    }
    if (!QFileInfo::exists(bak)) return {};
    // A store with a journal of its own is rolled back by the engine when it opens; one that is
    // still not usable then gives way to the copy.
    if (QFileInfo::exists(main)) {
        sqlite3* db = nullptr;
        if (sqlite3_open_v2(QFile::encodeName(main).constData(), &db, SQLITE_OPEN_READWRITE, nullptr) ==
            SQLITE_OK) {
            TextCompare::install(db);
            sqlite3_exec(db, "select count(*) from sqlite_master", nullptr, nullptr, nullptr);
        }
        sqlite3_close(db);
    }
    // A usable store makes the backup copy unneeded, so it is removed and nothing is reported.
    if (isUsableStore(main)) {
        QFile::remove(bak);
        return {};
    }
    // If the copy is no better than the store, both files stay as they are.
    if (!isUsableStore(bak)) return {};
    const bool hadMain = QFileInfo::exists(main);
    if (hadMain) {
        const QString damaged = dir.filePath(QLatin1String(kDamaged));
        QFile::remove(damaged);
        // When the store cannot be moved aside, nothing is copied over it.
        if (!replaceFile(main, damaged)) return {};
        FileSafety::moveSideFiles(main, damaged);
    }
    // The copy stays until the store made from it has proved usable at the next start.
    if (!QFile::copy(bak, temp) || !syncToDisk(temp) || !replaceFile(temp, main)) {
        QFile::remove(temp);
        return {};
    }
    syncToDisk(programDir);
    const QString where = QDir::toNativeSeparators(main);
    return hadMain
               ? QStringLiteral("%1 could not be used. The Bookmarks were recovered from database_bak.mdb; "
                                "the unusable file was kept as database.mdb.damaged.")
                     .arg(where)
               : QStringLiteral("%1 was missing. The Bookmarks were recovered from database_bak.mdb.")
                     .arg(where);
}

} // namespace Compaction
