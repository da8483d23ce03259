#include "store/TextCompare.h"

#include <QVarLengthArray>
#include <algorithm>
#include <cstring>
#include <sqlite3.h>
#include <string>

namespace {

inline unsigned char lowerAscii(unsigned char c) {
    return (c >= 'A' && c <= 'Z') ? c + 32 : c;
}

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
    while (pi < np && p[pi] == Ch('%'))
        ++pi;
    return pi == np;
}

bool isAscii(const unsigned char* s, int n) {
    for (int i = 0; i < n; ++i)
        if (s[i] & 0x80) return false;
    return true;
}

// A like pattern prepared once per statement: "%word%" of plain ASCII becomes a letter-case-blind
// substring search over the raw text.
struct Pattern {
    bool ascii = false;
    bool contains = false; // "%core%" with no other wildcard
    std::string folded;    // the ASCII pattern in lower case
};

Pattern* compile(const unsigned char* p, int np) {
    auto* c = new Pattern;
    c->ascii = isAscii(p, np);
    if (!c->ascii) return c;
    c->folded.resize(size_t(np));
    std::transform(p, p + np, c->folded.begin(), lowerAscii);
    if (np >= 2 && c->folded.front() == '%' && c->folded.back() == '%') {
        const std::string core = c->folded.substr(1, size_t(np - 2));
        c->contains = core.find_first_of("%_") == std::string::npos;
        if (c->contains) c->folded = core;
    }
    return c;
}

bool containsFolded(const unsigned char* t, int nt, const std::string& core) {
    const int m = int(core.size());
    if (m == 0) return true;
    const unsigned char first = core[0];
    for (int i = 0; i + m <= nt; ++i) {
        if (lowerAscii(t[i]) != first) continue;
        int j = 1;
        while (j < m && lowerAscii(t[i + j]) == static_cast<unsigned char>(core[size_t(j)]))
            ++j;
        if (j == m) return true;
    }
    return false;
}

void likeFunction(sqlite3_context* ctx, int argc, sqlite3_value** argv) {
    if (argc != 2 || sqlite3_value_type(argv[0]) == SQLITE_NULL ||
        sqlite3_value_type(argv[1]) == SQLITE_NULL) {
        sqlite3_result_null(ctx);
        return;
    }
    const auto* p = sqlite3_value_text(argv[0]);
    const int np = sqlite3_value_bytes(argv[0]);
    const auto* t = sqlite3_value_text(argv[1]);
    const int nt = sqlite3_value_bytes(argv[1]);
    auto* cached = static_cast<Pattern*>(sqlite3_get_auxdata(ctx, 0));
    Pattern* c = cached ? cached : compile(p, np);
    bool match;
    if (c->ascii && c->contains) {
        match = containsFolded(t, nt, c->folded);
    } else if (c->ascii && isAscii(t, nt)) {
        QVarLengthArray<unsigned char, 256> ft(nt);
        std::transform(t, t + nt, ft.data(), lowerAscii);
        match = matchFolded(reinterpret_cast<const unsigned char*>(c->folded.data()), int(c->folded.size()),
                            ft.data(), nt);
    } else {
        match = TextCompare::like(QString::fromUtf8(reinterpret_cast<const char*>(p), np),
                                  QString::fromUtf8(reinterpret_cast<const char*>(t), nt));
    }
    sqlite3_result_int(ctx, match);
    // Kept for the next row of the same statement; the engine may free it at once, so it is not
    // touched after this call.
    if (!cached) sqlite3_set_auxdata(ctx, 0, c, [](void* d) { delete static_cast<Pattern*>(d); });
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
    while (i < n && p[i] == q[i])
        ++i;
    // Step back to the start of a character, so that both tails begin on a character boundary.
    while (i > 0 && (p[i - 1] & 0x80) && i < n && (p[i] & 0xC0) == 0x80)
        --i;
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
    sqlite3_create_function_v2(db, "like", 2, SQLITE_UTF8 | SQLITE_DETERMINISTIC, nullptr, likeFunction,
                               nullptr, nullptr, nullptr);
}

} // namespace TextCompare
