// The settings-file reader and writer on any bytes: a document read and written unchanged gives back
// the very bytes; after a value is set (names and value taken from the input's first line) the
// written document reads back with the same sections, keys and values; a saved file loads as it was
// written. Integer forms never misread a text.
#include "FuzzSupport.h"
#include "platform/ProfileFile.h"

#include <QDir>
#include <QRegularExpression>

namespace {
bool carriableName(const QString& name) {
    if (name.isEmpty() || name != name.trimmed() || name.size() > 200) return false;
    for (QChar c : name)
        if (c.unicode() < 0x20 || QStringLiteral("[]=;").contains(c)) return false;
    return true;
}

void sameContents(const ProfileDocument& a, const ProfileDocument& b) {
    fuzz::check(a.sections() == b.sections(), "sections read back otherwise");
    for (const QString& s : a.sections()) {
        fuzz::check(a.keys(s) == b.keys(s), "keys read back otherwise");
        for (const QString& k : a.keys(s))
            fuzz::check(a.value(s, k, QStringLiteral("\x01")) == b.value(s, k, QStringLiteral("\x01")),
                        "a value read back otherwise");
    }
}
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const QByteArray input = fuzz::limited(fuzz::bytes(data, size), 64 * 1024);
    ProfileDocument doc;
    doc.parse(input);
    fuzz::check(doc.bytes() == input, "an unchanged document written back with other bytes");
    for (const QString& s : doc.sections())
        for (const QString& k : doc.keys(s))
            fuzz::check(doc.value(s, k, QString()).size() <= ProfileDocument::MaxValue,
                        "a value over its limit");

    const QString first = QString::fromUtf8(input.left(input.indexOf('\n') < 0 ? 300 : input.indexOf('\n')));
    const QStringList parts = first.split(QLatin1Char('\t'));
    if (parts.size() == 3 && carriableName(parts[0]) && carriableName(parts[1]) &&
        !parts[2].contains(QLatin1Char('\n')) && !parts[2].contains(QLatin1Char('\r')) &&
        parts[2] == parts[2].trimmed()) {
        doc.set(parts[0], parts[1], parts[2]);
        fuzz::check(doc.value(parts[0], parts[1], QString()) == parts[2].left(ProfileDocument::MaxValue),
                    "a value set reads otherwise");
        ProfileDocument again;
        again.parse(doc.bytes());
        sameContents(doc, again);
        // a key that a hand-edited file holds twice is erased once at a time
        const auto count = [&doc, &parts] {
            return doc.keys(parts[0])
                .filter(QRegularExpression(QStringLiteral("^") + QRegularExpression::escape(parts[1]) +
                                               QStringLiteral("$"),
                                           QRegularExpression::CaseInsensitiveOption))
                .size();
        };
        const qsizetype before = count();
        doc.eraseKey(parts[0], parts[1]);
        fuzz::check(count() == before - 1, "an erased key is still there");
    }

    static const QString path = QDir(fuzz::scratch().path()).filePath(QStringLiteral("myini.ini"));
    doc.save(path);
    ProfileDocument loaded;
    fuzz::check(loaded.load(path) && loaded.bytes() == doc.bytes(), "a saved file loads otherwise");

    qint64 n = 0;
    if (parseProfileInteger(first, n))
        fuzz::check(!first.trimmed().isEmpty(), "an empty text read as a number");
    return 0;
}
