# The browser extension's native-messaging host: Qt Core and D-Bus, no widgets.
list(APPEND QUORVEL_HOST_SOURCES
  host/NativeMessaging.cpp
  host/HostOperations.cpp
  host/BusProgram.cpp)
