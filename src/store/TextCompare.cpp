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

// A pattern element: a literal character, "%" (any run) or "_" (any one character).
enum Kind : unsigned char { Literal, AnyRun, AnyOne };

// Splits a pattern into characters and kinds; a character after the escape character is literal.
template <typename Ch>
void tokenize(const Ch* p, int np, int escape, std::basic_string<Ch>& chars, std::string& kinds) {
    chars.clear();
    kinds.clear();
    for (int i = 0; i < np; ++i) {
        const Ch c = p[i];
        if (escape >= 0 && int(c) == escape && i + 1 < np) {
            chars += p[++i];
            kinds += char(Literal);
        } else {
            chars += c;
            kinds += char(c == Ch('%') ? AnyRun : c == Ch('_') ? AnyOne : Literal);
        }
    }
}

// Matches a folded pattern against folded text; % backtracks to the last star only (linear-ish).
template <typename Ch> bool matchFolded(const Ch* p, const char* kinds, int np, const Ch* t, int nt) {
    int pi = 0, ti = 0, starP = -1, starT = 0;
    while (ti < nt) {
        if (pi < np && kinds[pi] == AnyRun) {
            starP = pi++;
            starT = ti;
        } else if (pi < np && (kinds[pi] == AnyOne || p[pi] == t[ti])) {
            ++pi;
            ++ti;
        } else if (starP >= 0) {
            pi = starP + 1;
            ti = ++starT;
        } else {
            return false;
        }
    }
    while (pi < np && kinds[pi] == AnyRun)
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
    std::string kinds;
    int escape = -1; // the escape character, -1 when there is none
};

Pattern* compile(const unsigned char* p, int np, int escape) {
    auto* c = new Pattern;
    c->escape = escape;
    c->ascii = isAscii(p, np) && escape < 128;
    if (!c->ascii) return c;
    std::string lower(size_t(np), '\0');
    std::transform(p, p + np, lower.begin(), lowerAscii);
    tokenize(lower.data(), np, escape < 0 ? -1 : int(lowerAscii(static_cast<unsigned char>(escape))),
             c->folded, c->kinds);
    const size_t n = c->kinds.size();
    if (n >= 2 && c->kinds.front() == AnyRun && c->kinds.back() == AnyRun &&
        c->kinds.find_first_not_of(char(Literal), 1) == n - 1) {
        c->contains = true;
        c->folded = c->folded.substr(1, n - 2);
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

// like(pattern, text) and like(pattern, text, escape), as "text like pattern [escape e]" calls them.
void likeFunction(sqlite3_context* ctx, int argc, sqlite3_value** argv) {
    for (int i = 0; i < argc; ++i)
        if (sqlite3_value_type(argv[i]) == SQLITE_NULL) {
            sqlite3_result_null(ctx);
            return;
        }
    const auto* p = sqlite3_value_text(argv[0]);
    const int np = sqlite3_value_bytes(argv[0]);
    const auto* t = sqlite3_value_text(argv[1]);
    const int nt = sqlite3_value_bytes(argv[1]);
    auto* cached = static_cast<Pattern*>(sqlite3_get_auxdata(ctx, 0));
    Pattern* c = cached;
    if (!c) {
        int escape = -1;
        if (argc == 3) {
            const QString e = QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_value_text(argv[2])),
                                                sqlite3_value_bytes(argv[2]));
            if (e.size() != 1) {
                sqlite3_result_error(ctx, "ESCAPE expression must be a single character", -1);
                return;
            }
            escape = e[0].unicode();
        }
        c = compile(p, np, escape);
    }
    bool match;
    if (c->ascii && c->contains) {
        match = containsFolded(t, nt, c->folded);
    } else if (c->ascii && isAscii(t, nt) && c->escape < 128) {
        QVarLengthArray<unsigned char, 256> ft(nt);
        std::transform(t, t + nt, ft.data(), lowerAscii);
        match = matchFolded(reinterpret_cast<const unsigned char*>(c->folded.data()), c->kinds.data(),
                            int(c->folded.size()), ft.data(), nt);
    } else {
        match = TextCompare::like(QString::fromUtf8(reinterpret_cast<const char*>(p), np),
                                  QString::fromUtf8(reinterpret_cast<const char*>(t), nt),
                                  c->escape >= 0 ? QChar(c->escape) : QChar());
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

bool like(const QString& pattern, const QString& text, QChar escape) {
    const QString p = pattern.toCaseFolded();
    const QString t = text.toCaseFolded();
    std::u16string chars;
    std::string kinds;
    tokenize(reinterpret_cast<const char16_t*>(p.utf16()), int(p.size()),
             escape.isNull() ? -1 : int(escape.toCaseFolded().unicode()), chars, kinds);
    return matchFolded(chars.data(), kinds.data(), int(chars.size()),
                       reinterpret_cast<const char16_t*>(t.utf16()), int(t.size()));
}

void install(sqlite3* db) {
    // Under a name of its own: the engine's NOCASE keeps its meaning, so that an index is in the same
    // order whichever connection wrote it.
    sqlite3_create_collation_v2(db, "unicase", SQLITE_UTF8, nullptr, collate, nullptr);
    for (int args : {2, 3})
        sqlite3_create_function_v2(db, "like", args, SQLITE_UTF8 | SQLITE_DETERMINISTIC, nullptr,
                                   likeFunction, nullptr, nullptr, nullptr);
}

} // namespace TextCompare
