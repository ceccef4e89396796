// Times the contracts window on a contracts file of 10,000 contracts (--contracts N): opening it,
// one filter and one header sort, each beside its floor: the SQLite C library reading what the
// window reads (bench/SqliteFloor.h), every table once, and for the contract that becomes current
// its row, its addenda and measurements and the notes; and a move to the next contract with the
// arrow key, which must keep up with the key repeat (well under 30 ms), beside the floor of one
// such move. Each open is counted after one uncounted warm-up open (see main()).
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
#include <cstdio>
#include <functional>
#include <vector>

namespace {

constexpr int runs = 7;
constexpr int movesPerRun = 40;

const QStringList cities = {"Mariana", "Ouro Preto", "São João del-Rei", "Belo Horizonte",
                            "Itabirito"};
const QStringList kinds = {"Carta Convite", "Tomada de Preços", "Concorrência Pública",
                           "Convênios"};

// The default contracts file replaced by a copy of the template holding the contracts.
bool makeContractsFile(const ProgramFolderFixture& folder, int contractCount)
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
        for (int i = 0; i < contractCount; ++i) {
            const QDate date = first.addDays(i % 3000);
            if (!file.insertRow(
                    QStringLiteral("contrato"),
                    {{"nrordem", i + 1},
                     {"empresa",
                      QStringLiteral("Construções %1 Ltda").arg(i % 1500, 4, 10, QLatin1Char('0'))},
                     {"ender", QStringLiteral("Rua %1, %2").arg(i % 97).arg(i)},
                     {"cidade", cities[i % cities.size()]},
                     {"tipo2", QString()},
                     {"cnpj", QStringLiteral("11.222.333/0001-81")},
                     {"tipo", kinds[i % kinds.size()]},
                     {"nrcontr", QStringLiteral("CT-%1").arg(i)},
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
        return true;
    });
}

// What a move to the control's first contract reads: its row by key, its addenda and
// measurements by company and number in any case, the notes in title order.
std::vector<FloorRead> contractMove(const platform::db::DataControl& view)
{
    const auto text = [&](const char* field) {
        return platform::db::literalPattern(
            view.valueAt(0, view.fieldIndex(QLatin1String(field))).toString());
    };
    const QStringList contract = {text("empresa"), text("nrcontr")};
    const QByteArray ofContract =
        " WHERE empresa LIKE ? ESCAPE '\\' AND nrcontr LIKE ? ESCAPE '\\' ORDER BY rowid";
    return {{"SELECT rowid, * FROM contrato WHERE rowid = " + QByteArray::number(view.rowidAt(0))},
            {"SELECT rowid, * FROM adt" + ofContract, contract},
            {"SELECT rowid, * FROM med" + ofContract, contract},
            {"SELECT rowid, * FROM Textos ORDER BY titulos COLLATE NOCASE, rowid"}};
}

std::vector<FloorRead> operator+(std::vector<FloorRead> reads, const std::vector<FloorRead>& more)
{
    reads.insert(reads.end(), more.begin(), more.end());
    return reads;
}

double median(std::vector<double> values)
{
    std::sort(values.begin(), values.end());
    return values[values.size() / 2];
}

bench::Timing timed(const std::function<void()>& work)
{
    return bench::measure([&] {
        work();
        QCoreApplication::processEvents();
    });
}

// The ratio is of CPU times: on a shared machine wall times tell the load as much as the work.
void report(const char* what, const bench::Timing& window, const bench::Timing& floor, int rows,
            int floorRows)
{
    std::printf("%-24s window %8.1f ms (CPU %8.1f ms)   floor %7.2f ms (CPU %7.2f ms)   ratio "
                "%5.1f   (%d rows, floor %d)\n",
                what, window.wallMs, window.cpuMs, floor.wallMs, floor.cpuMs,
                window.cpuMs / floor.cpuMs, rows, floorRows);
}

} // namespace

int main(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    // "--sweep 1" also times the "Varrer Geral" sweep over every contract.
    const bench::Sizes sizes(argc, argv, {{"contracts", 10000}, {"sweep", 0}});
    const int contractCount = sizes["contracts"];
    QApplication app(argc, argv);
    ProgramFolderFixture folder;
    ScriptedPrompt prompt;
    if (!makeContractsFile(folder, contractCount)) {
        std::printf("the contracts file could not be made\n");
        return 1;
    }
    const QString path = folder.path(QStringLiteral("Contratos/contratos.mdb"));
    platform::WindowRegistry windows;
    shell::Theme theme([] { return shell::StyleSettings{QStringLiteral("1"), {}}; });
    shell::Suite suite{windows, theme, [] { return nullptr; }};
    suite.today = [] { return QDate(2000, 1, 1); }; // before every contract: no due-date box
    contracts::registerContractWindows(suite);
    // The first window a process shows pays Qt's one-time costs (the font database, the style,
    // the platform plugin, the shared pictures), which the suite pays when its main window
    // starts, before any contracts window opens: one open left uncounted, so every counted open
    // takes what it adds in a running suite.
    windows.show(QStringLiteral("Demonstrat"));
    QCoreApplication::processEvents();
    windows.close(QStringLiteral("Demonstrat"));
    QCoreApplication::processEvents();

    std::vector<bench::Timing> opening, filtering, sorting;
    std::vector<bench::Timing> openFloor, filterFloor, sortFloor, moveFloor;
    std::vector<double> moving;
    int openRows = 0, filterRows = 0, sortRows = 0;
    int openFloorRows = 0, filterFloorRows = 0, sortFloorRows = 0, moveFloorRows = 0;
    // The window's reads beside each step's, taken from what the step showed first.
    std::vector<FloorRead> openReads, filterReads, sortReads, moveReads;
    double openingMemory = 0;
    for (int run = 0; run < runs; ++run) {
        bench::MemoryPeak peak;
        opening.push_back(timed([&] { windows.show(QStringLiteral("Demonstrat")); }));
        openingMemory = std::max(openingMemory, peak.megabytes());
        QWidget* window = windows.loaded(QStringLiteral("Demonstrat"));
        auto* view = window->findChild<platform::db::DataControl*>(QStringLiteral("Data6"));
        auto* grid = window->findChild<platform::grid::DataGrid*>(QStringLiteral("TDBGrid1"));
        openRows = view->recordCount();
        openReads = std::vector<FloorRead>{{"SELECT rowid, * FROM empresa ORDER BY rowid"},
                                           {"SELECT rowid, * FROM contrato ORDER BY rowid"},
                                           {"SELECT rowid, * FROM adt ORDER BY rowid"},
                                           {"SELECT rowid, * FROM med ORDER BY rowid"}} +
                    contractMove(*view);
        moveReads = contractMove(*view);
        window->findChild<QTabWidget*>(QStringLiteral("SSTab1"))->setCurrentIndex(1);
        QCoreApplication::processEvents();

        QTableView* rows =
            grid->findChild<platform::grid::SectionView*>(QStringLiteral("section1"))->table();
        rows->setFocus();
        // The first cell on display, as a click puts it: the arrow key then moves down a row.
        rows->setCurrentIndex(rows->indexAt(QPoint(2, 2)));
        for (int move = 0; move < movesPerRun; ++move)
            moving.push_back(timed([&] { QTest::keyClick(rows, Qt::Key_Down); }).cpuMs);
        if (view->position() != movesPerRun)
            std::printf("the arrow key moved to row %d, not %d\n", view->position(), movesPerRun);

        window->findChild<QLineEdit*>(QStringLiteral("Text45"))->setText(QStringLiteral("ções 01"));
        filtering.push_back(timed([&] {
            QTest::mouseClick(window->findChild<QPushButton*>(QStringLiteral("Command15")),
                              Qt::LeftButton);
        }));
        filterRows = view->recordCount();
        filterReads = std::vector<FloorRead>{{"SELECT rowid, * FROM contrato WHERE empresa LIKE ? "
                                              "ESCAPE '\\' ORDER BY rowid",
                                              {QStringLiteral("%ções 01%")}}} +
                      contractMove(*view);

        QHeaderView* header =
            grid->findChild<platform::grid::SectionView*>(QStringLiteral("section1"))
                ->table()
                ->horizontalHeader();
        header->setOffsetToSectionPosition(header->visualIndex(11));
        sorting.push_back(timed([&] {
            QTest::mouseClick(
                header->viewport(), Qt::LeftButton, {},
                QPoint(header->sectionViewportPosition(11) + 5, header->height() / 2));
        }));
        sortRows = view->recordCount();
        sortReads = std::vector<FloorRead>{{"SELECT rowid, * FROM contrato "
                                            "ORDER BY valor COLLATE NOCASE DESC, rowid"}} +
                    contractMove(*view);
        windows.close(QStringLiteral("Demonstrat"));

        openFloor.push_back(sqliteFloor(path, openReads, &openFloorRows));
        filterFloor.push_back(sqliteFloor(path, filterReads, &filterFloorRows));
        sortFloor.push_back(sqliteFloor(path, sortReads, &sortFloorRows));
        moveFloor.push_back(sqliteFloor(path, moveReads, &moveFloorRows));
        if (openFloor.back().cpuMs < 0 || filterFloor.back().cpuMs < 0 ||
            sortFloor.back().cpuMs < 0 || moveFloor.back().cpuMs < 0)
            return 1;
    }
    std::printf("contracts window on %d contracts, median of %d runs\n", contractCount, runs);
    report("open the window", bench::median(opening), bench::median(openFloor), openRows,
           openFloorRows);
    report("filter \"ções 01\"", bench::median(filtering), bench::median(filterFloor), filterRows,
           filterFloorRows);
    report("header sort on Valor", bench::median(sorting), bench::median(sortFloor), sortRows,
           sortFloorRows);
    std::printf("%-24s median %6.1f ms   slowest %6.1f ms   (CPU, %zu moves, aim under 30 ms)"
                "   floor CPU %5.2f ms (%d rows)\n",
                "arrow key to next row", median(moving),
                *std::max_element(moving.begin(), moving.end()), moving.size(),
                bench::median(moveFloor).cpuMs, moveFloorRows);
    std::printf("%-24s %6.1f MB at its peak (file %.1f MB, %.1f x)\n", "memory the open takes",
                openingMemory, bench::fileMegabytes(path),
                openingMemory / bench::fileMegabytes(path));
    bench::printUsage(path);
    if (sizes["sweep"] > 0) {
        windows.show(QStringLiteral("Demonstrat"));
        QWidget* window = windows.loaded(QStringLiteral("Demonstrat"));
        prompt.answer(platform::PromptAnswer::Ok); // the completion box
        const bench::Timing sweep =
            timed([&] { window->findChild<QPushButton*>(QStringLiteral("Command29"))->click(); });
        std::printf("%-24s %8.1f ms (CPU %8.1f ms)   (%d contracts, aim under 5 s)\n",
                    "\"Varrer Geral\" sweep", sweep.wallMs, sweep.cpuMs, openRows);
        windows.close(QStringLiteral("Demonstrat"));
    }
    return 0;
}
