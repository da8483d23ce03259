/*
 * Claims the session bus name for this copy. It exports itself before claiming, so that the name,
 * once held, already answers Activate. A copy that loses the claim calls Activate on the holder,
 * which counts the call and emits activated.
 */
#include "platform/SingleInstance.h"

#include <QDBusConnection>
#include <QDBusConnectionInterface>
#include <QDBusMessage>

SingleInstance::Claim SingleInstance::claim() {
    QDBusConnection bus = QDBusConnection::sessionBus();
    if (!bus.isConnected()) return Claim::NoBus;
    bus.registerObject(objectPath(), this,
                       QDBusConnection::ExportScriptableSlots | QDBusConnection::ExportAllProperties);
    // DontQueueService makes the claim fail at once when the name is taken, instead of waiting in
    // line for it.
    const auto reply =
        bus.interface()->registerService(serviceName(), QDBusConnectionInterface::DontQueueService,
                                         QDBusConnectionInterface::DontAllowReplacement);
    if (reply.isValid() && reply.value() == QDBusConnectionInterface::ServiceRegistered) return Claim::First;
    bus.unregisterObject(objectPath());
    QDBusMessage call = QDBusMessage::createMethodCall(serviceName(), objectPath(),
                                                       QStringLiteral("org.quorvel.Bookmark.Instance"),
                                                       QStringLiteral("Activate"));
    // The reply is not checked: AnotherRuns is returned even when the call fails or takes the full
    // five seconds.
    bus.call(call, QDBus::Block, 5000);
    return Claim::AnotherRuns;
}

void SingleInstance::Activate() {
    ++m_count;
    emit activated();
}
