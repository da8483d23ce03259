// Times the automation object's keyword search ("mysearch" with 1) over one user's 100,000
// Bookmarks, as a caller on the session bus sees it: from a connection of its own through the bus
// daemon, and from a "gdbus call" process (its start included). Run it on a session bus, for example
// under dbus-run-session.
#include "BenchSupport.h"
#include "browser/AutomationServer.h"

#include <QDBusConnection>
#include <QDBusMessage>
#include <QDBusPendingCall>
#include <QProcess>
#include <QTemporaryDir>
#include <algorithm>
#include <vector>

using namespace bench;

namespace {
// The vector is taken by value, so sorting leaves the caller's times in order. With nine times,
// index 4 is the fifth smallest.
double median(std::vector<double> v) {
    std::sort(v.begin(), v.end());
    return v[v.size() / 2];
}

QDBusMessage searchCall(const QString& words) {
    QDBusMessage m = QDBusMessage::createMethodCall(
        AutomationServer::serviceName(), AutomationServer::objectPath(), "main.Imyole", "mysearch");
    // The second argument is wrapped as a short, so it travels on the bus as a 16-bit integer.
    m.setArguments({words, QVariant::fromValue(short(1))});
    return m;
}
} // namespace

int main(int argc, char** argv) {
    prepareProcess();
    Application app(argc, argv);
    Harness h;
    QTemporaryDir dir;
    fillOneUser(dir.path());
    writeSettings(dir.path());
    MainWindow w(dir.path(), h.services);
    startUp(w);
    // The server is created only after startUp, so every call meets a window that has finished
    // loading and indexing.
    AutomationServer server(w.automationCommands());
    // If start fails, the program exits with 1 and times nothing.
    if (!server.start()) {
        std::printf("no session bus, or the name is taken: run under dbus-run-session\n");
        return 1;
    }
    QDBusConnection caller = QDBusConnection::connectToBus(QDBusConnection::SessionBus, "caller");

    // The four searches are: words in the titles, a number, words padded with spaces, and a word
    // that matches nothing.
    for (const char* words : {"title 77", "number 4242", " example5 ", "nothing-like-this"}) {
        std::vector<double> times;
        for (int i = 0; i < 9; ++i) {
            QElapsedTimer t;
            t.start();
            QDBusPendingCall c = caller.asyncCall(searchCall(words));
            // The server answers on this same thread, so the caller must keep processing events
            // while the reply is pending. WaitForMoreEvents blocks between events instead of
            // spinning, which keeps the loop from skewing the time.
            while (!c.isFinished())
                QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
            times.push_back(ms(t));
            if (c.isError()) std::printf("error: %s\n", qPrintable(c.error().message()));
        }
        std::printf(
            "mysearch 1 \"%s\" from a bus connection (median of 9): %.1f ms (target < 50), %d found\n", words,
            median(times), w.bookmarkList().isOpen() ? w.bookmarkList().rowCount() : 0);
    }

    std::vector<double> times;
    for (int i = 0; i < 9; ++i) {
        QProcess gdbus;
        QElapsedTimer t;
        t.start();
        // Each run starts a new gdbus process, so process start-up is part of every time.
        gdbus.start("gdbus", {"call", "--session", "--dest", "main.myole", "--object-path", "/myole",
                              "--method", "main.Imyole.mysearch", "title 77", "1"});
        while (gdbus.state() != QProcess::NotRunning)
            QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents, 5);
        times.push_back(ms(t));
        // On a non-zero exit, gdbus's error text is printed, and the time is still counted in the
        // median.
        if (gdbus.exitCode() != 0) std::printf("gdbus: %s\n", gdbus.readAllStandardError().constData());
    }
    std::printf(
        "gdbus call mysearch \"title 77\" 1, its start included (median of 9): %.1f ms (target < 50)\n",
        median(times));
    return 0;
}
