/*
 * Reads, writes and removes the browser's context-menu entries in a RegistryStore, one subkey per
 * entry, and builds or reads back the page that makes an entry type a fixed text. typingPage and
 * typedContent share the three fixed lines below, so a page written by one is read back by the
 * other.
 */
#include "platform/MenuEntries.h"

#include "platform/RegistryStore.h"

namespace {
// The fixed lines of a typing page: the typed text goes between the second one and a closing quote
// and semicolon.
const QByteArray kLine1 = "<script LANGUAGE=\"JavaScript\" defer> var parentwin=external.menuArguments;var "
                          "doc=parentwin.document;var sel=doc.selection;var rng=sel.createRange();";
const QByteArray kLine2 = "if (doc.activeElement.type==\"text\"||doc.activeElement.type==\"textarea\"||"
                          "doc.activeElement.type==\"password\")  rng.text=\"";
const QByteArray kLine3 = "</script>";
const QString kContexts = QStringLiteral("Contexts");
} // namespace

namespace MenuEntries {

QString rootKey() {
    return QStringLiteral("Software\\Microsoft\\Internet Explorer\\MenuExt");
}

QString keyOf(const QString& name) {
    return rootKey() + QLatin1Char('\\') + name;
}

QList<Entry> list(const RegistryStore& registry) {
    QList<Entry> out;
    for (const QString& name : registry.subkeys(rootKey())) {
        Entry e;
        e.name = name;
        e.page = registry.readText(keyOf(name), RegistryStore::defaultValue());
        // A missing or non-numeric Contexts value reads as 0, with no context bits set.
        e.contexts = registry.readText(keyOf(name), kContexts).trimmed().toInt();
        out << e;
    }
    return out;
}

void write(RegistryStore& registry, const Entry& entry) {
    registry.writeText(keyOf(entry.name), RegistryStore::defaultValue(), entry.page);
    registry.writeText(keyOf(entry.name), kContexts, QString::number(entry.contexts));
}

void remove(RegistryStore& registry, const QString& name) {
    registry.removeKey(keyOf(name));
}

QByteArray typingPage(const QString& content) {
    return kLine1 + "\r\n" + kLine2 + content.toUtf8() + "\";\r\n" + kLine3 + "\r\n";
}

QString typedContent(const QByteArray& page) {
    const QList<QByteArray> lines = page.split('\n');
    if (lines.size() < 2) return {};
    QByteArray line = lines[1];
    if (line.endsWith('\r')) line.chop(1);
    if (!line.startsWith(kLine2) || !line.endsWith("\";")) return {};
    // Example: a second line made of kLine2, then ab, then the closing quote and semicolon gives
    // ab, because the two ending bytes are cut off.
    return QString::fromUtf8(line.mid(kLine2.size(), line.size() - kLine2.size() - 2));
}

QString pageFile(const QString& address) {
    const QString scheme = QStringLiteral("file://");
    return address.startsWith(scheme, Qt::CaseInsensitive) ? address.mid(scheme.size()) : QString();
}

} // namespace MenuEntries
