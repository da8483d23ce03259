#pragma once

#include <QList>
#include <QString>

// The web search engines of "search.ini" beside the program.
struct SearchEngine {
    QString title;
    bool selected = false;
    QString string1; // the address before the search text
    QString string2; // the address after it
};

namespace SearchEngines {
QString fileName();
// Reads the engines in file order; none when "count" is missing or not above 0.
QList<SearchEngine> load(const QString& path);
// Writes back the "selected" key of every engine.
void saveSelection(const QString& path, const QList<SearchEngine>& engines);
// The address that searches an engine for a text: the text goes in as it stands, trimmed.
QString address(const SearchEngine& engine, const QString& text);
} // namespace SearchEngines

// The search results handed to the browser's tool band in "result.ini".
namespace SearchResultFile {
QString fileName();
struct Entry {
    QString title, url;
};
// Replaces the "Search Result" section: "Count" and a "Title"/"Url" pair per entry.
void write(const QString& path, int count, const QList<Entry>& entries);
void erase(const QString& path);
} // namespace SearchResultFile
