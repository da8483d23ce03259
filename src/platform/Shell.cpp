/*
 * Carries out Shell's desktop calls with Qt's desktop services and QProcess, starting programs
 * directly from word lists and not through a shell. Each call that hands a text to a program first
 * refuses one that looksLikeOption flags. openAddress is the asynchronous call: it watches the
 * started browser for a moment and reports through its Outcome callback. query alone waits for its
 * program to end and returns that program's output.
 */
#include "platform/Shell.h"

#include "platform/CommandLine.h"

#include <QDesktopServices>
#include <QFileInfo>
#include <QProcess>
#include <QStandardPaths>
#include <QTimer>
#include <QUrl>

namespace {
QUrl toUrl(const QString& document) {
    // An existing file becomes an absolute file URL; any other text is left to
    // QUrl::fromUserInput, which turns "example.org", for example, into an http address.
    if (QFileInfo::exists(document)) return QUrl::fromLocalFile(QFileInfo(document).absoluteFilePath());
    return QUrl::fromUserInput(document);
}
} // namespace

bool DesktopShell::openDocument(const QString& document) {
    if (looksLikeOption(document)) return false;
    return QDesktopServices::openUrl(toUrl(document));
}

void DesktopShell::openAddress(const QString& program, const QString& address, Outcome done) {
    // With no browser set, the desktop's opener xdg-open gets the address as its only argument.
    QStringList words =
        program.isEmpty() ? QStringList{QStringLiteral("xdg-open")} : CommandLine::programWords(program);
    if (words.isEmpty() || looksLikeOption(address)) {
        done(false, QStringLiteral("there is no program to start"));
        return;
    }
    // The process is watched for a moment: a browser that cannot run (as root, say) ends at once
    // with an error. It is never ended by this program, also not when this program ends.
    auto* process = new QProcess;
    process->setProgram(words.takeFirst());
    process->setArguments(words << address);
    process->setStandardInputFile(QProcess::nullDevice());
    process->setProcessChannelMode(QProcess::MergedChannels);
    // Three paths can report (a failed start, an early end, the timer); the shared flag lets only
    // the first one reach done.
    auto told = std::make_shared<bool>(false);
    auto tell = [told, done](bool ok, const QString& why) {
        if (*told) return;
        *told = true;
        done(ok, why);
    };
    QObject::connect(process, &QProcess::errorOccurred, process, [process, tell](QProcess::ProcessError e) {
        // Other errors, such as a crash, also end in finished, which reports them there.
        if (e != QProcess::FailedToStart) return;
        tell(false, QStringLiteral("it could not be started (%1)").arg(process->errorString()));
        process->deleteLater();
    });
    QObject::connect(
        process, &QProcess::finished, process, [process, tell](int code, QProcess::ExitStatus status) {
            if (status == QProcess::NormalExit && code == 0) {
                tell(true, QString());
            } else {
                const QString said = QString::fromLocal8Bit(process->readAll()).trimmed();
                // Only the last line of the output is shown, cut to 300 characters: exit code 1
                // gives "it ended at once with exit code 1 (<last line>)".
                const QString last = said.section(QLatin1Char('\n'), -1).trimmed().left(300);
                tell(false, status == QProcess::CrashExit
                                ? QStringLiteral("it ended at once")
                                : QStringLiteral("it ended at once with exit code %1%2")
                                      .arg(code)
                                      .arg(last.isEmpty() ? QString() : QStringLiteral(" (") + last + ")"));
            }
            process->deleteLater();
        });
    // Still running after a moment: it shows the page.
    QTimer::singleShot(1500, process, [tell] { tell(true, QString()); });
    process->start();
}

bool DesktopShell::startProgram(const QString& program, const QString& argument) {
    // The program setting may be a command with words of its own; the address is its last word.
    QStringList words = CommandLine::programWords(program);
    if (words.isEmpty()) return false;
    const QString exe = words.takeFirst();
    if (looksLikeOption(argument)) return false;
    // Example: program "browser --private" with argument a starts "browser" with the arguments
    // "--private" and a.
    return QProcess::startDetached(exe, words << argument);
}

bool DesktopShell::openFolder(const QString& folder) {
    return QDesktopServices::openUrl(QUrl::fromLocalFile(folder));
}

bool DesktopShell::composeMail(const QString& mailto) {
    if (looksLikeOption(mailto)) return false;
    const QString xdgEmail = QStandardPaths::findExecutable(QStringLiteral("xdg-email"));
    if (!xdgEmail.isEmpty()) return QProcess::startDetached(xdgEmail, {mailto});
    return QDesktopServices::openUrl(QUrl(mailto));
}

QString DesktopShell::query(const QString& program, const QStringList& arguments) {
    const QString exe = QStandardPaths::findExecutable(program);
    if (exe.isEmpty()) return {};
    QProcess p;
    p.start(exe, arguments);
    // A program still running after five seconds is killed and given one more second to end; any
    // output it gave is discarded.
    if (!p.waitForFinished(5000)) {
        p.kill();
        p.waitForFinished(1000);
        return {};
    }
    return QString::fromLocal8Bit(p.readAllStandardOutput()).trimmed();
}
