#pragma once

#include <QString>

struct sqlite3;

// Letter-case-blind text comparison for the store: "Home" and "home" are equal in =, like,
// group by and order by, for any alphabet (plain ASCII takes a fast path).
namespace TextCompare {
// Registers the "unicase" comparison and replaces like() on the connection.
void install(sqlite3* db);
// <0, 0, >0 like strcmp, ignoring letter case.
int compare(const char* a, int na, const char* b, int nb);
// SQL like: % any run, _ one character, letter case ignored; a character after the escape
// character (when one is given) stands for itself.
bool like(const QString& pattern, const QString& text, QChar escape = QChar());
} // namespace TextCompare
