# The TransferRecord, cut/copy/paste, imports, exports, mail and clipboard copies, backup and restore.
list(APPEND QUORVEL_CORE_SOURCES
  transfer/TransferRecord.cpp
  transfer/TextLines.cpp
  transfer/BookmarkHtmlReader.cpp
  transfer/FavoritesReader.cpp
  transfer/LinkWriter.cpp
  transfer/Imports.cpp
  transfer/BrowserProfiles.cpp
  transfer/ExportRows.cpp
  transfer/Exports.cpp
  transfer/BackupArchive.cpp)
list(APPEND QUORVEL_GUI_SOURCES
  transfer/CutCopyPaste.cpp
  transfer/ImportCommands.cpp
  transfer/BrowserProfileDialog.cpp
  transfer/ExportDialog.cpp
  transfer/ExportCommands.cpp
  transfer/BackupCommands.cpp)
