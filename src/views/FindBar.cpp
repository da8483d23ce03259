/*
 * Shows a row of a label, a line edit and a close button, hidden until open is called; each change
 * of the edit's text is passed on as the bar's textChanged, Escape or the close button hide the
 * bar and emit closed, and Return, Enter or Down emit toRows.
 */
#include "views/FindBar.h"

#include "app/Icons.h"

#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QToolButton>

FindBar::FindBar(QWidget* parent) : QWidget(parent) {
    auto* label = new QLabel(QStringLiteral("Find:"), this);
    m_edit = new QLineEdit(this);
    m_edit->setAccessibleName(QStringLiteral("Find"));
    label->setBuddy(m_edit);
    auto* close = new QToolButton(this);
    close->setIcon(Icons::icon(Icons::Kind::Close));
    close->setAutoRaise(true);
    close->setToolTip(QStringLiteral("Close the find bar (Esc)"));
    close->setAccessibleName(QStringLiteral("Close the find bar"));
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(4, 2, 4, 2);
    row->addWidget(label);
    row->addWidget(m_edit, 1);
    row->addWidget(close);
    connect(m_edit, &QLineEdit::textChanged, this, &FindBar::textChanged);
    connect(close, &QToolButton::clicked, this, [this] {
        hide();
        emit closed();
    });
    hide();
}

void FindBar::open(const QString& text) {
    show();
    m_edit->setFocus();
    if (!text.isEmpty()) {
        // QLineEdit emits textChanged only when the text really changes, so reopening with the
        // same text, say "ab" over "ab", emits it here to run the find again.
        const bool same = m_edit->text() == text;
        m_edit->setText(text);
        // Puts the cursor at the end without a selection, so the next key appends.
        m_edit->end(false);
        if (same) emit textChanged(text);
    } else {
        m_edit->selectAll();
    }
}

void FindBar::keyPressEvent(QKeyEvent* event) {
    if (event->key() == Qt::Key_Escape) {
        hide();
        emit closed();
        return;
    }
    if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter || event->key() == Qt::Key_Down) {
        emit toRows();
        return;
    }
    QWidget::keyPressEvent(event);
}
