/*
 * Exercises the xlsx reader and writer. It covers cell names and column letters, the value each
 * kind of cell reads back as, field names taken from the first row, and edits, appends and saves
 * made through Workbook on an existing file. It also covers refusals and size limits, together
 * with their Portuguese messages. Fixtures come either from NewWorkbook or from hand-written parts
 * that minimalWorkbook and writeZip pack, so the reader also meets XML that no writer here
 * produces. Most checks reopen the saved file with Workbook::open and readSheet, or compare zip
 * entries byte for byte to show which parts a save rewrote.
 */
#include "SheetCells.h"
#include "TestMain.h"
#include "ZipFixture.h"
#include "platform/workbook/CellAddress.h"
#include "platform/workbook/NewWorkbook.h"
#include "platform/workbook/Workbook.h"

#include <QCryptographicHash>
#include <QDir>
#include <QTemporaryDir>
#include <QtTest>

namespace tst_workbook {

using namespace platform::workbook;

namespace {

// The XML declaration and root element that every hand-written sheet part starts with; sheetXml
// adds the rows and closes the document.
const QByteArray sheetStart = "<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"yes\"?>\n"
                              "<worksheet xmlns=\"http://schemas.openxmlformats.org/"
                              "spreadsheetml/2006/main\">";

QByteArray sheetXml(const QByteArray& rows)
{
    return sheetStart + "<sheetData>" + rows + "</sheetData></worksheet>";
}

// Opens the file and reads one sheet in a single call. A failed open yields no table and leaves
// its message in error.
std::optional<SheetTable> readTable(const QString& path, const QString& sheet,
                                    QString* error = nullptr)
{
    auto workbook = Workbook::open(path, error);
    return workbook ? workbook->readSheet(sheet, error) : std::nullopt;
}

// A missing or unreadable file gives empty bytes, so a comparison against earlier bytes fails
// instead of passing.
QByteArray fileBytes(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// Hashes the whole file, which is enough to tell whether a refused save changed any byte of it.
QByteArray md5(const QString& path)
{
    return QCryptographicHash::hash(fileBytes(path), QCryptographicHash::Md5);
}

// The exchange workbook's layout in small: seven sheets, each with names and one record.
bool writeSevenSheets(const QString& path)
{
    NewWorkbook workbook;
    for (int i = 1; i <= 7; ++i) {
        const int sheet = workbook.addSheet(QStringLiteral("Kvt%1").arg(i));
        workbook.setCell(sheet, u"A1", "item");
        workbook.setCell(sheet, u"B1", "serviços");
        workbook.setCell(sheet, u"C1", "prunit");
        workbook.setCell(sheet, u"A2", QStringLiteral("%1.1").arg(i));
        workbook.setCell(sheet, u"B2", QStringLiteral("Serviço da planilha %1").arg(i));
        // The prunit of sheet i is 10.5 times i, so Kvt3 holds 31.5 and Kvt7 holds 73.5, the
        // values that later tests expect.
        workbook.setCell(sheet, u"C2", 10.5 * i);
    }
    // Returns only success or failure, because no error text is collected.
    return workbook.save(path, nullptr);
}

} // namespace

// All fixtures are written as files under one temporary folder, which lives as long as the test
// object.
class WorkbookTest : public QObject {
    Q_OBJECT

    QTemporaryDir folder;
    QString path(const QString& name) const { return folder.filePath(name); }

  private slots:
    void columnLetters_data();
    void columnLetters();
    void cellNames_data();
    void cellNames();
    void valuesComeBackAsWritten_data();
    void valuesComeBackAsWritten();
    void dateCellsByTheirFormat_data();
    void dateCellsByTheirFormat();
    void datesGetAStyleOnceAndOtherPartsStay();
    void lettersPastZ();
    void fieldNamesFromTheFirstRow();
    void raggedRowsAndEmptyCells();
    void handWrittenCells_data();
    void handWrittenCells();
    void cellsWithoutAValueAreKept();
    void editKeepsEveryOtherPartByteForByte();
    void editKeepsFormatsAndWritesIntoPrefixedEmptySheet();
    void changesAreReadBeforeSaveAndCanBeDiscarded();
    void failures_data();
    void failures();
    void refusedValues();
    void failedSavesLeaveFilesAlone();
    void refusedWorkbooksStayUntouched_data();
    void refusedWorkbooksStayUntouched();
    void tableLimits_data();
    void tableLimits();
    void longSheetIsReadWithProgress();
    void thousandsOfAppendedRowsComeBack();
    void editsMadeAfterAnAppendWin_data();
    void editsMadeAfterAnAppendWin();
    void savesOfAnOpenWorkbookWriteWhatFreshOpeningsWrite_data();
    void savesOfAnOpenWorkbookWriteWhatFreshOpeningsWrite();
};

void WorkbookTest::columnLetters_data()
{
    QTest::addColumn<int>("column");
    QTest::addColumn<QString>("letters");
    // Columns count from 0 and letters work as bijective base 26: 25 is Z, 26 rolls over to AA,
    // 701 is ZZ and 702 is AAA. 16383, XFD, is the last column accepted.
    QTest::newRow("first") << 0 << "A";
    QTest::newRow("Z") << 25 << "Z";
    QTest::newRow("AA") << 26 << "AA";
    QTest::newRow("AZ") << 51 << "AZ";
    QTest::newRow("BA") << 52 << "BA";
    QTest::newRow("ZZ") << 701 << "ZZ";
    QTest::newRow("AAA") << 702 << "AAA";
    QTest::newRow("last") << 16383 << "XFD";
}

void WorkbookTest::columnLetters()
{
    QFETCH(int, column);
    QFETCH(QString, letters);
    QCOMPARE(platform::workbook::columnLetters(column), letters);
    // Each pair must also parse back: in "7" the row is index 6, so the conversion holds in both
    // directions.
    QCOMPARE(parseCellName(letters + "7"), std::optional(CellAddress{6, column}));
}

void WorkbookTest::cellNames_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<int>("row"); // -1: names no cell
    QTest::addColumn<int>("column");
    // Rows and columns are zero-based, so C12 is row 11, column 2.
    QTest::newRow("C12") << "C12" << 11 << 2;
    // The dollar signs of absolute references are ignored, and letters match in either case: aa is
    // column 26.
    QTest::newRow("absolute") << "$B$2" << 1 << 1;
    QTest::newRow("lower case") << "aa3" << 2 << 26;
    // 1048576 is the last row accepted. One row more, row 0, a trailing letter or a sign all fail
    // to parse.
    QTest::newRow("last row") << "A1048576" << 1048575 << 0;
    QTest::newRow("empty") << "" << -1 << 0;
    QTest::newRow("no row") << "A" << -1 << 0;
    QTest::newRow("no column") << "12" << -1 << 0;
    QTest::newRow("row 0") << "A0" << -1 << 0;
    QTest::newRow("past XFD") << "XFE1" << -1 << 0;
    QTest::newRow("past the last row") << "A1048577" << -1 << 0;
    QTest::newRow("trailing letters") << "A1B" << -1 << 0;
    QTest::newRow("negative row") << "B-1" << -1 << 0;
}

void WorkbookTest::cellNames()
{
    QFETCH(QString, name);
    QFETCH(int, row);
    QFETCH(int, column);
    const auto address = parseCellName(name);
    if (row < 0)
        QCOMPARE(address, std::nullopt);
    else
        QCOMPARE(address, std::optional(CellAddress{row, column}));
}

void WorkbookTest::valuesComeBackAsWritten_data()
{
    QTest::addColumn<QVariant>("written");
    QTest::addColumn<QVariant>("read"); // invalid: an empty cell
    QTest::newRow("text") << QVariant("Alvenaria de tijolo") << QVariant("Alvenaria de tijolo");
    // Text that a spreadsheet would treat as a formula or a number comes back as the same text,
    // not as a value.
    QTest::newRow("looks like a formula") << QVariant("=1+1") << QVariant("=1+1");
    QTest::newRow("starts with +") << QVariant("+55 11") << QVariant("+55 11");
    QTest::newRow("starts with -") << QVariant("-A1") << QVariant("-A1");
    QTest::newRow("starts with @") << QVariant("@SOMA(A1)") << QVariant("@SOMA(A1)");
    QTest::newRow("digits as text") << QVariant("007") << QVariant("007");
    // An integer comes back as a double, because a cell stores every number the same way.
    QTest::newRow("integer") << QVariant(42) << QVariant(42.0);
    QTest::newRow("decimal") << QVariant(1234.5678) << QVariant(1234.5678);
    QTest::newRow("negative") << QVariant(-0.25) << QVariant(-0.25);
    QTest::newRow("fifteen digits") << QVariant(123456789.012345) << QVariant(123456789.012345);
    QTest::newRow("true") << QVariant(true) << QVariant(true);
    QTest::newRow("false") << QVariant(false) << QVariant(false);
    // Empty text writes no value at all, so it reads back as an invalid QVariant, just like null.
    QTest::newRow("empty text") << QVariant("") << QVariant();
    QTest::newRow("null") << QVariant() << QVariant();
    QTest::newRow("accents") << QVariant("Medição — ação, pé") << QVariant("Medição — ação, pé");
    QTest::newRow("lines and tabs") << QVariant("a\nb\tc") << QVariant("a\nb\tc");
    QTest::newRow("carriage return") << QVariant("a\r\nb") << QVariant("a\r\nb");
    QTest::newRow("control character") << QVariant("a\x01z") << QVariant("a\x01z");
    QTest::newRow("markup") << QVariant("<b>&amp;</b>") << QVariant("<b>&amp;</b>");
    QTest::newRow("edge spaces") << QVariant("  x  ") << QVariant("  x  ");
    // 32767 characters, the most a cell accepts; refusedValues shows that one more is refused.
    QTest::newRow("longest text") << QVariant(QString(32767, u'x'))
                                  << QVariant(QString(32767, u'x'));
    QTest::newRow("date") << QVariant(QDate(2024, 1, 15)) << QVariant(QDate(2024, 1, 15));
    // The earliest date whose round trip is checked; refusedValues shows that an earlier one is
    // refused.
    QTest::newRow("first date") << QVariant(QDate(1900, 3, 1)) << QVariant(QDate(1900, 3, 1));
    QTest::newRow("date and time") << QVariant(QDateTime(QDate(2023, 12, 31), QTime(18, 30)))
                                   << QVariant(QDateTime(QDate(2023, 12, 31), QTime(18, 30)));
    // An invalid date is not stored, so the cell reads as empty.
    QTest::newRow("invalid date") << QVariant(QDate()) << QVariant();
}

// The same values through both writers: a new workbook, and a cell edited in an existing one.
void WorkbookTest::valuesComeBackAsWritten()
{
    QFETCH(QVariant, written);
    QFETCH(QVariant, read);
    const QString created = path("created.xlsx");
    NewWorkbook workbook;
    const int sheet = workbook.addSheet("Dados");
    QVERIFY(workbook.setCell(sheet, u"A1", "valor"));
    // B2 gives the sheet a second column and a second row even when A2 stays empty, so the table
    // always has exactly one record.
    QVERIFY(workbook.setCell(sheet, u"B2", "marca"));
    QVERIFY(workbook.setCell(sheet, u"A2", written));
    QString error;
    QVERIFY2(workbook.save(created, &error), qPrintable(error));

    const QString edited = path("edited.xlsx");
    QVERIFY(NewWorkbook().save(edited, nullptr)); // a blank workbook, sheet "Planilha1"
    auto existing = Workbook::open(edited, &error);
    QVERIFY2(existing, qPrintable(error));
    // Workbook addresses are {row, column} from 0, so {1, 0} is A2, the same cell NewWorkbook
    // filled above.
    QVERIFY(existing->setCell("Planilha1", {0, 0}, "valor", &error));
    QVERIFY(existing->setCell("Planilha1", {1, 1}, "marca", &error));
    QVERIFY(existing->setCell("Planilha1", {1, 0}, written, &error));
    QVERIFY2(existing->save(&error), qPrintable(error));

    // Both files are read the same way. The type is compared before the value, so 42 must come
    // back as a double and not merely compare equal to one.
    for (const auto& [file, sheetName] :
         {std::pair(created, QString("Dados")), std::pair(edited, QString("Planilha1"))}) {
        const auto table = readTable(file, sheetName, &error);
        QVERIFY2(table, qPrintable(error));
        QCOMPARE(table->recordCount(), 1);
        const QVariant value = table->record(0)[0];
        QCOMPARE(value.typeId(), read.typeId());
        QCOMPARE(value, read);
    }
}

namespace {

// Cell formats 0 general, 1 built-in short date, 2 a custom date, 3 a custom number with a
// quoted "d", 4 a time of day, 5 a number.
const QByteArray datedStyles =
    "<?xml version=\"1.0\" encoding=\"UTF-8\"?><styleSheet xmlns=\"http://schemas."
    "openxmlformats.org/spreadsheetml/2006/main\"><numFmts count=\"3\">"
    "<numFmt numFmtId=\"164\" formatCode=\"dd/mm/yyyy\"/>"
    "<numFmt numFmtId=\"165\" formatCode=\"0.00&quot; dias&quot;\"/>"
    "<numFmt numFmtId=\"166\" formatCode=\"[$-416]hh:mm\"/></numFmts>"
    "<cellXfs count=\"6\"><xf numFmtId=\"0\"/><xf numFmtId=\"14\"/><xf numFmtId=\"164\"/>"
    "<xf numFmtId=\"165\"/><xf numFmtId=\"166\"/><xf numFmtId=\"2\"/></cellXfs></styleSheet>";

} // namespace

void WorkbookTest::dateCellsByTheirFormat_data()
{
    // Whether a number reads as a date depends only on its cell's format. The style index s
    // selects an xf from datedStyles.
    QTest::addColumn<QByteArray>("cell"); // the XML of cell A2
    QTest::addColumn<QVariant>("read");
    // With the general style, 45292 stays a plain number; the same value under the built-in
    // short-date style reads as a date.
    QTest::newRow("general") << QByteArray("<c r=\"A2\"><v>45292</v></c>") << QVariant(45292.0);
    QTest::newRow("short date") << QByteArray("<c r=\"A2\" s=\"1\"><v>45292</v></c>")
                                << QVariant(QDate(2024, 1, 1));
    QTest::newRow("custom date") << QByteArray("<c r=\"A2\" s=\"2\"><v>45337</v></c>")
                                 << QVariant(QDate(2024, 2, 15));
    // The d inside quotes is literal text in a number format, so the value stays a number.
    QTest::newRow("quoted d is no date")
        << QByteArray("<c r=\"A2\" s=\"3\"><v>12</v></c>") << QVariant(12.0);
    // The fraction .75 under an hh:mm format gives a date and time at 18:00, three quarters of the
    // way through the day.
    QTest::newRow("time of day") << QByteArray("<c r=\"A2\" s=\"4\"><v>45292.75</v></c>")
                                 << QVariant(QDateTime(QDate(2024, 1, 1), QTime(18, 0)));
    QTest::newRow("number format")
        << QByteArray("<c r=\"A2\" s=\"5\"><v>3.5</v></c>") << QVariant(3.5);
    // A date style on a text cell does not turn the text into a date.
    QTest::newRow("date style on text")
        << QByteArray("<c r=\"A2\" s=\"1\" t=\"inlineStr\"><is><t>15/01/2024</t></is></c>")
        << QVariant("15/01/2024");
}

void WorkbookTest::dateCellsByTheirFormat()
{
    QFETCH(QByteArray, cell);
    QFETCH(QVariant, read);
    const QString file = path("dated.xlsx");
    // Removed first, so each data row builds its own file under the same name.
    QFile::remove(file);
    // Row 1 holds a field name, so the cell under test, A2, becomes record 0.
    QVERIFY(writeZip(file, minimalWorkbook({sheetXml("<row r=\"1\"><c r=\"A1\" t=\"inlineStr\">"
                                                     "<is><t>data</t></is></c></row><row r=\"2\">" +
                                                     cell + "</row>")},
                                           {}, datedStyles)));
    QString error;
    const auto table = readTable(file, "Sheet1", &error);
    QVERIFY2(table, qPrintable(error));
    QCOMPARE(table->record(0)[0].typeId(), read.typeId());
    QCOMPARE(table->record(0)[0], read);
}

// A workbook whose styles have a short date gets none added; one without gets it once, and the
// other sheet and the cells already there keep what they were.
void WorkbookTest::datesGetAStyleOnceAndOtherPartsStay()
{
    const QString file = path("appended dates.xlsx");
    QFile::remove(file);
    const QByteArray other = sheetXml("<row r=\"1\"><c r=\"A1\"><v>7</v></c></row>");
    const QByteArray withoutDates =
        "<?xml version=\"1.0\" encoding=\"UTF-8\"?><styleSheet xmlns=\"http://schemas."
        "openxmlformats.org/spreadsheetml/2006/main\"><cellXfs count=\"1\"><xf numFmtId=\"0\"/>"
        "</cellXfs></styleSheet>";
    QVERIFY(writeZip(file, minimalWorkbook({sheetXml("<row r=\"1\"><c r=\"A1\" t=\"inlineStr\">"
                                                     "<is><t>data</t></is></c></row>"),
                                            other},
                                           {}, withoutDates)));
    QString error;
    // Two separate opens and saves: the first must add a date style to styles.xml, and the second
    // must find that style and reuse it.
    for (const QDate date : {QDate(2024, 5, 2), QDate(2024, 5, 3)}) {
        auto workbook = Workbook::open(file, &error);
        QVERIFY2(workbook, qPrintable(error));
        QVERIFY2(workbook->appendRecords("Sheet1", {{date}}, &error), qPrintable(error));
        QVERIFY2(workbook->save(&error), qPrintable(error));
    }
    const auto table = readTable(file, "Sheet1", &error);
    QVERIFY2(table, qPrintable(error));
    QCOMPARE(table->recordCount(), 2);
    QCOMPARE(table->record(0)[0], QVariant(QDate(2024, 5, 2)));
    QCOMPARE(table->record(1)[0], QVariant(QDate(2024, 5, 3)));
    const QByteArray styles = zipEntry(file, "xl/styles.xml");
    // Exactly one numFmtId 14 and two cellXfs entries show that the date style was added once,
    // next to the single general one.
    QCOMPARE(styles.count("numFmtId=\"14\""), 1);
    QVERIFY(styles.contains("<cellXfs count=\"2\">"));
    // The second sheet's part is compared byte for byte, so appending to Sheet1 rewrote nothing in
    // it.
    QCOMPARE(zipEntry(file, "xl/worksheets/sheet2.xml"), other);
}

void WorkbookTest::lettersPastZ()
{
    const QString file = path("wide.xlsx");
    NewWorkbook workbook;
    const int sheet = workbook.addSheet("Larga");
    // Each cell holds its own column letters, so row 1 names the columns A, Z, AA, AZ and BA.
    for (const QString name : {"A1", "Z1", "AA1", "AZ1", "BA1"})
        QVERIFY(workbook.setCell(sheet, name, name.chopped(1)));
    QVERIFY(workbook.setCell(sheet, u"BA2", 52));
    // XFE is past the last column, and sheet index 1 does not exist because only sheet 0 was
    // added; both are refused.
    QVERIFY(!workbook.setCell(sheet, u"XFE1", 1));
    QVERIFY(!workbook.setCell(1, u"A1", 1));
    QVERIFY(workbook.save(file, nullptr));

    const auto table = readTable(file, "Larga");
    QVERIFY(table);
    // BA is column 52, so there are 53 fields. A column without a header is named F plus its
    // 1-based number, so column 27 is F28.
    QCOMPARE(table->fields.size(), 53);
    QCOMPARE(table->fields[0], "A");
    QCOMPARE(table->fields[25], "Z");
    QCOMPARE(table->fields[26], "AA");
    QCOMPARE(table->fields[27], "F28");
    QCOMPARE(table->fields[51], "AZ");
    QCOMPARE(table->fields[52], "BA");
    // The integer 52 in BA2 comes back as the double 52.0 at field 52 of the single record.
    QCOMPARE(table->records().value(0).value(52), QVariant(52.0));
}

void WorkbookTest::fieldNamesFromTheFirstRow()
{
    const QString file = path("names.xlsx");
    NewWorkbook workbook;
    const int sheet = workbook.addSheet("Kvt1");
    workbook.setCell(sheet, u"A1", "item");
    workbook.setCell(sheet, u"C1", "cod");
    workbook.setCell(sheet, u"D1", "ITEM");
    workbook.setCell(sheet, u"E1", 2023);
    workbook.setCell(sheet, u"G2", "só nos dados");
    workbook.setCell(sheet, u"I1", QVariant()); // an unnamed column without values
    QVERIFY(workbook.save(file, nullptr));
    const auto table = readTable(file, "Kvt1");
    QVERIFY(table);
    // Names come from row 1 as text, so the number 2023 becomes "2023". Blank headers become F
    // plus the 1-based column. D1 repeats "item" in another case and is named F4 instead, which
    // keeps names unique regardless of case.
    QCOMPARE(table->fields,
             QStringList({"item", "F2", "cod", "F4", "2023", "F6", "F7", "F8", "F9"}));
    // G2 reaches past every header but G still gets the name F7. The null in I1 still widens the
    // table to nine columns.
    QCOMPARE(table->recordCount(), 1);
    QCOMPARE(table->record(0).size(), 9);
}

void WorkbookTest::raggedRowsAndEmptyCells()
{
    const QString file = path("ragged.xlsx");
    // Rows and cells without addresses follow the one before; styled empty cells and rows
    // hold no value, so the table ends at row 5.
    QVERIFY(writeZip(file, minimalWorkbook({sheetXml(
                               "<row r=\"1\"><c r=\"A1\" t=\"inlineStr\"><is><t>a</t></is></c>"
                               "<c t=\"inlineStr\"><is><t>b</t></is></c>"
                               "<c r=\"D1\" t=\"inlineStr\"><is><t>d</t></is></c></row>"
                               "<row><c><v>1</v></c><c r=\"C2\" s=\"1\"/><c><v>4</v></c></row>"
                               "<row r=\"4\"><c r=\"B4\"><v>2</v></c></row>"
                               "<row><c r=\"A5\"><v>3</v></c></row>"
                               "<row r=\"9\" ht=\"30\" customHeight=\"1\"><c r=\"A9\" s=\"2\"/>"
                               "</row>")})));
    const auto table = readTable(file, "Sheet1");
    QVERIFY(table);
    // B1 has no address and follows A1. Column C has no header of its own and becomes F3.
    QCOMPARE(table->fields, QStringList({"a", "b", "F3", "d"}));
    // Row 2's unaddressed cells go to A2 and, after C2, to D2. The missing row 3 still comes back
    // as an empty record. Row 9 holds only a styled empty cell, so it is dropped.
    const QList<QVariantList> expected = {
        {1.0, {}, {}, 4.0},
        {{}, {}, {}, {}},
        {{}, 2.0, {}, {}},
        {3.0, {}, {}, {}},
    };
    QCOMPARE(table->records(), expected);
}

void WorkbookTest::handWrittenCells_data()
{
    QTest::addColumn<QByteArray>("cell"); // the XML of cell A2
    QTest::addColumn<QVariant>("read");
    QTest::newRow("inline string") << QByteArray("<c r=\"A2\" t=\"inlineStr\"><is><t>Tijolo</t>"
                                                 "</is></c>")
                                   << QVariant("Tijolo");
    // The runs are joined into one text while the phonetic guide in rPh is skipped; xml:space
    // keeps the trailing space.
    QTest::newRow("inline runs without phonetic guide")
        << QByteArray("<c r=\"A2\" t=\"inlineStr\"><is><r><t>Ti</t></r><r><rPr><b/></rPr>"
                      "<t xml:space=\"preserve\">jolo </t></r><rPh sb=\"0\" eb=\"1\"><t>X</t>"
                      "</rPh></is></c>")
        << QVariant("Tijolo ");
    // _x000D_ is the escaped form of a carriage return in stored text.
    QTest::newRow("escaped character") << QByteArray("<c r=\"A2\" t=\"inlineStr\"><is><t>a_x000D_"
                                                     "b</t></is></c>")
                                       << QVariant("a\rb");
    // The longest text a cell holds in spreadsheet applications.
    QTest::newRow("long inline string")
        << "<c r=\"A2\" t=\"inlineStr\"><is><t>" + QByteArray(32767, 'a') + "</t></is></c>"
        << QVariant(QString(32767, u'a'));
    // Shared-string cells hold a 0-based index into the five-entry table that handWrittenCells
    // writes.
    QTest::newRow("first shared string")
        << QByteArray("<c r=\"A2\" t=\"s\"><v>0</v></c>") << QVariant("zero");
    QTest::newRow("shared string")
        << QByteArray("<c r=\"A2\" t=\"s\"><v>1</v></c>") << QVariant("um");
    // Entry 3 is empty text, which reads as an empty cell.
    QTest::newRow("empty shared string")
        << QByteArray("<c r=\"A2\" t=\"s\"><v>3</v></c>") << QVariant();
    // Entry 4 holds a character outside the basic plane and an escaped carriage return; both come
    // back decoded.
    QTest::newRow("last shared string, past the basic plane")
        << QByteArray("<c r=\"A2\" t=\"s\"><v>4</v></c>") << QVariant("\U0001D11E ação\r");
    QTest::newRow("shared rich string")
        << QByteArray("<c r=\"A2\" t=\"s\"><v>2</v></c>") << QVariant("dois e três");
    QTest::newRow("true") << QByteArray("<c r=\"A2\" t=\"b\"><v>1</v></c>") << QVariant(true);
    QTest::newRow("false") << QByteArray("<c r=\"A2\" t=\"b\"><v>0</v></c>") << QVariant(false);
    QTest::newRow("number") << QByteArray("<c r=\"A2\"><v>12.5</v></c>") << QVariant(12.5);
    QTest::newRow("exponent") << QByteArray("<c r=\"A2\" t=\"n\"><v>1.5E3</v></c>")
                              << QVariant(1500.0);
    // This fixture has no styles part, so style 1 brings no date format and the day number stays a
    // number.
    QTest::newRow("no styles: a day number")
        << QByteArray("<c r=\"A2\" s=\"1\"><v>45292</v></c>") << QVariant(45292.0);
    // A formula reads as its cached result. The formula text itself is never returned.
    QTest::newRow("formula's text")
        << QByteArray("<c r=\"A2\" t=\"str\"><f>B2</f><v>texto</v></c>") << QVariant("texto");
    QTest::newRow("formula's number")
        << QByteArray("<c r=\"A2\"><f>1+1</f><v>2</v></c>") << QVariant(2.0);
    // Error values such as #DIV/0! read as empty.
    QTest::newRow("error") << QByteArray("<c r=\"A2\" t=\"e\"><v>#DIV/0!</v></c>") << QVariant();
    QTest::newRow("styled empty") << QByteArray("<c r=\"A2\" s=\"1\"/>") << QVariant();
    QTest::newRow("empty inline string") << QByteArray("<c r=\"A2\" t=\"inlineStr\"><is><t/></is>"
                                                       "</c>")
                                         << QVariant();
}

void WorkbookTest::handWrittenCells()
{
    QFETCH(QByteArray, cell);
    QFETCH(QVariant, read);
    const QString file = path("hand.xlsx");
    QFile::remove(file);
    // Entries in order: two plain texts, a rich text of two runs, an empty text, and one with a
    // character outside the basic plane plus an escaped carriage return.
    const QByteArray sharedStrings =
        "<?xml version=\"1.0\" encoding=\"UTF-8\"?><sst xmlns=\"http://schemas.openxmlformats.org/"
        "spreadsheetml/2006/main\" count=\"5\" uniqueCount=\"5\"><si><t>zero</t></si><si><t>um"
        "</t></si><si><r><t>dois</t></r><r><rPr><i/></rPr><t xml:space=\"preserve\"> e três</t>"
        "</r></si><si><t/></si><si><t>\U0001D11E ação_x000D_</t></si></sst>";
    // B2 holds a 0, so row 2 stays a record even when the tested A2 reads as empty.
    QVERIFY(
        writeZip(file, minimalWorkbook({sheetXml("<row r=\"1\"><c r=\"A1\" t=\"inlineStr\">"
                                                 "<is><t>valor</t></is></c></row><row r=\"2\">" +
                                                 cell + "<c r=\"B2\"><v>0</v></c></row>")},
                                       sharedStrings)));
    QString error;
    const auto table = readTable(file, "Sheet1", &error);
    QVERIFY2(table, qPrintable(error));
    QCOMPARE(table->recordCount(), 1);
    QCOMPARE(table->record(0)[0].typeId(), read.typeId());
    QCOMPARE(table->record(0)[0], read);
}

// An error or a formula saved without its result reads as empty and is kept as what it was;
// a row that holds nothing else is still a record, a new record goes below it, and a change
// over such a cell ends its fault.
void WorkbookTest::cellsWithoutAValueAreKept()
{
    const QString file = path("faults.xlsx");
    QFile::remove(file);
    QVERIFY(writeZip(file, minimalWorkbook({sheetXml(
                               "<row r=\"1\"><c r=\"A1\" t=\"inlineStr\"><is><t>a</t></is></c>"
                               "<c r=\"B1\" t=\"inlineStr\"><is><t>b</t></is></c></row>"
                               "<row r=\"2\"><c r=\"A2\"><v>1</v></c><c r=\"B2\" t=\"e\"><f>1/0</f>"
                               "<v>#DIV/0!</v></c></row>"
                               "<row r=\"3\"><c r=\"A3\" t=\"str\"><f>\"\"</f><v></v></c>"
                               "<c r=\"B3\"><f>A2*2</f><v>2</v></c></row>"
                               "<row r=\"4\"><c r=\"A4\" t=\"b\"><f>A2&gt;0</f></c>"
                               "<c r=\"C4\" t=\"e\"><v>#N/A</v></c></row>")})));
    QString error;
    auto workbook = Workbook::open(file, &error);
    QVERIFY2(workbook, qPrintable(error));
    auto table = workbook->readSheet("Sheet1", &error);
    QVERIFY2(table, qPrintable(error));
    // Column C is reached only by the error in C4, so it exists but has no header.
    QCOMPARE(table->fields, QStringList({"a", "b", "F3"}));
    // Row 4 holds nothing but a formula without a result and an error, yet it is still record 2.
    const QList<QVariantList> values = {{1.0, {}, {}}, {{}, 2.0, {}}, {{}, {}, {}}};
    QCOMPARE(table->records(), values);
    // Renders one cell's fault: "-" for none, the error text for an error, and "fórmula" for a
    // formula kept without a result.
    const auto described = [&](int record, int field) {
        const auto fault = table->faults.at(record, field);
        if (!fault)
            return QString("-");
        return fault->kind == CellFault::Kind::Error ? fault->error : QString("fórmula");
    };
    QStringList faults;
    for (int record = 0; record < 3; ++record)
        for (int field = 0; field < 3; ++field)
            faults.append(described(record, field));
    // A3's formula has a result, even though it is empty, so it is no fault. A4's formula has none
    // and is one.
    QCOMPARE(faults.join(' '), "- #DIV/0! - - - - fórmula - #N/A");

    // The new record goes below row 4 even though that row holds no value, so it becomes record 3.
    QVERIFY(workbook->appendRecords("Sheet1", {{"novo"}}, &error));
    // Overwriting B2 replaces the error, so its fault is gone.
    QVERIFY(workbook->setCell("Sheet1", {1, 1}, 7.0, &error));
    // The same expectations are checked once on the pending changes and once after saving.
    for (const bool saved : {false, true}) {
        QVERIFY(!saved || workbook->save(&error));
        table = workbook->readSheet("Sheet1", &error);
        QVERIFY2(table, qPrintable(error));
        QCOMPARE(table->recordCount(), 4);
        QCOMPARE(table->value(3, 0), QVariant("novo"));
        QCOMPARE(table->value(0, 1), QVariant(7.0));
        QVERIFY(!table->faults.at(0, 1));
        QCOMPARE(described(2, 2), "#N/A");
    }
}

void WorkbookTest::editKeepsEveryOtherPartByteForByte()
{
    const QString file = path("Exportar dados.xlsx");
    QVERIFY(writeSevenSheets(file));
    const ZipEntries before = readZip(file);
    // The core properties part must exist, so that the byte-for-byte comparison below covers it
    // too.
    QVERIFY(!zipEntry(file, "docProps/core.xml").isEmpty());

    QString error;
    auto workbook = Workbook::open(file, &error);
    QVERIFY2(workbook, qPrintable(error));
    QCOMPARE(workbook->sheetNames(),
             QStringList({"Kvt1", "Kvt2", "Kvt3", "Kvt4", "Kvt5", "Kvt6", "Kvt7"}));
    QVERIFY(workbook->setCell("Kvt3", {1, 1}, "Serviço alterado", &error));
    // Column index 3 is past the last header, so writing there adds the field F4 to Kvt3.
    QVERIFY(workbook->setCell("Kvt3", {1, 3}, 7, &error));
    // The empty record in the middle writes no row, so three records give two rows. Text that
    // starts with = stays text.
    QVERIFY(workbook->appendRecords(
        "Kvt3", {{"3.2", "=SOMA(A1:A2)", 1.25}, {}, {"3.3", QVariant(), true}}, &error));
    QVERIFY2(workbook->save(&error), qPrintable(error));
    // A successful save leaves nothing pending.
    QVERIFY(!workbook->hasChanges());
    // Only the workbook itself remains in the folder: no other file with its name is left beside
    // it.
    QCOMPARE(QDir(folder.path()).entryList({"Exportar*"}, QDir::Files | QDir::Hidden),
             QStringList("Exportar dados.xlsx"));

    const ZipEntries after = readZip(file);
    QCOMPARE(after.size(), before.size());
    // The entries keep their names and order, and only Kvt3's part differs from before.
    for (int i = 0; i < before.size(); ++i) {
        QCOMPARE(after[i].first, before[i].first);
        if (before[i].first != "xl/worksheets/sheet3.xml")
            QVERIFY2(after[i].second == before[i].second, qPrintable(before[i].first));
        else
            QVERIFY(after[i].second != before[i].second);
    }

    const auto changed = readTable(file, "Kvt3", &error);
    QVERIFY2(changed, qPrintable(error));
    QCOMPARE(changed->fields, QStringList({"item", "serviços", "prunit", "F4"}));
    const QList<QVariantList> expected = {
        {"3.1", "Serviço alterado", 31.5, 7.0},
        {"3.2", "=SOMA(A1:A2)", 1.25, {}},
        {"3.3", {}, true, {}},
    };
    QCOMPARE(changed->records(), expected);
    const auto untouched = readTable(file, "Kvt4");
    QVERIFY(untouched);
    QCOMPARE(untouched->records(), QList<QVariantList>({{"4.1", "Serviço da planilha 4", 42.0}}));
}

void WorkbookTest::editKeepsFormatsAndWritesIntoPrefixedEmptySheet()
{
    const QString file = path("formats.xlsx");
    // Sheet2 uses an x: prefix on its elements, and its sheetData is empty and self-closing.
    const QByteArray prefixed = "<?xml version=\"1.0\"?><x:worksheet xmlns:x=\"http://"
                                "schemas.openxmlformats.org/spreadsheetml/2006/main\">"
                                "<x:dimension ref=\"A1\"/><x:sheetData/></x:worksheet>";
    QVERIFY(writeZip(
        file, minimalWorkbook({sheetXml("<row r=\"1\" spans=\"1:2\" ht=\"20\" customHeight=\"1\">"
                                        "<c r=\"A1\" s=\"3\"><v>1</v></c><c r=\"B1\" s=\"4\">"
                                        "<v>2</v></c></row>"),
                               prefixed})));
    QString error;
    auto workbook = Workbook::open(file, &error);
    QVERIFY2(workbook, qPrintable(error));
    QVERIFY(workbook->setCell("Sheet1", {0, 0}, "novo", &error));
    QVERIFY(workbook->appendRecords("Sheet2", {{"a", 1}}, &error));
    QVERIFY2(workbook->save(&error), qPrintable(error));

    const QString first = QString::fromUtf8(zipEntry(file, "xl/worksheets/sheet1.xml"));
    // The rewritten row drops spans but keeps ht, customHeight and each cell's style s. The new
    // text is written inline.
    QVERIFY2(first.contains("<row r=\"1\" ht=\"20\" customHeight=\"1\"><c r=\"A1\" s=\"3\" "
                            "t=\"inlineStr\"><is><t xml:space=\"preserve\">novo</t></is></c>"
                            "<c r=\"B1\" s=\"4\"><v>2</v></c></row>"),
             qPrintable(first));
    const QString second = QString::fromUtf8(zipEntry(file, "xl/worksheets/sheet2.xml"));
    // The first appended row goes into row 2, under the empty names row. The dimension becomes
    // A2:B2, and the new row carries the sheet's prefix.
    QVERIFY2(second.contains("<x:dimension ref=\"A2:B2\"/><x:sheetData><x:row r=\"2\">"),
             qPrintable(second));

    const auto table = readTable(file, "Sheet2", &error);
    QVERIFY2(table, qPrintable(error));
    // Row 1 is empty, so both fields get generated names.
    QCOMPARE(table->fields, QStringList({"F1", "F2"}));
    QCOMPARE(table->records(), QList<QVariantList>({{"a", 1.0}}));
}

void WorkbookTest::changesAreReadBeforeSaveAndCanBeDiscarded()
{
    const QString file = path("pending.xlsx");
    QVERIFY(writeSevenSheets(file));
    const QByteArray stored = fileBytes(file);
    QString error;
    auto workbook = Workbook::open(file, &error);
    QVERIFY(workbook);
    QVERIFY(workbook->appendRecords("Kvt1", {{"1.2"}}, &error));
    QVERIFY(workbook->appendRecords("Kvt1", {{"1.3"}}, &error));
    QVERIFY(workbook->setCell("Kvt1", {3, 0}, QVariant(), &error));
    // 1.2 and 1.3 went to rows 3 and 4, and clearing row 4 removed 1.3. So 1.4 takes row 4 and
    // three records remain.
    QVERIFY(workbook->appendRecords("Kvt1", {{"1.4"}}, &error));
    // readSheet sees the changes before they are saved.
    auto table = workbook->readSheet("Kvt1", &error);
    QVERIFY(table);
    QCOMPARE(table->recordCount(), 3);
    QCOMPARE(table->record(2)[0], QVariant("1.4"));

    // discardChanges drops every pending change. The save that follows writes the file back
    // unchanged, byte for byte.
    workbook->discardChanges();
    table = workbook->readSheet("Kvt1", &error);
    QVERIFY(table);
    QCOMPARE(table->recordCount(), 1);
    QVERIFY(workbook->save(&error));
    QCOMPARE(fileBytes(file), stored);

    // An empty sheet takes its first record in row 2, under the names row.
    const QString blank = path("blank.xlsx");
    QVERIFY(NewWorkbook().save(blank, nullptr));
    workbook = Workbook::open(blank, &error);
    QVERIFY(workbook->appendRecords("Planilha1", {{"x"}}, &error));
    table = workbook->readSheet("Planilha1", &error);
    // The names row is empty, so the only field gets a generated name.
    QCOMPARE(table->fields, QStringList("F1"));
    QCOMPARE(table->records(), QList<QVariantList>({{"x"}}));
}

void WorkbookTest::failures_data()
{
    QTest::addColumn<QString>("fixture");
    QTest::addColumn<QByteArray>("sheet"); // the XML of Sheet1 for a hand-written workbook
    QTest::addColumn<QString>("sheetName");
    QTest::addColumn<QString>("message"); // %1: the file
    const QString notAWorkbook =
        "O arquivo \"%1\" não é uma pasta de trabalho .xlsx válida ou está danificado.";
    // The fixture name selects how failures() builds the file; "missing" builds none.
    QTest::newRow("missing file") << "missing" << QByteArray() << "Kvt1"
                                  << "O arquivo \"%1\" não foi encontrado.";
    QTest::newRow("not a zip") << "text" << QByteArray() << "Kvt1" << notAWorkbook;
    QTest::newRow("a zip but no workbook") << "zip" << QByteArray() << "Kvt1" << notAWorkbook;
    QTest::newRow("truncated") << "truncated" << QByteArray() << "Kvt1" << notAWorkbook;
    QTest::newRow("no such sheet") << "seven" << QByteArray() << "Kvt9"
                                   << "A pasta de trabalho \"%1\" não tem a planilha \"Kvt9\".";
    // Sheet names are compared with case, so "kvt1" does not find Kvt1.
    QTest::newRow("sheet names match exactly")
        << "seven" << QByteArray() << "kvt1"
        << "A pasta de trabalho \"%1\" não tem a planilha \"kvt1\".";
    // A shared-string index with no matching entry makes the file count as damaged.
    QTest::newRow("shared string out of range")
        << "hand" << sheetXml("<row r=\"1\"><c r=\"A1\" t=\"s\"><v>3</v></c></row>") << "Sheet1"
        << notAWorkbook;
    // A document type with entity declarations is refused, not expanded.
    QTest::newRow("entities") << "hand"
                              << QByteArray("<?xml version=\"1.0\"?><!DOCTYPE worksheet [<!ENTITY "
                                            "a \"aaaaaaaa\"><!ENTITY b \"&a;&a;&a;&a;\">]>"
                                            "<worksheet><sheetData><row r=\"1\"><c r=\"A1\" "
                                            "t=\"inlineStr\"><is><t>&b;</t></is></c></row>"
                                            "</sheetData></worksheet>")
                              << "Sheet1" << notAWorkbook;
    QTest::newRow("column past XFD")
        << "hand" << sheetXml("<row r=\"1\"><c r=\"XFE1\"><v>1</v></c></row>") << "Sheet1"
        << notAWorkbook;
    QTest::newRow("row past the last")
        << "hand" << sheetXml("<row r=\"1048577\"><c><v>1</v></c></row>") << "Sheet1"
        << notAWorkbook;
    // Numbers in the file use a point; a comma makes the value unreadable whatever the locale.
    QTest::newRow("number that isn't")
        << "hand" << sheetXml("<row><c><v>1,5</v></c></row>") << "Sheet1" << notAWorkbook;
    QTest::newRow("broken XML") << "hand" << sheetXml("<row><c><v>1</c></row>") << "Sheet1"
                                << notAWorkbook;
    // Filled corners make the counted area the whole sheet, far past the read limit of 500,000
    // rows and 4,000,000 cells.
    QTest::newRow("corners of the sheet")
        << "hand"
        << sheetXml("<row r=\"1\"><c r=\"A1\"><v>1</v></c><c r=\"XFD1\"><v>1</v></c></row>"
                    "<row r=\"1048576\"><c r=\"A1048576\"><v>1</v></c></row>")
        << "Sheet1"
        << "A planilha \"Sheet1\" da pasta de trabalho \"%1\" é grande demais para ser lida: "
           "são lidas até 500.000 linhas e 4.000.000 células, contadas da A1 até a última "
           "preenchida.";
}

void WorkbookTest::failures()
{
    QFETCH(QString, fixture);
    QFETCH(QByteArray, sheet);
    QFETCH(QString, sheetName);
    QFETCH(QString, message);
    const QString file = path(fixture + ".xlsx");
    // The fixtures are plain text under a .xlsx name, a zip with no workbook inside, a seven-sheet
    // file cut to 60% of its size, the seven sheets intact, or one hand-written sheet.
    if (fixture == "text") {
        QFile text(file);
        QVERIFY(text.open(QIODevice::WriteOnly));
        text.write("item;serviços\n1;Tijolo\n");
    } else if (fixture == "zip") {
        QVERIFY(writeZip(file, {{"leia-me.txt", "nada"}}));
    } else if (fixture == "truncated") {
        QVERIFY(writeSevenSheets(file));
        QVERIFY(QFile::resize(file, QFileInfo(file).size() * 6 / 10));
    } else if (fixture == "seven") {
        QVERIFY(writeSevenSheets(file));
    } else if (fixture == "hand") {
        QVERIFY(writeZip(file, minimalWorkbook({sheet})));
    }
    QString error;
    auto workbook = Workbook::open(file, &error);
    // Some failures appear at open and others only when the sheet is read. In the second case
    // appending must fail too, with its own message.
    if (workbook) {
        QVERIFY(!workbook->readSheet(sheetName, &error));
        QString appendError;
        QVERIFY(!workbook->appendRecords(sheetName, {{"x"}}, &appendError));
        QVERIFY(!appendError.isEmpty());
    }
    // error holds the message from whichever of open or readSheet failed.
    QCOMPARE(error, message.arg(file));
}

void WorkbookTest::refusedValues()
{
    const QString file = path("refused.xlsx");
    QVERIFY(writeSevenSheets(file));
    const QString tooLong(32768, u'x');
    const QString message =
        "O texto da célula B3 tem mais de 32.767 caracteres, o máximo que uma célula guarda.";
    QString error;
    auto workbook = Workbook::open(file, &error);
    QVERIFY(workbook);
    // {2, 1} is B3, the cell named in every message.
    QVERIFY(!workbook->setCell("Kvt1", {2, 1}, tooLong, &error));
    QCOMPARE(error, message);
    QVERIFY(!workbook->appendRecords("Kvt1", {{"1.2", tooLong}}, &error));
    QCOMPARE(error, message);
    // NaN is refused, and so is a date before the earliest one accepted, each with a message that
    // names the value.
    QVERIFY(!workbook->setCell("Kvt1", {2, 1}, qQNaN(), &error));
    QCOMPARE(error, "A célula B3 não aceita o número nan.");
    QVERIFY(!workbook->setCell("Kvt1", {2, 1}, QDate(1900, 2, 28), &error));
    QCOMPARE(error, "A célula B3 não aceita a data 28/02/1900.");
    // Refused values leave no pending change behind.
    QVERIFY(!workbook->hasChanges());

    const QString created = path("long.xlsx");
    NewWorkbook newWorkbook;
    newWorkbook.setCell(newWorkbook.addSheet("Dados"), u"B3", tooLong);
    // NewWorkbook checks its values only when saving, and a refused save creates no file.
    QVERIFY(!newWorkbook.save(created, &error));
    QCOMPARE(error, message);
    QVERIFY(!QFile::exists(created));
}

void WorkbookTest::failedSavesLeaveFilesAlone()
{
    QString error;
    const QString nowhere = path("no folder/new.xlsx");
    // A missing folder is reported and not created.
    QVERIFY(!NewWorkbook().save(nowhere, &error));
    QCOMPARE(error, QString("O diretório \"%1\" não existe.").arg(path("no folder")));

    const QString badName = path("bad name.xlsx");
    NewWorkbook named;
    // Square brackets make the sheet name invalid, so the save fails and leaves no file behind,
    // temporary or final.
    named.addSheet("a[1]");
    QVERIFY(!named.save(badName, &error));
    QCOMPARE(error, "\"a[1]\" não serve como nome de planilha.");
    QCOMPARE(QDir(folder.path()).entryList({"bad name*"}, QDir::Files | QDir::Hidden),
             QStringList());

    const QString file = path("gone.xlsx");
    QVERIFY(writeSevenSheets(file));
    auto workbook = Workbook::open(file, &error);
    QVERIFY(workbook->setCell("Kvt1", {1, 0}, "x", &error));
    // The file is deleted under the open workbook. The save then fails without recreating it, and
    // the edit stays pending.
    QVERIFY(QFile::remove(file));
    QVERIFY(!workbook->save(&error));
    QCOMPARE(error, QString("O arquivo \"%1\" não foi encontrado.").arg(file));
    QVERIFY(workbook->hasChanges());
    QVERIFY(!QFile::exists(file));
}

void WorkbookTest::refusedWorkbooksStayUntouched_data()
{
    QTest::addColumn<QString>("refusal");
    QTest::addColumn<QString>("message"); // FILE: the file, FOLDER: its folder
    QTest::newRow("read-only") << "read-only"
                               << "A pasta de trabalho \"FILE\" é somente leitura e não foi "
                                  "alterada.";
    QTest::newRow("open in another program")
        << "lock file"
        << "A pasta de trabalho está aberta em outro programa. Feche-a e tente de novo.";
    QTest::newRow("folder not writable")
        << "folder"
        << "Não é permitido gravar arquivos no diretório \"FOLDER\".";
}

// Neither an edit nor a new workbook over it replaces the file: its bytes and its mode stay,
// no temporary file is left, and the edit stays pending until the way is free.
void WorkbookTest::refusedWorkbooksStayUntouched()
{
    QFETCH(QString, refusal);
    QFETCH(QString, message);
    const QString folderPath = path(refusal);
    QVERIFY(QDir().mkpath(folderPath));
    const QString file = folderPath + "/Exportar dados.xlsx";
    QVERIFY(writeSevenSheets(file));
    // A lock file with this name beside the workbook makes it count as open in another program.
    const QString lockFile = folderPath + "/.~lock.Exportar dados.xlsx#";
    // "read-only" drops the owner's write bit on the file and "folder" drops it on the folder;
    // every other case keeps both writable.
    const auto fileMode = QFile::ReadOwner | QFile::ReadGroup | QFile::ReadOther |
                          (refusal == "read-only" ? QFile::Permissions() : QFile::WriteOwner);
    const auto folderMode = QFile::ReadOwner | QFile::ExeOwner |
                            (refusal == "folder" ? QFile::Permissions() : QFile::WriteOwner);
    // Restores write access and removes the lock. It runs before the checks, because a failing
    // check returns early and would leave an unwritable folder behind.
    const auto lift = [&] {
        QFile::setPermissions(folderPath, folderMode | QFile::WriteOwner);
        QFile::setPermissions(file, fileMode | QFile::WriteOwner);
        QFile::remove(lockFile);
    };
    if (refusal == "lock file") {
        QFile lock(lockFile);
        QVERIFY(lock.open(QIODevice::WriteOnly));
        lock.write("Ana,estacao-3,ana,28.05.2024 10:12,file:///home/ana/.config;");
    }
    QVERIFY(QFile::setPermissions(file, fileMode));
    QVERIFY(QFile::setPermissions(folderPath, folderMode));
    // The hash and the listing are taken after the permissions are set, so they capture exactly
    // the refused state.
    const QByteArray before = md5(file);
    const QStringList entriesBefore =
        QDir(folderPath).entryList(QDir::Files | QDir::Hidden | QDir::NoDotAndDotDot);

    QString error;
    auto workbook = Workbook::open(file, &error);
    QVERIFY2(workbook, qPrintable(error));
    QVERIFY(workbook->appendRecords("Kvt1", {{"2.1", "Alvenaria", 12.5}}, &error));
    const bool saved = workbook->save(&error);
    QString newError;
    NewWorkbook replacement;
    replacement.addSheet("Nova");
    // A new workbook saved over the same file must be refused with the same message.
    const bool replaced = replacement.save(file, &newError);
    const QByteArray after = md5(file);
    // The owner's, group's and others' bits; the current user's depend on who runs the test.
    const auto modeOf = [](const QString& name) {
        return QFile::permissions(name) & ~(QFile::ReadUser | QFile::WriteUser | QFile::ExeUser);
    };
    const auto modeAfter = modeOf(file);
    const QStringList entriesAfter =
        QDir(folderPath).entryList(QDir::Files | QDir::Hidden | QDir::NoDotAndDotDot);
    lift();
    QVERIFY(!saved);
    QVERIFY(!replaced);
    QCOMPARE(error, QString(message).replace("FILE", file).replace("FOLDER", folderPath));
    QCOMPARE(newError, error);
    QCOMPARE(after, before);
    QCOMPARE(modeAfter, fileMode);
    QCOMPARE(entriesAfter, entriesBefore);
    QVERIFY(workbook->hasChanges());

    // Once the way is free, the same Workbook saves the record still pending.
    QVERIFY2(workbook->save(&error), qPrintable(error));
    QCOMPARE(readTable(file, "Kvt1")->records().last().value(1), QVariant("Alvenaria"));
}

void WorkbookTest::tableLimits_data()
{
    QTest::addColumn<QByteArray>("rows");
    QTest::addColumn<int>("records"); // -1: refused as too large
    // Row 500000 is the last row read. With row 1 as the names, that gives 499999 records.
    QTest::newRow("last row within the limit")
        << QByteArray("<row r=\"1\"><c r=\"A1\" t=\"inlineStr\"><is><t>item</t></is></c></row>"
                      "<row r=\"500000\"><c r=\"A500000\"><v>1</v></c></row>")
        << 499999;
    QTest::newRow("a row past the limit")
        << QByteArray("<row r=\"1\"><c r=\"A1\"><v>1</v></c></row>"
                      "<row r=\"500001\"><c r=\"A500001\"><v>1</v></c></row>")
        << -1;
    // Z1 makes the sheet 26 columns wide, and 26 × 200,000 = 5,200,000 cells is past the 4,000,000
    // limit, though the rows stay within theirs.
    QTest::newRow("cells past the limit")
        << QByteArray("<row r=\"1\"><c r=\"Z1\"><v>1</v></c></row>"
                      "<row r=\"200000\"><c r=\"A200000\"><v>1</v></c></row>")
        << -1;
    // The styled empty cells at XFD2 and in the last row hold no value, so the area ends at B2 and
    // one record remains.
    QTest::newRow("empty cells far away count for nothing")
        << QByteArray("<row r=\"2\"><c r=\"B2\"><v>7</v></c><c r=\"XFD2\" s=\"1\"/></row>"
                      "<row r=\"1048576\"><c r=\"A1048576\" s=\"1\"/></row>")
        << 1;
}

void WorkbookTest::tableLimits()
{
    QFETCH(QByteArray, rows);
    QFETCH(int, records);
    const QString file = path(QStringLiteral("limits %1.xlsx").arg(QTest::currentDataTag()));
    QVERIFY(writeZip(file, minimalWorkbook({sheetXml(rows)})));
    QString error;
    // Starts true, so the test also shows that readSheet clears it when the sheet fits.
    bool tooLarge = true;
    const auto workbook = Workbook::open(file, &error);
    QVERIFY2(workbook, qPrintable(error));
    // tooLarge lets a caller tell the size refusal apart from other failures.
    const auto table = workbook->readSheet("Sheet1", &error, {}, &tooLarge);
    QCOMPARE(tooLarge, records < 0);
    if (records < 0) {
        QVERIFY(!table);
        QCOMPARE(error, QString("A planilha \"Sheet1\" da pasta de trabalho \"%1\" é grande "
                                "demais para ser lida: são lidas até 500.000 linhas e 4.000.000 "
                                "células, contadas da A1 até a última preenchida.")
                            .arg(file));
        return;
    }
    QVERIFY2(table, qPrintable(error));
    QCOMPARE(table->recordCount(), records);
    // The last record's last field holds the value placed farthest down: 7 in the one-record case,
    // 1 otherwise.
    QCOMPARE(table->records().last().value(table->fields.size() - 1),
             QVariant(records == 1 ? 7.0 : 1.0));
}

// The sheet is read as it unpacks, and whoever waits hears how far it got.
void WorkbookTest::longSheetIsReadWithProgress()
{
    constexpr int rows = 30000;
    const QString file = path("long.xlsx");
    NewWorkbook workbook;
    const int sheet = workbook.addSheet("Kvt1");
    workbook.setCell(sheet, u"A1", "item");
    workbook.setCell(sheet, u"B1", "serviços");
    workbook.setCell(sheet, u"C1", "prunit");
    for (int row = 1; row <= rows; ++row) {
        workbook.setCell(sheet, {row, 0}, QString::number(row));
        workbook.setCell(sheet, {row, 1}, QStringLiteral("Serviço número %1").arg(row));
        workbook.setCell(sheet, {row, 2}, row * 0.5);
    }
    QVERIFY(workbook.save(file, nullptr));
    QString error;
    auto opened = Workbook::open(file, &error);
    QVERIFY(opened);
    // {rows, 2} is the last record's prunit, so the read must merge this pending edit into the
    // rows it unpacks.
    QVERIFY(opened->setCell("Kvt1", {rows, 2}, "mudado", &error));
    QList<int> told;
    const auto table =
        opened->readSheet("Kvt1", &error, [&told](int percent) { told.append(percent); });
    QVERIFY2(table, qPrintable(error));
    QCOMPARE(table->recordCount(), rows);
    QCOMPARE(table->record(0), QVariantList({"1", "Serviço número 1", 0.5}));
    QCOMPARE(table->records().last(),
             QVariantList(
                 {QString::number(rows), QStringLiteral("Serviço número %1").arg(rows), "mudado"}));
    // Progress arrives in at least four steps from 0 to 100, rising, with no percentage told
    // twice.
    QVERIFY2(told.size() >= 4, qPrintable(QString::number(told.size())));
    QCOMPARE(told.first(), 0);
    QCOMPARE(told.last(), 100);
    QVERIFY(std::is_sorted(told.cbegin(), told.cend()));
    QCOMPARE(QSet<int>(told.cbegin(), told.cend()).size(), told.size());
}

namespace {

// The values of record i of the long appended sheet: text of every kind the writer escapes,
// numbers small and past 2^53, true/false and empty cells.
QVariantList appendedRecord(int i)
{
    static const QVariantList texts = {
        "Concreto armado fck 25", "Medição — ação, pé", "<b>&amp;</b> \"x\"", "a\x01z",
        "_x0041_ literal",        "  x\ty\nz  ",        "=SOMA(A1:A3)",       "😀 ok"};
    static const QVariantList numbers = {
        0.1, -1234.5678, 1e-7, 123456789.012345,  1e17, 3.0e21, -0.0001,
        42,  1e300,      2.5,  9007199254740993.0};
    // Five values: an item code such as "12.34" for i = 1234, one text and one number cycling
    // through the lists, an empty cell, and a boolean every third record, empty text otherwise.
    QVariantList record = {QStringLiteral("%1.%2").arg(i / 100).arg(i % 100),
                           texts[i % texts.size()], numbers[i % numbers.size()], QVariant(),
                           i % 3 == 0 ? QVariant(i % 2 == 0) : QVariant("")};
    // Every seventh record, from i = 3 on, also loses its text.
    if (i % 7 == 3)
        record[1] = QVariant(); // an empty cell between two values
    return record;
}

// A record as the sheet gives it back: numbers as double, an empty cell invalid.
QVariantList readBack(const QVariantList& record, int width)
{
    QVariantList values;
    for (const QVariant& value : record) {
        // Empty text is written as no value, so it reads back invalid, like null.
        if (!value.isValid() ||
            (value.typeId() == QMetaType::QString && value.toString().isEmpty()))
            values.append(QVariant());
        else if (value.typeId() == QMetaType::Int || value.typeId() == QMetaType::Double)
            values.append(value.toDouble());
        else
            values.append(value);
    }
    // Padded with invalid values up to the sheet's width.
    values.resize(width);
    return values;
}

} // namespace

// Thousands of rows appended in a few calls, among them records without any value, come back
// value for value from the saved file, and as pending changes before it is saved.
void WorkbookTest::thousandsOfAppendedRowsComeBack()
{
    constexpr int records = 4000;
    const QString file = path("appended.xlsx");
    QVERIFY(writeSevenSheets(file));
    QString error;
    auto workbook = Workbook::open(file, &error);
    QVERIFY2(workbook, qPrintable(error));
    // Kvt7's existing record, padded to five fields; its prunit is 10.5 × 7 = 73.5.
    QList<QVariantList> expected = {{"7.1", "Serviço da planilha 7", 73.5, {}, {}}};
    for (int batch = 0; batch < 4; ++batch) {
        QList<QVariantList> given;
        // Four batches of 1,000 records each.
        for (int i = batch * records / 4; i < (batch + 1) * records / 4; ++i) {
            given.append(appendedRecord(i));
            expected.append(readBack(given.last(), 5));
            // Every 500th record is followed by one holding only null and empty text. That record
            // writes no row, so it has no expected entry.
            if (i % 500 == 0)
                given.append({QVariant(), QString()}); // leaves no row
        }
        QVERIFY2(workbook->appendRecords("Kvt7", given, &error), qPrintable(error));
    }
    const auto pending = workbook->readSheet("Kvt7", &error);
    QVERIFY2(pending, qPrintable(error));
    // The pending read must already match, value for value, what the saved file gives back.
    QCOMPARE(pending->records(), expected);
    QVERIFY2(workbook->save(&error), qPrintable(error));

    const auto table = readTable(file, "Kvt7", &error);
    QVERIFY2(table, qPrintable(error));
    QCOMPARE(table->fields, QStringList({"item", "serviços", "prunit", "F4", "F5"}));
    QCOMPARE(table->recordCount(), expected.size());
    for (qsizetype i = 0; i < expected.size(); ++i)
        QVERIFY2(table->record(i) == expected[i], qPrintable(QString::number(i)));
    const QByteArray part = zipEntry(file, "xl/worksheets/sheet7.xml");
    // 1 names row + 1 old record + 4000 appended rows = 4002 rows, across the five columns A to E.
    QVERIFY(part.contains("<dimension ref=\"A1:E4002\"/>"));
    // Row 5 is record i = 2, whose number is 1e-7; numbers are written in their shortest form with
    // an exponent.
    QVERIFY(part.contains("<c r=\"C5\"><v>1e-07</v></c>"));
    QVERIFY(part.contains("<c r=\"C6\"><v>123456789.012345</v></c>"));
    QVERIFY(part.contains("<c r=\"C7\"><v>1e+17</v></c>"));
    // C13 is record 10, whose 9007199254740993 is already 2^53 as a double, so 9007199254740992 is
    // written.
    QVERIFY(part.contains("<c r=\"C13\"><v>9007199254740992</v></c>"));
    // A control character is escaped as _xHHHH_. The underscore of a literal _x0041_ is escaped as
    // _x005F_, so the text reads back unchanged.
    QVERIFY(part.contains("<t xml:space=\"preserve\">a_x0001_z</t>"));
    QVERIFY(part.contains("<t xml:space=\"preserve\">_x005F_x0041_ literal</t>"));
    // Markup characters become XML entities, including the ampersand of the literal &amp;.
    QVERIFY(part.contains("&lt;b&gt;&amp;amp;&lt;/b&gt; \"x\""));
}

void WorkbookTest::editsMadeAfterAnAppendWin_data()
{
    QTest::addColumn<int>("editRow"); // the sheet's row, counted from 0
    QTest::addColumn<QVariant>("editValue");
    QTest::addColumn<QList<QVariantList>>("expected");
    const QVariantList first = {"7.1", "Serviço da planilha 7", 73.5};
    // Sheet rows are 0 for the names, 1 for the old record, 2 for "a" and 3 for "b". "c" then goes
    // below the last value.
    QTest::newRow("an appended cell changed")
        << 3 << QVariant("novo") << QList<QVariantList>{first, {"a"}, {"novo"}, {"c"}};
    // Clearing row 3 removes "b", so "c" takes that row.
    QTest::newRow("the last appended row cleared")
        << 3 << QVariant() << QList<QVariantList>{first, {"a"}, {"c"}};
    // A value set at row 6 moves the end down. "c" goes to row 7, and rows 4 and 5 come back as
    // empty records.
    QTest::newRow("a cell set far below")
        << 6 << QVariant("longe")
        << QList<QVariantList>{first, {"a"}, {"b"}, {}, {}, {"longe"}, {"c"}};
}

// Edits made between appends hold over the earlier records, and the next records go below the
// sheet's last value as the edit left it: the same before and after the save.
void WorkbookTest::editsMadeAfterAnAppendWin()
{
    QFETCH(int, editRow);
    QFETCH(QVariant, editValue);
    QFETCH(QList<QVariantList>, expected);
    const QString file = path("edited-appends.xlsx");
    QFile::remove(file);
    QVERIFY(writeSevenSheets(file));
    QString error;
    auto workbook = Workbook::open(file, &error);
    QVERIFY(workbook);
    QVERIFY(workbook->appendRecords("Kvt7", {{"a"}, {"b"}}, &error));
    QVERIFY(workbook->setCell("Kvt7", {editRow, 0}, editValue, &error));
    QVERIFY(workbook->appendRecords("Kvt7", {{"c"}}, &error));
    // Records are padded to the sheet's three fields.
    for (QVariantList& record : expected)
        record.resize(3);
    const auto pending = workbook->readSheet("Kvt7", &error);
    QVERIFY2(pending, qPrintable(error));
    QCOMPARE(pending->records(), expected);
    QVERIFY2(workbook->save(&error), qPrintable(error));
    const auto saved = readTable(file, "Kvt7", &error);
    QVERIFY2(saved, qPrintable(error));
    QCOMPARE(saved->records(), expected);
}

void WorkbookTest::savesOfAnOpenWorkbookWriteWhatFreshOpeningsWrite_data()
{
    QTest::addColumn<QByteArray>("sheet"); // its part; none for the seven sheets' last one
    QTest::addColumn<bool>("readFirst");   // as a window reads it before its first drop
    QTest::addColumn<int>("editedAt");     // the save that also edits cell A2; -1 for none
    QTest::newRow("appends alone") << QByteArray() << false << -1;
    QTest::newRow("an edit among them") << QByteArray() << false << 2;
    QTest::newRow("read before the first") << QByteArray() << true << -1;
    // CRLF line breaks, a comment holding <, and a trailing pageMargins element surround an empty,
    // prefixed sheetData.
    QTest::newRow("a prefixed empty sheet read before the first")
        << QByteArray("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\r\n<x:worksheet xmlns:x=\""
                      "http://schemas.openxmlformats.org/spreadsheetml/2006/main\">\r\n"
                      "<x:dimension ref=\"A1\"/><!-- medição < planilha -->\r\n<x:sheetData/>"
                      "\r\n<x:pageMargins left=\"0.7\" right=\"0.7\" top=\"0.75\" "
                      "bottom=\"0.75\" header=\"0.3\" footer=\"0.3\"/></x:worksheet>")
        << true << -1;
}

// A workbook kept open through several saves of appended records writes the sheet's part as a
// workbook opened afresh for each save writes it, and an outside reader finds it sound. The
// first save writes more text than a packed stream refers back to.
void WorkbookTest::savesOfAnOpenWorkbookWriteWhatFreshOpeningsWrite()
{
    QFETCH(QByteArray, sheet);
    QFETCH(bool, readFirst);
    QFETCH(int, editedAt);
    const QString kept = path("kept.xlsx");
    const QString fresh = path("fresh.xlsx");
    QFile::remove(kept);
    QFile::remove(fresh);
    // kept and fresh start as identical copies of the same workbook.
    QVERIFY(sheet.isEmpty() ? writeSevenSheets(kept) : writeZip(kept, minimalWorkbook({sheet})));
    QVERIFY(QFile::copy(kept, fresh));
    const QString name = sheet.isEmpty() ? "Kvt7" : "Sheet1";
    const QString part = sheet.isEmpty() ? "xl/worksheets/sheet7.xml" : "xl/worksheets/sheet1.xml";
    // The seven-sheet part already holds names and one record, two rows in all; the hand-written
    // part holds none.
    const int rowsBefore = sheet.isEmpty() ? 2 : 0;
    QString error;
    auto open = Workbook::open(kept, &error);
    QVERIFY2(open, qPrintable(error));
    // With readFirst, the sheet is read before any change, the way a caller reads it before its
    // first append.
    QVERIFY(!readFirst || open->readSheet(name, &error));
    int next = 0;
    for (int save = 0; save < 5; ++save) {
        QList<QVariantList> records;
        // The first save appends 600 records and each later save appends one more, with next
        // carrying the numbering on.
        for (const int end = save == 0 ? 600 : next + 1; next < end; ++next)
            records.append(appendedRecord(next));
        // The fourth save puts a date into the fourth column, so a date style is first needed
        // partway through.
        if (save == 3)
            records.last()[3] = QDate(2024, 2, 29);
        // fresh is reopened for every save, while kept stays open from the start.
        auto reopened = Workbook::open(fresh, &error);
        QVERIFY2(reopened, qPrintable(error));
        for (Workbook* book : {&*open, &*reopened}) {
            if (save == editedAt)
                QVERIFY(book->setCell(name, {1, 0}, "editado", &error));
            QVERIFY2(book->appendRecords(name, records, &error), qPrintable(error));
            QVERIFY2(book->save(&error), qPrintable(error));
        }
        // The part written by the long-open workbook must equal the freshly opened one's, byte for
        // byte.
        QCOMPARE(zipEntry(kept, part), zipEntry(fresh, part));
        const SheetCells cells = readSheetCells(kept, part);
        QVERIFY(cells.sound);
        // After the first save that is 600 + 2 = 602 rows in the seven-sheet case.
        QCOMPARE(cells.rows.size(), next + rowsBefore);
    }
}

} // namespace tst_workbook

SERVENTA_TEST_GUILESS_MAIN(tst_workbook, WorkbookTest)
#include "tst_workbook.moc"
