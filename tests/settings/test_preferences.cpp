/*
 * Checks the preferences dialog on its own and through the main window, with scripted font and
 * colour pickers and a program directory in place of real services. The first two tests build the
 * dialog straight from a Settings value and compare what its widgets show with what result()
 * returns. applyThroughTheMainWindow opens it from the main menu, lets expectDialog script the
 * modal run, and reads myini.ini to see what Apply saved. The scripted pickers answer from queues,
 * so a value must be queued before the change call that takes it.
 */
#include "platform/ProfileFile.h"
#include "settings/PreferencesDialog.h"
#include "support/MainWindowHarness.h"
#include "support/TestEnv.h"
#include "views/BookmarkModel.h"
#include "views/SubcategoryBar.h"
#include "views/TabStrip.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QRadioButton>
#include <QSpinBox>
#include <QTabWidget>

class PreferencesTest : public QObject {
    Q_OBJECT
  private slots:
    // Each setting here is one the dialog must correct or cannot show: a width past its bound, a
    // sort field, an unknown order and a row spacing with no matching entry. Each widget check is
    // paired with the value result() hands back.
    void fillsFromTheSettings() {
        ProgramDir dir;
        ScriptedServices s(dir.file("registry.ini"));
        Settings settings;
        settings.ratingVisible = false;
        settings.ratingWidth = 77;
        settings.bWidth = 400; // beyond its range
        settings.field = "number";
        settings.order = "sideways";
        settings.grid = 7;
        PreferencesDialog d(settings, s.fonts, s.colours);
        QCOMPARE(d.windowTitle(), QString("Preferences"));
        QStringList pages;
        for (int i = 0; i < d.pages()->count(); ++i)
            pages << d.pages()->tabText(i);
        QCOMPARE(pages, QStringList({"Font", "Color", "Show", "Menu", "Other"}));
        QCOMPARE(d.pages()->currentIndex(), 0);
        QCOMPARE(d.ratingWidth()->value(), 40); // a hidden column shows 40
        QVERIFY(!d.ratingWidth()->isEnabled());
        QCOMPARE(d.contentWidth()->value(), 200);
        QCOMPARE(d.trayWidth()->value(), 300); // brought to its bound
        // The field "number" is shown by the third sort button, index 2.
        QVERIFY(d.sortBy(2)->isChecked());
        QVERIFY(d.order(0)->isChecked()); // an unknown order leaves the first
        // Grid 7 matches no entry of the row-spacing box, so the box shows no selection at all.
        QCOMPARE(d.rowSpacing()->currentIndex(), -1);
        const Settings r = d.result();
        QCOMPARE(r.bWidth, 300);
        QCOMPARE(r.ratingWidth, 40);
        QCOMPARE(r.order, QString("asc"));
        QCOMPARE(r.grid, 7); // no entry chosen: as it was
        // Checking the rating column back on enables its width box, so the enabled state follows
        // the check box.
        d.ratingShown()->setChecked(true);
        QVERIFY(d.ratingWidth()->isEnabled());
    }

    // Fonts and colours chosen through the pickers reach result() per field. A font picker answer
    // can also carry a colour, taken from the fonts object's own colour queue.
    void fontsAndColours() {
        ProgramDir dir;
        ScriptedServices s(dir.file("registry.ini"));
        Settings settings;
        PreferencesDialog d(settings, s.fonts, s.colours);
        QFont boldItalic("DejaVu Serif", 14);
        boldItalic.setBold(true);
        boldItalic.setItalic(true);
        s.fonts.queue << boldItalic;
        d.changeFont(PreferencesDialog::SubcategoryFont);
        QVERIFY(d.sample(PreferencesDialog::SubcategoryFont)->font().italic());
        QVERIFY(!d.sample(PreferencesDialog::SubcategoryFont)->font().bold()); // only italic or plain is kept
        s.fonts.queue << QFont("DejaVu Sans", 9);
        // QColor(0x12, 0x34, 0x56) is stored as 0x563412, red in the lowest byte. QColor(255, 0,
        // 0) likewise gives 0x0000FF further down.
        s.fonts.colours << QColor(0x12, 0x34, 0x56);
        d.changeFont(PreferencesDialog::TitleFont);
        s.colours.queue << QColor(255, 0, 0);
        d.changeColour(PreferencesDialog::MarkedColour);
        d.changeColour(PreferencesDialog::GridColour); // cancelled: unchanged
        const Settings r = d.result();
        QCOMPARE(r.subFontName, QString("DejaVu Serif"));
        QCOMPARE(r.subFontSize, 14);
        QVERIFY(r.subItalic);
        QCOMPARE(r.site.name, QString("DejaVu Sans"));
        QCOMPARE(r.site.size, 9);
        QCOMPARE(r.site.colour, 0x563412u);
        QCOMPARE(r.markColour, 0x0000FFu);
        QCOMPARE(r.gridColour, settings.gridColour);
    }

    // Apply puts the choices into effect, saves every setting and builds the view again.
    void applyThroughTheMainWindow() {
        MainWindowHarness h;
        QVERIFY(h.startAsAnn(
            [](Database& db) {
                addBookmark(db, {"ann", "News", "Daily", "Paper", "http://paper/"});
                addBookmark(db, {"ann", "News", "Weekly", "Magazine", "http://mag/"});
                addBookmark(db, {"ann", "Work", "Docs", "Manual", "http://manual/"});
            },
            "[ann]\nb_width=400\n"));
        // The second subcategory button is News / Weekly, so the check after Apply shows that the
        // rebuilt view lands on the same subcategory.
        h.w->subcategoryBar()->button(1)->click(); // News / Weekly
        // The file is read before Apply so that a write, even one with nothing changed, shows as a
        // difference.
        const QByteArray before = h.dir.read("myini.ini");
        // Returning Accepted without touching a widget stands for pressing Apply on the dialog as
        // it was filled.
        h.expectDialog([](QDialog&) { return int(QDialog::Accepted); }); // Apply with no change
        h.w->mainMenu().preferences->trigger();
        QCOMPARE(h.s.modal.titles.last(), QString("Preferences"));
        QVERIFY(h.dir.read("myini.ini") != before); // saved
        ProfileFile f(h.dir.file("myini.ini"));
        // The 400 in the file is brought down to the bound of 300, and that corrected value is
        // what Apply writes.
        QCOMPARE(f.readInteger("ann", "b_width", 0), 300);
        QCOMPARE(h.w->pressedSubcategory(), QString("Weekly")); // the view where it was

        // Each change here has a matching check below: sortBy(1) saves field "name", order(1)
        // saves "desc", row spacing index 2 saves grid 2, and the after-login pair saves latest 12
        // and last record 1.
        h.expectDialog([](QDialog& d) {
            auto& p = static_cast<PreferencesDialog&>(d);
            p.contentShown()->setChecked(true);
            p.contentWidth()->setValue(321);
            p.sortBy(1)->setChecked(true);
            p.order(1)->setChecked(true);
            p.afterLogin()->setChecked(true);
            p.afterLoginCount()->setValue(12);
            p.rowSpacing()->setCurrentIndex(2);
            return int(QDialog::Accepted);
        });
        h.w->mainMenu().preferences->trigger();
        QVERIFY(!h.w->grid()->isColumnHidden(BookmarkModel::Address));
        QCOMPARE(h.w->grid()->columnWidth(BookmarkModel::Address), 321);
        QCOMPARE(f.readString("ann", "field", ""), QString("name"));
        QCOMPARE(f.readString("ann", "order", ""), QString("desc"));
        QCOMPARE(f.readInteger("ann", "content.w", 0), 321);
        QCOMPARE(f.readInteger("ann", "grid", 0), 2);
        QCOMPARE(f.readInteger("ann", "latest", 0), 12);
        QCOMPARE(f.readInteger("ann", "last record", 0), 1);

        // The Address column was shown by the previous Apply. The box is unchecked here but the
        // dialog is rejected, so the column must stay visible.
        h.expectDialog([](QDialog& d) {
            static_cast<PreferencesDialog&>(d).contentShown()->setChecked(false);
            return int(QDialog::Rejected); // "Cl&ose" changes nothing
        });
        h.w->mainMenu().preferences->trigger();
        QVERIFY(!h.w->grid()->isColumnHidden(BookmarkModel::Address));
    }

    // A number typed beyond the range of its box becomes the nearest end when the box is left: 999 in
    // "Number of the sites" (1-200) is 200, 0 is 1.
    void typedNumbersAreBroughtIntoRange() {
        // Only the dialog is built, from default Settings, with no main window or harness.
        Settings s;
        ScriptedFonts fonts;
        ScriptedColours colours;
        PreferencesDialog d(s, fonts, colours);
        QSpinBox* box = d.trayCount();
        // Each pair is the text typed over the selected value and the value the box holds after
        // Return. 999 and 0 land on the ends 200 and 1, while 150, inside the range, stays as
        // typed.
        for (const auto& [typed, kept] : {std::pair{"999", 200}, {"0", 1}, {"150", 150}}) {
            box->selectAll();
            QTest::keyClicks(box, typed);
            QTest::keyClick(box, Qt::Key_Return);
            QCOMPARE(box->value(), kept);
        }
    }
};

QUORVEL_GUI_TEST_MAIN(PreferencesTest)
#include "test_preferences.moc"
