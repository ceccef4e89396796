// Times the exchange window on 5,000 rows (--rows N): loading it and opening the file; all rows
// of a measurement file copied into the exchange workbook's sheet and all rows of that sheet
// copied back into a fresh copy of the file, each through the window's own button with its
// questions answered; and the workbook layer reading the 5,000-row sheet. Beside each, its floor:
// libxlsxwriter alone writing the same cells, the SQLite C library alone inserting the same rows
// in one transaction, and minizip unpacking the same sheet part with QXmlStreamReader walking
// its XML without building any table. Then a sheet of 50,000 rows (--sheet-rows N) read by the
// layer and opened by the window, with the memory each adds at its peak, beside that floor
// streaming the part chunk by chunk; a sheet past the reader's limits (ReadLimits.h: 4,000,000
// cells, 173,913 rows of these 23 columns) is refused, which is told with no ratio.
#include "BenchRun.h"
#include "ProgramFolderFixture.h"
#include "ScriptedPrompt.h"
#include "SuiteFixture.h"
#include "measurement_exchange/ExchangeColumns.h"
#include "measurement_exchange/MeasurementExchangeWindow.h"
#include "platform/workbook/Workbook.h"
#include "shell/WindowKinds.h"

#include <QApplication>
#include <QFile>
#include <QPushButton>
#include <QXmlStreamReader>

#include <cstdio>
#include <cstdlib>
#include <functional>
#include <sqlite3.h>
#include <unzip.h>
#include <xlsxwriter.h>

namespace {

using measurement_exchange::MeasurementExchangeWindow;
int rowCount = 5000;       // --rows
int longSheetRows = 50000; // --sheet-rows
namespace columns = measurement_exchange::columns;
using Rows = QList<QVariantList>;

// A floor that cannot do its work ends the program: its time would mean nothing.
void failed(const QString& what)
{
    std::printf("floor failed: %s\n", qPrintable(what));
    std::exit(1);
}

// The 22 paired values of a measurement row, every one filled.
QVariantList measurementRow(int number)
{
    QVariantList row;
    for (int column = 0; column < columns::paired; ++column) {
        switch (column) {
        case columns::item:
            row.append(QString::number(number));
            break;
        case columns::cod:
            row.append(QStringLiteral("C-%1").arg(number));
            break;
        case columns::servicos:
            row.append(QStringLiteral("Serviço de obra número %1").arg(number));
            break;
        case columns::un:
            row.append(QStringLiteral("m2"));
            break;
        case columns::sn1:
        case columns::sn2:
            row.append(number % 2 ? -1 : 0);
            break;
        case columns::obs:
            row.append(QStringLiteral("nota %1").arg(number));
            break;
        default:
            row.append(number * 0.25 + column);
        }
    }
    return row;
}

void bindValue(sqlite3_stmt* statement, int index, const QVariant& value)
{
    switch (value.typeId()) {
    case QMetaType::UnknownType:
        sqlite3_bind_null(statement, index);
        break;
    case QMetaType::Int:
    case QMetaType::LongLong:
        sqlite3_bind_int64(statement, index, value.toLongLong());
        break;
    case QMetaType::Double:
        sqlite3_bind_double(statement, index, value.toDouble());
        break;
    default: {
        const QByteArray text = value.toString().toUtf8();
        sqlite3_bind_text(statement, index, text.constData(), int(text.size()), SQLITE_TRANSIENT);
    }
    }
}

// The rows inserted into med of the file at `path` by the SQLite C library alone, in one
// transaction, with the file's journal settings.
void insertRows(const QString& path, const Rows& rows)
{
    sqlite3* connection = nullptr;
    sqlite3_stmt* statement = nullptr;
    QStringList names;
    for (const QString& field : columns::fileFields())
        names.append(QLatin1Char('"') + field + QLatin1Char('"'));
    const QByteArray insert =
        QStringLiteral("INSERT INTO med (%1) VALUES (?%2)")
            .arg(names.join(QLatin1Char(',')), QStringLiteral(",?").repeated(columns::paired - 1))
            .toUtf8();
    bool failed =
        sqlite3_open(path.toUtf8().constData(), &connection) != SQLITE_OK ||
        sqlite3_exec(connection, "PRAGMA synchronous=FULL; BEGIN", nullptr, nullptr, nullptr) !=
            SQLITE_OK ||
        sqlite3_prepare_v2(connection, insert.constData(), -1, &statement, nullptr) != SQLITE_OK;
    for (int row = 0; !failed && row < rows.size(); ++row) {
        for (int column = 0; column < columns::paired; ++column)
            bindValue(statement, column + 1, rows[row].value(column));
        failed = sqlite3_step(statement) != SQLITE_DONE || sqlite3_reset(statement) != SQLITE_OK;
    }
    if (!failed)
        failed = sqlite3_exec(connection, "COMMIT", nullptr, nullptr, nullptr) != SQLITE_OK;
    if (failed)
        ::failed(path + QStringLiteral(": ") + QString::fromUtf8(sqlite3_errmsg(connection)));
    sqlite3_finalize(statement);
    sqlite3_close(connection);
}

// The 22 paired values of the rows of med after the first `skip`, in stored order.
Rows fileRows(const QString& path, int skip)
{
    Rows rows;
    sqlite3* connection = nullptr;
    sqlite3_stmt* statement = nullptr;
    const QByteArray select =
        QStringLiteral("SELECT \"%1\" FROM med ORDER BY rowid LIMIT -1 OFFSET %2")
            .arg(columns::fileFields().join(QStringLiteral("\",\"")))
            .arg(skip)
            .toUtf8();
    if (sqlite3_open_v2(path.toUtf8().constData(), &connection, SQLITE_OPEN_READONLY, nullptr) ==
            SQLITE_OK &&
        sqlite3_prepare_v2(connection, select.constData(), -1, &statement, nullptr) == SQLITE_OK) {
        while (sqlite3_step(statement) == SQLITE_ROW) {
            QVariantList row;
            for (int column = 0; column < columns::paired; ++column) {
                switch (sqlite3_column_type(statement, column)) {
                case SQLITE_INTEGER:
                    row.append(sqlite3_column_int64(statement, column));
                    break;
                case SQLITE_FLOAT:
                    row.append(sqlite3_column_double(statement, column));
                    break;
                case SQLITE_NULL:
                    row.append(QVariant());
                    break;
                default:
                    row.append(QString::fromUtf8(
                        reinterpret_cast<const char*>(sqlite3_column_text(statement, column))));
                }
            }
            rows.append(row);
        }
    }
    sqlite3_finalize(statement);
    sqlite3_close(connection);
    return rows;
}

// The names row and `count` records, each made by `record` as it is written, written by
// libxlsxwriter alone into a new one-sheet workbook. Libxlsxwriter holds every cell until it
// closes the file (its mode that does not writes no shared strings, which the workbooks users
// bring hold): a few hundred bytes a cell.
void writeCells(const QString& path, const QStringList& fields, qsizetype count,
                const std::function<QVariantList(qsizetype)>& record)
{
    lxw_workbook* book = workbook_new(path.toUtf8().constData());
    lxw_worksheet* sheet = workbook_add_worksheet(book, "Kvt1");
    for (int column = 0; column < fields.size(); ++column)
        worksheet_write_string(sheet, 0, lxw_col_t(column), fields[column].toUtf8().constData(),
                               nullptr);
    for (qsizetype row = 0; row < count; ++row) {
        const QVariantList values = record(row);
        for (int column = 0; column < values.size(); ++column) {
            const QVariant& value = values[column];
            if (value.typeId() == QMetaType::Double)
                worksheet_write_number(sheet, lxw_row_t(row + 1), lxw_col_t(column),
                                       value.toDouble(), nullptr);
            else if (value.typeId() == QMetaType::QString)
                worksheet_write_string(sheet, lxw_row_t(row + 1), lxw_col_t(column),
                                       value.toString().toUtf8().constData(), nullptr);
        }
    }
    if (workbook_close(book) != LXW_NO_ERROR)
        failed(path);
}

// One part of the zip unpacked by minizip in chunks, each handed to QXmlStreamReader as it
// comes, its XML walked to the end reading every element's attributes and text as a reader of
// cells must; no table is built. The number of attributes and texts read.
qint64 unzipAndParse(const QString& path, const char* part)
{
    unzFile zip = unzOpen64(path.toUtf8().constData());
    bool failed =
        !zip || unzLocateFile(zip, part, 0) != UNZ_OK || unzOpenCurrentFile(zip) != UNZ_OK;
    QXmlStreamReader reader;
    QByteArray chunk(64 * 1024, Qt::Uninitialized);
    qint64 count = 0;
    bool more = !failed;
    while (!failed) {
        const QXmlStreamReader::TokenType token = reader.readNext();
        if (token == QXmlStreamReader::StartElement) {
            count += reader.attributes().size();
        } else if (token == QXmlStreamReader::Characters) {
            count += reader.text().size() > 0;
        } else if (token == QXmlStreamReader::Invalid) {
            if (reader.error() != QXmlStreamReader::PrematureEndOfDocumentError || !more)
                break;
            const int read = unzReadCurrentFile(zip, chunk.data(), unsigned(chunk.size()));
            failed = read < 0;
            more = read > 0;
            reader.addData(chunk.left(read));
        } else if (token == QXmlStreamReader::EndDocument) {
            break;
        }
    }
    failed = failed || reader.hasError();
    if (zip) {
        unzCloseCurrentFile(zip);
        unzClose(zip);
    }
    if (failed)
        ::failed(path);
    return count;
}

// Clicks a transfer button with both of its boxes answered OK; false when its closing message
// is not `done`.
bool transfer(MeasurementExchangeWindow* window, ScriptedPrompt& prompt, const char* button,
              const QString& done)
{
    prompt.clear();
    prompt.answer(platform::PromptAnswer::Ok);
    prompt.answer(platform::PromptAnswer::Ok);
    window->findChild<QPushButton*>(QLatin1String(button))->click();
    if (prompt.pending() == 0 && prompt.last().text.startsWith(done))
        return true;
    std::fprintf(stderr, "%s ended with: %s\n", button, qPrintable(prompt.last().text));
    return false;
}

} // namespace

int main(int argc, char** argv)
{
    const bench::Sizes sizes(argc, argv, {{"rows", rowCount}, {"sheet-rows", longSheetRows}});
    rowCount = sizes["rows"];
    longSheetRows = sizes["sheet-rows"];
    QApplication app(argc, argv);
    SuiteFixture fixture(measurement_exchange::registerExchangeWindow);
    ScriptedPrompt& prompt = fixture.prompt();
    const ProgramFolderFixture& folder = fixture.folder();
    const QString file = folder.path(QStringLiteral("Medições/grande.mdb"));
    const QString workbook = folder.path(QStringLiteral("Office/Exportar dados.xlsx"));
    const QString emptyWorkbook = folder.path(QStringLiteral("Office/vazia.xlsx"));
    Rows made;
    for (int number = 1; number <= rowCount; ++number)
        made.append(measurementRow(number));
    if (!fixture.isValid() ||
        !QFile::copy(folder.path(QStringLiteral("sistema/medicao.kvt")), file) ||
        !QFile::copy(workbook, emptyWorkbook)) {
        std::fprintf(stderr, "could not make the measurement file\n");
        return 1;
    }
    insertRows(file, made);
    // Fresh copies of the file: each copy back into a file starts from the same rows.
    int copies = 0;
    const auto freshCopy = [&] {
        const QString copy = folder.path(QStringLiteral("Medições/copia%1.mdb").arg(++copies));
        if (!QFile::copy(file, copy))
            failed(copy);
        return copy;
    };

    platform::WindowRegistry& windows = fixture.windows();
    const bench::Timing loading =
        bench::medianOf([&] { windows.show(shell::kinds::Exchange); },
                        {{}, [&] { windows.close(shell::kinds::Exchange); }});
    windows.show(shell::kinds::Exchange);
    auto* window = windows.loaded<MeasurementExchangeWindow>(shell::kinds::Exchange);
    QApplication::processEvents();
    const auto openFile = [&](const QString& path) {
        prompt.answerFile(path);
        window->findChild<QPushButton*>(QStringLiteral("Command6"))->click();
    };
    const bench::Timing opening = bench::medianOf([&] { openFile(file); });

    int progressSteps = 0;
    QObject::connect(window, &MeasurementExchangeWindow::progressShown,
                     [&progressSteps] { ++progressSteps; });
    bool transferred = true;
    // Into the workbook as shipped each time: the rows are appended to what its sheet holds.
    const bench::Timing toSheet = bench::medianOf(
        [&] {
            transferred = transfer(window, prompt, "SSCommand1",
                                   QStringLiteral("Anotações transferidas para o arquivo ")) &&
                          transferred;
        },
        {[&] {
             QFile::remove(workbook);
             QFile::copy(emptyWorkbook, workbook);
             progressSteps = 0;
         },
         {}});
    const int toSheetSteps = progressSteps;
    if (!transferred)
        return 1;

    QString error;
    std::optional<platform::workbook::SheetTable> table;
    const bench::Timing reading = bench::medianOf([&] {
        auto book = platform::workbook::Workbook::open(workbook, &error);
        table = book ? book->readSheet(QStringLiteral("Kvt1"), &error) : std::nullopt;
    });
    if (!table) {
        std::fprintf(stderr, "%s\n", qPrintable(error));
        return 1;
    }
    qint64 tokens = 0;
    const bench::Timing parseFloor =
        bench::medianOf([&] { tokens = unzipAndParse(workbook, "xl/worksheets/sheet1.xml"); });
    const Rows records = table->records();
    const bench::Timing writeFloor = bench::medianOf([&] {
        writeCells(folder.path(QStringLiteral("Office/bare.xlsx")), table->fields, records.size(),
                   [&records](qsizetype row) { return records[row]; });
    });

    const bench::Timing toFile = bench::medianOf(
        [&] {
            transferred =
                transfer(window, prompt, "SSCommand2", QStringLiteral("Anotações transferidas.")) &&
                transferred;
        },
        {[&] {
             openFile(freshCopy());
             progressSteps = 0;
         },
         {}});
    if (!transferred)
        return 1;
    const Rows arrived =
        fileRows(folder.path(QStringLiteral("Medições/copia%1.mdb").arg(copies)), rowCount);
    QString floorCopy;
    const bench::Timing insertFloor = bench::medianOf([&] { insertRows(floorCopy, arrived); },
                                                      {[&] { floorCopy = freshCopy(); }, {}});

    // A sheet of 50,000 rows, as the window's "..." opens it and as the layer reads it, with
    // the memory each adds at its peak, beside minizip and QXmlStreamReader alone. Its making
    // is not timed; the memory it takes is told, as it is the process's peak on a large sheet.
    const QString longWorkbook = folder.path(QStringLiteral("Office/longa.xlsx"));
    const QStringList sheetFields = table->fields;
    table.reset();
    bench::MemoryPeak peak;
    writeCells(longWorkbook, sheetFields, longSheetRows, [](qsizetype row) {
        return measurementRow(int(row) + 1) + QVariantList{QVariant()};
    });
    const double makingPeak = peak.megabytes();
    int readPercent = 0;
    bool layerRefused = false;
    std::optional<platform::workbook::SheetTable> longTable;
    peak.restart();
    const bench::Timing longReading = bench::medianOf(
        [&] {
            const auto longBook = platform::workbook::Workbook::open(longWorkbook, &error);
            longTable = longBook ? longBook->readSheet(
                                       QStringLiteral("Kvt1"), &error,
                                       [&readPercent](int percent) { readPercent = percent; },
                                       &layerRefused)
                                 : std::nullopt;
        },
        {[&] {
             longTable.reset();
             readPercent = 0;
         },
         {}});
    const double longReadingPeak = peak.megabytes();
    const qsizetype longRecords = longTable ? longTable->recordCount() : -1;
    longTable.reset();
    const int layerPercent = readPercent;
    QObject::connect(window, &MeasurementExchangeWindow::sheetReadProgress,
                     [&readPercent](int percent) { readPercent = percent; });
    peak.restart();
    // The first open's peak: a later one holds the sheet read before until the new one is in.
    double windowPeak = 0;
    QString windowRefusal;
    const bench::Timing windowReading = bench::medianOf(
        [&] { window->findChild<QPushButton*>(QStringLiteral("Command2"))->click(); },
        {[&] {
             readPercent = 0;
             prompt.clear();
             prompt.answerFile(longWorkbook);
         },
         [&, keepPeak = bench::keepFirstPeak(peak, &windowPeak)] {
             keepPeak();
             if (prompt.last().text.startsWith(QStringLiteral(" O arquivo não foi carregado.")))
                 windowRefusal = prompt.last().text.simplified();
         }});
    peak.restart();
    qint64 longTokens = 0;
    const bench::Timing longFloor = bench::medianOf(
        [&] { longTokens = unzipAndParse(longWorkbook, "xl/worksheets/sheet1.xml"); });
    const double floorPeak = peak.megabytes();

    std::printf("exchange window: %d rows in the file, %lld in the sheet, %lld back in the file; "
                "median of %d runs\n",
                rowCount, qlonglong(records.size()), qlonglong(arrived.size()), bench::runs);
    bench::printStep("load and show the window", loading, QStringLiteral("(no floor)"));
    bench::printStep("open the file", opening, QStringLiteral("(no floor)"));
    bench::printStep("file -> sheet (<<<)", toSheet, writeFloor,
                     QStringLiteral("(floor: libxlsxwriter; %1 progress)").arg(toSheetSteps));
    bench::printStep("sheet -> file (>>>)", toFile, insertFloor,
                     QStringLiteral("(floor: SQLite insert; %1 progress)").arg(progressSteps));
    bench::printStep("read the sheet with the layer", reading, parseFloor,
                     QStringLiteral("(floor: unzip + parse, %1 tokens)").arg(tokens));
    // In the same megabytes as the peaks, so that the memory against the file reads plainly.
    const double longFileSize = bench::fileMegabytes(longWorkbook);
    std::printf("%-40s %6.1f MB at its peak (untimed; libxlsxwriter holds every cell until it "
                "writes the file)\n",
                qPrintable(QStringLiteral("make the %1-row sheet").arg(longSheetRows)), makingPeak);
    const QString layerStep = QStringLiteral("read %1 rows with the layer").arg(longSheetRows);
    if (layerRefused)
        bench::printStep(qPrintable(layerStep), longReading,
                         QStringLiteral("REFUSED at %1 %, no ratio: %2 (%3 MB at its peak)")
                             .arg(layerPercent)
                             .arg(error.simplified())
                             .arg(longReadingPeak, 0, 'f', 1));
    else
        bench::printStep(qPrintable(layerStep), longReading, longFloor,
                         QStringLiteral("(%1 records, read to %2 %; %3 MB at its peak, floor %4 "
                                        "MB, %5 tokens)")
                             .arg(longRecords)
                             .arg(layerPercent)
                             .arg(longReadingPeak, 0, 'f', 1)
                             .arg(floorPeak, 0, 'f', 1)
                             .arg(longTokens));
    const QString windowStep = QStringLiteral("open %1 rows in the window").arg(longSheetRows);
    if (!windowRefusal.isEmpty())
        bench::printStep(qPrintable(windowStep), windowReading,
                         QStringLiteral("REFUSED at %1 %, no ratio: %2 (%3 MB at its peak)")
                             .arg(readPercent)
                             .arg(windowRefusal)
                             .arg(windowPeak, 0, 'f', 1));
    else
        bench::printStep(qPrintable(windowStep), windowReading, longFloor,
                         QStringLiteral("(read to %1 %; %2 MB at its peak, file %3 MB, %4 x)")
                             .arg(readPercent)
                             .arg(windowPeak, 0, 'f', 1)
                             .arg(longFileSize, 0, 'f', 1)
                             .arg(windowPeak / longFileSize, 0, 'f', 1));
    windows.closeAll();
    bench::printUsage(file);
    bench::printUsage(workbook);
    return 0;
}
