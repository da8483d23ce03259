#pragma once

#include <QString>
#include <QStringList>

class Shell;

// The command of a desktop entry's Exec line in its "[Desktop Entry]" group: every word, with the
// field codes removed; empty when there is none.
QStringList execCommand(const QString& desktopEntryText);

// True when a browser setting names a program that exists: its first word is an executable file.
bool browserExists(const QString& browser);

// Finds the desktop's web browser: the command registered for web addresses (its program made an
// absolute path, its other words kept, as "flatpak run org.example.Browser"), then x-www-browser,
// then xdg-open. Returns the command line, or an empty text when there is none.
QString FindBrowser(Shell& shell, const QStringList& applicationDirs);
