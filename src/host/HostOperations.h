#pragma once

#include <QByteArray>
#include <QList>
#include <QPair>
#include <QString>

class RegistryStore;

// What the browser extension asks of the program, one JSON object per message, and the answers:
//   {"op":"add","url":...,"title":...}     -> {"ok":true}
//   {"op":"search","keywords":...,"status":n}    -> {"ok":true,"rows":[[title,address],...]}
//   {"op":"entries"}                        -> {"ok":true,"entries":[{"name":...,"content":...},...]}
// Anything that goes wrong is {"ok":false,"error":"..."}. An "id" in a request comes back in its
// answer.
class HostOperations {
  public:
    // The running program, as the automation object offers it.
    class Program {
      public:
        virtual ~Program() = default;
        // Both return an empty text, or why they failed.
        virtual QString add(const QString& url, const QString& title) = 0;
        virtual QString search(const QString& keywords, int status, QList<QPair<QString, QString>>& rows) = 0;
    };

    HostOperations(Program& program, const RegistryStore& registry)
        : m_program(program), m_registry(registry) {}

    // The answer to one message; never larger than a browser takes.
    QByteArray answer(const QByteArray& json);

  private:
    Program& m_program;
    const RegistryStore& m_registry;
};
