#include "MeasurementSheetFixture.h"
#include "SheetCells.h"
#include "SheetSamples.h"
#include "TestMain.h"
#include "measurement/MeasurementSheet.h"
#include "platform/database/DataControl.h"
#include "platform/process/ProgramStart.h"
#include "platform/workbook/Workbook.h"

#include <QAction>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QSysInfo>
#include <QTemporaryDir>
#include <QTest>

#include <pwd.h>
#include <unistd.h>

namespace tst_quick_export {

using measurement::MeasurementSheet;
using measurement::SheetMode;

namespace {

// The sheet's 22 columns in the order it shows them, by caption and by the field they show.
const QStringList captions = {"Item",
                              "Código",
                              "Serviços",
                              "Un",
                              "Pç Unit",
                              "Quant. Contrato",
                              "Valor Contrato",
                              "Medições anteriores (Q)",
                              "Medições anteriores (R$)",
                              "A medir (Q)",
                              "A medir (R$)",
                              "S / N",
                              "Quantid.",
                              "%",
                              "Valor",
                              "Acumulado (Q)",
                              "Acumulado (R$)",
                              "% do contrato",
                              "A medir (Q)",
                              "A medir (R$)",
                              "S/N",
                              "Observações"};
const QStringList fields = {
    "item",    "cod",     "\"serviços\"", "un",     "prunit", "qcontrato", "vcontrato", "medidoq",
    "medidov", "amedirq", "amedirr",      "sn1",    "medq",   "medperc",   "medv",      "acumulq",
    "acumulv", "saldop",  "saldoq",       "saldov", "sn2",    "obs"};

// The value of row i (from 1) in column k: texts, numbers with a gap here and there, and the
// yes/no marks as the file keeps them (-1 for yes).
QVariant generated(int i, int k)
{
    switch (k) {
    case 0:
        return QStringLiteral("%1").arg(i, 2, 10, QLatin1Char('0'));
    case 1:
        return QStringLiteral("C-%1").arg(i);
    case 2:
        return QStringLiteral("Serviço nº %1 <a & b>").arg(i);
    case 3:
        return QStringLiteral("m2");
    case 11:
    case 20:
        return k == 20 && i % 3 == 0 ? QVariant() : QVariant(i % 2 ? -1 : 0);
    case 21:
        return i % 3 ? QVariant(QStringLiteral("nota %1").arg(i)) : QVariant();
    default:
        return (i + k) % 5 == 0 ? QVariant() : QVariant(i * 0.25 + k);
    }
}

QString sqlValue(const QVariant& value)
{
    if (value.isNull())
        return QStringLiteral("NULL");
    if (value.typeId() == QMetaType::QString)
        return "'" + value.toString() + "'";
    return value.toString();
}

// The captions as the workbook reads them back: a caption taken by an earlier column is named
// "F" and its position.
QStringList asRead(const QStringList& captions)
{
    QStringList fields;
    for (const QString& caption : captions)
        fields << (fields.contains(caption, Qt::CaseInsensitive)
                       ? "F" + QString::number(fields.size() + 1)
                       : caption);
    return fields;
}

bool enabled(QWidget& window, const char* action)
{
    return window.findChild<QAction*>(QLatin1String(action))->isEnabled();
}

// A quantity sheet on a sample file, "exportar.mdb", with no box asked yet.
MeasurementSheet* exportableSheet(MeasurementSheetFixture& fixture, QString* path = nullptr)
{
    const QString file = fixture.makeFile("exportar.mdb", sampleMeasurement);
    MeasurementSheet* sheet = fixture.open(SheetMode::Quantity);
    fixture.openFile(*sheet, file);
    fixture.prompt().clear();
    if (path)
        *path = file;
    return sheet;
}

// Where the exports go in the test's own user folder of the program.
QString inExportsFolder(const QString& name)
{
    return QDir(qEnvironmentVariable("XDG_DATA_HOME"))
        .filePath(QStringLiteral("Quintara/Serventa2/Exportações/") + name);
}

QString writtenText(const QString& path)
{
    return QStringLiteral("A planilha foi gravada em:\n") + path;
}

// The lock a spreadsheet program keeps beside a workbook it has open: the user's name as shown,
// the system's user name, the machine, the time and the program's profile.
bool writeLock(const QString& workbook, const QString& machine)
{
    const QFileInfo info(workbook);
    QFile lock(info.dir().filePath(".~lock." + info.fileName() + "#"));
    const QString user = QString::fromLocal8Bit(::getpwuid(::geteuid())->pw_name);
    return lock.open(QIODevice::WriteOnly) &&
           lock.write(QStringLiteral("Ana Souza,%1,%2,16.12.2026 09:41,file:///home/%1/.config/"
                                     "planilhas;")
                          .arg(user, machine)
                          .toUtf8()) > 0;
}

QByteArray contentsOf(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

constexpr QFile::Permissions ownerOnly = QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner;
constexpr QFile::Permissions anyone = ownerOnly | QFile::ReadGroup | QFile::WriteGroup |
                                      QFile::ExeGroup | QFile::ReadOther | QFile::WriteOther |
                                      QFile::ExeOther;

} // namespace

class QuickExportTest : public QObject {
    Q_OBJECT

  private slots:
    void init()
    {
        opened.clear();
        opens = true;
        platform::installDesktopOpener([this](const QString& path) {
            opened << path;
            return opens;
        });
    }

    void cleanup()
    {
        platform::installDesktopOpener({});
        for (const QString& path : opened + made)
            QFile::remove(path);
        made.clear();
    }

    void exportsTheGridAsLaidOut_data();
    void exportsTheGridAsLaidOut();
    void exportsEveryCellOfEveryRow();
    void theExportCanBeMadeAgain();
    void noSpreadsheetProgramKeepsTheFileAndSaysWhere();
    void anExportNeverReplacesAnEarlierOne_data();
    void anExportNeverReplacesAnEarlierOne();
    void aLockedNameIsNotTaken();
    void exportLiesInAFolderOfTheUsersAlone_data();
    void exportLiesInAFolderOfTheUsersAlone();

  private:
    QStringList opened;
    QStringList made; // beside the exports
    bool opens = true;
};

void QuickExportTest::exportsTheGridAsLaidOut_data()
{
    QTest::addColumn<QString>("update");
    QTest::addColumn<QString>("click");
    QTest::addColumn<QStringList>("fields");
    QTest::addColumn<QVariantList>("secondRow"); // its first and last cells

    const QStringList& all = captions;
    QTest::newRow("22 columns") << ""
                                << "" << asRead(all) << QVariantList{"1.1", "frente da obra"};
    QStringList withoutCode = all;
    withoutCode.removeAt(1);
    QTest::newRow("a hidden column leaves no gap")
        << "UPDATE exibb SET cod = 0"
        << "" << asRead(withoutCode) << QVariantList{"1.1", "frente da obra"};
    // Columns 5 to 21 twice, the first section's before their own: 39 cells, A to AM.
    QStringList twice = all.mid(0, 5);
    for (int column = 5; column < 22; ++column)
        twice << all[column] << all[column];
    QTest::newRow("no divisions") << ""
                                  << "mnudivisorias" << asRead(twice)
                                  << QVariantList{"1.1", "frente da obra"};
}

void QuickExportTest::exportsTheGridAsLaidOut()
{
    QFETCH(QString, update);
    QFETCH(QString, click);
    QFETCH(QStringList, fields);
    QFETCH(QVariantList, secondRow);
    MeasurementSheetFixture fixture;
    QStringList statements = sampleMeasurement;
    if (!update.isEmpty())
        statements << update;
    const QString path = fixture.makeFile("exportar.mdb", statements);
    MeasurementSheet* sheet = fixture.open(SheetMode::Percentage);
    fixture.openFile(*sheet, path);
    if (!click.isEmpty())
        MeasurementSheetFixture::trigger(*sheet, click);
    sheet->items().moveTo(2); // the export starts at the first row all the same
    fixture.prompt().clear();
    fixture.prompt().answer(platform::PromptAnswer::Ok);
    MeasurementSheetFixture::trigger(*sheet, "mnuexcel");
    const QString written = inExportsFolder("exportar.xlsx");
    QCOMPARE(fixture.prompt().asked().size(), 1);
    QCOMPARE(fixture.prompt().last().text, writtenText(written));
    QCOMPARE(fixture.prompt().last().icon, platform::PromptIcon::Information);

    QCOMPARE(opened, QStringList{written});
    QString error;
    const auto book = platform::workbook::Workbook::open(opened[0], &error);
    QVERIFY2(book, qPrintable(error));
    const auto table = book->readSheet(book->sheetNames().value(0), &error);
    QVERIFY2(table, qPrintable(error));
    QCOMPARE(table->fields, fields);
    QCOMPARE(table->recordCount(), 3);
    QCOMPARE(table->record(1).size(), fields.size());
    QCOMPARE(table->fields.size() == 39, click == "mnudivisorias"); // the last at AM1
    QCOMPARE(table->record(1).first(), secondRow.first());
    QCOMPARE(table->record(1).last(), secondRow.last());
    QCOMPARE(table->record(0)[fields.indexOf("Serviços")], QVariant("SERVIÇOS PRELIMINARES"));
    QCOMPARE(table->record(1)[fields.indexOf("Pç Unit")], QVariant(12.5));
    QCOMPARE(table->record(1)[fields.indexOf("S / N")], QVariant(true));
    QCOMPARE(table->record(2)[fields.indexOf("S / N")], QVariant(false));
}

// Every cell of a sheet of many rows, read back by minizip and QXmlStreamReader alone: the
// captions, then each row's values under them (the marks as true or false), an empty value as
// a cell without one.
void QuickExportTest::exportsEveryCellOfEveryRow()
{
    constexpr int rowCount = 40;
    QStringList rows;
    for (int i = 1; i <= rowCount; ++i) {
        QStringList values;
        for (int k = 0; k < fields.size(); ++k)
            values << sqlValue(generated(i, k));
        rows << "(" + values.join(", ") + ")";
    }
    MeasurementSheetFixture fixture;
    const QString path = fixture.makeFile(
        "exportar.mdb", {"INSERT INTO med (" + fields.join(", ") + ") VALUES " + rows.join(", ")});
    MeasurementSheet* sheet = fixture.open(SheetMode::Quantity);
    fixture.openFile(*sheet, path);
    fixture.prompt().answer(platform::PromptAnswer::Ok);
    MeasurementSheetFixture::trigger(*sheet, "mnuexcel");
    QCOMPARE(opened.size(), 1);

    const SheetCells exported = readSheetCells(opened[0], "xl/worksheets/sheet1.xml");
    QVERIFY(exported.sound);
    QCOMPARE(exported.dimension, QStringLiteral("A1:V%1").arg(rowCount + 1));
    QCOMPARE(exported.cells.size(), (rowCount + 1) * captions.size());
    for (int k = 0; k < captions.size(); ++k) {
        const QString letter(QChar(u'A' + k));
        QCOMPARE(exported.cells.value(letter + "1"), QVariant(captions[k]));
        for (int i = 1; i <= rowCount; ++i) {
            QVariant expected = generated(i, k);
            if (k == 11 || k == 20)
                expected = expected.isNull() ? QVariant() : QVariant(expected.toInt() != 0);
            else if (expected.typeId() == QMetaType::Int || expected.typeId() == QMetaType::Double)
                expected = expected.toDouble();
            const QString cell = letter + QString::number(i + 1);
            QVERIFY2(exported.cells.contains(cell), qPrintable(cell));
            QCOMPARE(exported.cells.value(cell), expected);
        }
    }
}

// The export stays at hand, each time a new workbook and telling where it went; the exchange
// and the backup wait for the next file bound.
void QuickExportTest::theExportCanBeMadeAgain()
{
    MeasurementSheetFixture fixture;
    QString path;
    MeasurementSheet* sheet = exportableSheet(fixture, &path);
    const QStringList names = {"exportar.xlsx", "exportar (2).xlsx"};
    for (int repeat = 1; repeat <= 2; ++repeat) {
        fixture.prompt().answer(platform::PromptAnswer::Ok);
        MeasurementSheetFixture::trigger(*sheet, "mnuexcel");
        QCOMPARE(opened.size(), repeat);
        QCOMPARE(fixture.prompt().asked().size(), repeat);
        QCOMPARE(fixture.prompt().last().text, writtenText(inExportsFolder(names[repeat - 1])));
        QVERIFY(enabled(*sheet, "mnuexcel"));
    }
    for (const char* name : {"impexcel", "backup"})
        QVERIFY2(!enabled(*sheet, name), name);
    QVERIFY(enabled(*sheet, "mnuim"));
    fixture.openFile(*sheet, path);
    for (const char* name : {"mnuexcel", "impexcel", "backup"})
        QVERIFY2(enabled(*sheet, name), name);
}

void QuickExportTest::noSpreadsheetProgramKeepsTheFileAndSaysWhere()
{
    opens = false;
    MeasurementSheetFixture fixture;
    MeasurementSheet* sheet = exportableSheet(fixture);
    fixture.prompt().answer(platform::PromptAnswer::Ok);
    MeasurementSheetFixture::trigger(*sheet, "mnuexcel");
    const QString written = inExportsFolder("exportar.xlsx");
    QCOMPARE(opened, QStringList{written});
    QVERIFY(QFile::exists(written));
    QCOMPARE(fixture.prompt().asked().size(), 1);
    QCOMPARE(fixture.prompt().last().text,
             "Nenhum programa de planilhas abriu a exportação. A planilha foi gravada em:\n" +
                 written);
    QCOMPARE(fixture.prompt().last().icon, platform::PromptIcon::Information);
    QVERIFY(enabled(*sheet, "mnuexcel"));
}

void QuickExportTest::anExportNeverReplacesAnEarlierOne_data()
{
    // The first export as the spreadsheet program left it, edited and saved: closed (no lock),
    // its lock while a process of this machine still has the workbook open, its lock once that
    // process is gone (a crash, a kill), a lock written on another machine (whose processes
    // cannot be seen).
    QTest::addColumn<QString>("lock");
    QTest::newRow("closed") << "none";
    QTest::newRow("live lock") << "live";
    QTest::newRow("lock whose program is gone") << "gone";
    QTest::newRow("lock of another machine") << "other machine";
}

// Each quick export is a new workbook, as the command has always given: the next one goes beside
// the user's edited workbook, as "exportar (2).xlsx", then "exportar (3).xlsx", and the user's
// workbook and its lock stay as the spreadsheet program left them.
void QuickExportTest::anExportNeverReplacesAnEarlierOne()
{
    QFETCH(QString, lock);
    MeasurementSheetFixture fixture;
    MeasurementSheet* sheet = exportableSheet(fixture);
    fixture.prompt().answer(platform::PromptAnswer::Ok);
    MeasurementSheetFixture::trigger(*sheet, "mnuexcel");
    const QString first = inExportsFolder("exportar.xlsx");
    QCOMPARE(opened, QStringList{first});
    // As the spreadsheet program saved it, with the user's changes.
    QFile saved(first);
    QVERIFY(saved.open(QIODevice::WriteOnly) && saved.write("planilha alterada") > 0);
    saved.close();
    const QString lockFile = inExportsFolder(".~lock.exportar.xlsx#");
    made << lockFile;
    if (lock != "none")
        QVERIFY(
            writeLock(first, lock == "other machine" ? "estacao-3" : QSysInfo::machineHostName()));
    const QByteArray lockHeld = contentsOf(lockFile);
    QProcess holder; // ended by its destructor
    if (lock == "live" || lock == "gone") {
        holder.setStandardInputFile(first);
        holder.start("sleep", {"infinity"});
        QVERIFY(holder.waitForStarted());
    }
    if (lock == "gone") {
        holder.kill();
        QVERIFY(holder.waitForFinished());
    }

    const QStringList next = {inExportsFolder("exportar (2).xlsx"),
                              inExportsFolder("exportar (3).xlsx")};
    for (int repeat = 0; repeat < next.size(); ++repeat) {
        fixture.prompt().answer(platform::PromptAnswer::Ok);
        MeasurementSheetFixture::trigger(*sheet, "mnuexcel");
        QCOMPARE(opened, QStringList{first} + next.mid(0, repeat + 1));
        QCOMPARE(fixture.prompt().asked().size(), repeat + 2);
        QCOMPARE(fixture.prompt().last().text, writtenText(next[repeat]));
        const SheetCells exported = readSheetCells(next[repeat], "xl/worksheets/sheet1.xml");
        QVERIFY(exported.sound);
        QCOMPARE(exported.cells.value("A1"), QVariant("Item"));
        QCOMPARE(contentsOf(first), QByteArray("planilha alterada"));
        QCOMPARE(QFile::exists(lockFile), lock != "none");
        QCOMPARE(contentsOf(lockFile), lockHeld);
    }
}

// A lock whose workbook is not there (a spreadsheet program saving under that name) takes the
// name too.
void QuickExportTest::aLockedNameIsNotTaken()
{
    MeasurementSheetFixture fixture;
    MeasurementSheet* sheet = exportableSheet(fixture);
    const QString first = inExportsFolder("exportar.xlsx");
    QVERIFY(QDir().mkpath(QFileInfo(first).path()));
    const QString lockFile = inExportsFolder(".~lock.exportar.xlsx#");
    made << lockFile;
    QVERIFY(writeLock(first, QSysInfo::machineHostName()));
    fixture.prompt().answer(platform::PromptAnswer::Ok);
    MeasurementSheetFixture::trigger(*sheet, "mnuexcel");
    const QString second = inExportsFolder("exportar (2).xlsx");
    QCOMPARE(opened, QStringList{second});
    QVERIFY(!QFile::exists(first));
    QVERIFY(QFile::exists(lockFile));
}

void QuickExportTest::exportLiesInAFolderOfTheUsersAlone_data()
{
    // The user's data folder: set, or not set (under the home); the program's folder in it
    // open to other users; a folder of exports others may enter, or a link planted in its place.
    QTest::addColumn<QString>("data");
    // Where the export lies under the test's folder; empty: in a folder of its own in the
    // temporary folder.
    QTest::addColumn<QString>("folder");
    const QString kept = QStringLiteral("Quintara/Serventa2/Exportações");
    QTest::newRow("the data folder") << "set"
                                     << "dados/" + kept;
    QTest::newRow("no data folder: the home's") << "unset"
                                                << "casa/.local/share/" + kept;
    QTest::newRow("the program's folder open to others") << "open" << QString();
    QTest::newRow("exports others may enter") << "entered" << QString();
    QTest::newRow("a link planted") << "link" << QString();
}

// The export outlives the session, which empties its runtime folder at a logout.
void QuickExportTest::exportLiesInAFolderOfTheUsersAlone()
{
    QFETCH(QString, data);
    QFETCH(QString, folder);
    const QTemporaryDir session;
    const QString dataFolder = session.filePath("dados");
    const QString program = dataFolder + "/Quintara/Serventa2";
    const QString exports = program + "/Exportações";
    const QString elsewhere = session.filePath("outra");
    QVERIFY(QDir().mkpath(program) && QDir().mkpath(elsewhere));
    if (data == "open")
        QVERIFY(QFile::setPermissions(program, anyone));
    if (data == "entered")
        QVERIFY(QDir().mkpath(exports) && QFile::setPermissions(exports, anyone));
    if (data == "link")
        QVERIFY(QFile::link(elsewhere, exports));
    const QByteArray sessionData = qgetenv("XDG_DATA_HOME");
    const QByteArray sessionHome = qgetenv("HOME");
    qputenv("HOME", QFile::encodeName(session.filePath("casa")));
    if (data == "unset")
        qunsetenv("XDG_DATA_HOME");
    else
        qputenv("XDG_DATA_HOME", QFile::encodeName(dataFolder));

    MeasurementSheetFixture fixture;
    MeasurementSheet* sheet = exportableSheet(fixture);
    fixture.prompt().answer(platform::PromptAnswer::Ok);
    MeasurementSheetFixture::trigger(*sheet, "mnuexcel");
    qputenv("XDG_DATA_HOME", sessionData);
    qputenv("HOME", sessionHome);

    QCOMPARE(opened.size(), 1);
    const QFileInfo written(opened[0]);
    QCOMPARE(fixture.prompt().last().text, writtenText(written.filePath()));
    QCOMPARE(written.fileName(), QStringLiteral("exportar.xlsx"));
    QVERIFY(written.isFile() && !written.isSymLink());
    const QFileInfo shown(written.path());
    QVERIFY(!shown.isSymLink());
    QCOMPARE(shown.permissions() & anyone, ownerOnly);
    if (folder.isEmpty())
        QCOMPARE(shown.dir(), QDir(QDir::tempPath())); // a folder of its own in it
    else
        QCOMPARE(shown.filePath(), session.filePath(folder));
    QVERIFY(!written.filePath().startsWith(qEnvironmentVariable("XDG_RUNTIME_DIR")));
    QVERIFY(QDir(elsewhere).isEmpty());
}

} // namespace tst_quick_export

SERVENTA_TEST_WIDGETS_MAIN(tst_quick_export, QuickExportTest)
#include "tst_quick_export.moc"
