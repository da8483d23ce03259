# Opening Bookmarks in the browser, and the browser itself.
list(APPEND QUORVEL_CORE_SOURCES
  browser/BrowserRegistration.cpp
  browser/ShortcutMenu.cpp)
list(APPEND QUORVEL_GUI_SOURCES
  browser/FindBrowser.cpp
  browser/Browsing.cpp
  browser/AutomationServer.cpp
  browser/ShortcutMenuEditor.cpp)
