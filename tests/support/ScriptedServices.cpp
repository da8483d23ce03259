#include "support/ScriptedServices.h"

#include <QtTest>

ScriptedMessages::~ScriptedMessages() {
    if (!m_answers.isEmpty()) qCritical("ScriptedMessages: %d answer(s) left unused", int(m_answers.size()));
}

MsgAnswer ScriptedMessages::show(QWidget* owner, MsgIcon icon, const QString& text, MsgButtons buttons) {
    // Every box is recorded, including Ok-only ones, which return Ok without using a queued
    // answer.
    shown.append({icon, text, owner != nullptr});
    if (onShow) onShow(text);
    if (buttons == MsgButtons::Ok) return MsgAnswer::Ok;
    if (m_answers.isEmpty()) {
        // A question with nothing queued fails the test and is answered No.
        QTest::qFail(qPrintable("unexpected question: " + text), __FILE__, __LINE__);
        return MsgAnswer::No;
    }
    const MsgAnswer a = m_answers.dequeue();
    if (!offers(buttons, a))
        QTest::qFail(qPrintable("an answer the box does not offer: " + text), __FILE__, __LINE__);
    return a;
}

QStringList ScriptedMessages::texts() const {
    QStringList out;
    for (const Shown& s : shown)
        out << s.text;
    return out;
}

ScriptedModal::~ScriptedModal() {
    if (next && !optional) qCritical("ScriptedModal: an expected dialog never came");
}

int ScriptedModal::run(QDialog& dialog) {
    // The title is recorded even when no callback exists and the dialog is cancelled.
    titles << dialog.windowTitle();
    if (!next) return QDialog::Rejected;
    // The callback is taken out and the flags are reset before it runs, so a callback that scripts
    // the next dialog is not overwritten.
    auto callback = std::move(next);
    next = nullptr;
    optional = false;
    return callback(dialog);
}

bool RecordingShell::openDocument(const QString& document) {
    calls << "open " + document;
    return true;
}

void RecordingShell::openAddress(const QString& program, const QString& address, Outcome done) {
    calls << (program.isEmpty() ? "open " + address : "start " + program + " " + address);
    // An empty program means the desktop opener, matched as "xdg-open"; done runs before this
    // returns.
    if (failing.contains(program.isEmpty() ? QStringLiteral("xdg-open") : program))
        done(false, QStringLiteral("it ended at once with exit code 1"));
    else
        done(true, QString());
}

bool RecordingShell::startProgram(const QString& program, const QString& argument) {
    calls << "start " + program + " " + argument;
    return true;
}

bool RecordingShell::openFolder(const QString& folder) {
    calls << "folder " + folder;
    return true;
}

bool RecordingShell::composeMail(const QString& mailto) {
    calls << "mail " + mailto;
    return true;
}

QString RecordingShell::query(const QString& program, const QStringList& arguments) {
    // For example, program "git" with arguments "a" and "b" looks up "git a b"; an unknown key
    // gives an empty string.
    return answers.value((QStringList{program} + arguments).join(' '));
}

bool ScriptedFonts::choose(QWidget*, QFont& font, QColor* colour) {
    // Counted even when the queue is empty and the chooser is cancelled.
    ++asked;
    if (queue.isEmpty()) return false;
    font = queue.takeFirst();
    if (colour && !colours.isEmpty()) *colour = colours.takeFirst();
    return true;
}

bool ScriptedColours::choose(QWidget*, QColor& colour) {
    if (queue.isEmpty()) return false;
    colour = queue.takeFirst();
    return true;
}

ScriptedServices::ScriptedServices(const QString& registryPath)
    : registry(registryPath), services{messages, modal,    files,     fonts, colours,
                                       shell,    registry, clipboard, mail} {}
