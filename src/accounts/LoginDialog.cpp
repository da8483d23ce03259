/*
 * Builds the login dialog: a password field and an automatic-login box preset from the caller,
 * laid out in a fixed grid with OK and Cancel below. Once the dialog closes, the caller reads the
 * typed password and the box's state through password() and autoLogin().
 */
#include "accounts/LoginDialog.h"

#include "accounts/PasswordEdit.h"
#include "platform/DialogButtons.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

LoginDialog::LoginDialog(const QString& user, bool autoLogin, QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint) {
    // No close entry in the window menu: the dialog ends through its buttons only.
    setWindowTitle(user + QStringLiteral("  LOGIN"));
    auto* label = new QLabel(QStringLiteral("Password"), this);
    m_password = ::passwordEdit(this);
    label->setBuddy(m_password);
    m_auto = new QCheckBox(QStringLiteral("Save  for   next   auto login"), this);
    m_auto->setChecked(autoLogin);

    auto* grid = new QGridLayout(this);
    grid->setContentsMargins(12, 12, 12, 10);
    grid->addWidget(label, 0, 0);
    grid->addWidget(m_password, 0, 1);
    grid->addWidget(m_auto, 1, 0, 1, 2);
    grid->addLayout(okCancelRow(this), 2, 0, 1, 2);
    // The size is fixed, and focus goes to the password field so typing can start at once.
    setFixedSize(222, 146);
    m_password->setFocus();
}

QString LoginDialog::password() const {
    return m_password->text();
}

bool LoginDialog::autoLogin() const {
    return m_auto->isChecked();
}
