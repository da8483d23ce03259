#pragma once

#include <QString>
#include <array>

class Database;

// The columns of a Bookmark row (table my_address), in the order the Bookmark list presents them.
enum class Col {
    Rating,      // mylevel: "A" .. "AAAAA"
    Title,       // name
    User,        // user
    Category,    // main_name
    Subcategory, // child_name
    Address,     // address
    Visits,      // number
    Id,          // id
    LastVisit,   // mytime
    Description, // bz
    Subscribed,  // yndz
    Marked,      // yncheck
    CarriedFlag, // ynright: carried along by copies and transfers only
    CarriedText, // other: likewise
};
constexpr int ColumnCount = 14;

enum class ColType { Text, Integer, AutoId, DateTime, Boolean };

struct ColumnDef {
    const char* name;
    ColType type;
    int width; // characters; 0 where no width applies
    bool required;
};

const std::array<ColumnDef, ColumnCount>& bookmarkColumns();
const ColumnDef& columnDef(Col c);
inline QString columnName(Col c) {
    return QString::fromLatin1(columnDef(c).name);
}
// -1 when the name is not a column of my_address (matched without regard to case)
int columnIndex(const QString& name);
// The columns of my_address, quoted, in table order, for a statement: all of them, or all but the id.
QString columnList(bool withId = true);

namespace Schema {
// The version of the store this program writes (the store's user_version).
int version();
// Creates both tables, the indexes and the built-in administrator account in an empty database.
void create(Database& db);
// Checks that an existing database holds both tables with their columns; throws DbError with
// the engine's message otherwise, and for a store of a newer version (left unchanged). Brings an
// older store to the present version, in one transaction, and adds any missing index (those of the
// duplicate lists in the background, where a store can be worked on in the background).
void verify(Database& db);
// The indexes of my_address beside its ids (by place, time, visits, title and address): dropped for
// a large insert and made anew after it.
void dropIndexes(Database& db);
void createIndexes(Database& db);
// The indexes that lists read at once: the tabs, the Subcategory buttons and the grid of a
// Subcategory, "recently visited" and "most visited" (whose rows of equal time or visits come in the
// order of the index).
void createIndexesNow(Database& db);
// Whether one of the others (the duplicate lists') is missing.
bool indexMissing(Database& db);
// Makes one of the others that the store lacks, in a statement of its own; false when none is missing.
bool createMissingIndex(Database& db);
} // namespace Schema
