// Times the measurement sheet window on a file of 5,000 rows (--rows N): loading the window,
// opening the file in it (the data controls, the grid, the column chooser's step) beside its
// floor, the SQLite C library reading the file's three tables as the window does
// (bench/SqliteFloor.h), with the memory the open takes beside the file's size; a walk of every
// row reading each column's shown text, beside the bench making the same columns' texts of the
// rows' values, read beforehand by the C library, each as its column's format shows it (its own
// code, not the grid's); a keystroke in a cell repainted (the editor opened, a digit typed, the
// edit confirmed and written) and a switch of the section layout, which have no floor; and in
// that layout the grid printed to PDF and its quick export, beside the same texts drawn bare and
// the same values handed to libxlsxwriter alone, read by the C library.
#include "BenchRun.h"
#include "GridDriver.h"
#include "HeldRows.h"
#include "ProgramFolderFixture.h"
#include "ScriptedPrompt.h"
#include "SqliteFloor.h"
#include "files/MeasurementFile.h"
#include "measurement/MeasurementSheet.h"
#include "measurement/MeasurementWindows.h"
#include "platform/database/Database.h"
#include "platform/grid/DataGrid.h"
#include "platform/grid/GridPrint.h"
#include "platform/process/ProgramStart.h"
#include "platform/window/WindowRegistry.h"
#include "sheets/QuickExport.h"
#include "shell/Suite.h"
#include "shell/Theme.h"
#include "shell/WindowKinds.h"

#include <QAction>
#include <QApplication>
#include <QFile>
#include <QFileInfo>
#include <QLineEdit>
#include <QPainter>
#include <QPdfWriter>
#include <QTableView>
#include <QTest>

#include <xlsxwriter.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <fstream>
#include <string>
#include <unistd.h>

namespace {

int rowCount = 5000;   // --rows
bool openOnly = false; // --open-only 1: the open's figures alone, for a profiler's run
bool walkOnly = false; // --walk-only 1: the open's and the walk's, for a profiler's run
namespace mf = files::measurementFile;

bool makeFile(const ProgramFolderFixture& folder, const QString& path)
{
    const platform::db::Database source = platform::db::Database::open(
        folder.path(QStringLiteral("sistema/medicao.kvt")), {}, nullptr);
    QString error;
    if (!source.compactedCopy(path, &error))
        return false;
    platform::db::Database file = platform::db::Database::open(path, {}, nullptr);
    return file.inTransaction([&] {
        for (int i = 0; i < rowCount; ++i) {
            const platform::db::FieldValues row = {
                {"item", QString::number(i + 1)},
                {"serviços", QStringLiteral("Serviço %1").arg(i)},
                {"un", QStringLiteral("m2")},
                {"prunit", 10.5 + i % 7},
                {"qcontrato", 100.0},
                {"vcontrato", 1050.0},
                {"medq", 25.0},
                {"medperc", 0.25},
                {"obs", QStringLiteral("obs %1").arg(i)}};
            if (!file.insertRow(mf::itemTable, row))
                return false;
        }
        return true;
    });
}

// The rows of med in stored order read by the SQLite C library, each row's values of `fields`.
void eachRow(const QString& path, const QStringList& fields,
             const std::function<void(const QVariantList&)>& take)
{
    bench::eachRow(path, "SELECT * FROM med ORDER BY rowid", fields, take);
}

// How a column of the sheet shows its values, written here from the column's format read once:
// "Currency" as the currency symbol, a space and two decimals grouped the Brazilian way; "General
// Number", or no format, a number's 15 significant digits without grouping; "0.00%" and "0%" the
// value times 100 with that many decimals and a percent sign; a minus ahead of it all. Texts show
// as they are, yes/no boxes no text.
class ColumnText {
  public:
    explicit ColumnText(const platform::grid::GridColumn& column)
    {
        plain.setNumberOptions(QLocale::OmitGroupSeparator);
        const QString& format = column.numberFormat;
        if (column.presentation == platform::grid::GridColumn::Presentation::CheckBox)
            form = Form::Nothing;
        else if (format == QLatin1String("Currency")) {
            form = Form::Fixed;
            prefix = grouped.currencySymbol() + u' ';
        } else if (format.endsWith(u'%')) {
            form = Form::Fixed;
            scale = 100;
            decimals = format.contains(u'.') ? int(format.size() - format.indexOf(u'.') - 2) : 0;
            suffix = QStringLiteral("%");
        }
    }

    QString operator()(const QVariant& value) const
    {
        if (form == Form::Nothing || value.isNull())
            return {};
        if (value.typeId() != QMetaType::Double)
            return value.toString();
        const double number = value.toDouble() * scale;
        if (form == Form::General)
            return plain.toString(number, 'g', 15);
        const QString digits = grouped.toString(std::fabs(number), 'f', decimals);
        const bool negative =
            number < 0 && std::any_of(digits.cbegin(), digits.cend(),
                                      [](QChar c) { return c.isDigit() && c != u'0'; });
        return (negative ? QStringLiteral("-") : QString()) + prefix + digits + suffix;
    }

  private:
    enum class Form { General, Fixed, Nothing };
    Form form = Form::General;
    QLocale grouped;
    QLocale plain;
    QString prefix;
    QString suffix;
    double scale = 1;
    int decimals = 2;
};

QList<ColumnText> columnTexts(const platform::grid::DataGrid& grid, const QList<int>& columns)
{
    QList<ColumnText> texts;
    for (const int column : columns)
        texts.append(ColumnText(grid.column(column)));
    return texts;
}

QStringList fieldsOf(const platform::grid::DataGrid& grid, const QList<int>& columns)
{
    QStringList fields;
    for (const int column : columns)
        fields.append(grid.column(column).dataField);
    return fields;
}

// The texts drawn bare on a PDF: each row's cells at fixed places, a new page when one is full.
class BareDrawing {
  public:
    BareDrawing(const QString& path, int cellCount)
        : writer(path), painter(&writer), rowHeight(writer.height() / 60),
          cellWidth(writer.width() / cellCount)
    {
    }
    void draw(const QStringList& texts)
    {
        if (y + rowHeight > writer.height()) {
            writer.newPage();
            y = 0;
        }
        for (int cell = 0; cell < texts.size(); ++cell)
            painter.drawText(QRect(cell * cellWidth, y, cellWidth, rowHeight), texts[cell]);
        y += rowHeight;
    }

  private:
    QPdfWriter writer;
    QPainter painter;
    int rowHeight;
    int cellWidth;
    int y = 0;
};

// libxlsxwriter alone writing the captions, then each row's values (numbers as numbers, texts
// as texts, nothing as no cell).
void writeWorkbook(const QString& path, const QStringList& captions, const QString& dataFile,
                   const QStringList& fields)
{
    lxw_workbook* book = workbook_new(path.toUtf8().constData());
    lxw_worksheet* sheet = workbook_add_worksheet(book, "Planilha1");
    for (int column = 0; column < captions.size(); ++column)
        worksheet_write_string(sheet, 0, lxw_col_t(column), captions[column].toUtf8().constData(),
                               nullptr);
    lxw_row_t row = 0;
    eachRow(dataFile, fields, [&](const QVariantList& values) {
        ++row;
        for (int column = 0; column < values.size(); ++column) {
            const QVariant& value = values[column];
            if (value.typeId() == QMetaType::Double)
                worksheet_write_number(sheet, row, lxw_col_t(column), value.toDouble(), nullptr);
            else if (!value.isNull())
                worksheet_write_string(sheet, row, lxw_col_t(column),
                                       value.toString().toUtf8().constData(), nullptr);
        }
    });
    if (workbook_close(book) != LXW_NO_ERROR) {
        std::printf("the bare workbook could not be written\n");
        std::exit(1);
    }
}

// A walk of every row reading each column's shown text, beside the bench making the texts of the
// same rows' values, read beforehand by the C library, each column's as the column shows them;
// then how many texts of the two differ: none but those of a row the window holds edited and not
// yet written.
void walkFigures(const platform::grid::DataGrid& grid, const QString& path)
{
    qint64 characters = 0;
    const bench::Timing walk = bench::medianOf([&] {
        characters = 0;
        for (int row = 0; row < grid.rowCount(); ++row) {
            for (int column = 0; column < grid.columnCount(); ++column)
                characters += grid.cellText(row, column).size();
        }
    });
    QList<int> allColumns;
    for (int column = 0; column < grid.columnCount(); ++column)
        allColumns.append(column);
    QList<QVariantList> held;
    eachRow(path, fieldsOf(grid, allColumns),
            [&held](const QVariantList& values) { held.append(values); });
    const QList<ColumnText> texts = columnTexts(grid, allColumns);
    qint64 floorCharacters = 0;
    const bench::Timing floor = bench::medianOf([&] {
        floorCharacters = 0;
        for (const QVariantList& values : held)
            for (qsizetype column = 0; column < values.size(); ++column)
                floorCharacters += texts[column](values[column]).size();
    });
    qint64 differing = 0;
    for (int row = 0; row < held.size(); ++row)
        for (int column = 0; column < grid.columnCount(); ++column)
            differing += grid.cellText(row, column) != texts[column](held[row][column]) ? 1 : 0;
    std::printf("rows %d, %lld characters shown (the floor's %lld; %lld texts differ)\n",
                grid.rowCount(), characters, floorCharacters, differing);
    bench::printStep("walk every row's shown text", walk, floor);
}

} // namespace

namespace {

// The process's resident memory, from the kernel's page counts.
qint64 residentBytes()
{
    std::ifstream statm("/proc/self/statm");
    qint64 pages = 0;
    qint64 resident = 0;
    statm >> pages >> resident;
    return resident * sysconf(_SC_PAGESIZE);
}

// The resident memory the process allocated, without the pages of its programs and libraries
// that the kernel maps in as code runs for the first time.
qint64 allocatedBytes()
{
    std::ifstream status("/proc/self/status");
    std::string line;
    while (std::getline(status, line))
        if (line.rfind("RssAnon:", 0) == 0)
            return std::stoll(line.substr(8)) * 1024;
    return 0;
}

} // namespace

int main(int argc, char** argv)
{
    const bench::Sizes sizes(argc, argv, {{"rows", rowCount}, {"open-only", 0}, {"walk-only", 0}});
    rowCount = sizes["rows"];
    openOnly = sizes["open-only"] != 0;
    walkOnly = sizes["walk-only"] != 0;
    QApplication app(argc, argv);
    ProgramFolderFixture folder;
    ScriptedPrompt prompt;
    const QString path = folder.path(QStringLiteral("Medições/grande.mdb"));
    if (!folder.isValid() || !makeFile(folder, path)) {
        std::fprintf(stderr, "could not make the measurement file\n");
        return 1;
    }
    platform::WindowRegistry windows;
    shell::Theme theme([] { return shell::StyleSettings{QStringLiteral("1"), {}}; });
    shell::Suite suite{windows, theme, {}};
    measurement::registerMeasurementWindows(suite);

    int floorRows = 0;
    const bench::Timing floor = bench::medianOf([&] {
        floorRows = sqliteFloor(path, {{"SELECT rowid, * FROM med ORDER BY rowid"},
                                       {"SELECT rowid, * FROM Dados ORDER BY rowid"},
                                       {"SELECT rowid, * FROM exibb ORDER BY rowid"}});
    });

    const QString kind = measurement::sheetKind(measurement::SheetMode::Quantity);
    const bench::Timing loading =
        bench::medianOf([&] { windows.show(kind); }, {{}, [&] { windows.close(kind); }});
    windows.show(kind);
    auto* sheet = windows.loaded<measurement::MeasurementSheet>(shell::kinds::QuantitySheet);
    QApplication::processEvents();
    const qint64 residentBefore = residentBytes();
    const qint64 allocatedBefore = allocatedBytes();
    double openingMemory = 0;
    double openingAllocated = 0;
    const bench::Timing opening =
        bench::medianOf([&] { sheet->findChild<QAction*>(QStringLiteral("mnuabr"))->trigger(); },
                        {[&] { prompt.answerFile(path); },
                         [&] {
                             // The first open's, before the file's pages and the grid's are taken
                             // once for all.
                             if (openingMemory == 0) {
                                 openingMemory = (residentBytes() - residentBefore) / 1e6;
                                 openingAllocated = (allocatedBytes() - allocatedBefore) / 1e6;
                             }
                         }});
    const double fileSize = QFileInfo(path).size() / 1e6;
    std::printf("measurement sheet on %d rows, median of %d runs\n", rowCount, bench::runs);
    bench::printStep("load and show the window", loading, QStringLiteral("(no floor)"));
    bench::printStep("open the file in the window", opening, floor,
                     QStringLiteral("(floor read %1 rows)").arg(floorRows));
    std::printf("%-40s %8.1f MB  (file %.1f MB, %.1f x)\n", "memory the open takes", openingMemory,
                fileSize, openingMemory / fileSize);
    std::printf("%-40s %8.1f MB  (%.1f x)\n", "  of which allocated (not code)", openingAllocated,
                openingAllocated / fileSize);
    if (openOnly)
        return 0;
    platform::grid::DataGrid& grid = sheet->grid();
    if (walkOnly) {
        walkFigures(grid, path);
        return 0;
    }

    // Each key of an edit in the middle of the sheet, with the window repainted after it.
    QTableView* editedTable = GridDriver::sectionTable(grid, mf::thisMeasurement);
    const auto keystroke = [&](QWidget* target, Qt::Key key) {
        return bench::measure([&] {
            QTest::keyClick(target, key);
            QApplication::processEvents();
            sheet->repaint();
        });
    };
    std::vector<bench::Timing> editorOpened, digitTyped, editConfirmed;
    QString typed;
    for (int run = 0; run < bench::runs; ++run) {
        const int editedRow = grid.rowCount() / 2 + run;
        GridDriver::clickCell(grid, mf::thisMeasurement, editedRow, mf::medq);
        editorOpened.push_back(keystroke(editedTable, Qt::Key_F2));
        QLineEdit* editor = GridDriver::openEditor(editedTable);
        if (!editor) {
            std::fprintf(stderr, "no cell editor opened\n");
            return 1;
        }
        editor->selectAll();
        digitTyped.push_back(keystroke(editor, Qt::Key_7));
        editConfirmed.push_back(keystroke(editor, Qt::Key_Return));
        typed = grid.cellText(editedRow, mf::medq);
    }

    walkFigures(grid, path);

    // "One section with all 22 columns", from the layout the window opened with, put back
    // before each run.
    QList<int> weights;
    QList<bool> visible;
    for (int section = 1; section < 4; ++section)
        weights.append(grid.sectionWeight(section));
    for (int column = 0; column < grid.columnCount(); ++column)
        visible.append(grid.isColumnVisible(column, 0));
    const auto oneSection = [&] {
        for (int section = 1; section < 4; ++section)
            grid.setSectionWeight(section, 0);
        for (int column = 0; column < grid.columnCount(); ++column)
            grid.setColumnVisible(column, true, 0);
        QApplication::processEvents();
        grid.repaint();
    };
    const bench::Timing layout =
        bench::medianOf(oneSection, {[&] {
                                         for (int section = 1; section < 4; ++section)
                                             grid.setSectionWeight(section, weights[section - 1]);
                                         for (int column = 0; column < grid.columnCount(); ++column)
                                             grid.setColumnVisible(column, visible[column], 0);
                                         QApplication::processEvents();
                                     },
                                     {}});
    oneSection();

    // In that layout: the grid printing itself to PDF, beside the bare drawing of the same
    // cells' texts read by the C library; the quick export, beside the same cells' values handed
    // to libxlsxwriter.
    const QList<sheets::ExportCell> cells = sheets::exportCells(grid);
    QList<int> cellColumns;
    QStringList captions;
    for (const sheets::ExportCell& cell : cells) {
        cellColumns.append(cell.column);
        captions.append(grid.column(cell.column).caption);
    }
    const QStringList cellFields = fieldsOf(grid, cellColumns);
    const QList<ColumnText> cellTexts = columnTexts(grid, cellColumns);
    const bench::Timing printing = bench::medianOf([&] {
        QPdfWriter writer(folder.path(QStringLiteral("tabela.pdf")));
        platform::grid::printGrid(grid, writer);
    });
    const bench::Timing printFloor = bench::medianOf([&] {
        BareDrawing drawing(folder.path(QStringLiteral("plano.pdf")), int(cells.size()));
        QStringList texts;
        eachRow(path, cellFields, [&](const QVariantList& values) {
            texts.clear();
            for (qsizetype cell = 0; cell < values.size(); ++cell)
                texts.append(cellTexts[cell](values[cell]));
            drawing.draw(texts);
        });
    });
    QString exported;
    platform::installDesktopOpener([&exported](const QString& file) {
        exported = file;
        return true;
    });
    bench::MemoryPeak peak;
    prompt.improvise(ScriptedPrompt::okToEveryMessage); // the box telling where it went
    const bench::Timing exporting =
        bench::medianOf([&] { sheets::quickExport(grid, {}, QStringLiteral("bench")); });
    prompt.improvise({});
    const double exportMemory = peak.megabytes();
    platform::installDesktopOpener({});
    const QString bare = folder.path(QStringLiteral("plana.xlsx"));
    const bench::Timing exportFloor =
        bench::medianOf([&] { writeWorkbook(bare, captions, path, cellFields); });

    std::printf("%-40s F2 %.1f ms, \"7\" %.1f ms, Enter %.1f ms (CPU, median; aim a frame, 16.7 "
                "ms; the cell shows \"%s\")\n",
                "keystrokes in a middle row, repainted", bench::median(editorOpened).cpuMs,
                bench::median(digitTyped).cpuMs, bench::median(editConfirmed).cpuMs,
                qPrintable(typed));
    bench::printStep("one section with all 22 columns", layout, QStringLiteral("(no floor)"));
    bench::printStep("print the grid to PDF", printing, printFloor,
                     QStringLiteral("(%1 cells a row)").arg(cells.size()));
    bench::printStep("quick export", exporting, exportFloor,
                     QStringLiteral("(%1 cells a row; %2 MB at its peak, workbook %3 MB)")
                         .arg(cells.size())
                         .arg(exportMemory, 0, 'f', 1)
                         .arg(bench::fileMegabytes(exported), 0, 'f', 1));
    QFile::remove(exported);
    windows.closeAll();
    bench::printUsage(path);
    return 0;
}
