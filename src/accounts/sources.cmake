# Accounts: choosing a user and logging in, user management and the add-user wizard.
list(APPEND QUORVEL_GUI_SOURCES
  accounts/Login.cpp
  accounts/LoginDialog.cpp
  accounts/UserManagementDialog.cpp
  accounts/AddUserWizard.cpp
  accounts/PasswordEdit.h)
