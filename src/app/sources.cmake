# The application object, the session state, the narrow view interface the commands use, the icons.
list(APPEND QUORVEL_CORE_SOURCES
  app/Session.cpp)
list(APPEND QUORVEL_GUI_SOURCES
  app/Application.cpp
  app/MainView.h
  app/ViewTarget.h
  app/Icons.cpp
  app/AboutDialog.cpp)
