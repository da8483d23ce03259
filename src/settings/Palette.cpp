/*
 * Turns stored colour values into QColors for drawing and back again, and adjusts text colours for
 * contrast. System values look up a group and role of the application palette through
 * kSystemRoles, so they follow the desktop theme. Other values are split into red, green and blue
 * bytes. readableOn uses contrastRatio to walk a colour's HSL lightness until it can be read on a
 * background, and drawnColour applies that only to a value still equal to the given unchosen
 * value.
 */
#include "settings/Palette.h"

#include "settings/ColourValue.h"
#include "settings/Settings.h"

#include <QApplication>
#include <QPalette>
#include <algorithm>
#include <cmath>

namespace {
struct SystemRole {
    QPalette::ColorGroup group;
    QPalette::ColorRole role;
};

// Holds one entry per system colour index, in the same order and number as kSystem in
// ColourValue.cpp, so the two tables must change together.
const SystemRole kSystemRoles[ColourValue::SystemCount] = {
    {QPalette::Active, QPalette::Mid},             // scroll bar
    {QPalette::Active, QPalette::Window},          // desktop background
    {QPalette::Active, QPalette::Highlight},       // active caption
    {QPalette::Inactive, QPalette::Mid},           // inactive caption
    {QPalette::Active, QPalette::Window},          // menu
    {QPalette::Active, QPalette::Base},            // window
    {QPalette::Active, QPalette::Shadow},          // window frame
    {QPalette::Active, QPalette::WindowText},      // menu text
    {QPalette::Active, QPalette::Text},            // window text
    {QPalette::Active, QPalette::HighlightedText}, // caption text
    {QPalette::Active, QPalette::Window},          // active border
    {QPalette::Inactive, QPalette::Window},        // inactive border
    {QPalette::Active, QPalette::Dark},            // application work space
    {QPalette::Active, QPalette::Highlight},       // highlight
    {QPalette::Active, QPalette::HighlightedText}, // highlight text
    {QPalette::Active, QPalette::Button},          // button face
    {QPalette::Active, QPalette::Dark},            // button shadow
    {QPalette::Disabled, QPalette::Text},          // grey text
    {QPalette::Active, QPalette::ButtonText},      // button text
    {QPalette::Inactive, QPalette::WindowText},    // inactive caption text
    {QPalette::Active, QPalette::Light},           // button highlight
    {QPalette::Active, QPalette::Shadow},          // 3D dark shadow
    {QPalette::Active, QPalette::Midlight},        // 3D light
    {QPalette::Active, QPalette::ToolTipText},     // info text
    {QPalette::Active, QPalette::ToolTipBase},     // info background
};
} // namespace

QColor toQColor(quint32 value) {
    if (value == ColourValue::None) return {};
    if (ColourValue::isSystem(value)) {
        const int index = int(value & 0xFF);
        if (index >= ColourValue::SystemCount) return {};
        const SystemRole& r = kSystemRoles[index];
        return QApplication::palette().color(r.group, r.role);
    }
    // Any other top byte is ignored here, so 0x1F123456 draws like 0x00123456.
    return QColor(int(value & 0xFF), int((value >> 8) & 0xFF), int((value >> 16) & 0xFF));
}

quint32 fromQColor(const QColor& c) {
    if (!c.isValid()) return ColourValue::None;
    // Alpha is dropped and the top byte is always 0. A system colour that passes through a chooser
    // therefore comes back as the fixed RGB it had at that moment.
    return quint32(c.red()) | (quint32(c.green()) << 8) | (quint32(c.blue()) << 16);
}

namespace {
double luminance(const QColor& c) {
    // Each channel is linearised from sRGB and then weighted. Black gives 0 and white gives 1, so
    // black on white is (1 + 0.05) / (0 + 0.05) = 21.
    auto channel = [](double v) { return v <= 0.03928 ? v / 12.92 : std::pow((v + 0.055) / 1.055, 2.4); };
    return 0.2126 * channel(c.redF()) + 0.7152 * channel(c.greenF()) + 0.0722 * channel(c.blueF());
}
} // namespace

double contrastRatio(const QColor& a, const QColor& b) {
    const double la = luminance(a), lb = luminance(b);
    return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

QColor readableOn(const QColor& text, const QColor& background) {
    constexpr double kReadable = 4.5;
    if (!text.isValid() || !background.isValid() || contrastRatio(text, background) >= kReadable) return text;
    // Towards black on a light background, towards white on a dark one.
    const bool darker = contrastRatio(Qt::black, background) >= contrastRatio(Qt::white, background);
    const QColor hsl = text.toHsl();
    const float hue = hsl.hslHueF(), saturation = hsl.hslSaturationF();
    float lightness = hsl.lightnessF();
    QColor c = text;
    // Lightness moves by 0.01 per step. From 0.5 it reaches 0 or 1 within 50 steps, and the loop
    // stops there even if 4.5 is not reached, so the 200-step count is only an upper bound.
    for (int step = 0; step < 200 && contrastRatio(c, background) < kReadable; ++step) {
        lightness = std::clamp(lightness + (darker ? -0.01f : 0.01f), 0.0f, 1.0f);
        c = QColor::fromHslF(hue, saturation, lightness);
        if (lightness == 0.0f || lightness == 1.0f) break;
    }
    // fromHslF yields an opaque colour, so the original alpha is put back.
    c.setAlpha(text.alpha());
    return c;
}

QColor drawnColour(quint32 value, quint32 unchosen, const QColor& background) {
    const QColor c = toQColor(value);
    return value == unchosen ? readableOn(c, background) : c;
}

QFont toQFont(const FontSetting& f) {
    QFont font(f.name);
    // A size of 0 or less keeps QFont's default point size.
    if (f.size > 0) font.setPointSize(f.size);
    return font;
}
