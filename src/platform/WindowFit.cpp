/*
 * Gives dialogs a size that holds their contents and their caption, then moves any dialog that
 * grew back inside its screen's available area.
 */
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
    // Example: title "Search" and name "Bookmarks" give "Search — Bookmarks"; a title that already
    // holds the name is kept as it is.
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
    // The maximum is raised before the minimum is set, so the minimum never exceeds it.
    dialog.setMaximumSize(dialog.maximumSize().expandedTo(need));
    dialog.setMinimumSize(need);
    if (dialog.width() < need.width() || dialog.height() < need.height())
        dialog.resize(dialog.size().expandedTo(need));
    // A dialog that grew stays on its screen.
    if (const QScreen* screen = dialog.screen()) {
        const QRect room = screen->availableGeometry();
        const QRect at = dialog.geometry();
        // Example: in a room 0–1919 wide, an 800-wide dialog at x 1500 moves to x 1120; a dialog
        // wider than the room goes to the room's left edge.
        const int x = qBound(room.left(), at.left(), qMax(room.left(), room.right() - at.width() + 1));
        const int y = qBound(room.top(), at.top(), qMax(room.top(), room.bottom() - at.height() + 1));
        if (x != at.left() || y != at.top()) dialog.move(x, y);
    }
}

} // namespace WindowFit
