#include "MeasurementSheetFixture.h"
#include "SqlFixture.h"
#include "TestMain.h"
#include "files/MeasurementFile.h"
#include "measurement/MeasurementSheet.h"
#include "platform/database/DataControl.h"
#include "platform/grid/DataGrid.h"

#include <QAction>
#include <QApplication>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpression>
#include <QTest>

namespace tst_sheet_rows {

using measurement::MeasurementSheet;
using measurement::SheetMode;
using platform::PromptAnswer;
namespace file = files::measurementFile;

namespace {

// Three priced rows; the header's contract value is 2000.
const QStringList threeRows = {
    "INSERT INTO med (item, \"serviços\", un, prunit, qcontrato, vcontrato, saldop) VALUES "
    "('1', 'Escavação', 'm3', 10, 26.934, 269.34, 0.25), "
    "('2', 'Aterro', 'm3', 10, 55.849, 558.49, 0.125), "
    "('3', 'Muro', 'm2', 10, 16.217, 162.17, NULL)",
    "UPDATE Dados SET Obra = 'Escola', TotalMedido = 2000"};

} // namespace

// The measurement sheet's row work, on the real window: the row formulas as the user types,
// inserting and deleting rows, and the totals with the contract-value check.
class SheetRowsTest : public QObject {
    Q_OBJECT

  private slots:
    void typedCellsRecomputeTheRow();
    void insertNumbersTheNewRowByTheRowsBefore();
    void deleteAsksAndReadsTheSheetAgain();
    void deleteOnAnEmptySheetSaysSo();
    void totalsGoToTheFootersAndCheckTheContractValue();
    void totalsOnAnEmptySheetSaySo();
    void aRefusedContractValueIsNoZeroToTheTotals();
    void aRowTypedByTabStaysInTheRow();
    void newRowLineTakesEnterThenAMoveQuietly_data();
    void newRowLineTakesEnterThenAMoveQuietly();

  private:
    MeasurementSheet* openOn(MeasurementSheetFixture& fixture, const QStringList& statements)
    {
        const QString path = fixture.makeFile(QStringLiteral("linhas.mdb"), statements);
        MeasurementSheet* sheet = fixture.open(SheetMode::Quantity);
        fixture.openFile(*sheet, path);
        fixture.prompt().clear();
        return sheet;
    }
};

void SheetRowsTest::typedCellsRecomputeTheRow()
{
    MeasurementSheetFixture fixture;
    MeasurementSheet* sheet = openOn(fixture, threeRows);
    MeasurementSheetFixture::typeIntoCell(sheet->grid(), file::homeSection(file::qcontrato), 0,
                                          file::qcontrato, "100");
    QCOMPARE(sheet->items().value(QStringLiteral("vcontrato")).toDouble(), 1000.0);
    QVERIFY(sheet->isSaveEnabled());
    // Text that is not a number is no silent 0: the row computes with 0 but keeps the text, and
    // the file refuses it naming the column; mended, the row is written.
    MeasurementSheetFixture::typeIntoCell(sheet->grid(), file::description, 0, file::prunit, "abc");
    QCOMPARE(sheet->items().value(QStringLiteral("prunit")).toString(), QStringLiteral("abc"));
    QCOMPARE(sheet->items().value(QStringLiteral("vcontrato")).toDouble(), 0.0);
    const double stored =
        querySingle(sheet->filePath(), "SELECT vcontrato FROM med WHERE item = '1'").toDouble();
    fixture.prompt().answer(platform::PromptAnswer::Ok);
    MeasurementSheetFixture::trigger(*sheet, "atualizar");
    QCOMPARE(fixture.prompt().asked().size(), 1);
    QCOMPARE(fixture.prompt().last().text,
             QStringLiteral("O campo Pç Unit aceita apenas números, não \"abc\"."));
    QCOMPARE(
        querySingle(sheet->filePath(), "SELECT vcontrato FROM med WHERE item = '1'").toDouble(),
        stored);
    MeasurementSheetFixture::typeIntoCell(sheet->grid(), file::description, 0, file::prunit, "2.5");
    MeasurementSheetFixture::trigger(*sheet, "atualizar");
    QCOMPARE(fixture.prompt().asked().size(), 1);
    QCOMPARE(
        querySingle(sheet->filePath(), "SELECT vcontrato FROM med WHERE item = '1'").toDouble(),
        250.0);
}

void SheetRowsTest::insertNumbersTheNewRowByTheRowsBefore()
{
    MeasurementSheetFixture fixture;
    MeasurementSheet* sheet = openOn(fixture, threeRows);
    sheet->enableSave(true);
    MeasurementSheetFixture::trigger(*sheet, "insere");
    QCOMPARE(sheet->items().recordCount(), 4);
    // The new row is current, for the user to go on in it.
    QCOMPARE(sheet->items().position(), 3);
    QVERIFY(!sheet->isSaveEnabled());
    QCOMPARE(querySingle(sheet->filePath(),
                         "SELECT item || '|' || \"serviços\" FROM med ORDER BY rowid DESC LIMIT 1")
                 .toString(),
             QStringLiteral("3|Atividade3"));
}

void SheetRowsTest::deleteAsksAndReadsTheSheetAgain()
{
    MeasurementSheetFixture fixture;
    MeasurementSheet* sheet = openOn(fixture, threeRows);
    QVERIFY(sheet->items().moveTo(1));
    fixture.prompt().answer(PromptAnswer::Cancel);
    MeasurementSheetFixture::trigger(*sheet, "exclue");
    QCOMPARE(fixture.prompt().last().text, QStringLiteral(" Excluir o Serviço Aterro?"));
    QCOMPARE(fixture.prompt().last().title, QStringLiteral(" Quintara: Serventa"));
    QCOMPARE(sheet->items().recordCount(), 3);
    QCOMPARE(sheet->items().position(), 1);

    fixture.prompt().answer(PromptAnswer::Ok);
    MeasurementSheetFixture::trigger(*sheet, "exclue");
    QCOMPARE(sheet->items().recordCount(), 2);
    QCOMPARE(sheet->items().position(), 0);
    QCOMPARE(querySingle(sheet->filePath(), "SELECT count(*) FROM med WHERE item = '2'").toInt(),
             0);
}

void SheetRowsTest::deleteOnAnEmptySheetSaysSo()
{
    MeasurementSheetFixture fixture;
    MeasurementSheet* sheet = openOn(fixture, {"DELETE FROM med"});
    fixture.prompt().answer(PromptAnswer::Ok);
    MeasurementSheetFixture::trigger(*sheet, "exclue");
    QCOMPARE(fixture.prompt().asked().size(), 1);
    QCOMPARE(fixture.prompt().last().text, QStringLiteral("Não há serviço a ser excluído"));
}

// 269,34 + 558,49 + 162,17 is exactly 990,00: just under 99% of 1000,01 raises the check. The
// footers show the totals as their columns show their cells: money and percent.
void SheetRowsTest::totalsGoToTheFootersAndCheckTheContractValue()
{
    MeasurementSheetFixture fixture;
    MeasurementSheet* sheet = openOn(fixture, threeRows);
    auto* contractValue = sheet->findChild<QLineEdit*>(QStringLiteral("Text41(0)"));
    contractValue->setText(QStringLiteral("1000"));
    QVERIFY(sheet->items().moveTo(2));
    auto* totals = sheet->findChild<QPushButton*>(QStringLiteral("SSCommand5"));
    totals->click();
    QVERIFY(fixture.prompt().asked().isEmpty());
    QCOMPARE(sheet->items().position(), 0);
    for (const int section : {int(file::history), int(file::description)})
        QCOMPARE(sheet->grid().columnFooterText(file::vcontrato, section),
                 QStringLiteral("R$ 990,00"));
    for (const int section : {int(file::balance), int(file::description)})
        QCOMPARE(sheet->grid().columnFooterText(file::saldop, section), QStringLiteral("37,50%"));

    contractValue->setText(QStringLiteral("R$ 1.000,11"));
    fixture.prompt().answer(PromptAnswer::Ok);
    totals->click();
    QCOMPARE(fixture.prompt().asked().size(), 1);
    QCOMPARE(fixture.prompt().last().text,
             QStringLiteral("O Valor do contrato digitado na caixa de texto está com diferença "
                            "maior que 1% da somatória dos lançamentos da planilha."));
}

// "m3" typed over the contract value and Tab: the box says it takes numbers only and keeps the
// text, selected, for the user to put right, the file's value untouched; the totals never check
// the rows against the text read as 0.
void SheetRowsTest::aRefusedContractValueIsNoZeroToTheTotals()
{
    MeasurementSheetFixture fixture;
    QStringList matching = threeRows;
    matching.last() = "UPDATE Dados SET Obra = 'Escola', TotalMedido = 990";
    MeasurementSheet* sheet = openOn(fixture, matching);
    QVERIFY(QTest::qWaitForWindowActive(sheet));
    auto* contractValue = sheet->findChild<QLineEdit*>(QStringLiteral("Text41(0)"));
    QTest::mouseClick(contractValue, Qt::LeftButton);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_A, Qt::ControlModifier);
    for (const char key : {'m', '3'})
        QTest::keyClick(QApplication::focusWidget(), key);
    fixture.prompt().answer(PromptAnswer::Ok);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    QCOMPARE(fixture.prompt().asked().size(), 1);
    QCOMPARE(fixture.prompt().last().text,
             QStringLiteral("O campo Valor do contrato aceita apenas números, não \"m3\"."));
    QCOMPARE(QApplication::focusWidget(), contractValue);
    QCOMPARE(contractValue->selectedText(), QStringLiteral("m3"));
    QCOMPARE(querySingle(sheet->filePath(), "SELECT TotalMedido FROM Dados").toDouble(), 990.0);

    // The totals write the header first: the file refuses the text, and the user keeps it.
    fixture.prompt().clear();
    fixture.prompt().answer(PromptAnswer::Ok);
    fixture.prompt().answer(PromptAnswer::No);
    sheet->findChild<QPushButton*>(QStringLiteral("SSCommand5"))->click();
    QStringList asked;
    for (const ScriptedPrompt::Record& record : fixture.prompt().asked())
        asked << record.text;
    QVERIFY2(!asked.contains(QStringLiteral(
                 "O Valor do contrato digitado na caixa de texto está com diferença maior que 1% "
                 "da somatória dos lançamentos da planilha.")),
             qPrintable(asked.join(u'|')));
    QCOMPARE(contractValue->text(), QStringLiteral("m3"));
    QCOMPARE(querySingle(sheet->filePath(), "SELECT TotalMedido FROM Dados").toDouble(), 990.0);
}

// A spreadsheet user types over the first row from its Item cell, Tab after each value: each value
// goes into its own cell, the header as it was, and the row's balance share is computed with the
// header's contract value.
void SheetRowsTest::aRowTypedByTabStaysInTheRow()
{
    MeasurementSheetFixture fixture;
    MeasurementSheet* sheet = openOn(fixture, threeRows);
    QVERIFY(QTest::qWaitForWindowActive(sheet));
    const QString header = QStringLiteral("SELECT Obra || '|' || TotalMedido FROM Dados");
    const QString before = querySingle(sheet->filePath(), header).toString();
    MeasurementSheetFixture::clickCell(sheet->grid(), file::description, 0, file::item);
    for (const QString value : {"1.1", "ESC-01", "Escavacao", "m3"}) {
        for (const QChar key : value)
            QTest::keyClick(QApplication::focusWidget(), key.toLatin1());
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        QVERIFY(sheet->grid().isAncestorOf(QApplication::focusWidget()));
    }
    MeasurementSheetFixture::clickCell(sheet->grid(), file::description, 2, file::item);
    QCOMPARE(querySingle(sheet->filePath(),
                         "SELECT item || '|' || cod || '|' || \"serviços\" || '|' || un FROM med "
                         "WHERE rowid = 1")
                 .toString(),
             QStringLiteral("1.1|ESC-01|Escavacao|m3"));
    QCOMPARE(querySingle(sheet->filePath(), header).toString(), before);
    QCOMPARE(querySingle(sheet->filePath(), "SELECT saldop FROM med WHERE rowid = 1").toDouble(),
             10 * 26.934 / 2000);
    QVERIFY(fixture.prompt().asked().isEmpty());
}

void SheetRowsTest::totalsOnAnEmptySheetSaySo()
{
    MeasurementSheetFixture fixture;
    MeasurementSheet* sheet = openOn(fixture, {"DELETE FROM med"});
    fixture.prompt().answer(PromptAnswer::Ok);
    sheet->findChild<QPushButton*>(QStringLiteral("SSCommand5"))->click();
    QCOMPARE(fixture.prompt().last().text, QStringLiteral("Não há valores a serem totalizados"));
}

// A service typed into the new-row line, confirmed with Enter and left at once, as a user's keys
// come one on the heels of the other: the sheet takes them without a complaint, and the new row
// keeps the text and is written once the user clicks another row.
void SheetRowsTest::newRowLineTakesEnterThenAMoveQuietly_data()
{
    QTest::addColumn<Qt::Key>("move");
    QTest::newRow("Right") << Qt::Key_Right;
    QTest::newRow("Up") << Qt::Key_Up;
    QTest::newRow("Tab") << Qt::Key_Tab;
}
void SheetRowsTest::newRowLineTakesEnterThenAMoveQuietly()
{
    QFETCH(Qt::Key, move);
    MeasurementSheetFixture fixture;
    MeasurementSheet* sheet = openOn(fixture, threeRows);
    QVERIFY(QTest::qWaitForWindowActive(sheet));
    platform::grid::DataGrid& grid = sheet->grid();
    MeasurementSheetFixture::clickCell(grid, file::description, grid.rowCount(), file::servicos);
    QTest::failOnWarning(QRegularExpression(QStringLiteral(".")));

    for (const QChar c : QStringLiteral("Muro novo"))
        QTest::keyClick(QApplication::focusWidget(), c.toLatin1());
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    QTest::keyClick(QApplication::focusWidget(), move);
    QCoreApplication::processEvents();

    QCOMPARE(grid.cellText(3, file::servicos), QStringLiteral("Muro novo"));
    MeasurementSheetFixture::clickCell(grid, file::description, 0, file::servicos);
    QCOMPARE(
        querySingle(sheet->filePath(), "SELECT \"serviços\" FROM med ORDER BY rowid DESC LIMIT 1")
            .toString(),
        QStringLiteral("Muro novo"));
    QVERIFY(fixture.prompt().asked().isEmpty());
}

} // namespace tst_sheet_rows

SERVENTA_TEST_WIDGETS_MAIN(tst_sheet_rows, SheetRowsTest)
#include "tst_sheet_rows.moc"
