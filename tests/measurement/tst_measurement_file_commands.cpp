/*
 * Tests the measurement sheet's file commands: new file, save as, next period, opening another
 * file, and backup to the Reserva folder. Each test builds files through MeasurementSheetFixture
 * in the program's Medições folder and queues answers on the scripted prompt in the order the
 * command will ask. It then triggers a menu action by object name and checks the prompts recorded,
 * the sheet's path and caption, and the files' contents read with SQL. Commands that switch file
 * can replace the sheet with one loaded afresh, so tests flush deferred deletes and fetch
 * fixture.sheet(mode) again. The last test calls the database layer's compactedCopy directly.
 */
#include "MeasurementSheetFixture.h"
#include "SqlFixture.h"
#include "TestMain.h"
#include "measurement/MeasurementSheet.h"
#include "platform/database/DataControl.h"
#include "platform/process/ProgramFolder.h"

#include <QAction>
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QPointer>
#include <QTest>

namespace tst_measurement_file_commands {

using measurement::MeasurementSheet;
using measurement::SheetMode;
using platform::PromptAnswer;
using platform::PromptIcon;

namespace {

// Expected title of the first question several commands ask.
const QString title = QStringLiteral(" Quintara: Serventa");

// Resolved under the program folder; the tests create, list and remove files here.
QString measurementFolder()
{
    return platform::programPath(QStringLiteral("Medições"));
}

QString backupFolder()
{
    return platform::programPath(QStringLiteral("Reserva"));
}

// One row: quantity 100 contracted, 30 measured before, 20 in this period, 50 in all.
const QStringList measuredRow = {
    QStringLiteral("DELETE FROM med"),
    QStringLiteral("INSERT INTO med (item, qcontrato, prunit, medidoq, medidov, medq, medv, "
                   "medperc, acumulq, saldoq, saldop) "
                   "VALUES ('1', 100, 10, 30, 300, 20, 200, 0.2, 50, 50, 0.5)"),
    QStringLiteral("UPDATE Dados SET Obra = 'Ponte', Númerodamed = '3'")};

QVariant value(const QString& path, const QString& field)
{
    // Reads the first row of med; the field name is double-quoted in the SQL.
    return querySingle(path, QStringLiteral("SELECT \"%1\" FROM med").arg(field));
}

} // namespace

class MeasurementFileCommandsTest : public QObject {
    Q_OBJECT

  private slots:
    void initTestCase();
    void newFileProposesTheFirstFreeName_data();
    void newFileProposesTheFirstFreeName();
    void newFileMakesBindsAndCaptions_data();
    void newFileMakesBindsAndCaptions();
    void newFileRefusesAnExistingName();
    void saveAsCopiesAndNextPeriodRollsOver_data();
    void saveAsCopiesAndNextPeriodRollsOver();
    void theSheetKeepsItsSizeAcrossAFileChange_data();
    void theSheetKeepsItsSizeAcrossAFileChange();
    void backupAsksBeforeReplacingAnOlderOne();
    void backupRefusesAFileInTheBackupFolder_data();
    void backupRefusesAFileInTheBackupFolder();
    void backupThatCannotBeWrittenIsReported();
    void aFailedReplacingCopyKeepsTheOlderBackup();
};

void MeasurementFileCommandsTest::initTestCase()
{
    QLocale::setDefault(QLocale(QLocale::Portuguese, QLocale::Brazil));
}

void MeasurementFileCommandsTest::newFileProposesTheFirstFreeName_data()
{
    QTest::addColumn<QStringList>("existing");
    QTest::addColumn<QString>("proposed");
    QTest::newRow("empty folder") << QStringList{} << "Medições1.mdb";
    QTest::newRow("1 and 2") << QStringList{"Medições1.mdb", "Medições2.mdb"} << "Medições3.mdb";
    // The lowest free number wins, so a gap at 1 is proposed before anything after 2.
    QTest::newRow("a gap first") << QStringList{"Medições2.mdb"} << "Medições1.mdb";
    // With 1 to 10 taken, 11 is proposed, so numbers are compared as numbers past nine.
    QTest::newRow("past nine") << QStringList{"Medições1.mdb", "Medições2.mdb", "Medições3.mdb",
                                              "Medições4.mdb", "Medições5.mdb", "Medições6.mdb",
                                              "Medições7.mdb", "Medições8.mdb", "Medições9.mdb",
                                              "Medições10.mdb"}
                               << "Medições11.mdb";
}

void MeasurementFileCommandsTest::newFileProposesTheFirstFreeName()
{
    QFETCH(QStringList, existing);
    QFETCH(QString, proposed);
    MeasurementSheetFixture fixture;
    for (const QString& name : existing) {
        QFile file(QDir(measurementFolder()).filePath(name));
        // Empty files are enough, since only their names take up numbers.
        QVERIFY(file.open(QIODevice::WriteOnly));
    }
    MeasurementSheet* sheet = fixture.open(SheetMode::Quantity);
    fixture.prompt().answer(PromptAnswer::Ok);
    // Ok to the question, then an empty answer to the save dialog, which cancels it; nothing is
    // made and the sheet stays without a file.
    fixture.prompt().answerFile({});
    MeasurementSheetFixture::trigger(*sheet, QStringLiteral("mnunovo"));
    // Two prompts: the question and the save dialog.
    QCOMPARE(fixture.prompt().asked().size(), 2);
    const auto dialog = fixture.prompt().last();
    QCOMPARE(dialog.kind, ScriptedPrompt::Kind::SaveFile);
    QCOMPARE(dialog.text, QStringLiteral("Criar nova \\Medições\\Medições"));
    QCOMPARE(dialog.filter, QStringLiteral("Bancos-de-dados *.mdb (*.mdb)"));
    QCOMPARE(QDir(dialog.folder), QDir(measurementFolder()));
    QCOMPARE(dialog.proposed, proposed);
    QVERIFY(sheet->filePath().isEmpty());
}

void MeasurementFileCommandsTest::newFileMakesBindsAndCaptions_data()
{
    QTest::addColumn<SheetMode>("mode");
    QTest::addColumn<QString>("question");
    QTest::addColumn<QString>("name");
    QTest::newRow("quantity") << SheetMode::Quantity << " Criando nova Medição. Continuar?"
                              << "Nova.mdb";
    QTest::newRow("percentage, a blank and an apostrophe")
        << SheetMode::Percentage << " Criando nova Medição em percentuais. Continuar?"
        << "D'Água 1.mdb";
}

// Both sheets make the file from the one template and show it after " Controle: ".
void MeasurementFileCommandsTest::newFileMakesBindsAndCaptions()
{
    QFETCH(SheetMode, mode);
    QFETCH(QString, question);
    QFETCH(QString, name);
    MeasurementSheetFixture fixture;
    // The template's company is set so the new sheet's Text2 proves the file was made from the
    // template.
    QVERIFY(runSql(platform::programPath(QStringLiteral("sistema/medicao.kvt")),
                   {QStringLiteral("UPDATE Dados SET Empresa = 'Construtora Alfa'")}));
    MeasurementSheet* sheet = fixture.open(mode);
    const QString target = QDir(measurementFolder()).filePath(name);
    fixture.prompt().answer(PromptAnswer::Ok);
    fixture.prompt().answerFile(target);
    MeasurementSheetFixture::trigger(*sheet, QStringLiteral("mnunovo"));
    const auto asked = fixture.prompt().asked().first();
    QCOMPARE(asked.text, question);
    QCOMPARE(asked.title, title);
    QCOMPARE(asked.icon, PromptIcon::Question);
    QCOMPARE(sheet->filePath(), target);
    QCOMPARE(sheet->windowTitle(), QStringLiteral(" Controle: ") + target);
    QCOMPARE(sheet->findChild<QLineEdit*>(QStringLiteral("Text2"))->text(),
             QStringLiteral("Construtora Alfa"));
    QVERIFY(sheet->findChild<QAction*>(QStringLiteral("backup"))->isEnabled());
    // The folder holds exactly the new file, with no extra or hidden file left beside it.
    QCOMPARE(QDir(measurementFolder()).entryList(QDir::Files | QDir::Hidden), QStringList{name});
}

// The open file included: nothing is made and nothing changes.
void MeasurementFileCommandsTest::newFileRefusesAnExistingName()
{
    MeasurementSheetFixture fixture;
    const QString path = fixture.makeFile(QStringLiteral("Medições1.mdb"), measuredRow);
    MeasurementSheet* sheet = fixture.open(SheetMode::Quantity);
    fixture.openFile(*sheet, path);
    const QString caption = sheet->windowTitle();
    // Drops the prompts from opening so last() below is the refusal.
    fixture.prompt().clear();
    fixture.prompt().answer(PromptAnswer::Ok);
    fixture.prompt().answerFile(path);
    // Answers in order: Ok to the question, the open file's own path in the save dialog, then Ok
    // to the refusal.
    fixture.prompt().answer(PromptAnswer::Ok);
    MeasurementSheetFixture::trigger(*sheet, QStringLiteral("nova"));
    const auto refusal = fixture.prompt().last();
    QCOMPARE(refusal.text,
             QStringLiteral("Este arquivo já existe. Escolha outro nome ou diretório."));
    QCOMPARE(refusal.title, title);
    QCOMPARE(refusal.icon, PromptIcon::Exclamation);
    QCOMPARE(sheet->filePath(), path);
    QCOMPARE(sheet->windowTitle(), caption);
    // medq is still 20, so the existing file was not replaced.
    QCOMPARE(value(path, QStringLiteral("medq")).toDouble(), 20.0);
}

void MeasurementFileCommandsTest::saveAsCopiesAndNextPeriodRollsOver_data()
{
    QTest::addColumn<SheetMode>("mode");
    QTest::addColumn<QString>("command");
    QTest::addColumn<QString>("caption");
    QTest::addColumn<double>("before");        // medidoq of the copy
    QTest::addColumn<double>("measured");      // medq of the copy
    QTest::addColumn<double>("valuedBefore");  // medidov of the copy
    QTest::addColumn<double>("measuredShare"); // medperc of the copy
    QTest::newRow("save as") << SheetMode::Quantity << "mnusalvarcomo"
                             << "Medição: " << 30.0 << 20.0 << 300.0 << 0.2;
    // Next period rolls over: medidoq 50 = 30 before + 20 this period, medidov 500 = 300 + 200,
    // and medq and medperc start again at 0; save as keeps the row as it was.
    QTest::newRow("next period") << SheetMode::Quantity << "mnuseguinte"
                                 << "Medição: " << 50.0 << 0.0 << 500.0 << 0.0;
    QTest::newRow("next period, percentage") << SheetMode::Percentage << "mnuseguinte"
                                             << "Medição(P): " << 50.0 << 0.0 << 500.0 << 0.0;
}

// The copy is bound in a sheet loaded afresh; the source keeps its values and the copy its
// header.
void MeasurementFileCommandsTest::saveAsCopiesAndNextPeriodRollsOver()
{
    QFETCH(SheetMode, mode);
    QFETCH(QString, command);
    QFETCH(QString, caption);
    QFETCH(double, before);
    QFETCH(double, measured);
    QFETCH(double, valuedBefore);
    QFETCH(double, measuredShare);
    MeasurementSheetFixture fixture;
    const QString source = fixture.makeFile(QStringLiteral("Obra.mdb"), measuredRow);
    MeasurementSheet* sheet = fixture.open(mode);
    fixture.openFile(*sheet, source);
    const QString copy = QDir(measurementFolder()).filePath(QStringLiteral("D'Água 2.mdb"));
    fixture.prompt().clear();
    fixture.prompt().answer(PromptAnswer::Ok);
    fixture.prompt().answerFile(copy);
    // Tracks the old sheet; it is null after the deferred deletes run only if the command replaced
    // the sheet.
    QPointer<MeasurementSheet> old(sheet);
    MeasurementSheetFixture::trigger(*sheet, command);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QVERIFY(!old);
    MeasurementSheet* fresh = fixture.sheet(mode);
    QVERIFY(fresh);
    QCOMPARE(fresh->filePath(), copy);
    QCOMPARE(fresh->windowTitle(), caption + copy);
    QCOMPARE(fresh->items().recordCount(), 1);
    // The rolled-over file can roll over again.
    QVERIFY(fresh->findChild<QAction*>(QStringLiteral("mnuseguinte"))->isEnabled());
    QCOMPARE(fixture.prompt().asked().first().title, title);
    // The second prompt is the save dialog.
    QCOMPARE(fixture.prompt().asked().at(1).text, QStringLiteral("Salvar como..."));

    QCOMPARE(value(copy, QStringLiteral("medidoq")).toDouble(), before);
    QCOMPARE(value(copy, QStringLiteral("medq")).toDouble(), measured);
    // acumulq stays 50 in both cases, since the total measured does not change at the rollover.
    QCOMPARE(value(copy, QStringLiteral("acumulq")).toDouble(), 50.0);
    QCOMPARE(value(copy, QStringLiteral("medidov")).toDouble(), valuedBefore);
    QCOMPARE(value(copy, QStringLiteral("medperc")).toDouble(), measuredShare);
    QCOMPARE(querySingle(copy, QStringLiteral("SELECT Obra FROM Dados")).toString(),
             QStringLiteral("Ponte"));
    // The source still holds the row as measuredRow wrote it.
    QCOMPARE(value(source, QStringLiteral("medidoq")).toDouble(), 30.0);
    QCOMPARE(value(source, QStringLiteral("medq")).toDouble(), 20.0);
}

void MeasurementFileCommandsTest::theSheetKeepsItsSizeAcrossAFileChange_data()
{
    QTest::addColumn<QString>("command"); // empty: an open
    QTest::addColumn<bool>("maximised");
    for (const bool maximised : {false, true}) {
        const char* state = maximised ? "maximised" : "at a size of the user's";
        QTest::addRow("save as, %s", state) << "mnusalvarcomo" << maximised;
        QTest::addRow("next period, %s", state) << "mnuseguinte" << maximised;
        // An empty command means opening another file through the fixture instead of a menu
        // command.
        QTest::addRow("open, %s", state) << QString() << maximised;
    }
}

// A sheet the user maximised or gave a size of its own stays so on the file it turns to.
void MeasurementFileCommandsTest::theSheetKeepsItsSizeAcrossAFileChange()
{
    QFETCH(QString, command);
    QFETCH(bool, maximised);
    MeasurementSheetFixture fixture;
    const QString source = fixture.makeFile(QStringLiteral("Obra.mdb"), measuredRow);
    const QString other = fixture.makeFile(QStringLiteral("Outra.mdb"), measuredRow);
    MeasurementSheet* sheet = fixture.open(SheetMode::Quantity);
    fixture.openFile(*sheet, source);
    if (maximised)
        sheet->showMaximized();
    else
        sheet->resize(sheet->width() + 123, sheet->height() + 45);
    // Lets the maximise or resize take effect before the size is read.
    QCoreApplication::processEvents();
    const QSize size = sheet->size();
    if (command.isEmpty()) {
        fixture.openFile(*sheet, other);
    } else {
        fixture.prompt().answer(PromptAnswer::Ok);
        fixture.prompt().answerFile(QDir(measurementFolder()).filePath(QStringLiteral("C.mdb")));
        MeasurementSheetFixture::trigger(*sheet, command);
        // Runs deferred deletes so fixture.sheet returns the sheet that took over, not the one
        // being replaced.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
    QCoreApplication::processEvents();
    MeasurementSheet* shown = fixture.sheet(SheetMode::Quantity);
    QVERIFY(shown);
    QCOMPARE(shown->isMaximized(), maximised);
    // Both the maximised state and the exact size carry over to the sheet on the new file.
    QCOMPARE(shown->size(), size);
}

// The second backup of the same name asks first; Cancel keeps the older backup.
void MeasurementFileCommandsTest::backupAsksBeforeReplacingAnOlderOne()
{
    MeasurementSheetFixture fixture;
    const QString path = fixture.makeFile(QStringLiteral("Obra.mdb"), measuredRow);
    MeasurementSheet* sheet = fixture.open(SheetMode::Quantity);
    fixture.openFile(*sheet, path);
    // With no Reserva folder there is no older backup, so the first backup asks only its question.
    QVERIFY(QDir(backupFolder()).removeRecursively());
    fixture.prompt().clear();
    fixture.prompt().answer(PromptAnswer::Ok);
    MeasurementSheetFixture::trigger(*sheet, QStringLiteral("backup"));
    const auto question = fixture.prompt().last();
    QCOMPARE(question.text,
             QStringLiteral("Fazendo Backup do Banco de Dados atual para o subdiretório Reserva.\n"
                            "Desde que o arquivo original não esteja neste subdiretório.\n"
                            "Continuar?"));
    QCOMPARE(question.title, QStringLiteral(" Talvoran Quintara: Serventa"));
    const QString backup = QDir(backupFolder()).filePath(QStringLiteral("Obra.mdb"));
    // The backup keeps the source's name and holds its data (medq 20).
    QCOMPARE(value(backup, QStringLiteral("medq")).toDouble(), 20.0);
    sheet = fixture.sheet(SheetMode::Quantity);
    QCOMPARE(sheet->filePath(), path);
    QCOMPARE(sheet->windowTitle(), QStringLiteral("  Medição: ") + path);

    // Changing the source to 7 makes it visible whether the backup was replaced.
    QVERIFY(runSql(path, {QStringLiteral("UPDATE med SET medq = 7")}));
    fixture.prompt().clear();
    fixture.prompt().answer(PromptAnswer::Ok);
    // Ok to the question, then Cancel to overwriting, so the backup still holds 20.
    fixture.prompt().answer(PromptAnswer::Cancel);
    MeasurementSheetFixture::trigger(*sheet, QStringLiteral("backup"));
    QCOMPARE(
        fixture.prompt().last().text,
        QStringLiteral("Já existe este nome de arquivo no diretório Reserva.\nSobrescrevê-lo?"));
    QCOMPARE(value(backup, QStringLiteral("medq")).toDouble(), 20.0);

    fixture.prompt().answer(PromptAnswer::Ok);
    // Ok to both questions replaces the backup with the source's current 7.
    fixture.prompt().answer(PromptAnswer::Ok);
    MeasurementSheetFixture::trigger(*fixture.sheet(SheetMode::Quantity), QStringLiteral("backup"));
    QCOMPARE(value(backup, QStringLiteral("medq")).toDouble(), 7.0);
    // Replacing leaves a single file in Reserva, not a second copy.
    QCOMPARE(QDir(backupFolder()).entryList(QDir::Files | QDir::Hidden),
             QStringList{QStringLiteral("Obra.mdb")});
}

void MeasurementFileCommandsTest::backupRefusesAFileInTheBackupFolder_data()
{
    QTest::addColumn<bool>("throughLink");
    QTest::newRow("in the folder") << false;
    QTest::newRow("through a link to the folder") << true;
}

void MeasurementFileCommandsTest::backupRefusesAFileInTheBackupFolder()
{
    QFETCH(bool, throughLink);
    MeasurementSheetFixture fixture;
    const QString made = fixture.makeFile(QStringLiteral("Obra.mdb"), measuredRow);
    QVERIFY(QDir().mkpath(backupFolder()));
    const QString inBackup = QDir(backupFolder()).filePath(QStringLiteral("Obra.mdb"));
    // Moves the made file into Reserva, so the sheet opens a file that is already there.
    QVERIFY(QFile::rename(made, inBackup));
    QString path = inBackup;
    if (throughLink) {
        const QString link = QDir(measurementFolder()).filePath(QStringLiteral("atalho"));
        // A link inside Medições pointing to Reserva gives a path that does not name Reserva, but
        // the check must still find the file inside it.
        QVERIFY(QFile::link(backupFolder(), link));
        path = QDir(link).filePath(QStringLiteral("Obra.mdb"));
    }
    MeasurementSheet* sheet = fixture.open(SheetMode::Percentage);
    fixture.openFile(*sheet, path);
    QCOMPARE(sheet->filePath(), path);
    fixture.prompt().clear();
    fixture.prompt().answer(PromptAnswer::Ok);
    // Ok to the question and Ok to the refusal.
    fixture.prompt().answer(PromptAnswer::Ok);
    MeasurementSheetFixture::trigger(*sheet, QStringLiteral("backup"));
    QCOMPARE(fixture.prompt().asked().first().title, title);
    QCOMPARE(fixture.prompt().last().text,
             QStringLiteral("Este arquivo já se encontra no diretório Reserva e seu backup não "
                            "será possível"));
    QCOMPARE(fixture.prompt().asked().size(), 2);
    // The same sheet remains, with no reload.
    QCOMPARE(fixture.sheet(SheetMode::Percentage), sheet);
    QCOMPARE(value(inBackup, QStringLiteral("medq")).toDouble(), 20.0);
}

// A file where the folder should be: said, nothing written, the sheet on its file.
void MeasurementFileCommandsTest::backupThatCannotBeWrittenIsReported()
{
    MeasurementSheetFixture fixture;
    const QString path = fixture.makeFile(QStringLiteral("Obra.mdb"), measuredRow);
    QVERIFY(QDir(backupFolder()).removeRecursively());
    // An empty file named like the folder stops the backup folder from being made.
    QFile inTheWay(backupFolder());
    QVERIFY(inTheWay.open(QIODevice::WriteOnly));
    inTheWay.close();
    MeasurementSheet* sheet = fixture.open(SheetMode::Quantity);
    fixture.openFile(*sheet, path);
    fixture.prompt().clear();
    fixture.prompt().answer(PromptAnswer::Ok);
    fixture.prompt().answer(PromptAnswer::Ok);
    MeasurementSheetFixture::trigger(*sheet, QStringLiteral("backup"));
    const auto report = fixture.prompt().last();
    // The report begins with a fixed line ending in CR LF; the rest is printed if the check fails.
    QVERIFY2(report.text.startsWith(QStringLiteral("O backup não foi feito.\r\n")),
             qPrintable(report.text));
    QCOMPARE(report.icon, PromptIcon::Exclamation);
    QCOMPARE(fixture.sheet(SheetMode::Quantity), sheet);
    QCOMPARE(sheet->filePath(), path);
    // The blocking file is still empty, so nothing was written into it.
    QCOMPARE(QFileInfo(backupFolder()).size(), 0);
}

// The older backup goes only when the new copy is complete in its place.
void MeasurementFileCommandsTest::aFailedReplacingCopyKeepsTheOlderBackup()
{
    MeasurementSheetFixture fixture;
    const QString path = fixture.makeFile(QStringLiteral("Obra.mdb"), measuredRow);
    // made without statements; the next line marks its row so the test can tell whether it was
    // replaced.
    const QString older = fixture.makeFile(QStringLiteral("Antiga.mdb"));
    QVERIFY(runSql(older, {QStringLiteral("UPDATE Dados SET Obra = 'Antiga'")}));
    platform::db::OpenError error;
    platform::db::Database file = platform::db::Database::open(path, {}, &error);
    QVERIFY(file.isOpen());
    QString why;
    // With a transaction open on the source, compactedCopy is expected to fail.
    QVERIFY(file.beginTransaction());
    QVERIFY(!file.compactedCopy(older, &why, true));
    QVERIFY(file.rollback());
    // The failed copy left the older file as it was.
    QCOMPARE(querySingle(older, QStringLiteral("SELECT Obra FROM Dados")).toString(),
             QStringLiteral("Antiga"));
    // After the rollback the copy succeeds and replaces the older file's contents with the
    // source's.
    QVERIFY2(file.compactedCopy(older, &why, true), qPrintable(why));
    QCOMPARE(querySingle(older, QStringLiteral("SELECT Obra FROM Dados")).toString(),
             QStringLiteral("Ponte"));
    // Only the two files made remain in the folder, with no leftover copy from the failed attempt.
    QCOMPARE(QDir(measurementFolder()).entryList(QDir::Files | QDir::Hidden).size(), 2);
}

} // namespace tst_measurement_file_commands

SERVENTA_TEST_WIDGETS_MAIN(tst_measurement_file_commands, MeasurementFileCommandsTest)
#include "tst_measurement_file_commands.moc"
