/*
 * Drives the control sheet offscreen through ActivitySheetFixture, with each test on a freshly
 * shown sheet that cleanup must close with closeSheet() returning 0. bindFile runs the given SQL
 * on a file made from the template and binds the sheet to it, returning the file's path. Tests
 * require that path to be non-empty and later query it with querySingle to see what the sheet
 * wrote. Prompts are answered before the action that raises them, through fixture->prompt(), whose
 * asked() and last() record what was shown. Several cases repeat, through the window, the layout,
 * recompute and totals rules that the pure tests check.
 */
#include "ActivitySheetFixture.h"
#include "DrawnText.h"
#include "GridDriver.h"
#include "SqlFixture.h"
#include "TestMain.h"
#include "files/ControlFile.h"
#include "measurement_control/ChartDataStore.h"
#include "measurement_control/ChartWindow.h"
#include "measurement_control/ControlSheet.h"
#include "measurement_control/ControlWindows.h"
#include "platform/database/DataControl.h"
#include "platform/grid/DataGrid.h"
#include "platform/window/Twips.h"

#include <QAbstractItemModelTester>
#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QTableView>
#include <QTest>
#include <QToolBar>
#include <QToolTip>

namespace tst_control_sheet {

using measurement_control::ControlSheet;
using platform::PromptAnswer;
using platform::PromptIcon;
using platform::twips;
using platform::grid::DataGrid;
namespace file = files::controlFile;

namespace {

// Note the two leading blanks; the message boxes below that carry a title are expected to carry
// this one.
const QString title = QStringLiteral("  Controle de Medições");
// The same text that tooManyPeriodsMessage returns, raised once when the count passes 18.
const QString tooMany = QStringLiteral(" O Período máximo para o controle é de 18 meses. Faça "
                                       "novos controles para períodos superiores.");

// Raised with an empty title when a totals run finds no rows in view.
const QString nothingToTotal = QStringLiteral("Não há valores a serem totalizados");

// An activity row of med: its kind and its values by period.
QString activityRow(const QString& kind, const QMap<int, QString>& values)
{
    // The kind and the values go in as SQL literals, so callers quote text themselves or pass
    // NULL, and every row gets item '01'. activityRow("'P'", {{1, "100"}, {3, "50"}}) gives INSERT
    // INTO med (Item, Un, v1, v3) VALUES ('01', 'P', 100, 50), with the columns in period order
    // because QMap iterates by key.
    QStringList fields{"Item", "Un"};
    QStringList given{"'01'", kind};
    for (auto value = values.begin(); value != values.end(); ++value) {
        fields.append(QStringLiteral("v%1").arg(value.key()));
        given.append(value.value());
    }
    return "INSERT INTO med (" + fields.join(", ") + ") VALUES (" + given.join(", ") + ")";
}

} // namespace

// Cells of the totals grid other than "0/0", column -> "header/footer".
using TotalsCells = QMap<int, QString>;

// The control sheet driven offscreen on files made from the shipped template.
class ControlSheetTest : public QObject, public ActivitySheetFixture {
    Q_OBJECT

  public:
    // Passes registerControlWindows and medic, the name under which the tests find and close the
    // sheet. It also passes the template sistema/medic.kvt, which the tests copy to make files of
    // their own, and ControleMedições/c.mdb.
    ControlSheetTest()
        : ActivitySheetFixture({measurement_control::registerControlWindows,
                                QStringLiteral("medic"), QStringLiteral("sistema/medic.kvt"),
                                QStringLiteral("ControleMedições/c.mdb")})
    {
    }

  private:
    DataGrid& totals() const { return *control<DataGrid>("TDBGrid2"); }
    // Joins the caption and the footer with a slash: column 2 reads "Totais P/Totais R", a column
    // with neither reads "/", and a totalled period column reads, for example, "100,00/80,00",
    // with P over R.
    QString totalsCell(int column) const
    {
        return totals().column(column).caption + "/" + totals().columnFooterText(column);
    }
    QPushButton* chartButton() const { return control<QPushButton>("SSCommand6"); }
    measurement_control::ChartWindow* chartWindow() const
    {
        return fixture->windows().loaded<measurement_control::ChartWindow>("formgrafmed");
    }
    // Each group the grids show as wide as its columns side by side, the same in both grids; the
    // grids as wide as their groups and the scrolling area 300 twips beyond them.
    QString groupsFault() const
    {
        // Returns the first failure as text, so a QCOMPARE against an empty QString prints it.
        // Groups hidden in the grid are skipped. The widths of the visible groups' containers are
        // summed and, together with the grid's two frame borders, must equal the grid's width.
        DataGrid& grid = sheet->grid();
        int groups = 0;
        for (int group = 0; group < 20; ++group) {
            QTableView* rows = GridDriver::sectionTable(grid, group);
            if (!rows->isVisibleTo(&grid))
                continue;
            if (rows->horizontalHeader()->length() != rows->viewport()->width())
                return QStringLiteral("group %1 is %2 wide for columns of %3")
                    .arg(group)
                    .arg(rows->viewport()->width())
                    .arg(rows->horizontalHeader()->length());
            QWidget* under = GridDriver::sectionTable(totals(), group)->parentWidget();
            if (under->width() != rows->parentWidget()->width())
                return QStringLiteral("the totals of group %1 are not under it").arg(group);
            groups += rows->parentWidget()->width();
        }
        if (grid.width() != groups + 2 * grid.frameWidth() || totals().width() != grid.width())
            return QStringLiteral("the grids are %1 and %2 wide for groups of %3")
                .arg(grid.width())
                .arg(totals().width())
                .arg(groups);
        if (control<QScrollArea>("SSScroll1")->widget()->width() != grid.width() + twips(300))
            return QStringLiteral("the scrolling area reaches past the grids");
        return {};
    }
    // A period counts as shown when its group's weight is above 0, matching the rules, which size
    // hidden periods at 0.
    int shownPeriods() const
    {
        int shown = 0;
        for (int group = 1; group <= 18; ++group)
            shown += sheet->grid().sectionWeight(group) > 0 ? 1 : 0;
        return shown;
    }

  private slots:
    void initTestCase() { QLocale::setDefault(QLocale(QLocale::Portuguese, QLocale::Brazil)); }
    void init() { QVERIFY(showSheet()); }
    void cleanup() { QCOMPARE(closeSheet(), 0); }

    void loadsWithoutAFile()
    {
        QCOMPARE(sheet->windowTitle(), QStringLiteral(" Acompanhamento & Controle das Medições"));
        // 14430 by 10680 twips is the window size from which the rules test's "at load" resize row
        // starts.
        QCOMPARE(sheet->size(), QSize(twips(14430), twips(10680)));
        QCOMPARE(tipsText(), QStringLiteral("Página do controle das medições\n"));
        DataGrid& grid = sheet->grid();
        // 46 columns in 20 groups: the description in group 0, periods 1 to 18, and the notes in
        // group 19. Period p has its value column at 2p + 7, so column 9 is in group 1 and column
        // 43 in group 18.
        QCOMPARE(grid.columnCount(), 46);
        QCOMPARE(grid.sectionCount(), 20);
        QCOMPARE(totals().columnCount(), 46);
        QCOMPARE(totals().sectionCount(), 20);
        QCOMPARE(grid.sectionCaption(0), QStringLiteral("Descrição"));
        QCOMPARE(grid.sectionCaption(18), QStringLiteral("Mês 18"));
        QCOMPARE(grid.sectionCaption(19), QStringLiteral("Anotações"));
        QVERIFY(!grid.isColumnVisible(0, 0));
        QVERIFY(grid.isColumnVisible(9, 1) && !grid.isColumnVisible(9, 0));
        QCOMPARE(control<QComboBox>("Combo3")->currentText(),
                 QStringLiteral("Controle de medição"));
        QCOMPARE(control<QComboBox>("Combo4")->currentText(), QStringLiteral("Período..."));
        QCOMPARE(control<QComboBox>("Combo5")->currentText(), QStringLiteral("Duração..."));
        QCOMPARE(control<QComboBox>("Combo4")->count(), 6);
        QCOMPARE(control<QComboBox>("Combo5")->itemText(3), QStringLiteral("Mês"));
        const QColor normal = QToolTip::palette().color(QPalette::ToolTipBase);
        QCOMPARE(grid.columnBackColor(5), normal);
        QCOMPARE(grid.columnBackColor(9, 1), normal);
        QVERIFY(!control<QWidget>("Frame2")->isEnabled());
        QVERIFY(!sheet->item("mnucolunas").isVisible());
        // The resize at load, from the designed heights.
        QCOMPARE(control<QScrollArea>("SSScroll1")->height(), twips(6135));
        QCOMPARE(control<QWidget>("Text5")->y(), twips(7880));
        QCOMPARE(control<QWidget>("Frame1")->y(), twips(8430));
        QCOMPARE(control<QWidget>("Frame2")->width(), twips(3630));
        // Nothing happens without a file.
        click("ordenar");
        click("duplalinha");
        QVERIFY(!sheet->items().database().isOpen());
    }

    // Tips 1 to 16 come one per click, the 17th click shows the end message, the 18th shows the
    // opening hint, and the 19th begins again at tip 1: a round of 18, as tips() holds.
    void tipsRunThroughAndStartAgain_data()
    {
        QTest::addColumn<int>("clicks");
        QTest::addColumn<QString>("text");
        QTest::newRow("first") << 1
                               << " 1. Desmarque a opção de efeitos especiais à direita para "
                                  "melhor visualizaçao do texto.";
        QTest::newRow("16") << 16
                            << " 16. Clicando em totalizar será ativado o botão Gráfico que "
                               "abrirá o formulário gerador de gráfico.";
        QTest::newRow("17") << 17 << " Final das dicas. Reiniciando...";
        QTest::newRow("18") << 18
                            << " Clique repetidas vezes sobre o botão Dicas para exibir aqui as "
                               "16 principais dicas e regras de operação.";
        QTest::newRow("19") << 19
                            << " 1. Desmarque a opção de efeitos especiais à direita para "
                               "melhor visualizaçao do texto.";
    }
    // The clicks count from the sheet's first showing, because init shows a new sheet for each
    // row.
    void tipsRunThroughAndStartAgain()
    {
        QFETCH(int, clicks);
        for (int click = 0; click < clicks; ++click)
            this->click("dicas");
        QTEST(tipsText(), "text");
    }

    void periodBoxesLayTheSheetOut()
    {
        const QString path = bindFile();
        QVERIFY(!path.isEmpty());
        DataGrid& grid = sheet->grid();
        // The template's twelve months.
        QCOMPARE(shownPeriods(), 12);
        QCOMPARE(grid.sectionCaption(12), QStringLiteral("Mês 12"));
        QCOMPARE(groupsFault(), QString());
        // Keeps the grid's width at twelve periods, to see it narrow at six.
        const int twelve = grid.width();
        auto* count = control<QComboBox>("Combo4");
        auto* unit = control<QComboBox>("Combo5");
        // Editing the count text lays the sheet out at once, updating the groups and both grids'
        // widths together.
        count->setEditText("6");
        QCOMPARE(shownPeriods(), 6);
        QCOMPARE(groupsFault(), QString());
        QVERIFY(grid.width() < twelve);
        for (int group = 0; group < 20; ++group)
            QCOMPARE(totals().sectionWeight(group), grid.sectionWeight(group));
        QCOMPARE(totals().width(), grid.width());
        unit->setEditText("Semana");
        QCOMPARE(grid.sectionCaption(6), QStringLiteral("Semana 6"));
        // The texts the rules turn into no layout leave the six periods as they are.
        for (const char* ignored : {"abc", "-3", "70000", ""}) {
            count->setEditText(ignored);
            QCOMPARE(shownPeriods(), 6);
        }
        // Over the most: the message once, then 18 in the box and in the file's header.
        fixture->prompt().answer(PromptAnswer::Ok);
        count->setEditText("25");
        QCOMPARE(fixture->prompt().asked().size(), 1);
        QCOMPARE(fixture->prompt().last().text, tooMany);
        QCOMPARE(count->currentText(), QStringLiteral("18"));
        QCOMPARE(shownPeriods(), 18);
        QVERIFY(sheet->header().update());
        QCOMPARE(querySingle(path, "SELECT periodocrono FROM Dados").toString(), "18");
        // A count without a unit shows and hides no group.
        count->setEditText("3");
        const int three = grid.width();
        unit->setEditText("Duração...");
        QCOMPARE(grid.width(), three);
        QCOMPARE(shownPeriods(), 3);
        QCOMPARE(groupsFault(), QString());
    }

    // Memo is emptied first. After a click with nothing changed, the button is disabled; an edit
    // of Text84 enables it, and the write leaves it disabled again. The emptied Memo comes back as
    // a single blank beside the typed period.
    void atualizarWritesTheHeader()
    {
        const QString path = bindFile({"UPDATE Dados SET Memo = ''"});
        QVERIFY(!path.isEmpty());
        click("atualizar");
        QVERIFY(!sheet->item("atualizar").isEnabled());
        GridDriver::retype(*control<QLineEdit>("Text84"), "jan/2027");
        QVERIFY(sheet->item("atualizar").isEnabled());
        click("atualizar");
        QVERIFY(!sheet->item("atualizar").isEnabled());
        QCOMPARE(querySingle(path, "SELECT \"Período\" || '|' || Memo FROM Dados").toString(),
                 QStringLiteral("jan/2027| "));
    }

    void aWrittenRowIsRecomputed()
    {
        // Row '01' starts with kind p and price 10, so the write below repeats the rules test's
        // "price 10, comma and mark" row through the window.
        const QString path = bindFile({"INSERT INTO med (Item, \"Serviços\", Un, prunit) VALUES "
                                       "('01', 'Escavação', 'p', 10)",
                                       "INSERT INTO med (Item, \"Serviços\", Un) VALUES ('02', "
                                       "'Aterro', 'R')"});
        QVERIFY(!path.isEmpty());
        control<QComboBox>("Combo4")->setEditText("2"); // period 3 hidden, still counted
        DataGrid& grid = sheet->grid();
        // Columns 8 and 10 of groups 1 and 2 take q1 and q2; each is one before its period's value
        // column, 9 and 11.
        GridDriver::typeIntoCell(grid, 1, 0, 8, "2");
        GridDriver::typeIntoCell(grid, 2, 0, 10, "3,5");
        // With period 3 hidden, q3 is set through the data control rather than through a cell.
        sheet->items().setValue("q3", ".");
        QVERIFY(sheet->items().update());
        QCOMPARE(tipsText(), QStringLiteral("  Registro atualizado."));
        QVERIFY(sheet->item("incluir").isEnabled());
        // The recompute must store q1 as a real 2.0 and 3,5 as 3.5, keep the ".", write values 20,
        // 35 and 0 and totals 5.5 and 55, and upper-case the kind.
        QCOMPARE(querySingle(path, "SELECT typeof(q1) || q1 || '|' || q2 || '|' || q3 || '|' || v1 "
                                   "|| '|' || v2 || '|' || v3 || '|' || totss || '|' || "
                                   "QuantTotal || '|' || Un FROM med WHERE Item = '01'")
                     .toString(),
                 QStringLiteral("real2.0|3.5|.|20|35|0|5.5|55|P"));
    }

    void formulaColumnsHighlightWithTheOption()
    {
        QVERIFY(!bindFile().isEmpty());
        DataGrid& grid = sheet->grid();
        const QColor grey(224, 224, 224);
        // One click of SSCheck2 greys columns 5 and 6 and every period's value column, from 9 in
        // group 1 to 43 in group 18, but not the quantity column 8 or column 4. A second click
        // restores the tooltip base colour the columns had at load.
        QTest::mouseClick(control<QCheckBox>("SSCheck2"), Qt::LeftButton);
        for (const int column : {5, 6})
            QCOMPARE(grid.columnBackColor(column), grey);
        QCOMPARE(grid.columnBackColor(9, 1), grey);
        QCOMPARE(grid.columnBackColor(43, 18), grey);
        QVERIFY(grid.columnBackColor(8, 1) != grey);
        QVERIFY(grid.columnBackColor(4) != grey);
        QTest::mouseClick(control<QCheckBox>("SSCheck2"), Qt::LeftButton);
        QCOMPARE(grid.columnBackColor(5), QToolTip::palette().color(QPalette::ToolTipBase));
    }

    void totalsGridFollowsTheRowsGrid()
    {
        QVERIFY(!bindFile({"INSERT INTO med (Item, Un) VALUES ('01', 'P')"}).isEmpty());
        DataGrid& grid = sheet->grid();
        // A column resized in either grid gives the other the same sizes.
        GridDriver::sectionTable(grid, 1)->horizontalHeader()->resizeSection(8, 300);
        QCOMPARE(totals().columnWidth(8, 1), 300);
        GridDriver::sectionTable(totals(), 2)->horizontalHeader()->resizeSection(10, 222);
        QCOMPARE(grid.columnWidth(10, 2), 222);
        for (int group = 0; group < 20; ++group)
            QCOMPARE(totals().sectionWeight(group), grid.sectionWeight(group));
        // Lets the layout settle before the groups' widths and the columns' left edges are
        // compared.
        QCoreApplication::processEvents();
        // The groups widen with their columns: each shows them whole, its total under each.
        QCOMPARE(groupsFault(), QString());
        QCOMPARE(totals().columnGeometry(9, 1).left(), grid.columnGeometry(9, 1).left());
        QCOMPARE(totals().columnGeometry(11, 2).left(), grid.columnGeometry(11, 2).left());
    }

    // With 18 periods the last ones lie past the right edge of the sheet's scrolling area. A
    // user who moves down the rows by keys and adds a service, whose rows show where the rows
    // scroll to, then scrolls sideways, finds the last period showing the same rows as the
    // first columns did, the current row where it was and the new rows among the others; back
    // again, the first columns show what they showed. The grid's model passes the item model
    // tester all along.
    void periodsScrolledIntoViewShowTheRows()
    {
        // Thirty items, each with a P row whose v18 is 1000 plus the item and an R row at 2000
        // plus the item, so the last period's value identifies every seeded row.
        QStringList values;
        for (int item = 1; item <= 30; ++item)
            values.append(QStringLiteral("('%1', 'P', %2), ('%1', 'R', %3)")
                              .arg(item, 2, 10, QLatin1Char('0'))
                              .arg(1000 + item)
                              .arg(2000 + item));
        QVERIFY(
            !bindFile({"INSERT INTO med (Item, Un, v18) VALUES " + values.join(", ")}).isEmpty());
        control<QComboBox>("Combo4")->setEditText("18");
        DataGrid& grid = sheet->grid();
        // Watches group 0's model for the whole test and fails the test through QtTest on any
        // inconsistency that the row insertions cause.
        QAbstractItemModelTester tester(GridDriver::sectionTable(grid, 0)->model(),
                                        QAbstractItemModelTester::FailureReportingMode::QtTest);
        // Focus goes to row 0's item cell, then twenty Down keys move the current row to 20,
        // scrolling the view down.
        GridDriver::clickCell(grid, 0, 0, file::item);
        for (int step = 0; step < 20; ++step)
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Down);
        QCOMPARE(grid.currentRow(), 20);
        // Each row as item, kind and services.
        const auto rowsShown = [&] {
            QStringList rows;
            for (int row = 0; row < grid.rowCount(); ++row)
                rows.append(grid.cellText(row, file::item) + u'|' + grid.cellText(row, file::kind) +
                            u'|' + grid.cellText(row, file::services));
            return rows;
        };
        const QStringList before = rowsShown();
        fixture->prompt().answer(PromptAnswer::Ok); // direct entry, with its message
        QTest::mouseClick(control<QPushButton>("SSCommand2"), Qt::LeftButton);
        QWidget* addService = nullptr;
        // Finds the toolbar button of the duplalinha action, keeping the first bar that shows it.
        for (QToolBar* bar : sheet->findChildren<QToolBar*>())
            addService = addService
                             ? addService
                             : bar->widgetForAction(&sheet->item(QStringLiteral("duplalinha")));
        QVERIFY(addService && addService->isVisible());
        QTest::mouseClick(addService, Qt::LeftButton);
        QCoreApplication::processEvents();
        QStringList after = rowsShown();
        QCOMPARE(after.size(), before.size() + 2);
        // added is the first row where the two lists differ. Taking two rows out there must give
        // back the old list, so the service added exactly two adjacent rows and moved no other
        // row.
        int added = 0;
        while (added < before.size() && after.at(added) == before.at(added))
            ++added;
        after.remove(added, 2);
        QCOMPARE(after, before);

        // What a row shows in the last period: the value given to the rows made above, or
        // nothing for the new ones; the template's rows, as the grid reads them.
        const auto lastValueOf = [&](int row) {
            // Gives the seeded rows' values as the locale shows them: the P row of item 5 holds
            // 1005 and reads "1.005,00", and the R row of item 30 reads "2.030,00". Rows with
            // other items come from the template and are taken as the grid shows them.
            if (row == added || row == added + 1)
                return QString();
            const int item = grid.cellText(row, file::item).toInt();
            if (item < 1 || item > 30)
                return grid.cellText(row, file::valueColumn(18));
            return QStringLiteral("%1.%2,00")
                .arg(grid.cellText(row, file::kind) == "P" ? 1 : 2)
                .arg(item, 3, 10, QLatin1Char('0'));
        };
        QTableView* first = GridDriver::shownTable(grid, 0);
        const int top = first->rowAt(0);
        const int bottom = first->rowAt(first->viewport()->height() - 1);
        const int current = grid.currentRow();
        const int rowsHeight = first->viewport()->height();
        // A top row above 0 proves the view scrolled down, which the sideways checks below rely
        // on.
        QVERIFY(top > 0);
        // The new service shows, its second row current.
        QVERIFY(added >= top && added + 1 <= bottom);
        QCOMPARE(current, added + 1);

        QScrollBar* sideways = control<QScrollArea>("SSScroll1")->horizontalScrollBar();
        // Scrolled fully right, group 18's table is the one shown. It must sit at the same top
        // row, height and current row as group 0 did.
        sideways->setValue(sideways->maximum());
        QCoreApplication::processEvents();
        QTableView* last = GridDriver::shownTable(grid, 18);
        QCOMPARE(last->model()->rowCount(), grid.model()->rowCount() + 1); // and the new-row line
        QCOMPARE(last->rowAt(0), top);
        QCOMPARE(last->viewport()->height(), rowsHeight);
        QCOMPARE(last->currentIndex().row(), current);
        for (int row = top; row <= bottom; ++row)
            QCOMPARE(GridDriver::shownText(last, row, file::valueColumn(18)), lastValueOf(row));

        // Back at the left edge, group 0 must be where it was left.
        sideways->setValue(0);
        QCoreApplication::processEvents();
        QCOMPARE(first->rowAt(0), top);
        QCOMPARE(first->viewport()->height(), rowsHeight);
        QCOMPARE(first->currentIndex().row(), current);
    }

    // The name New proposes: the title the sheet shows as one file-name component, numbered
    // from 1 past the files already there.
    void newNamesComeFromTheTitle_data()
    {
        // The stem follows the same rules as fileStemOf, so "../x" proposes "_x1.mdb". With
        // "Controle de medição1.mdb" already present, the proposal moves to 2. A blank title still
        // appears in the dialog's text, but its stem falls back to the default name.
        QTest::addColumn<QString>("title"); // of the open file; empty: none open
        QTest::addColumn<QStringList>("existing");
        QTest::addColumn<QString>("dialogTitle");
        QTest::addColumn<QString>("proposed");
        const QString initial = "Controle de medição";
        QTest::newRow("no file") << QString() << QStringList{} << "Criar novo " + initial
                                 << initial + "1.mdb";
        QTest::newRow("no file, the first taken") << QString() << QStringList{initial + "1.mdb"}
                                                  << "Criar novo " + initial << initial + "2.mdb";
        QTest::newRow("Obra A open") << "Obra A" << QStringList{} << "Criar novo Obra A"
                                     << "Obra A1.mdb";
        QTest::newRow("parent folder") << "../x" << QStringList{} << "Criar novo ../x"
                                       << "_x1.mdb";
        QTest::newRow("separator") << "a/b" << QStringList{} << "Criar novo a/b"
                                   << "a_b1.mdb";
        QTest::newRow("drive") << "C:" << QStringList{} << "Criar novo C:"
                               << "C_1.mdb";
        QTest::newRow("empty") << " " << QStringList{} << "Criar novo  " << initial + "1.mdb";
    }
    void newNamesComeFromTheTitle()
    {
        QFETCH(QString, title);
        QFETCH(QStringList, existing);
        // The existing names are copies of the template, placed in the folder the dialog opens on.
        const QDir folder(fixture->folder().path(QStringLiteral("ControleMedições")));
        for (const QString& name : existing)
            QVERIFY(
                QFile::copy(fixture->folder().path("sistema/medic.kvt"), folder.filePath(name)));
        if (!title.isEmpty()) {
            // The title comes from tipocrono, which the sheet shows in Combo3.
            QVERIFY(!bindFile({"UPDATE Dados SET tipocrono = '" + title + "'"}).isEmpty());
            QCOMPARE(control<QComboBox>("Combo3")->currentText(), title);
        }
        // Ok confirms the question and the empty file answer cancels the dialog, so New makes
        // nothing and exactly two prompts are recorded.
        fixture->prompt().answer(PromptAnswer::Ok);
        fixture->prompt().answerFile({});
        click("mnunovo");
        QCOMPARE(fixture->prompt().asked().size(), 2);
        const auto question = fixture->prompt().asked().first();
        QCOMPARE(question.text, QStringLiteral(" Criando novo Controle de Medições. Continuar?"));
        QCOMPARE(question.icon, PromptIcon::Question);
        const auto dialog = fixture->prompt().last();
        QTEST(dialog.text, "dialogTitle");
        QCOMPARE(QDir(dialog.folder), folder);
        QTEST(dialog.proposed, "proposed");
    }

    // The grid's title stands whole in the middle of the columns the scrolling area shows, as the
    // sheet opens and scrolled sideways, never over months out of sight.
    void titleStandsOverTheColumnsInView()
    {
        // At the left edge and halfway right, each text drawn by the grid's caption widget must
        // lie inside the scroll area's viewport, mapped to sheet coordinates. It must also be
        // centred on that viewport within one pixel, and the caption must be drawn exactly once.
        fixture->prompt().answer(PromptAnswer::Ok);
        fixture->prompt().answerFile(
            fixture->folder().path(QStringLiteral("ControleMedições/T.mdb")));
        click("nova");
        auto* area = control<QScrollArea>("SSScroll1");
        for (const int scrolled : {0, area->horizontalScrollBar()->maximum() / 2}) {
            area->horizontalScrollBar()->setValue(scrolled);
            QCoreApplication::processEvents();
            const QRect inView(area->viewport()->mapTo(sheet, QPoint()), area->viewport()->size());
            QStringList shown;
            for (const DrawnText& drawn : drawnTexts(*sheet)) {
                if (!drawn.widget || drawn.widget->objectName() != QLatin1String("caption") ||
                    drawn.widget->parentWidget() != &sheet->grid())
                    continue;
                shown << drawn.visible;
                QVERIFY2(inView.contains(drawn.rect), qPrintable(QString::number(scrolled)));
                QVERIFY(std::abs(drawn.rect.center().x() - inView.center().x()) <= 1);
            }
            QCOMPARE(shown, QStringList{QStringLiteral("Controle de medição")});
        }
    }

    void newOpenAndSaveAsBindTheFile()
    {
        const QDir folder(fixture->folder().path(QStringLiteral("ControleMedições")));
        const QString made = folder.filePath("Nova.mdb");
        fixture->prompt().answer(PromptAnswer::Ok);
        fixture->prompt().answerFile(made);
        // Each way of binding titles the window differently: New uses " Controle: ", Open uses "
        // Controle de Medições: ", and the window that Save as reloads uses " Cronograma: ".
        click("nova");
        QCOMPARE(sheet->windowTitle(), QStringLiteral(" Controle: ") + made);
        QCOMPARE(sheet->grid().caption(), QStringLiteral("Controle de medição"));
        QCOMPARE(shownPeriods(), 12);
        QVERIFY(control<QWidget>("Frame2")->isEnabled());
        QVERIFY(control<QWidget>("SSCommand5")->isEnabled());
        QVERIFY(!sheet->item("inserirlinha").isEnabled());

        // Open, cancelled: the message, and the sheet stays on its file.
        fixture->prompt().clear();
        fixture->prompt().answerFile({});
        fixture->prompt().answer(PromptAnswer::Ok);
        click("abrir");
        QCOMPARE(fixture->prompt().last().text, QStringLiteral("O arquivo não foi aberto."));
        QCOMPARE(fixture->prompt().last().title, title);
        QCOMPARE(fixture->prompt().last().icon, PromptIcon::Question);
        QCOMPARE(sheet->fileSession().path(), made);

        // A file without exibb is refused.
        const QString lacking = folder.filePath("sem.mdb");
        QVERIFY(QFile::copy(fixture->folder().path("sistema/medic.kvt"), lacking));
        // Owner read and write permissions let the SQL below change the copy.
        QVERIFY(QFile::setPermissions(lacking, QFile::ReadOwner | QFile::WriteOwner));
        QVERIFY(runSql(lacking, {"DROP TABLE exibb"}));
        fixture->prompt().answerFile(lacking);
        fixture->prompt().answer(PromptAnswer::Ok);
        click("abrir");
        QCOMPARE(fixture->prompt().last().text,
                 QStringLiteral("O arquivo não foi aberto.\r\nO arquivo %1 não é um arquivo de "
                                "controle de medições.")
                     .arg(QDir::toNativeSeparators(lacking)));
        QCOMPARE(sheet->fileSession().path(), made);

        // Open of a file with six weeks: its own layout, the grid's caption kept.
        const QString other = folder.filePath("outro.mdb");
        QVERIFY(QFile::copy(fixture->folder().path("sistema/medic.kvt"), other));
        QVERIFY(QFile::setPermissions(other, QFile::ReadOwner | QFile::WriteOwner));
        QVERIFY(runSql(other, {"UPDATE Dados SET periodocrono = '6', duracrono = 'Semana', "
                               "tipocrono = 'Outro'"}));
        fixture->prompt().answerFile(other);
        click("abrir");
        QCOMPARE(sheet->windowTitle(), QStringLiteral(" Controle de Medições: ") + other);
        QCOMPARE(shownPeriods(), 6);
        QCOMPARE(sheet->grid().sectionCaption(6), QStringLiteral("Semana 6"));
        // The file's tipocrono 'Outro' does not reach the grid's caption, while its six weeks do
        // lay the sheet out.
        QCOMPARE(sheet->grid().caption(), QStringLiteral("Controle de medição"));

        // Save as of a sheet without rows makes the copy and loads the sheet on it.
        const QString copy = folder.filePath("copia.mdb");
        fixture->prompt().answerFile(copy);
        click("mnusalvarcomo");
        // Save as loads a new sheet window under medic, bound to the copy, and the copy keeps the
        // source's tipocrono.
        auto* reloaded = fixture->windows().loaded<ControlSheet>(QStringLiteral("medic"));
        QVERIFY(reloaded);
        QCOMPARE(reloaded->windowTitle(), QStringLiteral(" Cronograma: ") + copy);
        QVERIFY(reloaded->headerBoxes().first()->isEnabled());
        QCOMPARE(querySingle(copy, "SELECT tipocrono FROM Dados").toString(), "Outro");
        // From here the fixture works on the reloaded window, the one now loaded under medic.
        sheet = reloaded;
    }

    void rowOperationsTakeTheControlsValues()
    {
        // Setting boton to 'direto' makes the file open in direct mode.
        const QString path = bindFile({"UPDATE Dados SET boton = 'direto'"});
        QVERIFY(!path.isEmpty());
        // Opened in direct mode: the rows are added at once, with no entry in the boxes.
        QVERIFY(!sheet->item("incluir").isEnabled());
        QVERIFY(sheet->item("inserirlinha").isEnabled());
        fixture->prompt().answer(PromptAnswer::Ok);
        // Insert writes a title row of kind _ plus a P and an R row for the new service, then
        // leaves the position on the third row, 2. Delete brings it back to the first row.
        click("inserirlinha");
        QCOMPARE(fixture->prompt().last().title, title);
        QCOMPARE(querySingle(path, "SELECT group_concat(\"Serviços\" || '|' || Un, ';') FROM med")
                     .toString(),
                 QStringLiteral("Atividade_Título0|_;Atividade|P;Atividade|R"));
        QCOMPARE(sheet->items().position(), 2);
        QVERIFY(sheet->item("alterar").isEnabled());
        fixture->prompt().answer(PromptAnswer::Ok);
        click("excluirlinha");
        QCOMPARE(fixture->prompt().last().title, title);
        QCOMPARE(sheet->items().position(), 0);
    }

    // The totals of the rows in view, P over R under each period's value column and the grand
    // totals under column 6; every period summed, shown or not.
    void totalsRunSumsTheRowsInView_data()
    {
        // Period p's P and R sums appear as the caption and footer of its value column 2p + 7. For
        // the first row: P holds 100 in period 1 and 50 in period 3, and R holds 80 in period 1,
        // so column 9 reads 100,00/80,00, column 13 reads 50,00/0,00 and column 6 reads
        // 150,00/80,00.
        QTest::addColumn<QStringList>("rows");
        QTest::addColumn<QString>("view"); // the record source's clause; empty: every row
        QTest::addColumn<TotalsCells>("cells");
        const QStringList worked = {activityRow("'P'", {{1, "100"}, {3, "50"}}),
                                    activityRow("'R'", {{1, "80"}})};
        QTest::newRow("planned and realized")
            << worked << QString()
            << TotalsCells{{9, "100,00/80,00"}, {13, "50,00/0,00"}, {6, "150,00/80,00"}};
        QTest::newRow("planned only")
            << worked << "WHERE Un = 'P'"
            << TotalsCells{{9, "100,00/0,00"}, {13, "50,00/0,00"}, {6, "150,00/0,00"}};
        QTest::newRow("realized only")
            << worked << "WHERE Un = 'R'" << TotalsCells{{9, "0,00/80,00"}, {6, "0,00/80,00"}};
        // Kinds _ and NULL count toward neither total, so every cell stays at 0,00/0,00.
        QTest::newRow("title rows only")
            << QStringList{activityRow("'_'", {{1, "5"}}), activityRow("NULL", {{2, "7"}})}
            << QString() << TotalsCells{};
        // Only a Un of exactly P counts, so p and "P " are left out. Of the last row's values, the
        // empty text, the dot and the letters add nothing, while −30 in period 4 (column 15) does.
        QTest::newRow("other kinds and bad values")
            << QStringList{activityRow("'p'", {{1, "1"}}), activityRow("'P '", {{1, "2"}}),
                           activityRow("'P'", {{1, "''"}, {2, "'.'"}, {3, "'abc'"}, {4, "-30"}})}
            << QString() << TotalsCells{{15, "-30,00/0,00"}, {6, "-30,00/0,00"}};
        // Period 2 sums to 1000 + 234,5 = 1234,5, shown with a thousands dot. Period 4's 269,34 +
        // 558,49 + 162,17 comes to exactly 990,00, giving 2224,50 in all.
        QTest::newRow("grouped, money exact")
            << QStringList{activityRow("'P'", {{2, "1000"}, {4, "269.34"}}),
                           activityRow("'P'", {{2, "234.5"}, {4, "558.49"}}),
                           activityRow("'P'", {{4, "162.17"}})}
            << QString()
            << TotalsCells{{11, "1.234,50/0,00"}, {15, "990,00/0,00"}, {6, "2.224,50/0,00"}};
        // With six periods shown, R's 10 in period 7 (column 21) and 20 in period 18 (column 43)
        // still count, 30 in all.
        QTest::newRow("hidden periods")
            << QStringList{"UPDATE Dados SET periodocrono = '6'",
                           activityRow("'R'", {{7, "10"}, {18, "20"}})}
            << QString() << TotalsCells{{21, "0,00/10,00"}, {43, "0,00/20,00"}, {6, "0,00/30,00"}};
    }
    void totalsRunSumsTheRowsInView()
    {
        QFETCH(QStringList, rows);
        QFETCH(QString, view);
        QFETCH(TotalsCells, cells);
        QVERIFY(!bindFile(rows).isEmpty());
        // setQuery narrows the record source to the view's clause. moveLast moves away from the
        // first row so that the run's return to position 0 can be seen. Before the run, the value
        // columns are blank and the chart button is disabled. After SSCommand5, every period
        // column is filled, defaulting to 0,00/0,00, column 8 and column 2's captions are
        // unchanged, and the chart button is enabled.
        if (!view.isEmpty())
            QVERIFY(sheet->items().setQuery("med", view));
        QVERIFY(sheet->items().moveLast());
        QVERIFY(!chartButton()->isEnabled());
        QCOMPARE(totalsCell(2), QStringLiteral("Totais P/Totais R"));
        QCOMPARE(totalsCell(9), QStringLiteral("/"));
        QTest::mouseClick(control<QPushButton>("SSCommand5"), Qt::LeftButton);
        for (int period = 1; period <= 18; ++period)
            QCOMPARE(totalsCell(2 * period + 7), cells.value(2 * period + 7, "0,00/0,00"));
        QCOMPARE(totalsCell(6), cells.value(6, "0,00/0,00"));
        QCOMPARE(totalsCell(8), QStringLiteral("/"));
        QCOMPARE(totalsCell(2), QStringLiteral("Totais P/Totais R"));
        QCOMPARE(sheet->items().position(), 0);
        QVERIFY(chartButton()->isEnabled());
    }

    // The pending row is written first; an empty view says so and keeps what the grid shows.
    void totalsRunWritesThePendingRowAndSkipsAnEmptyView()
    {
        // q1 and prunit are changed but not yet written. The run writes them first, so the stored
        // v1 is 3 × 10 = 30, replacing the seeded 100, and the totals read 30,00.
        const QString path = bindFile({activityRow("'P'", {{1, "100"}})});
        QVERIFY(!path.isEmpty());
        QVERIFY(sheet->items().moveFirst());
        sheet->items().setValue("q1", "3");
        sheet->items().setValue("prunit", "10");
        QTest::mouseClick(control<QPushButton>("SSCommand5"), Qt::LeftButton);
        QCOMPARE(querySingle(path, "SELECT v1 FROM med").toDouble(), 30.0);
        QCOMPARE(totalsCell(9), QStringLiteral("30,00/0,00"));
        // A view of R rows finds none, so the run shows one message with an empty title, keeps the
        // previous totals and leaves the chart button enabled.
        QVERIFY(sheet->items().setQuery("med", "WHERE Un = 'R'"));
        fixture->prompt().answer(PromptAnswer::Ok);
        QTest::mouseClick(control<QPushButton>("SSCommand5"), Qt::LeftButton);
        QCOMPARE(fixture->prompt().asked().size(), 1);
        QCOMPARE(fixture->prompt().last().text, nothingToTotal);
        QCOMPARE(fixture->prompt().last().title, QString());
        QCOMPARE(totalsCell(9), QStringLiteral("30,00/0,00"));
        QVERIFY(chartButton()->isEnabled());
    }

    // No chart of one file's totals under another file's title.
    void openingAnotherFileClearsTheTotals()
    {
        // Once this file has been totalled, opening another file clears every caption and footer
        // except column 2's headings and disables the chart.
        QVERIFY(!bindFile({activityRow("'P'", {{1, "100"}})}).isEmpty());
        QTest::mouseClick(control<QPushButton>("SSCommand5"), Qt::LeftButton);
        QCOMPARE(totalsCell(6), QStringLiteral("100,00/0,00"));
        const QString other = fixture->folder().path("ControleMedições/outro.mdb");
        QVERIFY(QFile::copy(fixture->folder().path("sistema/medic.kvt"), other));
        QVERIFY(QFile::setPermissions(other, QFile::ReadOwner | QFile::WriteOwner));
        fixture->prompt().answerFile(other);
        click("abrir");
        QCOMPARE(sheet->fileSession().path(), other);
        for (int column = 0; column < 46; ++column)
            QCOMPARE(totalsCell(column), column == 2 ? "Totais P/Totais R" : "/");
        QVERIFY(!chartButton()->isEnabled());
    }

    // The chart button opens one chart window and adds a row per click; the chart then reads
    // the periods in use and the totals, and after the sheet has closed it reads nothing.
    void chartButtonFeedsOneChartWindow()
    {
        // Three periods are shown with the title Obra Norte; P holds 100 in period 1 and −50 in
        // period 3, and R holds 80 in period 2.
        QVERIFY(!bindFile({"UPDATE Dados SET periodocrono = '3', tipocrono = 'Obra Norte'",
                           activityRow("'P'", {{1, "100"}, {3, "-50"}}),
                           activityRow("'R'", {{2, "80"}})})
                     .isEmpty());
        QTest::mouseClick(control<QPushButton>("SSCommand5"), Qt::LeftButton);
        QCOMPARE(chartButton()->toolTip(),
                 QStringLiteral("Gera gráficos sobre os totais da planilha"));
        QCOMPARE(control<QPushButton>("SSCommand5")->toolTip(),
                 QStringLiteral("Calcula os totais da planilha e ativa a exibição dos gráficos"));
        // The first click opens formgrafmed with one row; a second click adds a row to the same
        // window.
        QTest::mouseClick(chartButton(), Qt::LeftButton);
        measurement_control::ChartWindow* chart = chartWindow();
        QVERIFY(chart);
        QVERIFY(chart->isVisible());
        QCOMPARE(chart->data().rowCount(), 1);
        QTest::mouseClick(chartButton(), Qt::LeftButton);
        QCOMPARE(chartWindow(), chart);
        QCOMPARE(chart->data().rowCount(), 2);

        // The chart's SSCommand2 generates an empty first row, then one row per shown period with
        // its P and R totals. Period 3's −50 is listed as 50,00, while mskTotal reads 100 − 50 =
        // 50,00 and txtVendas the R total of 80,00; Label1 takes the title.
        QTest::mouseClick(chart->findChild<QPushButton*>("SSCommand2"), Qt::LeftButton);
        QStringList rows;
        for (int row = 0; row < chart->data().rowCount(); ++row)
            rows.append(chart->data().index(row, 0).data().toString() + "|" +
                        chart->data().index(row, 1).data().toString() + "|" +
                        chart->data().index(row, 2).data().toString());
        QCOMPARE(rows,
                 (QStringList{"||", "Mês 1|100,00|0,00", "Mês 2|0,00|80,00", "Mês 3|50,00|0,00"}));
        QCOMPARE(chart->findChild<QLineEdit*>("mskTotal")->text(), QStringLiteral("50,00"));
        QCOMPARE(chart->findChild<QLineEdit*>("txtVendas")->text(), QStringLiteral("80,00"));
        QCOMPARE(chart->findChild<QLabel*>("Label1")->text(), QStringLiteral("Obra Norte"));

        // A fresh chart window after the sheet has gone generates nothing.
        QVERIFY(fixture->windows().close("formgrafmed"));
        // The chart window is opened again while the sheet is still loaded, then generated after
        // the sheet closes; it gets only the empty row, and Label1 keeps its own text.
        QTest::mouseClick(chartButton(), Qt::LeftButton);
        chart = chartWindow();
        QVERIFY(fixture->windows().close("medic"));
        QTest::mouseClick(chart->findChild<QPushButton*>("SSCommand2"), Qt::LeftButton);
        QCOMPARE(chart->data().rowCount(), 1);
        QCOMPARE(chart->data().index(0, 0).data().toString(), QString());
        QCOMPARE(chart->findChild<QLabel*>("Label1")->text(), QStringLiteral("Controle..."));
    }
};

} // namespace tst_control_sheet

SERVENTA_TEST_WIDGETS_MAIN(tst_control_sheet, ControlSheetTest)
#include "tst_control_sheet.moc"
