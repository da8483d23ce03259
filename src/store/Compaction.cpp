#include "store/Compaction.h"

#include "platform/Failure.h"

#include <QDir>
#include <QFile>
#include <sqlite3.h>

namespace Compaction {

void compactFile(const QString& source, const QString& destination) {
    sqlite3* db = nullptr;
    auto fail = [&db](const QString& fallback) {
        const QString msg = db ? QString::fromUtf8(sqlite3_errmsg(db)) : fallback;
        sqlite3_close(db);
        throw DbError(msg);
    };
    if (sqlite3_open_v2(QFile::encodeName(source).constData(), &db, SQLITE_OPEN_READONLY, nullptr) !=
        SQLITE_OK)
        fail(QStringLiteral("cannot open %1").arg(source));
    sqlite3_stmt* stmt = nullptr;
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
    const QString main = dir.filePath(QStringLiteral("database.mdb"));
    const QString bak = dir.filePath(QStringLiteral("database_bak.mdb"));
    if (QFile::exists(bak) && !QFile::remove(bak)) return Result::Failed;
    // When the file cannot be moved aside, it is left exactly where it is.
    if (!QFile::rename(main, bak)) return Result::Failed;
    try {
        compact(bak, main);
    } catch (const std::exception&) {
        QFile::remove(main); // the partly written copy
        QFile::rename(bak, main);
        return Result::Failed;
    }
    QFile::remove(bak);
    return Result::Succeeded;
}

} // namespace Compaction
