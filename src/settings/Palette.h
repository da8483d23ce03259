#pragma once

#include <QColor>
#include <QFont>

struct FontSetting;

// A stored colour value as the desktop shows it: system colours follow the desktop palette;
// "no colour" is an invalid QColor.
QColor toQColor(quint32 value);
// The stored value of a chosen colour.
quint32 fromQColor(const QColor& c);
QFont toQFont(const FontSetting& f);
