#pragma once

#include <QApplication>
#include <functional>

// The application object. An error that escapes any event handler is shown in an error box with
// an OK button, and the program goes on.
class Application : public QApplication {
  public:
    Application(int& argc, char** argv);
    bool notify(QObject* receiver, QEvent* event) override;

    // Shows an error text; without a reporter the text goes to standard error.
    void setErrorReporter(std::function<void(const QString&)> reporter) { m_reporter = std::move(reporter); }
    void reportError(const QString& message);

  private:
    std::function<void(const QString&)> m_reporter;
    bool m_reporting = false;
};
