#pragma once

#include "app/Application.h"
#include "platform/RegistryStore.h"
#include "platform/Services.h"

#include <QDialog>
#include <QList>
#include <QQueue>
#include <QStringList>
#include <functional>

// Records every message box and answers questions from a queue. A question whose queued answer is
// not among its buttons fails the test, and so does an answer left unused at the end.
class ScriptedMessages : public MessageService {
  public:
    struct Shown {
        MsgIcon icon;
        QString text;
        bool hadOwner;
    };
    ~ScriptedMessages() override;
    MsgAnswer show(QWidget* owner, MsgIcon icon, const QString& text, MsgButtons buttons) override;
    void answer(MsgAnswer a) { m_answers.enqueue(a); }
    QList<Shown> shown;
    // Runs as each message is shown, to see the program's state at that moment.
    std::function<void(const QString&)> onShow;
    QStringList texts() const;
    int unusedAnswers() const { return int(m_answers.size()); }

  private:
    QQueue<MsgAnswer> m_answers;
};

// Drives a modal dialog through a callback instead of exec(); without one the dialog is cancelled.
// A callback that no dialog took by the end fails the test, as an unused answer does.
class ScriptedModal : public ModalRunner {
  public:
    ~ScriptedModal() override;
    int run(QDialog& dialog) override;
    std::function<int(QDialog&)> next;
    // The next callback answers a dialog that may or may not come (a login the test allows for).
    bool optional = false;
    QStringList titles;
};

// Records every mail request instead of handing it to a mail program.
class RecordingMail : public MailService {
  public:
    int send(QWidget*, const MailRequest& request) override {
        sent.append(request);
        return 0;
    }
    QList<MailRequest> sent;
};

class ScriptedClipboard : public Clipboard {
  public:
    void setText(const QString& text) override { m_text = text; }
    QString text() const override { return m_text; }

  private:
    QString m_text;
};

class RecordingShell : public Shell {
  public:
    bool openDocument(const QString& document) override;
    // Recorded as "open <address>" for the desktop's opener, "start <program> <address>" otherwise.
    void openAddress(const QString& program, const QString& address, Outcome done) override;
    bool startProgram(const QString& program, const QString& argument) override;
    bool openFolder(const QString& folder) override;
    bool composeMail(const QString& mailto) override;
    QString query(const QString& program, const QStringList& arguments) override;
    // Programs ("xdg-open" for the desktop's opener) that end at once with an error.
    QStringList failing;
    QStringList calls;               // "open <doc>", "start <program> <argument>", "folder <f>", "mail <to>"
    QHash<QString, QString> answers; // query answers by "program arg arg"
};

// Answers file choosers from a queue (an empty answer is a cancel) and records what each asked:
// "open|save|folder <caption> [<filter>] in <folder>".
class ScriptedFiles : public FileChooser {
  public:
    QString openFile(QWidget*, const QString& caption, const QString& folder,
                     const QString& filter) override {
        asked << "open " + caption + " [" + filter + "] in " + folder;
        return take();
    }
    QString saveFile(QWidget*, const QString& caption, const QString& folder,
                     const QString& filter) override {
        asked << "save " + caption + " [" + filter + "] in " + folder;
        return take();
    }
    QString folder(QWidget*, const QString& caption, const QString& start) override {
        asked << "folder " + caption + " in " + start;
        return take();
    }
    QStringList queue;
    QStringList asked;

  private:
    QString take() { return queue.isEmpty() ? QString() : queue.takeFirst(); }
};

class ScriptedFonts : public FontChooser {
  public:
    bool choose(QWidget*, QFont& font, QColor* colour) override;
    QList<QFont> queue;
    QList<QColor> colours; // the colours chosen with the fonts, when asked for
    int asked = 0;
};

class ScriptedColours : public ColourChooser {
  public:
    bool choose(QWidget*, QColor& colour) override;
    QList<QColor> queue;
};

// All scripted services together, with a registry file of the test's own.
struct ScriptedServices {
    explicit ScriptedServices(const QString& registryPath);
    ScriptedMessages messages;
    ScriptedModal modal;
    ScriptedFiles files;
    ScriptedFonts fonts;
    ScriptedColours colours;
    RecordingShell shell;
    RegistryStore registry;
    ScriptedClipboard clipboard;
    RecordingMail mail;
    Services services;
};
