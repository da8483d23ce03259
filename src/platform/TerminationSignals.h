#pragma once

#include <QObject>

class QSocketNotifier;

// The end of the desktop session reaches a program as SIGTERM (or SIGHUP when its terminal goes);
// both arrive here as a signal on the window thread, so that the program can end as Exit ends it.
class TerminationSignals : public QObject {
    Q_OBJECT
  public:
    explicit TerminationSignals(QObject* parent = nullptr);
    ~TerminationSignals() override;

  signals:
    void terminationRequested();

  private:
    QSocketNotifier* m_notifier = nullptr;
};
