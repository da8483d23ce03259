#include "store/TextCompare.h"

#include <QVarLengthArray>
#include <algorithm>
#include <cstring>
#include <sqlite3.h>

namespace {

inline unsigned char lowerAscii(unsigned char c) { return (c >= 'A' && c <= 'Z') ? c + 32 : c; }

int collate(void*, int na, const void* a, int nb, const void* b) {
    return TextCompare::compare(static_cast<const char*>(a), na, static_cast<const char*>(b), nb);
}

// Matches a folded pattern against folded text; % backtracks to the last star only (linear-ish).
template <typename Ch> bool matchFolded(const Ch* p, int np, const Ch* t, int nt) {
    int pi = 0, ti = 0, starP = -1, starT = 0;
    while (ti < nt) {
        if (pi < np && p[pi] == Ch('%')) {
            starP = pi++;
            starT = ti;
        } else if (pi < np && (p[pi] == Ch('_') || p[pi] == t[ti])) {
            ++pi;
            ++ti;
        } else if (starP >= 0) {
            pi = starP + 1;
            ti = ++starT;
        } else {
            return false;
        }
    }
    while (pi < np && p[pi] == Ch('%')) ++pi;
    return pi == np;
}

bool isAscii(const unsigned char* s, int n) {
    for (int i = 0; i < n; ++i)
        if (s[i] & 0x80) return false;
    return true;
}

void likeFunction(sqlite3_context* ctx, int argc, sqlite3_value** argv) {
    if (argc != 2 || sqlite3_value_type(argv[0]) == SQLITE_NULL || sqlite3_value_type(argv[1]) == SQLITE_NULL) {
        sqlite3_result_null(ctx);
        return;
    }
    const auto* p = sqlite3_value_text(argv[0]);
    const int np = sqlite3_value_bytes(argv[0]);
    const auto* t = sqlite3_value_text(argv[1]);
    const int nt = sqlite3_value_bytes(argv[1]);
    if (isAscii(p, np) && isAscii(t, nt)) {
        QVarLengthArray<unsigned char, 256> fp(np), ft(nt);
        std::transform(p, p + np, fp.data(), lowerAscii);
        std::transform(t, t + nt, ft.data(), lowerAscii);
        sqlite3_result_int(ctx, matchFolded(fp.data(), np, ft.data(), nt));
        return;
    }
    sqlite3_result_int(ctx, TextCompare::like(QString::fromUtf8(reinterpret_cast<const char*>(p), np),
                                              QString::fromUtf8(reinterpret_cast<const char*>(t), nt)));
}

} // namespace

namespace TextCompare {

int compare(const char* a, int na, const char* b, int nb) {
    const auto* p = reinterpret_cast<const unsigned char*>(a);
    const auto* q = reinterpret_cast<const unsigned char*>(b);
    const int n = std::min(na, nb);
    int i = 0;
    // Identical bytes are equal in any case: skip them eight at a time, then one by one.
    while (i + 8 <= n) {
        quint64 x, y;
        std::memcpy(&x, p + i, 8);
        std::memcpy(&y, q + i, 8);
        if (x != y) break;
        i += 8;
    }
    while (i < n && p[i] == q[i]) ++i;
    // Step back to the start of a character, so that both tails begin on a character boundary.
    while (i > 0 && (p[i - 1] & 0x80) && i < n && (p[i] & 0xC0) == 0x80) --i;
    for (; i < n; ++i) {
        const unsigned char c1 = p[i], c2 = q[i];
        if ((c1 | c2) & 0x80) {
            const QString s1 = QString::fromUtf8(a + i, na - i);
            const QString s2 = QString::fromUtf8(b + i, nb - i);
            const int r = s1.compare(s2, Qt::CaseInsensitive);
            return r < 0 ? -1 : (r > 0 ? 1 : 0);
        }
        const unsigned char l1 = lowerAscii(c1), l2 = lowerAscii(c2);
        if (l1 != l2) return l1 < l2 ? -1 : 1;
    }
    return na == nb ? 0 : (na < nb ? -1 : 1);
}

bool like(const QString& pattern, const QString& text) {
    const QString p = pattern.toCaseFolded();
    const QString t = text.toCaseFolded();
    return matchFolded(p.constData(), int(p.size()), t.constData(), int(t.size()));
}

void install(sqlite3* db) {
    sqlite3_create_collation_v2(db, "NOCASE", SQLITE_UTF8, nullptr, collate, nullptr);
    sqlite3_create_function_v2(db, "like", 2, SQLITE_UTF8 | SQLITE_DETERMINISTIC, nullptr, likeFunction, nullptr,
                               nullptr, nullptr);
}

} // namespace TextCompare
