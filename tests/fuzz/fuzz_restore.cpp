// The restore of a backup on any bytes as the archive: it is opened, its mark checked, its entries
// unpacked into a folder of their own and checked, and only our own files reach the program
// directory (with the folder of the files a restore replaced). An archive that is refused leaves the
// directory as it was; no unpacking folder stays.
#include "FuzzSupport.h"
#include "transfer/BackupArchive.h"

#include <QDir>
#include <QFile>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static const QString archive = QDir(fuzz::scratch().path()).filePath(QStringLiteral("backup.zip"));
    static const QString programDir = QDir(fuzz::scratch().path()).filePath(QStringLiteral("program"));
    QDir(programDir).removeRecursively();
    QDir().mkpath(programDir);
    QFile file(archive);
    fuzz::check(file.open(QIODevice::WriteOnly | QIODevice::Truncate), "cannot write the archive");
    file.write(fuzz::bytes(data, size));
    file.close();

    BackupArchive::RestoreLimits limits;
    limits.maxTotal = 32 * 1024 * 1024; // keeps a run within its memory and time
    const BackupArchive::Restored result = BackupArchive::restore(archive, programDir, limits);
    const QStringList left =
        QDir(programDir).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden);
    if (result != BackupArchive::Restored::Succeeded)
        fuzz::check(left.isEmpty(), "a refused archive changed the program directory");
    for (const QString& name : left)
        fuzz::check(name == BackupArchive::previousFolder() ||
                        name.endsWith(QLatin1String(".mdb"), Qt::CaseInsensitive) ||
                        name.compare(QLatin1String("search.ini"), Qt::CaseInsensitive) == 0 ||
                        name.compare(QLatin1String("myini.ini"), Qt::CaseInsensitive) == 0,
                    "a restore left a file that is not ours");
    return 0;
}
