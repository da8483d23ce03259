// The desktop theme's icons where it has them, the program's drawings otherwise; a button that shows
// only an icon has a name for assistive tools.
#include "app/Icons.h"
#include "support/MainWindowHarness.h"
#include "support/TestEnv.h"

#include <QDir>
#include <QImage>
#include <QToolButton>

class IconsTest : public QObject {
    Q_OBJECT
  private slots:
    void themeFirstDrawingsAfter() {
        // a theme of two icons, as a desktop's theme folder holds them
        ProgramDir dir;
        dir.write(
            "icons/probe/index.theme",
            "[Icon Theme]\nName=Probe\nDirectories=32x32/actions\n\n[32x32/actions]\nSize=32\nType=Fixed\n");
        QDir().mkpath(dir.file("icons/probe/32x32/actions"));
        QImage red(32, 32, QImage::Format_ARGB32);
        red.fill(Qt::red);
        QVERIFY(red.save(dir.file("icons/probe/32x32/actions/edit-delete.png")));
        QVERIFY(red.save(dir.file("icons/probe/32x32/actions/window-close.png")));
        QIcon::setThemeSearchPaths({dir.file("icons")});
        QIcon::setThemeName("probe");

        QCOMPARE(Icons::icon(Icons::Kind::Delete).name(), QString("edit-delete"));
        QCOMPARE(Icons::icon(Icons::Kind::Close).name(), QString("window-close"));
        // not in the theme: the program's own drawing
        const QIcon edit = Icons::icon(Icons::Kind::Edit);
        QVERIFY(edit.name().isEmpty());
        QVERIFY(!edit.pixmap(24).isNull());
        QVERIFY(!Icons::icon(Icons::Kind::Program).pixmap(48).isNull());
    }

    void iconOnlyButtonsHaveNames() {
        MainWindowHarness h;
        QVERIFY(h.startAsAnn([](Database&) {}));
        int buttons = 0;
        for (QToolButton* b : h.w->findChildren<QToolButton*>()) {
            if (!b->text().isEmpty() || b->icon().isNull()) continue;
            ++buttons;
            QVERIFY2(!b->accessibleName().isEmpty(), qPrintable(b->toolTip()));
        }
        QVERIFY(buttons >= 6);
    }
};

QUORVEL_GUI_TEST_MAIN(IconsTest)
#include "test_icons.moc"
