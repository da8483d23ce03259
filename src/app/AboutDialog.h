#pragma once

#include <QDialog>
#include <functional>

// The about window: product line, support and web-site lines, and a close button.
class AboutDialog : public QDialog {
    Q_OBJECT
  public:
    explicit AboutDialog(QWidget* parent = nullptr);
};
