#pragma once

#include <QRect>
#include <QString>

class QWidget;

enum class MsgIcon { Error, Warning, Information, Confirmation, Plain };
enum class MsgAnswer { Ok = 1, Cancel = 2, Yes = 4, No = 8 };
// The buttons a box offers, as a set of answers.
enum class MsgButtons : unsigned {
    Ok = 1,
    Cancel = 2,
    Yes = 4,
    No = 8,
    OkCancel = Ok | Cancel,
    YesNo = Yes | No,
    YesNoCancel = Yes | No | Cancel,
};
// True when a box with these buttons can give this answer.
inline bool offers(MsgButtons buttons, MsgAnswer answer) {
    return (unsigned(buttons) & unsigned(answer)) != 0;
}

// Where a message box of the given size stands: centred over the raising window (left = window
// left + (window width - box width) / 2, truncated toward zero, negative becomes 0; likewise the
// top), or centred on the screen when no window raises it.
QPoint messageBoxPosition(const QRect* window, QSize box, const QRect& screen);

// Shows one message box; the dialog host is the only caller, tests replace it.
class MessageService {
  public:
    virtual ~MessageService() = default;
    virtual MsgAnswer show(QWidget* owner, MsgIcon icon, const QString& text, MsgButtons buttons) = 0;
};

// Shows real modal boxes.
class QtMessageService : public MessageService {
  public:
    MsgAnswer show(QWidget* owner, MsgIcon icon, const QString& text, MsgButtons buttons) override;
};
