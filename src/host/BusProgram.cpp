/*
 * Reaches the automation object on the session bus and makes the two calls that HostOperations
 * needs from the program. Both add and search first call reach. It returns an empty text when the
 * name is already registered or the bus daemon's StartServiceByName succeeds, and otherwise a
 * reason that the caller passes back unchanged. add sends its call without waiting for a reply,
 * while search blocks for the reply and unpacks an array of two-text structures into rows.
 */
#include "host/BusProgram.h"

#include "platform/BusNames.h"

#include <QDBusArgument>
#include <QDBusConnection>
#include <QDBusConnectionInterface>
#include <QDBusMessage>
#include <QDBusVariant>

namespace {
const QString kName = BusNames::automationService();
const QString kPath = BusNames::automationObject();
const QString kInterface = BusNames::automationInterface();
const QString kNotRunning = QStringLiteral("Quorvel Bookmark is not running and cannot be started");
// A program started for the call may ask for a password first.
constexpr int kStartWait = 120000;
} // namespace

QString BusProgram::reach() {
    QDBusConnection bus = QDBusConnection::sessionBus();
    if (!bus.isConnected()) return QStringLiteral("There is no session bus");
    // An already registered name needs no start; the daemon call below is only for a name the bus
    // must launch.
    if (bus.interface()->isServiceRegistered(kName)) return {};
    // Flags 0 ask the bus daemon to launch the service for this name, blocking up to kStartWait,
    // which is 120 seconds.
    const QDBusMessage start =
        bus.call(QDBusMessage::createMethodCall(
                     QStringLiteral("org.freedesktop.DBus"), QStringLiteral("/org/freedesktop/DBus"),
                     QStringLiteral("org.freedesktop.DBus"), QStringLiteral("StartServiceByName"))
                     << kName << 0u,
                 QDBus::Block, kStartWait);
    // Any error from the start, such as a name the bus has no way to launch, becomes the fixed
    // not-running text rather than the bus's own message.
    if (start.type() == QDBusMessage::ErrorMessage) return kNotRunning;
    return {};
}

QString BusProgram::add(const QString& url, const QString& title) {
    if (const QString why = reach(); !why.isEmpty()) return why;
    QDBusConnection bus = QDBusConnection::sessionBus();
    QDBusMessage call = QDBusMessage::createMethodCall(kName, kPath, kInterface, QStringLiteral("addurl"));
    call << QVariant::fromValue(QDBusVariant(url)) << QVariant::fromValue(QDBusVariant(title));
    // The add dialog may stay open for long: the call is not waited for. A question to the bus
    // afterwards makes sure the call has left before this program ends.
    if (!bus.send(call)) return bus.lastError().message();
    bus.interface()->isServiceRegistered(kName);
    return {};
}

QString BusProgram::search(const QString& keywords, int status, QList<QPair<QString, QString>>& rows) {
    if (const QString why = reach(); !why.isEmpty()) return why;
    QDBusMessage call = QDBusMessage::createMethodCall(kName, kPath, kInterface, QStringLiteral("mysearch"));
    // The status is sent as a 16-bit integer, so its value must fit a short; HostOperations clamps
    // it to -32768..32767 before calling.
    call << keywords << QVariant::fromValue(short(status));
    const QDBusMessage reply = QDBusConnection::sessionBus().call(call, QDBus::Block, kStartWait);
    if (reply.type() == QDBusMessage::ErrorMessage) return reply.errorMessage();
    // Only an array of two-text structures is unpacked; any other reply signature returns a reason
    // and leaves rows as it was.
    if (reply.signature() != QLatin1String("a(ss)"))
        return QStringLiteral("The program answered in another form");
    const QDBusArgument arg = reply.arguments().at(0).value<QDBusArgument>();
    arg.beginArray();
    while (!arg.atEnd()) {
        QString title, url;
        arg.beginStructure();
        // The first text of each structure is the title and the second the address; rows is
        // appended to and never cleared here.
        arg >> title >> url;
        arg.endStructure();
        rows.append({title, url});
    }
    arg.endArray();
    return {};
}
