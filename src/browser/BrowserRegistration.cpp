/*
 * Ties the program to web browsers in two ways: two context-menu entries written to the registry
 * store through MenuEntries, each pointing at a page in the program directory, and
 * native-messaging manifests written as JSON into the folders that Chromium, Google Chrome and
 * Firefox search. Both manifest kinds start from one base object (host name, description, absolute
 * host path, stdio type) and differ only in how the allowed extension is named. registerHost pairs
 * each path of hostManifestFiles with a manifest by its position, so the two functions must keep
 * the same order.
 */
#include "browser/BrowserRegistration.h"

#include "platform/MenuEntries.h"
#include "platform/RegistryStore.h"

#include <QDir>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QSaveFile>
#include <QStandardPaths>

namespace {
const QString kAddPage = QStringLiteral("Add bookmark to Quorvel");
const QString kAddLink = QStringLiteral("Add link to Quorvel");

// Lets a directory be given with or without its trailing slash: "/opt/q" and "/opt/q/" both give
// "/opt/q/" before a page name is appended.
QString withSlash(const QString& dir) {
    return dir.endsWith(QLatin1Char('/')) ? dir : dir + QLatin1Char('/');
}

QJsonObject manifestBase(const QString& hostProgram) {
    // QFileInfo::absoluteFilePath resolves a relative host path against the current directory, so
    // the manifest never holds a relative path.
    return {{QStringLiteral("name"), BrowserRegistration::hostName()},
            {QStringLiteral("description"), QStringLiteral("Quorvel Bookmark: adds and searches Bookmarks")},
            {QStringLiteral("path"), QFileInfo(hostProgram).absoluteFilePath()},
            {QStringLiteral("type"), QStringLiteral("stdio")}};
}
} // namespace

namespace BrowserRegistration {

QString hostName() {
    return QStringLiteral("quorvel.bookmark");
}

QString chromiumExtensionId() {
    return QStringLiteral("hikdlmkjocpdemcclmlkicbfacjpbffl");
}

QString firefoxExtensionId() {
    return QStringLiteral("quorvel-bookmark@quorvel.example");
}

QString hostFileName() {
    return QStringLiteral("quorvel-bookmark-host");
}

void registerMenuEntries(RegistryStore& registry, const QString& programDir) {
    const QString dir = withSlash(programDir);
    // Each entry is written in its own try block, so a throw while writing the first still lets
    // the second be written; every exception is swallowed, which is why the function never throws.
    try {
        MenuEntries::write(registry,
                           {kAddPage, QStringLiteral("file://") + dir + QStringLiteral("readme_update.htm"),
                            MenuEntries::PageBackground});
    } catch (...) {
    }
    try {
        MenuEntries::write(registry,
                           {kAddLink, QStringLiteral("file://") + dir + QStringLiteral("addurl.htm"),
                            MenuEntries::Images | MenuEntries::Links});
    } catch (...) {
    }
}

void unregisterMenuEntries(RegistryStore& registry) {
    try {
        MenuEntries::remove(registry, kAddPage);
        MenuEntries::remove(registry, kAddLink);
    } catch (...) {
    }
}

QStringList hostManifestFiles() {
    const QString config = QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation);
    const QString file = hostName() + QStringLiteral(".json");
    return {config + QStringLiteral("/chromium/NativeMessagingHosts/") + file,
            config + QStringLiteral("/google-chrome/NativeMessagingHosts/") + file,
            QDir::homePath() + QStringLiteral("/.mozilla/native-messaging-hosts/") + file};
}

QByteArray chromiumManifest(const QString& hostProgram) {
    QJsonObject m = manifestBase(hostProgram);
    m.insert(QStringLiteral("allowed_origins"),
             QJsonArray{QStringLiteral("chrome-extension://") + chromiumExtensionId() + QLatin1Char('/')});
    return QJsonDocument(m).toJson();
}

QByteArray firefoxManifest(const QString& hostProgram) {
    QJsonObject m = manifestBase(hostProgram);
    m.insert(QStringLiteral("allowed_extensions"), QJsonArray{firefoxExtensionId()});
    return QJsonDocument(m).toJson();
}

bool registerHost(const QString& hostProgram) {
    const QFileInfo host(hostProgram);
    // Checked before any folder is made: a missing or non-executable host returns false and writes
    // nothing.
    if (!host.isFile() || !host.isExecutable()) return false;
    const QStringList files = hostManifestFiles();
    for (int i = 0; i < files.size(); ++i) {
        QDir().mkpath(QFileInfo(files[i]).absolutePath());
        QSaveFile f(files[i]);
        if (!f.open(QIODevice::WriteOnly)) continue;
        // Indexes 0 and 1 are the Chromium and Google Chrome paths of hostManifestFiles and index
        // 2 is Firefox's; a file that cannot be opened is skipped and the loop goes on, so the
        // result stays true.
        f.write(i < 2 ? chromiumManifest(hostProgram) : firefoxManifest(hostProgram));
        // QSaveFile writes to a temporary file and replaces the manifest only on commit, so a
        // failed write leaves any earlier manifest whole.
        f.commit();
    }
    return true;
}

void unregisterHost() {
    // Removes all three manifests whether or not they were written; a missing file only makes
    // QFile::remove return false, which is ignored.
    for (const QString& file : hostManifestFiles())
        QFile::remove(file);
}

} // namespace BrowserRegistration
