#pragma once

#include <QString>
#include <exception>

// A failure that carries the text the user is shown. Core code throws it (or a subclass);
// the program-wide handler shows the message in an error box and the program goes on.
class Failure : public std::exception {
  public:
    explicit Failure(QString message) : m_message(std::move(message)), m_utf8(m_message.toUtf8()) {}
    const QString& message() const { return m_message; }
    const char* what() const noexcept override { return m_utf8.constData(); }

  private:
    QString m_message;
    QByteArray m_utf8;
};

// An error reported by the database engine, with the engine's own message.
class DbError : public Failure {
  public:
    using Failure::Failure;
};
