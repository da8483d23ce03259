/*
 * Reads, splits and builds native-messaging frames made of a four-byte length, copied in machine
 * byte order, and then the body. read pulls one frame from a blocking device, take cuts one from
 * the front of a growing buffer, and frame puts an answer's length in front of it. Both read and
 * take refuse any length over MaxMessage before touching its body.
 */
#include "host/NativeMessaging.h"

#include <QIODevice>
#include <cstring>

namespace NativeMessaging {

namespace {
// Reads exactly n bytes unless the input ends first. Standard input is read with blocking reads,
// so an empty read is its end.
QByteArray readExactly(QIODevice& in, qsizetype n) {
    QByteArray out;
    while (out.size() < n) {
        const QByteArray chunk = in.read(n - out.size());
        if (chunk.isEmpty()) {
            // A wait of -1 has no timeout; false means the input closed, and the short result goes
            // back to the caller.
            if (!in.waitForReadyRead(-1)) break;
            continue;
        }
        out += chunk;
    }
    return out;
}

quint32 lengthOf(const char* p) {
    quint32 n;
    std::memcpy(&n, p, 4);
    return n;
}
} // namespace

Frame read(QIODevice& in) {
    const QByteArray head = readExactly(in, 4);
    // No bytes at all before a length is a clean end between frames, while one to three bytes is a
    // cut frame.
    if (head.isEmpty()) return {Outcome::End, {}};
    if (head.size() < 4) return {Outcome::Truncated, {}};
    const quint32 n = lengthOf(head.constData());
    // The length is checked before the body is read, so an oversized length never allocates its
    // body.
    if (n > quint32(MaxMessage)) return {Outcome::TooLong, {}};
    QByteArray body = readExactly(in, qsizetype(n));
    if (body.size() < qsizetype(n)) return {Outcome::Truncated, {}};
    return {Outcome::Message, body};
}

Frame take(QByteArray& buffer, bool inputEnded) {
    if (buffer.size() < 4) {
        if (inputEnded && !buffer.isEmpty()) return {Outcome::Truncated, {}};
        return {Outcome::End, {}};
    }
    const quint32 n = lengthOf(buffer.constData());
    if (n > quint32(MaxMessage)) return {Outcome::TooLong, {}};
    // With more input to come, a partial body stays in the buffer and End asks the caller for more
    // bytes.
    if (buffer.size() - 4 < qsizetype(n)) return {inputEnded ? Outcome::Truncated : Outcome::End, {}};
    Frame f{Outcome::Message, buffer.mid(4, qsizetype(n))};
    buffer.remove(0, 4 + qsizetype(n));
    return f;
}

QByteArray frame(const QByteArray& json) {
    const quint32 n = quint32(json.size());
    QByteArray out(reinterpret_cast<const char*>(&n), 4);
    return out + json;
}

} // namespace NativeMessaging
