#include "views/TabStrip.h"

#include "views/FlowLayout.h"

#include <QButtonGroup>
#include <QEvent>
#include <QMouseEvent>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>

TabStrip::TabStrip(QWidget* parent) : QWidget(parent) {
    m_tabArea = new QWidget(this);
    m_tabArea->setObjectName(QStringLiteral("tabArea"));
    auto* flow = new FlowLayout(m_tabArea);
    flow->setContentsMargins(2, 2, 2, 0);
    QSizePolicy sp(QSizePolicy::Preferred, QSizePolicy::Preferred);
    sp.setHeightForWidth(true);
    m_tabArea->setSizePolicy(sp);
    m_tabArea->installEventFilter(this);
    m_group = new QButtonGroup(this);
    m_group->setExclusive(true);
    connect(m_group, &QButtonGroup::idClicked, this, [this](int id) {
        if (id == m_current) return;
        m_current = id;
        restyle();
        emit currentChanged(id);
    });

    auto* frame = new QWidget(this);
    frame->setObjectName(QStringLiteral("tabPage"));
    m_content = new QVBoxLayout(frame);
    m_content->setContentsMargins(0, 0, 0, 0);
    m_content->setSpacing(0);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(m_tabArea);
    layout->addWidget(frame, 1);
}

int TabStrip::addTab(const QString& caption) {
    auto* b = new QToolButton(m_tabArea);
    b->setText(caption);
    // A name far longer than a Category holds (written by another tool) is cut short on its tab
    // rather than widening the window past the screen; its tip shows it whole.
    b->setMaximumWidth(b->fontMetrics().averageCharWidth() * 80);
    b->setToolTip(caption.size() > 60 ? caption : QString());
    b->setCheckable(true);
    b->setAutoRaise(false);
    b->installEventFilter(this);
    const int index = count();
    m_group->addButton(b, index);
    m_tabArea->layout()->addWidget(b);
    if (m_current < 0) m_current = index;
    restyle();
    m_tabArea->updateGeometry();
    return index;
}

void TabStrip::clear() {
    // A tab may be clearing itself from inside its own event (a right click that renamed a
    // Category): it goes once that event has returned.
    for (QAbstractButton* b : m_group->buttons()) {
        m_group->removeButton(b);
        m_tabArea->layout()->removeWidget(b);
        b->hide();
        b->deleteLater();
    }
    m_current = -1;
    m_tabArea->updateGeometry();
}

int TabStrip::count() const {
    return int(m_group->buttons().size());
}

QAbstractButton* TabStrip::tabButton(int index) const {
    return m_group->button(index);
}

QString TabStrip::caption(int index) const {
    QAbstractButton* b = tabButton(index);
    return b ? b->text() : QString();
}

QStringList TabStrip::captions() const {
    QStringList out;
    for (int i = 0; i < count(); ++i)
        out << caption(i);
    return out;
}

void TabStrip::setCurrentIndex(int index) {
    if (index < -1 || index >= count()) return;
    m_current = index;
    restyle();
}

void TabStrip::setTabFonts(const QFont& active, const QColor& activeColour, const QFont& inactive,
                           const QColor& inactiveColour) {
    m_activeFont = active;
    m_inactiveFont = inactive;
    m_activeColour = activeColour;
    m_inactiveColour = inactiveColour;
    restyle();
}

QPair<QColor, QColor> TabStrip::tabColours(int index) const {
    const QPalette& p = palette();
    if (index == m_current)
        return {m_activeColour.isValid() ? m_activeColour : p.color(QPalette::Text), p.color(QPalette::Base)};
    return {m_inactiveColour.isValid() ? m_inactiveColour : p.color(QPalette::ButtonText),
            p.color(QPalette::Button)};
}

void TabStrip::restyle() {
    const QPalette& p = palette();
    for (int i = 0; i < count(); ++i) {
        QAbstractButton* b = tabButton(i);
        const bool on = i == m_current;
        b->setChecked(on);
        b->setFont(on ? m_activeFont : m_inactiveFont);
        const auto [text, back] = tabColours(i);
        // The selected tab stands out by its light face and the highlight along its top.
        b->setStyleSheet(
            QStringLiteral("QToolButton { color: %1; background-color: %2; border: 1px solid %3; "
                           "border-top: %4px solid %5; border-bottom: none; padding: 2px 6px; }")
                .arg(text.name(QColor::HexArgb), back.name(QColor::HexArgb), p.color(QPalette::Mid).name(),
                     on ? QStringLiteral("3") : QStringLiteral("1"),
                     (on ? p.color(QPalette::Highlight) : p.color(QPalette::Mid)).name()));
    }
}

void TabStrip::changeEvent(QEvent* event) {
    QWidget::changeEvent(event);
    // A new desktop palette (a dark theme, say) recolours the tabs.
    if (event->type() == QEvent::PaletteChange) restyle();
}

bool TabStrip::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::MouseButtonPress) {
        auto* me = static_cast<QMouseEvent*>(event);
        if (me->button() == Qt::RightButton) {
            // The editor it opens may rebuild the tabs: it opens once this press has been delivered.
            const QPoint at = me->globalPosition().toPoint();
            QTimer::singleShot(0, this, [this, at] { emit rightClicked(at); });
            return true;
        }
    }
    return QWidget::eventFilter(watched, event);
}
