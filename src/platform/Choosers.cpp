/*
 * Implements the file, font and colour choosers with Qt's standard dialogs. The file and colour
 * choosers pass straight to the static QFileDialog and QColorDialog calls. The font chooser with a
 * colour builds its own dialog: a font dialog without buttons sits above a row holding a colour
 * button and an OK/Cancel box. The font and the colour are written back together only when that
 * dialog is accepted.
 */
#include "platform/Choosers.h"

#include <QColorDialog>
#include <QDialogButtonBox>
#include <QFileDialog>
#include <QFontDialog>
#include <QHBoxLayout>
#include <QPushButton>
#include <QVBoxLayout>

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

namespace {
// A font dialog inside another dialog: Enter or Esc in its lists end the whole chooser, as they end
// any dialog, instead of hiding the embedded part and leaving an empty window.
class EmbeddedFontDialog : public QFontDialog {
  public:
    EmbeddedFontDialog(const QFont& font, QDialog* outer) : QFontDialog(font, outer), m_outer(outer) {}
    // Forwarding done to the outer dialog makes the embedded part's own accept or reject close the
    // whole chooser with that result.
    void done(int result) override { m_outer->done(result); }

  private:
    QDialog* m_outer;
};
} // namespace

bool QtFontChooser::choose(QWidget* owner, QFont& font, QColor* colour) {
    if (!colour) {
        bool ok = false;
        // Without a colour, the plain static dialog is enough, and the font is changed only when
        // the user accepts.
        const QFont chosen = QFontDialog::getFont(&ok, font, owner);
        if (ok) font = chosen;
        return ok;
    }
    // The font dialog with a colour button under it: the font and its colour are one choice.
    QDialog dialog(owner);
    dialog.setWindowTitle(QStringLiteral("Font"));
    auto* fonts = new EmbeddedFontDialog(font, &dialog);
    // NoButtons leaves OK and Cancel to the outer box, and the non-native dialog can be laid out
    // as a child widget.
    fonts->setOptions(QFontDialog::NoButtons | QFontDialog::DontUseNativeDialog);
    // Qt::Widget turns the font dialog into a child widget inside the outer layout instead of a
    // window of its own.
    fonts->setWindowFlags(Qt::Widget);
    // The colour is chosen in a local copy and written to the caller only on acceptance, so Cancel
    // leaves it unchanged.
    QColor chosenColour = *colour;
    auto* colourButton = new QPushButton(QStringLiteral("Colour..."), &dialog);
    // The button's text is drawn in the chosen colour as a preview, and it is painted again after
    // each new choice.
    auto paint = [colourButton, &chosenColour] {
        colourButton->setStyleSheet(QStringLiteral("QPushButton { color: %1; }").arg(chosenColour.name()));
    };
    paint();
    QObject::connect(colourButton, &QPushButton::clicked, &dialog, [&] {
        const QColor c = QColorDialog::getColor(chosenColour, &dialog);
        // An invalid colour means the colour dialog was cancelled, and the previous choice stays.
        if (c.isValid()) chosenColour = c, paint();
    });
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, &dialog);
    QObject::connect(buttons, &QDialogButtonBox::accepted, &dialog, &QDialog::accept);
    QObject::connect(buttons, &QDialogButtonBox::rejected, &dialog, &QDialog::reject);
    auto* row = new QHBoxLayout;
    row->addWidget(colourButton);
    row->addStretch();
    row->addWidget(buttons);
    auto* layout = new QVBoxLayout(&dialog);
    layout->addWidget(fonts);
    layout->addLayout(row);
    if (dialog.exec() != QDialog::Accepted) return false;
    // The font is read from the embedded dialog while it still exists; it is destroyed with the
    // outer dialog when this scope ends.
    font = fonts->currentFont();
    *colour = chosenColour;
    return true;
}

bool QtColourChooser::choose(QWidget* owner, QColor& colour) {
    const QColor chosen = QColorDialog::getColor(colour, owner);
    // QColorDialog returns an invalid colour on cancel, so the caller's colour is overwritten only
    // when a colour is picked.
    if (!chosen.isValid()) return false;
    colour = chosen;
    return true;
}
