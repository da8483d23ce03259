#pragma once

#include <QString>

// The names under which the running program offers its automation object on the session bus. Scripts
// and the browser extension's host call them, so they never change.
#define QUORVEL_AUTOMATION_INTERFACE "main.Imyole"

namespace BusNames {
inline QString automationService() {
    return QStringLiteral("main.myole");
}
inline QString automationObject() {
    return QStringLiteral("/myole");
}
inline QString automationInterface() {
    return QStringLiteral(QUORVEL_AUTOMATION_INTERFACE);
}
} // namespace BusNames
