/*
 * Drives the programming sheet window offscreen through ActivitySheetFixture, on files bound from
 * SQL statements, checking its controls, menus and grid against what it writes to the file. Tests
 * find menu items and controls by object name, queue prompt answers before the click that raises
 * them, and read the file back with querySingle. rowsOf and shownItems flatten the file's rows and
 * the grid's rows into strings for comparison. init shows the sheet before each test and cleanup
 * expects closeSheet to return 0.
 */
#include "ActivitySheetFixture.h"
#include "GridDriver.h"
#include "SqlFixture.h"
#include "TestMain.h"
#include "platform/database/DataControl.h"
#include "platform/grid/DataGrid.h"
#include "platform/window/Twips.h"
#include "programming/ProgrammingSheet.h"
#include "programming/ProgrammingWindows.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>

namespace tst_programming_sheet {

using platform::PromptAnswer;
using platform::PromptIcon;
using programming::ProgrammingSheet;

namespace {

// The title the sheet's prompts carry, its leading blanks included.
const QString title = QStringLiteral("  Programação de serviços");
// Stored in Dados.boton, this caption makes the sheet open in entry-box mode; files without it
// open in direct mode.
const QString boxEntry = QStringLiteral("Editar títulos diretamente na planilha");

} // namespace

// The programming sheet driven offscreen on files made from the shipped template.
class ProgrammingSheetTest : public QObject, public ActivitySheetFixture {
    Q_OBJECT

  public:
    // Same window registration, name, template and file path as the printing tests.
    ProgrammingSheetTest()
        : ActivitySheetFixture(
              {programming::registerProgrammingWindows, QStringLiteral("programacao"),
               QStringLiteral("sistema/programacao.kvt"), QStringLiteral("Programações/p.mdb")})
    {
    }

  private:
    // The rows of med as "Item|Serviços|Un", in the order given.
    static QStringList rowsOf(const QString& path, const QString& order = "rowid")
    {
        // group_concat joins the rows with ';' in the given order; an empty table gives NULL,
        // which SkipEmptyParts turns into an empty list.
        return querySingle(path, "SELECT group_concat(x, ';') FROM (SELECT Item || '|' || "
                                 "\"Serviços\" || '|' || Un AS x FROM med ORDER BY " +
                                     order + ")")
            .toString()
            .split(u';', Qt::SkipEmptyParts);
    }
    // Columns 1 and 6 hold the item and the kind, so a row shows as e.g. "03P".
    QStringList shownItems() const
    {
        QStringList items;
        for (int row = 0; row < sheet->grid().rowCount(); ++row)
            items.append(sheet->grid().cellText(row, 1) + sheet->grid().cellText(row, 6));
        return items;
    }

  private slots:
    void init() { QVERIFY(showSheet()); }
    void cleanup() { QCOMPARE(closeSheet(), 0); }

    void loadsWithoutAFile()
    {
        QCOMPARE(sheet->windowTitle(), QStringLiteral(" Programação de serviço"));
        QCOMPARE(tipsText(), QStringLiteral("Página do dimensionamento dos insumos.\n"));
        platform::grid::DataGrid& grid = sheet->grid();
        // 24 grid columns, with 0, 4 and 21 hidden.
        QCOMPARE(grid.columnCount(), 24);
        QCOMPARE(grid.sectionCaption(0), QStringLiteral("PROGRAMAÇÃO QUINZENAL"));
        for (const int hidden : {0, 4, 21})
            QVERIFY(!grid.isColumnVisible(hidden));
        QVERIFY(grid.columnWidth(7) >= platform::twips(500)); // wider where the grid has room
        // Column 12 is drawn on a light grey background.
        QCOMPARE(grid.columnBackColor(12), QColor(224, 224, 224));
        QVERIFY(!sheet->item("atualizar").isEnabled());
        for (const char* name : {"mnusalvarcomo", "mnuimprimir", "mnuexcel", "mnuvis"})
            QVERIFY2(!sheet->item(name).isEnabled(), name);
        QCOMPARE(control<QPushButton>("SSCommand2")->text(),
                 QStringLiteral("Editar &títulos diretamente na planilha"));
        auto* kinds = control<QComboBox>("Combo2");
        QCOMPARE(kinds->count(), 3);
        QVERIFY(control<QLineEdit>("Text1")->isVisible());
        QVERIFY(!control<QLineEdit>("Text10")->isVisible());
        QStringList entryLabels;
        for (const QLabel* label :
             control<QLineEdit>("Text1")->parentWidget()->findChildren<QLabel*>())
            entryLabels << label->text();
        QVERIFY2(entryLabels.contains(QStringLiteral("Serviços:")),
                 qPrintable(entryLabels.join('|')));
        // Nothing is written, sorted or changed before a file is open.
        click("duplalinha");
        GridDriver::clickHeader(grid, 0, 1);
        QVERIFY(!sheet->items().database().isOpen());
        // The sort box stays "1"; a header click on a file would have set it to "2".
        QCOMPARE(sheet->sortBox().text(), QStringLiteral("1"));
    }

    void tipsRunThroughAndStartAgain()
    {
        // Each click shows the next numbered tip, from 1 to 18.
        for (int tip = 1; tip <= 18; ++tip) {
            click("dicas");
            QVERIFY2(tipsText().startsWith(QStringLiteral(" %1. ").arg(tip)),
                     qPrintable(tipsText()));
        }
        // After tip 18 comes the end text, then the opening hint, then tip 1 again.
        click("dicas");
        QCOMPARE(tipsText(), QStringLiteral(" Final das dicas. Reiniciando..."));
        click("dicas");
        QVERIFY(tipsText().startsWith(" Clique repetidas vezes sobre o botão Dicas"));
        click("dicas");
        QVERIFY(tipsText().startsWith(" 1. "));
    }

    void openingRestoresTheFilesState()
    {
        const QString path =
            bindFile({"INSERT INTO med (Item, \"Serviços\", Un) VALUES ('01', 'Forma', 'P')",
                      "UPDATE exibb SET \"Observações\" = 0, Perc = -1",
                      "UPDATE Dados SET boton = '" + boxEntry + "', \"Período\" = 'Março'"});
        QVERIFY(!path.isEmpty());
        QVERIFY(sheet->grid().isColumnVisible(4));
        QVERIFY(!sheet->grid().isColumnVisible(23));
        QVERIFY(!sheet->grid().isColumnVisible(0));
        QCOMPARE(control<QPushButton>("SSCommand2")->text(), boxEntry);
        QVERIFY(sheet->item("excluirlinha").isEnabled());
        // In entry-box mode "duplalinha" is not offered.
        QVERIFY(!sheet->item("duplalinha").isEnabled());
        // Editing "Em" does not ask for "Atualizar"; editing "Período" does.
        sheet->item("atualizar").setEnabled(false);
        control<QLineEdit>("Text3")->setText("01/03/2026");
        QVERIFY(!sheet->item("atualizar").isEnabled());
        control<QLineEdit>("Text84")->setText("Abril");
        QVERIFY(sheet->item("atualizar").isEnabled());
        // "Atualizar" writes the period to the file and disables itself again.
        click("atualizar");
        QVERIFY(!sheet->item("atualizar").isEnabled());
        QCOMPARE(querySingle(path, "SELECT \"Período\" FROM Dados").toString(), "Abril");
    }

    // Each write says the row was saved; the word already shown is not laid out again.
    void aWriteLeavesTheWordShownAsItIs()
    {
        const QString path =
            bindFile({"INSERT INTO med (Item, \"Serviços\", Un) VALUES ('01', 'Forma', 'P')",
                      "INSERT INTO med (Item, \"Serviços\", Un) VALUES ('01', 'Forma', 'R')"});
        QVERIFY(!path.isEmpty());
        platform::grid::DataGrid& grid = sheet->grid();
        auto* tips = control<QPlainTextEdit>("Text27");
        // Counts changes to the tips box's text across both writes.
        QSignalSpy changes(tips, &QPlainTextEdit::textChanged);
        for (const int row : {0, 1}) {
            GridDriver::clickCell(grid, 0, row, 7);
            // Column 7 is seg; rows 0 and 1 get 2 and 3.
            grid.setCellValue(7, QString::number(row + 2));
            QVERIFY(grid.commitRow());
            QCOMPARE(tipsText(), QStringLiteral("  Registro atualizado."));
        }
        // Both writes show the same words, and the text changed only once.
        QCOMPARE(changes.count(), 1);
        QCOMPARE(querySingle(path, "SELECT group_concat(seg, ';') FROM med").toString(), "2;3");
    }

    // The day sum, the service total and the row kind before each write.
    void rowsAreRecomputedWhenWritten()
    {
        const QString path = bindFile(
            {"INSERT INTO med (Item, \"Serviços\", Un, totss) VALUES ('01', 'Forma', 'P', 5)"});
        platform::grid::DataGrid& grid = sheet->grid();
        // Makes row 0 current before its cells are set.
        GridDriver::clickCell(grid, 0, 0, 2);
        // seg 2, ter "x", a second-week day 1,5, an empty total and a lower-case kind.
        grid.setCellValue(7, "2");
        grid.setCellValue(8, "x");
        grid.setCellValue(15, "1,5");
        grid.setCellValue(4, "");
        grid.setCellValue(6, "p");
        QVERIFY(grid.commitRow());
        QCOMPARE(tipsText(), QStringLiteral("  Registro atualizado."));
        // 2 + 1,5 = 3,5; the mark adds nothing, the empty total becomes 0 and "p" becomes "P".
        QCOMPARE(querySingle(path, "SELECT QuantTotal FROM med").toDouble(), 3.5);
        QCOMPARE(querySingle(path, "SELECT totss FROM med").toDouble(), 0.0);
        QCOMPARE(querySingle(path, "SELECT ter FROM med").toString(), "x");
        QCOMPARE(querySingle(path, "SELECT Un FROM med").toString(), "P");

        // A total the file refuses is named by its column, and the row is not said updated.
        sheet->tipsBox().clear();
        grid.setCellValue(4, "abc");
        fixture->prompt().answer(PromptAnswer::Ok);
        QVERIFY(!grid.commitRow());
        QCOMPARE(fixture->prompt().last().text,
                 QStringLiteral("O campo Total dos serviços aceita apenas números, não \"abc\"."));
        QCOMPARE(tipsText(), QString());
        // A numeric total is accepted and the row is said updated again.
        grid.setCellValue(4, "7.5");
        QVERIFY(grid.commitRow());
        QCOMPARE(tipsText(), QStringLiteral("  Registro atualizado."));
        QCOMPARE(querySingle(path, "SELECT totss FROM med").toDouble(), 7.5);

        // A "." greys its day cell; cleared, the cell has its column's colour again.
        GridDriver::clickCell(grid, 0, 0, 2);
        // A "." in column 9 of row 0.
        grid.setCellValue(9, ".");
        QVERIFY(grid.commitRow());
        sheet->items().addNew(); // the current row keeps its highlight
        platform::grid::CellStyle style{Qt::white, Qt::black, false};
        // Asks the grid's row style for column 9 of the first row, starting from white on black.
        grid.rowStyleHandler()(0, 0, 9, style);
        QCOMPARE(style.backColor, QColor(128, 128, 128));
        // Reset before asking for column 10, so a grey left over could not pass as its colour.
        style.backColor = Qt::white;
        grid.rowStyleHandler()(0, 0, 10, style);
        QCOMPARE(style.backColor, QColor(Qt::white));
        // Drops the added row again.
        sheet->items().cancelUpdate();
        GridDriver::clickCell(grid, 0, 0, 2);
        grid.setCellValue(9, "");
        QVERIFY(grid.commitRow());
        sheet->items().addNew();
        // With the "." cleared the cell keeps the white it was given.
        grid.rowStyleHandler()(0, 0, 9, style);
        QCOMPARE(style.backColor, QColor(Qt::white));
        sheet->items().cancelUpdate();
    }

    // Outside a cell editor Tab walks the row's shown cells and goes on to the next row, where
    // the row left is written; it never reaches the options beside the grid, whose saved value
    // stays as the template gave it. Ctrl+Tab leaves the grid.
    void tabWalksTheCellsOfANewFile()
    {
        // A new file is created through "nova", confirming the prompt and picking this path in the
        // file dialog.
        const QString path = fixture->folder().path(QStringLiteral("Programações/tab.mdb"));
        fixture->prompt().answer(PromptAnswer::Ok);
        fixture->prompt().answerFile(path);
        click("nova");
        QCOMPARE(sheet->fileSession().path(), path);
        // The saturday flag the template wrote, to compare once the walk is done.
        const QVariant saturdays = querySingle(path, "SELECT sabadobol FROM Dados");
        auto* saturdaysBox = control<QCheckBox>("SSCheck1");
        const bool ticked = saturdaysBox->isChecked();
        platform::grid::DataGrid& grid = sheet->grid();
        QList<int> shown;
        // The shown columns in order, which Tab must visit one by one.
        for (int column = 0; column < grid.columnCount(); ++column)
            if (grid.isColumnVisible(column))
                shown.append(column);
        QVERIFY(shown.size() > 3);

        constexpr int itemColumn = 1;
        // The item column is the first shown.
        QCOMPARE(shown.indexOf(itemColumn), 0);
        GridDriver::clickCell(grid, 0, 0, itemColumn);
        // "01" typed into the item, then Return ends the editor so Tab moves between cells.
        for (const QChar key : QStringLiteral("01"))
            QTest::keyClick(QApplication::focusWidget(), key.toLatin1());
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
        const auto inGrid = [&grid] { return grid.isAncestorOf(QApplication::focusWidget()); };
        // Each Tab moves to the next shown column on row 0 and keeps focus in the grid.
        for (int step = 1; step < shown.size(); ++step) {
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
            QVERIFY(inGrid());
            QCOMPARE(grid.currentRow(), 0);
            QCOMPARE(grid.currentColumn(), shown.at(step));
        }
        // Tab on the last shown column goes to row 1's item and writes row 0.
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        QCOMPARE(grid.currentRow(), 1);
        QCOMPARE(grid.currentColumn(), itemColumn);
        QCOMPARE(querySingle(path, "SELECT count(*) FROM med").toInt(), 1);
        QCOMPARE(querySingle(path, "SELECT Item FROM med").toString(), QStringLiteral("01"));
        // Shift+Tab goes back to row 0's last shown column.
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab, Qt::ShiftModifier);
        QCOMPARE(grid.currentRow(), 0);
        QCOMPARE(grid.currentColumn(), shown.last());
        QVERIFY(inGrid());
        QCOMPARE(saturdaysBox->isChecked(), ticked);

        // Ctrl+Tab moves focus out of the grid, and the saturday box is still as it was.
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab, Qt::ControlModifier);
        QVERIFY(!inGrid());
        QCOMPARE(saturdaysBox->isChecked(), ticked);
        // Committing writes no other value for the saturday flag.
        QVERIFY(grid.commitRow());
        QCOMPARE(querySingle(path, "SELECT sabadobol FROM Dados"), saturdays);
    }

    void insertionsInDirectMode()
    {
        // A file bound without the entry-box caption opens in direct mode.
        const QString path = bindFile();
        // A file opening in direct mode frees the adding buttons at once; "Incluir", whose boxes
        // no insertion in this mode reads, is not offered.
        QVERIFY(sheet->item("duplalinha").isEnabled());
        QVERIFY(!sheet->item("incluir").isEnabled());
        // The message about the file's first entry is acknowledged in advance.
        fixture->prompt().answer(PromptAnswer::Ok);
        click("duplalinha");
        QCOMPARE(fixture->prompt().last().text.left(40),
                 QStringLiteral(" Por ser o primeiro lançamento no arquiv"));
        QCOMPARE(fixture->prompt().last().title, title);
        QCOMPARE(fixture->prompt().last().icon, PromptIcon::Information);
        // The first insertion writes a title row and a planned and a realized row, all with item
        // "00".
        QCOMPARE(rowsOf(path), (QStringList{"00|Atividade_Título|_", "00|Nova atividade0|P",
                                            "00|Nova atividade0|R"}));
        QCOMPARE(sheet->items().position(), 0);
        QVERIFY(sheet->grid().isEnabled());
        QVERIFY(!sheet->item("incluir").isChecked());
        // "inserirlinha" adds a title row numbered 3, making four rows in the grid.
        click("inserirlinha");
        QCOMPARE(rowsOf(path).last(), QStringLiteral("03|Atividade_Título3|_"));
        QCOMPARE(sheet->grid().rowCount(), 4);
    }

    void insertionsFromTheEntryBoxes()
    {
        const QString path = bindFile({"UPDATE Dados SET boton = '" + boxEntry + "'"});
        // "Incluir" swaps Text1 for the item box Text10, proposes item "01" and "Nova
        // atividade01", and disables the grid.
        click("incluir");
        auto* item = control<QLineEdit>("Text10");
        QVERIFY(item->isVisible());
        QVERIFY(!control<QLineEdit>("Text1")->isVisible());
        QCOMPARE(item->text(), QStringLiteral("01"));
        QCOMPARE(control<QLineEdit>("Text9")->text(), QStringLiteral("Nova atividade01"));
        QVERIFY(sheet->item("incluir").isChecked());
        QVERIFY(!sheet->grid().isEnabled());
        item->setText("7");
        // A quote, a percent sign, an underscore and an asterisk must be stored exactly as typed.
        control<QLineEdit>("Text9")->setText("Escavação d'água 50% _*");
        control<QCheckBox>("SSCheck5")->setChecked(true);
        click("duplalinha");
        // Both the planned and the realized rows take the boxes' item and services.
        QCOMPARE(rowsOf(path),
                 (QStringList{"7|Escavação d'água 50% _*|P", "7|Escavação d'água 50% _*|R"}));
        // With SSCheck5 ticked both rows are written with bolea -1 and um "Un".
        QCOMPARE(
            querySingle(path, "SELECT count(*) FROM med WHERE bolea = -1 AND um = 'Un'").toInt(),
            2);
        // After the insertion the entry boxes give way to Text1, the grid is enabled again and
        // "duplalinha" is not offered.
        QVERIFY(!sheet->item("incluir").isChecked());
        QVERIFY(sheet->grid().isEnabled());
        QVERIFY(control<QLineEdit>("Text1")->isVisible());
        QVERIFY(!sheet->item("duplalinha").isEnabled());
    }

    void deletingAnItemTakesFourRowsAtATime()
    {
        QStringList statements;
        // Six rows for item "01" and one for "02".
        for (int row = 0; row < 6; ++row)
            statements << QStringLiteral("INSERT INTO med (Item, \"Serviços\", Un) VALUES "
                                         "('01', 'S%1', 'P')")
                              .arg(row);
        statements << "INSERT INTO med (Item, \"Serviços\", Un) VALUES ('02', 'Outro', 'P')";
        const QString path = bindFile(statements);
        QVERIFY(sheet->items().moveFirst());
        // Two answers: the deletion question and the notice about the four-row limit.
        fixture->prompt().answer(PromptAnswer::Ok);
        fixture->prompt().answer(PromptAnswer::Ok);
        click("excluirpr");
        const auto asked = fixture->prompt().asked();
        QCOMPARE(asked.at(0).text,
                 " Excluir as anotações do Item 01?\r\nSerão excluídas 4 linhas.");
        QCOMPARE(asked.at(0).title, title);
        QCOMPARE(asked.at(1).text, "Só é possível excluir em bloco até 4 anotações. Repita a "
                                   "operação para excluir as restantes.");
        QCOMPARE(asked.at(1).title, QString());
        // The first four "01" rows go, S4 and S5 stay, and the position lands on the second row.
        QCOMPARE(rowsOf(path), (QStringList{"01|S4|P", "01|S5|P", "02|Outro|P"}));
        QCOMPARE(sheet->items().position(), 1);

        // Cancel leaves the rows.
        fixture->prompt().answer(PromptAnswer::Cancel);
        // Cancelled, the question names the current row's service and kind and nothing is deleted.
        click("excluirlinha");
        QCOMPARE(fixture->prompt().last().text, " Excluir o Serviço S5 (P)?");
        QCOMPARE(rowsOf(path).size(), 3);
        // The last row deleted: the new last row is current.
        QVERIFY(sheet->items().moveLast());
        fixture->prompt().answer(PromptAnswer::Ok);
        click("excluirlinha");
        QCOMPARE(rowsOf(path), (QStringList{"01|S4|P", "01|S5|P"}));
        QCOMPARE(sheet->items().position(), 1);
    }

    void headerClicksSortAndAlternate()
    {
        bindFile({"INSERT INTO med (Item, \"Serviços\", Un) VALUES ('02', 'C', 'P'), "
                  "('01', 'B', 'R'), ('03', 'A', 'P')"});
        platform::grid::DataGrid& grid = sheet->grid();
        // With the sort box at "1" a header click sorts descending and sets "2": 03, 02, 01.
        GridDriver::clickHeader(grid, 0, 1);
        QCOMPARE(shownItems(), (QStringList{"03P", "02P", "01R"}));
        QCOMPARE(sheet->sortBox().text(), QStringLiteral("2"));
        GridDriver::clickHeader(grid, 0, 23); // "Observações": no sort, no change of state
        QCOMPARE(shownItems(), (QStringList{"03P", "02P", "01R"}));
        QCOMPARE(sheet->sortBox().text(), QStringLiteral("2"));
        // At "2" the next header click sorts ascending and sets "1"; by services A, B, C that
        // gives 03, 01, 02.
        GridDriver::clickHeader(grid, 0, 2); // ascending: A, B, C
        QCOMPARE(shownItems(), (QStringList{"03P", "01R", "02P"}));
        QCOMPARE(sheet->sortBox().text(), QStringLiteral("1"));
        GridDriver::clickHeader(grid, 0, 1);
        QCOMPARE(shownItems(), (QStringList{"03P", "02P", "01R"}));
        QCOMPARE(sheet->sortBox().text(), QStringLiteral("2"));
        // "ordenar" sorts by item ascending: 01, 02, 03.
        click("ordenar");
        QCOMPARE(shownItems(), (QStringList{"01R", "02P", "03P"}));
        // "a" switches header sorts off and stays.
        sheet->sortBox().setText(QStringLiteral("a"));
        GridDriver::clickHeader(grid, 0, 2);
        QCOMPARE(shownItems(), (QStringList{"01R", "02P", "03P"}));
        QCOMPARE(sheet->sortBox().text(), QStringLiteral("a"));
    }

    void updateModeWritesTheBoxes()
    {
        const QString path =
            bindFile({"INSERT INTO med (Item, \"Serviços\", Un) VALUES ('01', 'Forma', 'P')"});
        // The first click turns "alterar" into "Atualizar", enables the boxes and disables the
        // grid and "excluirlinha".
        click("alterar");
        QCOMPARE(sheet->item("alterar").iconText(), QStringLiteral("Atualizar"));
        QVERIFY(!sheet->item("excluirlinha").isEnabled());
        QVERIFY(control<QLineEdit>("Text6")->isEnabled());
        QVERIFY(!sheet->grid().isEnabled());
        control<QLineEdit>("Text6")->setText("Armação");
        // The second click writes Text6 to the services field and restores the caption.
        click("alterar");
        QCOMPARE(sheet->item("alterar").iconText(), QStringLiteral("Alterar"));
        QVERIFY(!control<QLineEdit>("Text6")->isEnabled());
        QCOMPARE(querySingle(path, "SELECT \"Serviços\" FROM med").toString(), "Armação");
    }

    void dateButtonFillsEm()
    {
        bindFile();
        // The date button opens the "Calenda" window; its Text1 starts at "1".
        QTest::mouseClick(control<QPushButton>("SSCommand1"), Qt::LeftButton);
        QWidget* picker = fixture->windows().window(QStringLiteral("Calenda"));
        QVERIFY(picker);
        auto* code = picker->findChild<QLineEdit*>(QStringLiteral("Text1"));
        QVERIFY(code);
        QCOMPARE(code->text(), QStringLiteral("1"));
    }
};

} // namespace tst_programming_sheet

SERVENTA_TEST_WIDGETS_MAIN(tst_programming_sheet, ProgrammingSheetTest)
#include "tst_programming_sheet.moc"
