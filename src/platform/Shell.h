#pragma once

#include <QString>
#include <QStringList>
#include <functional>

// Whether a text would reach a program as an option (it begins with "-", after any blanks): such a
// text, an address from the user's data say, is never handed to a program as an argument.
inline bool looksLikeOption(const QString& text) {
    return text.trimmed().startsWith(QLatin1Char('-'));
}

// Calls into the desktop: open a document or address with its registered program, start a program
// with one argument (never through a shell, so no text can run a command), open a folder, hand a
// "mailto:" address to the mail program, and the look-ups that find the default web browser.
class Shell {
  public:
    virtual ~Shell() = default;
    virtual bool openDocument(const QString& document) = 0;
    // How opening an address fared: the browser runs or handed the address on (ok), or it could not
    // start or ended at once with an error (why says what happened).
    using Outcome = std::function<void(bool ok, const QString& why)>;
    // Opens a web address with a browser program (a command line whose words come before the
    // address), or with the desktop's opener when program is empty; done runs once the outcome is
    // known, which may be after this returns.
    virtual void openAddress(const QString& program, const QString& address, Outcome done) = 0;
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
    void openAddress(const QString& program, const QString& address, Outcome done) override;
    bool startProgram(const QString& program, const QString& argument) override;
    bool openFolder(const QString& folder) override;
    bool composeMail(const QString& mailto) override;
    QString query(const QString& program, const QStringList& arguments) override;
};
