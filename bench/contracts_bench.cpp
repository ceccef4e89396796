// Times the contracts window on a contracts file of 10,000 contracts: opening it, one filter and
// one header sort, each beside the bare query that reads the same rows (the floor).
#include "ProgramFolderFixture.h"
#include "ScriptedPrompt.h"
#include "contracts/ContractsWindow.h"
#include "platform/database/DataControl.h"
#include "platform/database/Database.h"
#include "platform/grid/DataGrid.h"
#include "platform/grid/SectionView.h"
#include "shell/Suite.h"
#include "shell/Theme.h"
#include "platform/window/WindowRegistry.h"

#include <QApplication>
#include <QDate>
#include <QElapsedTimer>
#include <QFile>
#include <QHeaderView>
#include <QLineEdit>
#include <QPushButton>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QTabWidget>
#include <QTableView>
#include <QTest>

#include <algorithm>
#include <cstdio>
#include <functional>
#include <vector>

namespace {

constexpr int contractCount = 10000;
constexpr int runs = 7;

const QStringList cities = {"Mariana", "Ouro Preto", "São João del-Rei", "Belo Horizonte",
                            "Itabirito"};
const QStringList kinds = {"Carta Convite", "Tomada de Preços", "Concorrência Pública",
                           "Convênios"};

// The default contracts file replaced by a copy of the template holding the contracts.
bool makeContractsFile(const ProgramFolderFixture& folder)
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

// The bare engine: a connection of its own, every row and value fetched.
double bareQuery(const QString& path, const QString& sql, const QVariantList& params, int* rows)
{
    QElapsedTimer clock;
    clock.start();
    {
        QSqlDatabase connection =
            QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("bare"));
        connection.setDatabaseName(path);
        connection.open();
        QSqlQuery query(connection);
        query.setForwardOnly(true);
        query.prepare(sql);
        for (const QVariant& param : params)
            query.addBindValue(param);
        query.exec();
        std::vector<QVariantList> fetched;
        const int columns = query.record().count();
        while (query.next()) {
            QVariantList values;
            for (int column = 0; column < columns; ++column)
                values.append(query.value(column));
            fetched.push_back(std::move(values));
        }
        *rows = int(fetched.size());
    }
    QSqlDatabase::removeDatabase(QStringLiteral("bare"));
    return clock.nsecsElapsed() / 1e6;
}

double median(std::vector<double> values)
{
    std::sort(values.begin(), values.end());
    return values[values.size() / 2];
}

double timed(const std::function<void()>& work)
{
    QElapsedTimer clock;
    clock.start();
    work();
    QCoreApplication::processEvents();
    return clock.nsecsElapsed() / 1e6;
}

void report(const char* what, double window, double floor, int rows)
{
    std::printf("%-28s window %8.1f ms   bare query %7.1f ms   ratio %5.1f   (%d rows)\n", what,
                window, floor, window / floor, rows);
}

} // namespace

int main(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    ProgramFolderFixture folder;
    ScriptedPrompt prompt;
    if (!makeContractsFile(folder)) {
        std::printf("the contracts file could not be made\n");
        return 1;
    }
    const QString path = folder.path(QStringLiteral("Contratos/contratos.mdb"));
    platform::WindowRegistry windows;
    shell::Theme theme([] { return shell::StyleSettings{QStringLiteral("1"), {}}; });
    shell::Suite suite{windows, theme, [] { return nullptr; }};
    contracts::registerContractWindows(suite);

    std::vector<double> opening, filtering, sorting, openFloor, filterFloor, sortFloor;
    int openRows = 0, filterRows = 0, sortRows = 0;
    for (int run = 0; run < runs; ++run) {
        opening.push_back(timed([&] { windows.show(QStringLiteral("Demonstrat")); }));
        QWidget* window = windows.loaded(QStringLiteral("Demonstrat"));
        auto* view = window->findChild<platform::db::DataControl*>(QStringLiteral("Data6"));
        auto* grid = window->findChild<platform::grid::DataGrid*>(QStringLiteral("TDBGrid1"));
        openRows = view->recordCount();
        window->findChild<QTabWidget*>(QStringLiteral("SSTab1"))->setCurrentIndex(1);
        QCoreApplication::processEvents();

        window->findChild<QLineEdit*>(QStringLiteral("Text45"))->setText(QStringLiteral("ções 01"));
        filtering.push_back(timed([&] {
            QTest::mouseClick(window->findChild<QPushButton*>(QStringLiteral("Command15")),
                              Qt::LeftButton);
        }));
        filterRows = view->recordCount();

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
        windows.close(QStringLiteral("Demonstrat"));

        int rows = 0;
        openFloor.push_back(bareQuery(
            path, QStringLiteral("SELECT rowid, * FROM contrato ORDER BY rowid"), {}, &rows));
        filterFloor.push_back(bareQuery(
            path,
            QStringLiteral(
                "SELECT rowid, * FROM contrato WHERE empresa LIKE ? ESCAPE '\\' ORDER BY rowid"),
            {QStringLiteral("%ções 01%")}, &rows));
        sortFloor.push_back(bareQuery(
            path,
            QStringLiteral(
                "SELECT rowid, * FROM contrato ORDER BY valor COLLATE NOCASE DESC, rowid"),
            {}, &rows));
    }
    std::printf("contracts window on %d contracts, median of %d runs\n", contractCount, runs);
    report("open the window", median(opening), median(openFloor), openRows);
    report("filter \"ções 01\"", median(filtering), median(filterFloor), filterRows);
    report("header sort on Valor", median(sorting), median(sortFloor), sortRows);
    return 0;
}
