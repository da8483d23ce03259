#pragma once

#include "platform/MessageService.h"

#include <QPointer>
#include <QString>
#include <QWidget>

class ModalRunner;
class QDialog;
class QWidget;
class Shell;

// Every message box and every modal dialog of the program goes through here. While one is open the
// main window does not stay on top (so nothing hides behind it) and the modal-dialog flag is set; a
// dialog opens centred over the window it belongs to, and F1 in it opens its help topic.
class DialogHost {
  public:
    DialogHost(MessageService& messages, ModalRunner& modal, Shell& shell);

    void setMainWindow(QWidget* window) { m_main = window; }
    QWidget* mainWindow() const { return m_main; }
    // The help pages; topic N is the anchor "topicN" of this file.
    void setHelpFile(const QString& path) { m_help = path; }

    // A message box centred over its owner (the main window when none is given and it is shown,
    // the screen otherwise).
    MsgAnswer message(MsgIcon icon, const QString& text, MsgButtons buttons = MsgButtons::Ok,
                      QWidget* owner = nullptr);
    // Shows a dialog modally and returns its result.
    int showModal(QDialog& dialog, int helpTopic = 0);
    // True while a dialog or a message box shown here is open.
    bool modalOpen() const { return m_open > 0; }
    void openHelp(int topic = 0);

  private:
    MessageService& m_messages;
    ModalRunner& m_modal;
    Shell& m_shell;
    QPointer<QWidget> m_main;
    QString m_help;
    int m_open = 0;
};
