#pragma once

#include <QString>

class Database;

// Whole Categories and Subcategories of a user: renamed (merging with a name that is there), deleted,
// copied or moved into another Category. Every value is bound, so a name with a quote is a name like
// any other, and each command is all or nothing.
namespace CategoryCommands {

// Each returns how many Bookmarks it changed.
int renameCategory(Database& db, const QString& user, const QString& from, const QString& to);
int renameSubcategory(Database& db, const QString& user, const QString& category, const QString& from,
                      const QString& to);
int deleteCategory(Database& db, const QString& user, const QString& category);
int deleteSubcategory(Database& db, const QString& user, const QString& category, const QString& subcategory);
// Copies every Bookmark of a Subcategory into another Category (same Subcategory name), as new rows.
int copySubcategory(Database& db, const QString& user, const QString& category, const QString& subcategory,
                    const QString& target);
// Moves a Subcategory with its Bookmarks into another Category.
int moveSubcategory(Database& db, const QString& user, const QString& category, const QString& subcategory,
                    const QString& target);

} // namespace CategoryCommands
