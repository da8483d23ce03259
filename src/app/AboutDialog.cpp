/*
 * Builds a fixed-size about window: the program icon beside a bold product line, the support line
 * and the web-site line, with a default Close button at the bottom right that accepts the dialog.
 */
#include "app/AboutDialog.h"

#include "app/Icons.h"
#include "app/Product.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

AboutDialog::AboutDialog(QWidget* parent) : QDialog(parent) {
    setWindowTitle(QStringLiteral("About  Quorvel Bookmark"));
    auto* icon = new QLabel(this);
    icon->setPixmap(Icons::icon(Icons::Kind::Program).pixmap(48, 48));
    auto* product = new QLabel(QStringLiteral("Quorvel  Bookmark  V2.11"), this);
    QFont f = product->font();
    f.setBold(true);
    // The product line is two points larger than the label's own font.
    f.setPointSize(f.pointSize() + 2);
    product->setFont(f);
    auto* support = new QLabel(QStringLiteral("Technical support: ") + Product::supportMail(), this);
    auto* site = new QLabel(QStringLiteral("Web site: ") + Product::homePage(), this);
    auto* close = new QPushButton(QStringLiteral("Cl&ose"), this);
    close->setDefault(true);
    connect(close, &QPushButton::clicked, this, &QDialog::accept);

    auto* text = new QVBoxLayout;
    text->addWidget(product);
    text->addWidget(support);
    text->addWidget(site);
    auto* top = new QHBoxLayout;
    top->addWidget(icon, 0, Qt::AlignTop);
    top->addLayout(text);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(close);
    auto* all = new QVBoxLayout(this);
    all->addLayout(top);
    all->addLayout(buttons);
    // The window is fixed at the size its layout asks for, so it cannot be resized.
    setFixedSize(sizeHint());
}
