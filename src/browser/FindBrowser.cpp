/*
 * Finds a browser command from the desktop's settings: xdg-mime is asked for the desktop entry
 * handling https, then http, then HTML, and each entry is looked up in the given application
 * folders in order. Its Exec line becomes a command whose program is resolved to an absolute path,
 * and the first that resolves wins; otherwise x-www-browser or xdg-open on the PATH, else empty.
 */
#include "browser/FindBrowser.h"

#include "platform/CommandLine.h"
#include "platform/Shell.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>

QStringList execCommand(const QString& desktopEntryText) {
    bool inEntry = false;
    for (const QString& raw : desktopEntryText.split(QLatin1Char('\n'))) {
        const QString line = raw.trimmed();
        // A group header switches reading on only for "[Desktop Entry]", so Exec lines of other
        // groups are passed over.
        if (line.startsWith(QLatin1Char('['))) {
            inEntry = line == QLatin1String("[Desktop Entry]");
            continue;
        }
        if (!inEntry || !line.startsWith(QLatin1String("Exec"))) continue;
        const QString rest = line.mid(4).trimmed();
        // Requiring "=" right after "Exec" and blanks skips keys such as "Exec[de]"; the first
        // matching line decides, even when its command turns out empty.
        if (!rest.startsWith(QLatin1Char('='))) continue;
        return CommandLine::fromDesktopExec(rest.mid(1).trimmed());
    }
    return {};
}

namespace {
QString resolve(const QString& program) {
    if (program.isEmpty()) return {};
    // An absolute path is kept only when executable; a bare name is searched on the PATH.
    if (QDir::isAbsolutePath(program)) return QFileInfo(program).isExecutable() ? program : QString();
    return QStandardPaths::findExecutable(program);
}
} // namespace

bool browserExists(const QString& browser) {
    const QStringList words = CommandLine::programWords(browser);
    return !words.isEmpty() && QFileInfo(words.first()).isFile();
}

QString FindBrowser(Shell& shell, const QStringList& applicationDirs) {
    for (const char* type : {"x-scheme-handler/https", "x-scheme-handler/http", "text/html"}) {
        const QString entry =
            shell.query(QStringLiteral("xdg-mime"), {"query", "default", QLatin1String(type)});
        // Only a bare file name such as "firefox.desktop" is looked up; an answer holding "/" is
        // skipped.
        if (entry.isEmpty() || entry.contains(QLatin1Char('/'))) continue;
        for (const QString& dir : applicationDirs) {
            QFile f(QDir(dir).filePath(entry.section(QLatin1Char('\n'), 0, 0).trimmed()));
            if (!f.open(QIODevice::ReadOnly)) continue;
            QStringList command = execCommand(QString::fromUtf8(f.readAll()));
            if (command.isEmpty()) continue;
            const QString path = resolve(command.first());
            if (path.isEmpty()) continue;
            command[0] = path;
            // A plain path stays as it is, so a setting from before reads the same.
            return command.size() == 1 ? path : CommandLine::join(command);
        }
    }
    for (const char* fallback : {"x-www-browser", "xdg-open"}) {
        const QString path = QStandardPaths::findExecutable(QLatin1String(fallback));
        if (!path.isEmpty()) return path;
    }
    return {};
}
