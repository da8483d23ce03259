#include "browser/AutomationServer.h"

#include <QDBusArgument>
#include <QDBusConnection>
#include <QDBusConnectionInterface>
#include <QDBusMetaType>
#include <QDBusServiceWatcher>
#include <QDir>
#include <QFile>
#include <QPointer>
#include <QSaveFile>
#include <QStandardPaths>
#include <QTimer>

#include <memory>
#include <utility>

QDBusArgument& operator<<(QDBusArgument& arg, const TitleUrl& row) {
    arg.beginStructure();
    arg << row.title << row.url;
    arg.endStructure();
    return arg;
}

const QDBusArgument& operator>>(const QDBusArgument& arg, TitleUrl& row) {
    arg.beginStructure();
    arg >> row.title >> row.url;
    arg.endStructure();
    return arg;
}

namespace {
// A value handed in as text: a text, a number or a truth value; false for anything else (a
// structure, an array, a dictionary).
bool asText(const QDBusVariant& v, QString& out) {
    const QVariant value = v.variant();
    switch (value.userType()) {
    case QMetaType::QString:
    case QMetaType::Bool:
    case QMetaType::UChar:
    case QMetaType::Short:
    case QMetaType::UShort:
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::LongLong:
    case QMetaType::ULongLong:
    case QMetaType::Double:
        out = value.toString();
        return true;
    default:
        return false;
    }
}
} // namespace

AutomationServer::AutomationServer(Commands commands, QObject* parent)
    : QObject(parent), m_commands(std::move(commands)) {
    qDBusRegisterMetaType<TitleUrl>();
    qDBusRegisterMetaType<QList<TitleUrl>>();
}

AutomationServer::~AutomationServer() {
    if (!m_started) return;
    QDBusConnection bus = QDBusConnection::sessionBus();
    bus.unregisterObject(objectPath());
    bus.interface()->unregisterService(serviceName());
}

bool AutomationServer::start() {
    QDBusConnection bus = QDBusConnection::sessionBus();
    if (!bus.isConnected()) return false;
    if (!bus.registerObject(objectPath(), this, QDBusConnection::ExportScriptableSlots)) return false;
    const auto reply =
        bus.interface()->registerService(serviceName(), QDBusConnectionInterface::DontQueueService,
                                         QDBusConnectionInterface::DontAllowReplacement);
    if (!reply.isValid() || reply.value() != QDBusConnectionInterface::ServiceRegistered) {
        bus.unregisterObject(objectPath());
        return false;
    }
    m_watcher = new QDBusServiceWatcher(this);
    m_watcher->setConnection(bus);
    m_watcher->setWatchMode(QDBusServiceWatcher::WatchForUnregistration);
    connect(m_watcher, &QDBusServiceWatcher::serviceUnregistered, this, &AutomationServer::callerLeft);
    m_started = true;
    // A program started by the bus whose caller went away before its call came ends too.
    if (m_startedByBus)
        QTimer::singleShot(60000, this, [this] {
            if (m_callers.isEmpty()) endWhenIdle();
        });
    return true;
}

void AutomationServer::noteCaller() {
    if (!calledFromDBus()) return;
    const QString caller = message().service();
    if (caller.isEmpty() || m_callers.contains(caller)) return;
    m_callers.insert(caller);
    if (!m_watcher) return;
    m_watcher->addWatchedService(caller);
    // A caller that sent its call and left at once (the browser's helper adding a page) is gone
    // before the watch began.
    if (!connection().interface()->isServiceRegistered(caller))
        QTimer::singleShot(0, this, [this, caller] { callerLeft(caller); });
}

void AutomationServer::callerLeft(const QString& caller) {
    if (!m_callers.remove(caller)) return;
    if (m_watcher) m_watcher->removeWatchedService(caller);
    endWhenIdle();
}

void AutomationServer::endWhenIdle() {
    if (!m_startedByBus || m_ended || !m_callers.isEmpty() || m_serving > 0) return;
    m_ended = true;
    if (m_commands.lastCallerLeft) m_commands.lastCallerLeft();
}

void AutomationServer::addurl(const QDBusVariant& vkurl, const QDBusVariant& vktitle) {
    noteCaller();
    QString url, title;
    if (!asText(vkurl, url) || !asText(vktitle, title)) {
        sendErrorReply(QDBusError::InvalidArgs, QStringLiteral("vkurl and vktitle must be texts"));
        return;
    }
    // The answer goes when the add dialog has closed; meanwhile the window thread serves other calls.
    setDelayedReply(true);
    const QDBusMessage call = message();
    ++m_serving;
    QTimer::singleShot(0, this, [this, call, url, title] {
        QDBusMessage reply = call.createReply();
        try {
            m_commands.add(url, title);
        } catch (const std::exception& e) {
            reply = call.createErrorReply(QDBusError::Failed, QString::fromUtf8(e.what()));
        }
        if (!call.isReplyRequired()) reply = {};
        if (reply.type() != QDBusMessage::InvalidMessage) QDBusConnection::sessionBus().send(reply);
        --m_serving;
        endWhenIdle();
    });
}

QList<TitleUrl> AutomationServer::mysearch(const QString& aa, short mystatu) {
    noteCaller();
    // The answer goes when the rows are there (read in a thread while many rows are being indexed);
    // meanwhile the window thread serves other calls. Nothing is shown for a failure: the caller
    // hears of it.
    setDelayedReply(true);
    const QDBusMessage call = message();
    ++m_serving;
    auto answered = std::make_shared<bool>(false);
    QPointer<AutomationServer> self(this);
    auto answer = [self, call, answered](const QList<QPair<QString, QString>>& rows, const QString& error) {
        if (std::exchange(*answered, true)) return;
        QList<TitleUrl> out;
        for (const auto& row : rows)
            out.append({row.first, row.second});
        QDBusMessage reply = error.isEmpty() ? call.createReply(QVariant::fromValue(out))
                                             : call.createErrorReply(QDBusError::Failed, error);
        if (call.isReplyRequired()) QDBusConnection::sessionBus().send(reply);
        if (!self) return;
        --self->m_serving;
        self->endWhenIdle();
    };
    try {
        m_commands.search(aa, mystatu, answer);
    } catch (const std::exception& e) {
        answer({}, QString::fromUtf8(e.what()));
    }
    return {};
}

QString AutomationServer::serviceFile() {
    return QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation) +
           QStringLiteral("/dbus-1/services/") + serviceName() + QStringLiteral(".service");
}

bool AutomationServer::registerServer(const QString& executable) {
    const QString path = serviceFile();
    if (!QDir().mkpath(QFileInfo(path).absolutePath())) return false;
    QSaveFile f(path);
    if (!f.open(QIODevice::WriteOnly)) return false;
    // The bus reads Exec as a command line: a path with blanks goes in double quotes.
    QString exe = executable;
    if (exe.contains(QLatin1Char(' '))) exe = QLatin1Char('"') + exe + QLatin1Char('"');
    f.write(
        QStringLiteral("[D-BUS Service]\nName=%1\nExec=%2 -AUTOMATION\n").arg(serviceName(), exe).toUtf8());
    return f.commit();
}

bool AutomationServer::unregisterServer() {
    return !QFile::exists(serviceFile()) || QFile::remove(serviceFile());
}
