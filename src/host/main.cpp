// quorvel-bookmark-host: the browser extension's native-messaging host. The browser starts it,
// writes framed JSON messages to its standard input and reads the answers from its standard output;
// each message becomes a call to the running program on the session bus.
#include "host/BusProgram.h"
#include "host/HostOperations.h"
#include "host/NativeMessaging.h"
#include "platform/RegistryStore.h"

#include <QCoreApplication>
#include <QFile>
#include <cstdio>

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    QFile in, out;
    if (!in.open(stdin, QIODevice::ReadOnly | QIODevice::Unbuffered) ||
        !out.open(stdout, QIODevice::WriteOnly | QIODevice::Unbuffered))
        return 1;
    BusProgram program;
    RegistryStore registry;
    HostOperations operations(program, registry);
    for (;;) {
        const NativeMessaging::Frame f = NativeMessaging::read(in);
        switch (f.outcome) {
        case NativeMessaging::Outcome::Message:
            out.write(NativeMessaging::frame(operations.answer(f.json)));
            out.flush();
            break;
        case NativeMessaging::Outcome::TooLong:
            // What follows cannot be read as frames: the answer says why, and the host ends.
            out.write(NativeMessaging::frame(R"({"ok":false,"error":"The message is longer than 1 MB"})"));
            out.flush();
            return 2;
        case NativeMessaging::Outcome::Truncated:
            return 2;
        case NativeMessaging::Outcome::End:
            return 0;
        }
    }
}
