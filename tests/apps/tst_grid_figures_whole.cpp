#include "DrawnText.h"
#include "FiguresRead.h"
#include "GridDriver.h"
#include "ProgramsOnFiles.h"
#include "TestMain.h"
#include "platform/grid/CellText.h"
#include "platform/grid/DataGrid.h"
#include "shell/WindowKinds.h"

#include <QApplication>
#include <QHash>
#include <QHeaderView>
#include <QTableView>
#include <QTest>

namespace tst_grid_figures_whole {

using namespace runfiles;
using platform::grid::DataGrid;

namespace {

// Figures from a billion down to a tenth of a cent in every kind of file a grid shows: money
// of R$ 1.234.567.890,12 and of R$ 0,001, quantities of 1.234.567.890,123 and of 0,001.
const QString measurementRows = QStringLiteral(
    "INSERT INTO med (item, cod, \"serviços\", un, prunit, qcontrato, vcontrato, medidoq, "
    "medidov, amedirq, amedirr, medq, medperc, medv, acumulq, acumulv, saldop, saldoq, saldov) "
    "VALUES "
    "('1', '01.00', 'ESTRUTURA', 'Etapa_', NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, "
    "NULL, NULL, NULL, NULL, NULL, NULL), "
    "('1.1', '01.01', 'Barragem', 'vb', 1234567890.12, 1, 1234567890.12, 0.25, 308641972.53, "
    "0.75, 925925917.59, 0.5, 0.5, 617283945.06, 0.75, 925925917.59, 0.25, 0.25, 308641972.53), "
    "('1.2', '01.02', 'Arruela', 'un', 0.001, 1234567890.123, 1234567.89, 0.001, 0.001, "
    "1234567890.122, 1234567.89, 1234567.891, 0.001, 1234.57, 1234567.892, 1234.57, 0.999, "
    "1234566655.231, 1233333.32)");
const QString measurementHeader =
    QStringLiteral("UPDATE Dados SET Obra = 'Barragem do Rio Claro', TotalMedido = 1235802458.01, "
                   "data = '2024-03-05'");
const QString activityHeader =
    QStringLiteral("UPDATE Dados SET Obra = 'Barragem do Rio Claro', dataini = '2024-03-04', "
                   "data = NULL, dataterm = NULL, TotalMedido = 1234567890.12");

QList<FileOfKind> billionFiles()
{
    const QStringList measurement = {measurementRows, measurementHeader};
    return {
        {quantityFile, QStringLiteral("sistema/medicao.kvt"), measurement},
        {percentageFile, QStringLiteral("sistema/medicao.kvt"), measurement},
        {controlFile,
         QStringLiteral("sistema/medic.kvt"),
         {QStringLiteral("DELETE FROM med"), activityHeader,
          QStringLiteral(
              "INSERT INTO med (i, Item, \"Serviços\", um, prunit, totss, QuantTotal, Un, q1, v1, "
              "q2, v2) VALUES (1, '01', 'Estrutura', NULL, NULL, NULL, NULL, '_', NULL, NULL, "
              "NULL, NULL), "
              "(2, '01.01', 'Barragem', 'vb', 1234567890.12, 1, 1234567890.12, 'P', 0.5, "
              "617283945.06, 0.5, 617283945.06), "
              "(3, '01.01', 'Barragem', 'vb', 1234567890.12, 1, 1234567890.12, 'R', 0.25, "
              "308641972.53, NULL, NULL), "
              "(4, '01.02', 'Arruela', 'un', 0.001, 1234567890.123, 1234567.89, 'P', "
              "1234567890.123, 1234567.89, 0.001, 0.001)")}},
        {programmingFile,
         QStringLiteral("sistema/programacao.kvt"),
         {QStringLiteral("DELETE FROM med"), activityHeader,
          QStringLiteral("INSERT INTO med (i, Item, \"Serviços\", um, QuantTotal, Un, seg, ter, "
                         "qua) VALUES (1, '01', 'Estrutura', NULL, NULL, '_', NULL, NULL, NULL), "
                         "(2, '01.01', 'Arruela', 'un', 1234567890.123, 'P', '0,001', "
                         "'1234567,891', '12,5')")}},
        {registerFile,
         QStringLiteral("Bancos_Dados/000.mdb"),
         {QStringLiteral("INSERT INTO Docs (setor, grupo, codigo, titulodoc, datadoc, numcopias) "
                         "VALUES ('Obras', 'Barragem', 'B-1', 'Planta do vertedouro', "
                         "'2024-03-05', 1234567890)")}},
        {otherRegisterFile, QStringLiteral("Bancos_Dados/000.mdb"), {}},
        {contractsFile,
         {},
         {QStringLiteral("INSERT INTO contrato (nrordem, empresa, nrcontr, valor, data, prazo, "
                         "cidade, ano, objeto) VALUES (1, 'Alfa Obras Ltda', 'CT-1/2024', "
                         "1234567890.12, '2024-03-05', 9999, 'Mariana', '2024', 'Barragem')"),
          QStringLiteral("INSERT INTO adt (nrcontr, empresa, nr, data, valor, ref, pr) VALUES "
                         "('CT-1/2024', 'Alfa Obras Ltda', '1', '2024-04-01', 1234567890.12, "
                         "'Reajuste', 9999), ('CT-1/2024', 'Alfa Obras Ltda', '2', '2024-05-01', "
                         "0.001, 'Arredondamento', 1)"),
          QStringLiteral("INSERT INTO med (nrcontr, empresa, nr, ref, data, valor) VALUES "
                         "('CT-1/2024', 'Alfa Obras Ltda', '1', 'Mar/2024', '2024-03-31', "
                         "1234567890.12), ('CT-1/2024', 'Alfa Obras Ltda', '2', 'Abr/2024', "
                         "'2024-04-30', 0.001)")}},
    };
}

// What a user does before reading a window's totals: "Totalizar" in the sheets that have it.
const QHash<QString, QString> totalsCommand = {
    {shell::kinds::QuantitySheet, QStringLiteral("SSCommand5")},
    {shell::kinds::PercentageSheet, QStringLiteral("SSCommand5")},
    {shell::kinds::MeasurementControl, QStringLiteral("SSCommand5")},
};

// Whether the whole of `rect`, in `widget`'s coordinates, is seen in its window: within the
// widget and every widget around it.
bool wholeInSight(const QWidget& widget, const QRect& rect)
{
    QRect seen = widget.rect();
    QPoint origin;
    for (const QWidget* child = &widget; !child->isWindow() && child->parentWidget();
         child = child->parentWidget()) {
        origin += child->pos();
        seen &= child->parentWidget()->rect().translated(-origin);
    }
    return seen.contains(rect);
}

// What keeps the figure `expected` from reading whole in `rect` of `widget`, drawn in the font
// `font`: empty when the painting shows it so.
QString readFault(const QList<DrawnText>& texts, QWidget& widget, const QRect& rect,
                  const QString& expected, const QFont& font)
{
    const QString painted = paintedIn(texts, widget, rect);
    if (painted != expected)
        return QStringLiteral("shows \"%1\"").arg(painted);
    for (const DrawnText& drawn : paintedWithin(texts, widget, rect)) {
        if (drawn.font.pointSizeF() < font.pointSizeF())
            return QStringLiteral("is drawn in %1 pt").arg(drawn.font.pointSizeF());
    }
    return {};
}

// Every figure a grid of the window shows in a cell or a footer whole in sight that does not read
// whole in the rows' own font.
QStringList figuresNotWhole(QWidget& window, const QString& where)
{
    settle();
    const QList<DrawnText> texts = drawnTexts(window);
    QStringList faults;
    for (DataGrid* grid : window.findChildren<DataGrid*>()) {
        if (!grid->isVisible())
            continue;
        for (int section = 0; section < grid->sectionCount(); ++section) {
            QTableView* rows = GridDriver::sectionTable(*grid, section);
            if (!rows || !rows->isVisible())
                continue;
            QWidget* footer = rows->parentWidget()->findChild<QWidget*>(QStringLiteral("footer"));
            const auto fault = [&](const QString& what, int column, const QString& text) {
                return QStringLiteral("%1: %2 \"%3\" of \"%4\" %5 \"%6\"")
                    .arg(where, grid->objectName(), grid->sectionCaption(section),
                         grid->column(column).caption, what, text);
            };
            for (int column = 0; column < grid->columnCount(); ++column) {
                if (!grid->isColumnVisible(column, section) ||
                    columnInView(*rows, column) != InView::Whole)
                    continue;
                for (int row = 0; row < grid->rowCount(); ++row) {
                    const QRect cell = rows->visualRect(rows->model()->index(row, column));
                    const QString text = grid->cellText(row, column);
                    if (text.isEmpty() || !platform::grid::readsAsNumber(text) ||
                        !wholeInSight(*rows->viewport(), cell))
                        continue;
                    if (const QString why =
                            readFault(texts, *rows->viewport(), cell, text, rows->font());
                        !why.isEmpty())
                        faults << fault(QStringLiteral("row %1 %2 for").arg(row).arg(why), column,
                                        text);
                }
                const QString total = grid->columnFooterText(column, section);
                if (!footer || !footer->isVisible() || total.isEmpty() ||
                    !platform::grid::readsAsNumber(total))
                    continue;
                // Under the column's heading: a totals grid holds no rows.
                const QHeaderView* heading = rows->horizontalHeader();
                const QPoint left(heading->sectionViewportPosition(column), 0);
                const QRect under(footer->mapFromGlobal(heading->viewport()->mapToGlobal(left)).x(),
                                  0, heading->sectionSize(column), footer->height());
                if (!wholeInSight(*footer, under))
                    continue;
                if (const QString why = readFault(texts, *footer, under, total, footer->font());
                    !why.isEmpty())
                    faults << fault(QStringLiteral("footer %1 for").arg(why), column, total);
            }
        }
    }
    return faults;
}

template <typename Program> void checkWindow(Program& program, const QString& name)
{
    QWidget* window = program.show(name);
    QVERIFY2(window, qPrintable(name));
    window = window->window();
    QVERIFY(QTest::qWaitForWindowExposed(window));
    if (const QString command = totalsCommand.value(name); !command.isEmpty())
        runCommand(*window, command);
    QStringList faults = figuresNotWhole(*window, name);
    window->showMaximized();
    faults << figuresNotWhole(*window, name + QStringLiteral(" maximised"));
    program.end();
    QVERIFY2(faults.isEmpty(), qPrintable(faults.join(u'\n')));
}

} // namespace

// Every grid of every window of the suite and of the diary, each window on files of figures from
// a billion down to a tenth of a cent, its totals made where it makes them, on a laptop's screen
// at its default size and maximised: each figure of a cell or a total whose column is whole in
// view reads whole as drawn, in the rows' own font, neither smaller nor as the mark.
class GridFiguresWholeTest : public QObject {
    Q_OBJECT
  private slots:
    void everyFigureInViewReadsWhole_data();
    void everyFigureInViewReadsWhole();
};

void GridFiguresWholeTest::everyFigureInViewReadsWhole_data()
{
    addWindowRows();
}

void GridFiguresWholeTest::everyFigureInViewReadsWhole()
{
    QFETCH(QString, program);
    QFETCH(QString, window);
    if (program == QLatin1String("suite")) {
        SuiteRun suite(billionFiles());
        QVERIFY(suite.isValid());
        checkWindow(suite, window);
    } else {
        DiaryRun diary({});
        QVERIFY(diary.isValid());
        checkWindow(diary, window);
    }
}

} // namespace tst_grid_figures_whole

SERVENTA_TEST_WIDGETS_MAIN(tst_grid_figures_whole, GridFiguresWholeTest)
#include "tst_grid_figures_whole.moc"
