/*
 * Shows a row of checkable tool buttons inside a scroll area whose scroll bars are hidden, with
 * two arrow buttons that step the view sideways. setCaptions grows or shrinks the set of buttons
 * at its end, so each button's group id stays equal to its position, and button, caption, press
 * and pressedIndex all rely on that. After any change to captions, font or size, relayout gives
 * the inner strip the summed width of its buttons and shows the arrows only when the strip
 * overflows. Left clicks reach callers through the group's idClicked. Right clicks leave through
 * queued or deferred signals, so a handler may rebuild the bar.
 */
#include "views/SubcategoryBar.h"

#include <QButtonGroup>
#include <QHBoxLayout>
#include <QMouseEvent>
#include <QScrollArea>
#include <QScrollBar>
#include <QTimer>
#include <QToolButton>

SubcategoryBar::SubcategoryBar(QWidget* parent) : QWidget(parent) {
    // The arrow buttons and the strip are also 23 pixels high, and the buttons inside the strip
    // are 22.
    setFixedHeight(23);
    m_scroll = new QScrollArea(this);
    m_scroll->setFocusPolicy(Qt::NoFocus); // the buttons take the focus, not the area around them
    m_scroll->setFrameShape(QFrame::NoFrame);
    m_scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_scroll->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // Not resizable: the scroll area leaves the strip at the fixed size relayout gives it, so a
    // wide strip overflows the viewport and is scrolled instead of squeezed.
    m_scroll->setWidgetResizable(false);
    m_scroll->viewport()->setAutoFillBackground(false);
    m_strip = new QWidget;
    m_strip->setAutoFillBackground(false);
    // The pressed button stands out as the selected tab does: the palette's base with its text and
    // the highlight along its foot.
    m_strip->setStyleSheet(QStringLiteral(
        "QToolButton { color: palette(button-text); background-color: palette(button); border: 1px solid "
        "palette(mid); padding: 0px 4px; } QToolButton:checked { color: palette(text); background-color: "
        "palette(base); border-bottom: 3px solid palette(highlight); }"));
    m_layout = new QHBoxLayout(m_strip);
    m_layout->setContentsMargins(1, 0, 1, 0);
    m_layout->setSpacing(0);
    m_scroll->setWidget(m_strip);
    // The viewport and the strip are both filtered, so a right press on empty space beside or past
    // the buttons reaches eventFilter.
    m_scroll->viewport()->installEventFilter(this);
    m_strip->installEventFilter(this);

    m_group = new QButtonGroup(this);
    // Exclusive, so checking one button unchecks the others and pressedIndex can find at most one.
    m_group->setExclusive(true);
    // idClicked carries the id given in addButton, which setCaptions makes equal to the button's
    // position.
    connect(m_group, &QButtonGroup::idClicked, this, &SubcategoryBar::buttonClicked);

    // Each click moves the scroll bar by direction × 40, e.g. the left arrow turns 100 into 60;
    // the scroll bar clamps the result to its range, and auto-repeat keeps stepping while the
    // arrow is held.
    auto arrow = [this](Qt::ArrowType type, int direction) {
        auto* b = new QToolButton(this);
        b->setArrowType(type);
        // Both arrows together take 28 pixels, the width relayout adds back when it decides
        // whether to scroll.
        b->setFixedSize(14, 23);
        b->setAutoRepeat(true);
        connect(b, &QToolButton::clicked, this, [this, direction] {
            QScrollBar* bar = m_scroll->horizontalScrollBar();
            bar->setValue(bar->value() + direction * 40);
        });
        return b;
    };
    m_left = arrow(Qt::LeftArrow, -1);
    m_right = arrow(Qt::RightArrow, 1);
    // The scroll area takes all spare width (stretch 1), and the arrows sit at the right end.
    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(m_scroll, 1);
    layout->addWidget(m_left);
    layout->addWidget(m_right);
    // With no buttons yet, the strip is 2 pixels wide and the arrows stay hidden.
    relayout();
}

void SubcategoryBar::setCaptions(const QStringList& captions) {
    // Buttons go from the last one down, so those that remain keep ids 0..n-1 matching their
    // positions.
    while (count() > captions.size()) {
        // A button may be going from inside its own event: it is deleted once that has returned.
        QAbstractButton* b = button(count() - 1);
        m_group->removeButton(b);
        m_layout->removeWidget(b);
        // Hidden at once so that it leaves the screen before the deferred deletion.
        b->hide();
        b->deleteLater();
    }
    while (count() < captions.size()) {
        auto* b = new QToolButton(m_strip);
        b->setCheckable(true);
        b->setAutoRaise(false);
        b->setFixedHeight(22);
        b->setToolTip(QStringLiteral("Right-click it to rename the subcategory"));
        b->setContextMenuPolicy(Qt::CustomContextMenu);
        // Read before addButton, so the new id equals the current count, which is the button's
        // position; the lambda keeps that index.
        const int index = count();
        // The rename it runs may rebuild the bar: it runs once the click has been delivered.
        connect(
            b, &QWidget::customContextMenuRequested, this, [this, index] { emit buttonRightClicked(index); },
            Qt::QueuedConnection);
        // A default-constructed m_font means setButtonFont was never called, and the button keeps
        // the font it inherits.
        if (m_font != QFont()) b->setFont(m_font);
        m_group->addButton(b, index);
        m_layout->addWidget(b);
    }
    // Only the texts change, so buttons that already existed keep their checked state.
    for (int i = 0; i < captions.size(); ++i)
        button(i)->setText(captions[i]);
    relayout();
}

int SubcategoryBar::count() const {
    return int(m_group->buttons().size());
}

QAbstractButton* SubcategoryBar::button(int index) const {
    // Null for an id that is not in the group, such as -1 or count(); caption and press rely on
    // that.
    return m_group->button(index);
}

QString SubcategoryBar::caption(int index) const {
    QAbstractButton* b = button(index);
    return b ? b->text() : QString();
}

int SubcategoryBar::pressedIndex() const {
    // A linear scan in id order; it returns -1 when nothing is checked, e.g. before any press.
    for (int i = 0; i < count(); ++i)
        if (button(i)->isChecked()) return i;
    return -1;
}

void SubcategoryBar::press(int index) {
    // An index outside the group does nothing. setChecked does not emit clicked, so buttonClicked
    // is not emitted here.
    if (QAbstractButton* b = button(index)) b->setChecked(true);
}

int SubcategoryBar::stripWidth() const {
    return m_strip->width();
}

void SubcategoryBar::setButtonFont(const QFont& font) {
    m_font = font;
    for (QAbstractButton* b : m_group->buttons())
        b->setFont(font);
    relayout();
}

void SubcategoryBar::setBackground(const QColor& colour) {
    // An invalid colour leaves the palette and the background as they were.
    if (!colour.isValid()) return;
    QPalette p = palette();
    p.setColor(QPalette::Window, colour);
    setPalette(p);
    // Without auto-fill, the Window colour set above would not be painted behind the bar.
    setAutoFillBackground(true);
}

void SubcategoryBar::relayout() {
    // The strip is exactly as wide as its buttons plus 2 pixels.
    int sum = 0;
    for (QAbstractButton* b : m_group->buttons()) {
        // adjustSize brings each button up to date with its new text or font before its hint is
        // summed.
        b->adjustSize();
        sum += b->sizeHint().width();
    }
    // Invalidated so the strip's layout places the buttons again at their new widths.
    m_layout->invalidate();
    m_strip->setFixedSize(sum + 2, 23);
    // The arrows' 28 pixels are added back while they show, so the test always compares against
    // the area's arrow-free width. E.g. with a strip 302 wide in a 320-pixel bar, the area is 320
    // with the arrows hidden, and 292 + 28 with them shown; either way the result is no scrolling,
    // so the arrows do not flicker on and off.
    const bool scrolls = sum + 2 > m_scroll->width() + (m_left->isVisible() ? 28 : 0);
    m_left->setVisible(scrolls);
    m_right->setVisible(scrolls);
}

// A new width can change whether the strip overflows, so the arrows are decided again.
void SubcategoryBar::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    relayout();
}

bool SubcategoryBar::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::MouseButtonPress) {
        // The press may come from the viewport or the strip, so its global position is mapped into
        // strip coordinates. childAt then yields a button, or null over empty space.
        auto* me = static_cast<QMouseEvent*>(event);
        // A right click on a button is that button's (its rename); only the empty strip edits the
        // Categories.
        const QWidget* under = m_strip->childAt(m_strip->mapFromGlobal(me->globalPosition().toPoint()));
        // Left presses and presses on a button pass through to normal handling.
        if (me->button() == Qt::RightButton && !qobject_cast<const QAbstractButton*>(under)) {
            const QPoint at = me->globalPosition().toPoint();
            // Emitted from a zero-delay timer, so a slot that rebuilds the bar runs only after
            // this press has been delivered; returning true consumes the press.
            QTimer::singleShot(0, this, [this, at] { emit emptyRightClicked(at); });
            return true;
        }
    }
    return QWidget::eventFilter(watched, event);
}
