#pragma once

#include <QByteArray>

class QIODevice;

// The frames of the browsers' native messaging: a 32-bit length in the machine's byte order, then
// that many bytes of UTF-8 JSON. Browsers send a host at most 4 GB and take at most 1 MB from it;
// this host takes at most 1 MB too.
namespace NativeMessaging {

constexpr qsizetype MaxMessage = 1024 * 1024;

enum class Outcome {
    Message,   // a whole frame was read
    End,       // the input ended between frames: the browser is done
    TooLong,   // the length is over MaxMessage; what follows cannot be read as frames
    Truncated, // the input ended inside a frame
};

struct Frame {
    Outcome outcome = Outcome::End;
    QByteArray json;
};

// Reads the next frame, waiting for its bytes.
Frame read(QIODevice& in);
// Takes the next frame from the front of a buffer of bytes received so far; with more to come,
// an incomplete frame stays in the buffer and End is returned.
Frame take(QByteArray& buffer, bool inputEnded);
// The frame of a message.
QByteArray frame(const QByteArray& json);

} // namespace NativeMessaging
