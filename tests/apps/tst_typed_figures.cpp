#include "FiguresRead.h"
#include "GridDriver.h"
#include "ProgramsOnFiles.h"
#include "SqlFixture.h"
#include "TestMain.h"
#include "UserInput.h"
#include "files/MeasurementFile.h"
#include "files/ProgrammingFile.h"
#include "platform/grid/DataGrid.h"
#include "shell/WindowKinds.h"

#include <QHeaderView>
#include <QLocale>
#include <QScrollBar>
#include <QTableView>
#include <QTest>

namespace tst_typed_figures {

using namespace runfiles;
namespace sheet = files::measurementFile;
namespace programming = files::programmingFile;
using platform::grid::DataGrid;

namespace {

const QLocale brazil(QLocale::Portuguese, QLocale::Brazil);

// A quantity to three decimals at most, its trailing zeros dropped, with thousands' points or
// without.
QString quantityShown(double figure, bool grouped)
{
    QString shown = grouped ? brazil.toString(figure, 'f', 3)
                            : QString::number(figure, 'f', 3).replace(u'.', u',');
    while (shown.contains(u',') && (shown.endsWith(u'0') || shown.endsWith(u',')))
        shown.chop(1);
    return shown;
}

// A figure typed as the user writes it, read back as a number.
double typedFigure(const QString& typed)
{
    return brazil.toDouble(typed);
}

// The row of the grid whose column holds the text.
int rowHolding(DataGrid& grid, int column, const QString& text)
{
    for (int row = 0; row < grid.rowCount(); ++row) {
        if (grid.cellText(row, column) == text)
            return row;
    }
    return -1;
}

// A cell clicked, the text typed into whatever has the focus one key at a time, and Enter.
void typeIntoCell(DataGrid& grid, int section, int row, int column, const QString& text)
{
    GridDriver::clickCell(grid, section, row, column);
    typeIntoFocus(text);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
}

// The measurement of a service of a contract quantity of 25.523,875 and 8.547,325 measured
// before: a share typed in the percentage sheet computes quantities of seven decimals.
constexpr double contractQuantity = 25523.875;
constexpr double measuredBefore = 8547.325;
const QString typedShare = QStringLiteral("28,35%");
constexpr double share = 0.2835;

const QString percentageRows =
    QStringLiteral(
        "INSERT INTO med (item, cod, \"serviços\", un, prunit, qcontrato, medidoq) VALUES "
        "('1', '01.00', 'ESTRUTURA', 'Etapa_', NULL, NULL, NULL), "
        "('1.2', '01.02', 'Aterro compactado', 'm3', 22.15, %1, %2)")
        .arg(contractQuantity, 0, 'f', 3)
        .arg(measuredBefore, 0, 'f', 3);

// A title and a service's planned and realized rows.
const QStringList serviceRows = {
    QStringLiteral("DELETE FROM med"),
    QStringLiteral("INSERT INTO med (i, Item, \"Serviços\", um, Un) VALUES "
                   "(1, '01', 'Estrutura', NULL, '_'), "
                   "(2, '01.01', 'Forma de madeira', 'm2', 'P'), "
                   "(3, '01.01', 'Forma de madeira', 'm2', 'R')")};

// Planned and realized quantities of a day, typed in turn into the twelve working days.
const QString plannedDays[] = {QStringLiteral("1.250"), QStringLiteral("37,50"),
                               QStringLiteral("0,893")};
const QString realizedDays[] = {QStringLiteral("1.187,125"), QStringLiteral("36,875"),
                                QStringLiteral("0,912")};

QList<int> workingDays()
{
    QList<int> days;
    for (const int monday : {int(programming::monday), int(programming::monday2)}) {
        for (int day = monday; day < monday + 6; ++day)
            days << day;
    }
    return days;
}

} // namespace

// Figures typed key by key into the sheets, on a laptop's screen at the window's own size and
// maximised: the quantities the row formulas compute and the days typed, with their sums, read
// whole in the rows' own font as drawn, each column brought into view as a user scrolls to it,
// and the file holds them as computed or typed.
class TypedFiguresTest : public QObject {
    Q_OBJECT
  private slots:
    void computedQuantitiesReadWhole_data();
    void computedQuantitiesReadWhole();
    void dayQuantitiesReadWhole_data();
    void dayQuantitiesReadWhole();
    void typedDaysLeaveEveryColumnInView_data();
    void typedDaysLeaveEveryColumnInView();
};

void TypedFiguresTest::computedQuantitiesReadWhole_data()
{
    addWindowSizes();
}

// "28,35%" typed as the row's share: "Quantid.", "Acumulado (Q)" and the balance "A medir (Q)"
// show three decimals at most, the file keeps every decimal.
void TypedFiguresTest::computedQuantitiesReadWhole()
{
    QFETCH(bool, maximised);
    SuiteRun suite(
        {{percentageFile,
          QStringLiteral("sistema/medicao.kvt"),
          {percentageRows, QStringLiteral("UPDATE Dados SET TotalMedido = 1234567.89")}}});
    QVERIFY(suite.isValid());
    QWidget* window = suite.show(shell::kinds::PercentageSheet)->window();
    QVERIFY(QTest::qWaitForWindowExposed(window));
    auto* grid = window->findChild<DataGrid*>(QStringLiteral("TDBGrid1"));
    QVERIFY(grid);
    const int row = rowHolding(*grid, sheet::item, QStringLiteral("1.2"));
    QVERIFY(row >= 0);
    typeIntoCell(*grid, sheet::thisMeasurement, row, sheet::medperc, typedShare);
    GridDriver::clickCell(*grid, sheet::description, 0, sheet::item); // the row is written
    if (maximised)
        window->showMaximized();
    settle();

    const double measured = contractQuantity * share;
    const QString path = suite.path(percentageFile);
    const QString ofRow = QStringLiteral(" FROM med WHERE item = '1.2'");
    QCOMPARE(querySingle(path, QStringLiteral("SELECT medq") + ofRow).toDouble(), measured);
    const struct {
        int section;
        int column;
        double figure;
    } computed[] = {
        {sheet::history, sheet::amedirq, contractQuantity - measuredBefore},
        {sheet::thisMeasurement, sheet::medq, measured},
        {sheet::thisMeasurement, sheet::acumulq, measuredBefore + measured},
        {sheet::balance, sheet::saldoq, contractQuantity - (measuredBefore + measured)},
    };
    QStringList faults;
    for (const auto& [section, column, figure] : computed) {
        const QString expected = quantityShown(figure, false);
        const QString fault = figureReadFault(*grid, section, row, column, expected);
        if (!fault.isEmpty())
            faults << QStringLiteral("\"%1\" %2 for \"%3\"")
                          .arg(grid->column(column).caption, fault, expected);
    }
    suite.end();
    QVERIFY2(faults.isEmpty(), qPrintable(faults.join(u'\n')));
}

void TypedFiguresTest::dayQuantitiesReadWhole_data()
{
    addWindowSizes();
}

// A service's planned and realized quantities typed into the twelve working days of the
// fortnight: each day shows as typed, "1.187,125" too, and "Soma" their sum in the days' form.
void TypedFiguresTest::dayQuantitiesReadWhole()
{
    QFETCH(bool, maximised);
    SuiteRun suite({{programmingFile, QStringLiteral("sistema/programacao.kvt"), serviceRows}});
    QVERIFY(suite.isValid());
    QWidget* window = suite.show(shell::kinds::Programming)->window();
    QVERIFY(QTest::qWaitForWindowExposed(window));
    auto* grid = window->findChild<DataGrid*>(QStringLiteral("TDBGrid1"));
    QVERIFY(grid);
    struct Kind {
        QString kind;
        const QString* typed;
    };
    const Kind kinds[] = {{QStringLiteral("P"), plannedDays}, {QStringLiteral("R"), realizedDays}};
    const QList<int> days = workingDays();
    for (const Kind& kind : kinds) {
        const int row = rowHolding(*grid, programming::kind, kind.kind);
        QVERIFY(row >= 0);
        for (int day = 0; day < days.size(); ++day)
            typeIntoCell(*grid, 0, row, days[day], kind.typed[day % 3]);
    }
    GridDriver::clickCell(*grid, 0, 0, programming::item); // the last row is written
    if (maximised)
        window->showMaximized();
    settle();

    QStringList faults;
    for (const Kind& kind : kinds) {
        const int row = rowHolding(*grid, programming::kind, kind.kind);
        double sum = 0;
        for (int day = 0; day < days.size(); ++day) {
            const QString& typed = kind.typed[day % 3];
            sum += typedFigure(typed);
            const QString fault = figureReadFault(*grid, 0, row, days[day], typed);
            if (!fault.isEmpty())
                faults << QStringLiteral("%1 \"%2\" %3 for \"%4\"")
                              .arg(kind.kind, grid->column(days[day]).caption, fault, typed);
        }
        const QString total = quantityShown(sum, true);
        const QString fault = figureReadFault(*grid, 0, row, programming::daySum, total);
        if (!fault.isEmpty())
            faults << QStringLiteral("%1 \"Soma\" %2 for \"%3\"").arg(kind.kind, fault, total);
        const QString stored =
            querySingle(suite.path(programmingFile),
                        QStringLiteral("SELECT seg FROM med WHERE Un = '%1'").arg(kind.kind))
                .toString();
        if (stored != kind.typed[0])
            faults << QStringLiteral("%1 Monday holds \"%2\"").arg(kind.kind, stored);
    }
    suite.end();
    QVERIFY2(faults.isEmpty(), qPrintable(faults.join(u'\n')));
}

void TypedFiguresTest::typedDaysLeaveEveryColumnInView_data()
{
    addWindowSizes();
}

// The planned row's Monday and Tuesday typed, each followed by Tab: the days widen to their
// figures and every column shown, "Observações" the last, still lies whole in the grid, its
// columns no wider together than the rows' room beside the record selectors.
void TypedFiguresTest::typedDaysLeaveEveryColumnInView()
{
    QFETCH(bool, maximised);
    SuiteRun suite({{programmingFile, QStringLiteral("sistema/programacao.kvt"), serviceRows}});
    QVERIFY(suite.isValid());
    QWidget* window = suite.show(shell::kinds::Programming)->window();
    QVERIFY(QTest::qWaitForWindowExposed(window));
    if (maximised)
        window->showMaximized();
    settle();
    auto* grid = window->findChild<DataGrid*>(QStringLiteral("TDBGrid1"));
    QVERIFY(grid);
    const int row = rowHolding(*grid, programming::kind, QStringLiteral("P"));
    QVERIFY(row >= 0);
    GridDriver::clickCell(*grid, 0, row, programming::monday);
    for (const QString& typed : {realizedDays[0], plannedDays[1]}) {
        typeIntoFocus(typed);
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    }
    settle();

    QTableView* rows = GridDriver::sectionTable(*grid, 0);
    const QHeaderView& header = *rows->horizontalHeader();
    QStringList faults;
    int columns = 0;
    for (int column = 0; column < programming::columnCount; ++column) {
        if (header.isSectionHidden(column))
            continue;
        columns += header.sectionSize(column);
        if (columnInView(*rows, column) != InView::Whole)
            faults << QStringLiteral("\"%1\" not whole in view").arg(grid->column(column).caption);
    }
    if (columns > rows->viewport()->width())
        faults << QStringLiteral("columns %1 px wide in %2 px")
                      .arg(columns)
                      .arg(rows->viewport()->width());
    if (rows->horizontalScrollBar()->maximum() > 0)
        faults << QStringLiteral("the rows scroll sideways");
    suite.end();
    QVERIFY2(faults.isEmpty(), qPrintable(faults.join(u'\n')));
}

} // namespace tst_typed_figures

SERVENTA_TEST_WIDGETS_MAIN(tst_typed_figures, TypedFiguresTest)
#include "tst_typed_figures.moc"
