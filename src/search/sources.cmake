# The search dialog, the search engines file and the search results.
list(APPEND QUORVEL_CORE_SOURCES
  search/SearchEngines.cpp
  search/ShownSearch.h
  search/FindWorker.cpp)
list(APPEND QUORVEL_GUI_SOURCES
  search/SearchDialog.cpp
  search/SearchCommands.cpp)
