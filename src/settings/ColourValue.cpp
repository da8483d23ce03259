/*
 * Converts the 32-bit colour values of the settings file to and from their text form. toText tries
 * the fixed names of kFixed first, then the system names of kSystem, then "clNone", and otherwise
 * falls back to hexadecimal. fromText tries the same names in the same order, ignoring letter case
 * and surrounding spaces, and only then parses the text as an integer.
 */
#include "settings/ColourValue.h"

#include "platform/Failure.h"
#include "platform/ProfileFile.h"

namespace {
struct Named {
    const char* name;
    quint32 value;
};

// Both toText and fromText use these names. A value listed here always prints as its name, so 0
// prints as "clBlack", not "$00000000".
const Named kFixed[] = {
    {"clBlack", 0x000000},  {"clMaroon", 0x000080},  {"clGreen", 0x008000}, {"clOlive", 0x008080},
    {"clNavy", 0x800000},   {"clPurple", 0x800080},  {"clTeal", 0x808000},  {"clGray", 0x808080},
    {"clSilver", 0xC0C0C0}, {"clRed", 0x0000FF},     {"clLime", 0x00FF00},  {"clYellow", 0x00FFFF},
    {"clBlue", 0xFF0000},   {"clFuchsia", 0xFF00FF}, {"clAqua", 0xFFFF00},  {"clWhite", 0xFFFFFF},
};

// Indexed by system colour number: entry i stands for SystemBase + i.
const char* const kSystem[ColourValue::SystemCount] = {
    "clScrollBar",    "clBackground",     "clActiveCaption", "clInactiveCaption", "clMenu",
    "clWindow",       "clWindowFrame",    "clMenuText",      "clWindowText",      "clCaptionText",
    "clActiveBorder", "clInactiveBorder", "clAppWorkSpace",  "clHighlight",       "clHighlightText",
    "clBtnFace",      "clBtnShadow",      "clGrayText",      "clBtnText",         "clInactiveCaptionText",
    "clBtnHighlight", "cl3DDkShadow",     "cl3DLight",       "clInfoText",        "clInfoBk",
};
} // namespace

namespace ColourValue {

QString systemName(int index) {
    return index >= 0 && index < SystemCount ? QString::fromLatin1(kSystem[index]) : QString();
}

bool isSystem(quint32 value) {
    return (value & 0xFF000000u) == SystemBase;
}

QString toText(quint32 value) {
    for (const Named& n : kFixed)
        if (n.value == value) return QString::fromLatin1(n.name);
    // Only 0x800000nn with nn below SystemCount gets a name. Values such as 0x80000019 or
    // 0x80000105 fall through to hex, for example "$80000105".
    if (isSystem(value) && (value & 0x00FFFF00u) == 0 && int(value & 0xFF) < SystemCount)
        return systemName(int(value & 0xFF));
    if (value == None) return QStringLiteral("clNone");
    return QStringLiteral("$%1").arg(value, 8, 16, QLatin1Char('0')).toUpper();
}

quint32 fromText(const QString& text) {
    const QString t = text.trimmed();
    for (const Named& n : kFixed)
        if (t.compare(QLatin1String(n.name), Qt::CaseInsensitive) == 0) return n.value;
    for (int i = 0; i < SystemCount; ++i)
        if (t.compare(QLatin1String(kSystem[i]), Qt::CaseInsensitive) == 0) return SystemBase + quint32(i);
    if (t.compare(QLatin1String("clNone"), Qt::CaseInsensitive) == 0) return None;
    qint64 v;
    if (!parseProfileInteger(t, v))
        throw Failure(QStringLiteral("'%1' is not a valid integer value").arg(text));
    // The parsed 64-bit value keeps only its low 32 bits, so -1 becomes 0xFFFFFFFF.
    return quint32(qint32(v));
}

} // namespace ColourValue
