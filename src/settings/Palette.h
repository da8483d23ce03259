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

// The contrast ratio of two colours as the web's accessibility guidelines compute it (1 to 21).
double contrastRatio(const QColor& a, const QColor& b);
// The colour of the same hue and saturation, made lighter or darker only as far as it takes to be
// read on the background (a contrast of at least 4.5:1); a colour that can be read already stays.
QColor readableOn(const QColor& text, const QColor& background);
// A text colour the user may choose, as it is drawn on a background: the colour as it comes is made
// readable there; one the user chose is drawn exactly as chosen.
QColor drawnColour(quint32 value, quint32 unchosen, const QColor& background);
