#pragma once

#include <QLineEdit>

// A password field: the typed characters shown as "*", at most maxLength of them.
inline QLineEdit* passwordEdit(QWidget* parent, int maxLength = 32767) {
    auto* e = new QLineEdit(parent);
    e->setEchoMode(QLineEdit::Password);
    e->setMaxLength(maxLength);
    e->setStyleSheet(QStringLiteral("lineedit-password-character: 42;"));
    return e;
}
