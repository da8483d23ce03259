/*
 * Scrambles bytes by XOR with a repeating key, reading and writing the "#code" text form on
 * request.
 */
#include "settings/ScrambleText.h"

namespace {
// Any non-digit ends a number, so "#9#0#65" gives 9, 0, 65, "##" gives nothing, and "#300" gives
// 44.
QByteArray decodeCodeForm(const QByteArray& t) {
    QByteArray out;
    unsigned number = 0;
    bool haveDigit = false;
    auto end = [&] {
        if (haveDigit) out.append(char(number % 256));
        number = 0;
        haveDigit = false;
    };
    for (char ch : t) {
        if (ch >= '0' && ch <= '9') {
            // Only the value modulo 256 matters, so keep the number small.
            number = (number * 10 + unsigned(ch - '0')) % 256;
            haveDigit = true;
        } else {
            end();
        }
    }
    end();
    return out;
}
} // namespace

QByteArray ScrambleText(const QByteArray& text, const QByteArray& key, bool codeForm) {
    QByteArray t = (!text.isEmpty() && text.at(0) == '#') ? decodeCodeForm(text) : text;
    const int m = int(key.size());
    // An empty key leaves the bytes as they are; otherwise byte i uses key byte i mod m.
    if (m > 0)
        for (int i = 0; i < t.size(); ++i)
            t[i] = char(uchar(t[i]) ^ uchar(key[i % m]));
    if (!codeForm) return t;
    QByteArray out;
    out.reserve(t.size() * 4);
    for (char ch : t)
        out += '#' + QByteArray::number(uchar(ch));
    return out;
}
