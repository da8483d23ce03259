#pragma once

#include "host/HostOperations.h"

// The program's automation object "main.myole" on the session bus; a call starts the program when
// it is not running and the bus knows how to start it.
class BusProgram : public HostOperations::Program {
  public:
    QString add(const QString& url, const QString& title) override;
    QString search(const QString& keywords, int status, QList<QPair<QString, QString>>& rows) override;

  private:
    QString reach();
};
