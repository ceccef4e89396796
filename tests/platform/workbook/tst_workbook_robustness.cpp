/*
 * Fuzz-tests the workbook reader and writer against damaged files. initTestCase builds one small
 * two-sheet sample with NewWorkbook and keeps it both as zip entries and as raw bytes, so it must
 * run before either test. mutatedParts damages one XML entry at a time and packs it into an intact
 * zip. mutatedFiles damages the bytes of the whole file. Every damaged file goes through exercise,
 * which opens it, reads each sheet, edits, appends, saves and rereads. Fixed seeds make every run
 * repeat the same mutations, so a reported mutation index can be reproduced.
 */
#include "TestMain.h"
#include "ZipFixture.h"
#include "platform/workbook/NewWorkbook.h"
#include "platform/workbook/Workbook.h"

#include <QRandomGenerator>
#include <QTemporaryDir>
#include <QtTest>

namespace tst_workbook_robustness {

using namespace platform::workbook;

namespace {

// Fragments that mutated inserts in its case 3: XML tags, cell and row attributes, entity, DOCTYPE
// and CDATA markup, and stray bytes that are not valid UTF-8 on their own.
const QList<QByteArray> fuzzPieces = {
    "<",
    ">",
    "/>",
    "</c>",
    "<c r=\"A",
    "<c>",
    "t=\"s\"",
    "t=\"b\"",
    "t=\"inlineStr\"",
    "<v>",
    "</v>",
    "<v>99999</v>",
    "r=\"0\"",
    "r=\"XFD\"",
    "1048577",
    "<row>",
    "</row>",
    "<row r=\"3\"/>",
    "<is><t>",
    "</t></is>",
    "<!DOCTYPE x [<!ENTITY a \"aa\">]>",
    "&a;",
    "&amp;",
    "]]>",
    "<![CDATA[",
    "\"",
    "=",
    "_x0000_",
    "\xC3",
    "\xFF\xFE",
    "<sheetData/>",
    "<f>",
    "<rPh><t>",
    "-1",
    "1e400",
    " ",
};

QByteArray mutated(QByteArray bytes, QRandomGenerator& random, bool withPieces)
{
    // bounded(4) yields 0 to 3, so each call makes 1 to 4 mutations.
    const int mutations = 1 + random.bounded(4);
    // The loop stops once a truncate or remove empties the buffer, so the position draw below
    // always has a nonzero range.
    for (int i = 0; i < mutations && !bytes.isEmpty(); ++i) {
        const int at = random.bounded(int(bytes.size()));
        // Without pieces only cases 0 to 2 can come up: overwrite a byte, remove bytes, or
        // truncate. With pieces, case 3 inserts a fuzz fragment and case 4 copies a slice of the
        // buffer back into itself.
        switch (random.bounded(withPieces ? 5 : 3)) {
        case 0:
            bytes[at] = char(random.bounded(256));
            break;
        case 1:
            // bounded(1, 40) gives 1 to 39 bytes, and remove stops at the end of the buffer.
            bytes.remove(at, random.bounded(1, 40));
            break;
        case 2:
            bytes.truncate(at);
            break;
        case 3:
            bytes.insert(at, fuzzPieces[random.bounded(int(fuzzPieces.size()))]);
            break;
        default:
            // Copies up to 79 bytes from a random offset; mid stops at the end of the buffer, so
            // the slice can be shorter.
            bytes.insert(at, bytes.mid(random.bounded(int(bytes.size())), random.bounded(1, 80)));
            break;
        }
    }
    return bytes;
}

// Whatever the file holds: each step either works or says why, and a save that worked leaves
// a workbook that reads back with the change in it.
void exercise(const QString& file)
{
    QString error;
    // A file that cannot be opened passes, but only if it comes with a message.
    auto workbook = Workbook::open(file, &error);
    if (!workbook) {
        QVERIFY(!error.isEmpty());
        return;
    }
    for (const QString& sheet : workbook->sheetNames()) {
        error.clear();
        // error was cleared just above, so a message left over from an earlier sheet cannot
        // satisfy the check that follows.
        const auto table = workbook->readSheet(sheet, &error);
        QVERIFY(table || !error.isEmpty());
        if (!table)
            continue;
        // Even a damaged sheet must give every record exactly one value per field.
        for (const QVariantList& record : table->records())
            QCOMPARE(record.size(), table->fields.size());
        // The reread below expects this cell as the second value of the first record, and it must
        // come back as the literal text "=fuzz".
        QVERIFY(workbook->setCell(sheet, {1, 1}, "=fuzz", &error));
        if (!workbook->appendRecords(sheet, {{"novo", 1}}, &error)) {
            QVERIFY(!error.isEmpty());
            // Dropping the pending edits keeps a failed sheet's changes out of the next sheet's
            // save.
            workbook->discardChanges();
            continue;
        }
        if (!workbook->save(&error)) {
            QVERIFY(!error.isEmpty());
            workbook->discardChanges();
            continue;
        }
        // Once a save has worked, the sheet must read back without error.
        const auto reread = workbook->readSheet(sheet, &error);
        QVERIFY2(reread, qPrintable(error));
        QVERIFY(reread->recordCount() >= 1);
        QCOMPARE(reread->record(0).value(1), QVariant("=fuzz"));
        // The appended record must come back as the last one.
        QCOMPARE(reread->records().last().value(0), QVariant("novo"));
    }
}

} // namespace

class WorkbookRobustnessTest : public QObject {
    Q_OBJECT

    QTemporaryDir folder;
    // Zip entries of the sample; mutatedParts copies them for each mutation.
    ZipEntries sample;
    // Raw bytes of the sample file, which mutatedFiles damages.
    QByteArray sampleFile;

  private slots:
    void initTestCase();
    void mutatedParts();
    void mutatedFiles();
};

void WorkbookRobustnessTest::initTestCase()
{
    const QString file = folder.filePath("sample.xlsx");
    NewWorkbook workbook;
    const int first = workbook.addSheet("Kvt1");
    const int second = workbook.addSheet("Kvt2");
    for (int row = 0; row < 6; ++row) {
        workbook.setCell(first, {row, 0}, QStringLiteral("item %1").arg(row));
        workbook.setCell(first, {row, 1}, row * 1.5);
        workbook.setCell(first, {row, 3}, row % 2 == 0);
        // Column 27 on the second sheet puts data far from column 0 and adds non-ASCII text.
        workbook.setCell(second, {row, 27}, QStringLiteral("ç%1").arg(row));
    }
    QVERIFY(workbook.save(file, nullptr));
    sample = readZip(file);
    QFile read(file);
    QVERIFY(read.open(QIODevice::ReadOnly));
    sampleFile = read.readAll();
}

// The XML of the sheets, the shared strings and the workbook's lists, damaged in a few hundred
// ways and packed into a sound zip.
void WorkbookRobustnessTest::mutatedParts()
{
    // Fixed seed, so every run makes the same 300 mutations.
    QRandomGenerator random(20240501);
    const QStringList targets = {"xl/worksheets/sheet1.xml", "xl/worksheets/sheet2.xml",
                                 "xl/sharedStrings.xml", "xl/workbook.xml",
                                 "xl/_rels/workbook.xml.rels"};
    for (int i = 0; i < 300; ++i) {
        const QString target = targets[random.bounded(int(targets.size()))];
        // Only the entry named by target is damaged; every other entry stays intact.
        ZipEntries entries = sample;
        for (auto& [name, content] : entries)
            if (name == target)
                content = mutated(content, random, true);
        const QString file = folder.filePath(QStringLiteral("part%1.xlsx").arg(i));
        QVERIFY(writeZip(file, entries));
        exercise(file);
        // A failed QVERIFY inside exercise only returns from exercise, so the failure is caught
        // here and reported with the mutation index and the part name.
        if (QTest::currentTestFailed())
            QFAIL(qPrintable(QStringLiteral("mutation %1 of %2").arg(i).arg(target)));
        QFile::remove(file);
    }
}

void WorkbookRobustnessTest::mutatedFiles()
{
    // No fuzz pieces here: only overwrites, removals and truncations of the whole zip file's
    // bytes.
    QRandomGenerator random(77);
    for (int i = 0; i < 200; ++i) {
        const QString file = folder.filePath(QStringLiteral("file%1.xlsx").arg(i));
        QFile write(file);
        QVERIFY(write.open(QIODevice::WriteOnly));
        write.write(mutated(sampleFile, random, false));
        write.close();
        exercise(file);
        if (QTest::currentTestFailed())
            QFAIL(qPrintable(QStringLiteral("mutation %1").arg(i)));
        QFile::remove(file);
    }
}

} // namespace tst_workbook_robustness

SERVENTA_TEST_GUILESS_MAIN(tst_workbook_robustness, WorkbookRobustnessTest)
#include "tst_workbook_robustness.moc"
