# Small layers in place of what another desktop offered.
list(APPEND QUORVEL_CORE_SOURCES
  platform/Failure.h
  platform/BusNames.h
  platform/PrivateFiles.h
  platform/ProfileFile.cpp
  platform/ProgramPaths.cpp
  platform/CommandLine.cpp
  platform/RegistryStore.cpp
  platform/MenuEntries.cpp)
list(APPEND QUORVEL_GUI_SOURCES
  platform/MessageService.cpp
  platform/ModalRunner.cpp
  platform/DialogHost.cpp
  platform/WindowFit.cpp
  platform/Choosers.cpp
  platform/Clipboard.cpp
  platform/MailService.cpp
  platform/Shell.cpp
  platform/Services.h
  platform/StayOnTop.h
  platform/NumberBox.h
  platform/DialogButtons.h
  platform/SingleInstance.cpp
  platform/TerminationSignals.cpp)
