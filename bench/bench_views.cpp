// Times the main view at scale: a Subcategory of 10,000 rows into the grid, switching tabs of a user
// with 200 Categories, a two-keyword search, and a "Search Result" of 100,000 rows in the grid.
#include "app/Application.h"
#include "platform/RegistryStore.h"
#include "platform/Services.h"
#include "store/Database.h"
#include "views/BookmarkGrid.h"
#include "views/CategoryView.h"
#include "views/MainWindow.h"
#include "views/SubcategoryBar.h"
#include "views/TabStrip.h"

#include <QAbstractButton>
#include <QComboBox>
#include <QElapsedTimer>
#include <QTemporaryDir>
#include <cstdio>

namespace {
struct Quiet : MessageService, ModalRunner, FileChooser, FontChooser, ColourChooser, Shell {
    MsgAnswer show(QWidget*, MsgIcon, const QString& t, MsgButtons) override {
        std::fprintf(stderr, "message: %s\n", qPrintable(t));
        return MsgAnswer::No;
    }
    int run(QDialog&) override { return 0; }
    QString openFile(QWidget*, const QString&, const QString&, const QString&) override { return {}; }
    QString saveFile(QWidget*, const QString&, const QString&, const QString&) override { return {}; }
    QString folder(QWidget*, const QString&, const QString&) override { return {}; }
    bool choose(QWidget*, QFont&) override { return false; }
    bool choose(QWidget*, QColor&) override { return false; }
    bool openDocument(const QString&) override { return true; }
    bool startProgram(const QString&, const QString&) override { return true; }
    bool openFolder(const QString&) override { return true; }
    bool composeMail(const QString&) override { return true; }
    QString query(const QString&, const QStringList&) override { return {}; }
};

void fill(const QString& dir, bool huge) {
    Database db;
    db.open(dir);
    BulkWork work(db);
    Statement ins("insert into my_address (mylevel, \"name\", \"user\", main_name, child_name, address, \"number\","
                  " mytime) values ('AA', :n, :u, :m, :c, :a, 1, '2026-01-01 10:00:00')");
    for (int i = 0; i < 100000; ++i) {
        const int user = huge ? 0 : i % 10;
        QString m, c;
        if (huge || user == 0) {
            m = "Big";
            c = "All";
        } else if (user == 1) {
            m = QString("Category %1").arg((i / 10) % 200, 3, 10, QChar('0'));
            c = QString("Sub %1").arg((i / 2000) % 5);
        } else {
            m = QString("Category %1").arg(i % 50);
            c = QString("Sub %1").arg(i % 10);
        }
        ins.params = {{"n", QString("Page title number %1").arg(i)},
                      {"u", QString("user%1").arg(user)},
                      {"m", m},
                      {"c", c},
                      {"a", QString("https://www.example%1.org/path/%2").arg(i % 977).arg(i)}};
        db.exec(ins);
    }
    for (int u = 0; u < 10; ++u)
        db.exec({"insert into dl_table (mepuser, meppassword) values (:u, 'x')", {{"u", QString("user%1").arg(u)}}});
}

double ms(QElapsedTimer& t) { return t.nsecsElapsed() / 1e6; }
} // namespace

int main(int argc, char** argv) {
    std::setvbuf(stdout, nullptr, _IONBF, 0);
    qputenv("QT_QPA_PLATFORM", "offscreen");
    Application app(argc, argv);
    Quiet q;
    QTemporaryDir reg;
    RegistryStore registry(reg.filePath("registry.ini"));
    Services services{q, q, q, q, q, q, registry};

    QTemporaryDir dir;
    fill(dir.path(), false);
    {
        QFile ini(dir.filePath("myini.ini"));
        ini.open(QIODevice::WriteOnly);
        ini.write("[common]\nbrowser=/bin/sh\nlast user=user0\n[user0]\nauto=1\npassword=#13\n"
                  "[user1]\nauto=1\npassword=#13\n[user2]\nauto=1\npassword=#13\n");
    }
    Tvkmep_main w(dir.path(), services);
    w.show();
    while (!w.startedUp()) app.processEvents();
    if (!w.isLoggedIn()) {
        std::printf("login failed\n");
        return 1;
    }
    QElapsedTimer t;
    t.start();
    w.view().LoadSubcategory();
    app.processEvents();
    std::printf("load a Subcategory of %d rows into the grid: %.1f ms (target < 50)\n", w.bookmarkList().rowCount(), ms(t));

    w.userBox()->setCurrentIndex(w.userBox()->findText("user1"));
    w.chooseUser();
    std::printf("user1 has %d Category tabs\n", w.tabs()->count());
    double worst = 0;
    for (int i : {10, 150, 199, 0, 77}) {
        t.restart();
        w.tabs()->tabButton(i)->click();
        app.processEvents();
        worst = qMax(worst, ms(t));
    }
    std::printf("switch between tabs (worst of 5): %.1f ms (target < 50)\n", worst);

    w.userBox()->setCurrentIndex(w.userBox()->findText("user2"));
    w.chooseUser();
    w.session().searchMode = 1;
    w.session().keywords = "title 77";
    t.restart();
    w.tabs()->addTab("Search Result");
    w.tabs()->setCurrentIndex(w.tabs()->count() - 1);
    w.view().Tab95Change();
    app.processEvents();
    std::printf("keyword search with two keywords over 10,000 rows (%d found): %.1f ms (target < 50)\n",
                w.bookmarkList().rowCount(), ms(t));
    w.close();

    QTemporaryDir hugeDir;
    fill(hugeDir.path(), true);
    {
        QFile ini(hugeDir.filePath("myini.ini"));
        ini.open(QIODevice::WriteOnly);
        ini.write("[common]\nbrowser=/bin/sh\nlast user=user0\n[user0]\nauto=1\npassword=#13\n");
    }
    Tvkmep_main big(hugeDir.path(), services);
    big.show();
    while (!big.startedUp()) app.processEvents();
    big.session().searchMode = 1;
    big.session().keywords = "page";
    t.restart();
    big.tabs()->addTab("Search Result");
    big.tabs()->setCurrentIndex(big.tabs()->count() - 1);
    big.view().Tab95Change();
    app.processEvents();
    const double open = ms(t);
    t.restart();
    for (int i = 0; i < 50; ++i) {
        big.grid()->scrollToBottom();
        app.processEvents();
        big.grid()->scrollToTop();
        app.processEvents();
    }
    const int widgets = int(big.grid()->viewport()->findChildren<QWidget*>().size());
    std::printf("Search Result of %d rows: open %.1f ms, 100 jumps end to end %.1f ms, widgets in the grid: %d\n",
                big.bookmarkList().rowCount(), open, ms(t), widgets);
    return 0;
}
