#pragma once

#include "accounts/LoginDialog.h"
#include "support/Fixtures.h"
#include "support/ScriptedServices.h"
#include "views/BookmarkGrid.h"
#include "views/MainWindow.h"
#include "views/SubcategoryBar.h"

#include <QCheckBox>
#include <QLineEdit>

#include <QtTest>
#include <memory>

// A main window over a fresh program directory and scripted services.
struct MainWindowHarness {
    ProgramDir dir;
    ScriptedServices s{dir.file("registry.ini")};
    std::unique_ptr<MainWindow> w;

    // Writes a settings file whose browser is an existing program, unless told otherwise.
    void settingsFile(const QByteArray& extra = QByteArray()) {
        dir.write("myini.ini", "[common]\nbrowser=/bin/sh\n" + extra);
    }
    // Answers the next login dialog with a password (and the automatic-login box), or cancels it
    // when the password is null.
    void loginWith(const QString& password, bool autoLogin = false) {
        s.modal.next = [password, autoLogin](QDialog& d) {
            auto* login = qobject_cast<LoginDialog*>(&d);
            if (!login || password.isNull()) return int(QDialog::Rejected);
            login->passwordEdit()->setText(password);
            login->autoLoginBox()->setChecked(autoLogin);
            return int(QDialog::Accepted);
        };
        s.modal.optional = true; // a login is answered if it comes
    }
    // Scripts the next dialog, which must come before the test ends.
    void expectDialog(std::function<int(QDialog&)> callback) {
        s.modal.next = std::move(callback);
        s.modal.optional = false;
    }
    // Creates and shows the window and waits until start-up has run; the first login dialog is
    // answered with "admin" unless the test scripted it.
    // Unless a test asks for the very first start, the program has started here before (the add-user
    // wizard of the first start does not come).
    bool firstStart = false;
    // The browser extension's host program the window expects; none by default.
    QString hostProgram;
    // The folder of the program's shipped files, when not the program directory.
    QString sharedDir;

    bool start(int waitMs = 5000) {
        if (!firstStart) {
            try {
                s.registry.writeText("software\\quorvelbookmark\\reg", "newuser", "1");
            } catch (...) {
            }
        }
        if (!s.modal.next) loginWith("admin");
        w = std::make_unique<MainWindow>(dir.path(), s.services);
        w->setHostProgram(hostProgram);
        if (!sharedDir.isEmpty()) w->setSharedDir(sharedDir);
        static_cast<Application*>(qApp)->setErrorReporter(
            [this](const QString& t) { w->message(MsgIcon::Error, t); });
        w->show();
        return QTest::qWaitFor([this] { return w->startedUp(); }, waitMs);
    }
    // Starts as "ann" (password "pw") over a store that fill puts Bookmarks into; extra is added to
    // the settings file. True when ann is logged in.
    bool startAsAnn(const std::function<void(Database&)>& fill, const QByteArray& extra = QByteArray()) {
        {
            Database db;
            db.open(dir.path());
            addAccount(db, "ann", "pw");
            fill(db);
        }
        settingsFile("last user=ann\n" + extra);
        loginWith("pw");
        return start() && w->isLoggedIn();
    }
    // The first column of every row a statement returns from the program's store.
    QStringList stored(const QString& sql) const { return storedValues(dir.path(), sql); }
    ~MainWindowHarness() {
        static_cast<Application*>(qApp)->setErrorReporter(nullptr);
        if (s.messages.unusedAnswers() > 0) QTest::qFail("message answers left unused", __FILE__, __LINE__);
        if (s.modal.next && !s.modal.optional) {
            s.modal.next = nullptr;
            QTest::qFail("an expected dialog never came", __FILE__, __LINE__);
        }
    }
};
