#include "platform/Shell.h"

#include "platform/CommandLine.h"

#include <QDesktopServices>
#include <QFileInfo>
#include <QProcess>
#include <QStandardPaths>
#include <QUrl>

namespace {
QUrl toUrl(const QString& document) {
    if (QFileInfo::exists(document)) return QUrl::fromLocalFile(QFileInfo(document).absoluteFilePath());
    return QUrl::fromUserInput(document);
}
} // namespace

namespace {
// Text that a program would read as an option is never handed to one as an argument.
bool isOption(const QString& argument) {
    return argument.trimmed().startsWith(QLatin1Char('-'));
}
} // namespace

bool DesktopShell::openDocument(const QString& document) {
    if (isOption(document)) return false;
    return QDesktopServices::openUrl(toUrl(document));
}

bool DesktopShell::startProgram(const QString& program, const QString& argument) {
    // The program setting may be a command with words of its own; the address is its last word.
    QStringList words = CommandLine::programWords(program);
    if (words.isEmpty()) return false;
    const QString exe = words.takeFirst();
    if (isOption(argument)) return false;
    return QProcess::startDetached(exe, words << argument);
}

bool DesktopShell::openFolder(const QString& folder) {
    return QDesktopServices::openUrl(QUrl::fromLocalFile(folder));
}

bool DesktopShell::composeMail(const QString& mailto) {
    if (isOption(mailto)) return false;
    const QString xdgEmail = QStandardPaths::findExecutable(QStringLiteral("xdg-email"));
    if (!xdgEmail.isEmpty()) return QProcess::startDetached(xdgEmail, {mailto});
    return QDesktopServices::openUrl(QUrl(mailto));
}

QString DesktopShell::query(const QString& program, const QStringList& arguments) {
    const QString exe = QStandardPaths::findExecutable(program);
    if (exe.isEmpty()) return {};
    QProcess p;
    p.start(exe, arguments);
    if (!p.waitForFinished(5000)) {
        p.kill();
        p.waitForFinished(1000);
        return {};
    }
    return QString::fromLocal8Bit(p.readAllStandardOutput()).trimmed();
}
