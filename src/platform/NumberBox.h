#pragma once

#include <QSpinBox>

// A number box of a fixed range: a value typed beyond either end becomes that end when the box is
// left (999 typed into 1-200 is 200, not the 99 that a plain box keeps by dropping the last digit).
class NumberBox : public QSpinBox {
  public:
    NumberBox(int low, int high, QWidget* parent = nullptr) : QSpinBox(parent) {
        setRange(low, high);
        setCorrectionMode(QAbstractSpinBox::CorrectToNearestValue);
    }

  protected:
    QValidator::State validate(QString& text, int& pos) const override {
        const QValidator::State state = QSpinBox::validate(text, pos);
        if (state != QValidator::Invalid) return state;
        bool ok = false;
        locale().toLongLong(cleaned(text), &ok);
        return ok ? QValidator::Intermediate : QValidator::Invalid;
    }
    void fixup(QString& text) const override {
        bool ok = false;
        const qlonglong value = locale().toLongLong(cleaned(text), &ok);
        if (ok) text = textFromValue(int(qBound(qlonglong(minimum()), value, qlonglong(maximum()))));
    }

  private:
    QString cleaned(QString text) const {
        if (!prefix().isEmpty() && text.startsWith(prefix())) text.remove(0, prefix().size());
        if (!suffix().isEmpty() && text.endsWith(suffix())) text.chop(suffix().size());
        return text.trimmed();
    }
};
