/*
 * Drives the measurement sheet window in its quantity and percentage modes through a fixture that
 * opens windows, builds measurement files from SQL statements and scripts the answers of dialogs
 * and message boxes. Most tests bind a file built from the shared two-row script and then act on
 * the window through triggered actions, typed keys or cell edits. They then check the window's
 * title, enabled actions, header boxes, grid layout and formatting. Several tests read the file
 * back with single-value queries to prove that an edit reached it or was refused. The data
 * functions give mode-specific expectations, so each check runs once per row of its table.
 */
#include "MeasurementSheetFixture.h"
#include "SqlFixture.h"
#include "TestMain.h"
#include "UserInput.h"
#include "files/MeasurementFile.h"
#include "measurement/MeasurementSheet.h"
#include "platform/database/DataControl.h"
#include "platform/grid/DataGrid.h"
#include "platform/window/Twips.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QMimeData>
#include <QPlainTextEdit>
#include <QTest>

namespace tst_measurement_sheet {

using measurement::MeasurementSheet;
using measurement::SheetMode;
namespace file = files::measurementFile;

namespace {

// First line of every box that refuses an open. A cancelled dialog shows it alone; a refused file
// adds CRLF and a reason after it.
const QString notOpened = QStringLiteral("O arquivo não foi aberto.");

// Two rows, and a header with a work name and a contract value.
const QStringList twoRows = {
    "INSERT INTO med (item, \"serviços\", un, prunit, qcontrato, medperc, obs) VALUES "
    "('1', 'Escavação', 'm3', 10, 100, 0.25, 'a'), ('2', 'Aterro', 'm-', NULL, NULL, NULL, 'b')",
    "UPDATE Dados SET Obra = 'Escola', TotalMedido = 2000, feito = 'Ana'"};

// Finds the action among the window's children by object name and reports whether it is enabled.
// The name must be one the window actually has.
bool enabled(QWidget& window, const char* action)
{
    return window.findChild<QAction*>(QLatin1String(action))->isEnabled();
}

// Returns the line edit with exactly this object name, or null if none matches. Names such as
// "Text42(4)" are matched as they stand.
QLineEdit* box(QWidget& window, const char* name)
{
    return window.findChild<QLineEdit*>(QLatin1String(name));
}

} // namespace

// Each slot is one Qt Test case. A slot with a _data partner runs once per row added there,
// reading that row's columns with QFETCH.
class MeasurementSheetTest : public QObject {
    Q_OBJECT

  private slots:
    void opensWithNoFile_data();
    void opensWithNoFile();
    void openCancelledOrRefusedKeepsTheFileBound_data();
    void openCancelledOrRefusedKeepsTheFileBound();
    void openingAnotherFileWritesThePendingEditsFirst();
    void refusalSaysWhatTheFileIsNot_data();
    void refusalSaysWhatTheFileIsNot();
    void saveIsEnabledByHeaderBoxesAndEditsButNotByNotes();
    void notesTakeTypingOnlyWithAFileOpen_data();
    void notesTakeTypingOnlyWithAFileOpen();
    void notesPasteWhatTheClipboardHolds_data();
    void notesPasteWhatTheClipboardHolds();
    void aRowTheFileRefusesStaysPendingWithSave();
    void computedColumnsAreGreyPerMode_data();
    void computedColumnsAreGreyPerMode();
    void servicesColumnFollowsTheWindowWidth_data();
    void servicesColumnFollowsTheWindowWidth();
    void cellsShowTheirFormats_data();
    void cellsShowTheirFormats();
    void rowStylesAreFetchedOnceTheWindowIsActive();
};

// One row per mode: the object name, window caption and grid caption that the sheet shows before
// any file is bound.
void MeasurementSheetTest::opensWithNoFile_data()
{
    QTest::addColumn<SheetMode>("mode");
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("caption");
    QTest::addColumn<QString>("gridCaption");
    QTest::newRow("quantity") << SheetMode::Quantity << "medicao"
                              << " Medição dos serviços (Q)"
                              << "MEDIÇÃO DOS SERVIÇOS (QUANTITATIVOS)";
    QTest::newRow("percentage") << SheetMode::Percentage << "medicaoperc"
                                << " Medição dos serviços (Percentuais)"
                                << "MEDIÇÃO DOS SERVIÇOS (PERCENTUAIS)";
}

void MeasurementSheetTest::opensWithNoFile()
{
    QFETCH(SheetMode, mode);
    QFETCH(QString, name);
    QFETCH(QString, caption);
    QFETCH(QString, gridCaption);
    MeasurementSheetFixture fixture;
    // The pointer is checked before use because every later call dereferences it.
    MeasurementSheet* sheet = fixture.open(mode);
    QVERIFY(sheet);
    QCOMPARE(sheet->objectName(), name);
    QCOMPARE(sheet->windowTitle(), caption);
    QCOMPARE(sheet->grid().caption(), gridCaption);
    // The grid has its four sections even with no file bound.
    QCOMPARE(sheet->grid().sectionCount(), 4);
    // With no file, the editing, export and record actions are off, while creating, opening,
    // closing and the tips stay on. QVERIFY2 prints the name of the action that failed.
    for (const char* off : {"mnueditar", "mnuexibir", "mnusalvarcomo", "mnuseguinte", "backup",
                            "mnuim", "mnuexcel", "atualizar", "excluir", "inserir"})
        QVERIFY2(!enabled(*sheet, off), off);
    for (const char* on :
         {"mnunovo", "mnuabr", "impexcel", "mnufechar", "nova", "abrir", "fechar", "dicas"})
        QVERIFY2(enabled(*sheet, on), on);
    // The header box is disabled with no file, but the notes box is enabled. A later test shows
    // that the notes box still drops keys in that state.
    QVERIFY(!box(*sheet, "Text42(4)")->isEnabled());
    QVERIFY(sheet->findChild<QPlainTextEdit*>("Text5")->isEnabled());
    // Each column in its home section only.
    QVERIFY(sheet->grid().isColumnVisible(file::obs, file::balance));
    // Visibility is asked per section: obs shows in the balance section but not in the description
    // section.
    QVERIFY(!sheet->grid().isColumnVisible(file::obs, file::description));
}

// The cancel rows leave second empty, so the dialog returns no path. The other two rows build a
// file that cannot be bound: plain text under a database name, or a measurement file missing a
// required column.
void MeasurementSheetTest::openCancelledOrRefusedKeepsTheFileBound_data()
{
    QTest::addColumn<SheetMode>("mode");
    QTest::addColumn<QString>("prefix");
    QTest::addColumn<QString>("title");
    QTest::addColumn<QString>("second");
    QTest::newRow("quantity, cancel") << SheetMode::Quantity << "Medição: "
                                      << " Abrir Medição"
                                      << "";
    QTest::newRow("percentage, cancel") << SheetMode::Percentage << "Medição(P): "
                                        << " Abrir Medição (percentuais)"
                                        << "";
    QTest::newRow("not a database") << SheetMode::Quantity << "Medição: "
                                    << " Abrir Medição"
                                    << "texto.mdb";
    QTest::newRow("lacks a field") << SheetMode::Percentage << "Medição(P): "
                                   << " Abrir Medição (percentuais)"
                                   << "sem campo.mdb";
}

void MeasurementSheetTest::openCancelledOrRefusedKeepsTheFileBound()
{
    QFETCH(SheetMode, mode);
    QFETCH(QString, prefix);
    QFETCH(QString, title);
    QFETCH(QString, second);
    MeasurementSheetFixture fixture;
    // makeFile returns an empty path when it cannot build the file, so the test stops here rather
    // than opening nothing.
    const QString good = fixture.makeFile("boa.mdb", twoRows);
    QVERIFY(!good.isEmpty());
    MeasurementSheet* sheet = fixture.open(mode);
    QVERIFY(sheet);
    // The open dialog is the only prompt so far. Its title depends on the mode, and it starts in
    // the bound file's folder.
    fixture.openFile(*sheet, good);
    QCOMPARE(fixture.prompt().asked().size(), 1);
    QCOMPARE(fixture.prompt().last().title, title);
    QCOMPARE(QDir(fixture.prompt().last().folder), QFileInfo(good).absoluteDir());
    // The title is the mode's prefix followed by the full path, e.g. "Medição: " plus good.
    QCOMPARE(sheet->windowTitle(), prefix + good);
    QCOMPARE(box(*sheet, "Text42(4)")->text(), QString("Escola"));
    QCOMPARE(sheet->grid().rowCount(), 2);
    // Binding a file turns on the view and insert actions that were off in the no-file state.
    QVERIFY(enabled(*sheet, "mnuexibir") && enabled(*sheet, "inserir"));

    QString bad;
    if (second == "texto.mdb") {
        // The bad file sits beside the good one, so the dialog's starting folder stays the same.
        bad = QFileInfo(good).absolutePath() + "/texto.mdb";
        QFile text(bad);
        QVERIFY(text.open(QIODevice::WriteOnly));
        text.write("não é um banco de dados");
    } else if (!second.isEmpty()) {
        // Builds a complete file, then drops amedirv from exibb, so the file lacks exactly one
        // field the sheet needs.
        bad = fixture.makeFile(second, {"ALTER TABLE exibb DROP COLUMN amedirv"});
        QVERIFY(!bad.isEmpty());
    }
    // Clearing drops the first dialog's record, so the count below covers only this attempt. An
    // empty bad path answers the dialog as a cancel, and Ok answers the box that follows.
    fixture.prompt().clear();
    fixture.prompt().answerFile(bad);
    fixture.prompt().answer(platform::PromptAnswer::Ok);
    MeasurementSheetFixture::trigger(*sheet, "abrir");
    // Two records: the file dialog and the single refusal box.
    QCOMPARE(fixture.prompt().asked().size(), 2);
    const ScriptedPrompt::Record message = fixture.prompt().last();
    QCOMPARE(message.title, QString("Medição de Obra"));
    QCOMPARE(message.icon, platform::PromptIcon::Question);
    // A cancel shows the bare line. A refused file has its reason after CRLF, and the test checks
    // only that prefix here.
    if (bad.isEmpty())
        QCOMPARE(message.text, notOpened);
    else
        QVERIFY2(message.text.startsWith(notOpened + "\r\n"), qPrintable(message.text));
    // After either outcome, the earlier file stays bound with its title, rows and header
    // unchanged.
    QCOMPARE(sheet->windowTitle(), prefix + good);
    QCOMPARE(sheet->filePath(), good);
    QCOMPARE(sheet->grid().rowCount(), 2);
    QCOMPARE(box(*sheet, "Text42(4)")->text(), QString("Escola"));
}

// Each row names how the refused file is built and the reason template, whose %1 receives the
// path.
void MeasurementSheetTest::refusalSaysWhatTheFileIsNot_data()
{
    QTest::addColumn<QString>("kind");
    QTest::addColumn<QString>("reason");
    const QString notMeasurement = QStringLiteral("O arquivo %1 não é um arquivo de medição.");
    QTest::newRow("zero bytes") << "zero bytes" << notMeasurement;
    QTest::newRow("database without tables") << "no tables" << notMeasurement;
    QTest::newRow("without the notes field") << "no obs" << notMeasurement;
    // Only the file with a blanked page is reported as damaged; the other three are reported as
    // not measurement files.
    QTest::newRow("a page blanked") << "blanked" << QStringLiteral("O arquivo %1 está danificado.");
}

// A file chosen in the open dialog that is no measurement file, or a damaged one, is refused in
// one box that says so.
void MeasurementSheetTest::refusalSaysWhatTheFileIsNot()
{
    QFETCH(QString, kind);
    QFETCH(QString, reason);
    MeasurementSheetFixture fixture;
    const QString good = fixture.makeFile("boa.mdb", twoRows);
    MeasurementSheet* sheet = fixture.open(SheetMode::Quantity);
    QVERIFY(sheet);
    fixture.openFile(*sheet, good);
    // A fixed name, so the later branches that call makeFile with "recusada.mdb" must return this
    // same path, which the QCOMPAREs check.
    const QString bad = QFileInfo(good).absolutePath() + "/recusada.mdb";
    if (kind == "zero bytes") {
        // Opening for writing creates the file with zero bytes; the QFile destructor closes it.
        QFile empty(bad);
        QVERIFY(empty.open(QIODevice::WriteOnly));
    } else if (kind == "no tables") {
        QVERIFY(runSql(bad, {"PRAGMA user_version = 7"}));
    } else if (kind == "no obs") {
        // Builds a full measurement file and drops obs from med, so only the notes field is
        // missing.
        QCOMPARE(fixture.makeFile("recusada.mdb", {"ALTER TABLE med DROP COLUMN obs"}), bad);
    } else {
        // A disk that lost the page holding the rows; the first page, naming the tables, is
        // whole.
        QCOMPARE(fixture.makeFile("recusada.mdb", twoRows), bad);
        // Fails the test if the page could not be blanked, before the file is ever offered.
        QVERIFY(blankTablePage(bad, "med"));
    }
    fixture.prompt().clear();
    fixture.prompt().answerFile(bad);
    fixture.prompt().answer(platform::PromptAnswer::Ok);
    MeasurementSheetFixture::trigger(*sheet, "abrir");

    QCOMPARE(fixture.prompt().asked().size(), 2); // the dialog and one box
    // The expected text is the first line, CRLF, then the template with %1 replaced by the path in
    // native separators, e.g. backslashes on Windows.
    QCOMPARE(fixture.prompt().last().text,
             notOpened + "\r\n" + reason.arg(QDir::toNativeSeparators(bad)));
    QCOMPARE(sheet->filePath(), good);
    QCOMPARE(sheet->grid().rowCount(), 2);
}

// The edits of the open file, in a header box and in a grid cell still being typed, reach that
// file before the sheet shows the next one, whose rows are the same in either mode.
void MeasurementSheetTest::openingAnotherFileWritesThePendingEditsFirst()
{
    MeasurementSheetFixture fixture;
    const QString first = fixture.makeFile("primeira.mdb", twoRows);
    // Setting exibb's obs to 0 in the second file hides the obs column in the balance section, as
    // checked after the switch. Column visibility is read from the file.
    const QString second = fixture.makeFile(
        "segunda.mdb", {"INSERT INTO med (item, obs) VALUES ('9', 'x')",
                        "UPDATE Dados SET Obra = 'Ponte'", "UPDATE exibb SET obs = 0"});
    MeasurementSheet* sheet = fixture.open(SheetMode::Percentage);
    fixture.openFile(*sheet, first);
    // Text41(4) is bound to Dados.feito, as the query after the switch confirms.
    box(*sheet, "Text41(4)")->setText("Bruno");
    // The cell is left in edit, with its text not yet committed to the row.
    MeasurementSheetFixture::startTypingIntoCell(sheet->grid(), file::balance, 1, file::obs,
                                                 "revisto");

    // Opening the next file must first commit the open cell and write both edits to the first
    // file.
    fixture.openFile(*sheet, second);
    QCOMPARE(querySingle(first, "SELECT feito FROM Dados"), QVariant("Bruno"));
    QCOMPARE(querySingle(first, "SELECT obs FROM med WHERE item = '2'"), QVariant("revisto"));
    QCOMPARE(sheet->windowTitle(), "Medição(P): " + second);
    QCOMPARE(box(*sheet, "Text42(4)")->text(), QString("Ponte"));
    QCOMPARE(sheet->grid().rowCount(), 1);
    QVERIFY(!sheet->grid().isColumnVisible(file::obs, file::balance));

    // A second window, in the other mode, reopens the first file. It shows the same two rows and
    // the committed edits, and its obs column is visible again.
    MeasurementSheet* other = fixture.open(SheetMode::Quantity);
    fixture.openFile(*other, first);
    QCOMPARE(other->grid().rowCount(), 2);
    QCOMPARE(other->grid().cellText(1, file::obs), QString("revisto"));
    QCOMPARE(box(*other, "Text41(4)")->text(), QString("Bruno"));
    QVERIFY(other->grid().isColumnVisible(file::obs, file::balance));
}

void MeasurementSheetTest::saveIsEnabledByHeaderBoxesAndEditsButNotByNotes()
{
    MeasurementSheetFixture fixture;
    const QString path = fixture.makeFile("salvar.mdb", twoRows);
    MeasurementSheet* sheet = fixture.open(SheetMode::Quantity);
    fixture.openFile(*sheet, path);
    // Binding fills the header boxes, and that alone counts as an unsaved edit.
    QVERIFY(sheet->isSaveEnabled()); // the binding filled the header boxes

    // Writing clears the save state, so each later check starts from a saved window.
    MeasurementSheetFixture::trigger(*sheet, "atualizar");
    QVERIFY(!sheet->isSaveEnabled());
    // Notes typed into Text5 never turn Save on.
    QTest::keyClicks(sheet->findChild<QPlainTextEdit*>("Text5"), "nota");
    QVERIFY(!sheet->isSaveEnabled());
    // One key in the header box Text2 turns Save on, and writing turns it off again.
    QTest::keyClicks(box(*sheet, "Text2"), "K");
    QVERIFY(sheet->isSaveEnabled());
    MeasurementSheetFixture::trigger(*sheet, "atualizar");
    QVERIFY(!sheet->isSaveEnabled());

    // A committed cell edit turns Save on, but the file keeps the old empty cod until atualizar
    // writes it.
    MeasurementSheetFixture::typeIntoCell(sheet->grid(), file::description, 0, file::cod, "C-1");
    QVERIFY(sheet->isSaveEnabled());
    QVERIFY(querySingle(path, "SELECT cod FROM med WHERE item = '1'").toString().isEmpty());
    MeasurementSheetFixture::trigger(*sheet, "atualizar");
    QCOMPARE(querySingle(path, "SELECT cod FROM med WHERE item = '1'"), QVariant("C-1"));
    QVERIFY(!sheet->isSaveEnabled());
}

void MeasurementSheetTest::notesTakeTypingOnlyWithAFileOpen_data()
{
    QTest::addColumn<SheetMode>("mode");
    QTest::newRow("quantity") << SheetMode::Quantity;
    QTest::newRow("percentage") << SheetMode::Percentage;
}

// The notes are the file's: before one is open the box takes no key and says nothing, and once
// it is open what is typed there is what the file keeps.
void MeasurementSheetTest::notesTakeTypingOnlyWithAFileOpen()
{
    QFETCH(SheetMode, mode);
    MeasurementSheetFixture fixture;
    const QString path = fixture.makeFile("notas.mdb", twoRows);
    MeasurementSheet* sheet = fixture.open(mode);
    auto* notesBox = sheet->findChild<QPlainTextEdit*>("Text5");
    // clickToFocus reports whether the click gave the box focus. The keys after it go to whichever
    // widget has focus.
    QVERIFY(clickToFocus(*notesBox));
    typeIntoFocus(QStringLiteral("nota"));
    // With no file open, the keys are dropped and no message box appears.
    QCOMPARE(notesBox->toPlainText(), QString());
    QVERIFY(fixture.prompt().asked().isEmpty());

    fixture.openFile(*sheet, path);
    QVERIFY(clickToFocus(*notesBox));
    typeIntoFocus(QStringLiteral("nota"));
    QCOMPARE(notesBox->toPlainText(), QStringLiteral("nota"));
    // Closing the window writes the notes to Dados.Memo without a Save.
    sheet->close();
    QCOMPARE(querySingle(path, "SELECT Memo FROM Dados"), QVariant("nota"));
}

void MeasurementSheetTest::notesPasteWhatTheClipboardHolds_data()
{
    // A null QString, not an empty one, marks the case where no text format is set at all.
    QTest::addColumn<QString>("held"); // null: the clipboard holds nothing at all
    QTest::addColumn<QString>("notes");
    QTest::newRow("text") << "da obra"
                          << "nota da obra";
    QTest::newRow("nothing") << QString() << "nota ";
}

// Ctrl+V in the notes box pastes what the clipboard holds; a clipboard that holds nothing, as
// one whose owner has ended, pastes nothing and the sheet goes on.
void MeasurementSheetTest::notesPasteWhatTheClipboardHolds()
{
    QFETCH(QString, held);
    QFETCH(QString, notes);
    MeasurementSheetFixture fixture;
    const QString path = fixture.makeFile("colar.mdb", twoRows);
    MeasurementSheet* sheet = fixture.open(SheetMode::Quantity);
    fixture.openFile(*sheet, path);
    auto* notesBox = sheet->findChild<QPlainTextEdit*>("Text5");
    QVERIFY(clickToFocus(*notesBox));
    // setMimeData hands this object to the clipboard, which owns it from then on.
    auto* data = new QMimeData;
    // Without setText, the MIME data has no text format, which models a clipboard whose owner has
    // gone.
    if (!held.isNull())
        data->setText(held);
    QGuiApplication::clipboard()->setMimeData(data);
    typeIntoFocus(QStringLiteral("nota "));
    // Ctrl+V goes to the focused widget, which is the notes box. Example: "nota " + "da obra"
    // gives "nota da obra"; with nothing held, "nota " stays.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_V, Qt::ControlModifier);
    QCOMPARE(notesBox->toPlainText(), notes);
}

// An amount beyond what the file's money type holds cannot be written: Save says so, keeping the
// row and the button.
void MeasurementSheetTest::aRowTheFileRefusesStaysPendingWithSave()
{
    MeasurementSheetFixture fixture;
    const QString path = fixture.makeFile("recusa.mdb", twoRows);
    MeasurementSheet* sheet = fixture.open(SheetMode::Quantity);
    fixture.openFile(*sheet, path);
    // Saving first clears the binding's header edits, so the later prompt and Save state reflect
    // only the refused row.
    MeasurementSheetFixture::trigger(*sheet, "atualizar");
    // Sixteen nines in the price are too large for the file's money type, so the write fails.
    MeasurementSheetFixture::typeIntoCell(sheet->grid(), file::description, 0, file::prunit,
                                          "9999999999999999");
    fixture.prompt().clear();
    fixture.prompt().answer(platform::PromptAnswer::Ok);
    MeasurementSheetFixture::trigger(*sheet, "atualizar");
    // Exactly one box, whose text is the data control's own last error, shown with the exclamation
    // icon.
    QCOMPARE(fixture.prompt().asked().size(), 1);
    QCOMPARE(fixture.prompt().last().text, sheet->items().lastError());
    QVERIFY(!sheet->items().lastError().isEmpty());
    QCOMPARE(fixture.prompt().last().icon, platform::PromptIcon::Exclamation);
    // After the refusal Save stays on, the row is still being edited, and the file keeps price 10.
    QVERIFY(sheet->isSaveEnabled());
    QVERIFY(sheet->items().isEditing());
    QCOMPARE(querySingle(path, "SELECT prunit FROM med WHERE item = '1'"), QVariant(10));
    sheet->items().cancelUpdate(); // the window closes without a refused write
}

// The mode decides which measured column is computed: quantity types medq and computes medperc,
// and percentage swaps them.
void MeasurementSheetTest::computedColumnsAreGreyPerMode_data()
{
    QTest::addColumn<SheetMode>("mode");
    QTest::addColumn<int>("grey");
    QTest::addColumn<int>("typed");
    QTest::newRow("quantity") << SheetMode::Quantity << int(file::medperc) << int(file::medq);
    QTest::newRow("percentage") << SheetMode::Percentage << int(file::medq) << int(file::medperc);
}

void MeasurementSheetTest::computedColumnsAreGreyPerMode()
{
    QFETCH(SheetMode, mode);
    QFETCH(int, grey);
    QFETCH(int, typed);
    MeasurementSheetFixture fixture;
    MeasurementSheet* sheet = fixture.open(mode);
    const platform::grid::DataGrid& grid = sheet->grid();
    // Computed columns share this grey (224, 224, 224) back colour; typed columns use any other
    // colour.
    const QColor computed(224, 224, 224);
    QCOMPARE(grid.columnBackColor(grey, file::thisMeasurement), computed);
    QVERIFY(grid.columnBackColor(typed, file::thisMeasurement) != computed);
    // These columns are computed in both modes and are checked in their own home sections.
    for (const int column :
         {file::vcontrato, file::medidov, file::amedirq, file::amedirr, file::medv, file::acumulq,
          file::acumulv, file::saldop, file::saldoq, file::saldov})
        QCOMPARE(grid.columnBackColor(column, file::homeSection(column)), computed);
    for (const int column : {file::prunit, file::qcontrato, file::medidoq, file::obs})
        QVERIFY(grid.columnBackColor(column, file::homeSection(column)) != computed);
    // item and servicos are merged cells in the description section.
    QVERIFY(grid.isColumnMerged(file::item, file::description));
    QVERIFY(grid.isColumnMerged(file::servicos, file::description));
}

// Widths are in twips. The services column takes the window width less 12360: 15000 gives 2640 and
// 12360 gives 0, while 12000 is narrower and leaves the column as it was.
void MeasurementSheetTest::servicesColumnFollowsTheWindowWidth_data()
{
    QTest::addColumn<int>("widthTwips");
    QTest::addColumn<int>("expected"); // -1: as it was
    QTest::newRow("wide") << 15000 << 15000 - 12360;
    QTest::newRow("exact") << 12360 << 0;
    QTest::newRow("too narrow") << 12000 << -1;
}

void MeasurementSheetTest::servicesColumnFollowsTheWindowWidth()
{
    QFETCH(int, widthTwips);
    QFETCH(int, expected);
    MeasurementSheetFixture fixture;
    MeasurementSheet* sheet = fixture.open(SheetMode::Quantity);
    // "&Histórico" hidden and shown again: the sections' shares are the section commands'.
    for (int click = 0; click < 2; ++click)
        MeasurementSheetFixture::trigger(*sheet, QStringLiteral("mnuhist"));
    // 123 pixels marks the old width, so the too-narrow row can prove the column was left alone.
    sheet->grid().setColumnWidth(file::servicos, 123, file::description);
    sheet->resize(platform::twips(widthTwips), sheet->height());
    QCOMPARE(sheet->width(), platform::twips(widthTwips));
    QCOMPARE(sheet->grid().columnWidth(file::servicos, file::description),
             expected < 0 ? 123 : platform::twips(expected));
    // In every row the grid is the window width less 350 twips, even when the services column
    // keeps its width.
    QCOMPARE(sheet->grid().width(), platform::twips(widthTwips - 350));
}

// Brazilian formats: prunit 10 shows as "R$ 10,00". medperc 0.25 shows as "25,00%" in the quantity
// sheet and as "25%" in the percentage sheet. Null values show as empty text.
void MeasurementSheetTest::cellsShowTheirFormats_data()
{
    QTest::addColumn<SheetMode>("mode");
    QTest::addColumn<int>("row");
    QTest::addColumn<int>("column");
    QTest::addColumn<QString>("text");
    QTest::newRow("money") << SheetMode::Quantity << 0 << int(file::prunit) << "R$ 10,00";
    QTest::newRow("quantity sheet share")
        << SheetMode::Quantity << 0 << int(file::medperc) << "25,00%";
    QTest::newRow("percentage sheet share")
        << SheetMode::Percentage << 0 << int(file::medperc) << "25%";
    QTest::newRow("empty money") << SheetMode::Quantity << 1 << int(file::prunit) << "";
    QTest::newRow("empty share") << SheetMode::Percentage << 1 << int(file::medperc) << "";
}

void MeasurementSheetTest::cellsShowTheirFormats()
{
    QFETCH(SheetMode, mode);
    QFETCH(int, row);
    QFETCH(int, column);
    QFETCH(QString, text);
    MeasurementSheetFixture fixture;
    const QString path = fixture.makeFile("formatos.mdb", twoRows);
    MeasurementSheet* sheet = fixture.open(mode);
    fixture.openFile(*sheet, path);
    QCOMPARE(sheet->grid().cellText(row, column), text);
}

void MeasurementSheetTest::rowStylesAreFetchedOnceTheWindowIsActive()
{
    MeasurementSheetFixture fixture;
    MeasurementSheet* sheet = fixture.open(SheetMode::Quantity);
    // fetchRowStyle is checked only after the window is really active, since the test is about the
    // style being fetched once activation happens.
    sheet->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(sheet));
    QVERIFY(sheet->grid().fetchRowStyle());
}

} // namespace tst_measurement_sheet

// The moc output included after this line is required because the Q_OBJECT class is declared in
// this source file.
SERVENTA_TEST_WIDGETS_MAIN(tst_measurement_sheet, MeasurementSheetTest)
#include "tst_measurement_sheet.moc"
