#pragma once

#include <QWidget>

// Turns a window's "stay on top" on or off where it stands. The change makes the window anew, and a
// window made anew would otherwise take its frame's corner as the corner of its area, creeping up
// and left by the frame at every change.
inline void setStayOnTop(QWidget* window, bool on) {
    if (!window || bool(window->windowFlags() & Qt::WindowStaysOnTopHint) == on) return;
    const bool visible = window->isVisible();
    const QRect area = window->geometry();
    window->setWindowFlag(Qt::WindowStaysOnTopHint, on);
    window->setGeometry(area);
    if (visible) window->show();
}
