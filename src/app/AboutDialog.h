#pragma once

#include <QDialog>
#include <functional>

// The about window: product line, support and web-site lines, and a close button.
class AboutDialog : public QDialog {
    Q_OBJECT
  public:
    explicit AboutDialog(QWidget* parent = nullptr);
    // Runs when F1 is pressed in the window.
    std::function<void()> help;

  protected:
    void keyPressEvent(QKeyEvent* event) override;
};
