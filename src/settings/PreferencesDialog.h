/*
 * Declares the Preferences dialog, which edits a private copy of Settings and hands the edited
 * copy back through result. The row enums double as array indices for the per-row samples, colour
 * boxes and working values, with FontRows and ColourRows as the counts. The public accessors
 * expose the controls, and changeFont and changeColour can be called directly to run a chooser for
 * one row.
 */
#pragma once

#include "settings/Settings.h"

#include <QDialog>

class ColourChooser;
class DialogHost;
class FontChooser;
class QCheckBox;
class QComboBox;
class QFrame;
class QLineEdit;
class QRadioButton;
class QSpinBox;
class QTabWidget;

// "Preferences": the fonts, colours, sort order, columns, tray limits and after-login choices of the
// current user. It works on a copy of the settings; the caller takes result() after "&Apply".
class PreferencesDialog : public QDialog {
    Q_OBJECT
  public:
    // Tab indices, in the order the constructor adds the pages; the dialog opens on FontPage.
    enum Page { FontPage, ColorPage, ShowPage, MenuPage, OtherPage };
    // The last member of each enum is the row count and sizes the arrays below. Rows must stay in
    // the order of the page labels.
    enum FontRow { ActiveFont, NoactiveFont, SubcategoryFont, RatingFont, TitleFont, FontRows };
    enum ColourRow { ToolColour, LabelColour, GridColour, SubscribedColour, MarkedColour, ColourRows };

    // The choosers are held by reference and must outlive the dialog; settings is copied into m_s.
    PreferencesDialog(const Settings& settings, FontChooser& fonts, ColourChooser& colours,
                      QWidget* parent = nullptr);

    // The settings as the controls hold them now.
    Settings result() const;

    void changeFont(FontRow row);
    void changeColour(ColourRow row);

    QTabWidget* pages() const { return m_pages; }
    QLineEdit* sample(FontRow row) const { return m_samples[row]; }
    QFrame* colourBox(ColourRow row) const { return m_boxes[row]; }
    // Valid indices are 0 to 2 here, in kFields order, and 0 to 1 for order, where 0 is ascending
    // and 1 is descending.
    QRadioButton* sortBy(int index) const { return m_sort[index]; }
    QRadioButton* order(int index) const { return m_order[index]; }
    QCheckBox* ratingShown() const { return m_ratingShown; }
    QCheckBox* contentShown() const { return m_contentShown; }
    QCheckBox* descriptionShown() const { return m_desShown; }
    QSpinBox* ratingWidth() const { return m_ratingWidth; }
    QSpinBox* titleWidth() const { return m_titleWidth; }
    QSpinBox* contentWidth() const { return m_contentWidth; }
    QSpinBox* descriptionWidth() const { return m_desWidth; }
    QSpinBox* trayWidth() const { return m_bWidth; }
    QSpinBox* trayCount() const { return m_bNumber; }
    QCheckBox* afterLogin() const { return m_lastRecord; }
    QSpinBox* afterLoginCount() const { return m_latest; }
    QCheckBox* browseSubscribed() const { return m_autoOpen; }
    QCheckBox* descriptionHint() const { return m_note; }
    QComboBox* rowSpacing() const { return m_grid; }
    QSpinBox* toolBandCount() const { return m_ieNumber; }

  private:
    QWidget* fontPage();
    QWidget* colourPage();
    QWidget* showPage();
    QWidget* menuPage();
    QWidget* otherPage();
    void fill();
    void showSample(FontRow row);
    void showColour(ColourRow row);

    Settings m_s;
    FontChooser& m_fonts;
    ColourChooser& m_colours;
    QTabWidget* m_pages;
    FontSetting m_font[FontRows];
    // Kept apart from m_font because the subcategory's italic flag is a setting of its own; the
    // default holds only until fill runs.
    bool m_italic = true; // the subcategory font's style
    // Stored colour values of the colour rows, edited by changeColour and read by result.
    quint32 m_colour[ColourRows] = {};
    QLineEdit* m_samples[FontRows] = {};
    QFrame* m_boxes[ColourRows] = {};
    QRadioButton *m_sort[3] = {}, *m_order[2] = {};
    QCheckBox *m_ratingShown, *m_titleShown, *m_contentShown, *m_desShown;
    QSpinBox *m_ratingWidth, *m_titleWidth, *m_contentWidth, *m_desWidth;
    QSpinBox *m_bWidth, *m_bNumber, *m_latest, *m_ieNumber;
    QCheckBox *m_lastRecord, *m_autoOpen, *m_note;
    QComboBox* m_grid;
};
