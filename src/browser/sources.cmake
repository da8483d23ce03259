# Opening Bookmarks in the browser, and the browser itself.
list(APPEND QUORVEL_GUI_SOURCES
  browser/FindBrowser.cpp
  browser/Browsing.cpp
  browser/AutomationServer.cpp)
