/*
 * Builds the Preferences dialog and moves values between a Settings copy and its controls. The
 * constructor creates the five tab pages, whose builders store every control pointer in members,
 * and only then calls fill. fill copies m_s into the controls and into the working arrays m_font,
 * m_italic and m_colour. The "..." buttons call changeFont and changeColour, which edit those
 * arrays through the choosers and redraw one sample or colour box. result starts again from m_s
 * and overwrites each field from the controls and arrays, so fields the dialog has no control for
 * come through unchanged.
 */
#include "settings/PreferencesDialog.h"

#include "platform/Choosers.h"
#include "platform/NumberBox.h"
#include "settings/Palette.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFrame>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QTabWidget>
#include <QToolButton>
#include <QVBoxLayout>

namespace {
// A number box of a fixed range: a value put in or typed is brought to the nearest bound.
QSpinBox* numberBox(QWidget* parent, int low, int high) {
    // NumberBox converts to QSpinBox here, so the members and the row lambda in showPage use only
    // the QSpinBox interface.
    return new NumberBox(low, high, parent);
}

// Holds the Settings field values in the order of the sort radio buttons: index i of kFields goes
// with m_sort[i] in both fill and result.
const char* const kFields[3] = {"mylevel", "name", "number"};
} // namespace

PreferencesDialog::PreferencesDialog(const Settings& settings, FontChooser& fonts, ColourChooser& colours,
                                     QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint), m_s(settings), m_fonts(fonts),
      m_colours(colours) {
    setWindowTitle(QStringLiteral("Preferences"));
    m_pages = new QTabWidget(this);
    m_pages->addTab(fontPage(), QStringLiteral("Font"));
    m_pages->addTab(colourPage(), QStringLiteral("Color"));
    m_pages->addTab(showPage(), QStringLiteral("Show"));
    m_pages->addTab(menuPage(), QStringLiteral("Menu"));
    m_pages->addTab(otherPage(), QStringLiteral("Other"));
    auto* apply = new QPushButton(QStringLiteral("&Apply"), this);
    apply->setDefault(true);
    auto* close = new QPushButton(QStringLiteral("Cl&ose"), this);
    // Neither button changes any settings; accept and reject only end the dialog with a result
    // code.
    connect(apply, &QPushButton::clicked, this, &QDialog::accept);
    connect(close, &QPushButton::clicked, this, &QDialog::reject);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(apply);
    buttons->addWidget(close);
    auto* all = new QVBoxLayout(this);
    all->addWidget(m_pages, 1);
    all->addLayout(buttons);
    // fill needs every control built by the page builders above; the plain control pointers are
    // unset until then.
    fill();
    m_pages->setCurrentIndex(FontPage);
    // The dialog never shrinks below 312 by 321, but it grows to its size hint when the pages need
    // more room, and then stays fixed.
    setFixedSize(QSize(312, 321).expandedTo(sizeHint()));
}

QWidget* PreferencesDialog::fontPage() {
    auto* page = new QWidget;
    auto* g = new QGridLayout(page);
    const char* labels[FontRows] = {"Active Category", "Noactive Category", "Subcategory Button",
                                    "Site Rating Column", "Site Title Column"};
    // Row r is FontRow r, so labels must follow the enum's order. Each sample is read-only and
    // only displays the font.
    for (int row = 0; row < FontRows; ++row) {
        g->addWidget(new QLabel(QLatin1String(labels[row]), page), row, 0);
        m_samples[row] = new QLineEdit(QStringLiteral("Sample"), page);
        m_samples[row]->setReadOnly(true);
        g->addWidget(m_samples[row], row, 1);
        auto* change = new QToolButton(page);
        change->setText(QStringLiteral("..."));
        change->setToolTip(QStringLiteral("Change Font..."));
        g->addWidget(change, row, 2);
        // row is captured by value, so each button keeps its own row after the loop ends.
        connect(change, &QToolButton::clicked, this, [this, row] { changeFont(FontRow(row)); });
    }
    g->setRowStretch(FontRows, 1);
    return page;
}

QWidget* PreferencesDialog::colourPage() {
    auto* page = new QWidget;
    auto* g = new QGridLayout(page);
    const char* labels[ColourRows] = {"Main Tool  Bar", "Subcategory  Bar", "Grid Background",
                                      "Site Subscribed", "Site Marked"};
    for (int row = 0; row < ColourRows; ++row) {
        g->addWidget(new QLabel(QLatin1String(labels[row]), page), row, 0);
        m_boxes[row] = new QFrame(page);
        m_boxes[row]->setFrameStyle(QFrame::Panel | QFrame::Sunken);
        m_boxes[row]->setMinimumSize(80, 20);
        // Without auto fill the frame would not paint the Window colour that showColour sets.
        m_boxes[row]->setAutoFillBackground(true);
        g->addWidget(m_boxes[row], row, 1);
        auto* change = new QToolButton(page);
        change->setText(QStringLiteral("..."));
        change->setToolTip(QStringLiteral("Change Color..."));
        g->addWidget(change, row, 2);
        connect(change, &QToolButton::clicked, this, [this, row] { changeColour(ColourRow(row)); });
    }
    g->setRowStretch(ColourRows, 1);
    return page;
}

QWidget* PreferencesDialog::showPage() {
    auto* page = new QWidget;
    auto* sort = new QGroupBox(QStringLiteral("Sort by"), page);
    auto* sortLayout = new QVBoxLayout(sort);
    const char* sortLabels[3] = {"Web Site Rating", "Title (Alphabetical)", "Times site vistited"};
    for (int i = 0; i < 3; ++i)
        sortLayout->addWidget(m_sort[i] = new QRadioButton(QLatin1String(sortLabels[i]), sort));
    auto* order = new QGroupBox(QStringLiteral("Order "), page);
    auto* orderLayout = new QVBoxLayout(order);
    orderLayout->addWidget(m_order[0] = new QRadioButton(QStringLiteral("Ascending"), order));
    orderLayout->addWidget(m_order[1] = new QRadioButton(QStringLiteral("Descending"), order));
    auto* columns = new QGroupBox(QStringLiteral("Columns to be displayed"), page);
    auto* c = new QGridLayout(columns);
    auto row = [&](int r, QCheckBox*& box, const char* label, QSpinBox*& width, int low, int high) {
        box = new QCheckBox(QLatin1String(label), columns);
        width = numberBox(columns, low, high);
        c->addWidget(box, r, 0);
        c->addWidget(new QLabel(QStringLiteral("Column Width:"), columns), r, 1);
        c->addWidget(width, r, 2);
        // Unchecking a column disables its width box, but result still saves that width.
        connect(box, &QCheckBox::toggled, width, &QWidget::setEnabled);
    };
    // A stored rating width of 10 shows as 20 in its box, and result then returns 20; the other
    // columns use the range 50 to 800.
    row(0, m_ratingShown, "Site Rating", m_ratingWidth, 20, 100);
    row(1, m_titleShown, "Site Title", m_titleWidth, 50, 800);
    row(2, m_contentShown, "Content", m_contentWidth, 50, 800);
    row(3, m_desShown, "Description", m_desWidth, 50, 800);
    auto* top = new QHBoxLayout;
    top->addWidget(sort);
    top->addWidget(order);
    auto* l = new QVBoxLayout(page);
    l->addLayout(top);
    l->addWidget(columns);
    l->addStretch();
    return page;
}

QWidget* PreferencesDialog::menuPage() {
    auto* page = new QWidget;
    auto* l = new QVBoxLayout(page);
    l->addWidget(new QLabel(
        QStringLiteral("Characters of a site title which display on\nsystem tray menu is no more than"),
        page));
    // The tray limits are 15 to 300 characters per title and 1 to 200 titles.
    l->addWidget(m_bWidth = numberBox(page, 15, 300));
    l->addWidget(new QLabel(
        QStringLiteral("Number of the sites title which display on\nsystem tray menu is no more than"),
        page));
    l->addWidget(m_bNumber = numberBox(page, 1, 200));
    l->addStretch();
    return page;
}

QWidget* PreferencesDialog::otherPage() {
    auto* page = new QWidget;
    auto* after = new QGroupBox(QStringLiteral("After Login"), page);
    auto* a = new QGridLayout(after);
    a->addWidget(m_lastRecord = new QCheckBox(QStringLiteral("Automatically display recently"), after), 0, 0);
    a->addWidget(m_latest = numberBox(after, 1, 200), 0, 1);
    a->addWidget(new QLabel(QStringLiteral("bookmarks visited in Search Result"), after), 1, 0, 1, 2);
    a->addWidget(m_autoOpen = new QCheckBox(QStringLiteral("Auto browse all subscribed bookmarks"), after), 2,
                 0, 1, 2);
    m_note = new QCheckBox(QStringLiteral("Display bookmark description in Hint"), page);
    m_grid = new QComboBox(page);
    // The item index is the stored grid value: 0 Wide, 1 Normal, 2 Narrow, which gridRowHeight
    // maps to 19, 16 and 14.
    m_grid->addItems({QStringLiteral("Wide"), QStringLiteral("Normal"), QStringLiteral("Narrow")});
    auto* l = new QVBoxLayout(page);
    l->addWidget(after);
    l->addWidget(m_note);
    auto* spacing = new QHBoxLayout;
    spacing->addWidget(new QLabel(QStringLiteral("Row spacing of bookmarks:"), page));
    spacing->addWidget(m_grid);
    l->addLayout(spacing);
    l->addWidget(new QLabel(
        QStringLiteral("Maximum bookmarks searched in Microsoft\nInternet Explorer browser toolbar:"), page));
    l->addWidget(m_ieNumber = numberBox(page, 1, 90));
    l->addStretch();
    return page;
}

void PreferencesDialog::fill() {
    for (int i = 0; i < 3; ++i)
        if (m_s.field == QLatin1String(kFields[i])) m_sort[i]->setChecked(true);
    // A field that matches no entry of kFields falls back to the rating. Index 0 needs no test,
    // because if it matched it is already checked.
    if (!m_sort[1]->isChecked() && !m_sort[2]->isChecked()) m_sort[0]->setChecked(true);
    // Any order other than "desc", including an empty one, shows as ascending.
    m_order[m_s.order == QLatin1String("desc") ? 1 : 0]->setChecked(true);
    // An out-of-range grid such as 5 leaves the combo with no current item, and result then keeps
    // m_s.grid.
    m_grid->setCurrentIndex(m_s.grid >= 0 && m_s.grid <= 2 ? m_s.grid : -1);
    m_colour[ToolColour] = m_s.toolColour;
    m_colour[LabelColour] = m_s.labelColour;
    m_colour[GridColour] = m_s.gridColour;
    m_colour[SubscribedColour] = m_s.subscribeColour;
    m_colour[MarkedColour] = m_s.markColour;
    for (int r = 0; r < ColourRows; ++r)
        showColour(ColourRow(r));
    m_font[ActiveFont] = m_s.active;
    m_font[NoactiveFont] = m_s.noactive;
    // The subcategory row is built from three separate settings fields. Whatever colour it holds
    // is never shown, edited or saved.
    m_font[SubcategoryFont] = {m_s.subFontName, 0, m_s.subFontSize};
    m_italic = m_s.subItalic;
    m_font[RatingFont] = m_s.level;
    m_font[TitleFont] = m_s.site;
    for (int r = 0; r < FontRows; ++r)
        showSample(FontRow(r));
    // A hidden column shows the width it would take.
    m_ratingShown->setChecked(m_s.ratingVisible);
    m_ratingWidth->setValue(m_s.ratingVisible ? m_s.ratingWidth : 40);
    // The title column cannot be hidden: its box is always checked and disabled.
    m_titleShown->setChecked(true);
    m_titleShown->setEnabled(false);
    m_titleWidth->setValue(m_s.titleWidth);
    m_contentShown->setChecked(m_s.contentVisible);
    m_contentWidth->setValue(m_s.contentVisible ? m_s.contentWidth : 200);
    m_desShown->setChecked(m_s.desVisible);
    m_desWidth->setValue(m_s.desVisible ? m_s.desWidth : 200);
    // setChecked emits toggled only when the state changes, and every box starts unchecked.
    // Without these lines, a column stored as hidden would leave its width box enabled.
    m_ratingWidth->setEnabled(m_ratingShown->isChecked());
    m_contentWidth->setEnabled(m_contentShown->isChecked());
    m_desWidth->setEnabled(m_desShown->isChecked());
    m_autoOpen->setChecked(m_s.autoOpenSite);
    m_note->setChecked(m_s.note);
    m_lastRecord->setChecked(m_s.lastRecord);
    m_latest->setValue(m_s.latest);
    m_bWidth->setValue(m_s.bWidth);
    m_bNumber->setValue(m_s.bNumber);
    m_ieNumber->setValue(m_s.ieBookmarksNumber);
}

void PreferencesDialog::showSample(FontRow row) {
    // Builds the font as toQFont does, adding the italic flag for the subcategory row.
    const FontSetting& f = m_font[row];
    QFont font(f.name);
    if (f.size > 0) font.setPointSize(f.size);
    if (row == SubcategoryFont) font.setItalic(m_italic);
    m_samples[row]->setFont(font);
    // The sample shows the colour as the main window draws it: the tab colours left as they come are
    // the desktop's text colour, the rating's red is made readable on the background.
    QPalette p = m_samples[row]->palette();
    // Colours come from the dialog's own palette, not the sample's, so a Text colour set on an
    // earlier call never feeds back in.
    const QColor text = palette().color(QPalette::Text);
    QColor shown;
    switch (row) {
    case ActiveFont:
        shown = f.colour == kActiveTabColour ? text : toQColor(f.colour);
        break;
    case NoactiveFont:
        shown = f.colour == kInactiveTabColour ? text : toQColor(f.colour);
        break;
    case RatingFont:
        // Base is the sample box's background. A rating colour the user chose is shown as chosen
        // even when it is hard to read there.
        shown = drawnColour(f.colour, kRatingColour, palette().color(QPalette::Base));
        break;
    case TitleFont:
        shown = toQColor(f.colour);
        break;
    default:
        shown = text;
    }
    // An invalid colour, for example from "clNone" or a system index past 24, falls back to the
    // text colour.
    p.setColor(QPalette::Text, shown.isValid() ? shown : text);
    m_samples[row]->setPalette(p);
}

void PreferencesDialog::showColour(ColourRow row) {
    QPalette p = m_boxes[row]->palette();
    p.setColor(QPalette::Window, toQColor(m_colour[row]));
    m_boxes[row]->setPalette(p);
}

void PreferencesDialog::changeFont(FontRow row) {
    FontSetting& f = m_font[row];
    QFont font(f.name);
    if (f.size > 0) font.setPointSize(f.size);
    if (row == SubcategoryFont) font.setItalic(m_italic);
    QColor colour = toQColor(f.colour);
    // The subcategory row passes no colour pointer, so no colour comes back for it. A cancelled
    // chooser leaves the row unchanged.
    if (!m_fonts.choose(this, font, row == SubcategoryFont ? nullptr : &colour)) return;
    f.name = font.family();
    // pointSize is -1 for a font sized in pixels, and the old size is kept in that case.
    f.size = font.pointSize() > 0 ? font.pointSize() : f.size;
    if (row == SubcategoryFont)
        m_italic = font.italic(); // only italic or plain is kept
    else
        f.colour = fromQColor(colour);
    showSample(row);
}

void PreferencesDialog::changeColour(ColourRow row) {
    QColor c = toQColor(m_colour[row]);
    if (!m_colours.choose(this, c)) return;
    // As with fonts, a system colour accepted unchanged is stored as its current RGB.
    m_colour[row] = fromQColor(c);
    showColour(row);
}

Settings PreferencesDialog::result() const {
    // Starts from m_s so that settings without a control, such as the window position and the
    // password, pass through unchanged.
    Settings s = m_s;
    for (int i = 0; i < 3; ++i)
        if (m_sort[i]->isChecked()) s.field = QLatin1String(kFields[i]);
    if (m_order[0]->isChecked()) s.order = QStringLiteral("asc");
    if (m_order[1]->isChecked()) s.order = QStringLiteral("desc");
    if (m_grid->currentIndex() >= 0) s.grid = m_grid->currentIndex();
    s.toolColour = m_colour[ToolColour];
    s.labelColour = m_colour[LabelColour];
    s.gridColour = m_colour[GridColour];
    s.subscribeColour = m_colour[SubscribedColour];
    s.markColour = m_colour[MarkedColour];
    s.level = m_font[RatingFont];
    s.site = m_font[TitleFont];
    s.active = m_font[ActiveFont];
    s.noactive = m_font[NoactiveFont];
    s.subFontName = m_font[SubcategoryFont].name;
    // The subcategory colour is not saved; only the name, the size and the italic flag go back.
    s.subFontSize = m_font[SubcategoryFont].size;
    s.subItalic = m_italic;
    s.autoOpenSite = m_autoOpen->isChecked();
    s.ratingVisible = m_ratingShown->isChecked();
    // Widths are saved even for hidden columns, although writeSettings writes the content and
    // description widths only when those columns are visible.
    s.ratingWidth = m_ratingWidth->value();
    s.titleWidth = m_titleWidth->value();
    s.contentVisible = m_contentShown->isChecked();
    s.contentWidth = m_contentWidth->value();
    s.desVisible = m_desShown->isChecked();
    s.desWidth = m_desWidth->value();
    s.note = m_note->isChecked();
    s.lastRecord = m_lastRecord->isChecked();
    s.latest = m_latest->value();
    s.bWidth = m_bWidth->value();
    s.bNumber = m_bNumber->value();
    s.ieBookmarksNumber = m_ieNumber->value();
    return s;
}
