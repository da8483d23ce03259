# The SQLite store: schema, cursors, statements and row commands.
list(APPEND QUORVEL_CORE_SOURCES
  store/Database.cpp
  store/BulkWork.cpp
  store/Schema.cpp
  store/TextCompare.cpp
  store/WordIndex.cpp
  store/WordIndexer.cpp
  store/BookmarkList.cpp
  store/RowInserter.cpp
  store/RowPipe.cpp
  store/PackedRows.cpp
  store/SearchHalves.cpp
  store/RowSet.cpp
  store/Store.cpp
  store/StoreEvents.h
  store/Accounts.cpp
  store/ListBuilder.cpp
  store/RowCommands.cpp
  store/CategoryCommands.cpp
  store/FileSafety.cpp
  store/Compaction.cpp)
