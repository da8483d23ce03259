#pragma once

#include <QString>
#include <QStringList>

class RegistryStore;

// What ties the program to the web browsers: the two context-menu entries of the registry store,
// and the manifests through which Chromium, Google Chrome and Firefox find the native-messaging
// host that the browser extension talks to.
namespace BrowserRegistration {

// The host's name as the extension asks for it, and the extension's ids.
QString hostName();
QString chromiumExtensionId();
QString firefoxExtensionId();
// The host program's file name beside the program.
QString hostFileName();

// RegisterMenuEntries: "Add bookmark to Quorvel" (page background) and "Add link to Quorvel"
// (images and links), with the pages of the program directory. Never throws.
void registerMenuEntries(RegistryStore& registry, const QString& programDir);
void unregisterMenuEntries(RegistryStore& registry);

// The manifest files in the user's folders, in the order Chromium, Google Chrome, Firefox.
QStringList hostManifestFiles();
// The manifest texts for a host program.
QByteArray chromiumManifest(const QString& hostProgram);
QByteArray firefoxManifest(const QString& hostProgram);
// RegisterToolBand: writes the manifests for the host program; false when the program is missing
// (the other failures, folders that cannot be written, are passed over).
bool registerHost(const QString& hostProgram);
void unregisterHost();

} // namespace BrowserRegistration
