/*
 * Reads web search engines from "search.ini" and writes their check states back. It also writes or
 * removes the "Search Result" section of "result.ini". Every function loads the whole profile
 * document, changes keys, and saves it, so other sections of the file are kept.
 */
#include "search/SearchEngines.h"

#include "platform/ProfileFile.h"

#include <QFileInfo>

namespace SearchEngines {

QString fileName() {
    return QStringLiteral("search.ini");
}

QList<SearchEngine> load(const QString& path) {
    ProfileDocument doc;
    doc.load(path);
    qint64 n = 0;
    // A missing or unreadable "count" counts as 0, so no engines are read.
    if (!parseProfileInteger(
            doc.value(QStringLiteral("sum total"), QStringLiteral("count"), QStringLiteral("0")), n))
        n = 0;
    QList<SearchEngine> out;
    // Reads sections engine0 to engine(n-1), at most 1000; "count" 3 reads engine0, engine1 and
    // engine2. A missing section gives an engine with empty texts.
    for (qint64 i = 0; i < n && i < 1000; ++i) {
        const QString section = QStringLiteral("engine%1").arg(i);
        SearchEngine e;
        e.title = doc.value(section, QStringLiteral("title"), QString());
        e.selected =
            doc.value(section, QStringLiteral("selected"), QStringLiteral("false")) == QLatin1String("true");
        e.string1 = doc.value(section, QStringLiteral("string1"), QString());
        e.string2 = doc.value(section, QStringLiteral("string2"), QString());
        out.append(e);
    }
    return out;
}

void saveSelection(const QString& path, const QList<SearchEngine>& engines) {
    ProfileDocument doc;
    doc.load(path);
    // Engine i goes back to section engine{i}, so the list must be in the order load() returned
    // it.
    for (int i = 0; i < engines.size(); ++i)
        doc.set(QStringLiteral("engine%1").arg(i), QStringLiteral("selected"),
                engines[i].selected ? QStringLiteral("true") : QStringLiteral("false"));
    doc.save(path);
}

QString address(const SearchEngine& engine, const QString& text) {
    // A prefix "a?q=", text " cats " and an empty suffix give "a?q=cats".
    return engine.string1 + text.trimmed() + engine.string2;
}

} // namespace SearchEngines

namespace SearchResultFile {

QString fileName() {
    return QStringLiteral("result.ini");
}

void write(const QString& path, int count, const QList<Entry>& entries) {
    ProfileDocument doc;
    doc.load(path);
    const QString section = QStringLiteral("Search Result");
    // Erasing first removes "Title"/"Url" keys left over from a longer earlier result. "Count" is
    // written as given, apart from the number of entries.
    doc.eraseSection(section);
    doc.set(section, QStringLiteral("Count"), QString::number(count));
    for (int i = 0; i < entries.size(); ++i) {
        doc.set(section, QStringLiteral("Title%1").arg(i), entries[i].title);
        doc.set(section, QStringLiteral("Url%1").arg(i), entries[i].url);
    }
    doc.save(path);
}

void erase(const QString& path) {
    // With no file present, nothing is done, so erasing never creates the file.
    if (!QFileInfo::exists(path)) return;
    ProfileDocument doc;
    doc.load(path);
    doc.eraseSection(QStringLiteral("Search Result"));
    doc.save(path);
}

} // namespace SearchResultFile
