/*
 * A small dialog with one line edit and Ok/Cancel buttons wired to accept and reject. Callers call
 * prepare to set the title and the starting text, run the dialog, then read text().
 */
#include "views/Tmydiag.h"

#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

Tmydiag::Tmydiag(QWidget* parent) : QDialog(parent) {
    m_edit = new QLineEdit(this);
    auto* ok = new QPushButton(QStringLiteral("&Ok"), this);
    auto* cancel = new QPushButton(QStringLiteral("&Cancel"), this);
    ok->setObjectName(QStringLiteral("ok"));
    cancel->setObjectName(QStringLiteral("cancel"));
    // As the default button, Ok accepts the dialog when Enter is pressed in the edit box.
    ok->setDefault(true);
    connect(ok, &QPushButton::clicked, this, &QDialog::accept);
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(ok);
    buttons->addWidget(cancel);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(m_edit);
    layout->addLayout(buttons);
    setMinimumWidth(260);
}

void Tmydiag::prepare(const QString& caption, const QString& text) {
    setWindowTitle(caption);
    m_edit->setText(text);
    // With the whole text selected, typing replaces the old value outright.
    m_edit->selectAll();
    m_edit->setFocus();
}

QString Tmydiag::text() const {
    return m_edit->text();
}
