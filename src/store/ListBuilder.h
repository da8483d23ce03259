#pragma once

#include "store/Database.h"

#include <QString>

// Every statement the grid can show. Texts are built from fixed pieces only (column names, sort
// directions, a row limit); user names and keywords are bound parameters.
namespace ListBuilder {

enum class View { Category = 0, Keyword = 1, Duplicates = 2, Recent = 3, Other = 4 };
enum class OtherList { Subscribed, Top, Marked };

// What the "Search Result" list shows: set by the search that made it.
enum class SearchMode { Duplicates = 0, Keywords = 1, Recent = 2, Other = 3 };

// The inputs of a search, as the search dialog holds them.
struct SearchInputs {
    QString keywords; // the keyword box, after the quote fix
    bool inTitle = true, inContent = true, inDescription = true;
    bool duplicatesByUrl = false;
    int recentCount = 5;
    OtherList other = OtherList::Subscribed;
    qint64 topCount = 5;
};

// What a list statement is built from: the search inputs, the search mode and the user's sort order.
struct Options : SearchInputs {
    QString user;
    QString field = QStringLiteral("mylevel"); // "mylevel", "name" or "number"
    QString order = QStringLiteral("desc");    // "asc" or "desc"
    SearchMode searchMode = SearchMode::Keywords;
};

// The "Search Result" list of a search mode.
View viewForSearchMode(SearchMode mode);

// Makes the single quotes of a keyword text even by doubling the first one when their count from
// the first one on is odd ("it's" becomes "it''s").
QString keywordQuoteFix(const QString& text);

// The keywords of a text: split at blanks, empty ones dropped; a doubled quote stands for one.
QStringList keywordsOf(const QString& text);

// The statement of a view. The category view keeps the parameters user, main_name and child_name.
Statement build(View view, const Options& o);

// A sort field and order as the statements use them: anything unknown becomes the default.
QString safeField(const QString& field);
QString safeOrder(const QString& order);

} // namespace ListBuilder
