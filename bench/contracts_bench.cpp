// Times the contracts window on a contracts file of 10,000 contracts (--contracts N), each with
// 3 measurements (--measurements N) and 1 addendum (--addenda N), written in turns as a file
// fills over the years: opening it, one filter and one header sort, each beside its floor: the
// SQLite C library reading what the window reads (bench/SqliteFloor.h), every table once, the
// notes in title order on the open, and for the contract that becomes current its row, its
// addenda and measurements by key; and the moves to the next contract by the arrow key, pressed in
// the sheet's grid as a user presses it, which must keep up with the key repeat (median under 30
// ms, slowest under 60 ms with the repaint it posts, timed apart), beside the floor of one such
// move: the rows it shows read by key, and the texts its boxes took set in as many bare boxes,
// each floor timed right after the move it stands for, on that move's rows and after the same
// repaint (timed in a loop of its own, the floor read one contract's rows again and again from
// warm caches, which no move meets). Each open is counted after one uncounted warm-up open (see
// main()). Last, the resident memory the window still holds after a round of filters and header
// sorts, beside the file's size (aim: at most 3 times).
#include "BenchRun.h"
#include "ProgramFolderFixture.h"
#include "ScriptedPrompt.h"
#include "SqliteFloor.h"
#include "contracts/ContractsWindow.h"
#include "platform/database/DataControl.h"
#include "platform/database/Database.h"
#include "platform/database/TextMatch.h"
#include "platform/grid/DataGrid.h"
#include "platform/grid/SectionView.h"
#include "platform/window/WindowRegistry.h"
#include "shell/Suite.h"
#include "shell/Theme.h"

#include <QApplication>
#include <QDate>
#include <QElapsedTimer>
#include <QFile>
#include <QHeaderView>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTableView>
#include <QTest>

#include <algorithm>
#include <array>
#include <cstdio>
#include <functional>
#include <vector>

namespace {

constexpr int movesPerRun = 40;

const QStringList cities = {"Mariana", "Ouro Preto", "São João del-Rei", "Belo Horizonte",
                            "Itabirito"};
const QStringList kinds = {"Carta Convite", "Tomada de Preços", "Concorrência Pública",
                           "Convênios"};

QString companyOf(int contract)
{
    return QStringLiteral("Construções %1 Ltda").arg(contract % 1500, 4, 10, QLatin1Char('0'));
}

QString numberOf(int contract)
{
    return QStringLiteral("CT-%1").arg(contract);
}

// Rows written a batch at a time, so that the largest files never hold every row in memory.
class RowBatch {
  public:
    RowBatch(platform::db::Database& file, const QString& table) : file(file), table(table) {}
    bool add(platform::db::FieldValues row)
    {
        rows.append(std::move(row));
        return rows.size() < 10000 || flush();
    }
    bool flush()
    {
        const bool written = file.insertRows(table, rows);
        rows.clear();
        return written;
    }

  private:
    platform::db::Database& file;
    QString table;
    QList<platform::db::FieldValues> rows;
};

// The default contracts file replaced by a copy of the template holding the contracts, then
// their addenda and measurements in turns (every contract's first, then every one's second),
// as the years add them: a contract's records lie apart in their tables.
bool makeContractsFile(const ProgramFolderFixture& folder, int contractCount, int addenda,
                       int measurements)
{
    const QString path = folder.path(QStringLiteral("Contratos/contratos.mdb"));
    QFile::remove(path);
    platform::db::Database templateFile = platform::db::Database::open(
        folder.path(QStringLiteral("sistema/vadrel.kvt")), {}, nullptr);
    QString error;
    if (!templateFile.compactedCopy(path, &error))
        return false;
    platform::db::Database file = platform::db::Database::open(path, {}, nullptr);
    const QDate first(2015, 1, 5);
    return file.inTransaction([&] {
        RowBatch contracts(file, QStringLiteral("contrato"));
        for (int i = 0; i < contractCount; ++i) {
            const QDate date = first.addDays(i % 3000);
            if (!contracts.add({{"nrordem", i + 1},
                                {"empresa", companyOf(i)},
                                {"ender", QStringLiteral("Rua %1, %2").arg(i % 97).arg(i)},
                                {"cidade", cities[i % cities.size()]},
                                {"tipo2", QString()},
                                {"cnpj", QStringLiteral("11.222.333/0001-81")},
                                {"tipo", kinds[i % kinds.size()]},
                                {"nrcontr", numberOf(i)},
                                {"ano", QString::number(date.year())},
                                {"data", date},
                                {"objeto", QStringLiteral("Obra de reforma número %1").arg(i)},
                                {"valor", 1000.0 + (i * 7919) % 250000 / 100.0},
                                {"recursos", QStringLiteral("Próprios")},
                                {"prazo", 30 + i % 300},
                                {"ordem", QString()},
                                {"art", QString()},
                                {"conclu", date.addDays(30 + i % 300)},
                                {"diasu", 22},
                                {"adt", i % 5 == 0 ? -1 : 0}}))
                return false;
        }
        RowBatch addendaRows(file, QStringLiteral("adt"));
        for (int turn = 0; turn < addenda; ++turn) {
            for (int i = 0; i < contractCount; ++i) {
                if (!addendaRows.add({{"nrcontr", numberOf(i)},
                                      {"empresa", companyOf(i)},
                                      {"nr", QString::number(turn + 1)},
                                      {"data", first.addDays(i % 3000 + 30 * (turn + 1))},
                                      {"valor", 100.0 + i % 500},
                                      {"ref", QStringLiteral("Aditivo %1").arg(turn + 1)},
                                      {"pr", 30},
                                      {"obs", QStringLiteral("prazo e valor")}}))
                    return false;
            }
        }
        RowBatch measurementRows(file, QStringLiteral("med"));
        for (int turn = 0; turn < measurements; ++turn) {
            for (int i = 0; i < contractCount; ++i) {
                if (!measurementRows.add({{"nrcontr", numberOf(i)},
                                          {"empresa", companyOf(i)},
                                          {"nr", QString::number(turn + 1)},
                                          {"ref", QStringLiteral("Medição %1").arg(turn + 1)},
                                          {"data", first.addDays(i % 3000 + 20 * (turn + 1))},
                                          {"valor", 200.0 + i % 700},
                                          {"obs", QString()}}))
                    return false;
            }
        }
        return contracts.flush() && addendaRows.flush() && measurementRows.flush();
    });
}

const platform::db::DataControl& control(const QWidget& window, const char* name)
{
    return *window.findChild<platform::db::DataControl*>(QLatin1String(name));
}

// "12,40,977": the rowids of the rows the control holds of the sheet's contract, all of them
// once a move narrowed the control to that contract.
QByteArray rowidsOf(const platform::db::DataControl& rows, const platform::db::DataControl& sheet)
{
    const auto holdsContract = [&](int row) {
        for (const QString& field : {QStringLiteral("empresa"), QStringLiteral("nrcontr")})
            if (rows.valueAt(row, rows.fieldIndex(field)) != sheet.value(field))
                return false;
        return true;
    };
    QByteArrayList rowids;
    for (int row = 0; row < rows.recordCount(); ++row)
        if (holdsContract(row))
            rowids.append(QByteArray::number(rows.rowidAt(row)));
    return rowids.join(',');
}

// What a move to the sheet's current contract reads, the rows it shows found by key: the
// contract's rows, its addenda and measurements, each checked against the company and number in
// any case. The notes it shows in title order are read again only after the file changed. The
// open reads them too, for the first contract, before the tabs' lists take every contract.
std::vector<FloorRead> contractMove(const QWidget& window)
{
    const platform::db::DataControl& sheet = control(window, "Data6");
    const QStringList contract = {
        platform::db::literalPattern(sheet.value(QStringLiteral("empresa")).toString()),
        platform::db::literalPattern(sheet.value(QStringLiteral("nrcontr")).toString())};
    const auto byKey = [&](const char* table, const char* shownBy) {
        return FloorRead{"SELECT rowid, * FROM " + QByteArray(table) + " WHERE rowid IN (" +
                             rowidsOf(control(window, shownBy), sheet) +
                             ") AND empresa LIKE ? ESCAPE '\\' AND nrcontr LIKE ? ESCAPE '\\' "
                             "ORDER BY rowid",
                         contract};
    };
    return {byKey("contrato", "Data8"), byKey("adt", "Data3"), byKey("med", "Data2")};
}

std::vector<FloorRead> operator+(std::vector<FloorRead> reads, const std::vector<FloorRead>& more)
{
    reads.insert(reads.end(), more.begin(), more.end());
    return reads;
}

QTableView& sheetTable(const QWidget& window)
{
    return *window.findChild<platform::grid::DataGrid*>(QStringLiteral("TDBGrid1"))
                ->findChild<platform::grid::SectionView*>(QStringLiteral("section1"))
                ->table();
}

// A click on the sheet's header of that column, scrolled into view first: the sheet sorted.
void clickHeader(QTableView& table, int column)
{
    QHeaderView* header = table.horizontalHeader();
    header->setOffsetToSectionPosition(header->visualIndex(column));
    QTest::mouseClick(header->viewport(), Qt::LeftButton, {},
                      QPoint(header->sectionViewportPosition(column) + 5, header->height() / 2));
}

// "Filtrar" on the companies holding `text`; an empty text shows every contract.
void filterBy(const QWidget& window, const QString& text)
{
    window.findChild<QLineEdit*>(QStringLiteral("Text45"))->setText(text);
    QTest::mouseClick(window.findChild<QPushButton*>(QStringLiteral("Command15")), Qt::LeftButton);
}

// A user's afternoon on the sheet: filters and header sorts in turn, on several columns, back
// to every contract between them.
void sortAndFilter(const QWidget& window)
{
    QTableView& table = sheetTable(window);
    for (int round = 0; round < 3; ++round) {
        filterBy(window, QStringLiteral("ções 0%1").arg(round));
        for (const int column : {1, 11, 9})
            clickHeader(table, column);
        filterBy(window, QString());
        for (const int column : {3, 11, 11})
            clickHeader(table, column);
        QCoreApplication::processEvents();
    }
}

// The sheet's tab shown and its rows focused, the current cell the first on display, as a click
// puts it: the arrow key then moves down a row.
QTableView& onSheet(QWidget& window)
{
    window.findChild<QTabWidget*>(QStringLiteral("SSTab1"))->setCurrentIndex(1);
    QCoreApplication::processEvents();
    QTableView& table = sheetTable(window);
    table.setFocus();
    table.setCurrentIndex(table.indexAt(QPoint(2, 2)));
    return table;
}

// The texts the boxes of the window took on two moves by the arrow key, a list a move: what a
// move shows, which its floor shows too.
std::array<QStringList, 2> textsShownByMoves(QWidget& window)
{
    QTableView& table = onSheet(window);
    std::array<QStringList, 2> shown;
    int move = 0;
    QList<QMetaObject::Connection> watched;
    for (QLineEdit* box : window.findChildren<QLineEdit*>())
        watched.append(QObject::connect(box, &QLineEdit::textChanged,
                                        [&](const QString& text) { shown[move].append(text); }));
    for (; move < 2; ++move) {
        QTest::keyClick(&table, Qt::Key_Down);
        QCoreApplication::processEvents();
    }
    for (const QMetaObject::Connection& connection : watched)
        QObject::disconnect(connection);
    return shown;
}

bench::Timing timed(const std::function<void()>& work)
{
    return bench::measure([&] {
        work();
        QCoreApplication::processEvents();
    });
}

QString rows(int shown, int floorRows)
{
    return QStringLiteral("(%1 rows, floor %2)").arg(shown).arg(floorRows);
}

} // namespace

int main(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    // "--sweep 1" also times the "Varrer Geral" sweep over every contract.
    const bench::Sizes sizes(
        argc, argv, {{"contracts", 10000}, {"measurements", 3}, {"addenda", 1}, {"sweep", 0}});
    const int contractCount = sizes["contracts"];
    QApplication app(argc, argv);
    ProgramFolderFixture folder;
    ScriptedPrompt prompt;
    if (!makeContractsFile(folder, contractCount, sizes["addenda"], sizes["measurements"])) {
        std::printf("the contracts file could not be made\n");
        return 1;
    }
    const QString path = folder.path(QStringLiteral("Contratos/contratos.mdb"));
    platform::WindowRegistry windows;
    shell::Theme theme([] { return shell::StyleSettings{QStringLiteral("1"), {}}; });
    shell::Suite suite{windows, theme, [] { return nullptr; }};
    // Before every contract: no due-date box.
    suite.clock.now = [] { return QDateTime(QDate(2000, 1, 1), QTime(12, 0)); };
    contracts::registerContractWindows(suite);
    // The first window a process shows pays Qt's one-time costs (the font database, the style,
    // the platform plugin, the shared pictures), which the suite pays when its main window
    // starts, before any contracts window opens: one open left uncounted, so every counted open
    // takes what it adds in a running suite.
    windows.show(QStringLiteral("Demonstrat"));
    QCoreApplication::processEvents();
    // The texts two moves show, which the floor of a move shows in as many bare boxes.
    const std::array<QStringList, 2> movedTexts =
        textsShownByMoves(*windows.loaded(QStringLiteral("Demonstrat")));
    windows.close(QStringLiteral("Demonstrat"));
    QCoreApplication::processEvents();
    QWidget bareWindow;
    QList<QLineEdit*> bareBoxes;
    while (bareBoxes.size() < std::max(movedTexts[0].size(), movedTexts[1].size()))
        bareBoxes.append(new QLineEdit(&bareWindow));
    // A move reads on the connection the window holds open: so does its floor.
    FloorConnection openFile(path, FloorConnection::Access::ReadOnly);
    int moveFloorRows = 0;
    const auto floorOfMove = [&](const std::vector<FloorRead>& reads, int move) {
        return bench::measure([&] {
            moveFloorRows = openFile.run(reads);
            const QStringList& texts = movedTexts[move % 2];
            for (qsizetype box = 0; box < texts.size(); ++box)
                bareBoxes[box]->setText(texts[box]);
        });
    };

    std::vector<bench::Timing> opening, filtering, sorting, floorMoves;
    std::vector<double> moving, movingRepaint;
    int openRows = 0, filterRows = 0, sortRows = 0;
    // The window's reads beside each step's, taken from what the step showed.
    std::vector<FloorRead> openReads, filterReads, sortReads;
    double openingMemory = 0;
    for (int run = 0; run < bench::runs; ++run) {
        bench::MemoryPeak peak;
        opening.push_back(timed([&] { windows.show(QStringLiteral("Demonstrat")); }));
        openingMemory = std::max(openingMemory, peak.megabytes());
        QWidget* window = windows.loaded(QStringLiteral("Demonstrat"));
        const platform::db::DataControl& view = control(*window, "Data6");
        openRows = view.recordCount();
        openReads =
            std::vector<FloorRead>{
                // The file read whole for damage, as the window checks the file it opens.
                {"PRAGMA integrity_check"},
                {"SELECT rowid, * FROM empresa ORDER BY rowid"},
                // Every contract in stored order, as the sheet and its lists take them.
                {"SELECT rowid, * FROM contrato ORDER BY rowid"},
                // The addenda and measurements by contract: their keys alone.
                {"SELECT rowid, CAST(empresa AS TEXT), CAST(nrcontr AS TEXT) FROM adt"},
                {"SELECT rowid, CAST(empresa AS TEXT), CAST(nrcontr AS TEXT) FROM med"},
                // The notes, in title order once the first contract is current.
                {"SELECT rowid, * FROM Textos ORDER BY titulos COLLATE FOLDED, rowid"}} +
            contractMove(*window);
        QTableView* table = &onSheet(*window);
        for (int move = 0; move < movesPerRun; ++move) {
            // The key's handler, then the repaint it posts, which no floor holds.
            moving.push_back(bench::measure([&] { QTest::keyClick(table, Qt::Key_Down); }).cpuMs);
            movingRepaint.push_back(
                bench::measure([] { QCoreApplication::processEvents(); }).cpuMs);
            floorMoves.push_back(floorOfMove(contractMove(*window), move));
        }
        if (view.position() != movesPerRun)
            std::printf("the arrow key moved to row %d, not %d\n", view.position(), movesPerRun);

        filtering.push_back(timed([&] { filterBy(*window, QStringLiteral("ções 01")); }));
        filterRows = view.recordCount();
        filterReads = std::vector<FloorRead>{{"SELECT rowid, * FROM contrato WHERE empresa LIKE ? "
                                              "ESCAPE '\\' ORDER BY rowid",
                                              {QStringLiteral("%ções 01%")}}} +
                      contractMove(*window);

        sorting.push_back(timed([&] { clickHeader(*table, 11); }));
        sortRows = view.recordCount();
        sortReads = std::vector<FloorRead>{{"SELECT rowid, * FROM contrato "
                                            "ORDER BY valor COLLATE FOLDED DESC, rowid"}} +
                    contractMove(*window);
        windows.close(QStringLiteral("Demonstrat"));
    }
    // What the window keeps once the user has filtered and sorted for a while.
    bench::MemoryPeak sessionPeak;
    windows.show(QStringLiteral("Demonstrat"));
    QCoreApplication::processEvents();
    sortAndFilter(*windows.loaded(QStringLiteral("Demonstrat")));
    const double sessionHeld = sessionPeak.heldMegabytes();
    const double sessionMemory = sessionPeak.megabytes();
    windows.close(QStringLiteral("Demonstrat"));

    int openFloorRows = 0, filterFloorRows = 0, sortFloorRows = 0;
    // The open opens the file, as the window does; a filter and a sort read on the connection
    // the window holds open: so do their floors.
    const bench::Timing openFloor =
        bench::medianOf([&] { openFloorRows = sqliteFloor(path, openReads); });
    const auto floorOf = [&openFile](const std::vector<FloorRead>& reads, int* rows) {
        return bench::medianOf([&] { *rows = openFile.run(reads); });
    };
    const bench::Timing filterFloor = floorOf(filterReads, &filterFloorRows);
    const bench::Timing sortFloor = floorOf(sortReads, &sortFloorRows);
    // Timed as the moves are, a repetition at a time, the median of as many: five runs of a
    // step this short gave a median that went from one time to nearly three times another.
    const bench::Timing moveFloor = bench::median(floorMoves);

    std::printf("contracts window on %d contracts, %d addenda and %d measurements each, median "
                "of %d runs\n",
                contractCount, sizes["addenda"], sizes["measurements"], bench::runs);
    bench::printStep("open the window", bench::median(opening), openFloor,
                     rows(openRows, openFloorRows));
    bench::printStep("filter \"ções 01\"", bench::median(filtering), filterFloor,
                     rows(filterRows, filterFloorRows));
    bench::printStep("header sort on Valor", bench::median(sorting), sortFloor,
                     rows(sortRows, sortFloorRows));
    bench::printStep("arrow key to the next contract", bench::spreadOf(moving), moveFloor,
                     QStringLiteral("(aim: median under 30 ms, slowest under 60 ms; floor %1 "
                                    "rows, %2 and %3 boxes' texts)")
                         .arg(moveFloorRows)
                         .arg(movedTexts[0].size())
                         .arg(movedTexts[1].size()));
    bench::printStep("  then the repaint", bench::spreadOf(movingRepaint),
                     QStringLiteral("(no floor: the rows and boxes drawn again)"));
    std::printf("%-40s %6.1f MB at its peak (file %.1f MB, %.1f x)\n", "memory the open takes",
                openingMemory, bench::fileMegabytes(path),
                openingMemory / bench::fileMegabytes(path));
    std::printf("%-40s %6.1f MB held, %.1f MB at its peak (file %.1f MB, %.1f x held)\n",
                "memory after sorts and filters", sessionHeld, sessionMemory,
                bench::fileMegabytes(path), sessionHeld / bench::fileMegabytes(path));
    bench::printUsage(path);
    if (sizes["sweep"] > 0) {
        const bench::Timing sweep = bench::medianOf(
            [&] {
                windows.loaded(QStringLiteral("Demonstrat"))
                    ->findChild<QPushButton*>(QStringLiteral("Command29"))
                    ->click();
            },
            {[&] {
                 windows.show(QStringLiteral("Demonstrat"));
                 prompt.answer(platform::PromptAnswer::Ok); // the completion box
             },
             [&] { windows.close(QStringLiteral("Demonstrat")); }});
        bench::printStep("\"Varrer Geral\" sweep", sweep,
                         QStringLiteral("(%1 contracts, aim under 5 s)").arg(openRows));
    }
    return 0;
}
