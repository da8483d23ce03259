/*
 * Tests ProfileFile, which reads and writes sectioned key=value profile files. It matches section
 * and key names without regard to case and gives defaults for anything missing. Lines the program
 * does not change keep their exact bytes. It trims names and values, cuts long values, and throws
 * Failure when it cannot write. Each test writes its file into a fresh ProgramDir and reads it
 * through a new ProfileFile.
 */
#include "platform/Failure.h"
#include "platform/ProfileFile.h"
#include "support/Fixtures.h"
#include "support/TestEnv.h"

class ProfileTest : public QObject {
    Q_OBJECT
  private slots:
    void integerForms_data() {
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("expected"); // 777 is the default
        QTest::newRow("decimal") << "42" << 42;
        QTest::newRow("negative") << "-50" << -50;
        QTest::newRow("dollar hex") << "$1F" << 31;
        QTest::newRow("0x hex") << "0x1f" << 31;
        QTest::newRow("0X hex") << "0X10" << 16;
        // A hex value with the top bit set is taken as a 32-bit pattern and comes back negative,
        // while "99999999999", which needs more than 32 bits, gives the default.
        QTest::newRow("32-bit pattern") << "$80000005" << int(0x80000005u);
        QTest::newRow("blanks around") << " 12 " << 12;
        QTest::newRow("word") << "abc" << 777;
        // Trailing text rejects the whole value; the leading digits are not read on their own.
        QTest::newRow("trailing junk") << "12px" << 777;
        QTest::newRow("empty") << "" << 777;
        QTest::newRow("too large") << "99999999999" << 777;
        QTest::newRow("bad hex") << "$XYZ" << 777;
    }
    void integerForms() {
        QFETCH(QString, text);
        QFETCH(int, expected);
        ProgramDir dir;
        dir.write("p.ini", "[s]\nk=" + text.toUtf8() + "\n");
        ProfileFile f(dir.file("p.ini"));
        QCOMPARE(f.readInteger("s", "k", 777), expected);
        // readBool follows readInteger: true when the number is nonzero. In the rows that fall
        // back, 777 is nonzero, which matches the default true.
        QCOMPARE(f.readBool("s", "k", true), expected != 0);
    }

    void namesIgnoreCaseAndMissingGivesDefault() {
        ProgramDir dir;
        // Reading a missing file gives the defaults and does not create the file.
        ProfileFile missing(dir.file("none.ini"));
        QCOMPARE(missing.readString("common", "last user", "ADMINISTER"), QString("ADMINISTER"));
        QCOMPARE(missing.readInteger("common", "x", 5), 5);
        QVERIFY(!dir.exists("none.ini"));

        dir.write("p.ini", "; a comment\n[Common]\nLast User=ann\r\nflag=0\n[ann]\nmain.l=5\n");
        ProfileFile f(dir.file("p.ini"));
        QCOMPARE(f.readString("COMMON", "last user", "x"), QString("ann"));
        QCOMPARE(f.readBool("common", "FLAG", true), false);
        QCOMPARE(f.readInteger("ANN", "Main.L", 0), 5);
        QCOMPARE(f.readString("ann", "nothing", "def"), QString("def"));

        // The key is found without regard to case and keeps the file's own spelling and CRLF
        // ending. The new section is added at the end, and erasing ANN drops [ann] with its key.
        f.writeString("common", "LAST USER", "bob");
        f.writeString("new", "key", "v");
        f.eraseSection("ANN");
        QCOMPARE(QString::fromUtf8(dir.read("p.ini")),
                 QString("; a comment\n[Common]\nLast User=bob\r\nflag=0\n[new]\nkey=v\n"));
    }

    // What the program does not change is written back byte for byte: other encodings, line ends,
    // blanks and comments.
    void unchangedLinesKeepTheirBytes() {
        ProgramDir dir;
        QByteArray original =
            "; caf\xE9 \xFF\xFE\r\n[common]\r\nlast user = ann\r\nnote=na\xEFve\r\n[ann]\r\nx=1";
        original += QByteArray(8000, '\xA0');
        dir.write("p.ini", original);
        ProfileFile f(dir.file("p.ini"));
        QCOMPARE(f.readString("common", "last user", ""), QString("ann")); // blanks around are no part
        // Writing the value a key already has leaves the file untouched.
        f.writeString("common", "last user", "ann"); // the same value: the line stays as it was
        QCOMPARE(dir.read("p.ini"), original);
        f.writeString("ann", "y", "2");
        // The file had no final line break, so one is added before the new key, and the new line
        // takes the file's CRLF ending.
        QCOMPARE(dir.read("p.ini"), original + "\r\ny=2\r\n");
        f.writeString("common", "last user", "bob");
        // A changed line is rewritten as key=value without the blanks around '=', while the lines
        // after it keep their bytes.
        QVERIFY(dir.read("p.ini").startsWith(
            "; caf\xE9 \xFF\xFE\r\n[common]\r\nlast user=bob\r\nnote=na\xEFve\r\n"));
    }

    void namesAndValuesAreTrimmed_data() {
        QTest::addColumn<QByteArray>("file");
        QTest::addColumn<QString>("section");
        QTest::addColumn<QString>("key");
        QTest::addColumn<QString>("value");
        QTest::newRow("blanks around =") << QByteArray("[common]\nlast user = ann \n") << "common"
                                         << "last user"
                                         << "ann";
        QTest::newRow("tabs") << QByteArray("[common]\n\tkey\t=\tv\n") << "common"
                              << "key"
                              << "v";
        QTest::newRow("blank section name") << QByteArray("[ common ]\nk=v\n") << "common"
                                            << "k"
                                            << "v";
        // The section name runs to the last ']' on the line, and only the outer pair of brackets
        // is removed.
        QTest::newRow("] in a section name") << QByteArray("[a]b]\nk=v\n") << "a]b"
                                             << "k"
                                             << "v";
        QTest::newRow("brackets around a name") << QByteArray("[[x]]\nk=v\n") << "[x]"
                                                << "k"
                                                << "v";
        // The line is split at the first '='.
        QTest::newRow("= in a value") << QByteArray("[s]\nk=a=b\n") << "s"
                                      << "k"
                                      << "a=b";
        // A line starting with ';' is a comment, so no key k is found and the default comes back.
        QTest::newRow("comment is no key") << QByteArray("[s]\n;k=v\n") << "s"
                                           << "k"
                                           << "<none>";
    }
    void namesAndValuesAreTrimmed() {
        QFETCH(QByteArray, file);
        QFETCH(QString, section);
        QFETCH(QString, key);
        QFETCH(QString, value);
        ProgramDir dir;
        dir.write("p.ini", file);
        QCOMPARE(ProfileFile(dir.file("p.ini")).readString(section, key, "<none>"), value);
    }

    // A section named with "]" is written so that it reads back.
    void sectionNamesWithBracketsRoundTrip() {
        ProgramDir dir;
        ProfileFile f(dir.file("p.ini"));
        for (const char* name : {"a]b", "[x]", "x=y"})
            f.writeString(name, "k", QString::fromLatin1(name));
        for (const char* name : {"a]b", "[x]", "x=y"})
            QCOMPARE(f.readString(name, "k", ""), QString::fromLatin1(name));
    }

    // Only the byte-order mark at the start of the file is left out: a value or name beginning with
    // one reads back whole, and the file's own mark stays in place.
    void byteOrderMarksInValues() {
        ProgramDir dir;
        dir.write("p.ini", "\xEF\xBB\xBF[a]\nk=1\n");
        ProfileFile f(dir.file("p.ini"));
        const QString marked = QChar(0xFEFF) + QStringLiteral("value");
        f.writeString("a", "k", marked);
        f.writeString(marked, marked, "x");
        QCOMPARE(f.readString("a", "k", ""), marked);
        QCOMPARE(f.readString(marked, marked, ""), QStringLiteral("x"));
        // The file's own byte-order mark stays at its start, while the mark that begins the value
        // and the names is kept.
        QVERIFY(dir.read("p.ini").startsWith("\xEF\xBB\xBF[a]\n"));
    }

    void longValuesAreCut() {
        ProgramDir dir;
        ProfileFile f(dir.file("p.ini"));
        f.writeString("s", "k", QString(5000, 'x'));
        // A 5000-character value reads back as 2047 characters.
        QCOMPARE(f.readString("s", "k", QString()).size(), 2047);
        // a line break in a value cannot start a key of its own
        f.writeString("s", "k", "one\ninjected=1");
        // After writing the value with a line break, no key "injected" is found.
        QCOMPARE(f.readString("s", "injected", "no"), QString("no"));
    }

    void failedWriteSaysWhere() {
        ProgramDir dir;
        dir.write("afile", "a file where a folder should be");
        // The path runs through a regular file, so the write must fail; the message names the full
        // path, and the existing file is left as it was.
        ProfileFile f(dir.file("afile") + "/p.ini");
        try {
            f.writeString("s", "k", "new");
            QFAIL("write succeeded");
        } catch (const Failure& e) {
            QCOMPARE(e.message(), "Unable to write to " + dir.file("afile") + "/p.ini");
        }
        QCOMPARE(dir.read("afile"), QByteArray("a file where a folder should be"));
    }
};

QUORVEL_TEST_MAIN(ProfileTest)
#include "test_profile.moc"
