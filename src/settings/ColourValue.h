#pragma once

#include <QString>

// Colours as the settings file stores them: 32-bit values. Top byte 0x00: red in the lowest byte,
// then green, then blue. Top byte 0x80: a system colour whose index is the low byte.
// 0x1FFFFFFF: no colour.
namespace ColourValue {
constexpr quint32 None = 0x1FFFFFFF;
constexpr quint32 SystemBase = 0x80000000;
constexpr int SystemCount = 25;

// The name of a named value ("clRed", "clWindow", ...), or "$" and eight upper-case hex digits.
QString toText(quint32 value);
// A name in any letter case, or a decimal or "$"/"0x" integer; throws
// Failure("'<text>' is not a valid integer value") for anything else.
quint32 fromText(const QString& text);
bool isSystem(quint32 value);
// The name of a system colour index 0..24, empty otherwise.
QString systemName(int index);
} // namespace ColourValue
