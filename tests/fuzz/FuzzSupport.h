#pragma once
// What the fuzz targets share: the input as bytes and text, a property check that stops the run with
// the reason, and a scratch folder that lives as long as the fuzzing process.
#include "store/Database.h"

#include <QByteArray>
#include <QString>
#include <QTemporaryDir>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>

namespace fuzz {
inline QByteArray bytes(const uint8_t* data, size_t size) {
    return QByteArray(reinterpret_cast<const char*>(data), qsizetype(size));
}

// A property that must hold for every input; a failure is reported as a crash with its reason.
inline void check(bool holds, const char* what) {
    if (holds) return;
    std::fprintf(stderr, "property failed: %s\n", what);
    std::abort();
}

inline const QTemporaryDir& scratch() {
    static QTemporaryDir dir;
    return dir;
}

// How many Bookmarks a user has in the store.
inline qint64 rowsOf(Database& db, const QString& user) {
    Query q(db, {QStringLiteral("select count(*) from my_address where \"user\" = :u"),
                 {{QStringLiteral("u"), user}}});
    return q.step() ? q.integer(0) : -1;
}

// Lines of at most a few kilobytes keep a run quick; longer inputs are cut to the first limit bytes.
inline QByteArray limited(const QByteArray& data, qsizetype limit) {
    return data.size() > limit ? data.left(limit) : data;
}
} // namespace fuzz
