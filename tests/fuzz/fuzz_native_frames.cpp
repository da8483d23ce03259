// The native-messaging frame reader on any bytes: taking frames from the whole input at once and
// from the same bytes arriving in two parts gives the same frames and the same end, and no frame is
// longer than the limit.
#include "FuzzSupport.h"
#include "host/NativeMessaging.h"

#include <QBuffer>

namespace {
using NativeMessaging::Frame;
using NativeMessaging::Outcome;

QList<Frame> allFrames(QByteArray buffer) {
    QList<Frame> frames;
    for (;;) {
        Frame f = NativeMessaging::take(buffer, true);
        frames.append(f);
        if (f.outcome != Outcome::Message) return frames;
    }
}

QList<Frame> inTwoParts(const QByteArray& input, qsizetype cut) {
    QList<Frame> frames;
    QByteArray buffer = input.left(cut);
    for (;;) {
        Frame f = NativeMessaging::take(buffer, false);
        if (f.outcome == Outcome::End) break; // waits for the rest
        frames.append(f);
        if (f.outcome != Outcome::Message) return frames;
    }
    buffer += input.mid(cut);
    frames += allFrames(buffer);
    return frames;
}

bool same(const QList<Frame>& a, const QList<Frame>& b) {
    if (a.size() != b.size()) return false;
    for (int i = 0; i < a.size(); ++i)
        if (a[i].outcome != b[i].outcome || a[i].json != b[i].json) return false;
    return true;
}
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const QByteArray input = fuzz::bytes(data, size);
    const QList<Frame> whole = allFrames(input);
    for (const Frame& f : whole) {
        fuzz::check(f.json.size() <= NativeMessaging::MaxMessage, "a frame over the limit");
        if (f.outcome == Outcome::Message) {
            QByteArray again = NativeMessaging::frame(f.json);
            fuzz::check(NativeMessaging::take(again, true).json == f.json && again.isEmpty(),
                        "a frame that does not read back");
        }
    }
    const qsizetype cut = input.isEmpty() ? 0 : qsizetype(uchar(input[0])) % (input.size() + 1);
    fuzz::check(same(whole, inTwoParts(input, cut)), "frames read in two parts differ");

    // the blocking reader of the host's standard input sees the same frames
    QBuffer device;
    device.setData(input);
    device.open(QIODevice::ReadOnly);
    for (const Frame& expected : whole) {
        const Frame f = NativeMessaging::read(device);
        fuzz::check(f.outcome == expected.outcome && f.json == expected.json, "the blocking reader differs");
    }
    return 0;
}
