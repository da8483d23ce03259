#include "transfer/BackupArchive.h"

#include "platform/Failure.h"
#include "store/Compaction.h"
#include "store/FileSafety.h"

#include <QDir>
#include <QFile>
#include <QStorageInfo>
#include <QTemporaryDir>
#include <zip.h>

namespace BackupArchive {

namespace {
bool isStoreName(const QString& name) {
    return name.endsWith(QLatin1String(".mdb"), Qt::CaseInsensitive) && name.size() > 4;
}

bool isRestorable(const QString& name) {
    return isStoreName(name) || name == QLatin1String("search.ini") || name == QLatin1String("myini.ini");
}

// The bare name of an entry: the part after its last folder separator.
QString bareName(const char* entry) {
    QString name = QString::fromUtf8(entry);
    name = name.mid(int(qMax(name.lastIndexOf(QLatin1Char('/')), name.lastIndexOf(QLatin1Char('\\')))) + 1);
    return name == QLatin1String("..") || name == QLatin1String(".") ? QString() : name;
}

QString zipMessage(zip_t* za) {
    return QString::fromUtf8(zip_strerror(za));
}
} // namespace

QString mark() {
    return QStringLiteral("new_my_bookmark");
}

QStringList backupFiles(const QString& programDir) {
    const QDir dir(programDir);
    QStringList files;
    for (const QString& name : dir.entryList(QDir::Files | QDir::Hidden, QDir::Name))
        if (isStoreName(name)) files << name;
    for (const char* name : {"search.ini", "myini.ini"})
        if (QFileInfo(dir.filePath(QLatin1String(name))).isFile()) files << QLatin1String(name);
    return files;
}

void write(const QString& archive, const QString& programDir) {
    int error = 0;
    zip_t* za = zip_open(QFile::encodeName(archive).constData(), ZIP_CREATE, &error);
    if (!za) {
        zip_error_t e;
        zip_error_init_with_code(&e, error);
        const QString why = QString::fromUtf8(zip_error_strerror(&e));
        zip_error_fini(&e);
        throw Failure(QStringLiteral("Cannot open %1: %2").arg(QDir::toNativeSeparators(archive), why));
    }
    auto fail = [&](const QString& why) {
        zip_discard(za);
        throw Failure(why);
    };
    const QDir dir(programDir);
    for (const QString& name : backupFiles(programDir)) {
        zip_source_t* src =
            zip_source_file_create(QFile::encodeName(dir.filePath(name)).constData(), 0, -1, nullptr);
        if (!src) fail(zipMessage(za));
        const zip_int64_t index =
            zip_file_add(za, name.toUtf8().constData(), src, ZIP_FL_OVERWRITE | ZIP_FL_ENC_UTF_8);
        if (index < 0) {
            zip_source_free(src);
            fail(zipMessage(za));
        }
        if (zip_set_file_compression(za, zip_uint64_t(index), ZIP_CM_DEFLATE, 9) < 0) fail(zipMessage(za));
    }
    const QByteArray comment = mark().toLatin1();
    if (zip_set_archive_comment(za, comment.constData(), zip_uint16_t(comment.size())) < 0)
        fail(zipMessage(za));
    // The archive is written to a temporary file and renamed into place as it closes.
    if (zip_close(za) < 0) fail(zipMessage(za));
}

Restored restore(const QString& archive, const QString& programDir, const RestoreLimits& limits) {
    int error = 0;
    zip_t* za = zip_open(QFile::encodeName(archive).constData(), ZIP_RDONLY | ZIP_CHECKCONS, &error);
    if (!za) return Restored::Failed;
    struct Closer {
        zip_t* za;
        ~Closer() { zip_discard(za); }
    } closer{za};
    int length = 0;
    const char* comment = zip_get_archive_comment(za, &length, ZIP_FL_ENC_RAW);
    if (!comment || QByteArray(comment, length) != mark().toLatin1()) return Restored::Invalid;

    // What would be unpacked, and whether it fits.
    struct Entry {
        zip_uint64_t index;
        QString name;
        zip_uint64_t size;
    };
    QList<Entry> entries;
    zip_uint64_t total = 0;
    const zip_int64_t count = zip_get_num_entries(za, 0);
    for (zip_int64_t i = 0; i < count; ++i) {
        zip_stat_t st;
        if (zip_stat_index(za, zip_uint64_t(i), 0, &st) != 0 || !(st.valid & ZIP_STAT_NAME) ||
            !(st.valid & ZIP_STAT_SIZE))
            return Restored::Failed;
        const QString name = bareName(st.name);
        if (name.isEmpty() || !isRestorable(name)) continue; // anything else is passed over
        entries.append({zip_uint64_t(i), name, st.size});
        total += st.size;
    }
    const QStorageInfo disk(programDir);
    if (total > zip_uint64_t(limits.maxTotal) ||
        (disk.isValid() && qint64(total) + (1 << 20) > disk.bytesAvailable()))
        return Restored::Failed;

    QTemporaryDir unpacked(QDir(programDir).filePath(QStringLiteral(".restore-XXXXXX")));
    if (!unpacked.isValid()) return Restored::Failed;
    QStringList names;
    for (const Entry& e : entries) {
        zip_file_t* in = zip_fopen_index(za, e.index, 0);
        if (!in) return Restored::Failed;
        QFile out(unpacked.filePath(e.name));
        bool ok = out.open(QIODevice::WriteOnly | QIODevice::Truncate);
        char buffer[1 << 16];
        zip_uint64_t written = 0;
        zip_int64_t n = 0;
        while (ok && (n = zip_fread(in, buffer, sizeof buffer)) > 0) {
            written += zip_uint64_t(n);
            // never more than the entry said it holds
            ok = written <= e.size && out.write(buffer, n) == n;
        }
        zip_fclose(in);
        ok = ok && n == 0 && written == e.size && out.flush();
        out.close();
        if (!ok || !FileSafety::syncToDisk(out.fileName())) return Restored::Failed;
        if (!names.contains(e.name)) names << e.name;
    }
    for (const QString& name : names)
        if (isStoreName(name) && !Compaction::isUsableStore(unpacked.filePath(name))) return Restored::Failed;

    // Every file is whole and checked: now each replaces its live copy in one step.
    const QDir dir(programDir);
    for (const QString& name : names) {
        if (isStoreName(name)) FileSafety::removeSideFiles(dir.filePath(name));
        if (!FileSafety::replaceFile(unpacked.filePath(name), dir.filePath(name))) return Restored::Failed;
    }
    FileSafety::syncToDisk(programDir);
    return Restored::Succeeded;
}

} // namespace BackupArchive
