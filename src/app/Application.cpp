#include "app/Application.h"

#include "platform/WindowFit.h"

#include <QDialog>

#include "platform/Failure.h"

#include <cstdio>
#include <new>

Application::Application(int& argc, char** argv) : QApplication(argc, argv) {
    setApplicationName(QStringLiteral("quorvel-bookmark"));
    setApplicationDisplayName(QStringLiteral("Quorvel Bookmark"));
    setOrganizationName(QStringLiteral("quorvelbookmark"));
    // The menu entry's name: the desktop groups the windows and the tray icon under its icon.
    setDesktopFileName(QStringLiteral("quorvel-bookmark"));
    setQuitOnLastWindowClosed(false);
}

bool Application::notify(QObject* receiver, QEvent* event) {
    // A dialog shows its whole texts and caption, whatever the font and scale of the desktop.
    if (event->type() == QEvent::Show && receiver->isWidgetType()) {
        if (auto* dialog = qobject_cast<QDialog*>(receiver); dialog && dialog->isWindow())
            WindowFit::fit(*dialog);
    }
    try {
        return QApplication::notify(receiver, event);
    } catch (const Failure& e) {
        reportError(e.message());
    } catch (const std::bad_alloc&) {
        reportError(
            QStringLiteral("There was not enough memory for this command; it was stopped, and what was "
                           "stored before stays."));
    } catch (const std::exception& e) {
        reportError(QStringLiteral("The command stopped on an unexpected error (%1); what was stored before "
                                   "stays.")
                        .arg(QString::fromLocal8Bit(e.what())));
    }
    return false;
}

void Application::reportError(const QString& message) {
    if (m_reporter && !m_reporting) {
        // An error raised while its box is shown goes to standard error instead of stacking boxes.
        m_reporting = true;
        try {
            m_reporter(message);
        } catch (...) {
        }
        m_reporting = false;
        return;
    }
    std::fprintf(stderr, "quorvel-bookmark: %s\n", qPrintable(message));
}
