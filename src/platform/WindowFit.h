#pragma once

class QWidget;
class QString;

namespace WindowFit {

// The caption the window manager shows for a window: its title and the program's name.
QString caption(const QWidget& window);

// Makes a dialog at least as large as its whole texts need (its layout's size hint) and wide enough
// for its caption beside the window manager's buttons, within the screen; its own size, when larger,
// stays a minimum.
void fit(QWidget& dialog);

} // namespace WindowFit
