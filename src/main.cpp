#include "app/Application.h"
#include "browser/AutomationServer.h"
#include "browser/BrowserRegistration.h"
#include "platform/Choosers.h"
#include "platform/MessageService.h"
#include "platform/ModalRunner.h"
#include "platform/ProgramPaths.h"
#include "platform/RegistryStore.h"
#include "platform/Shell.h"
#include "platform/SingleInstance.h"
#include "platform/TerminationSignals.h"
#include "views/MainWindow.h"

#include <cstdio>

namespace {
// A switch written after "/" or "-", in any letter case.
bool hasSwitch(const QStringList& args, const char* name) {
    for (const QString& a : args.mid(1))
        if ((a.startsWith(QLatin1Char('/')) || a.startsWith(QLatin1Char('-'))) &&
            a.mid(1).compare(QLatin1String(name), Qt::CaseInsensitive) == 0)
            return true;
    return false;
}
} // namespace

int main(int argc, char** argv) {
    Application app(argc, argv);
    const QStringList args = QCoreApplication::arguments();
    // A build keeps its files beside the executable; an installed copy in the user's data folder.
    const ProgramPaths paths = ProgramPaths::ofThisProgram();
    const QString hostProgram = paths.helper + QLatin1Char('/') + BrowserRegistration::hostFileName();
    if (hasSwitch(args, "UNREGSERVER")) {
        RegistryStore registry;
        BrowserRegistration::unregisterMenuEntries(registry);
        BrowserRegistration::unregisterHost();
        return AutomationServer::unregisterServer() ? 0 : 1;
    }
    if (hasSwitch(args, "REGSERVER")) {
        RegistryStore registry;
        BrowserRegistration::registerMenuEntries(registry, paths.shared);
        const bool host = BrowserRegistration::registerHost(hostProgram);
        return AutomationServer::registerServer(QCoreApplication::applicationFilePath()) && host ? 0 : 1;
    }
    // Every start registers the program with the bus again, so that a call can start it.
    AutomationServer::registerServer(QCoreApplication::applicationFilePath());

    // One copy per desktop session: a second start brings the first forward and ends here,
    // before it opens any file.
    SingleInstance instance;
    switch (instance.claim()) {
    case SingleInstance::Claim::AnotherRuns:
        return 0;
    case SingleInstance::Claim::NoBus:
        std::fprintf(stderr,
                     "quorvel-bookmark: no session bus; a second copy of the program cannot be prevented\n");
        break;
    case SingleInstance::Claim::First:
        break;
    }

    QtMessageService messages;
    QtModalRunner modal;
    QtFileChooser files;
    QtFontChooser fonts;
    QtColourChooser colours;
    DesktopShell shell;
    RegistryStore registry;
    SystemClipboard clipboard;
    DesktopMail mail;
    Services services{messages, modal, files, fonts, colours, shell, registry, clipboard, mail};

    MainWindow window(paths.data, services);
    window.setSharedDir(paths.shared);
    window.setHostProgram(hostProgram);
    app.setErrorReporter([&window](const QString& text) { window.message(MsgIcon::Error, text); });
    // The automation object lives in the running copy, beside its single-instance name. It is offered
    // as soon as the window is up: an automatic login runs before any call is read, so a program
    // started by a call answers it for the user who logs in; while the login dialog waits, calls get
    // the logged-off answers.
    AutomationServer automation(window.automationCommands());
    automation.setStartedByBus(hasSwitch(args, "AUTOMATION") || hasSwitch(args, "EMBEDDING"));
    QObject::connect(&window, &MainWindow::readyForCalls, &automation, [&automation] {
        if (!automation.start())
            std::fprintf(stderr, "quorvel-bookmark: the automation object is not offered\n");
    });
    QObject::connect(&instance, &SingleInstance::activated, &window, &MainWindow::activate);
    // exit(), not quit(): quit() first asks every window to close, and an open message box without a
    // cancel button refuses, which would keep the program at the end of the desktop session. exit()
    // ends the open box's loop and every loop after it.
    QObject::connect(&window, &MainWindow::exitRequested, &app, [] { QCoreApplication::exit(0); });
    // The end of the desktop session runs the Exit command, which saves and ends the program.
    TerminationSignals termination;
    QObject::connect(&termination, &TerminationSignals::terminationRequested, &window,
                     &MainWindow::exitProgram);
    QObject::connect(&app, &QGuiApplication::commitDataRequest, &window, [&window] { window.exitProgram(); });
    window.show();
    return app.exec();
}
