#pragma once

#include <QString>
#include <QStringList>

class Shell;

// The program in the first word of a desktop entry's Exec line (quotes removed), or empty.
QString execProgram(const QString& desktopEntryText);

// Finds the desktop's web browser executable: the program registered for web addresses, then
// x-www-browser, then xdg-open. Returns an empty text when there is none.
QString FindBrowser(Shell& shell, const QStringList& applicationDirs);
