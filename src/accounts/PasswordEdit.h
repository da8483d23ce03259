#pragma once

#include <QLineEdit>

// A password field: the typed characters shown as "*", at most as many as an account's password
// holds, the same in every dialog (a longer one typed at the login would never match).
inline QLineEdit* passwordEdit(QWidget* parent) {
    auto* e = new QLineEdit(parent);
    e->setEchoMode(QLineEdit::Password);
    e->setMaxLength(20);
    e->setStyleSheet(QStringLiteral("lineedit-password-character: 42;"));
    return e;
}
