#pragma once
// The peak resident memory of the benchmark's process so far, in MB.
#include <QByteArray>
#include <QFile>

namespace bench {
inline double peakMb() {
    QFile f("/proc/self/status");
    f.open(QIODevice::ReadOnly);
    for (const QByteArray& line : f.readAll().split('\n'))
        if (line.startsWith("VmHWM:")) return line.mid(6).trimmed().split(' ')[0].toDouble() / 1024.0;
    return 0;
}
} // namespace bench
