#pragma once

#include <QString>

class Tvkmep_main;

// Whether a user may do what only the built-in administrator may.
bool isAdministrator(const QString& user);
// The same, with the name compared without regard to letter case (restore).
bool isAdministratorAnyCase(const QString& user);

// Choosing a user in the selector and logging in, automatically or through the login dialog.
class Login {
  public:
    explicit Login(Tvkmep_main& w) : m_w(w) {}

    void ChooseUser();
    void ShowLoginDialog();
    // After an import or a restore: fill the selector again and choose the same user.
    void ReloadUsersAndChoose(bool skipSave);
    // "Next Auto Login": flips the automatic-login flag.
    void toggleAutoLogin();

  private:
    Tvkmep_main& m_w;
};
