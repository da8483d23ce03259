#pragma once

#include <QByteArray>
#include <QList>
#include <QString>

class RegistryStore;

// The browser's context-menu entries as the registry keeps them: one key per entry below
// "Software\Microsoft\Internet Explorer\MenuExt", named by the entry's text, holding the address of
// the page that the browser runs for it (the default value) and where the browser offers it
// ("Contexts", a set of the bits below).
namespace MenuEntries {

enum Context {
    PageBackground = 0x1,
    Images = 0x2,
    FormControls = 0x4,
    Tables = 0x8,
    Selection = 0x10,
    Links = 0x20
};

struct Entry {
    QString name;
    QString page; // "file://" and the page's path
    int contexts = 0;
};

QString rootKey();
QString keyOf(const QString& name);
// Every entry, in the order the store keeps them (also those of other programs).
QList<Entry> list(const RegistryStore& registry);
void write(RegistryStore& registry, const Entry& entry);
void remove(RegistryStore& registry, const QString& name);

// The page of an entry that types a text into the field under the mouse: three lines, each ended by
// a carriage return and a line feed, the text in the second one as it stands.
QByteArray typingPage(const QString& content);
// The text that such a page types (its second line); a null text when the page is not one.
QString typedContent(const QByteArray& page);
// The file behind a page address ("file://" and a path); empty for any other address.
QString pageFile(const QString& address);

} // namespace MenuEntries
