#pragma once

#include <QString>
#include <QStringList>
#include <optional>

class Database;
struct Statement;

// The word index of the Bookmarks: every title, address and description in letter-case-folded
// form, with a token of the row's user, cut into runs of three characters (table bookmark_words). A keyword
// search asks it for the rows that hold every run of three of each keyword, and the usual like test then
// decides each of those rows, so the answer is the very rows of a search through every row, only sooner.
//
// Whoever writes my_address (the program, an older copy of it, any other tool) leaves a note through
// plain triggers: changed and deleted ids go to bookmark_words_queue, and rows above the highest id
// indexed are new. sync() brings the index up to date from those notes before it is used. Many rows
// to index (a large import, a rebuilt index) are indexed in the background, a few thousand a
// transaction, and the searches meanwhile read the rows one by one: nobody waits for the index.
namespace WordIndex {

// The condition of a list read through the index: the ids the index holds for the keywords.
inline const char* const kMatchedIds =
    "id in (select rowid from bookmark_words where bookmark_words match :words)";

// How many rows are indexed where they are asked for (about 15 ms of work); more go to the
// background, that many a transaction.
constexpr qint64 kRowsAtOnce = 2000;

// Creates the index when the store has none, or an index of another make, and checks it; a missing
// or damaged index is built again from the rows. A store that cannot be written searches without
// it. Never throws.
void ensure(Database& db);
// Builds the index again: at once for a few rows, in the background for many; throws DbError when
// it cannot.
void rebuild(Database& db);
// Builds a damaged index again; when even that fails the rows are searched one by one from then on.
// Never throws.
void repair(Database& db);
// Empties the index (all rows are then to be indexed), in a transaction of its own or as part of the
// one that runs.
void clear(Database& db);
// Whether the index holds as many rows as there are Bookmarks (rows that wait to be indexed aside);
// rows lost (a damaged or half-copied file) make them differ.
bool countsAgree(Database& db);
// Indexes what changed since the last call; throws DbError when the index cannot be read.
void sync(Database& db);
// Indexes at most `rows` of what changed, in a transaction of its own; true when more is left.
bool syncSome(Database& db, qint64 rows);

// What the index holds of a row: its title, address and description folded, and its user's token.
QString words(const QString& name, const QString& address, const QString& description, const QString& user);
// Three characters that stand for a user in the index (a control character and two made from the
// folded name), so that one term narrows a search to the user's rows.
QString userToken(const QString& user);
// The index query that narrows the rows for the keywords (as the keyword list splits them): runs of
// three characters covering every keyword of three or more characters. Empty when no keyword is
// long enough, and the rows are then read one by one.
QString matchFor(const QStringList& keywords);
// The statement that reads a list through the index (its indexedText, with the parameters "user"
// and "words"), once the index is up to date (waiting for the work in the background); throws DbError
// when the index cannot be read.
Statement prepare(Database& db, const Statement& st);
// The same when the index is up to date or a few rows behind it (they are indexed at once). When many
// rows wait to be indexed or are being indexed in the background (which it starts), the statement
// takes the ids the index holds and reads the rows not indexed yet one by one (new and changed
// ones): the same result, sooner as the work goes on. Nothing when the index cannot answer at all.
std::optional<Statement> prepareWithoutWaiting(Database& db, const Statement& st);

} // namespace WordIndex
