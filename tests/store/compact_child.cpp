// Compacts the store of a program directory once, as "Compress Database" does; the compaction test
// kills it at random moments.
#include "store/Compaction.h"

#include <QCoreApplication>
#include <cstdio>

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    if (argc != 2) return 2;
    std::puts(Compaction::run(QString::fromLocal8Bit(argv[1])) == Compaction::Result::Succeeded ? "done"
                                                                                                : "failed");
    return 0;
}
