#pragma once

#include <QString>

// The desktop's text clipboard; tests replace it.
class Clipboard {
  public:
    virtual ~Clipboard() = default;
    virtual void setText(const QString& text) = 0;
    virtual QString text() const = 0;
};

class SystemClipboard : public Clipboard {
  public:
    void setText(const QString& text) override;
    QString text() const override;
};
