#include "DrawnText.h"
#include "ProgramsOnFiles.h"
#include "TestMain.h"
#include "TextFit.h"
#include "shell/WindowKinds.h"

#include <QAbstractScrollArea>
#include <QApplication>
#include <QHash>
#include <QHeaderView>
#include <QLineEdit>
#include <QRegularExpression>
#include <QScrollBar>
#include <QTabWidget>
#include <QTableView>
#include <QTest>

namespace tst_numbers_shown {

using namespace runfiles;

namespace {

// The largest values a real file holds: money up to R$ 99.999.999,99 (the measurement's
// contract in all), quantities up to 9.999.999,999, negatives and cents.
const QString measurementRows = QStringLiteral(
    "INSERT INTO med (item, cod, \"serviços\", un, prunit, qcontrato, vcontrato, medidoq, "
    "medidov, medq, medperc, medv, acumulq, acumulv, saldop, saldov, sn1, obs) VALUES "
    "('1', '01.00', 'ESTRUTURA', 'Etapa_', NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, "
    "NULL, NULL, NULL, 0, NULL), "
    "('1.1', '01.01', 'Concreto estrutural', 'm3', 89999999.99, 1, 89999999.99, 0.25, "
    "22499999.99, 0.5, 0.5, 44999999.99, 0.75, 67499999.98, 0.25, 22500000.01, -1, NULL), "
    "('1.2', '01.02', 'Aterro compactado', 'm3', 0.99, 9999999.999, 9899999.99, 1234567.891, "
    "1222222.21, 2345678.912, 0.2346, 2322222.12, 3580246.803, 3544444.33, 0.642, "
    "6355555.66, 0, NULL), "
    "('1.3', '01.03', 'Desconto', 'vb', -0.01, 1, -0.01, 0, 0, 1, 1, -0.01, 1, -0.01, 0, 0, 0, "
    "NULL)");
const QString measurementHeader = QStringLiteral(
    "UPDATE Dados SET Obra = 'Hospital Regional', Empresa = 'Construtora Horizonte Ltda', "
    "Cliente = 'Estado', Contrato = 'CT-99/2024', data = '2024-03-05', TotalMedido = 99899999.97, "
    "\"Númerodamed\" = '12', \"Período\" = 'fevereiro de 2024', feito = 'Ana Lima'");

const QString activityHeader =
    QStringLiteral("UPDATE Dados SET Obra = 'Hospital Regional', dataini = '2024-03-04', "
                   "data = NULL, dataterm = NULL, TotalMedido = 99999999.99");

QList<FileOfKind> suiteFiles()
{
    const QStringList measurement = {measurementRows, measurementHeader};
    return {
        {quantityFile, QStringLiteral("sistema/medicao.kvt"), measurement},
        {percentageFile, QStringLiteral("sistema/medicao.kvt"), measurement},
        {controlFile,
         QStringLiteral("sistema/medic.kvt"),
         {QStringLiteral("DELETE FROM med"), activityHeader,
          QStringLiteral(
              "INSERT INTO med (i, Item, \"Serviços\", um, prunit, QuantTotal, Un, q1, v1, q2, v2) "
              "VALUES (1, '01', 'Estrutura', NULL, NULL, NULL, '_', NULL, NULL, NULL, NULL), "
              "(2, '01.01', 'Concreto', 'm3', 99999999.99, 1, 'P', 0.5, 49999999.99, 0.5, "
              "49999999.99), "
              "(3, '01.01', 'Concreto', 'm3', 99999999.99, 1, 'R', 0.25, 24999999.99, NULL, NULL), "
              "(4, '01.02', 'Aterro', 'm3', 9.99, 9999999.999, 'P', 9999999.999, 99899999.99, "
              "NULL, NULL), "
              "(5, '01.02', 'Aterro', 'm3', 9.99, 9999999.999, 'R', 1234567.891, 12333333.23, "
              "-0.001, -0.01)")}},
        {programmingFile,
         QStringLiteral("sistema/programacao.kvt"),
         {QStringLiteral("DELETE FROM med"), activityHeader,
          QStringLiteral("INSERT INTO med (i, Item, \"Serviços\", um, QuantTotal, Un, seg, ter, "
                         "qua, conclu) VALUES "
                         "(1, '01', 'Estrutura', NULL, NULL, '_', NULL, NULL, NULL, NULL), "
                         "(2, '01.01', 'Aterro', 'm3', 9999999.999, 'P', '0,001', '1234,567', "
                         "'9999999,999', NULL), "
                         "(3, '01.01', 'Aterro', 'm3', 9999999.999, 'R', '-0,001', NULL, NULL, "
                         "NULL)")}},
        {registerFile,
         QStringLiteral("Bancos_Dados/000.mdb"),
         {QStringLiteral("INSERT INTO Docs (setor, grupo, codigo, titulodoc, datadoc, numcopias) "
                         "VALUES ('Obras', 'Estrutura', 'E-1', 'Planta de formas', '2024-03-05', "
                         "9999999)")}},
        {otherRegisterFile, QStringLiteral("Bancos_Dados/000.mdb"), {}},
        {contractsFile,
         {},
         {QStringLiteral(
              "INSERT INTO contrato (nrordem, empresa, nrcontr, valor, data, prazo, cidade, ano, "
              "objeto, adt) VALUES "
              "(1, 'Alfa Obras Ltda', 'CT-3/2024', 99999999.99, '2024-03-05', 9999, 'Mariana', "
              "'2024', 'Rodovia', -1), "
              "(2, 'Alfa Obras Ltda', 'CT-2/2024', 0, '2024-03-05', 1, 'Ouro Preto', '2024', "
              "'Escola', 0), "
              "(3, 'Alfa Obras Ltda', 'CT-1/2024', 100000, '2024-03-05', 9999, 'Ouro Preto', "
              "'2024', 'Hospital', 0)"),
          QStringLiteral("INSERT INTO adt (nrcontr, empresa, nr, data, valor, ref, pr) VALUES "
                         "('CT-3/2024', 'Alfa Obras Ltda', '1', '2024-04-01', 99999999.99, "
                         "'Reajuste', 9999), ('CT-3/2024', 'Alfa Obras Ltda', '2', '2024-05-01', "
                         "-0.01, 'Supressão', -1)"),
          QStringLiteral("INSERT INTO med (nrcontr, empresa, nr, ref, data, valor) VALUES "
                         "('CT-3/2024', 'Alfa Obras Ltda', '1', 'Mar/2024', '2024-03-31', "
                         "99999999.99), ('CT-3/2024', 'Alfa Obras Ltda', '2', 'Abr/2024', "
                         "'2024-04-30', 0.01)")}},
    };
}

// A number as the windows write one: "99.999.999,99", "R$ -0,01", "-9.999.999,999", "64,20%",
// "1234,567". An item's code ("01", "01.02") is not one.
bool readsAsNumber(const QString& text)
{
    static const QRegularExpression number(QStringLiteral(
        "^\\(?-?(R\\$\\s?)?-?(0|[1-9]\\d{0,2}(\\.\\d{3})+|[1-9]\\d*)(,\\d+)?\\s?%?\\)?$"));
    return number.match(text).hasMatch();
}

bool isMark(const QString& text)
{
    return !text.isEmpty() && text.count(u'#') == text.size();
}

// The widget's given name, or its class in the nearest widget that has one.
QString nameOf(const QWidget& widget)
{
    const auto unnamed = [](const QWidget& candidate) {
        return candidate.objectName().isEmpty() ||
               candidate.objectName().startsWith(QLatin1String("qt_"));
    };
    const QWidget* named = &widget;
    while (unnamed(*named) && named->parentWidget())
        named = named->parentWidget();
    return named == &widget ? widget.objectName()
                            : QStringLiteral("%1 in %2")
                                  .arg(QString::fromLatin1(widget.metaObject()->className()),
                                       named->objectName());
}

// What the window draws that cuts a number: a number not drawn whole in the part in view, a
// mark drawn in part, over another text or without the whole number in its tip.
QStringList cutNumbers(QWidget& window, const QString& where)
{
    QStringList faults;
    const QList<DrawnText> texts = drawnTexts(window);
    for (const DrawnText& drawn : texts) {
        QWidget* widget = drawn.widget;
        const QString whole = drawn.text.trimmed();
        const QString visible = drawn.visible.trimmed();
        if (!widget || visible.isEmpty())
            continue;
        // A box the user is in shows what is typed, as typed.
        if (qobject_cast<QLineEdit*>(widget) && widget->hasFocus())
            continue;
        const QString place = QStringLiteral("%1: %2").arg(where, nameOf(*widget));
        QString unelided = whole;
        unelided.remove(u'…');
        if (isMark(whole)) {
            if (visible != whole) {
                faults << QStringLiteral("%1 shows \"%2\" of the mark").arg(place, visible);
                continue;
            }
            for (const DrawnText& other : texts)
                if (&other != &drawn && other.widget == widget && !other.visible.isEmpty() &&
                    other.rect.intersects(drawn.rect))
                    faults << QStringLiteral("%1 draws \"%2\" over \"%3\"")
                                  .arg(place, whole, other.text);
            const QString tip = tipOver(*widget, widget->mapFrom(&window, drawn.rect.center()));
            if (!readsAsNumber(tip.trimmed()))
                faults
                    << QStringLiteral("%1 shows \"%2\" with the tip \"%3\"").arg(place, whole, tip);
        } else if (readsAsNumber(whole) && visible != whole) {
            faults << QStringLiteral("%1 shows \"%2\" of \"%3\"").arg(place, visible, whole);
        } else if (unelided != whole && readsAsNumber(unelided.trimmed())) {
            faults << QStringLiteral("%1 shows \"%2\" of a number").arg(place, visible);
        }
    }
    return faults;
}

// The scroll bar values that put each column of the grids in the area half out of view at the
// left: a grid's section scrolls its own columns, a scrolling area the grids inside it.
QList<int> halfOutPositions(QAbstractScrollArea& area)
{
    auto* own = qobject_cast<QTableView*>(&area);
    const QList<QTableView*> views =
        own ? QList<QTableView*>{own} : area.viewport()->findChildren<QTableView*>();
    QList<int> positions;
    for (QTableView* view : views) {
        if (!view->isVisible())
            continue;
        for (int column = 0; column < view->model()->columnCount(); ++column) {
            if (view->isColumnHidden(column) || view->columnWidth(column) < 2)
                continue;
            const int left = view->horizontalHeader()->sectionPosition(column);
            const int inArea = own ? left
                                   : view->viewport()->mapTo(area.viewport(), QPoint(left, 0)).x() +
                                         area.horizontalScrollBar()->value();
            positions << inArea + view->columnWidth(column) / 2;
        }
    }
    return positions;
}

// The window as it shows, then with every column of its grids, one after another, half out of
// view at the left, as a user scrolls a section or a scrolling area sideways; each scroll put
// back after.
QStringList cutNumbersScrolled(QWidget& window, const QString& where)
{
    QApplication::processEvents();
    QStringList faults = cutNumbers(window, where);
    for (QAbstractScrollArea* area : window.findChildren<QAbstractScrollArea*>()) {
        QScrollBar* bar = area->horizontalScrollBar();
        if (!area->isVisible() || qobject_cast<QHeaderView*>(area) || !bar->isVisible() ||
            bar->maximum() <= 0)
            continue;
        const int before = bar->value();
        for (const int position : halfOutPositions(*area)) {
            if (position > bar->maximum())
                break;
            bar->setValue(position);
            QApplication::processEvents();
            faults << cutNumbers(window, QStringLiteral("%1, %2 scrolled to %3")
                                             .arg(where, nameOf(*area))
                                             .arg(bar->value()));
        }
        bar->setValue(before);
        QApplication::processEvents();
    }
    return faults;
}

// The same on every page of the window's tab widgets.
QStringList cutNumbersOnEveryPage(QWidget& window, const QString& where)
{
    QStringList faults = cutNumbersScrolled(window, where);
    for (QTabWidget* tabs : window.findChildren<QTabWidget*>()) {
        if (!tabs->isVisible())
            continue;
        const int shown = tabs->currentIndex();
        for (int page = 0; page < tabs->count(); ++page) {
            if (page == shown || !tabs->isTabEnabled(page))
                continue;
            tabs->setCurrentIndex(page);
            faults << cutNumbersScrolled(
                window, QStringLiteral("%1 \"%2\"").arg(where, tabs->tabText(page)));
        }
        tabs->setCurrentIndex(shown);
    }
    return faults;
}

// What a user does before reading a window: the measurement sheets' totals shown under their
// grids; the chart window opened by the control sheet's button, then its chart made. Each step
// names the window it is done on and its command.
using Step = QPair<QString, QString>;
const QHash<QString, QList<Step>> stepsBefore = {
    {shell::kinds::QuantitySheet, {{shell::kinds::QuantitySheet, QStringLiteral("SSCommand5")}}},
    {shell::kinds::PercentageSheet,
     {{shell::kinds::PercentageSheet, QStringLiteral("SSCommand5")}}},
    {shell::kinds::ChartGenerator,
     {{shell::kinds::MeasurementControl, QStringLiteral("SSCommand6")},
      {shell::kinds::ChartGenerator, QStringLiteral("SSCommand2")}}},
};

template <typename Program> void checkWindow(Program& program, const QString& name)
{
    for (const auto& [on, command] : stepsBefore.value(name)) {
        QWidget* actedOn = program.show(on);
        QVERIFY2(actedOn, qPrintable(on));
        runCommand(*actedOn, command);
        QApplication::processEvents();
    }
    QWidget* window = program.show(name);
    QVERIFY2(window, qPrintable(name));
    window = window->window();
    QVERIFY(QTest::qWaitForWindowExposed(window));
    QStringList faults = cutNumbersOnEveryPage(*window, name);
    window->showMaximized();
    QApplication::processEvents();
    faults << cutNumbersOnEveryPage(*window, name + QStringLiteral(" maximised"));
    program.end();
    faults.removeDuplicates();
    for (const QString& fault : faults)
        qWarning().noquote() << fault;
    QVERIFY2(faults.isEmpty(), qPrintable(QStringLiteral("%1 numbers cut").arg(faults.size())));
}

} // namespace

// Every window of the suite and of the diary, opened on files of the largest real values at its
// default size and maximised, and with each section of its grids scrolled sideways by half a
// column: every number drawn (a cell, a footer, a panel, a box, a label) shows whole in the
// part in view, or as "###" with the whole number in its tip.
class NumbersShownTest : public QObject {
    Q_OBJECT
  private slots:
    void everyNumberShowsWholeOrMarked_data();
    void everyNumberShowsWholeOrMarked();
};

void NumbersShownTest::everyNumberShowsWholeOrMarked_data()
{
    addWindowRows();
}

void NumbersShownTest::everyNumberShowsWholeOrMarked()
{
    QFETCH(QString, program);
    QFETCH(QString, window);
    if (program == QLatin1String("suite")) {
        SuiteRun suite(suiteFiles());
        QVERIFY(suite.isValid());
        checkWindow(suite, window);
    } else {
        DiaryRun diary({});
        QVERIFY(diary.isValid());
        checkWindow(diary, window);
    }
}

} // namespace tst_numbers_shown

SERVENTA_TEST_WIDGETS_MAIN(tst_numbers_shown, NumbersShownTest)
#include "tst_numbers_shown.moc"
