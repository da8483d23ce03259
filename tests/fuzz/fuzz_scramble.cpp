// ScrambleText on any text and key: scrambling into the code form and back gives the text again, the
// code form is "#" and decimal codes only, and any text starting with "#" decodes without harm.
#include "FuzzSupport.h"
#include "settings/ScrambleText.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const QByteArray input = fuzz::limited(fuzz::bytes(data, size), 16 * 1024);
    // the key is the part after the first tab, the text the part before it
    const qsizetype tab = input.indexOf('\t');
    const QByteArray text = tab < 0 ? input : input.left(tab);
    const QByteArray key = tab < 0 ? QByteArray() : input.mid(tab + 1);

    const QByteArray code = ScrambleText(text, key, true);
    for (char c : code)
        fuzz::check(c == '#' || (c >= '0' && c <= '9'), "a code form with other characters");
    const QByteArray plain = ScrambleText(text, key, false);
    if (!text.startsWith('#')) {
        fuzz::check(ScrambleText(code, key, false) == text, "a code form that does not scramble back");
        fuzz::check(ScrambleText(plain, key, false) == text || plain.startsWith('#'),
                    "scrambling twice does not give the text");
        fuzz::check(plain.size() == text.size(), "a scrambled text of another length");
    }
    return 0;
}
