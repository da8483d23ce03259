/*
 * Turns one JSON request from the browser extension into one compact JSON answer. answer parses
 * the message and dispatches on its "op" text, either to the program's add or search or to the
 * menu entries in the registry store. Every reply is built through encoded, which copies the
 * request's id back. The lists in search and entries answers are cut short by a running worst-case
 * size estimate, so the answer stays within the frame limit of NativeMessaging.
 */
#include "host/HostOperations.h"

#include "host/NativeMessaging.h"
#include "platform/MenuEntries.h"
#include "platform/RegistryStore.h"

#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

namespace {
// The object is taken by value so the id can be inserted into a copy; a request without an id gets
// an answer without one.
QByteArray encoded(QJsonObject o, const QJsonValue& id) {
    if (!id.isUndefined()) o.insert(QStringLiteral("id"), id);
    return QJsonDocument(o).toJson(QJsonDocument::Compact);
}

// Parse failures use the default undefined id, since no id could be read from the message.
QByteArray failure(const QString& why, const QJsonValue& id = QJsonValue::Undefined) {
    return encoded({{QStringLiteral("ok"), false}, {QStringLiteral("error"), why}}, id);
}

// Room for the rest of an answer around its list.
constexpr qsizetype kRoom = 4096;
} // namespace

QByteArray HostOperations::answer(const QByteArray& json) {
    QJsonParseError error;
    const QJsonDocument doc = QJsonDocument::fromJson(json, &error);
    if (error.error != QJsonParseError::NoError) return failure(QStringLiteral("The message is not JSON"));
    if (!doc.isObject()) return failure(QStringLiteral("The message is not a JSON object"));
    const QJsonObject request = doc.object();
    // A missing key reads as undefined and is left out of the answer, but an id of any JSON type,
    // null included, is echoed.
    const QJsonValue id = request.value(QStringLiteral("id"));
    // A missing or non-text op becomes an empty text, which falls through every branch to the
    // unknown-operation answer.
    const QString op = request.value(QStringLiteral("op")).toString();

    if (op == QLatin1String("add")) {
        const QString url = request.value(QStringLiteral("url")).toString();
        QString title = request.value(QStringLiteral("title")).toString();
        if (url.isEmpty()) return failure(QStringLiteral("No address to add"), id);
        // A blank or whitespace-only title is replaced by the address, so the program is never
        // given an empty title.
        if (title.trimmed().isEmpty()) title = url;
        const QString why = m_program.add(url, title);
        if (!why.isEmpty()) return failure(why, id);
        return encoded({{QStringLiteral("ok"), true}}, id);
    }
    if (op == QLatin1String("search")) {
        const QJsonValue status = request.value(QStringLiteral("status"));
        // A status must be a JSON number; an absent or text value fails before the program is
        // reached.
        if (!status.isDouble()) return failure(QStringLiteral("The search needs a status"), id);
        QList<QPair<QString, QString>> rows;
        const QString why = m_program.search(request.value(QStringLiteral("keywords")).toString(),
                                             qBound(-32768, status.toInt(), 32767), rows);
        if (!why.isEmpty()) return failure(why, id);
        QJsonArray list;
        qsizetype size = 0;
        for (const auto& row : rows) {
            if (row.first.isEmpty() && row.second.isEmpty()) continue; // the closing empty row
            size += (row.first.size() + row.second.size()) * 6 + 8;    // as escaped JSON at worst
            // The first row that would pass 1 MB less kRoom (1044480) ends the list, so the answer
            // holds a leading run of rows and drops the rest.
            if (size > NativeMessaging::MaxMessage - kRoom) break;
            list.append(QJsonArray{row.first, row.second});
        }
        return encoded({{QStringLiteral("ok"), true}, {QStringLiteral("rows"), list}}, id);
    }
    if (op == QLatin1String("entries")) {
        QJsonArray list;
        qsizetype size = 0;
        for (const MenuEntries::Entry& e : MenuEntries::list(m_registry)) {
            // Only entries whose contexts include FormControls are listed.
            if (!(e.contexts & MenuEntries::FormControls)) continue;
            QFile page(MenuEntries::pageFile(e.page));
            // An entry is skipped when it has no page file, its page is larger than one message,
            // or the page can't be opened; the size check keeps readAll bounded.
            if (page.fileName().isEmpty() || page.size() > NativeMessaging::MaxMessage ||
                !page.open(QIODevice::ReadOnly))
                continue;
            const QString content = MenuEntries::typedContent(page.readAll());
            // A null result leaves the entry out, while an empty but non-null text is still sent.
            if (content.isNull()) continue;
            // The 32 covers the two key names, their quotes, colons, braces and comma around the
            // worst-case escaped name and content.
            size += (e.name.size() + content.size()) * 6 + 32;
            if (size > NativeMessaging::MaxMessage - kRoom) break;
            list.append(QJsonObject{{QStringLiteral("name"), e.name}, {QStringLiteral("content"), content}});
        }
        return encoded({{QStringLiteral("ok"), true}, {QStringLiteral("entries"), list}}, id);
    }
    // Only the first 64 characters of the op are quoted back, keeping the answer small whatever
    // the request held.
    return failure(QStringLiteral("Unknown operation \"%1\"").arg(op.left(64)), id);
}
