// The layers stay apart: no dialog, desktop or process call outside src/platform/, and nothing in
// the core library that needs widgets or the GUI module.
#include "support/TestEnv.h"

#include <QDirIterator>
#include <QRegularExpression>

namespace {
QStringList sources(const QString& sub) {
    QStringList out;
    QDirIterator it(QStringLiteral(QUORVEL_SOURCE_DIR) + "/src/" + sub, {"*.h", "*.cpp"}, QDir::Files,
                    QDirIterator::Subdirectories);
    while (it.hasNext())
        out << it.next();
    return out;
}

QString read(const QString& path) {
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? QString::fromUtf8(f.readAll()) : QString();
}
} // namespace

class LayersTest : public QObject {
    Q_OBJECT
  private slots:
    void platformCallsStayInPlatform() {
        const QRegularExpression direct(
            "\\b(QMessageBox|QFileDialog|QFontDialog|QColorDialog|QProcess|QDesktopServices)\\b");
        QStringList offenders;
        const QStringList files = sources("");
        QVERIFY(files.size() > 10);
        for (const QString& f : files) {
            if (f.contains("/src/platform/")) continue;
            if (direct.match(read(f)).hasMatch()) offenders << f;
        }
        QVERIFY2(offenders.isEmpty(), qPrintable(offenders.join(", ")));
    }

    void coreNeedsNoWidgets() {
        const QString cmake = read(QStringLiteral(QUORVEL_SOURCE_DIR) + "/CMakeLists.txt");
        const int start = cmake.indexOf("add_library(quorvel_core");
        const int end = cmake.indexOf(')', start);
        QVERIFY(start >= 0 && end > start);
        const QStringList core =
            cmake.mid(start, end - start).split(QRegularExpression("\\s+")).filter(".cpp");
        QVERIFY(core.size() > 5);
        const QRegularExpression gui(
            "#include <(QtWidgets|QtGui|QWidget|QColor|QFont|QPalette|QApplication|QPixmap)");
        for (const QString& file : core) {
            const QString text = read(QStringLiteral(QUORVEL_SOURCE_DIR) + "/" + file);
            QVERIFY2(!text.isEmpty(), qPrintable(file));
            QVERIFY2(!gui.match(text).hasMatch(), qPrintable(file));
        }
    }
};

QUORVEL_TEST_MAIN(LayersTest)
#include "test_layers.moc"
