# The settings file and its values (colours, fonts, the scrambled password), and the preferences
# dialog that changes them.
list(APPEND QUORVEL_CORE_SOURCES
  settings/ColourValue.cpp
  settings/ScrambleText.cpp
  settings/Settings.cpp)
list(APPEND QUORVEL_GUI_SOURCES
  settings/Palette.cpp
  settings/PreferencesDialog.cpp)
