// The Internet shortcut (".url") reader on any file: the address comes from the file, the title and
// folders from its path, and an address that is not there reads as "http://".
#include "FuzzSupport.h"
#include "transfer/FavoritesReader.h"

#include <QDir>
#include <QFile>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static const QString folder = fuzz::scratch().path();
    static const bool made = QDir(folder).mkpath(QStringLiteral("News/Daily"));
    fuzz::check(made, "no scratch folder");
    const QStringList path = {QStringLiteral("News"), QStringLiteral("Daily"), QStringLiteral("Paper.url")};
    QFile file(QDir(folder).filePath(path.join(QLatin1Char('/'))));
    fuzz::check(file.open(QIODevice::WriteOnly | QIODevice::Truncate), "cannot write the shortcut");
    file.write(fuzz::bytes(data, size));
    file.close();
    const FavoritesReader::Shortcut s = FavoritesReader::readShortcut(folder, path);
    fuzz::check(s.category == QLatin1String("News") && s.subcategory == QLatin1String("Daily") &&
                    s.title == QLatin1String("Paper"),
                "the folders or title of a shortcut taken from its contents");
    fuzz::check(!s.url.isEmpty(), "a shortcut without an address");
    return 0;
}
