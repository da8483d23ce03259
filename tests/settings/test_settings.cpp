/*
 * Checks the settings layer without a window: the text scrambling used for stored passwords, the
 * conversion of colours between numbers and names, and how readCommonSettings, readUserSettings
 * and writeSettings handle myini.ini. The readers fill a Settings value in place from a
 * ProfileFile. readUserSettings also takes a screen size, against which window positions are
 * brought back into view, and returns a message for each value it cannot parse. The section read
 * is the one named by currentUser, so that field is set before each user read, and
 * readCommonSettings replaces it with the last user stored.
 */
#include "settings/ColourValue.h"
#include "settings/ScrambleText.h"
#include "settings/Settings.h"
#include "platform/Failure.h"
#include "platform/ProfileFile.h"
#include "support/Fixtures.h"
#include "support/TestEnv.h"

namespace {
// The screen size given to every readUserSettings call; a window placed beyond 1024 by 768 is
// moved back.
const QSize kScreen(1024, 768);
}

class SettingsTest : public QObject {
    Q_OBJECT
  private slots:
    // The rows show each byte combined with the key byte at the same place by exclusive or, the
    // key repeating. In code form each result is written as '#' and decimal digits: 'c' (99)
    // against 'a' (97) gives 2.
    void scramble_data() {
        QTest::addColumn<QByteArray>("text");
        QTest::addColumn<QByteArray>("key");
        QTest::addColumn<bool>("codeForm");
        QTest::addColumn<QByteArray>("expected");
        QTest::newRow("code form") << QByteArray("abc") << QByteArray("ab") << true << QByteArray("#0#0#2");
        QTest::newRow("same char gives zero")
            << QByteArray("ann") << QByteArray("ann") << true << QByteArray("#0#0#0");
        QTest::newRow("decode code form")
            << QByteArray("#0#0#2") << QByteArray("ab") << false << QByteArray("abc");
        QTest::newRow("zero kept in plain")
            << QByteArray("a") << QByteArray("a") << false << QByteArray(1, '\0');
        // Text without a leading '#' is taken as raw bytes: 0x03 against 'b' (98) gives 'a' (97).
        QTest::newRow("raw text without #")
            << QByteArray("\x03\x03", 2) << QByteArray("bb") << false << QByteArray("aa");
        // The two-byte key repeats over four bytes: 65 against 1 gives 64, and 65 against 2 gives
        // 67.
        QTest::newRow("key shorter: blocks")
            << QByteArray("AAAA") << QByteArray("\x01\x02", 2) << true << QByteArray("#64#67#64#67");
        // 321 less 256 is 65, 'A', against a zero key byte.
        QTest::newRow("codes over 255 wrap")
            << QByteArray("#321") << QByteArray("\x00", 1) << false << QByteArray("A");
        // Letters and empty codes between the '#' signs are dropped, leaving 65, 66 and 67.
        QTest::newRow("junk in code form dropped")
            << QByteArray("#65x#66##67") << QByteArray("\x00", 1) << false << QByteArray("ABC");
        QTest::newRow("empty") << QByteArray() << QByteArray("k") << true << QByteArray();
        // With an empty key the bytes pass unchanged: 'p' is 112 and 'w' is 119.
        QTest::newRow("empty key ends") << QByteArray("pw") << QByteArray() << true << QByteArray("#112#119");
    }
    void scramble() {
        QFETCH(QByteArray, text);
        QFETCH(QByteArray, key);
        QFETCH(bool, codeForm);
        QFETCH(QByteArray, expected);
        QCOMPARE(ScrambleText(text, key, codeForm), expected);
    }

    // Each password must decode back to itself under the same key, including "ADMINISTER" against
    // itself, which gives all zero codes.
    void scrambleRoundTrip() {
        for (const char* pw : {"admin", "ADMINISTER", "p@ss w0rd", "x"}) {
            const QByteArray code = ScrambleText(pw, "ADMINISTER", true);
            QVERIFY(code.startsWith('#'));
            QCOMPARE(ScrambleText(code, "ADMINISTER", false), QByteArray(pw));
        }
    }

    // Each row gives a text, the value fromText reads from it, and the text toText writes back.
    // Names match in any letter case, '$' starts a hex value and plain digits are decimal. A value
    // that has a name is written by that name; any other is written as '$' and eight upper-case
    // hex digits.
    void colours_data() {
        QTest::addColumn<QString>("text");
        QTest::addColumn<uint>("value");
        QTest::addColumn<QString>("written");
        QTest::newRow("CLWINDOW") << "CLWINDOW" << 0x80000005u << "clWindow";
        QTest::newRow("clwindow") << "clwindow" << 0x80000005u << "clWindow";
        QTest::newRow("$80000005") << "$80000005" << 0x80000005u << "clWindow";
        QTest::newRow("label default") << "$C0DCC0" << 0x00C0DCC0u << "$00C0DCC0";
        QTest::newRow("pure red") << "$0000FF" << 0x0000FFu << "clRed";
        QTest::newRow("clRed") << "clRed" << 0x0000FFu << "clRed";
        // Decimal 255 is the same value as $0000FF, so it is written back as clRed.
        QTest::newRow("decimal") << "255" << 0xFFu << "clRed";
        QTest::newRow("subscribe") << "$0080FFFF" << 0x0080FFFFu << "$0080FFFF";
        QTest::newRow("scroll bar") << "$80000000" << 0x80000000u << "clScrollBar";
        QTest::newRow("info bk") << "clInfoBk" << 0x80000018u << "clInfoBk";
        QTest::newRow("none") << "clnone" << 0x1FFFFFFFu << "clNone";
        QTest::newRow("navy") << "clNavy" << 0x800000u << "clNavy";
        QTest::newRow("lower hex") << "$00abcdef" << 0x00ABCDEFu << "$00ABCDEF";
    }
    void colours() {
        QFETCH(QString, text);
        QFETCH(uint, value);
        QFETCH(QString, written);
        QCOMPARE(ColourValue::fromText(text), quint32(value));
        QCOMPARE(ColourValue::toText(value), written);
    }

    // A colour text that is not a number or a name is reported, and that colour keeps its default.
    void badColourKeepsItsDefault() {
        ProgramDir dir;
        dir.write("myini.ini",
                  "[ann]\nmain.l=12\nlatest=9\ntool.c=clWindow\nlabel.c=greenish\nlevel.n=Courier\n"
                  "mark.c=leafgreen\n");
        Settings s;
        s.currentUser = "ann";
        // One message for each bad value, in the order its key stands in the file.
        const QStringList problems = readUserSettings(ProfileFile(dir.file("myini.ini")), s, kScreen);
        // each names the file, the section and the key
        const QString where = " (" + dir.file("myini.ini") + ", section [ann], key ";
        QCOMPARE(problems, QStringList({"'greenish' is not a valid integer value" + where + "label.c)",
                                        "'leafgreen' is not a valid integer value" + where + "mark.c)"}));
        QCOMPARE(s.left, 12);
        QCOMPARE(s.latest, 9);
        QCOMPARE(s.toolColour, 0x80000005u);
        QCOMPARE(s.labelColour, 0x00C0DCC0u);       // the default
        QCOMPARE(s.level.name, QString("Courier")); // read after the bad value
        // mark.c falls back to 0x0000FF, the value toText writes as clRed.
        QCOMPARE(s.markColour, 0x0000FFu);
    }

    // With no file, both readers fill in defaults, and currentUser "nobody" becomes ADMINISTER.
    void defaultsWithoutFile() {
        ProgramDir dir;
        ProfileFile f(dir.file("myini.ini"));
        Settings s;
        s.currentUser = "nobody";
        readCommonSettings(f, s);
        readUserSettings(f, s, kScreen);
        QCOMPARE(s.currentUser, QString("ADMINISTER"));
        QCOMPARE(QList<int>({s.left, s.top, s.height, s.width}), QList<int>({280, 120, 390, 300}));
        QCOMPARE(s.alwaysOnTop, false);
        QCOMPARE(s.field, QString("mylevel"));
        QCOMPARE(s.order, QString("desc"));
        QCOMPARE(s.ratingVisible, true);
        QCOMPARE(s.ratingWidth, 40);
        QCOMPARE(s.titleWidth, 250);
        QCOMPARE(s.contentVisible, false);
        QCOMPARE(s.ieBookmarksNumber, 20);
        QCOMPARE(s.addIcon, true);
        QCOMPARE(s.lastDirectory, QString());
        QCOMPARE(s.backupPath, QString("c:\\"));
        QCOMPARE(s.formWindowWidth, 100);
        QCOMPARE(s.labelColour, 0x00C0DCC0u);
        QCOMPARE(s.subItalic, true);
        QCOMPARE(s.bWidth, 40);
        QCOMPARE(s.bNumber, 20);
        QCOMPARE(s.grid, 1);
        // Grid 1 gives a row height of 16; grid 2 gives 14 further down.
        QCOMPARE(gridRowHeight(s.grid), 16);
        QVERIFY(!dir.exists("myini.ini"));
    }

    // One file with two sections. ann holds values that are ignored or corrected; bob holds a raw
    // password read with automatic login on.
    void userValuesParticulars() {
        ProgramDir dir;
        dir.write("myini.ini", "[ann]\nmain.l=5000\nmain.t=50\nfield=\norder=\ngrid=7\ncontent.v=0\n"
                               "content.w=600\ndes.v=1\ndes.w=321\nauto=0\npassword=#1#2\n"
                               "recent1=alpha\nrecent2=\nrecent3=gamma\n[bob]\nmain.l=-50\nmain.t=900\n"
                               "grid=2\nauto=1\npassword=\x03\x0e\n");
        ProfileFile f(dir.file("myini.ini"));
        Settings s;
        s.currentUser = "ann";
        // Grid starts at 0 so that the 7 in the file visibly leaves the earlier value in place.
        s.grid = 0;
        readUserSettings(f, s, kScreen);
        // main.l 5000 is past the width of 1024, so left and top both go to 10 and 140, although
        // main.t 50 was on the screen.
        QCOMPARE(QPoint(s.left, s.top), QPoint(10, 140)); // beyond the screen: moved back
        // An empty field or order falls back to the defaults mylevel and desc.
        QCOMPARE(s.field, QString("mylevel"));
        QCOMPARE(s.order, QString("desc"));
        QCOMPARE(s.grid, 0); // 7 keeps the spacing
        QCOMPARE(s.contentVisible, false);
        QCOMPARE(s.contentWidth, 200); // hidden: width not read
        QCOMPARE(s.desWidth, 321);
        QCOMPARE(s.autoLogin, false);
        QCOMPARE(s.password, QString()); // ignored while automatic login is off
        // The empty recent2 is skipped, so the history closes up to two entries.
        QCOMPARE(s.history, QStringList({"alpha", "gamma"}));

        s.currentUser = "bob";
        readUserSettings(f, s, kScreen);
        QCOMPARE(QPoint(s.left, s.top), QPoint(10, 140)); // top beyond the screen height
        QCOMPARE(s.grid, 2);
        QCOMPARE(gridRowHeight(s.grid), 14);
        QCOMPARE(s.autoLogin, true);
        // The key is the user's name: 0x03 against 'b' (98) and 0x0e against 'o' (111) each give
        // 'a' (97).
        QCOMPARE(s.password, QString("aa")); // raw text, unscrambled with the key "bob"
    }

    // A window partly left of the screen stays where it is; one whose title bar is above the screen,
    // or that is wholly left of it, comes back into view.
    void windowsComeBackIntoView_data() {
        QTest::addColumn<QByteArray>("values");
        QTest::addColumn<QPoint>("place");
        // Left -50 plus the default width 300 ends at 250, still on the screen, and top keeps its
        // default 120.
        QTest::newRow("partly left") << QByteArray("main.l=-50\n") << QPoint(-50, 120);
        QTest::newRow("title bar above") << QByteArray("main.l=200\nmain.t=-20\n") << QPoint(10, 140);
        // Left -300 plus width 300 ends at 0, nothing left on the screen, so the window moves to
        // 10, 140.
        QTest::newRow("wholly left") << QByteArray("main.l=-300\nmain.w=300\n") << QPoint(10, 140);
    }
    void windowsComeBackIntoView() {
        QFETCH(QByteArray, values);
        QFETCH(QPoint, place);
        ProgramDir dir;
        dir.write("myini.ini", "[ann]\n" + values);
        Settings s;
        s.currentUser = "ann";
        readUserSettings(ProfileFile(dir.file("myini.ini")), s, kScreen);
        QCOMPARE(QPoint(s.left, s.top), place);
    }

    // writeSettings writes the common section and the current user's section. Both readers then
    // read the file back into a fresh Settings. The file starts with a password and a content.w
    // that must survive the write.
    void saveLoadRoundTrip() {
        ProgramDir dir;
        dir.write("myini.ini", "[ann]\npassword=#9#9\ncontent.w=600\n");
        ProfileFile f(dir.file("myini.ini"));
        Settings s;
        s.currentUser = "ann";
        s.alwaysOnTop = true;
        s.left = 33;
        s.width = 640;
        s.field = "name";
        s.order = "asc";
        s.gridColour = ColourValue::fromText("CLWINDOW");
        s.markColour = 0x00123456;
        s.subItalic = false;
        s.history = {"one", "two"};
        s.browser = "/usr/bin/true";
        // The third argument is what is stored as the last directory.
        writeSettings(f, s, "/opt/quorvel/");
        const ProfileDocument doc = f.load();
        QCOMPARE(doc.value("common", "last user", ""), QString("ann"));
        QCOMPARE(doc.value("common", "last directory", ""), QString("/opt/quorvel/"));
        QCOMPARE(doc.value("common", "AlwaysOnTop", ""), QString("1"));
        // The grid colour read from "CLWINDOW" is written by name. The label and level colours,
        // left at their defaults, are written as hex and as clRed.
        QCOMPARE(doc.value("ann", "grid.c", ""), QString("clWindow"));
        QCOMPARE(doc.value("ann", "label.c", ""), QString("$00C0DCC0"));
        QCOMPARE(doc.value("ann", "level.c", ""), QString("clRed"));
        QCOMPARE(doc.value("ann", "subcategory.l", ""), QString("0"));
        QCOMPARE(doc.value("ann", "password", ""), QString("#9#9")); // automatic login off: left alone
        QCOMPARE(doc.value("ann", "content.w", ""), QString("600")); // hidden column: not rewritten
        QVERIFY(!doc.has("ann", "recent3"));
        // The write adds only the common section beside the user's own.
        QCOMPARE(f.load().sections(), QStringList({"ann", "common"}));

        Settings back;
        // "nobody" must be replaced by the last user the write stored, ann.
        back.currentUser = "nobody";
        readCommonSettings(f, back);
        readUserSettings(f, back, kScreen);
        QCOMPARE(back.currentUser, QString("ann"));
        QCOMPARE(back.alwaysOnTop, true);
        QCOMPARE(back.left, 33);
        QCOMPARE(back.width, 640);
        QCOMPARE(back.field, QString("name"));
        QCOMPARE(back.order, QString("asc"));
        QCOMPARE(back.gridColour, 0x80000005u);
        QCOMPARE(back.markColour, 0x00123456u);
        QCOMPARE(back.subItalic, false);
        QCOMPARE(back.history, QStringList({"one", "two"}));
        QCOMPARE(back.browser, QString("/usr/bin/true"));

        // with automatic login on, the password is written scrambled and read back plain
        back.autoLogin = true;
        back.password = "s3cret";
        writeSettings(f, back, "/opt/quorvel/");
        const QString stored = f.readString("ann", "password", "");
        QVERIFY(stored.startsWith('#'));
        QVERIFY(!stored.contains("s3cret"));
        Settings again;
        again.currentUser = "ann";
        // This Settings starts from defaults with only currentUser set, so the plain password can
        // only have come from the file.
        readUserSettings(f, again, kScreen);
        QCOMPARE(again.password, QString("s3cret"));
    }
};

QUORVEL_TEST_MAIN(SettingsTest)
#include "test_settings.moc"
