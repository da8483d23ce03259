/*
 * Tests the line-based transfer record: FormatTransferRecord writes a BookmarkRow as twelve
 * fields, each followed by " <|> ", with the line ended by \r. ParseTransferRecord splits such a
 * line back into exactly twelve strings. TransferRecordRow turns those strings into a row for a
 * given user. StoreTransferRecord checks the fields and stores them, throwing a Failure whose
 * message the tests compare. Round trips and refused fields go through this format, parse and
 * store sequence.
 */
#include "platform/Failure.h"
#include "support/Fixtures.h"
#include "support/TestEnv.h"
#include "transfer/TransferRecord.h"

namespace {
// The example row: News, page.htm, 3 visits, no time, no description, flags False False True, other x.
BookmarkRow exampleRow() {
    // LastVisit is left unset, which writes as an empty field.
    BookmarkRow r;
    r[Col::Category] = "C";
    r[Col::Subcategory] = "S";
    r[Col::Rating] = "AA";
    r[Col::Title] = "News";
    r[Col::Address] = "page.htm";
    r[Col::Visits] = 3;
    r[Col::Description] = "";
    r[Col::Subscribed] = false;
    r[Col::Marked] = false;
    r[Col::CarriedFlag] = true;
    r[Col::CarriedText] = "x";
    return r;
}
} // namespace

class TransferRecordTest : public QObject {
    Q_OBJECT
  private slots:
    void writesTheRecordForm() {
        // Field order is Category, Subcategory, Rating, Title, Address, Visits, LastVisit,
        // Description, then the three flags and the carried text. The flags are written as False
        // or True.
        QCOMPARE(
            FormatTransferRecord(exampleRow()),
            QString("C <|> S <|> AA <|> News <|> page.htm <|> 3 <|>  <|>  <|> False <|> False <|> True <|> x "
                    "<|> \r"));
        // Line breaks in the description are dropped ("two\r\nlines" becomes "twolines"), and a
        // null number or flag writes as an empty field.
        BookmarkRow r = exampleRow();
        r[Col::Description] = "two\r\nlines";
        r[Col::LastVisit] = "2026-03-04 17:05:09";
        r[Col::Visits] = QVariant();
        r[Col::Subscribed] = QVariant();
        QCOMPARE(
            FormatTransferRecord(r),
            QString("C <|> S <|> AA <|> News <|> page.htm <|>  <|> 2026-03-04 17:05:09 <|> twolines <|>  <|> "
                    "False <|> True <|> x <|> \r"));
        r[Col::LastVisit] = "2026-03-04 00:00:00"; // midnight: the date alone
        QVERIFY(FormatTransferRecord(r).contains(" <|> 2026-03-04 <|> "));
    }

    void readsFields_data() {
        QTest::addColumn<QString>("line");
        QTest::addColumn<QStringList>("fields"); // as read, before trimming
        const QStringList twelveEmpty(12, QString());
        // Each field is the text before its "<|>" with the one character before it dropped, so "C
        // " reads "C" and " S " reads " S".
        QTest::newRow("the example") << "C <|> S <|> AA <|> News <|> page.htm <|> 3 <|>  <|>  <|> False <|> "
                                        "False <|> True <|> x <|> \r"
                                     << QStringList({"C", " S", " AA", " News", " page.htm", " 3", " ", " ",
                                                     " False", " False", " True", " x"});
        // Text with no closing separator is not a field: "c" is lost, and missing fields are
        // padded with empty strings to twelve.
        QTest::newRow("short record")
            << "a <|> b <|> c" << QStringList({"a", " b", "", "", "", "", "", "", "", "", "", ""});
        // "a<|>" reads as "" because its last character is dropped; the unclosed " d" is then lost
        // like "c" above.
        QTest::newRow("<|> in a value shifts the rest")
            << "a<|>b <|> c <|> d" << QStringList({"", "b", " c", "", "", "", "", "", "", "", "", ""});
        QTest::newRow("empty") << "" << twelveEmpty;
        QTest::newRow("text after the twelfth is ignored")
            << "1 <|> 2 <|> 3 <|> 4 <|> 5 <|> 6 <|> 7 <|> 8 <|> 9 <|> 10 <|> 11 <|> 12 <|> 13 <|> "
            << QStringList({"1", " 2", " 3", " 4", " 5", " 6", " 7", " 8", " 9", " 10", " 11", " 12"});
    }
    void readsFields() {
        QFETCH(QString, line);
        QFETCH(QStringList, fields);
        QCOMPARE(ParseTransferRecord(line), fields);
    }

    void flagWords_data() {
        QTest::addColumn<QString>("word");
        QTest::addColumn<int>("value"); // 0 false, 1 true, -1 refused
        // Any non-empty prefix of "false" or "true" is accepted in any letter case; other words,
        // including longer ones and digits, are refused.
        QTest::newRow("False") << "False" << 0;
        QTest::newRow("f") << "f" << 0;
        QTest::newRow("FALSE") << "FALSE" << 0;
        QTest::newRow("fal") << "fal" << 0;
        QTest::newRow("t") << "t" << 1;
        QTest::newRow("True") << "True" << 1;
        QTest::newRow("yes") << "yes" << -1;
        QTest::newRow("falsehood") << "falsehood" << -1;
        QTest::newRow("1") << "1" << -1;
    }
    void flagWords() {
        QFETCH(QString, word);
        QFETCH(int, value);
        bool ok = false;
        const bool on = TransferRecord::parseFlag(word, &ok);
        // A refused word maps to -1 whatever value parseFlag returns.
        QCOMPARE(ok ? int(on) : -1, value);
    }

    // A row written and read back keeps every value (line breaks aside); user and id are the reader's.
    void everyColumnSurvivesARoundTrip() {
        BookmarkRow r = exampleRow();
        r[Col::LastVisit] = "2026-12-31 23:59:58";
        r[Col::Description] = QString::fromUtf8("Beschreibung mit Umlaut ä");
        r[Col::Title] = "A <quoted> & 'title'";
        r[Col::Subscribed] = true;
        // a zero-width no-break space that begins the Category is a character, not a byte-order mark
        r[Col::Category] = QChar(0xFEFF) + r.text(Col::Category);
        // User and Id are not in the record: the reader's user name "zoe" is supplied and Id is
        // left to storage, so both are excluded from the comparison.
        const BookmarkRow back = TransferRecordRow(ParseTransferRecord(FormatTransferRecord(r)), "zoe");
        for (int c = 0; c < ColumnCount; ++c) {
            if (Col(c) == Col::User || Col(c) == Col::Id) continue;
            QCOMPARE(back.v[c].toString(), r.v[c].toString());
        }
        QCOMPARE(back.text(Col::User), QString("zoe"));
        // a Category and Subcategory given by the reader take the place of the first two fields
        const QString cat = " Other ", sub = "Place";
        // The given category and subcategory replace the record's first two fields, trimmed: "
        // Other " is stored as "Other".
        const BookmarkRow placed =
            TransferRecordRow(ParseTransferRecord(FormatTransferRecord(r)), "zoe", &cat, &sub);
        QCOMPARE(placed.text(Col::Category) + "/" + placed.text(Col::Subcategory), QString("Other/Place"));
        // a date alone reads as midnight
        QCOMPARE(TransferRecord::parseDate("2026-03-04"), QDateTime(QDate(2026, 3, 4), QTime(0, 0)));
    }

    // A "<|>" inside a value is written "< |>": the record still reads back as one row with every
    // field in its place.
    void separatorInsideAValue() {
        BookmarkRow r = exampleRow();
        r[Col::Title] = "x <|> y";
        r[Col::Description] = "memo <|> True";
        r[Col::CarriedText] = "<|><|>";
        const QString record = FormatTransferRecord(r);
        // The writer turns each "<|>" inside a value into "< |>", so the line keeps one separator
        // per field and every later field stays in place.
        QCOMPARE(record.count("<|>"), TransferRecord::FieldCount);
        const BookmarkRow back = TransferRecordRow(ParseTransferRecord(record), "zoe");
        QCOMPARE(back.text(Col::Title), QString("x < |> y"));
        QCOMPARE(back.text(Col::Description), QString("memo < |> True"));
        QCOMPARE(back.text(Col::CarriedText), QString("< |>< |>"));
        for (Col c :
             {Col::Category, Col::Subcategory, Col::Address, Col::LastVisit, Col::Subscribed, Col::Marked})
            QCOMPARE(back[c].toString(), r[c].toString());
    }

    void refusedFields_data() {
        QTest::addColumn<int>("position");
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("message");
        // Position 5 is Visits, 6 LastVisit, 10 the CarriedFlag, 3 Title and 0 Category; messages
        // name the stored columns, such as 'name' for the title and 'main_name' for the category.
        QTest::newRow("number") << 5 << "12x"
                                << "'12x' is not a valid integer value";
        QTest::newRow("date") << 6 << "yesterday"
                              << "'yesterday' is not a valid date and time";
        QTest::newRow("flag") << 10 << "yes"
                              << "'yes' is not a valid boolean value";
        QTest::newRow("no title") << 3 << ""
                                  << "Field 'name' must have a value";
        // A category of spaces only counts as having no value.
        QTest::newRow("no Category") << 0 << "   "
                                     << "Field 'main_name' must have a value";
        QTest::newRow("title too long")
            << 3 << QString(101, 't') << "Field 'name' is too long: it holds at most 100 characters";
    }
    void refusedFields() {
        QFETCH(int, position);
        QFETCH(QString, text);
        QFETCH(QString, message);
        // Starts from a valid record so that only the one replaced field can be refused.
        QStringList fields = ParseTransferRecord(FormatTransferRecord(exampleRow()));
        fields[position] = text;
        ProgramDir dir;
        Database db;
        db.open(dir.path());
        try {
            StoreTransferRecord(db, fields, "ann");
            QFAIL("the record was stored");
        } catch (const Failure& e) {
            QCOMPARE(e.message(), message);
        }
        // A refused record leaves my_address empty, so nothing is written before the check fails.
        QCOMPARE(storedValues(dir.path(), "select count(*) from my_address"), QStringList({"0"}));
    }
};

QUORVEL_TEST_MAIN(TransferRecordTest)
#include "test_transferrecord.moc"
