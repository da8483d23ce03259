#pragma once

#include <QRect>
#include <QString>

class QWidget;

enum class MsgIcon { Error, Warning, Information, Confirmation };
enum class MsgButtons { Ok, YesNo };
enum class MsgAnswer { Ok, Yes, No };

// Where a message box of the given size stands: centred over the raising window (left = window
// left + (window width - box width) / 2, truncated toward zero, negative becomes 0; likewise the
// top), or centred on the screen when no window raises it.
QPoint messageBoxPosition(const QRect* window, QSize box, const QRect& screen);

// Every message box of the program goes through this service; tests replace it.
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
