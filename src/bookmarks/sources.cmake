# The Bookmark commands (add, edit, delete, mark, subscribe, compact) with the add/edit dialog and the
# one-line name prompt.
list(APPEND QUORVEL_GUI_SOURCES
  bookmarks/BookmarkCommands.cpp
  bookmarks/BookmarkDialog.cpp
  bookmarks/NamePrompt.cpp)
