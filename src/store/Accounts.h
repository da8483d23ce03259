#pragma once

#include <QStringList>

class Database;

// The user accounts of dl_table. Names compare as the store compares text (letter case ignored);
// passwords compare exactly.
namespace Accounts {
// Whether a user may do what only the built-in administrator may.
bool isAdministrator(const QString& user);
// The same, with the name compared without regard to letter case (restore).
bool isAdministratorAnyCase(const QString& user);
// Whether a name may not be an account's: "common" (in any letter case) names the settings of the
// whole program in "myini.ini".
bool isReservedName(const QString& user);
// What is wrong with the name, password and confirmation typed for an account (trimmed), as the
// account dialogs say it; empty when nothing is.
QString inputProblem(const QString& user, const QString& password, const QString& confirmation);
// Every user name in table order.
QStringList userNames(Database& db);
// True when an account has exactly this name and password.
bool matches(Database& db, const QString& user, const QString& password);
// True when an account has this name.
bool exists(Database& db, const QString& user);
// The stored password of an account; a null text when there is none.
QString passwordOf(Database& db, const QString& user);
void add(Database& db, const QString& user, const QString& password);
// Gives an account a new name and password; the user's Bookmarks follow the new name. All or nothing.
void change(Database& db, const QString& from, const QString& to, const QString& password);
// Removes an account and all of its Bookmarks. All or nothing.
void remove(Database& db, const QString& user);
} // namespace Accounts
