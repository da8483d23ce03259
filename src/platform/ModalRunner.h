#pragma once

class QDialog;

// Shows a modal dialog and returns its result; tests replace it with a callback that fills the
// dialog's fields and presses a button.
class ModalRunner {
  public:
    virtual ~ModalRunner() = default;
    virtual int run(QDialog& dialog) = 0;
};

class QtModalRunner : public ModalRunner {
  public:
    int run(QDialog& dialog) override;
};
