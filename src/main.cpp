#include "app/Application.h"
#include "platform/Choosers.h"
#include "platform/MessageService.h"
#include "platform/ModalRunner.h"
#include "platform/RegistryStore.h"
#include "platform/Shell.h"
#include "platform/SingleInstance.h"
#include "platform/TerminationSignals.h"
#include "views/MainWindow.h"

#include <cstdio>

int main(int argc, char** argv) {
    Application app(argc, argv);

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

    Tvkmep_main window(QCoreApplication::applicationDirPath(), services);
    app.setErrorReporter([&window](const QString& text) { window.message(MsgIcon::Error, text); });
    QObject::connect(&instance, &SingleInstance::activated, &window, &Tvkmep_main::activate);
    QObject::connect(&window, &Tvkmep_main::exitRequested, &app, &QCoreApplication::quit);
    // The end of the desktop session runs the Exit command, which saves and ends the program.
    TerminationSignals termination;
    QObject::connect(&termination, &TerminationSignals::terminationRequested, &window,
                     &Tvkmep_main::exitProgram);
    QObject::connect(&app, &QGuiApplication::commitDataRequest, &window, [&window] { window.exitProgram(); });
    window.show();
    return app.exec();
}
