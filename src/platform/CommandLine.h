#pragma once

#include <QStringList>

// Command lines as desktop entries write them: words separated by blanks, a word in double quotes
// may hold blanks, and inside quotes a backslash takes '"', '`', '$' and '\' literally.
namespace CommandLine {

// The words of a command line.
QStringList split(const QString& command);
// A command line whose words read back as these words.
QString join(const QStringList& words);

// The command of a desktop entry's Exec value: the value's own escapes (\s, \n, \t, \r, \\) undone,
// then split into words, with the field codes (%u, %U, %f, %F, %i, %c, %k, ...) removed and "%%" read
// as "%".
QStringList fromDesktopExec(const QString& exec);

// The words of a stored program setting: a text that names an existing file is one word (a path
// with blanks); anything else is a command line.
QStringList programWords(const QString& setting);

} // namespace CommandLine
