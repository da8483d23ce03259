#pragma once

#include <QDialog>
#include <QHBoxLayout>
#include <QPushButton>

// The "&Ok" (default) and "&Cancel" buttons of a small dialog, right-aligned on one row.
inline QHBoxLayout* okCancelRow(QDialog* dialog) {
    auto* ok = new QPushButton(QStringLiteral("&Ok"), dialog);
    auto* cancel = new QPushButton(QStringLiteral("&Cancel"), dialog);
    ok->setObjectName(QStringLiteral("ok"));
    cancel->setObjectName(QStringLiteral("cancel"));
    ok->setDefault(true);
    QObject::connect(ok, &QPushButton::clicked, dialog, &QDialog::accept);
    QObject::connect(cancel, &QPushButton::clicked, dialog, &QDialog::reject);
    auto* row = new QHBoxLayout;
    row->addStretch();
    row->addWidget(ok);
    row->addWidget(cancel);
    return row;
}
