/*
 * A fixed-size dialog with one line edit and an Ok/Cancel row. prepare sets the caption, the
 * length limit and the starting text before each showing, and text reads the result.
 */
#include "bookmarks/NamePrompt.h"

#include "platform/DialogButtons.h"

#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

NamePrompt::NamePrompt(QWidget* parent)
    : QDialog(parent,
              Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::MSWindowsFixedSizeDialogHint) {
    // Only the two buttons end the prompt: its window offers no close command.
    m_edit = new QLineEdit(this);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(m_edit);
    layout->addLayout(okCancelRow(this));
    setMinimumWidth(260);
}

void NamePrompt::prepare(const QString& caption, const QString& text, int maxLength) {
    setWindowTitle(caption);
    m_edit->setMaxLength(maxLength);
    m_edit->setText(text);
    // The starting text is selected, so typing replaces it.
    m_edit->selectAll();
    m_edit->setFocus();
}

QString NamePrompt::text() const {
    return m_edit->text();
}
