/*
 * Tests how the activity sheets handle title rows, on a grid built fresh by ActivityGrid for each
 * case over its own copy of a sheet template that holds the rows of fixtureRows. The cases check
 * several behaviours: which of the Item, Serviços and Un columns stay merged after a click or
 * double-click; which columns the lock option locks and frees; that locked cells refuse the
 * editor; and that programming title rows are drawn as a band. They also check the taller and
 * shorter buttons' row-height steps and the filter by row kind, including its message when a view
 * has no rows. init makes a new program folder and scripted prompt for every test function, and
 * cleanup requires that each scripted answer was used.
 */
#include "GridDriver.h"
#include "ProgramFolderFixture.h"
#include "ScriptedPrompt.h"
#include "SqlFixture.h"
#include "TestMain.h"
#include "files/ControlFile.h"
#include "files/ProgrammingFile.h"
#include "platform/database/DataControl.h"
#include "platform/grid/DataGrid.h"
#include "platform/window/Twips.h"
#include "sheets/RowHeightStep.h"
#include "sheets/RowKindFilter.h"
#include "sheets/TitleRowOptions.h"
#include "sheets/TitleRows.h"
#include "shell/ControlKit.h"

#include <QCheckBox>
#include <QFile>
#include <QPushButton>
#include <QTableView>
#include <QTest>

namespace tst_activity_title_options {

using platform::grid::DataGrid;

namespace {

enum class Sheet { Programming, Control };
using Clicks = QList<QPair<int, int>>; // row, column

namespace prog = files::programmingFile;
namespace ctrl = files::controlFile;

// Maps a control-sheet column to the grid section it is placed in. Columns before
// ctrl::firstPeriod go to section 0. Each following pair of columns forms one period group: the
// column at offset 3 past firstPeriod gives 3 / 2 + 1 = 2. ctrl::flag and every column after it
// share the last group, periodCount + 1.
int groupOf(int column)
{
    if (column < ctrl::firstPeriod)
        return 0;
    if (column < ctrl::flag)
        return (column - ctrl::firstPeriod) / 2 + 1;
    return ctrl::periodCount + 1;
}

// The rows both sheets are tried on, in stored order: Item, Serviços, kind (NULL for none).
const QStringList fixtureRows = {
    "INSERT INTO med (Item, \"Serviços\", Un) VALUES ('01', 'Fundações', '_')",
    "INSERT INTO med (Item, \"Serviços\", Un) VALUES ('02', 'Escavação', 'P')",
    "INSERT INTO med (Item, \"Serviços\", Un) VALUES ('02', 'Escavação', 'R')",
    "INSERT INTO med (Item, \"Serviços\", Un) VALUES ('03', 'Aterro', 'P')",
    "INSERT INTO med (Item, \"Serviços\", Un) VALUES ('03', 'Aterro compactado', 'R')",
    "INSERT INTO med (Item, \"Serviços\", Un) VALUES ('04', 'Subtítulo', 'XT')",
    "INSERT INTO med (Item, \"Serviços\", Un) VALUES ('05', 'Total', 'P')",
    "INSERT INTO med (Item, \"Serviços\", Un) VALUES ('05', 'total', 'P')",
    "INSERT INTO med (Item, \"Serviços\", Un) VALUES ('05', 'Total ', 'P')",
    "INSERT INTO med (Item, \"Serviços\", Un) VALUES ('06', 'Margem', 'R')",
    "INSERT INTO med (Item, \"Serviços\", Un) VALUES ('07', 'Sem tipo', NULL)",
    "INSERT INTO med (Item, \"Serviços\", Un) VALUES ('08', 'Vazio', '')",
    "INSERT INTO med (Item, \"Serviços\", Un) VALUES ('09', 'Minúscula', 'r')",
    "INSERT INTO med (Item, \"Serviços\", Un) VALUES ('10', 'Título longo', 'x_')",
    "INSERT INTO med (Item, \"Serviços\", Un) VALUES ('11', 'Grupo', 'G')",
    "INSERT INTO med (Item, \"Serviços\", Un) VALUES ('12', 'Traço', '-')",
    "INSERT INTO med (Item, \"Serviços\", Un) VALUES ('13', 'Tópico', 'T')",
    "INSERT INTO med (Item, \"Serviços\", Un) VALUES ('14', 'Espaço', ' P')",
};
// Row indices in the stored order of fixtureRows. total + 1 is the lowercase 'total' row and total
// + 2 is the 'Total ' row with a trailing space.
enum FixtureRow { title, plannedPair, realizedPair, plannedAlone, realizedApart, xt, total };
// Index of the 'Margem' row, which is the tenth insert.
constexpr int margin = 9;

// An activity sheet's grid over a copy of its template holding the rows above, with the options
// frame's buttons, shown offscreen; the control grid with its twenty column groups.
struct ActivityGrid {
    // ++made gives each grid its own file, such as grade1.mdb and then grade2.mdb, so grids built
    // one after another in a test never share a database.
    ActivityGrid(const ProgramFolderFixture& folder, Sheet sheet)
        : sheet(sheet), path(folder.path(QStringLiteral("grade%1.mdb").arg(++made)))
    {
        const bool programming = sheet == Sheet::Programming;
        const QString from = folder.path(programming ? QStringLiteral("sistema/programacao.kvt")
                                                     : QStringLiteral("sistema/medic.kvt"));
        // Each step runs only if the one before it succeeded. setPermissions makes the copy
        // writable because QFile::copy carries over the template's permissions. The delete comes
        // before the inserts so that only the fixture rows remain.
        valid = QFile::copy(from, path) &&
                QFile::setPermissions(path, QFile::ReadOwner | QFile::WriteOwner) &&
                runSql(path, QStringList{"DELETE FROM med"} + fixtureRows);
        // The open error is not inspected; a failed open shows up as setDatabase returning false
        // and leaves valid false.
        platform::db::OpenError error{};
        valid = valid && rows.setDatabase(platform::db::Database::open(path, {}, &error)) &&
                rows.setTable(QStringLiteral("med"));
        window.resize(3000, 600);
        grid = shell::kit::dataGrid(&window, QStringLiteral("TDBGrid1"), &rows);
        grid->setGeometry(0, 0, 3000, 600);
        std::vector<platform::grid::GridColumn> columns;
        // One grid column for each item field of the chosen sheet, using the field name as its
        // caption.
        for (const QString& field : programming ? prog::itemFields() : ctrl::itemFields())
            columns.emplace_back(field, field);
        grid->setColumns(std::move(columns));
        // The control sheet gets one extra section per group from 1 to periodCount + 1, matching
        // every nonzero value groupOf can return, so sectionOf addresses a section that exists.
        if (!programming)
            for (int group = 1; group <= ctrl::periodCount + 1; ++group)
                grid->addSection({}, 1);
        // The mode button and the two row-height buttons are plain push buttons owned by the
        // window; TitleRowOptions receives them as its controls.
        for (QAbstractButton** button : {&modeButton, &taller, &shorter})
            *button = new QPushButton(&window);
        // This caption starts the grid in box entry mode; tests switch to direct mode by setting
        // sheets::directModeCaption as the text.
        modeButton->setText(QStringLiteral("Editar títulos diretamente na planilha"));
        lockOption = new QCheckBox(&window);
        // Columns 1, 2 and 3 are the ones tested for merging. The programming sheet's lock columns
        // keep everything in section 0, while the control sheet maps each column through groupOf.
        // The last argument is true only for the programming sheet.
        options = new sheets::TitleRowOptions(
            {grid,
             {1, 2, 3},
             programming
                 ? sheets::TitleLockColumns{prog::kind, prog::services, prog::item, prog::firstDay,
                                            prog::columnCount - 3, [](int) { return 0; }}
                 : sheets::TitleLockColumns{ctrl::kind, ctrl::services, ctrl::item,
                                            ctrl::firstPeriod, ctrl::columnCount - 3, groupOf},
             modeButton,
             taller,
             shorter,
             lockOption,
             nullptr,
             {},
             nullptr,
             {},
             programming},
            &window);
        window.show();
        // valid stays true only if the file, the table binding and the window's exposure all
        // succeeded; every test checks it before clicking.
        valid = valid && QTest::qWaitForWindowExposed(&window);
    }
    // Copying is deleted because the struct owns a live window whose children are held through raw
    // pointers.
    ActivityGrid(const ActivityGrid&) = delete;
    ActivityGrid& operator=(const ActivityGrid&) = delete;
    // Section holding a column, as the grid expects when addressing cells: always 0 on the
    // programming sheet.
    int sectionOf(int column) const { return sheet == Sheet::Control ? groupOf(column) : 0; }
    void click(int row, int column)
    {
        GridDriver::clickCell(*grid, sectionOf(column), row, column);
    }
    // Asks each column about its lock in its own section and returns the locked ones in ascending
    // order, the order the expected lists are written in.
    QList<int> lockedColumns() const
    {
        QList<int> locked;
        for (int column = 0; column < grid->columnCount(); ++column)
            if (grid->isColumnLocked(column, sectionOf(column)))
                locked.append(column);
        return locked;
    }

    // Shared by every ActivityGrid in the run and never reset, so file names keep growing across
    // test functions.
    static inline int made = 0; // a file of its own for each grid
    Sheet sheet;
    QString path;
    bool valid = false;
    // Declared before window, so the window, and with it the grid, is destroyed before the data
    // control the grid reads from.
    platform::db::DataControl rows;
    QWidget window;
    DataGrid* grid = nullptr;
    QAbstractButton* modeButton = nullptr;
    QAbstractButton* taller = nullptr;
    QAbstractButton* shorter = nullptr;
    QCheckBox* lockOption = nullptr;
    sheets::TitleRowOptions* options = nullptr;
};

// Inclusive at both ends: range(7, 9) gives 7, 8, 9.
QList<int> range(int first, int last)
{
    QList<int> columns;
    for (int column = first; column <= last; ++column)
        columns.append(column);
    return columns;
}

} // namespace

// The title components of the activity sheets, on a grid of either sheet over a small file.
class ActivityTitleOptionsTest : public QObject {
    Q_OBJECT

    std::unique_ptr<ProgramFolderFixture> folder;
    // Answers the prompts the sheet code raises; its scripted answers are queued per test
    // function.
    std::unique_ptr<ScriptedPrompt> prompt;

  private slots:
    // A fresh folder and prompt for each test function, so no file or queued answer carries over.
    void init()
    {
        folder = std::make_unique<ProgramFolderFixture>();
        prompt = std::make_unique<ScriptedPrompt>();
        QVERIFY(folder->isValid());
    }
    // A nonzero pending count means a scripted answer was never asked for. The prompt is released
    // before the folder.
    void cleanup()
    {
        QCOMPARE(prompt->pending(), 0);
        prompt.reset();
        folder.reset();
    }

    // Covers each sheet with a single click, and a double-click in each entry mode, all on the
    // realizedPair row's Serviços cell.
    void mergesTheTitleColumns_data()
    {
        QTest::addColumn<Sheet>("sheet");
        QTest::addColumn<bool>("directMode");
        QTest::addColumn<bool>("doubleClick");
        QTest::addColumn<QList<bool>>("merged"); // Item, Serviços, Un after the clicks
        for (const Sheet sheet : {Sheet::Programming, Sheet::Control}) {
            const QByteArray name = sheet == Sheet::Programming ? "programming" : "control";
            QTest::newRow(name + ", a click")
                << sheet << false << false << QList<bool>{true, true, true};
            QTest::newRow(name + ", double-click in box entry mode")
                << sheet << false << true << QList<bool>{true, true, true};
            // The double-click splits all three and the editor opens on "Serviços"; the button's
            // release merges Item and Un again.
            QTest::newRow(name + ", double-click in direct mode")
                << sheet << true << true << QList<bool>{true, false, true};
        }
    }
    // Only the double-click in direct mode is expected to leave Serviços split; every other case
    // keeps all three columns merged.
    void mergesTheTitleColumns()
    {
        QFETCH(Sheet, sheet);
        QFETCH(bool, directMode);
        QFETCH(bool, doubleClick);
        QFETCH(QList<bool>, merged);
        ActivityGrid shown(*folder, sheet);
        QVERIFY(shown.valid);
        if (directMode)
            shown.modeButton->setText(sheets::directModeCaption);
        QTableView* table = GridDriver::sectionTable(*shown.grid, 0);
        // The click point is the centre of the realizedPair row's Serviços cell in section 0.
        const QPoint cell = GridDriver::cellRect(table, realizedPair, 2).center();
        if (doubleClick)
            GridDriver::doubleClickCell(*shown.grid, 0, realizedPair, 2);
        else
            QTest::mouseClick(table->viewport(), Qt::LeftButton, {}, cell);
        QCOMPARE((QList<bool>{shown.grid->isColumnMerged(1), shown.grid->isColumnMerged(2),
                              shown.grid->isColumnMerged(3)}),
                 merged);
        // P and R rows alike share their cells; a different "Serviços" splits only its own.
        const DataGrid& grid = *shown.grid;
        // Rows 1 and 2 share Item '02' and Serviços 'Escavação', so a merged cell shows the same
        // text for both. Rows 3 and 4 share Item '03' but differ in Serviços.
        QCOMPARE(grid.cellText(plannedPair, 2), grid.cellText(realizedPair, 2));
        QCOMPARE(grid.cellText(plannedAlone, 1), grid.cellText(realizedApart, 1));
        QVERIFY(grid.cellText(plannedAlone, 2) != grid.cellText(realizedApart, 2));
    }

    // A double-click opens the editor on a merged "Serviços" cell in either mode: direct mode
    // lifts the merge around it, box entry mode keeps it.
    void editsMergedCellsInPlaceInEitherMode()
    {
        // Each mode gets its own grid and file so the first pass's merge state cannot affect the
        // second.
        for (const bool direct : {false, true}) {
            ActivityGrid shown(*folder, Sheet::Programming);
            QVERIFY(shown.valid);
            if (direct)
                shown.modeButton->setText(sheets::directModeCaption);
            GridDriver::doubleClickCell(*shown.grid, 0, plannedPair, 2);
            QTableView* table = GridDriver::sectionTable(*shown.grid, 0);
            QVERIFY(GridDriver::openEditor(table));
            // Box entry mode keeps column 2 merged with the editor open; direct mode has lifted
            // the merge.
            QCOMPARE(shown.grid->isColumnMerged(2), !direct);
        }
    }

    // Each case lists the clicks in order and the columns expected to be locked afterwards, in
    // ascending order.
    void locksTitleAndTotalColumns_data()
    {
        QTest::addColumn<Sheet>("sheet");
        QTest::addColumn<bool>("option");
        QTest::addColumn<Clicks>("clicks");
        QTest::addColumn<QList<int>>("locked");
        // A title row locks Item together with columns 7 to 21 on the programming sheet, and Item
        // with columns 8 to 43 on the control sheet.
        const QList<int> programmingTitle = QList<int>{prog::item} + range(7, 21);
        const QList<int> controlTitle = QList<int>{ctrl::item} + range(8, 43);
        QTest::newRow("option off")
            << Sheet::Programming << false << Clicks{{title, 9}} << QList<int>{};
        QTest::newRow("programming, a title row")
            << Sheet::Programming << true << Clicks{{title, 9}} << programmingTitle;
        // A click on a P row after a title row frees only the clicked column, 9, and leaves the
        // rest locked.
        QList<int> afterP = programmingTitle;
        afterP.removeOne(9);
        QTest::newRow("programming, then a P row's column 9")
            << Sheet::Programming << true << Clicks{{title, 2}, {plannedPair, 9}} << afterP;
        QTest::newRow("programming, \"Total\"")
            << Sheet::Programming << true << Clicks{{total, 10}} << QList<int>{10};
        // Clicking 'Total' locks column 10, and the next click on the lowercase 'total' row frees
        // it, so matching is case sensitive.
        QTest::newRow("programming, \"total\" and \"Total \"")
            << Sheet::Programming << true << Clicks{{total, 10}, {total + 1, 10}} << QList<int>{};
        QTest::newRow("programming, \"Total \" is ordinary")
            << Sheet::Programming << true << Clicks{{total + 2, 10}} << QList<int>{};
        // The XT row locks nothing, although drawsTitleRowsAsABand shows it drawn as a title band.
        QTest::newRow("programming, \"XT\" is no title here")
            << Sheet::Programming << true << Clicks{{xt, 9}} << QList<int>{};
        QTest::newRow("control, a title row")
            << Sheet::Control << true << Clicks{{title, 2}} << controlTitle;
        QList<int> afterPeriod5 = controlTitle;
        afterPeriod5.removeOne(ctrl::quantityColumn(5));
        QTest::newRow("control, then period 5 of a P row")
            << Sheet::Control << true << Clicks{{title, 2}, {plannedPair, ctrl::quantityColumn(5)}}
            << afterPeriod5;
        // On the 'Margem' row only the clicked column locks, both inside a period group and in the
        // first group.
        QTest::newRow("control, \"Margem\" in a period")
            << Sheet::Control << true << Clicks{{margin, ctrl::valueColumn(12)}}
            << QList<int>{ctrl::valueColumn(12)};
        QTest::newRow("control, \"Margem\" in the first group")
            << Sheet::Control << true << Clicks{{margin, ctrl::unitPrice}}
            << QList<int>{ctrl::unitPrice};
    }
    // After the clicks the locked set must match, and unchecking the option must free every
    // column.
    void locksTitleAndTotalColumns()
    {
        QFETCH(Sheet, sheet);
        QFETCH(bool, option);
        QFETCH(Clicks, clicks);
        QFETCH(QList<int>, locked);
        ActivityGrid shown(*folder, sheet);
        QVERIFY(shown.valid);
        shown.lockOption->setChecked(option);
        for (const auto& [row, column] : clicks)
            shown.click(row, column);
        QCOMPARE(shown.lockedColumns(), locked);
        shown.lockOption->setChecked(false);
        QCOMPARE(shown.lockedColumns(), QList<int>{});
    }

    // A locked column refuses the editor that a key would open; a click on an ordinary row
    // frees it.
    void lockedColumnRefusesEdits()
    {
        // Column 9 of the title row is locked by the click. A click on the realizedPair row then
        // frees it, so F2 opens the editor again.
        ActivityGrid shown(*folder, Sheet::Programming);
        QVERIFY(shown.valid);
        shown.lockOption->setChecked(true);
        QTableView* table = GridDriver::sectionTable(*shown.grid, 0);
        shown.click(title, 9);
        QTest::keyClick(table, Qt::Key_F2);
        QVERIFY(!GridDriver::openEditor(table));
        shown.click(realizedPair, 9);
        QTest::keyClick(table, Qt::Key_F2);
        QVERIFY(GridDriver::openEditor(table));
    }

    // Rows 13 to 16 hold the kinds 'x_', 'G', '-' and 'T'. Rows 10 and 11 hold the NULL and empty
    // kinds.
    void drawsTitleRowsAsABand_data()
    {
        QTest::addColumn<int>("row");
        QTest::addColumn<bool>("band");
        QTest::newRow("_") << int(title) << true;
        QTest::newRow("XT") << int(xt) << true;
        QTest::newRow("x_") << 13 << true;
        QTest::newRow("G") << 14 << true;
        QTest::newRow("-") << 15 << true;
        QTest::newRow("T") << 16 << true;
        QTest::newRow("P") << int(plannedPair) << false;
        QTest::newRow("NULL") << 10 << false;
        QTest::newRow("empty") << 11 << false;
    }
    // The programming sheet draws its title rows as a band; the control sheet draws them as its
    // other rows.
    void drawsTitleRowsAsABand()
    {
        // The style starts white. If the grid has no row style handler it stays unchanged, which
        // only passes where no band is expected.
        QFETCH(int, row);
        QFETCH(bool, band);
        for (const Sheet sheet : {Sheet::Programming, Sheet::Control}) {
            ActivityGrid shown(*folder, sheet);
            QVERIFY(shown.valid);
            const bool banded = band && sheet == Sheet::Programming;
            platform::grid::CellStyle style;
            style.backColor = Qt::white;
            if (const auto& styleRow = shown.grid->rowStyleHandler())
                styleRow(0, row, 2, style);
            // A band sets the back colour and the fore colour to titleRowColour and makes the text
            // bold.
            QCOMPARE(style.backColor == sheets::titleRowColour, banded);
            QCOMPARE(style.foreColor == sheets::titleRowColour, banded);
            QCOMPARE(style.bold, banded);
        }
    }

    // Three clicks on the taller button add 30 twips, 10 per click. The grid's row height is the
    // pixel value of those twips, and section 0's table rows follow it. A hundred clicks on the
    // shorter button reach the floor, which is the grid font's height.
    void stepsTheRowHeight()
    {
        ActivityGrid shown(*folder, Sheet::Programming);
        QVERIFY(shown.valid);
        const int start = shown.options->rowHeights().heightTwips();
        for (int click = 0; click < 3; ++click)
            shown.taller->click();
        QCOMPARE(shown.options->rowHeights().heightTwips(), start + 30);
        QCOMPARE(shown.grid->rowHeight(), platform::twips(start + 30));
        QTableView* table = GridDriver::sectionTable(*shown.grid, 0);
        QCOMPARE(table->rowHeight(0), shown.grid->rowHeight());
        for (int click = 0; click < 100; ++click)
            shown.shorter->click();
        QCOMPARE(shown.grid->rowHeight(), shown.grid->fontMetrics().height());
    }

    // Expected Item values in stored order. The planned view keeps the title row, the P rows, the
    // three Total rows and the 'G', '-' and 'T' rows. It drops 'XT', 'x_', NULL, empty and ' P'.
    // The realized view keeps the lowercase 'r' row.
    void filtersByRowKind_data()
    {
        QTest::addColumn<sheets::RowKindView>("view");
        QTest::addColumn<QStringList>("items");
        QTest::newRow("planned") << sheets::RowKindView::Planned
                                 << QStringList{"01", "02", "03", "05", "05",
                                                "05", "11", "12", "13"};
        QTest::newRow("realized") << sheets::RowKindView::Realized
                                  << QStringList{"01", "02", "03", "06", "09", "11", "12", "13"};
        const QStringList all = {"01", "02", "02", "03", "03", "04", "05", "05", "05",
                                 "06", "07", "08", "09", "10", "11", "12", "13", "14"};
        QTest::newRow("all") << sheets::RowKindView::All << all;
    }
    void filtersByRowKind()
    {
        QFETCH(sheets::RowKindView, view);
        QFETCH(QStringList, items);
        ActivityGrid shown(*folder, Sheet::Programming);
        QVERIFY(shown.valid);
        // The last string is the title the prompt is expected to carry when the view is empty.
        sheets::showRowKind({&shown.rows, shown.grid, QStringLiteral("med"), QStringLiteral("Un"),
                             QStringLiteral(" Quintara: Serventa")},
                            view);
        QStringList shownItems;
        // Column 1 is Item, the value compared for each shown row.
        for (int row = 0; row < shown.grid->rowCount(); ++row)
            shownItems.append(shown.grid->cellText(row, 1));
        QCOMPARE(shownItems, items);
    }

    // A file with only R, XT and x_ rows has no planned rows, so the message appears and all three
    // rows are shown. An empty file shows the message with no rows.
    void emptyViewsSayItAndShowAllRows_data()
    {
        QTest::addColumn<sheets::RowKindView>("view");
        QTest::addColumn<QString>("kinds"); // of the file's rows
        QTest::addColumn<int>("rowsAfter");
        QTest::newRow("no planned rows") << sheets::RowKindView::Planned << "R,XT,x_" << 3;
        QTest::newRow("empty file, all rows") << sheets::RowKindView::All << "" << 0;
    }
    void emptyViewsSayItAndShowAllRows()
    {
        QFETCH(sheets::RowKindView, view);
        QFETCH(QString, kinds);
        QFETCH(int, rowsAfter);
        ActivityGrid shown(*folder, Sheet::Programming);
        QVERIFY(shown.valid);
        QStringList statements{"DELETE FROM med"};
        // SkipEmptyParts turns an empty kinds string into no inserts. Each insert leaves Serviços
        // NULL.
        for (const QString& kind : kinds.split(u',', Qt::SkipEmptyParts))
            statements.append("INSERT INTO med (Item, Un) VALUES ('01', '" + kind + "')");
        QVERIFY(runSql(shown.path, statements));
        // Queues the Ok answer that the empty-view message consumes; cleanup then finds nothing
        // pending.
        prompt->answer(platform::PromptAnswer::Ok);
        sheets::showRowKind({&shown.rows, shown.grid, QStringLiteral("med"), QStringLiteral("Un"),
                             QStringLiteral(" Quintara: Serventa")},
                            view);
        QCOMPARE(prompt->last().text, QStringLiteral("Nenhuma anotação foi encontrada."));
        QCOMPARE(prompt->last().title, QStringLiteral(" Quintara: Serventa"));
        QCOMPARE(prompt->last().icon, platform::PromptIcon::Question);
        QCOMPARE(shown.grid->rowCount(), rowsAfter);
    }
};

} // namespace tst_activity_title_options

SERVENTA_TEST_WIDGETS_MAIN(tst_activity_title_options, ActivityTitleOptionsTest)
#include "tst_activity_title_options.moc"
