/*
 * Declares the choosers that the program uses to ask for a file, a folder, a font or a colour.
 * Each is an abstract interface with an implementation built on Qt dialogs, so callers depend only
 * on the interface and can be given another implementation.
 */
#pragma once

#include <QColor>
#include <QFont>
#include <QString>

class QWidget;

// File, font and colour choosers. Each returns false (or an empty text) when the user cancels.
class FileChooser {
  public:
    virtual ~FileChooser() = default;
    // owner is the parent of the dialog that is shown, and the result is the chosen path.
    virtual QString openFile(QWidget* owner, const QString& caption, const QString& folder,
                             const QString& filter) = 0;
    virtual QString saveFile(QWidget* owner, const QString& caption, const QString& folder,
                             const QString& filter) = 0;
    // start is the folder the chooser opens in, and the result is the chosen folder's path.
    virtual QString folder(QWidget* owner, const QString& caption, const QString& start) = 0;
};

class FontChooser {
  public:
    virtual ~FontChooser() = default;
    // With a colour given, the chooser offers the text colour beside the font.
    virtual bool choose(QWidget* owner, QFont& font, QColor* colour) = 0;
};

class ColourChooser {
  public:
    virtual ~ColourChooser() = default;
    // colour is both the colour the chooser starts from and, on true, the chosen one; on false it
    // is left as it was.
    virtual bool choose(QWidget* owner, QColor& colour) = 0;
};

class QtFileChooser : public FileChooser {
  public:
    QString openFile(QWidget* owner, const QString& caption, const QString& folder,
                     const QString& filter) override;
    QString saveFile(QWidget* owner, const QString& caption, const QString& folder,
                     const QString& filter) override;
    QString folder(QWidget* owner, const QString& caption, const QString& start) override;
};

class QtFontChooser : public FontChooser {
  public:
    bool choose(QWidget* owner, QFont& font, QColor* colour) override;
};

class QtColourChooser : public ColourChooser {
  public:
    bool choose(QWidget* owner, QColor& colour) override;
};
