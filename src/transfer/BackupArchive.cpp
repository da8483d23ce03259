#include "transfer/BackupArchive.h"

#include "platform/Failure.h"
#include "platform/PrivateFiles.h"
#include "store/Compaction.h"
#include "store/FileSafety.h"

#include <QDir>
#include <QFile>
#include <QStorageInfo>
#include <QTemporaryDir>
#include <sys/stat.h>
#include <unistd.h>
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

// Whether an entry is a plain file: an entry made on a Unix system says what it is (a symbolic link,
// a folder); one without that word is a file unless its name ends in a folder separator.
bool isPlainFileEntry(zip_t* za, zip_uint64_t index, const char* name) {
    const QByteArray n(name);
    if (n.endsWith('/') || n.endsWith('\\')) return false;
    zip_uint8_t system = 0;
    zip_uint32_t attributes = 0;
    if (zip_file_get_external_attributes(za, index, 0, &system, &attributes) != 0) return false;
    if (system != ZIP_OPSYS_UNIX) return true;
    const mode_t mode = mode_t(attributes >> 16);
    return (mode & S_IFMT) == 0 || S_ISREG(mode);
}

// Whether a settings file reads as one: text without NUL bytes whose lines are blank, comments,
// [section] headings or key=value lines.
bool readsAsSettings(const QString& path) {
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly)) return false;
    const QByteArray data = f.readAll();
    if (data.contains('\0')) return false;
    for (const QByteArray& raw : data.split('\n')) {
        const QByteArray line = raw.trimmed();
        if (line.isEmpty() || line.startsWith(';') || line.startsWith('#') || line.contains('=')) continue;
        if (line.startsWith('[') && line.endsWith(']')) continue;
        return false;
    }
    return true;
}

// Keeps the live files that a restore is about to replace as the one previous generation: each is
// linked (or copied) into the folder first, so that the live name still stands for it until the
// restored file takes its place.
bool keepPrevious(const QDir& dir, const QStringList& names) {
    const QString keep = dir.filePath(BackupArchive::previousFolder());
    QDir(keep).removeRecursively();
    if (!QDir().mkpath(keep)) return false;
    QFile::setPermissions(keep, PrivateFiles::folderMode());
    for (const QString& name : names) {
        const QString live = dir.filePath(name);
        if (!QFileInfo(live).isFile()) continue;
        const QString copy = QDir(keep).filePath(name);
        if (::link(QFile::encodeName(live).constData(), QFile::encodeName(copy).constData()) != 0 &&
            !QFile::copy(live, copy))
            return false;
    }
    return FileSafety::syncToDisk(keep);
}
} // namespace

QString previousFolder() {
    return QStringLiteral("before-restore");
}

void removeLeftovers(const QString& programDir) {
    const QDir dir(programDir);
    for (const QString& name :
         dir.entryList({QStringLiteral(".restore-*")}, QDir::Dirs | QDir::Hidden | QDir::NoDotAndDotDot))
        QDir(dir.filePath(name)).removeRecursively();
}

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
    // A new archive is its owner's alone from the start (an empty file is a new archive to libzip, and
    // the file it writes keeps the mode); an archive written over keeps its mode.
    const bool isNew = !QFileInfo::exists(archive);
    if (isNew) {
        QFile create(archive);
        if (create.open(QIODevice::WriteOnly)) create.setPermissions(PrivateFiles::fileMode());
    }
    auto dropNew = [&] {
        if (isNew) QFile::remove(archive);
    };
    int error = 0;
    zip_t* za = zip_open(QFile::encodeName(archive).constData(),
                         isNew ? ZIP_CREATE | ZIP_TRUNCATE : ZIP_CREATE, &error);
    if (!za) {
        zip_error_t e;
        zip_error_init_with_code(&e, error);
        const QString why = QString::fromUtf8(zip_error_strerror(&e));
        zip_error_fini(&e);
        dropNew();
        throw Failure(QStringLiteral("Cannot open %1: %2").arg(QDir::toNativeSeparators(archive), why));
    }
    auto fail = [&](const QString& why) {
        zip_discard(za);
        dropNew();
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
    if (isNew) QFile::setPermissions(archive, PrivateFiles::fileMode());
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
        // A link or a folder under one of our names would become a file holding its target's text.
        if (!isPlainFileEntry(za, zip_uint64_t(i), st.name)) return Restored::Failed;
        entries.append({zip_uint64_t(i), name, st.size});
        total += st.size;
    }
    // An archive with the mark but none of our files is not a backup.
    if (entries.isEmpty()) return Restored::Invalid;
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
        bool ok = out.open(QIODevice::WriteOnly | QIODevice::Truncate) &&
                  out.setPermissions(PrivateFiles::fileMode());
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
    for (const QString& name : names) {
        if (isStoreName(name) && !Compaction::isUsableStore(unpacked.filePath(name))) return Restored::Failed;
        if (!isStoreName(name) && !readsAsSettings(unpacked.filePath(name))) return Restored::Failed;
    }

    // Every file is whole and checked: the live ones are kept as the previous generation, then each
    // is replaced in one step.
    const QDir dir(programDir);
    if (!keepPrevious(dir, names)) return Restored::Failed;
    for (const QString& name : names) {
        if (isStoreName(name)) FileSafety::removeSideFiles(dir.filePath(name));
        if (!FileSafety::replaceFile(unpacked.filePath(name), dir.filePath(name))) return Restored::Failed;
    }
    FileSafety::syncToDisk(programDir);
    return Restored::Succeeded;
}

} // namespace BackupArchive
