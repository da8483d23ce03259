# Start-up, settings, accounts and login, and the session.
list(APPEND QUORVEL_CORE_SOURCES
  app/ColourValue.cpp
  app/ScrambleText.cpp
  app/Settings.cpp
  app/Session.cpp)
list(APPEND QUORVEL_GUI_SOURCES
  app/Application.cpp
  app/MainView.h
  app/ViewTarget.h
  app/NumberBox.h
  app/Icons.cpp
  app/Palette.cpp
  app/AboutDialog.cpp
  app/Login.cpp
  app/LoginDialog.cpp
  app/UserManagementDialog.cpp
  app/AddUserWizard.cpp)
