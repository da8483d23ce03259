#pragma once
// Where the benchmarks find the writer of browser-style bookmark files: the first argument, or the
// project's shared generator beside the source tree.
#include <QString>

namespace bench {
inline QString generatorPath(int argc, char** argv) {
    return argc > 1 ? QString::fromLocal8Bit(argv[1])
                    : QStringLiteral(QUORVEL_SOURCE_DIR "/../shared/bench/gen_bookmarks.py");
}
} // namespace bench
