# The main window and its parts.
list(APPEND QUORVEL_GUI_SOURCES
  views/MainWindow.cpp
  views/MainWindowWiring.cpp
  views/MainWindowView.cpp
  views/MainWindowStartup.cpp
  views/MainWindowDialogs.cpp
  views/MainMenu.cpp
  views/TabStrip.cpp
  views/FlowLayout.cpp
  views/BookmarkModel.cpp
  views/BookmarkGrid.cpp
  views/CategoryNavigation.cpp
  views/GridState.cpp
  views/SubcategoryBar.cpp
  views/TrayMenu.cpp
  views/FindBar.cpp
  views/CategoryEditor.cpp)
