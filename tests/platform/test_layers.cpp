// The layers stay apart: no dialog, desktop or process call outside src/platform/, nothing in the
// core library that needs widgets or the GUI module, the folders used in one direction only, and
// the main window reached by nothing but its own files and main.cpp.
#include "support/TestEnv.h"

#include <QDirIterator>
#include <QRegularExpression>

namespace {
const QString kSource = QStringLiteral(QUORVEL_SOURCE_DIR);

QStringList sources(const QString& sub = QString()) {
    QStringList out;
    QDirIterator it(kSource + "/src/" + sub, {"*.h", "*.cpp"}, QDir::Files, QDirIterator::Subdirectories);
    while (it.hasNext())
        out << it.next();
    return out;
}

QString read(const QString& path) {
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? QString::fromUtf8(f.readAll()) : QString();
}

// The folders of src/ that a file's own includes name ("store" for #include "store/...").
QSet<QString> includedFolders(const QString& text) {
    QSet<QString> out;
    static const QRegularExpression include("#include \"([a-z]+)/");
    auto it = include.globalMatch(text);
    while (it.hasNext())
        out.insert(it.next().captured(1));
    return out;
}
} // namespace

class LayersTest : public QObject {
    Q_OBJECT
  private slots:
    void platformCallsStayInPlatform() {
        const QRegularExpression direct(
            "\\b(QMessageBox|QFileDialog|QFontDialog|QColorDialog|QProcess|QDesktopServices)\\b");
        QStringList offenders;
        const QStringList files = sources();
        QVERIFY(files.size() > 10);
        for (const QString& f : files) {
            if (f.contains("/src/platform/")) continue;
            if (direct.match(read(f)).hasMatch()) offenders << f;
        }
        QVERIFY2(offenders.isEmpty(), qPrintable(offenders.join(", ")));
    }

    void coreNeedsNoWidgets() {
        QStringList core;
        for (const QString& list :
             QDir(kSource + "/src").entryList({"*"}, QDir::Dirs | QDir::NoDotAndDotDot)) {
            const QString cmake = read(kSource + "/src/" + list + "/sources.cmake");
            const int start = cmake.indexOf("list(APPEND QUORVEL_CORE_SOURCES");
            if (start < 0) continue;
            const int end = cmake.indexOf(')', start);
            for (const QString& file : cmake.mid(start, end - start).split(QRegularExpression("\\s+")))
                if (file.endsWith(".cpp")) core << file;
        }
        QVERIFY(core.size() > 5);
        const QRegularExpression gui(
            "#include <(QtWidgets|QtGui|QWidget|QColor|QFont|QPalette|QApplication|QPixmap)");
        for (const QString& file : core) {
            const QString text = read(kSource + "/src/" + file);
            QVERIFY2(!text.isEmpty(), qPrintable(file));
            QVERIFY2(!gui.match(text).hasMatch(), qPrintable(file));
        }
    }

    // Only the main window's own files and main.cpp see the main window.
    void mainWindowStaysInItsFiles() {
        QStringList offenders;
        for (const QString& f : sources()) {
            const QString name = QFileInfo(f).fileName();
            if (name.startsWith("MainWindow") && f.contains("/src/views/")) continue;
            if (name == "main.cpp") continue;
            if (read(f).contains("#include \"views/MainWindow.h\"") || read(f).contains("MainWindow&"))
                offenders << f;
        }
        QVERIFY2(offenders.isEmpty(), qPrintable(offenders.join(", ")));
    }

    // Every folder of src/ is a layer the test knows, so none escapes the rule below.
    void everyFolderHasItsPlace() {
        const QStringList known{"platform", "store",    "settings", "app",   "accounts", "bookmarks",
                                "search",   "transfer", "browser",  "views", "host"};
        for (const QString& folder : QDir(kSource + "/src").entryList(QDir::Dirs | QDir::NoDotAndDotDot))
            QVERIFY2(known.contains(folder), qPrintable(folder));
    }

    // Folders depend one way: the views may use every other folder; none of those uses the views.
    void foldersDependOneWay_data() {
        QTest::addColumn<QString>("folder");
        QTest::addColumn<QStringList>("allowed");
        const QStringList base{"platform"};
        const QStringList below{"platform", "store", "settings", "app"};
        QTest::newRow("platform") << "platform" << base;
        QTest::newRow("store") << "store" << base + QStringList{"store"};
        QTest::newRow("settings") << "settings" << base + QStringList{"store", "settings"};
        QTest::newRow("app") << "app" << below;
        QTest::newRow("accounts") << "accounts" << below + QStringList{"accounts"};
        QTest::newRow("bookmarks") << "bookmarks" << below + QStringList{"bookmarks"};
        QTest::newRow("search") << "search" << below + QStringList{"search"};
        QTest::newRow("transfer") << "transfer" << below + QStringList{"transfer"};
        QTest::newRow("browser") << "browser" << below + QStringList{"search", "browser"};
        QTest::newRow("host") << "host" << base + QStringList{"host"};
    }
    void foldersDependOneWay() {
        QFETCH(QString, folder);
        QFETCH(QStringList, allowed);
        for (const QString& f : sources(folder)) {
            const QSet<QString> used = includedFolders(read(f));
            for (const QString& u : used)
                QVERIFY2(allowed.contains(u), qPrintable(f + " uses " + u));
        }
    }

    // Every file can be read in one sitting.
    void filesStayShort() {
        for (const QString& f : sources()) {
            const int lines = int(read(f).count('\n'));
            QVERIFY2(lines <= 420, qPrintable(QString("%1 has %2 lines").arg(f).arg(lines)));
        }
    }
};

QUORVEL_TEST_MAIN(LayersTest)
#include "test_layers.moc"
