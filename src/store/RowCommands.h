#pragma once

#include <QDateTime>
#include <QList>
#include <QString>

class Database;

// Statements that change a user's Bookmarks by id. Each binds the user as well as the ids, so an id
// that no longer belongs to the current user's list can never reach another user's row.
namespace RowCommands {

// The ids as one bound value (a JSON array), however many there are.
QString idList(const QList<qint64>& ids);

// Deletes the user's rows with these ids; returns how many went.
int deleteIds(Database& db, const QString& user, const QList<qint64>& ids);

// Moves the user's rows with these ids into a Category and Subcategory; returns how many moved.
int moveRows(Database& db, const QString& user, const QList<qint64>& ids, const QString& category,
             const QString& subcategory);

// Makes a copy of each of the user's rows with these ids (every value the same, a new id), in the
// order of their ids; returns how many were made.
int copyRows(Database& db, const QString& user, const QList<qint64>& ids);

// Counts one visit on a row: the visit count plus one (an empty count is 0) and the time of the
// visit, in one statement. False when the user has no row with this id.
bool countVisit(Database& db, const QString& user, qint64 id, const QDateTime& when);

} // namespace RowCommands
