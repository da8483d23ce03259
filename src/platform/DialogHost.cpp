#include "platform/DialogHost.h"

#include "platform/ModalRunner.h"
#include "platform/Shell.h"
#include "platform/StayOnTop.h"

#include <QDialog>
#include <QEvent>
#include <QKeyEvent>
#include <QScopeGuard>
#include <QUrl>
#include <QWidget>

namespace {
// Drops the main window's "stay on top" for as long as it lives.
class TopmostDropped {
  public:
    explicit TopmostDropped(QWidget* window)
        : m_window(window), m_dropped(window && (window->windowFlags() & Qt::WindowStaysOnTopHint)) {
        if (m_dropped) setOnTop(false);
    }
    ~TopmostDropped() {
        if (m_dropped && m_window) setOnTop(true);
    }

  private:
    void setOnTop(bool on) { setStayOnTop(m_window, on); }
    QPointer<QWidget> m_window;
    bool m_dropped;
};

// F1 in a dialog opens its help topic.
class HelpKey : public QObject {
  public:
    HelpKey(DialogHost& host, int topic) : m_host(host), m_topic(topic) {}
    bool eventFilter(QObject*, QEvent* event) override {
        if (event->type() == QEvent::KeyPress && static_cast<QKeyEvent*>(event)->key() == Qt::Key_F1) {
            m_host.openHelp(m_topic);
            return true;
        }
        return false;
    }

  private:
    DialogHost& m_host;
    int m_topic;
};
} // namespace

DialogHost::DialogHost(MessageService& messages, ModalRunner& modal, Shell& shell)
    : m_messages(messages), m_modal(modal), m_shell(shell) {}

MsgAnswer DialogHost::message(MsgIcon icon, const QString& text, MsgButtons buttons, QWidget* owner) {
    // A message box is a modal dialog too: nothing from outside (an add from the bus) opens over it.
    ++m_open;
    auto done = qScopeGuard([this] { --m_open; });
    TopmostDropped dropped(m_main);
    if (!owner && m_main && m_main->isVisible()) owner = m_main;
    return m_messages.show(owner, icon, text, buttons);
}

int DialogHost::showModal(QDialog& dialog, int helpTopic) {
    ++m_open;
    TopmostDropped dropped(m_main);
    auto done = qScopeGuard([this] { --m_open; });
    // Centred over the window it belongs to, by the rule of the message boxes.
    QWidget* owner = dialog.parentWidget() ? dialog.parentWidget()->window() : m_main.data();
    if (owner && owner->isVisible()) {
        dialog.adjustSize();
        const QRect frame = owner->frameGeometry();
        dialog.move(messageBoxPosition(&frame, dialog.size(), QRect()));
    }
    HelpKey help(*this, helpTopic);
    if (helpTopic > 0) dialog.installEventFilter(&help);
    auto removeHelp = qScopeGuard([&] { dialog.removeEventFilter(&help); });
    return m_modal.run(dialog);
}

void DialogHost::openHelp(int topic) {
    QUrl url = QUrl::fromLocalFile(m_help);
    if (topic > 0) url.setFragment(QStringLiteral("topic%1").arg(topic));
    m_shell.openDocument(url.toString());
}
