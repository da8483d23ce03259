#pragma once

#include <QStringList>

class Database;

// The user accounts of dl_table.
namespace Accounts {
// Every user name in table order.
QStringList userNames(Database& db);
// True when an account has exactly this name and password.
bool matches(Database& db, const QString& user, const QString& password);
} // namespace Accounts
