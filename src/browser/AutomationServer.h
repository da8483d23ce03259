#pragma once

#include "platform/BusNames.h"

#include <QDBusContext>
#include <QDBusMessage>
#include <QDBusVariant>
#include <QList>
#include <QObject>
#include <QSet>
#include <functional>

// One row of a search answer: a Bookmark's title and address (D-Bus "(ss)").
struct TitleUrl {
    QString title, url;
};
Q_DECLARE_METATYPE(TitleUrl)
Q_DECLARE_METATYPE(QList<TitleUrl>)

class QDBusArgument;
QDBusArgument& operator<<(QDBusArgument& arg, const TitleUrl& row);
const QDBusArgument& operator>>(const QDBusArgument& arg, TitleUrl& row);

// The program's automation object on the session bus: name "main.myole", object "/myole", interface
// "main.Imyole". Other programs (the browser's helper, scripts) add a page and search the current
// user's Bookmarks through it. Calls arrive on the window thread like any other event.
class AutomationServer : public QObject, protected QDBusContext {
    Q_OBJECT
    Q_CLASSINFO("D-Bus Interface", QUORVEL_AUTOMATION_INTERFACE)

  public:
    static QString serviceName() { return BusNames::automationService(); }
    static QString objectPath() { return BusNames::automationObject(); }

    struct Commands {
        // Add with a page handed in, the window brought forward; the page waits when the add cannot open.
        std::function<void(const QString& url, const QString& title)> add;
        // The search answers through its last argument, at once or later (a reading thread's rows),
        // with the rows or the reason it failed.
        using SearchAnswer =
            std::function<void(const QList<QPair<QString, QString>>& rows, const QString& error)>;
        std::function<void(const QString& keywords, int status, const SearchAnswer& answer)> search;
        // Runs when a program started by the bus has no caller left.
        std::function<void()> lastCallerLeft;
    };

    explicit AutomationServer(Commands commands, QObject* parent = nullptr);
    ~AutomationServer() override;
    // Offers the object on the session bus; false when the bus or the name is not to be had.
    bool start();
    // A program started by the bus ("AUTOMATION", "EMBEDDING") ends when its last caller has left.
    void setStartedByBus(bool on) { m_startedByBus = on; }

    // The D-Bus service file that lets the bus start the program for a caller, in the user's data
    // folder; writing fails silently when register fails.
    static QString serviceFile();
    static bool registerServer(const QString& executable);
    static bool unregisterServer();

  public slots:
    Q_SCRIPTABLE void addurl(const QDBusVariant& vkurl, const QDBusVariant& vktitle);
    Q_SCRIPTABLE QList<TitleUrl> mysearch(const QString& aa, short mystatu);

  private:
    void noteCaller();
    void callerLeft(const QString& caller);
    // A program started by the bus ends once no caller is left and no call is being served.
    void endWhenIdle();

    Commands m_commands;
    bool m_started = false;
    bool m_startedByBus = false;
    bool m_ended = false;
    int m_serving = 0; // add calls whose dialog is still open, searches not answered yet
    QSet<QString> m_callers;
    class QDBusServiceWatcher* m_watcher = nullptr;
};
