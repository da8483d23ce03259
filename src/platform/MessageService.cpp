/*
 * Works out where a message box stands and shows one as a QMessageBox. The text's line breaks are
 * normalised, the icon and offered buttons are mapped onto Qt's, and the box is sized and moved
 * before exec. Qt's result is then mapped back to an answer.
 */
#include "platform/MessageService.h"

#include <QApplication>
#include <QMessageBox>
#include <QScreen>
#include <QWidget>

// Without a window the box is centred on the screen rectangle and is not clamped; only the window
// branch turns negative coordinates into 0.
QPoint messageBoxPosition(const QRect* window, QSize box, const QRect& screen) {
    if (!window)
        return {screen.left() + (screen.width() - box.width()) / 2,
                screen.top() + (screen.height() - box.height()) / 2};
    // C++ integer division truncates toward zero, as the rule wants.
    const int left = window->left() + (window->width() - box.width()) / 2;
    const int top = window->top() + (window->height() - box.height()) / 2;
    // Example: a window at left -50 and 200 wide, with a box 400 wide, gives -50 + (-200)/2 =
    // -150, so the box stands at 0.
    return {left < 0 ? 0 : left, top < 0 ? 0 : top};
}

MsgAnswer QtMessageService::show(QWidget* owner, MsgIcon icon, const QString& text, MsgButtons buttons) {
    QWidget* window = owner ? owner->window() : nullptr;
    QMessageBox box(window);
    box.setWindowTitle(QApplication::applicationDisplayName());
    // The box text keeps its line breaks: a carriage return starts a new line.
    QString shown = text;
    // Pairs are turned into one line feed first, so a carriage return followed by a line feed
    // makes one break, not two.
    shown.replace(QLatin1String("\r\n"), QLatin1String("\n")).replace(QLatin1Char('\r'), QLatin1Char('\n'));
    box.setText(shown);
    switch (icon) {
    case MsgIcon::Error:
        box.setIcon(QMessageBox::Critical);
        break;
    case MsgIcon::Warning:
        box.setIcon(QMessageBox::Warning);
        break;
    case MsgIcon::Information:
        box.setIcon(QMessageBox::Information);
        break;
    case MsgIcon::Confirmation:
        box.setIcon(QMessageBox::Question);
        break;
    case MsgIcon::Plain:
        break;
    }
    QMessageBox::StandardButtons standard;
    if (offers(buttons, MsgAnswer::Ok)) standard |= QMessageBox::Ok;
    if (offers(buttons, MsgAnswer::Yes)) standard |= QMessageBox::Yes;
    if (offers(buttons, MsgAnswer::No)) standard |= QMessageBox::No;
    if (offers(buttons, MsgAnswer::Cancel)) standard |= QMessageBox::Cancel;
    box.setStandardButtons(standard);
    // Escape answers Cancel only when Cancel is offered.
    if (offers(buttons, MsgAnswer::Cancel)) box.setEscapeButton(QMessageBox::Cancel);
    box.adjustSize();
    // A hidden or missing window gives a null frame, so the box is centred on a screen: the
    // window's, else the primary, else a 1024 by 768 area.
    const QRect frame = window && window->isVisible() ? window->frameGeometry() : QRect();
    QScreen* screen = window && window->screen() ? window->screen() : QGuiApplication::primaryScreen();
    const QRect screenRect = screen ? screen->geometry() : QRect(0, 0, 1024, 768);
    box.move(messageBoxPosition(frame.isNull() ? nullptr : &frame, box.sizeHint(), screenRect));
    switch (box.exec()) {
    case QMessageBox::Yes:
        return MsgAnswer::Yes;
    case QMessageBox::No:
        return MsgAnswer::No;
    case QMessageBox::Cancel:
        return MsgAnswer::Cancel;
    case QMessageBox::Ok:
        return MsgAnswer::Ok;
    default:
        // closed by the window manager: the gentlest answer the box offers
        return offers(buttons, MsgAnswer::Cancel) ? MsgAnswer::Cancel
               : offers(buttons, MsgAnswer::No)   ? MsgAnswer::No
                                                  : MsgAnswer::Ok;
    }
}
