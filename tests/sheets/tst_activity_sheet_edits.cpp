#include "GridDriver.h"
#include "SqlFixture.h"
#include "SuiteFixture.h"
#include "TestMain.h"
#include "UserInput.h"
#include "measurement/MeasurementWindows.h"
#include "measurement_control/ControlWindows.h"
#include "platform/grid/DataGrid.h"
#include "programming/ProgrammingWindows.h"
#include "sheets/SheetWindow.h"

#include <QAbstractButton>
#include <QAbstractItemModelTester>
#include <QAccessible>
#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QFile>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QRegularExpression>
#include <QTest>
#include <QToolBar>

namespace tst_activity_sheet_edits {

// The activity sheets, and the measurement sheet where its merged cells are set beside theirs.
enum class Sheet { Programming, Control, Measurement };

struct SheetKind {
    QString kind;
    QString folder; // where the sheet's new files go
    // The buttons that give a new file a title row and a pair in direct mode, and the messages
    // answered with OK on the way.
    QStringList firstRows;
    int messages;
    int kindColumn;       // "P/R", in the first section
    int firstCell;        // the grid column of the first day or period's quantity
    int firstCellSection; // the section showing it
    QString firstField;   // its field
};

SheetKind kindOf(Sheet sheet)
{
    if (sheet == Sheet::Programming)
        return {QStringLiteral("programacao"),
                QStringLiteral("Programações"),
                {"duplalinha"},
                1,
                6,
                7,
                0,
                "seg"};
    // A new control starts in box entry mode: direct mode comes with its message.
    return {QStringLiteral("medic"),
            QStringLiteral("ControleMedições"),
            {"SSCommand2", "duplalinha"},
            2,
            7,
            8,
            1,
            "q1"};
}

// Where the user types a row's value: into its cell in the grid, or into the entry area's box
// bound to the row, between "Alterar" and "Atualizar".
enum class Place { Grid, RowBoxes };

// The rows of med as "Item|Serviços|Un|P/R", in stored order.
QStringList storedActivities(const QString& path)
{
    return querySingle(path, "SELECT group_concat(x, ';') FROM (SELECT Item || '|' || "
                             "\"Serviços\" || '|' || ifnull(um, '') || '|' || Un AS x FROM med "
                             "ORDER BY rowid)")
        .toString()
        .split(u';');
}

// What fileWithActivities() makes: a title row and two activities, each a planned and a
// realized row.
const QStringList twoActivities{"01|Estrutura||_", "01.01|Forma|m2|P", "01.01|Forma|m2|R",
                                "01.02|Armação|kg|P", "01.02|Armação|kg|R"};

// How the user opens a cell's editor: by typing into it, with F2 or by a double-click.
enum class Opening { Typing, F2, DoubleClick };

// A cell the user clicks and types into: its grid row, its column and the section showing it.
struct Cell {
    int row;
    int column;
    int section;
};

// The programming and control sheets edited as a user does, on files made by the sheet's own
// "new file" command: the row boxes of the entry area and the grid's cells under the title lock.
class ActivitySheetEditsTest : public QObject {
    Q_OBJECT

    std::unique_ptr<SuiteFixture> fixture;
    sheets::SheetWindow* sheet = nullptr;

    bool showSheet(const QString& kind)
    {
        fixture->windows().show(kind);
        sheet = fixture->windows().loaded<sheets::SheetWindow>(kind);
        return sheet && QTest::qWaitForWindowExposed(sheet);
    }
    // The file made by the toolbar's new-file button from the shipped template.
    QString newFile(Sheet which)
    {
        const QString path =
            fixture->folder().path(kindOf(which).folder + QStringLiteral("/obra.mdb"));
        fixture->prompt().answer(platform::PromptAnswer::Ok);
        fixture->prompt().answerFile(path);
        press(QStringLiteral("nova"));
        fixture->prompt().clear();
        return sheet->fileSession().path() == path ? path : QString();
    }
    // A click on the button of that name, or on the tool button of the action with that key.
    void press(const QString& name)
    {
        if (auto* button = sheet->findChild<QAbstractButton*>(name)) {
            QVERIFY2(button->isVisible() && button->isEnabled(), qPrintable(name));
            QTest::mouseClick(button, Qt::LeftButton);
            return;
        }
        QAction& action = sheet->item(name);
        QVERIFY2(action.isEnabled(), qPrintable(name));
        for (QToolBar* bar : sheet->findChildren<QToolBar*>()) {
            QWidget* button = bar->widgetForAction(&action);
            if (button && button->isVisible()) {
                QTest::mouseClick(button, Qt::LeftButton);
                return;
            }
        }
        QFAIL(qPrintable("no button shows " + name));
    }
    // Key by key into whatever has the focus.
    static void type(const QString& text)
    {
        QVERIFY(QApplication::focusWidget());
        typeIntoFocus(text);
    }
    static void typeKey(Qt::Key key, Qt::KeyboardModifiers modifiers = {})
    {
        QWidget* focused = QApplication::focusWidget();
        QVERIFY(focused);
        QTest::keyClick(focused, key, modifiers);
    }
    void clickCell(const Cell& cell)
    {
        GridDriver::clickCell(sheet->grid(), cell.section, cell.row, cell.column);
    }
    // The box the user sees under the entry area's label, found where it stands.
    QWidget* boxUnder(const QString& label) const
    {
        auto* area = sheet->findChild<QGroupBox*>(QStringLiteral("Frame1"));
        for (const QLabel* caption : area->findChildren<QLabel*>())
            if (caption->text() == label) {
                const QPoint below(caption->x() + 8, caption->geometry().bottom() + 20);
                return area->childAt(below);
            }
        return nullptr;
    }
    // The grid's rows by the kind they show (the last of a kind when several show it).
    QMap<QString, int> rowsByKind(int kindColumn) const
    {
        QMap<QString, int> rows;
        for (int row = 0; row < sheet->grid().rowCount(); ++row)
            rows.insert(sheet->grid().cellText(row, kindColumn), row);
        return rows;
    }
    // The rows of med as "Item|Serviços|Un", in stored order.
    static QStringList storedRows(const QString& path)
    {
        return querySingle(path, "SELECT group_concat(x, ';') FROM (SELECT Item || '|' || "
                                 "\"Serviços\" || '|' || Un AS x FROM med ORDER BY rowid)")
            .toString()
            .split(u';', Qt::SkipEmptyParts);
    }
    // The grid's rows as "Item|Serviços|Un", as shown.
    QStringList shownRows(int kindColumn) const
    {
        const platform::grid::DataGrid& grid = sheet->grid();
        QStringList rows;
        for (int row = 0; row < grid.rowCount(); ++row)
            rows.append(grid.cellText(row, 1) + u'|' + grid.cellText(row, 2) + u'|' +
                        grid.cellText(row, kindColumn));
        return rows;
    }
    // Every cell of the grid as shown, row by row, and on the control sheet the period totals
    // that "Totalizar" shows for those rows.
    QStringList shownSheet(Sheet which)
    {
        const platform::grid::DataGrid& grid = sheet->grid();
        QStringList shown;
        for (int row = 0; row < grid.rowCount(); ++row) {
            QStringList cells;
            for (int column = 0; column < grid.columnCount(); ++column)
                cells.append(grid.cellText(row, column));
            shown.append(cells.join(u'|'));
        }
        if (which == Sheet::Control) {
            press(QStringLiteral("SSCommand5"));
            const auto* totals = sheet->findChild<platform::grid::DataGrid*>("TDBGrid2");
            for (int column = 0; column < totals->columnCount(); ++column)
                shown.append(totals->column(column).caption + u'/' +
                             totals->columnFooterText(column));
        }
        return shown;
    }
    void openFile(const QString& path)
    {
        fixture->prompt().answerFile(path);
        press(QStringLiteral("abrir"));
        fixture->prompt().clear();
        QCOMPARE(sheet->fileSession().path(), path);
    }
    // "Incluir", the item, service and unit boxes typed over, then the button that adds the rows.
    void enter(const QStringList& texts, const QString& button)
    {
        press(QStringLiteral("incluir"));
        const QStringList labels{"Item:", "Serviços:", "Un:"};
        for (qsizetype box = 0; box < labels.size(); ++box) {
            QWidget* entry = boxUnder(labels.at(box));
            QVERIFY(entry);
            QTest::mouseClick(entry, Qt::LeftButton);
            QCOMPARE(QApplication::focusWidget(), entry);
            typeKey(Qt::Key_A, Qt::ControlModifier);
            typeKey(Qt::Key_Backspace);
            type(texts.at(box));
        }
        press(button);
    }
    // A new file with a title row and two activities (twoActivities), all added in box entry
    // mode, which a new programming leaves direct mode for; empty on a failure.
    QString fileWithActivities(Sheet which)
    {
        const QString path = newFile(which);
        if (path.isEmpty())
            return {};
        if (which == Sheet::Programming)
            press(QStringLiteral("SSCommand2"));
        enter({"01", "Estrutura", ""}, QStringLiteral("inserirlinha"));
        enter({"01.01", "Forma", "m2"}, QStringLiteral("duplalinha"));
        enter({"01.02", "Armação", "kg"}, QStringLiteral("duplalinha"));
        return storedActivities(path) == twoActivities ? path : QString();
    }
    // The grid row showing the item's row of that kind; -1 when none does.
    int rowOf(const QString& item, const QString& kind, int kindColumn) const
    {
        const platform::grid::DataGrid& grid = sheet->grid();
        for (int row = 0; row < grid.rowCount(); ++row)
            if (grid.cellText(row, 1) == item && grid.cellText(row, kindColumn) == kind)
                return row;
        return -1;
    }
    // Typed into the cell and confirmed with Enter, the row's edit pending; or typed into the
    // row's box under `label` between "Alterar" and "Atualizar", which writes the row.
    void typeIntoRow(Place place, int row, int column, const QString& label, const QString& text)
    {
        if (place == Place::Grid) {
            clickCell({row, column, 0});
            type(text);
            typeKey(Qt::Key_Return);
            return;
        }
        clickCell({row, column, 0});
        press(QStringLiteral("alterar"));
        QWidget* box = boxUnder(label);
        QVERIFY(box);
        QTest::mouseClick(box, Qt::LeftButton);
        QCOMPARE(QApplication::focusWidget(), box);
        typeKey(Qt::Key_A, Qt::ControlModifier);
        type(text);
        press(QStringLiteral("alterar"));
    }

    // Direct mode, the adding buttons free: a new control opens in box entry mode, and leaves it
    // with a message; a new programming opens in direct mode, the buttons free.
    void startDirectEntry(Sheet which)
    {
        if (which == Sheet::Programming)
            return;
        fixture->prompt().answer(platform::PromptAnswer::Ok);
        press(QStringLiteral("SSCommand2"));
    }
    // The row and the question, answered with OK, of a deletion.
    void deleteFrom(int row, int kindColumn, const QString& button)
    {
        clickCell({row, kindColumn, 0});
        fixture->prompt().answer(platform::PromptAnswer::Ok);
        press(button);
    }

  private slots:
    void init()
    {
        fixture = std::make_unique<SuiteFixture>([](shell::Suite& suite) {
            shell::registerShellWindows(suite);
            programming::registerProgrammingWindows(suite);
            measurement_control::registerControlWindows(suite);
            measurement::registerMeasurementWindows(suite);
        });
        QVERIFY(fixture->isValid());
    }
    void cleanup()
    {
        fixture->windows().closeAll();
        QCOMPARE(fixture->prompt().pending(), 0);
        fixture.reset();
        sheet = nullptr;
    }

    // Rows added in direct mode, a click on a row shows the boxes bound to it, so "Alterar",
    // typing and "Atualizar" write the row, and the service of its activity's other row with it.
    // "Alterar" during an entry edits the current row's boxes too.
    void updateWritesTheRowShown_data()
    {
        QTest::addColumn<Sheet>("which");
        QTest::addColumn<QStringList>("steps"); // buttons pressed after the new file
        QTest::addColumn<int>("messages");      // answered with OK on the way
        QTest::addColumn<QString>("clicked");   // the kind of the row clicked then; empty: none
        QTest::addColumn<QStringList>("stored");
        const QStringList pair = {"00|Atividade_Título|_", "00|Forma de pilar|P",
                                  "00|Forma de pilar|R"};
        // A new programming starts in direct mode with the adding buttons free; the empty
        // sheet's first pair comes with its title row and the first-entry message.
        QTest::newRow("programming, + Serviço")
            << Sheet::Programming << QStringList{"duplalinha"} << 1 << "R" << pair;
        QTest::newRow("programming, + Título")
            << Sheet::Programming << QStringList{"inserirlinha"} << 1 << "R"
            << QStringList{"00|Atividade_Título0|_", "00|Forma de pilar|R", "00|Forma de pilar|P"};
        // A new control starts in box entry mode: direct mode is chosen first (its message), and
        // a title row added after a pair frees "Alterar".
        QTest::newRow("control, + Serviço then + Título")
            << Sheet::Control << QStringList{"SSCommand2", "duplalinha", "inserirlinha"} << 2 << "R"
            << pair + QStringList{"03|Atividade_Título3|_"};
        // Box entry mode chosen, a pair added from the boxes (the first row current), and
        // "Incluir" pressed again before "Alterar".
        QTest::newRow("programming, Alterar during an entry")
            << Sheet::Programming << QStringList{"SSCommand2", "incluir", "duplalinha", "incluir"}
            << 0 << QString() << QStringList{"01|Forma de pilar|P", "01|Forma de pilar|R"};
    }
    void updateWritesTheRowShown()
    {
        QFETCH(Sheet, which);
        QFETCH(QStringList, steps);
        QFETCH(int, messages);
        QFETCH(QString, clicked);
        QVERIFY(showSheet(kindOf(which).kind));
        const QString path = newFile(which);
        QVERIFY(!path.isEmpty());
        for (int message = 0; message < messages; ++message)
            fixture->prompt().answer(platform::PromptAnswer::Ok);
        for (const QString& step : steps)
            press(step);
        QCOMPARE(fixture->prompt().pending(), 0);

        // Clicked on its kind: the title columns show a pair's two rows as one cell.
        if (!clicked.isEmpty()) {
            const int kindColumn = kindOf(which).kindColumn;
            clickCell({rowsByKind(kindColumn).value(clicked), kindColumn, 0});
            QVERIFY(boxUnder(QStringLiteral("Serviços:")));
            QCOMPARE(boxUnder(QStringLiteral("Serviços:"))->objectName(), QStringLiteral("Text6"));
        }
        press(QStringLiteral("alterar"));
        QWidget* serviceBox = boxUnder(QStringLiteral("Serviços:"));
        QVERIFY(serviceBox);
        QCOMPARE(serviceBox->objectName(), QStringLiteral("Text6"));
        QVERIFY(serviceBox->isEnabled());
        QTest::mouseClick(serviceBox, Qt::LeftButton);
        QCOMPARE(QApplication::focusWidget(), serviceBox);
        typeKey(Qt::Key_A, Qt::ControlModifier);
        type(QStringLiteral("Forma de pilar"));
        press(QStringLiteral("alterar"));
        QCOMPARE(sheet->item(QStringLiteral("alterar")).iconText(), QStringLiteral("Alterar"));
        QTEST(storedRows(path), "stored");
    }

    // A merged Item, Serviços or Un cell of an activity stands for its planned and its realized
    // row: what is typed into it over either row, in the grid or in the row's box in the entry
    // area, is in both rows of the file once the window closes by its close box, under a view of
    // the planned rows alone too; an item that a title row holds is free. The measurement sheet's
    // merged run over two items of one service stands for two rows: the one typed into changes
    // alone.
    void mergedCellTypedIntoWritesTheRowsItStandsFor_data()
    {
        QTest::addColumn<Sheet>("which");
        QTest::addColumn<Place>("place");
        QTest::addColumn<QString>("view"); // a menu item chosen first; empty: none
        QTest::addColumn<QString>("item"); // of the row typed into
        QTest::addColumn<QString>("kind");
        QTest::addColumn<int>("column");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QStringList>("stored");
        const QStringList forma = twoActivities.mid(0, 3);
        const QStringList armacao = twoActivities.mid(0, 1) + twoActivities.mid(3);
        const auto both = [](const QString& row) {
            return QStringList{row + QStringLiteral("|P"), row + QStringLiteral("|R")};
        };
        QTest::newRow("programming, Item over the planned row")
            << Sheet::Programming << Place::Grid << QString() << "01.02"
            << "P" << 1 << "01.03" << forma + both("01.03|Armação|kg");
        QTest::newRow("programming, Serviços over the realized row")
            << Sheet::Programming << Place::Grid << QString() << "01.01"
            << "R" << 2 << "Forma de viga"
            << armacao.mid(0, 1) + both("01.01|Forma de viga|m2") + armacao.mid(1);
        QTest::newRow("programming, Un over the planned row")
            << Sheet::Programming << Place::Grid << QString() << "01.01"
            << "P" << 3 << "m3" << armacao.mid(0, 1) + both("01.01|Forma|m3") + armacao.mid(1);
        QTest::newRow("programming, the item of a title row")
            << Sheet::Programming << Place::Grid << QString() << "01.02"
            << "P" << 1 << "01" << forma + both("01|Armação|kg");
        QTest::newRow("programming, Serviços with the planned rows alone in view")
            << Sheet::Programming << Place::Grid << "mnuprevistas"
            << "01.02"
            << "P" << 2 << "Aço CA-50" << forma + both("01.02|Aço CA-50|kg");
        QTest::newRow("control, Item over the realized row")
            << Sheet::Control << Place::Grid << QString() << "01.02"
            << "R" << 1 << "01.03" << forma + both("01.03|Armação|kg");
        QTest::newRow("control, Serviços over the planned row")
            << Sheet::Control << Place::Grid << QString() << "01.01"
            << "P" << 2 << "Forma de viga"
            << armacao.mid(0, 1) + both("01.01|Forma de viga|m2") + armacao.mid(1);
        QTest::newRow("programming, the realized row's Item box")
            << Sheet::Programming << Place::RowBoxes << QString() << "01.02"
            << "R" << 1 << "01.03" << forma + both("01.03|Armação|kg");
        QTest::newRow("control, the planned row's Serviços box")
            << Sheet::Control << Place::RowBoxes << QString() << "01.01"
            << "P" << 2 << "Forma de viga"
            << armacao.mid(0, 1) + both("01.01|Forma de viga|m2") + armacao.mid(1);
        QTest::newRow("measurement, Serviços of one of two items")
            << Sheet::Measurement << Place::Grid << QString() << "1.2" << QString() << 2
            << "Escavação mecânica"
            << QStringList{"1.1|Escavação manual|m3", "1.2|Escavação mecânica|m3"};
    }
    void mergedCellTypedIntoWritesTheRowsItStandsFor()
    {
        QFETCH(Sheet, which);
        QFETCH(Place, place);
        QFETCH(QString, view);
        QFETCH(QString, item);
        QFETCH(QString, kind);
        QFETCH(int, column);
        QFETCH(QString, typed);
        QString path;
        QString query;
        int kindColumn = 0;
        if (which == Sheet::Measurement) {
            QVERIFY(showSheet(QStringLiteral("medicao")));
            path = fixture->folder().path(QStringLiteral("Medições/obra.mdb"));
            QVERIFY(
                QFile::copy(fixture->folder().path(QStringLiteral("sistema/medicao.kvt")), path));
            QVERIFY(QFile::setPermissions(path, QFile::ReadOwner | QFile::WriteOwner));
            QVERIFY(runSql(path, {"INSERT INTO med (item, cod, \"serviços\", un, prunit, "
                                  "qcontrato) VALUES ('1.1', '01.01', 'Escavação manual', 'm3', "
                                  "30, 10), ('1.2', '01.02', 'Escavação manual', 'm3', 45, 20)"}));
            fixture->prompt().answerFile(path);
            sheet->findChild<QAction*>(QStringLiteral("mnuabr"))->trigger();
            QCOMPARE(fixture->prompt().pending(), 0);
            fixture->prompt().clear();
            query = "SELECT group_concat(x, ';') FROM (SELECT item || '|' || \"serviços\" || '|' "
                    "|| un AS x FROM med ORDER BY rowid)";
        } else {
            kindColumn = kindOf(which).kindColumn;
            QVERIFY(showSheet(kindOf(which).kind));
            path = fileWithActivities(which);
            QVERIFY(!path.isEmpty());
        }
        if (!view.isEmpty())
            sheet->item(view).trigger();
        int row = 0;
        if (which == Sheet::Measurement) {
            while (row < sheet->grid().rowCount() && sheet->grid().cellText(row, 0) != item)
                ++row;
        } else {
            row = rowOf(item, kind, kindColumn);
        }
        QVERIFY(row >= 0 && row < sheet->grid().rowCount());
        const QStringList labels{QString(), "Item:", "Serviços:", "Un:"};

        typeIntoRow(place, row, column, labels.value(column), typed);
        // "Atualizar" wrote the rows: the grid shows both as the file holds them.
        if (place == Place::RowBoxes) {
            QFETCH(QStringList, stored);
            QStringList shown;
            for (int line = 0; line < sheet->grid().rowCount(); ++line)
                shown.append(QStringList{
                    sheet->grid().cellText(line, 1), sheet->grid().cellText(line, 2),
                    sheet->grid().cellText(line, 3), sheet->grid().cellText(line, kindColumn)}
                                 .join(u'|'));
            shown.sort();
            stored.sort();
            QCOMPARE(shown, stored);
        }
        QVERIFY(sheet->close());

        QVERIFY2(fixture->prompt().asked().isEmpty(), qPrintable(fixture->prompt().last().text));
        QTEST(query.isEmpty() ? storedActivities(path)
                              : querySingle(path, query).toString().split(u';'),
              "stored");
    }

    // An item that the rows of another activity hold is refused as the user goes up off the row,
    // or presses "Atualizar": the message says why, and neither row of either activity changed in
    // the file. Esc in the grid gives the edit up, as the old item typed back in the box does,
    // and the window closes without a word.
    void itemOfAnotherActivityIsRefused_data()
    {
        QTest::addColumn<Sheet>("which");
        QTest::addColumn<Place>("place");
        QTest::addColumn<QString>("item");
        QTest::addColumn<QString>("kind");
        QTest::addColumn<QString>("typed");
        QTest::newRow("programming, the grid") << Sheet::Programming << Place::Grid << "01.02"
                                               << "P"
                                               << "01.01";
        QTest::newRow("control, the grid") << Sheet::Control << Place::Grid << "01.01"
                                           << "R"
                                           << "01.02";
        QTest::newRow("programming, the Item box")
            << Sheet::Programming << Place::RowBoxes << "01.02"
            << "R"
            << "01.01";
        QTest::newRow("control, the Item box") << Sheet::Control << Place::RowBoxes << "01.01"
                                               << "P"
                                               << "01.02";
    }
    void itemOfAnotherActivityIsRefused()
    {
        QFETCH(Sheet, which);
        QFETCH(Place, place);
        QFETCH(QString, item);
        QFETCH(QString, kind);
        QFETCH(QString, typed);
        const int kindColumn = kindOf(which).kindColumn;
        QVERIFY(showSheet(kindOf(which).kind));
        const QString path = fileWithActivities(which);
        QVERIFY(!path.isEmpty());
        const int row = rowOf(item, kind, kindColumn);
        QVERIFY(row >= 0);
        fixture->prompt().answer(platform::PromptAnswer::Ok);

        typeIntoRow(place, row, 1, QStringLiteral("Item:"), typed);
        if (place == Place::Grid)
            typeKey(Qt::Key_Up);

        QCOMPARE(fixture->prompt().pending(), 0);
        QCOMPARE(fixture->prompt().asked().size(), 1);
        QCOMPARE(fixture->prompt().asked().last().text,
                 QStringLiteral("O Item ") + typed +
                     QStringLiteral(" já pertence a outra atividade."));
        QCOMPARE(storedActivities(path), twoActivities);
        if (place == Place::Grid) {
            typeKey(Qt::Key_Escape);
        } else {
            QCOMPARE(sheet->item(QStringLiteral("alterar")).iconText(),
                     QStringLiteral("Atualizar"));
            QTest::mouseClick(boxUnder(QStringLiteral("Item:")), Qt::LeftButton);
            typeKey(Qt::Key_A, Qt::ControlModifier);
            type(item);
            press(QStringLiteral("alterar"));
        }
        QVERIFY(sheet->close());
        QCOMPARE(fixture->prompt().asked().size(), 1);
        QCOMPARE(storedActivities(path), twoActivities);
    }

    // Rows added and taken away with the row toolbar show as the file then holds them: after
    // "- Serviço" in the order they are stored, where a title row added next goes last; after
    // "+ Serviço" (twice), "+ Título" and "- Título" the sheet (its rows in order, their item
    // numbers and, on the control sheet, the period totals to the ten-thousandth) reads as the
    // same file opened again; the grid's model passes the item model tester all along.
    void rowOperationsShowWhatTheFileHolds_data()
    {
        QTest::addColumn<Sheet>("which");
        QTest::newRow("programming") << Sheet::Programming;
        QTest::newRow("control") << Sheet::Control;
    }
    void rowOperationsShowWhatTheFileHolds()
    {
        QFETCH(Sheet, which);
        const int kindColumn = kindOf(which).kindColumn;
        QVERIFY(showSheet(kindOf(which).kind));
        const QString path = newFile(which);
        QVERIFY(!path.isEmpty());
        // Stored out of the order the sheet shows, a title row among them; items typed without
        // their zero sort after those the sheet numbers, so new rows go between the others.
        QStringList rows{
            "INSERT INTO med (Item, \"Serviços\", Un) VALUES ('2', 'Alvenaria', 'P'), "
            "('01', 'Fundação', 'R'), ('2', 'Alvenaria', 'R'), ('01', 'Fundação', 'P'), "
            "('01', 'Etapa de fundação', '_'), ('3', 'Cobertura', 'R'), ('3', 'Cobertura', "
            "'P'), ('2', 'Etapa de paredes', '_'), ('4', 'Pintura', 'P')"};
        if (which == Sheet::Control)
            rows << "UPDATE med SET prunit = 12.5, q1 = 3, v1 = 37.5, v2 = 1234.5678, v3 = "
                    "0.0001 WHERE Un IN ('P', 'R')";
        QVERIFY(runSql(path, rows));
        openFile(path);
        // What the grid's sections are told of the rows stays consistent throughout.
        QAbstractItemModelTester tester(GridDriver::sectionTable(sheet->grid(), 0)->model(),
                                        QAbstractItemModelTester::FailureReportingMode::QtTest);

        int alvenaria = 0;
        while (sheet->grid().cellText(alvenaria, 2) != QStringLiteral("Alvenaria"))
            ++alvenaria;
        deleteFrom(alvenaria, kindColumn, QStringLiteral("excluirpr"));
        QCOMPARE(shownRows(kindColumn), storedRows(path));
        QCOMPARE(sheet->grid().currentRow(), 1);
        startDirectEntry(which);
        press(QStringLiteral("inserirlinha"));
        QCOMPARE(shownRows(kindColumn), storedRows(path));
        QCOMPARE(shownRows(kindColumn).last(), QStringLiteral("06|Atividade_Título6|_"));

        press(QStringLiteral("duplalinha"));
        press(QStringLiteral("duplalinha"));
        press(QStringLiteral("inserirlinha"));
        deleteFrom(3, kindColumn, QStringLiteral("excluirlinha"));
        const QStringList shown = shownSheet(which);
        QCOMPARE(shown.size(), which == Sheet::Control ? 11 + 46 : 11);
        openFile(path);
        QCOMPARE(shownSheet(which), shown);
        QCOMPARE(fixture->prompt().pending(), 0);
    }

    // With the title lock on, stored in the file and so on again when the file opens, the cells
    // of a service row take keys and clicks as without it; a title row's locked cell takes none.
    void titleLockLeavesServiceRowsEditable_data()
    {
        QTest::addColumn<Sheet>("which");
        QTest::addColumn<Opening>("opening");
        for (const Sheet which : {Sheet::Programming, Sheet::Control})
            for (const auto& [opening, name] :
                 {std::pair{Opening::Typing, ", typing"}, std::pair{Opening::F2, ", F2"},
                  std::pair{Opening::DoubleClick, ", double-click"}})
                QTest::newRow(QByteArray(which == Sheet::Programming ? "programming" : "control") +
                              name)
                    << which << opening;
    }
    void titleLockLeavesServiceRowsEditable()
    {
        QFETCH(Sheet, which);
        QFETCH(Opening, opening);
        const SheetKind kind = kindOf(which);
        QVERIFY(showSheet(kind.kind));
        const QString path = newFile(which);
        QVERIFY(!path.isEmpty());
        for (int message = 0; message < kind.messages; ++message)
            fixture->prompt().answer(platform::PromptAnswer::Ok);
        for (const QString& step : kind.firstRows)
            press(step);
        press(QStringLiteral("SSCheck3"));
        press(QStringLiteral("fechar"));
        QCOMPARE(querySingle(path, "SELECT travabol FROM Dados").toInt() != 0, true);

        QVERIFY(showSheet(kind.kind));
        fixture->prompt().answerFile(path);
        press(QStringLiteral("abrir"));
        fixture->prompt().clear();
        QCOMPARE(sheet->fileSession().path(), path);
        QVERIFY(sheet->findChild<QCheckBox*>(QStringLiteral("SSCheck3"))->isChecked());

        const QMap<QString, int> rowOf = rowsByKind(kind.kindColumn);
        QCOMPARE(rowOf.keys(), (QStringList{"P", "R", "_"}));
        const auto edit = [&](const QString& kindShown, const QString& text) {
            const Cell cell{rowOf.value(kindShown), kind.firstCell, kind.firstCellSection};
            if (opening == Opening::DoubleClick)
                GridDriver::doubleClickCell(sheet->grid(), cell.section, cell.row, cell.column);
            else
                clickCell(cell);
            if (opening == Opening::F2)
                typeKey(Qt::Key_F2);
            type(text);
            typeKey(Qt::Key_Return);
        };
        const auto stored = [&](const QString& kindStored) {
            return querySingle(path, "SELECT " + kind.firstField + " FROM med WHERE Un = '" +
                                         kindStored + "'");
        };
        edit(QStringLiteral("_"), QStringLiteral("7"));
        edit(QStringLiteral("P"), QStringLiteral("12"));
        clickCell({rowOf.value(QStringLiteral("R")), kind.kindColumn, 0}); // the row is written
        QCOMPARE(stored(QStringLiteral("P")).toDouble(), 12.0);
        QVERIFY(stored(QStringLiteral("_")).toString().isEmpty());
    }

    // A tab typed in the notes would keep the user from the entry area and the commands after
    // them: Tab goes on to the next control and the note keeps what was typed.
    void tabLeavesTheNotes_data()
    {
        QTest::addColumn<Sheet>("which");
        QTest::newRow("programming") << Sheet::Programming;
        QTest::newRow("control") << Sheet::Control;
    }
    void tabLeavesTheNotes()
    {
        QFETCH(Sheet, which);
        QVERIFY(showSheet(kindOf(which).kind));
        QVERIFY(!newFile(which).isEmpty());
        auto* notes = sheet->findChild<QPlainTextEdit*>(QStringLiteral("Text5"));
        QTest::mouseClick(notes->viewport(), Qt::LeftButton);
        QCOMPARE(QApplication::focusWidget(), notes);
        typeKey(Qt::Key_A, Qt::ControlModifier);
        type(QStringLiteral("Obra nova"));

        typeKey(Qt::Key_Tab);

        QVERIFY(QApplication::focusWidget() != notes);
        QCOMPARE(notes->toPlainText(), QStringLiteral("Obra nova"));
    }

    // Outside "Alterar" the row boxes take no typing, and look so: drawn in another colour than
    // when they take it. A click on one and typing then puts the keys into no box at all, not
    // into the notes the focus was in before. In direct mode no entry box shows: "Incluir",
    // whose boxes no insertion there reads, is not offered, and the rows added are edited in
    // the grid.
    void boxesThatTakeNoTypingTakeNoKeys_data()
    {
        QTest::addColumn<Sheet>("which");
        QTest::newRow("programming") << Sheet::Programming;
        QTest::newRow("control") << Sheet::Control;
    }
    void boxesThatTakeNoTypingTakeNoKeys()
    {
        QFETCH(Sheet, which);
        QVERIFY(showSheet(kindOf(which).kind));
        const QString path = fileWithActivities(which);
        QVERIFY(!path.isEmpty());
        auto* notes = sheet->findChild<QPlainTextEdit*>(QStringLiteral("Text5"));
        QTest::mouseClick(notes->viewport(), Qt::LeftButton);
        QCOMPARE(QApplication::focusWidget(), notes);
        type(QStringLiteral("Nota"));

        for (const QString label : {"Item:", "Serviços:", "Un:"}) {
            QWidget* box = boxUnder(label);
            QVERIFY(box);
            QVERIFY(!box->isEnabled());
            const QColor drawn = box->grab().toImage().pixelColor(3, box->height() / 2);
            QVERIFY2(drawn != box->palette().color(QPalette::Active, QPalette::Base),
                     qPrintable(label));
            QTest::mouseClick(box, Qt::LeftButton);
            for (const QChar key : QStringLiteral("1Fundacao"))
                if (QWidget* focused = QApplication::focusWidget())
                    QTest::keyClick(focused, key.toLatin1());
            QCOMPARE(notes->toPlainText(), QStringLiteral("Nota"));
        }
        QCOMPARE(storedActivities(path), twoActivities);

        fixture->prompt().answer(platform::PromptAnswer::Ok); // the direct mode's message
        press(QStringLiteral("SSCommand2"));
        QVERIFY(!sheet->item(QStringLiteral("incluir")).isEnabled());
        press(QStringLiteral("duplalinha"));
        QVERIFY(!sheet->item(QStringLiteral("incluir")).isEnabled());
        QCOMPARE(boxUnder(QStringLiteral("Item:"))->objectName(), QStringLiteral("Text1"));
    }

    // The entry's "P / R" list stores what is typed, as every list bound to a field does: a
    // letter typed and Enter neither complete nor swap it for the item that reads alike.
    void entryListStoresWhatIsTyped_data()
    {
        QTest::addColumn<Sheet>("which");
        QTest::newRow("programming") << Sheet::Programming;
        QTest::newRow("control") << Sheet::Control;
    }
    void entryListStoresWhatIsTyped()
    {
        QFETCH(Sheet, which);
        QVERIFY(showSheet(kindOf(which).kind));
        QVERIFY(!fileWithActivities(which).isEmpty());
        press(QStringLiteral("incluir"));
        QWidget* under = boxUnder(QStringLiteral("P / R:"));
        QVERIFY(under);
        auto* kinds = qobject_cast<QComboBox*>(under);
        if (!kinds) // the list's line, which lies over it
            kinds = qobject_cast<QComboBox*>(under->parentWidget());
        QVERIFY(kinds);
        const int items = kinds->count();
        QTest::mouseClick(kinds->lineEdit(), Qt::LeftButton);
        typeKey(Qt::Key_A, Qt::ControlModifier);
        typeKey(Qt::Key_Backspace);
        type(QStringLiteral("p"));
        QCOMPARE(kinds->currentText(), QStringLiteral("p"));
        typeKey(Qt::Key_Return);
        QCOMPARE(kinds->currentText(), QStringLiteral("p"));
        QCOMPARE(kinds->count(), items);
    }

    // "Incluir" starts an entry however it goes down: a click on it, or a screen reader's
    // toggle; the entry frees "+ Serviço" and "+ Título". A toolbar button takes no keyboard
    // focus, so no space typed after a Tab presses it.
    void entryButtonStartsAnEntryHoweverPressed_data()
    {
        QTest::addColumn<bool>("screenReader");
        QTest::newRow("click") << false;
        QTest::newRow("screen reader") << true;
    }
    void entryButtonStartsAnEntryHoweverPressed()
    {
        QFETCH(bool, screenReader);
        QVERIFY(showSheet(kindOf(Sheet::Control).kind));
        QVERIFY(!newFile(Sheet::Control).isEmpty());
        QAction& entry = sheet->item(QStringLiteral("incluir"));
        QVERIFY(!sheet->item(QStringLiteral("duplalinha")).isEnabled());
        QWidget* button =
            sheet->findChild<QToolBar*>(QStringLiteral("Toolbar2"))->widgetForAction(&entry);
        QVERIFY(button);

        if (screenReader) {
            QAccessibleInterface* shown = QAccessible::queryAccessibleInterface(button);
            QVERIFY(shown && shown->actionInterface());
            const QString toggle = QAccessibleActionInterface::toggleAction();
            QVERIFY(shown->actionInterface()->actionNames().contains(toggle));
            shown->actionInterface()->doAction(toggle);
        } else {
            QCOMPARE(button->focusPolicy(), Qt::NoFocus);
            QTest::mouseClick(button, Qt::LeftButton);
        }

        QVERIFY(entry.isChecked());
        QVERIFY(sheet->item(QStringLiteral("duplalinha")).isEnabled());
        QVERIFY(sheet->item(QStringLiteral("inserirlinha")).isEnabled());
        QVERIFY(fixture->prompt().asked().isEmpty());
    }

    // The new-row line under the rows is in no run of equal cells: typed into under a title
    // column it shows what is typed, as under a period's quantity.
    void newRowLineShowsWhatIsTypedUnderEveryColumn_data()
    {
        QTest::addColumn<int>("column");
        QTest::addColumn<int>("section");
        QTest::addColumn<QString>("typed");
        QTest::newRow("Item") << 1 << 0 << "07";
        QTest::newRow("Serviços") << 2 << 0 << "Reboco interno";
        QTest::newRow("Un") << 3 << 0 << "m2";
        QTest::newRow("first period")
            << kindOf(Sheet::Control).firstCell << kindOf(Sheet::Control).firstCellSection << "5";
    }
    void newRowLineShowsWhatIsTypedUnderEveryColumn()
    {
        QFETCH(int, column);
        QFETCH(int, section);
        QFETCH(QString, typed);
        QVERIFY(showSheet(kindOf(Sheet::Control).kind));
        QVERIFY(!newFile(Sheet::Control).isEmpty());
        startDirectEntry(Sheet::Control);
        fixture->prompt().clear();
        QVERIFY(QTest::qWaitForWindowActive(sheet));
        platform::grid::DataGrid& grid = sheet->grid();
        clickCell({grid.rowCount(), column, section});

        type(typed);

        const QLineEdit* editor = GridDriver::openEditor(GridDriver::sectionTable(grid, section));
        QVERIFY(editor);
        QCOMPARE(editor->text(), typed);
    }

    // What is typed into the new-row line under a pair becomes a row of the file once the user
    // goes up off the line, confirmed with Enter first or not, the keys coming one on the heels
    // of the other without a complaint: the row is recomputed as it is written (its total
    // quantity) and the status box says so.
    void newRowLineTypedIntoIsWritten_data()
    {
        QTest::addColumn<int>("column");
        QTest::addColumn<int>("section");
        QTest::addColumn<QString>("field");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<double>("totalQuantity"); // "Quant.Total"
        QTest::addColumn<bool>("confirmed");       // with Enter before the arrow
        const SheetKind control = kindOf(Sheet::Control);
        for (const bool confirmed : {true, false}) {
            const QByteArray keys = confirmed ? ", Enter and Up" : ", Up";
            QTest::newRow("Serviços" + keys) << 2 << 0 << "\"Serviços\""
                                             << "Reboco interno" << 0.0 << confirmed;
            QTest::newRow("first period" + keys) << control.firstCell << control.firstCellSection
                                                 << control.firstField << "5" << 5.0 << confirmed;
        }
    }
    void newRowLineTypedIntoIsWritten()
    {
        QFETCH(int, column);
        QFETCH(int, section);
        QFETCH(QString, field);
        QFETCH(QString, typed);
        QFETCH(double, totalQuantity);
        QFETCH(bool, confirmed);
        const SheetKind kind = kindOf(Sheet::Control);
        QVERIFY(showSheet(kind.kind));
        const QString path = newFile(Sheet::Control);
        QVERIFY(!path.isEmpty());
        for (int message = 0; message < kind.messages; ++message)
            fixture->prompt().answer(platform::PromptAnswer::Ok);
        for (const QString& step : kind.firstRows)
            press(step);
        QCOMPARE(fixture->prompt().pending(), 0);
        const int rowsBefore = querySingle(path, "SELECT count(*) FROM med").toInt();
        QCOMPARE(rowsBefore, 3);
        const auto* status = sheet->findChild<QPlainTextEdit*>(QStringLiteral("Text27"));
        const QString updated = QStringLiteral("  Registro atualizado.");
        QVERIFY(status->toPlainText() != updated);
        clickCell({sheet->grid().rowCount(), column, section});
        QTest::failOnWarning(QRegularExpression(QStringLiteral(".")));

        type(typed);
        if (confirmed)
            typeKey(Qt::Key_Return);
        typeKey(Qt::Key_Up);
        QCoreApplication::processEvents();

        QCOMPARE(querySingle(path, "SELECT count(*) FROM med").toInt(), rowsBefore + 1);
        QCOMPARE(querySingle(path, "SELECT " + field + " FROM med ORDER BY rowid DESC LIMIT 1")
                     .toString(),
                 typed);
        QCOMPARE(querySingle(path, "SELECT totss FROM med ORDER BY rowid DESC LIMIT 1").toDouble(),
                 totalQuantity);
        QCOMPARE(status->toPlainText(), updated);
        QCOMPARE(fixture->prompt().pending(), 0);
    }
};

} // namespace tst_activity_sheet_edits

SERVENTA_TEST_WIDGETS_MAIN(tst_activity_sheet_edits, ActivitySheetEditsTest)
#include "tst_activity_sheet_edits.moc"
