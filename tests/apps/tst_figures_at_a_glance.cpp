#include "DrawnText.h"
#include "FiguresRead.h"
#include "GridDriver.h"
#include "ProgramsOnFiles.h"
#include "TestMain.h"
#include "files/ControlFile.h"
#include "files/MeasurementFile.h"
#include "files/ProgrammingFile.h"
#include "platform/grid/DataGrid.h"
#include "shell/WindowKinds.h"

#include <QApplication>
#include <QHeaderView>
#include <QLocale>
#include <QPointer>
#include <QScrollArea>
#include <QScrollBar>
#include <QTabBar>
#include <QTableView>
#include <QTest>

#include <algorithm>
#include <optional>

namespace tst_figures_at_a_glance {

using namespace runfiles;
namespace sheet = files::measurementFile;
using platform::grid::DataGrid;
using platform::grid::GridColumn;
namespace control = files::controlFile;
namespace programming = files::programmingFile;

namespace {

// A public works contract of R$ 1.234.567,89: unit prices from R$ 12,34 to R$ 98.765,43,
// quantities from 0,001 to 12.345,678, a share of 100%; a title row above the services.
struct Service {
    const char* item;
    const char* code;
    const char* name;
    const char* unit;
    // prunit, qcontrato, vcontrato, medidoq, medidov, amedirq, amedirr, medq, medperc, medv,
    // acumulq, acumulv, saldop, saldoq, saldov
    double figures[15];
};

const Service services[] = {
    {"1.1",
     "01.01",
     "Forma de madeira",
     "m2",
     {12.34, 12345.678, 152345.67, 2469.136, 30469.14, 9876.542, 121876.53, 2469.136, 0.2, 30469.14,
      4938.272, 60938.28, 0.6, 7407.406, 91407.39}},
    {"1.2",
     "01.02",
     "Concreto usinado fck 30 MPa",
     "m3",
     {98765.43, 10.95, 1081481.46, 2.19, 216296.29, 8.76, 865185.17, 1.095, 0.1, 108148.15, 3.285,
      324444.44, 0.7, 7.665, 757037.02}},
    {"1.3",
     "01.03",
     "Chumbador",
     "un",
     {5000, 0.001, 5, 0, 0, 0.001, 5, 0.001, 1, 5, 0.001, 5, 0, 0, 0}},
    {"1.4",
     "01.04",
     "Mobilização",
     "vb",
     {735.76, 1, 735.76, 1, 735.76, 0, 0, 0, 0, 0, 1, 735.76, 0, 0, 0}},
};
constexpr int firstServiceRow = 1; // below the title row

// The columns of the figures, in the order of Service::figures.
const int figureColumns[] = {sheet::prunit,  sheet::qcontrato, sheet::vcontrato, sheet::medidoq,
                             sheet::medidov, sheet::amedirq,   sheet::amedirr,   sheet::medq,
                             sheet::medperc, sheet::medv,      sheet::acumulq,   sheet::acumulv,
                             sheet::saldop,  sheet::saldoq,    sheet::saldov};
const QList<int> moneyColumns = {sheet::prunit, sheet::vcontrato, sheet::medidov, sheet::amedirr,
                                 sheet::medv,   sheet::acumulv,   sheet::saldov};
const QList<int> shareColumns = {sheet::medperc, sheet::saldop};

QString contractRows()
{
    QStringList values = {QStringLiteral("('1', '01.00', 'ESTRUTURA', 'Etapa_', NULL, NULL, NULL, "
                                         "NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, "
                                         "NULL, NULL, NULL)")};
    for (const Service& service : services) {
        QStringList row = {
            quoted(QString::fromUtf8(service.item)), quoted(QString::fromUtf8(service.code)),
            quoted(QString::fromUtf8(service.name)), quoted(QString::fromUtf8(service.unit))};
        for (const double figure : service.figures)
            row << QString::number(figure, 'f', 3);
        values << QStringLiteral("(%1)").arg(row.join(QStringLiteral(", ")));
    }
    return QStringLiteral("INSERT INTO med (item, cod, \"serviços\", un, prunit, qcontrato, "
                          "vcontrato, medidoq, medidov, amedirq, amedirr, medq, medperc, medv, "
                          "acumulq, acumulv, saldop, saldoq, saldov) VALUES ") +
           values.join(QStringLiteral(", "));
}

const QString contractHeader = QStringLiteral(
    "UPDATE Dados SET Obra = 'Escola Municipal', Empresa = 'Construtora Horizonte Ltda', "
    "TotalMedido = 1234567.89, data = '2024-03-05'");

// A quantity with its decimals and no thousands' points.
QString plainQuantity(double figure)
{
    QString quantity = QString::number(figure, 'f', 3);
    while (quantity.contains(u'.') && (quantity.endsWith(u'0') || quantity.endsWith(u'.')))
        quantity.chop(1);
    return quantity.replace(u'.', u',');
}

// A figure as a user reads it in the sheet: money with its symbol and cents, a share in percent
// (whole in the percentage sheet), a quantity with its decimals and no thousands' points.
QString shownFigure(int column, double figure, bool wholeShares)
{
    const QLocale brazil(QLocale::Portuguese, QLocale::Brazil);
    if (moneyColumns.contains(column))
        return QStringLiteral("R$ ") + brazil.toString(figure, 'f', 2);
    if (shareColumns.contains(column))
        return brazil.toString(figure * 100, 'f', wholeShares && column == sheet::medperc ? 0 : 2) +
               u'%';
    return plainQuantity(figure);
}

// Every figure of the column in the section, and its total, as painted: empty when each reads
// whole, as the test computes it.
QStringList figureFaults(const QList<DrawnText>& texts, DataGrid& grid, int section, int index,
                         bool wholeShares)
{
    const int column = figureColumns[index];
    QTableView* rows = GridDriver::sectionTable(grid, section);
    QStringList faults;
    double total = 0;
    for (int service = 0; service < int(std::size(services)); ++service) {
        const double figure = services[service].figures[index];
        total += figure;
        const int row = firstServiceRow + service;
        const QRect cell = rows->visualRect(rows->model()->index(row, column));
        const QString expected = shownFigure(column, figure, wholeShares);
        const QString painted = paintedIn(texts, *rows->viewport(), cell);
        if (painted != expected)
            faults << QStringLiteral("\"%1\" row %2 shows \"%3\" for \"%4\"")
                          .arg(grid.column(column).caption)
                          .arg(row)
                          .arg(painted, expected);
    }
    if (!moneyColumns.contains(column) || column == sheet::prunit) // prices are not added up
        return faults;
    auto* footer = grid.findChild<QWidget*>(QStringLiteral("section%1").arg(section))
                       ->findChild<QWidget*>(QStringLiteral("footer"));
    const QRect cell = rows->visualRect(rows->model()->index(0, column));
    const QRect under(footer->mapFromGlobal(rows->viewport()->mapToGlobal(cell.topLeft())).x(), 0,
                      cell.width(), footer->height());
    const QString expected = shownFigure(column, total, wholeShares);
    const QString painted = paintedIn(texts, *footer, under);
    if (painted != expected)
        faults << QStringLiteral("\"%1\" total shows \"%2\" for \"%3\"")
                      .arg(grid.column(column).caption, painted, expected);
    return faults;
}

// The contract's control: the planned row of two of its services, a value and a quantity in each
// of its first two periods.
struct Activity {
    const char* item;
    const char* name;
    const char* unit;
    double price;
    double value;
    double quantities[2];
    double values[2];
};

const Activity activities[] = {
    {"01.01",
     "Forma de madeira",
     "m2",
     12.34,
     152345.67,
     {2469.136, 9876.542},
     {30469.14, 121876.53}},
    {"01.02", "Concreto usinado", "m3", 98765.43, 1081481.46, {2.19, 8.76}, {216296.29, 865185.17}},
};
constexpr int firstActivityRow = 1; // below the title row

QString activityRows()
{
    QStringList values = {QStringLiteral("(1, '01', 'Estrutura', NULL, NULL, NULL, '_', NULL, "
                                         "NULL, NULL, NULL)")};
    int index = 2;
    for (const Activity& activity : activities)
        values << QStringLiteral("(%1, '%2', '%3', '%4', %5, %6, 'P', %7, %8, %9, %10)")
                      .arg(index++)
                      .arg(QString::fromUtf8(activity.item), QString::fromUtf8(activity.name),
                           QString::fromUtf8(activity.unit))
                      .arg(activity.price, 0, 'f', 2)
                      .arg(activity.value, 0, 'f', 2)
                      .arg(activity.quantities[0], 0, 'f', 3)
                      .arg(activity.values[0], 0, 'f', 2)
                      .arg(activity.quantities[1], 0, 'f', 3)
                      .arg(activity.values[1], 0, 'f', 2);
    return QStringLiteral("INSERT INTO med (i, Item, \"Serviços\", um, prunit, QuantTotal, Un, "
                          "q1, v1, q2, v2) VALUES ") +
           values.join(QStringLiteral(", "));
}

// The contract's files for every window: its measurement in both sheets, its control and
// programming sheets, its documents' register and the contracts file holding it.
QList<FileOfKind> contractFiles()
{
    const QString measurement = QStringLiteral("sistema/medicao.kvt");
    const QString activityHeader = QStringLiteral(
        "UPDATE Dados SET Obra = 'Escola Municipal', dataini = '2024-03-04', data = NULL, "
        "dataterm = NULL, TotalMedido = 1234567.89");
    return {
        {quantityFile, measurement, {contractRows(), contractHeader}},
        {percentageFile, measurement, {contractRows(), contractHeader}},
        {controlFile,
         QStringLiteral("sistema/medic.kvt"),
         {QStringLiteral("DELETE FROM med"), activityHeader, activityRows()}},
        {programmingFile,
         QStringLiteral("sistema/programacao.kvt"),
         {QStringLiteral("DELETE FROM med"), activityHeader,
          QStringLiteral("INSERT INTO med (i, Item, \"Serviços\", um, QuantTotal, Un, seg, ter, "
                         "qua) VALUES (1, '01', 'Estrutura', NULL, NULL, '_', NULL, NULL, NULL), "
                         "(2, '01.01', 'Forma de madeira', 'm2', 12345.678, 'P', '150', '2', "
                         "'12,5')")}},
        {registerFile,
         QStringLiteral("Bancos_Dados/000.mdb"),
         {QStringLiteral("INSERT INTO Docs (setor, grupo, codigo, titulodoc, datadoc, numcopias) "
                         "VALUES ('Obras', 'Estrutura', 'E-1', 'Planta de formas', '2024-03-05', "
                         "3)")}},
        {otherRegisterFile, QStringLiteral("Bancos_Dados/000.mdb"), {}},
        {contractsFile,
         {},
         {QStringLiteral("INSERT INTO contrato (nrordem, empresa, nrcontr, valor, data, prazo, "
                         "cidade, ano, objeto) VALUES (1, 'Construtora Horizonte Ltda', "
                         "'CT-12/2024', 1234567.89, '2024-03-05', 9999, 'Mariana', '2024', "
                         "'Escola Municipal')"),
          QStringLiteral("INSERT INTO med (nrcontr, empresa, nr, ref, data, valor) VALUES "
                         "('CT-12/2024', 'Construtora Horizonte Ltda', '1', 'Mar/2024', "
                         "'2024-03-31', 247501.19)")}},
    };
}

// The contract's file of one window alone.
QList<FileOfKind> contractFile(const QString& path)
{
    QList<FileOfKind> files = contractFiles();
    files.removeIf([&path](const FileOfKind& file) { return file.path != path; });
    return files;
}

const QLocale brazil(QLocale::Portuguese, QLocale::Brazil);

QString money(double figure)
{
    return brazil.toString(figure, 'f', 2);
}

// With its thousands' points and every decimal it has.
QString quantity(double figure)
{
    return brazil.toString(figure, 'f', QLocale::FloatingPointShortest);
}

// An amount of the control sheet's rows as a user reads it; empty where the row holds none.
QString controlCell(int row, int column)
{
    const int activity = row - firstActivityRow;
    if (activity < 0 || activity >= int(std::size(activities)))
        return {};
    const Activity& shown = activities[activity];
    if (column == control::unitPrice)
        return money(shown.price);
    if (column == control::valueTotal)
        return money(shown.value);
    for (int period = 1; period <= 2; ++period) {
        if (column == control::quantityColumn(period))
            return quantity(shown.quantities[period - 1]);
        if (column == control::valueColumn(period))
            return money(shown.values[period - 1]);
    }
    return {};
}

// A control sheet's total after "Totalizar": the planned one (the totals grid's heading) over
// a period's value column or over "Valor Total" for all periods; the realized one (its footer),
// nothing realized.
QString controlTotal(int column, bool planned)
{
    bool totalled = column == control::valueTotal;
    for (int period = 1; period <= control::periodCount; ++period)
        totalled = totalled || column == control::valueColumn(period);
    double sum = 0;
    for (int period = 1; period <= 2; ++period) {
        for (const Activity& activity : activities) {
            if (column == control::valueTotal || column == control::valueColumn(period))
                sum += activity.values[period - 1];
        }
    }
    return totalled ? money(planned ? sum : 0) : QString();
}

// The given name of the widget or of the nearest widget around it that has one.
QString namedAround(const QWidget& widget)
{
    const QWidget* named = &widget;
    while (named->parentWidget() &&
           (named->objectName().isEmpty() || named->objectName().startsWith(QLatin1String("qt_"))))
        named = named->parentWidget();
    return named->objectName();
}

} // namespace

// A real contract's measurement in either sheet, its totals made with "Σ", on a laptop's and on
// a desktop's screen (CTest runs it on both), without scrolling or resting the pointer anywhere:
// every figure column a section shows is whole in view, each figure and total painted whole.
// At the window's own size a column that does not fit is out of view, reached by scrolling its
// section; maximised on a laptop this measurement's figures and the balance show, and on a
// desktop every column of every section.
class FiguresAtAGlanceTest : public QObject {
    Q_OBJECT
  private slots:
    void measurementFiguresReadWhole_data();
    void measurementFiguresReadWhole();
    void contractsTotalReadsWhole_data();
    void contractsTotalReadsWhole();
    void recordPanelsReadWhole_data();
    void recordPanelsReadWhole();
    void noWindowMarksAContractsFigure_data();
    void noWindowMarksAContractsFigure();
    void controlFiguresReadWhole_data();
    void controlFiguresReadWhole();
    void programmingFiguresReadWhole_data();
    void programmingFiguresReadWhole();
    void draggedWidthIsKeptAcrossAReopen_data();
    void draggedWidthIsKeptAcrossAReopen();
};

void FiguresAtAGlanceTest::measurementFiguresReadWhole_data()
{
    QTest::addColumn<QString>("window");
    QTest::addColumn<bool>("maximised");
    for (const QString& window : {shell::kinds::QuantitySheet, shell::kinds::PercentageSheet}) {
        QTest::addRow("%s", qPrintable(window)) << window << false;
        QTest::addRow("%s maximised", qPrintable(window)) << window << true;
    }
}

void FiguresAtAGlanceTest::measurementFiguresReadWhole()
{
    QFETCH(QString, window);
    QFETCH(bool, maximised);
    const bool percentage = window == shell::kinds::PercentageSheet;
    const QString file = percentage ? percentageFile : quantityFile;
    SuiteRun suite(
        {{file, QStringLiteral("sistema/medicao.kvt"), {contractRows(), contractHeader}}});
    QVERIFY(suite.isValid());
    QWidget* sheetWindow = suite.show(window)->window();
    QVERIFY(QTest::qWaitForWindowExposed(sheetWindow));
    runCommand(*sheetWindow, QStringLiteral("SSCommand5"));
    if (maximised)
        sheetWindow->showMaximized();
    settle();
    auto* grid = sheetWindow->findChild<DataGrid*>(QStringLiteral("TDBGrid1"));
    QVERIFY(grid);

    QList<int> mustShow;
    if (maximised && onWideScreen()) {
        for (int column = 0; column < sheet::columnCount; ++column)
            mustShow << column;
    } else if (maximised) {
        mustShow = {sheet::vcontrato, sheet::medq, sheet::medperc, sheet::medv, sheet::saldov};
    }
    const QList<DrawnText> texts = drawnTexts(*sheetWindow);
    QStringList faults;
    for (int section = 0; section < sheet::sectionCount; ++section) {
        QTableView* rows = GridDriver::sectionTable(*grid, section);
        for (int column = 0; column < sheet::columnCount; ++column) {
            const InView inView = columnInView(*rows, column);
            if (sheet::homeSection(column) == section && mustShow.contains(column) &&
                inView != InView::Whole)
                faults << QStringLiteral("\"%1\" is not whole in view")
                              .arg(grid->column(column).caption);
            const int* figure =
                std::find(std::begin(figureColumns), std::end(figureColumns), column);
            if (figure == std::end(figureColumns) || inView == InView::Not)
                continue;
            if (inView == InView::Partly)
                faults
                    << QStringLiteral("\"%1\" is partly in view").arg(grid->column(column).caption);
            else
                faults << figureFaults(texts, *grid, section,
                                       int(figure - std::begin(figureColumns)), percentage);
        }
    }
    suite.end();
    QVERIFY2(faults.isEmpty(), qPrintable(faults.join(u'\n')));
}

void FiguresAtAGlanceTest::controlFiguresReadWhole_data()
{
    addWindowSizes();
}

// The contract's control after "Totalizar", its twelve months shown: the description where the
// scrolling area starts, and each month as the user brings its column group to the area's left
// edge with the scroll bar, shows every number column whole in its group and in the area's view,
// each amount of the rows, each planned total (the totals grid's heading) and each realized total
// (its footer) painted whole; no group keeps room its columns leave blank, so the area shows as
// many months as it holds.
void FiguresAtAGlanceTest::controlFiguresReadWhole()
{
    QFETCH(bool, maximised);
    SuiteRun suite(contractFile(controlFile));
    QVERIFY(suite.isValid());
    QWidget* window = suite.show(shell::kinds::MeasurementControl)->window();
    QVERIFY(QTest::qWaitForWindowExposed(window));
    runCommand(*window, QStringLiteral("SSCommand5"));
    if (maximised)
        window->showMaximized();
    settle();
    auto* rows = window->findChild<DataGrid*>(QStringLiteral("TDBGrid1"));
    auto* totals = window->findChild<DataGrid*>(QStringLiteral("TDBGrid2"));
    auto* area = window->findChild<QScrollArea*>(QStringLiteral("SSScroll1"));
    QVERIFY(rows && totals && area);

    QStringList faults;
    int groupsShown = 0;
    for (int group = 0; group < rows->sectionCount(); ++group) {
        QTableView* table = GridDriver::sectionTable(*rows, group);
        if (!table->isVisible())
            continue;
        ++groupsShown;
        // No room left blank in a group pushes the months after it out of view.
        if (table->viewport()->width() != table->horizontalHeader()->length())
            faults << QStringLiteral("\"%1\" is %2 wide for columns of %3")
                          .arg(rows->sectionCaption(group))
                          .arg(table->viewport()->width())
                          .arg(table->horizontalHeader()->length());
        area->horizontalScrollBar()->setValue(table->mapTo(area->widget(), QPoint()).x());
        settle();
        const QList<DrawnText> texts = drawnTexts(*window);
        QHeaderView* planned = GridDriver::sectionTable(*totals, group)->horizontalHeader();
        auto* realized = totals->findChild<QWidget*>(QStringLiteral("section%1").arg(group))
                             ->findChild<QWidget*>(QStringLiteral("footer"));
        for (int column = 0; column < control::columnCount; ++column) {
            if (!rows->isColumnVisible(column, group) ||
                rows->column(column).holds == GridColumn::Holds::Anything)
                continue;
            const QString caption =
                QStringLiteral("\"%1\" of \"%2\"")
                    .arg(rows->column(column).caption, rows->sectionCaption(group));
            const QRect cell = table->visualRect(table->model()->index(0, column));
            const QRect inArea(table->viewport()->mapTo(area->viewport(), cell.topLeft()),
                               cell.size());
            if (columnInView(*table, column) != InView::Whole ||
                !area->viewport()->rect().contains(inArea)) {
                faults << caption + QStringLiteral(" is not whole in view");
                continue;
            }
            for (int row = 0; row < firstActivityRow + int(std::size(activities)); ++row) {
                const QString painted =
                    paintedIn(texts, *table->viewport(),
                              table->visualRect(table->model()->index(row, column)));
                if (painted != controlCell(row, column))
                    faults << QStringLiteral("%1 row %2 shows \"%3\" for \"%4\"")
                                  .arg(caption)
                                  .arg(row)
                                  .arg(painted, controlCell(row, column));
            }
            const QRect heading(planned->sectionViewportPosition(column), 0,
                                planned->sectionSize(column), planned->height());
            const QRect footer(
                realized->mapFromGlobal(planned->viewport()->mapToGlobal(heading.topLeft())).x(), 0,
                heading.width(), realized->height());
            const QString totalsPainted[] = {paintedIn(texts, *planned->viewport(), heading),
                                             paintedIn(texts, *realized, footer)};
            for (const bool isPlanned : {true, false}) {
                const QString expected = controlTotal(column, isPlanned);
                if (totalsPainted[isPlanned ? 0 : 1] != expected)
                    faults << QStringLiteral("%1 %2 total shows \"%3\" for \"%4\"")
                                  .arg(caption,
                                       isPlanned ? QStringLiteral("planned")
                                                 : QStringLiteral("realized"),
                                       totalsPainted[isPlanned ? 0 : 1], expected);
            }
        }
    }
    suite.end();
    QCOMPARE(groupsShown, 14); // the description, twelve months and the notes
    QVERIFY2(faults.isEmpty(), qPrintable(faults.join(u'\n')));
}

void FiguresAtAGlanceTest::programmingFiguresReadWhole_data()
{
    addWindowSizes();
}

// The contract's programming, the fortnight in view: "Soma" and every day show whole without
// scrolling, each day's quantity and the sum painted whole; maximised on a desktop, every column.
void FiguresAtAGlanceTest::programmingFiguresReadWhole()
{
    QFETCH(bool, maximised);
    SuiteRun suite(contractFile(programmingFile));
    QVERIFY(suite.isValid());
    QWidget* window = suite.show(shell::kinds::Programming)->window();
    QVERIFY(QTest::qWaitForWindowExposed(window));
    if (maximised)
        window->showMaximized();
    settle();
    auto* grid = window->findChild<DataGrid*>(QStringLiteral("TDBGrid1"));
    QVERIFY(grid);
    QTableView* table = GridDriver::sectionTable(*grid, 0);
    QList<int> mustShow = {programming::daySum};
    for (int day = programming::firstDay; day <= programming::lastDay; ++day)
        mustShow << day;
    if (maximised && onWideScreen()) {
        for (int column = programming::item; column < programming::columnCount; ++column)
            mustShow << column;
    }
    const QList<DrawnText> texts = drawnTexts(*window);
    QStringList faults;
    for (const int column : mustShow) {
        if (grid->isColumnVisible(column) && columnInView(*table, column) != InView::Whole)
            faults << QStringLiteral("\"%1\" (column %2) is not whole in view")
                          .arg(grid->column(column).caption)
                          .arg(column);
    }
    // The service's planned row under the title row.
    const int row = 1;
    const QPair<int, QString> figures[] = {{programming::daySum, quantity(12345.678)},
                                           {programming::monday, QStringLiteral("150")},
                                           {programming::monday + 1, QStringLiteral("2")},
                                           {programming::monday + 2, QStringLiteral("12,5")}};
    for (const auto& [column, expected] : figures) {
        const QString painted = paintedIn(texts, *table->viewport(),
                                          table->visualRect(table->model()->index(row, column)));
        if (painted != expected)
            faults << QStringLiteral("\"%1\" shows \"%2\" for \"%3\"")
                          .arg(grid->column(column).caption, painted, expected);
    }
    suite.end();
    QVERIFY2(faults.isEmpty(), qPrintable(faults.join(u'\n')));
}

void FiguresAtAGlanceTest::contractsTotalReadsWhole_data()
{
    addWindowSizes();
}

// Two contracts of R$ 123.456.789,01 in all: "Total dos Contratos" grows into the room beside it
// and shows the whole total.
void FiguresAtAGlanceTest::contractsTotalReadsWhole()
{
    QFETCH(bool, maximised);
    const double values[] = {98765432.10, 24691356.91};
    SuiteRun suite({{contractsFile,
                     {},
                     {QStringLiteral("INSERT INTO contrato (nrordem, empresa, nrcontr, valor, "
                                     "data, prazo, cidade, ano, objeto) VALUES "
                                     "(1, 'Alfa Obras Ltda', 'CT-1/2024', %1, '2024-03-05', 9999, "
                                     "'Mariana', '2024', 'Escola'), "
                                     "(2, 'Beta Engenharia', 'CT-2/2024', %2, '2024-04-01', 9999, "
                                     "'Ouro Preto', '2024', 'Hospital')")
                          .arg(values[0], 0, 'f', 2)
                          .arg(values[1], 0, 'f', 2)}}});
    QVERIFY(suite.isValid());
    QWidget* window = suite.show(shell::kinds::Contracts)->window();
    QVERIFY(QTest::qWaitForWindowExposed(window));
    if (maximised)
        window->showMaximized();
    settle();
    QTabBar* tabs = window->findChild<QTabBar*>();
    QVERIFY(tabs);
    const int sheetTab = 1; // "&Cadastro"
    QTest::mouseClick(tabs, Qt::LeftButton, {}, tabs->tabRect(sheetTab).center());
    settle();
    auto* panel = window->findChild<QWidget*>(QStringLiteral("SSPanel3"));
    QVERIFY(panel);
    const QLocale brazil(QLocale::Portuguese, QLocale::Brazil);
    const QString expected = brazil.toString(values[0] + values[1], 'f', 2);
    const QString painted = paintedIn(drawnTexts(*window), *panel, panel->rect());
    suite.end();
    QCOMPARE(painted, expected);
}

void FiguresAtAGlanceTest::noWindowMarksAContractsFigure_data()
{
    QTest::addColumn<QString>("window");
    for (const QString& window : SuiteRun::windows())
        QTest::newRow(qPrintable(window)) << window;
}

// Every window of the suite on the files of the same contract, at its own size and maximised,
// shows no figure as "###": each is within what the window makes room for.
void FiguresAtAGlanceTest::noWindowMarksAContractsFigure()
{
    QFETCH(QString, window);
    SuiteRun suite(contractFiles());
    QVERIFY(suite.isValid());
    QWidget* shown = suite.show(window);
    QVERIFY(shown);
    shown = shown->window();
    QVERIFY(QTest::qWaitForWindowExposed(shown));
    QStringList marks;
    for (const bool maximised : {false, true}) {
        if (maximised)
            shown->showMaximized();
        settle();
        for (const DrawnText& drawn : drawnTexts(*shown)) {
            if (drawn.visible.contains(QStringLiteral("###")) && drawn.widget)
                marks << QStringLiteral("%1%2").arg(namedAround(*drawn.widget),
                                                    maximised ? QStringLiteral(", maximised")
                                                              : QString());
        }
    }
    suite.end();
    QVERIFY2(marks.isEmpty(), qPrintable(marks.join(u'\n')));
}

void FiguresAtAGlanceTest::draggedWidthIsKeptAcrossAReopen_data()
{
    QTest::addColumn<QString>("window");
    QTest::addColumn<QString>("other"); // a window of the same grid that keeps its own widths
    QTest::addColumn<int>("section");
    QTest::addColumn<int>("column");
    QTest::newRow("Valor Contrato") << shell::kinds::QuantitySheet << shell::kinds::PercentageSheet
                                    << int(sheet::history) << int(sheet::vcontrato);
    QTest::newRow("Un of the programming sheet")
        << shell::kinds::Programming << QString() << 0 << int(files::programmingFile::unit);
    QTest::newRow("a day of the programming sheet")
        << shell::kinds::Programming << QString() << 0 << int(files::programmingFile::monday);
    QTest::newRow("a month's Total of the control sheet")
        << shell::kinds::MeasurementControl << QString() << 1 << int(control::valueColumn(1));
    QTest::newRow("Número of the documents sheet")
        << shell::kinds::DocumentsSheet << QString() << 1 << 3;
}

namespace {

// The columns a section shows whole in its view.
QList<int> wholeInView(DataGrid& grid, int section)
{
    QList<int> whole;
    for (int column = 0; column < grid.columnCount(); ++column) {
        if (grid.isColumnVisible(column, section) &&
            columnInView(*GridDriver::sectionTable(grid, section), column) == InView::Whole)
            whole << column;
    }
    return whole;
}

} // namespace

// A column widened by dragging its heading's right edge shows so at once, every column its
// section showed whole still whole in view, the section or its text giving the room; the window
// maximised and given back its size, then closed by its close box and opened again, shows the
// column as wide as the user left it and every one of those columns whole, and the control
// sheet's totals under it as wide; a window of the same kind of grid keeps its own.
void FiguresAtAGlanceTest::draggedWidthIsKeptAcrossAReopen()
{
    QFETCH(QString, window);
    QFETCH(QString, other);
    QFETCH(int, section);
    QFETCH(int, column);
    const QString measurement = QStringLiteral("sistema/medicao.kvt");
    SuiteRun suite({{quantityFile, measurement, {contractRows()}},
                    {percentageFile, measurement, {contractRows()}},
                    {programmingFile, QStringLiteral("sistema/programacao.kvt"), {}},
                    {controlFile, QStringLiteral("sistema/medic.kvt"), {}},
                    registerWithTwoDocuments()});
    QVERIFY(suite.isValid());
    const auto gridOf = [&suite](const QString& kind) {
        QWidget* shown = suite.show(kind)->window();
        return shown->findChild<DataGrid*>(QStringLiteral("TDBGrid1"));
    };
    DataGrid* grid = gridOf(window);
    QVERIFY(grid);
    QVERIFY(QTest::qWaitForWindowExposed(grid->window()));
    const int designed = grid->columnWidth(column, section);
    const int othersOwn = other.isEmpty() ? 0 : gridOf(other)->columnWidth(column, section);
    settle();
    const QList<int> shownWhole = wholeInView(*grid, section);
    QVERIFY(shownWhole.contains(column));

    QHeaderView* header = GridDriver::sectionTable(*grid, section)->horizontalHeader();
    const int edge = header->sectionViewportPosition(column) + header->sectionSize(column) - 1;
    const int middle = header->height() / 2;
    constexpr int widened = 45;
    QTest::mouseMove(header->viewport(), QPoint(edge, middle));
    QTest::mousePress(header->viewport(), Qt::LeftButton, {}, QPoint(edge, middle));
    QTest::mouseMove(header->viewport(), QPoint(edge + widened, middle));
    QTest::mouseRelease(header->viewport(), Qt::LeftButton, {}, QPoint(edge + widened, middle));
    QCOMPARE(grid->columnWidth(column, section), designed + widened);
    settle();
    QCOMPARE(wholeInView(*grid, section), shownWhole);
    for (const bool maximised : {true, false}) {
        if (maximised)
            grid->window()->showMaximized();
        else
            grid->window()->showNormal();
        settle();
        QCOMPARE(grid->columnWidth(column, section), designed + widened);
    }

    QPointer<QWidget> closed = grid->window();
    closed->close();
    QTRY_VERIFY(!closed);
    grid = gridOf(window);
    QVERIFY(grid);
    QCOMPARE(grid->columnWidth(column, section), designed + widened);
    settle();
    QCOMPARE(wholeInView(*grid, section), shownWhole);
    if (auto* totals = grid->window()->findChild<DataGrid*>(QStringLiteral("TDBGrid2"))) {
        QCOMPARE(totals->columnWidth(column, section), designed + widened);
        QCOMPARE(GridDriver::sectionTable(*totals, section)->width(),
                 GridDriver::sectionTable(*grid, section)->width());
    }
    if (!other.isEmpty())
        QCOMPARE(gridOf(other)->columnWidth(column, section), othersOwn);
    suite.end();
}

void FiguresAtAGlanceTest::recordPanelsReadWhole_data()
{
    QTest::addColumn<double>("figure");
    QTest::addColumn<bool>("maximised");
    for (const double figure : {123456789.01, 9999999.99}) {
        const QByteArray amount = QByteArray::number(figure, 'f', 2);
        QTest::addRow("%s at its own size", amount.constData()) << figure << false;
        QTest::addRow("%s maximised", amount.constData()) << figure << true;
    }
}

// A contract and its records whose totals are one large figure: "Total Contratado", "Saldo
// Contratado" and the value totals under the records of both tabs grow into the room beside
// them and show the whole figure in their own font, the measured share beside the
// measurements' total too.
void FiguresAtAGlanceTest::recordPanelsReadWhole()
{
    QFETCH(double, figure);
    QFETCH(bool, maximised);
    // In cents, so that every sum is exact: two addenda add the figure to the contract's value
    // and its one measurement takes the figure, so the balance is the figure again.
    const qint64 cents = qRound64(figure * 100);
    const auto money = [](qint64 amount) {
        return QStringLiteral("%1.%2").arg(amount / 100).arg(amount % 100, 2, 10, QChar(u'0'));
    };
    const QString value = money(cents);
    SuiteRun suite(
        {{contractsFile,
          {},
          {QStringLiteral("INSERT INTO contrato (nrordem, empresa, nrcontr, valor, data, prazo, "
                          "cidade, ano, objeto) VALUES (1, 'Alfa Obras Ltda', 'CT-1/2024', %1, "
                          "'2024-03-05', 9999, 'Mariana', '2024', 'Escola')")
               .arg(value),
           QStringLiteral(
               "INSERT INTO adt (nrcontr, empresa, nr, data, valor, ref, pr, obs) VALUES "
               "('CT-1/2024', 'Alfa Obras Ltda', '1', '2024-05-02', 0.01, 'A', 30, ''), "
               "('CT-1/2024', 'Alfa Obras Ltda', '2', '2024-06-03', %1, 'B', 60, '')")
               .arg(money(cents - 1)),
           QStringLiteral("INSERT INTO med (nrcontr, empresa, nr, ref, data, valor, obs) VALUES "
                          "('CT-1/2024', 'Alfa Obras Ltda', '1', 'M1', '2024-05-30', %1, '')")
               .arg(value)}}});
    QVERIFY(suite.isValid());
    QWidget* window = suite.show(shell::kinds::Contracts)->window();
    QVERIFY(QTest::qWaitForWindowExposed(window));
    if (maximised)
        window->showMaximized();
    settle();
    const QLocale brazil(QLocale::Portuguese, QLocale::Brazil);
    const QString whole = brazil.toString(double(cents) / 100, 'f', 2);
    QTabBar* tabs = window->findChild<QTabBar*>();
    QVERIFY(tabs);
    struct Panel {
        int tab;
        const char* name;
        QString shown;
    };
    const int addenda = 2; // "Aditamento&s"
    const int measurements = 3;
    const QList<Panel> panels = {
        {addenda, "SSPanel7", whole},      {addenda, "SSPanel9", whole},
        {addenda, "SSPanel2", whole},      {addenda, "SSPanel5", QStringLiteral("90")},
        {measurements, "SSPanel4", whole}, {measurements, "SSPanel8", whole},
        {measurements, "SSPanel1", whole}, {measurements, "SSPanel6", QStringLiteral("100,00%")}};
    QStringList faults;
    for (const Panel& panel : panels) {
        QTest::mouseClick(tabs, Qt::LeftButton, {}, tabs->tabRect(panel.tab).center());
        settle();
        auto* shownIn = window->findChild<QWidget*>(QString::fromLatin1(panel.name));
        QVERIFY(shownIn);
        const QString painted = paintedIn(drawnTexts(*window), *shownIn, shownIn->rect());
        if (painted != panel.shown)
            faults << QStringLiteral("%1 shows \"%2\" for \"%3\"")
                          .arg(QString::fromLatin1(panel.name), painted, panel.shown);
        for (const DrawnText& drawn : drawnTexts(*window))
            if (drawn.widget == shownIn && drawn.font.pointSizeF() != shownIn->font().pointSizeF())
                faults
                    << QStringLiteral("%1 is drawn smaller").arg(QString::fromLatin1(panel.name));
    }
    suite.end();
    QVERIFY2(faults.isEmpty(), qPrintable(faults.join(u'\n')));
}

} // namespace tst_figures_at_a_glance

SERVENTA_TEST_WIDGETS_MAIN(tst_figures_at_a_glance, FiguresAtAGlanceTest)
#include "tst_figures_at_a_glance.moc"
