/*
 * Drives the programming sheet offscreen, with a fresh SuiteFixture for each test. init registers
 * the shell and programming windows, shows the sheet and waits for it to be exposed. cleanup
 * closes every window and requires that no prompt is left pending. Each test first calls bindFile
 * to give the sheet a prepared copy of the template, then works its menu items, buttons and grid.
 * It checks both what the grid draws and what querySingle reads back from the file. Prompt answers
 * are queued on the fixture before the action that raises them.
 */
#include "DrawnText.h"
#include "GridDriver.h"
#include "SqlFixture.h"
#include "SuiteFixture.h"
#include "TestMain.h"
#include "TextFit.h"
#include "files/ProgrammingFile.h"
#include "platform/database/DataControl.h"
#include "platform/grid/DataGrid.h"
#include "platform/window/Twips.h"
#include "programming/ProgrammingSheet.h"
#include "programming/ProgrammingWindows.h"
#include "sheets/ColumnChooser.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QFile>
#include <QPushButton>
#include <QTableView>
#include <QTest>
#include <QToolTip>

namespace tst_programming_views {

using platform::PromptAnswer;
using platform::PromptIcon;
using programming::ProgrammingSheet;

namespace {

// The two captions the mode button alternates between; boxEntry is also the value seeded into and
// expected in Dados.boton.
const QString boxEntry = QStringLiteral("Editar títulos diretamente na planilha");
const QString direct = QStringLiteral("Bloquear títulos da planilha");
// One 'P' row and one 'R' row with the same item and service; inserted in this order, the planned
// 'P' row is grid row 0.
const QStringList pair = {
    "INSERT INTO med (Item, \"Serviços\", Un) VALUES ('01', 'Escavação', 'P')",
    "INSERT INTO med (Item, \"Serviços\", Un) VALUES ('01', 'Escavação', 'R')"};

} // namespace

// The programming sheet's title options, views and column chooser, driven offscreen.
class ProgrammingViewsTest : public QObject {
    Q_OBJECT

    std::unique_ptr<SuiteFixture> fixture;
    // Re-fetched from the window registry after a save as in weeklyViewLastsUntilSaveAs, rather
    // than kept across the reload.
    ProgrammingSheet* sheet = nullptr;

    // A copy of the template in the programming folder with no rows but those the statements
    // add, bound to the sheet as opening it does.
    QString bindFile(const QString& name, const QStringList& statements = {})
    {
        // The copy goes into the fixture's programming folder under the given name, so each test's
        // file is separate from the template.
        const QString path = fixture->folder().path(QStringLiteral("Programações/") + name);
        // Any failing step returns an empty path, and every caller checks that with isEmpty. The
        // steps are the copy, giving the owner read and write permission, emptying med plus the
        // test's statements, and the bind.
        if (!QFile::copy(fixture->folder().path(QStringLiteral("sistema/programacao.kvt")), path) ||
            !QFile::setPermissions(path, QFile::ReadOwner | QFile::WriteOwner) ||
            !runSql(path, QStringList{"DELETE FROM med"} + statements) ||
            !sheet->fileSession().bindFile(path))
            return {};
        // Runs only after a successful bind, so the settings applied are those of the copy just
        // prepared.
        sheet->enterFileOpenState();
        sheet->applyFileSettings();
        return path;
    }
    // Looked up by object name on each call, so it finds the button of whatever sheet the pointer
    // currently holds.
    QPushButton* modeButton() const { return sheet->findChild<QPushButton*>("SSCommand2"); }
    bool enabled(const char* name) const { return sheet->item(name).isEnabled(); }
    // Visibility of grid columns 14 through 20 in order, so the result always has seven entries to
    // compare with QList<bool>(7, ...).
    QList<bool> secondWeekShown() const
    {
        QList<bool> shown;
        for (int column = 14; column <= 20; ++column)
            shown.append(sheet->grid().isColumnVisible(column));
        return shown;
    }

  private slots:
    // A new fixture per test, so no bound file, window or queued answer carries over from the
    // previous test.
    void init()
    {
        fixture = std::make_unique<SuiteFixture>([](shell::Suite& suite) {
            shell::registerShellWindows(suite);
            programming::registerProgrammingWindows(suite);
        });
        QVERIFY(fixture->isValid());
        fixture->windows().show(QStringLiteral("programacao"));
        // Fetched after show; a null here fails the QVERIFY below and aborts the test before any
        // test body runs.
        sheet = fixture->windows().loaded<ProgrammingSheet>(QStringLiteral("programacao"));
        QVERIFY(sheet);
        QVERIFY(QTest::qWaitForWindowExposed(sheet));
    }
    void cleanup()
    {
        // Windows are closed before the pending count is checked, so a prompt raised while closing
        // and left unanswered fails the test.
        fixture->windows().closeAll();
        QCOMPARE(fixture->prompt().pending(), 0);
        fixture.reset();
    }

    void dayFiguresShowWholeOrMarked_data()
    {
        QTest::addColumn<QString>("held"); // the text the day holds, as the file keeps it
        // Figures use a comma as the decimal separator, as the file stores them.
        QTest::newRow("a thousandth") << "0,001";
        QTest::newRow("thousands with three decimals") << "1234,567";
        QTest::newRow("a whole number") << "7";
    }

    // A day holds text, and a figure in it is a number all the same: drawn whole in its cell,
    // or as "###" with the whole figure in its tip, never cut as text is.
    void dayFiguresShowWholeOrMarked()
    {
        QFETCH(QString, held);
        // The held text goes into the seg column of the only row, so the grid has exactly one row.
        QVERIFY(!bindFile("dias.prg",
                          {QStringLiteral("INSERT INTO med (Item, \"Serviços\", Un, seg) VALUES "
                                          "('01', 'Escavação', 'P', '%1')")
                               .arg(held)})
                     .isEmpty());
        platform::grid::DataGrid& grid = sheet->grid();
        QCOMPARE(grid.rowCount(), 1);
        QTableView* rows = GridDriver::sectionTable(grid, 0);
        // The cell is located through the file's column constant, not a literal index.
        const QRect cell = GridDriver::cellRect(rows, 0, files::programmingFile::monday);
        // Lets the grid paint before its viewport is inspected.
        QApplication::processEvents();
        // Clipped to the viewport so that only the part actually drawn is checked.
        const QRect inView = cell.intersected(rows->viewport()->rect());
        // An empty result means the figure was drawn whole or marked correctly; otherwise the text
        // describes what was drawn, and QVERIFY2 reports it.
        const QString fault = numberShownFault(*rows->viewport(), inView, held);
        QVERIFY2(fault.isEmpty(), qPrintable(fault));
    }

    void aDayHoldingAValueNeverLooksEmpty_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::newRow("1.250") << "1.250";
        QTest::newRow("0,893") << "0,893";
        QTest::newRow("37,50") << "37,50";
        QTest::newRow("1234,567") << "1234,567";
    }

    // A quantity typed into a day of the planned row is what the file keeps, and the day, never
    // narrower than designed, widens to show it whole: never as a day left empty, nor as one
    // marked ".", nor as the mark.
    void aDayHoldingAValueNeverLooksEmpty()
    {
        QFETCH(QString, typed);
        const QString path = bindFile("dias.prg", pair);
        QVERIFY(!path.isEmpty());
        platform::grid::DataGrid& grid = sheet->grid();
        using files::programmingFile::monday;
        // Row 0 is the 'P' row of the pair; Monday gets the typed figure and Tuesday a lone ".".
        GridDriver::typeIntoCell(grid, 0, 0, monday, typed);
        GridDriver::typeIntoCell(grid, 0, 0, monday + 1, QStringLiteral("."));
        GridDriver::clickCell(grid, 0, 1, monday); // the planned row is written as it is left
        // Reads back by Un = 'P' rather than by row position, so row order in the file does not
        // matter.
        QCOMPARE(querySingle(path, "SELECT seg FROM med WHERE Un = 'P'").toString(), typed);
        QCOMPARE(querySingle(path, "SELECT ter FROM med WHERE Un = 'P'").toString(),
                 QStringLiteral("."));

        QTableView* rows = GridDriver::sectionTable(grid, 0);
        // Each day's cell is clipped to the viewport, as in dayFiguresShowWholeOrMarked.
        const auto dayInView = [rows](int column) {
            return GridDriver::cellRect(rows, 0, column).intersected(rows->viewport()->rect());
        };
        const QRect day = dayInView(monday);
        // The lower bound is the designed width, converted from twips by the platform helper.
        QVERIFY(day.width() >= platform::twips(500));
        QCOMPARE(drawnIn(*rows->viewport(), day), typed);
        QCOMPARE(drawnIn(*rows->viewport(), dayInView(monday + 1)), QStringLiteral("."));
        // Wednesday was never typed into, so it must draw nothing at all.
        QCOMPARE(drawnIn(*rows->viewport(), dayInView(monday + 2)), QString());
    }

    // Runs with no file bound, straight after init.
    void loadsWithTheTitleColumnsMerged()
    {
        platform::grid::DataGrid& grid = sheet->grid();
        for (const int column : {1, 2, 3})
            QVERIFY(grid.isColumnMerged(column));
        // Column 2 is painted with the tooltip base colour from the current palette.
        QCOMPARE(grid.columnBackColor(2), QToolTip::palette().color(QPalette::ToolTipBase));
        // Without a file the mode button does nothing.
        modeButton()->setEnabled(true);
        QTest::mouseClick(modeButton(), Qt::LeftButton);
        // The caption carries the "&" mnemonic, so it differs from boxEntry only by that
        // character.
        QCOMPARE(modeButton()->text(), QStringLiteral("Editar &títulos diretamente na planilha"));
    }

    void switchesTheEditModeAndKeepsItInTheFile_data()
    {
        QTest::addColumn<bool>("withRows");
        QTest::newRow("with rows") << true;
        QTest::newRow("without rows") << false;
    }
    void switchesTheEditModeAndKeepsItInTheFile()
    {
        QFETCH(bool, withRows);
        // Dados.boton is seeded with boxEntry, so the button opens with that caption in both rows
        // of data.
        const QString path =
            bindFile("modo.mdb", (withRows ? pair : QStringList{}) +
                                     QStringList{"UPDATE Dados SET boton = '" + boxEntry + "'"});
        QVERIFY(!path.isEmpty());
        QCOMPARE(modeButton()->text(), boxEntry);

        // Queued before the click because entering direct mode raises one information prompt.
        fixture->prompt().answer(PromptAnswer::Ok);
        QTest::mouseClick(modeButton(), Qt::LeftButton);
        QCOMPARE(fixture->prompt().asked().size(), 1);
        QCOMPARE(fixture->prompt().last().text,
                 QStringLiteral(" As edições poderão ser feitas diretamente na planilha. Lembre-se "
                                "entretanto que os Itens, Serviços e Unidades para permanecerem "
                                "mesclados deverão ser lançados em duplicidade, nas linhas 'P' e "
                                "'R'."));
        QCOMPARE(fixture->prompt().last().title, QStringLiteral("  Programação de serviços"));
        QCOMPARE(fixture->prompt().last().icon, PromptIcon::Information);
        QCOMPARE(modeButton()->text(), direct);
        // In direct mode "incluir" is disabled while the four row buttons are enabled, with or
        // without rows.
        QVERIFY(!enabled("incluir"));
        for (const char* button : {"excluirlinha", "excluirpr", "inserirlinha", "duplalinha"})
            QVERIFY2(enabled(button), button);
        // Right after the switch the file still holds boxEntry, although the button now shows the
        // other caption.
        QCOMPARE(querySingle(path, "SELECT boton FROM Dados").toString(), boxEntry);

        // Direct mode left without a word, its caption kept in the file.
        QTest::mouseClick(modeButton(), Qt::LeftButton);
        // Still one prompt: leaving direct mode raises none.
        QCOMPARE(fixture->prompt().asked().size(), 1);
        QCOMPARE(modeButton()->text(), boxEntry);
        QVERIFY(enabled("incluir"));
        // After leaving, the row buttons are disabled when the file has rows and enabled when it
        // has none.
        for (const char* button : {"excluirlinha", "excluirpr", "inserirlinha", "duplalinha"})
            QCOMPARE(enabled(button), !withRows);
        QCOMPARE(querySingle(path, "SELECT boton FROM Dados").toString(), boxEntry);
    }

    // "&Semanal" hides the second week and is forgotten by a save as.
    void weeklyViewLastsUntilSaveAs()
    {
        QVERIFY(!bindFile("semana.mdb", pair).isEmpty());
        // The week menu is triggered directly, not through a click.
        sheet->item("mnusemana").trigger();
        QCOMPARE(secondWeekShown(), QList<bool>(7, false));
        QCOMPARE(sheet->grid().sectionCaption(0), QStringLiteral("PROGRAMAÇÃO SEMANAL"));
        // "Serviços" takes the room the second week leaves.
        int columns = sheet->grid().sectionFrame(0);
        for (int column = 0; column < sheet->grid().columnCount(); ++column)
            columns +=
                sheet->grid().isColumnVisible(column) ? sheet->grid().columnWidth(column) : 0;
        QCOMPARE(columns, sheet->grid().contentsRect().width());
        QVERIFY(sheet->item("mnusemana").isChecked());
        QVERIFY(!sheet->item("mnuquinzena").isChecked());
        // The first week, columns 7 through 13, stays shown.
        for (int column = 7; column <= 13; ++column)
            QVERIFY(sheet->grid().isColumnVisible(column));

        // Queued before the save as, which asks for a file and receives this path.
        fixture->prompt().answerFile(fixture->folder().path("Programações/copia.mdb"));
        sheet->item("mnusalvarcomo").trigger();
        // The sheet is looked up again here because the test keeps using it after the save as.
        sheet = fixture->windows().loaded<ProgrammingSheet>(QStringLiteral("programacao"));
        QVERIFY(sheet);
        QCOMPARE(secondWeekShown(), QList<bool>(7, true));
        QCOMPARE(sheet->grid().sectionCaption(0), QStringLiteral("PROGRAMAÇÃO QUINZENAL"));
        QVERIFY(sheet->item("mnuquinzena").isChecked());
        QVERIFY(!sheet->item("mnusemana").isChecked());
    }

    // The file's column row wins over the view's days, and the view stays marked.
    void fileColumnsOverTheWeeklyView()
    {
        QVERIFY(!bindFile("um.mdb", pair).isEmpty());
        sheet->item("mnusemana").trigger();
        // A second bind over the first while the weekly view is checked; the statement rewrites
        // the exibb column row.
        QVERIFY(!bindFile("dois.mdb", {"UPDATE exibb SET saldop = -1, z1 = -1, z2 = -1, z3 = -1, "
                                       "z4 = -1, z5 = -1, z6 = -1, saldor = 0, acumur = NULL"})
                     .isEmpty());
        // Columns 14 to 20 are shown and 13 is hidden, although the caption and the checked menu
        // still say weekly.
        QCOMPARE(secondWeekShown(), QList<bool>(7, true));
        QVERIFY(!sheet->grid().isColumnVisible(13));
        QVERIFY(sheet->grid().isColumnVisible(12));
        QCOMPARE(sheet->grid().sectionCaption(0), QStringLiteral("PROGRAMAÇÃO SEMANAL"));
        QVERIFY(sheet->item("mnusemana").isChecked());
        sheet->item("mnuquinzena").trigger();
        QCOMPARE(secondWeekShown(), QList<bool>(7, true));
        // Switching to fortnightly keeps the second week and leaves column 0 hidden.
        QVERIFY(!sheet->grid().isColumnVisible(0));
    }

    void highlightsWeekendColumns_data()
    {
        QTest::addColumn<QString>("box");
        QTest::addColumn<QList<int>>("coloured");
        QTest::addColumn<QList<int>>("untouched");
        // Saturday's box colours columns 12 and 19 and Sunday's colours 13 and 20; each leaves the
        // other pair alone.
        QTest::newRow("Saturdays") << "SSCheck1" << QList<int>{12, 19} << QList<int>{13, 20};
        QTest::newRow("Sundays") << "SSCheck2" << QList<int>{13, 20} << QList<int>{12, 19};
    }
    void highlightsWeekendColumns()
    {
        QFETCH(QString, box);
        QFETCH(QList<int>, coloured);
        QFETCH(QList<int>, untouched);
        // Both flags start at 0, so every listed column begins in the tooltip colour, as checked
        // below.
        QVERIFY(!bindFile("fim.mdb", pair + QStringList{"UPDATE Dados SET sabadobol = 0, "
                                                        "domingobol = 0"})
                     .isEmpty());
        platform::grid::DataGrid& grid = sheet->grid();
        const QColor tooltip = QToolTip::palette().color(QPalette::ToolTipBase);
        for (const int column : coloured + untouched)
            QCOMPARE(grid.columnBackColor(column), tooltip);
        auto* check = sheet->findChild<QCheckBox*>(box);
        // Unmerged before the click so the check further down shows that the click merges column 2
        // again.
        grid.setColumnMerged(2, false);
        QTest::mouseClick(check, Qt::LeftButton);
        for (const int column : coloured)
            QCOMPARE(grid.columnBackColor(column), QColor(224, 224, 224));
        for (const int column : untouched)
            QCOMPARE(grid.columnBackColor(column), tooltip);
        QVERIFY(grid.isColumnMerged(2));
        // A second click returns the highlighted columns to the tooltip colour.
        QTest::mouseClick(check, Qt::LeftButton);
        for (const int column : coloured)
            QCOMPARE(grid.columnBackColor(column), tooltip);
    }

    void filtersRowsThroughTheMenu()
    {
        // Four rows: the pair, one with Un '_' and one with a NULL Un.
        QVERIFY(!bindFile("filtro.mdb",
                          pair + QStringList{"INSERT INTO med (Item, Un) VALUES ('00', '_')",
                                             "INSERT INTO med (Item, Un) VALUES ('02', NULL)"})
                     .isEmpty());
        sheet->item("mnurealizadas").trigger();
        // The filter leaves two of the four rows.
        QCOMPARE(sheet->grid().rowCount(), 2);
        sheet->item("mnutodas").trigger();
        QCOMPARE(sheet->grid().rowCount(), 4);
        // With every row shown, the NULL-Un row '02' is last, at row 3.
        QCOMPARE(sheet->grid().cellText(3, 1), QStringLiteral("02"));
    }

    // The chooser shows the file's column row under the columns' captions; closing it applies
    // the row and keeps it in the file.
    void chooserShowsAndHidesColumns()
    {
        const QString path = bindFile("colunas.mdb", pair);
        QVERIFY(!path.isEmpty());
        sheet->item("mnucolunas").trigger();
        // The chooser is registered as "exibprog" and is fetched after the menu opens it.
        auto* chooser = fixture->windows().loaded<sheets::ColumnChooser>("exibprog");
        QVERIFY(chooser);
        QCOMPARE(chooser->windowTitle(), QStringLiteral("Exibir / ocultar colunas"));
        platform::grid::DataGrid& cells = chooser->grid();
        // Twenty-three columns, captioned from "Item" through "Obs".
        QCOMPARE(cells.columnCount(), 23);
        QCOMPARE(cells.column(0).caption, QStringLiteral("Item"));
        QCOMPARE(cells.column(12).caption, QStringLiteral("Dom"));
        QCOMPARE(cells.column(22).caption, QStringLiteral("Obs"));
        cells.setCurrentCell(0, 12);
        // Setting chooser column 12 ("Dom") to 0 hides sheet column 13 once the chooser closes,
        // while sheet column 12 stays visible.
        cells.setCellValue(12, 0);
        fixture->windows().close("exibprog");
        QVERIFY(!sheet->grid().isColumnVisible(13));
        QVERIFY(sheet->grid().isColumnVisible(12));
        // Closing also writes the row back, so the file's saldor now reads 0.
        QCOMPARE(querySingle(path, "SELECT saldor FROM exibb").toInt(), 0);
    }
};

} // namespace tst_programming_views

SERVENTA_TEST_WIDGETS_MAIN(tst_programming_views, ProgrammingViewsTest)
#include "tst_programming_views.moc"
