#include "support/TestEnv.h"

#include <QDir>
#include <QTemporaryDir>

void prepareTestEnvironment() {
    static QTemporaryDir base(QDir::tempPath() + "/quorvel-test-XXXXXX");
    const QString config = base.path() + "/config";
    const QString runtime = base.path() + "/runtime";
    const QString home = base.path() + "/home";
    QDir().mkpath(home + "/.local/share");
    QDir().mkpath(config);
    QDir().mkpath(runtime);
    QFile::setPermissions(runtime, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    // A home folder of its own too: nothing that a test registers lands in the real one.
    qputenv("HOME", home.toUtf8());
    qputenv("XDG_DATA_HOME", (home + "/.local/share").toUtf8());
    qputenv("XDG_CONFIG_HOME", config.toUtf8());
    qputenv("XDG_RUNTIME_DIR", runtime.toUtf8());
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
}
