#pragma once

#include <QDialog>

class QCheckBox;
class QLineEdit;

// The login dialog: the password of the chosen user and the automatic-login choice.
class LoginDialog : public QDialog {
    Q_OBJECT
  public:
    LoginDialog(const QString& user, bool autoLogin, QWidget* parent = nullptr);
    QLineEdit* passwordEdit() const { return m_password; }
    QCheckBox* autoLoginBox() const { return m_auto; }
    QString password() const;
    bool autoLogin() const;

  private:
    QLineEdit* m_password;
    QCheckBox* m_auto;
};
