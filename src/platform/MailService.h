#pragma once

#include <QString>
#include <QStringList>

class QWidget;

// A message handed to the desktop's mail program, which shows it composed for the user to send.
struct MailRequest {
    QString to, subject, body;
    QStringList attachments; // full paths
};

class MailService {
  public:
    virtual ~MailService() = default;
    // Returns 0 when the request was handed over; nothing is reported to the user either way.
    virtual int send(QWidget* owner, const MailRequest& request) = 0;
};

// Hands the request to "xdg-email" (arguments as a list; no shell sees them).
class DesktopMail : public MailService {
  public:
    int send(QWidget* owner, const MailRequest& request) override;
    // The arguments of xdg-email for a request.
    static QStringList arguments(const MailRequest& request);
};
