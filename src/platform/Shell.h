#pragma once

#include <QString>
#include <QStringList>

// Calls into the desktop: open a document or address with its registered program, start a program
// with one argument (never through a shell, so no text can run a command), open a folder, hand a
// "mailto:" address to the mail program, and the look-ups that find the default web browser.
class Shell {
  public:
    virtual ~Shell() = default;
    virtual bool openDocument(const QString& document) = 0;
    // program is a path, or a command line whose words come before the argument.
    virtual bool startProgram(const QString& program, const QString& argument) = 0;
    virtual bool openFolder(const QString& folder) = 0;
    virtual bool composeMail(const QString& mailto) = 0;
    // Output of a program run to its end (empty on failure); used for desktop look-ups.
    virtual QString query(const QString& program, const QStringList& arguments) = 0;
};

class DesktopShell : public Shell {
  public:
    bool openDocument(const QString& document) override;
    bool startProgram(const QString& program, const QString& argument) override;
    bool openFolder(const QString& folder) override;
    bool composeMail(const QString& mailto) override;
    QString query(const QString& program, const QStringList& arguments) override;
};
