#include "platform/Choosers.h"

#include <QColorDialog>
#include <QFileDialog>
#include <QFontDialog>

QString QtFileChooser::openFile(QWidget* owner, const QString& caption, const QString& folder,
                                const QString& filter) {
    return QFileDialog::getOpenFileName(owner, caption, folder, filter);
}

QString QtFileChooser::saveFile(QWidget* owner, const QString& caption, const QString& folder,
                                const QString& filter) {
    return QFileDialog::getSaveFileName(owner, caption, folder, filter);
}

QString QtFileChooser::folder(QWidget* owner, const QString& caption, const QString& start) {
    return QFileDialog::getExistingDirectory(owner, caption, start);
}

bool QtFontChooser::choose(QWidget* owner, QFont& font) {
    bool ok = false;
    const QFont chosen = QFontDialog::getFont(&ok, font, owner);
    if (ok) font = chosen;
    return ok;
}

bool QtColourChooser::choose(QWidget* owner, QColor& colour) {
    const QColor chosen = QColorDialog::getColor(colour, owner);
    if (!chosen.isValid()) return false;
    colour = chosen;
    return true;
}
