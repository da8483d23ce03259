# The preferences dialog.
list(APPEND QUORVEL_GUI_SOURCES
  prefs/PreferencesDialog.cpp)
