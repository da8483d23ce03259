#include "app/Application.h"
#include "bookmarks/BookmarkDialog.h"
#include "browser/AutomationServer.h"
#include "platform/ProfileFile.h"
#include "search/SearchCommands.h"
#include "search/SearchDialog.h"
#include "support/HeldBackRows.h"
#include "support/MainWindowHarness.h"
#include "support/TestEnv.h"
#include "views/CategoryNavigation.h"
#include "views/TabStrip.h"
#include "views/TrayMenu.h"

#include <QComboBox>
#include <QDBusArgument>
#include <QDBusConnection>
#include <QDBusMessage>
#include <QDBusPendingCall>
#include <QDBusVariant>
#include <QMenu>
#include <QPlainTextEdit>
#include <QProcess>
#include <QPushButton>
#include <QTemporaryDir>

#include <optional>

namespace {
// Another program on the session bus: calls go through the bus daemon, and the answer comes while
// the window thread keeps running.
struct Caller {
    QString name;
    QDBusConnection bus;
    explicit Caller(const QString& n = "caller")
        : name(n), bus(QDBusConnection::connectToBus(QDBusConnection::SessionBus, n)) {}
    ~Caller() { QDBusConnection::disconnectFromBus(name); }

    QDBusPendingCall call(const QString& method, const QVariantList& args) {
        QDBusMessage m = QDBusMessage::createMethodCall(
            AutomationServer::serviceName(), AutomationServer::objectPath(), "main.Imyole", method);
        m.setArguments(args);
        return bus.asyncCall(m, 120000);
    }
    QDBusPendingCall addurl(const QVariant& url, const QVariant& title) {
        return call("addurl",
                    {QVariant::fromValue(QDBusVariant(url)), QVariant::fromValue(QDBusVariant(title))});
    }
    QDBusPendingCall mysearch(const QString& aa, short status) {
        return call("mysearch", {aa, QVariant::fromValue(status)});
    }
};

bool answered(QDBusPendingCall& c, int ms = 10000) {
    return QTest::qWaitFor([&] { return c.isFinished(); }, ms);
}

// The rows of a search answer, each "title|address".
QStringList rowsOf(QDBusPendingCall& c) {
    if (!answered(c) || c.isError()) return {"error: " + c.error().message()};
    const QDBusMessage reply = c.reply();
    if (reply.signature() != "a(ss)") return {"signature " + reply.signature()};
    const QDBusArgument arg = reply.arguments().at(0).value<QDBusArgument>();
    QStringList out;
    arg.beginArray();
    while (!arg.atEnd()) {
        QString title, url;
        arg.beginStructure();
        arg >> title >> url;
        arg.endStructure();
        out << title + "|" + url;
    }
    arg.endArray();
    return out;
}

QStringList searchRows(const QString& aa, short status) {
    Caller c;
    QDBusPendingCall call = c.mysearch(aa, status);
    return rowsOf(call);
}

void addurlRefused(const QVariant& url) {
    Caller c;
    QDBusPendingCall call = c.addurl(url, "Title");
    QVERIFY(answered(call));
    QVERIFY(call.isError());
    QCOMPARE(call.error().type(), QDBusError::InvalidArgs);
}

void fill(Database& db) {
    for (int i = 1; i <= 30; ++i)
        addBookmark(db, {"ann", "News", "Daily", QString("Hit %1 word").arg(i, 2, 10, QChar('0')),
                         QString("http://h/%1").arg(i)});
    addBookmark(db, {"ann", "News", "Daily", "Swordfish", "http://fish/"});
    BookmarkFixture marked{"ann", "Work", "Docs", "Manual", "http://manual/"};
    marked.marked = true;
    addBookmark(db, marked);
    addBookmark(db, {"bob", "Other", "Own", "Bob's word", "http://bob/"});
}

int run(const QString& program, const QStringList& args, const QString& dataHome) {
    QProcess p;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert("XDG_DATA_HOME", dataHome);
    p.setProcessEnvironment(env);
    p.start(program, args);
    if (!p.waitForFinished(30000)) return -1;
    return p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -1;
}
} // namespace

class AutomationTest : public QObject {
    Q_OBJECT

  private slots:
    // The object on the bus, over commands of a test's own: what a caller hands in, what comes back,
    // and the end of a program that the bus started.
    void callsAndCallers() {
        QStringList added;
        int left = 0;
        AutomationServer::Commands commands;
        commands.add = [&](const QString& url, const QString& title) { added << url + "|" + title; };
        commands.search = [](const QString& aa, int status,
                             const AutomationServer::Commands::SearchAnswer& answer) {
            if (status == 9) throw std::runtime_error("no store");
            answer({{aa, QString::number(status)}, {}}, QString());
        };
        commands.lastCallerLeft = [&] { ++left; };
        AutomationServer server(commands);
        QVERIFY(server.start());
        QVERIFY(!AutomationServer(commands).start()); // one owner of the name

        server.setStartedByBus(true); // the program ends when its last caller has left
        {
            Caller one("one"), two("two");
            QDBusPendingCall a = one.mysearch("a", 1), b = two.mysearch("b", 1);
            QVERIFY(answered(a) && answered(b));
            QDBusConnection::disconnectFromBus("one");
            QTest::qWait(300);
            QCOMPARE(left, 0); // "two" is still there
        }
        QVERIFY(QTest::qWaitFor([&] { return left == 1; }, 5000));
        server.setStartedByBus(false);

        {
            Caller c;
            QDBusPendingCall call = c.addurl("http://a/", "A page");
            QVERIFY(answered(call));
            QVERIFY(!call.isError());
            call = c.addurl(42, true); // numbers and truth values read as text
            QVERIFY(answered(call));
            QCOMPARE(added, QStringList({"http://a/|A page", "42|true"}));
        }
        addurlRefused(QStringList({"a", "b"}));
        addurlRefused(QVariant::fromValue(QVariantMap{{"k", 1}}));
        QCOMPARE(added.size(), 2);

        QCOMPARE(searchRows("  x ", 3), QStringList({"  x |3", "|"}));
        {
            Caller c;
            QDBusPendingCall failed = c.mysearch("x", 9);
            QVERIFY(answered(failed));
            QVERIFY(failed.isError());
            QCOMPARE(failed.error().message(), QString("no store"));
        }
        QTest::qWait(300);
        QCOMPARE(left, 1); // not started by the bus: callers come and go
    }

    // A page handed in while nobody is logged in waits; the login starts its add.
    void addurlWhileLoggedOffWaitsForLogin() {
        MainWindowHarness h;
        {
            Database db;
            db.open(h.dir.path());
            addAccount(db, "ann", "pw");
            fill(db);
        }
        h.settingsFile("last user=ann\n");
        h.loginWith(QString());
        QVERIFY(h.start());
        AutomationServer server(h.w->automationCommands());
        QVERIFY(server.start());
        Caller c;
        QDBusPendingCall call = c.addurl("http://later/", "Later");
        QVERIFY(answered(call));
        QVERIFY(!call.isError());
        QCOMPARE(h.w->waitingPage().value_or(PageToAdd()).address, QString("http://later/"));
        QCOMPARE(searchRows("word", 1), QStringList({"|"})); // nobody's Bookmarks
        QVERIFY(!h.w->isMinimized());

        QString seen;
        h.s.modal.next = [&](QDialog& d) {
            static_cast<LoginDialog&>(d).passwordEdit()->setText("pw");
            h.s.modal.next = [&](QDialog& add) {
                auto& a = static_cast<BookmarkDialog&>(add);
                seen = a.titleEdit()->text() + "|" + a.contentEdit()->toPlainText();
                a.saveButton()->click();
                return a.result();
            };
            return int(QDialog::Accepted);
        };
        h.w->userBox()->setCurrentIndex(h.w->userBox()->findText("ann"));
        h.w->chooseUser();
        QCOMPARE(seen, QString("Later|http://later/"));
        QCOMPARE(h.stored("select address from my_address where name = 'Later'"),
                 QStringList({"http://later/"}));
    }

    // The caller waits while the add dialog is open; meanwhile a second call is served at once (its add
    // is refused), a search is refused, and "Always On Top" is on only for the moment of the add.
    void addurlWaitsForTheDialog_data() {
        QTest::addColumn<bool>("onTop");
        QTest::newRow("always on top off") << false;
        QTest::newRow("always on top on") << true;
    }
    void addurlWaitsForTheDialog() {
        QFETCH(bool, onTop);
        MainWindowHarness h;
        QVERIFY(h.startAsAnn(fill, onTop ? "AlwaysOnTop=1\n" : ""));
        QCOMPARE(h.w->settings().alwaysOnTop, onTop);
        h.w->showMinimized();
        AutomationServer server(h.w->automationCommands());
        QVERIFY(server.start());

        Caller first("first");
        std::optional<QDBusPendingCall> firstCall;
        bool onTopDuring = false, minimizedDuring = true, firstWaited = false;
        QString seen, secondError = "no answer", searchError;
        h.s.modal.next = [&](QDialog& d) {
            auto& a = static_cast<BookmarkDialog&>(d);
            seen = a.titleEdit()->text() + "|" + a.contentEdit()->toPlainText();
            onTopDuring = h.w->settings().alwaysOnTop;
            minimizedDuring = h.w->isMinimized();
            Caller second("second");
            QDBusPendingCall call = second.addurl("http://second/", "Second");
            if (answered(call)) secondError = call.isError() ? call.error().message() : QString();
            QDBusPendingCall search = second.mysearch("word", 1);
            if (answered(search)) searchError = search.isError() ? search.error().message() : "answered";
            firstWaited = firstCall && !firstCall->isFinished();
            a.saveButton()->click();
            return a.result();
        };
        firstCall = first.addurl("http://first/", "First");
        QVERIFY(answered(*firstCall));
        QVERIFY(!firstCall->isError());
        QCOMPARE(seen, QString("First|http://first/"));
        QVERIFY(onTopDuring);
        QVERIFY(!minimizedDuring);
        QVERIFY(firstWaited);
        QCOMPARE(secondError, QString()); // served, and its add refused while the dialog was open
        QCOMPARE(searchError, QString("A dialog of the program is open; search again when it has closed"));
        QCOMPARE(h.w->settings().alwaysOnTop, onTop);
        QCOMPARE(h.stored("select name from my_address where address in ('http://first/', 'http://second/')"),
                 QStringList({"First"}));
        QCOMPARE(h.w->waitingPage().value_or(PageToAdd()).address,
                 QString("http://second/")); // still waiting
    }

    // The searches a caller asks for: the keyword search, the flagged lists, the list the grid shows.
    void mysearch() {
        MainWindowHarness h;
        QVERIFY(h.startAsAnn(fill, "IE bookmarks number=20\n[ann]\nfield=name\norder=asc\n"));
        AutomationServer server(h.w->automationCommands());
        QVERIFY(server.start());
        SearchDialog& dialog = h.w->search().dialog();
        dialog.keywordBox()->setEditText("before");

        // a word between blanks: 31 titles hold it, 20 come back and one empty row
        QStringList rows = searchRows("  word ", 1);
        QCOMPARE(rows.size(), 21);
        QCOMPARE(rows.first(), QString("Hit 01 word|http://h/1"));
        QCOMPARE(rows.at(19), QString("Hit 20 word|http://h/20"));
        QCOMPARE(rows.last(), QString("|"));
        QVERIFY(h.w->isMinimized() || !h.w->isVisible());
        QCOMPARE(h.w->view().selectedCaption(), QString("Search Result"));
        QCOMPARE(h.w->bookmarkList().rowCount(), 31); // Bob's Bookmark stays his
        QCOMPARE(dialog.keywordBox()->currentText(), QString("word"));
        QCOMPARE(ProfileFile(h.dir.file("result.ini")).readString("Search Result", "Title0", ""),
                 QString("Hit 01 word"));
        QVERIFY(!h.w->tray().searchResultMenu()->actions().isEmpty());

        // nothing found: the box as it was, "Search Result" closed, the first Category shown
        dialog.keywordBox()->setEditText("kept");
        QCOMPARE(searchRows("nothing-like-this", 1), QStringList({"|"}));
        QCOMPARE(dialog.keywordBox()->currentText(), QString("kept"));
        QCOMPARE(h.w->tabs()->captions(), QStringList({"News", "Work"}));
        QCOMPARE(h.w->view().selectedCaption(), QString("News"));

        QCOMPARE(searchRows("ignored", 3), QStringList({"Manual|http://manual/", "|"}));
        QCOMPARE(h.w->view().selectedCaption(), QString("Search Result"));
        // no subscribed Bookmark: the keyword box is emptied
        QCOMPARE(searchRows("ignored", 2), QStringList({"|"}));
        QCOMPARE(dialog.keywordBox()->currentText(), QString());
        QCOMPARE(h.w->tabs()->captions(), QStringList({"News", "Work"}));

        // any other value: the first rows of what the grid shows
        h.w->selectCategory("Work");
        QCOMPARE(searchRows("ignored", 7), QStringList({"Manual|http://manual/", "|"}));
    }

    // While many rows are being indexed, a keyword search from outside reads in the find thread: the
    // window serves other events, and the caller hears the rows when they come.
    void searchWhileRowsAreIndexed() {
        MainWindowHarness h;
        QVERIFY(h.startAsAnn(fill, "IE bookmarks number=20\n[ann]\nfield=name\norder=asc\n"));
        AutomationServer server(h.w->automationCommands());
        QVERIFY(server.start());
        // another program stores many rows and keeps the store from being written (and indexed)
        HeldBackRows other(h.dir.path(), 5000);
        QVERIFY(other.ok());

        SearchCommands::Rows got;
        QString failure = "not answered";
        auto record = [&](const SearchCommands::Rows& rows, const QString& error) {
            got = rows;
            failure = error;
        };
        h.w->search().automationSearch("bulk page 42", 1, record);
        QVERIFY(h.w->search().findPending()); // read in a thread, answered later
        QCOMPARE(failure, QString("not answered"));
        QTRY_COMPARE(failure, QString());
        QCOMPARE(got.size(), 21);
        QCOMPARE(got.first(), qMakePair(QString("Bulk page 1042"), QString("http://bulk/1042")));
        QCOMPARE(got.last(), qMakePair(QString(), QString()));
        QCOMPARE(h.w->view().selectedCaption(), QString("Search Result"));
        QCOMPARE(ProfileFile(h.dir.file("result.ini")).readString("Search Result", "Title0", ""),
                 QString("Bulk page 1042"));
        QVERIFY(h.w->database().indexing());

        // a newer search takes the thread: the waiting one is answered first, with its own rows
        failure = "not answered";
        h.w->search().automationSearch("bulk page 4242", 1, record);
        QVERIFY(h.w->search().findPending());
        h.w->search().find("bulk page 43");
        QCOMPARE(failure, QString());
        QCOMPARE(got, SearchCommands::Rows({{"Bulk page 4242", "http://bulk/4242"}, {QString(), QString()}}));
        QTRY_VERIFY(!h.w->search().findPending());
        // "Search Result" closed while one waits: the caller hears that it was cancelled
        failure = "not answered";
        h.w->search().automationSearch("bulk page 4243", 1, record);
        QVERIFY(h.w->search().findPending());
        h.w->search().closeSearchResult();
        QCOMPARE(failure, QString("The search was cancelled in the program; search again"));

        // through the bus: the answer comes when the rows do
        Caller c;
        QDBusPendingCall call = c.mysearch("bulk page 4242", 1);
        QCOMPARE(rowsOf(call), QStringList({"Bulk page 4242|http://bulk/4242", "|"}));
        // nothing found: the keyword box as it was, the first Category shown
        h.w->search().dialog().keywordBox()->setEditText("kept");
        QDBusPendingCall none = c.mysearch("nothing-like-this", 1);
        QCOMPARE(rowsOf(none), QStringList({"|"}));
        QCOMPARE(h.w->search().dialog().keywordBox()->currentText(), QString("kept"));
        QCOMPARE(h.w->view().selectedCaption(), h.w->tabs()->captions().first());
        QVERIFY(other.release());
    }

    // Registration writes the bus's service file for the program and removes it again.
    void registration() {
        const QString program = qEnvironmentVariable("QUORVEL_PROGRAM");
        QVERIFY(QFile::exists(program));
        QTemporaryDir data;
        const QString file = data.filePath("dbus-1/services/main.myole.service");
        QCOMPARE(run(program, {"/RegServer"}, data.path()), 0);
        QFile f(file);
        QVERIFY(f.open(QIODevice::ReadOnly));
        QCOMPARE(f.readAll(),
                 "[D-BUS Service]\nName=main.myole\nExec=" + program.toUtf8() + " -AUTOMATION\n");
        f.close();
        QCOMPARE(run(program, {"-unregserver"}, data.path()), 0);
        QVERIFY(!QFile::exists(file));
        QCOMPARE(run(program, {"-UNREGSERVER"}, data.path()), 0); // nothing to remove is no failure
    }
};

QUORVEL_GUI_TEST_MAIN(AutomationTest)
#include "test_automation.moc"
