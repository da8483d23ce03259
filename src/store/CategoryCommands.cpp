/*
 * Each command changes the my_address rows of one user that share a Category, or a Category and
 * Subcategory, with one bound statement. The statement goes through run(), which wraps it in a
 * Transaction and returns the engine's count of changed rows. Commands that take a new or target
 * name first pass it through required(), so a blank name throws before any statement runs.
 */
#include "store/CategoryCommands.h"

#include "platform/Failure.h"
#include "store/Database.h"

namespace CategoryCommands {

namespace {
// With no outer transaction, the statement is kept only when commit() is reached; if exec throws,
// the Transaction's destructor rolls it back. Inside an outer transaction, that one decides. The
// count is taken from exec, before commit runs.
int run(Database& db, const QString& text, const QList<QPair<QString, QVariant>>& params) {
    Transaction t(db);
    const int changed = db.exec({text, params});
    t.commit();
    return changed;
}

// Whitespace counts as empty: a value of "  " for main_name throws Failure("Field 'main_name' must
// have a value").
void required(const QString& value, const char* column) {
    if (value.trimmed().isEmpty()) throw Failure(QStringLiteral("Field '%1' must have a value").arg(column));
}
} // namespace

// Only the new name is checked; rows already under the new name keep it, so the renamed rows join
// them.
int renameCategory(Database& db, const QString& user, const QString& from, const QString& to) {
    required(to, "main_name");
    return run(
        db, QStringLiteral("update my_address  set main_name=:new WHERE \"user\"=:user and  main_name=:old"),
        {{"new", to}, {"user", user}, {"old", from}});
}

int renameSubcategory(Database& db, const QString& user, const QString& category, const QString& from,
                      const QString& to) {
    required(to, "child_name");
    return run(db,
               QStringLiteral("update my_address  set child_name=:new WHERE \"user\"=:user and "
                              "main_name=:main_name and  child_name=:old"),
               {{"new", to}, {"user", user}, {"main_name", category}, {"old", from}});
}

// Every Subcategory of the Category goes with it, since rows are matched on user and main_name
// alone.
int deleteCategory(Database& db, const QString& user, const QString& category) {
    return run(db, QStringLiteral("DELETE FROM my_address WHERE \"user\"=:user and  main_name=:main_name"),
               {{"user", user}, {"main_name", category}});
}

int deleteSubcategory(Database& db, const QString& user, const QString& category,
                      const QString& subcategory) {
    return run(db,
               QStringLiteral("DELETE FROM my_address WHERE \"user\"=:user and  main_name=:main_name and  "
                              "child_name=:child_name"),
               {{"user", user}, {"main_name", category}, {"child_name", subcategory}});
}

int copySubcategory(Database& db, const QString& user, const QString& category, const QString& subcategory,
                    const QString& target) {
    required(target, "main_name");
    // New rows in the order of the old ones; "other" is copied only when it holds more than blanks.
    return run(
        db,
        QStringLiteral("insert into my_address (\"user\", main_name, child_name, mylevel, \"name\", "
                       "address, \"number\", mytime, bz, yndz, yncheck, ynright, other) "
                       "select :user, :target, child_name, mylevel, \"name\", address, \"number\", mytime, "
                       "bz, yndz, yncheck, ynright, case when trim(other) <> '' then other end "
                       "from my_address where \"user\"=:user and main_name=:main_name and "
                       "child_name=:child_name order by id"),
        {{"user", user}, {"target", target}, {"main_name", category}, {"child_name", subcategory}});
}

// A Subcategory already in target under the same child_name is joined, not replaced.
int moveSubcategory(Database& db, const QString& user, const QString& category, const QString& subcategory,
                    const QString& target) {
    required(target, "main_name");
    return run(db,
               QStringLiteral("update my_address set main_name=:target WHERE \"user\"=:user and "
                              "main_name=:main_name and  child_name=:child_name"),
               {{"target", target}, {"user", user}, {"main_name", category}, {"child_name", subcategory}});
}

} // namespace CategoryCommands
