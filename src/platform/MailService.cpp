/*
 * Builds an xdg-email argument list from a mail request and starts that program detached; send
 * returns 0 only when the program was found and started.
 */
#include "platform/MailService.h"

#include "platform/Shell.h"
#include <QProcess>
#include <QStandardPaths>

QStringList DesktopMail::arguments(const MailRequest& r) {
    QStringList args;
    if (!r.subject.isEmpty()) args << QStringLiteral("--subject") << r.subject;
    if (!r.body.isEmpty()) args << QStringLiteral("--body") << r.body;
    // Attachments are taken in order up to the first empty path, and any that follow it are
    // dropped.
    for (const QString& a : r.attachments) {
        if (a.isEmpty()) break;
        args << QStringLiteral("--attach") << a;
    }
    // A recipient that would read as an option is left out.
    if (!r.to.isEmpty() && !looksLikeOption(r.to)) args << r.to;
    return args;
}

int DesktopMail::send(QWidget*, const MailRequest& request) {
    const QString program = QStandardPaths::findExecutable(QStringLiteral("xdg-email"));
    if (program.isEmpty()) return 1;
    return QProcess::startDetached(program, arguments(request)) ? 0 : 1;
}
