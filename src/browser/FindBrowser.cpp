#include "browser/FindBrowser.h"

#include "platform/Shell.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>

QString execProgram(const QString& desktopEntryText) {
    bool inEntry = false;
    for (const QString& raw : desktopEntryText.split(QLatin1Char('\n'))) {
        const QString line = raw.trimmed();
        if (line.startsWith(QLatin1Char('['))) {
            inEntry = line == QLatin1String("[Desktop Entry]");
            continue;
        }
        if (!inEntry || !line.startsWith(QLatin1String("Exec="))) continue;
        const QString cmd = line.mid(5).trimmed();
        if (cmd.startsWith(QLatin1Char('"'))) {
            const int end = cmd.indexOf(QLatin1Char('"'), 1);
            return end > 0 ? cmd.mid(1, end - 1) : QString();
        }
        return cmd.section(QLatin1Char(' '), 0, 0);
    }
    return {};
}

namespace {
QString resolve(const QString& program) {
    if (program.isEmpty()) return {};
    if (QDir::isAbsolutePath(program)) return QFileInfo(program).isExecutable() ? program : QString();
    return QStandardPaths::findExecutable(program);
}
} // namespace

QString FindBrowser(Shell& shell, const QStringList& applicationDirs) {
    for (const char* type : {"x-scheme-handler/https", "x-scheme-handler/http", "text/html"}) {
        const QString entry =
            shell.query(QStringLiteral("xdg-mime"), {"query", "default", QLatin1String(type)});
        if (entry.isEmpty() || entry.contains(QLatin1Char('/'))) continue;
        for (const QString& dir : applicationDirs) {
            QFile f(QDir(dir).filePath(entry.section(QLatin1Char('\n'), 0, 0).trimmed()));
            if (!f.open(QIODevice::ReadOnly)) continue;
            const QString path = resolve(execProgram(QString::fromUtf8(f.readAll())));
            if (!path.isEmpty()) return path;
        }
    }
    for (const char* fallback : {"x-www-browser", "xdg-open"}) {
        const QString path = QStandardPaths::findExecutable(QLatin1String(fallback));
        if (!path.isEmpty()) return path;
    }
    return {};
}
