#include "platform/WindowFit.h"

#include <QApplication>
#include <QFontMetrics>
#include <QScreen>
#include <QWidget>

namespace WindowFit {

QString caption(const QWidget& window) {
    const QString title = window.windowTitle();
    const QString name = QGuiApplication::applicationDisplayName();
    if (name.isEmpty() || title.contains(name)) return title;
    return title.isEmpty() ? name : title + QStringLiteral(" \u2014 ") + name;
}

void fit(QWidget& dialog) {
    QFont bold = dialog.font();
    bold.setBold(true);
    // The window manager's buttons and frame take about 100 pixels beside the caption.
    const int captionWidth = QFontMetrics(bold).horizontalAdvance(caption(dialog)) + 100;
    QSize need = dialog.sizeHint().expandedTo(dialog.minimumSize());
    need.setWidth(qMax(need.width(), captionWidth));
    if (const QScreen* screen = dialog.screen()) need = need.boundedTo(screen->availableGeometry().size());
    dialog.setMaximumSize(dialog.maximumSize().expandedTo(need));
    dialog.setMinimumSize(need);
    if (dialog.width() < need.width() || dialog.height() < need.height())
        dialog.resize(dialog.size().expandedTo(need));
}

} // namespace WindowFit
