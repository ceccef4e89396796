#include "TestMain.h"
#include "platform/database/DataControl.h"
#include "platform/grid/DataControlModel.h"
#include "platform/grid/DataGrid.h"
#include "platform/grid/SectionView.h"

#include <QAbstractItemModelTester>
#include <QLineEdit>
#include <QPointer>
#include <QScrollBar>
#include <QSignalSpy>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QTableView>
#include <QTemporaryDir>
#include <QTest>

namespace grid_data_control_model {

using platform::db::Database;
using platform::db::DataControl;
using platform::grid::DataControlModel;
using platform::grid::DataGrid;
using platform::grid::SectionView;

namespace {

bool createContracts(const QString& path)
{
    bool ok = true;
    {
        QSqlDatabase db = QSqlDatabase::addDatabase("QSQLITE", "setup");
        db.setDatabaseName(path);
        ok = db.open();
        QSqlQuery query(db);
        for (const char* sql :
             {"CREATE TABLE contrato (empresa TEXT, nrcontr TEXT, valor REAL)",
              "INSERT INTO contrato VALUES ('Alfa', 'C1', 10), ('Beta', 'C2', 20), "
              "('Gama', 'C3', 30)"})
            ok = ok && query.exec(sql);
    }
    QSqlDatabase::removeDatabase("setup");
    return ok;
}

QTableView* tableOf(DataGrid& grid)
{
    return grid.findChild<SectionView*>("section0")->table();
}

void show(DataGrid& grid)
{
    grid.resize(420, 240);
    grid.show();
    QVERIFY(QTest::qWaitForWindowExposed(&grid));
}

// Opens the editor of the grid's current cell, as a key or double click does.
QLineEdit* openCurrentCellEditor(DataGrid& grid)
{
    QTableView* table = tableOf(grid);
    table->edit(table->currentIndex());
    QLineEdit* editor = nullptr;
    for (QLineEdit* open : table->viewport()->findChildren<QLineEdit*>()) {
        if (open->isVisible())
            editor = open;
    }
    return editor;
}

// Types into the grid's current cell as the user does, ending with Enter.
void typeIntoCurrentCell(DataGrid& grid, const QString& text)
{
    QLineEdit* editor = openCurrentCellEditor(grid);
    QVERIFY(editor);
    editor->selectAll();
    if (text.isEmpty())
        QTest::keyClick(editor, Qt::Key_Delete);
    QTest::keyClicks(editor, text);
    QTest::keyClick(editor, Qt::Key_Return);
}

} // namespace

class DataControlModelTest : public QObject {
    Q_OBJECT

    std::unique_ptr<QTemporaryDir> dir;
    std::unique_ptr<DataControl> control;

    QVariant stored(const QString& sql) const
    {
        const auto rows = control->database().select(sql);
        return rows.size() == 1 && !rows.front().values.isEmpty() ? rows.front().values.first()
                                                                  : QVariant();
    }

    DataGrid* gridOn(DataGrid& grid)
    {
        grid.setModel(new DataControlModel(control.get(), &grid));
        grid.setColumns({{"Empresa", "empresa"}, {"NR Contrato", "nrcontr"}, {"Valor", "valor"}});
        return &grid;
    }

  private slots:
    void initTestCase() { QLocale::setDefault(QLocale(QLocale::Portuguese, QLocale::Brazil)); }

    void init()
    {
        dir = std::make_unique<QTemporaryDir>();
        const QString path = dir->filePath("contratos.mdb");
        QVERIFY(createContracts(path));
        platform::db::OpenError error;
        const Database database = Database::open(path, {}, &error);
        QVERIFY2(database.isOpen(), qPrintable(error.detail));
        control = std::make_unique<DataControl>();
        QVERIFY(control->setDatabase(database));
        QVERIFY(control->setTable("contrato"));
    }

    void cleanup() { control.reset(); }

    void modelsPassTheItemModelTester();
    void rowUpdateChangesTheRowBeforeItIsWritten();
    void gridsSharingAControlFollowIt();
    void aRunOfMovesScrollsOnceToWhereItEnds_data();
    void aRunOfMovesScrollsOnceToWhereItEnds();
    void theNewRowLineAddsARecord();
    void aRowTheFileRefusesKeepsTheGridOnIt();
    void anOpenEditorIsWrittenWhateverLeavesTheRow_data();
    void anOpenEditorIsWrittenWhateverLeavesTheRow();
    void afterEditChangesTheEditedRowHoweverTheEditEnds_data();
    void afterEditChangesTheEditedRowHoweverTheEditEnds();
};

void DataControlModelTest::modelsPassTheItemModelTester()
{
    DataControlModel model(control.get());
    QAbstractItemModelTester tester(&model, QAbstractItemModelTester::FailureReportingMode::QtTest);
    DataGrid grid;
    gridOn(grid);
    grid.setAllowAddNew(true);
    QAbstractItemModelTester gridTester(tableOf(grid)->model(),
                                        QAbstractItemModelTester::FailureReportingMode::QtTest);

    QCOMPARE(model.rowCount(), 3);
    QCOMPARE(model.headerData(1, Qt::Horizontal).toString(), QString("nrcontr"));
    QCOMPARE(model.index(1, 0).data(), QVariant("Beta"));
    QSignalSpy current(&model, &DataControlModel::currentRecordChanged);
    control->moveTo(2);
    QCOMPARE(current.count(), 1);
    QCOMPARE(model.currentRecord(), 2);
    QVERIFY(model.setData(model.index(1, 0), "Beta S.A."));
    QCOMPARE(control->position(), 1);
    QCOMPARE(model.index(1, 0).data(), QVariant("Beta S.A."));
    QVERIFY(model.writeRecord());
    QCOMPARE(model.addRecord(), 3);
    QCOMPARE(model.rowCount(), 4);
    control->cancelUpdate();
    QCOMPARE(model.rowCount(), 3);
    QVERIFY(control->deleteCurrent());
    QCOMPARE(model.rowCount(), 2);
    QVERIFY(control->setQuery("contrato", "WHERE valor > ?", {15}));
    QCOMPARE(model.rowCount(), 1);
    QCOMPARE(grid.rowCount(), 1);
    QCOMPARE(grid.cellText(0, 0), QString("Gama"));
    grid.setAllowAddNew(false);
    QCOMPARE(tableOf(grid)->model()->rowCount(), 1);
}

void DataControlModelTest::rowUpdateChangesTheRowBeforeItIsWritten()
{
    DataGrid grid;
    gridOn(grid);
    show(grid);
    QStringList seen;
    QVariantList storedBefore;
    connect(&grid, &DataGrid::rowUpdate, &grid, [&](int row) {
        seen << QString("%1:%2:%3").arg(row).arg(grid.cellText(0), grid.cellText(2));
        storedBefore << stored(QString("SELECT valor FROM contrato WHERE rowid = %1").arg(row + 1));
        if (grid.cellText(0).isEmpty())
            grid.setCellValue(0, "lançar...");
        if (grid.cellValue(2).typeId() == QMetaType::QString)
            grid.setCellValue(2, "0");
    });

    grid.setCurrentCell(1, 0);
    typeIntoCurrentCell(grid, "");
    grid.setCurrentCell(1, 2);
    typeIntoCurrentCell(grid, "abc"); // not a number: still reaches the rules
    QVERIFY(seen.isEmpty());
    grid.setCurrentCell(2, 0);

    QCOMPARE(seen, QStringList{"1::abc"});
    QCOMPARE(storedBefore, QVariantList{20.0});
    QCOMPARE(stored("SELECT empresa FROM contrato WHERE rowid = 2"), QVariant("lançar..."));
    QCOMPARE(stored("SELECT valor FROM contrato WHERE rowid = 2"), QVariant(0.0));
    QCOMPARE(control->position(), 2);
    QVERIFY(!control->isEditing());

    grid.setCurrentCell(2, 2);
    typeIntoCurrentCell(grid, "1.234,5");
    QVERIFY(grid.commitRow());
    QCOMPARE(seen.size(), 2);
    QCOMPARE(storedBefore.last(), QVariant(30.0));
    QCOMPARE(stored("SELECT valor FROM contrato WHERE rowid = 3"), QVariant(1234.5));
}

void DataControlModelTest::gridsSharingAControlFollowIt()
{
    DataGrid first;
    DataGrid second;
    gridOn(first);
    gridOn(second);
    show(first);
    show(second);

    first.setCurrentCell(2, 1);
    QCOMPARE(control->position(), 2);
    QCOMPARE(second.currentRow(), 2);
    control->moveTo(0);
    QCOMPARE(first.currentRow(), 0);
    QCOMPARE(second.currentRow(), 0);

    first.setCellValue(0, "Alfa Ltda");
    QCOMPARE(second.cellText(0), QString("Alfa Ltda"));

    QVERIFY(control->deleteCurrent());
    for (DataGrid* grid : {&first, &second}) {
        QCOMPARE(grid->rowCount(), 2);
        QCOMPARE(grid->currentRow(), 0);
        QCOMPARE(grid->cellText(0), QString("Beta"));
    }
}

void DataControlModelTest::aRunOfMovesScrollsOnceToWhereItEnds_data()
{
    QTest::addColumn<QString>("moves");
    QTest::addColumn<int>("endRow");
    QTest::newRow("walk to the end") << "walk" << 202;
    QTest::newRow("last") << "last" << 202;
    QTest::newRow("last, then first") << "last first" << 0;
    QTest::newRow("last, then the middle") << "last middle" << 100;
}

// Moves made by code (a walk through the lines) leave every section where the run ends, with
// their rows level, and no section scrolls at each step of the run.
void DataControlModelTest::aRunOfMovesScrollsOnceToWhereItEnds()
{
    QFETCH(QString, moves);
    QFETCH(int, endRow);
    QList<platform::db::FieldValues> more;
    for (int i = 0; i < 200; ++i)
        more.append({{"empresa", QString("Empresa %1").arg(i)}, {"valor", i}});
    QVERIFY(control->appendRows(more));
    DataGrid grid;
    gridOn(grid);
    grid.addSection("Valores", 1);
    grid.setColumnVisible(2, false, 0);
    grid.setColumnVisible(0, false, 1);
    grid.setColumnVisible(1, false, 1);
    show(grid);
    QTableView* left = tableOf(grid);
    QTableView* right = grid.findChild<SectionView*>("section1")->table();
    QSignalSpy scrolls(left->verticalScrollBar(), &QScrollBar::valueChanged);

    for (const QString& move : moves.split(' ')) {
        if (move == "walk") {
            QVERIFY(control->moveFirst());
            while (control->moveNext()) {
            }
            QVERIFY(control->movePrevious());
        } else if (move == "last") {
            QVERIFY(control->moveLast());
        } else if (move == "first") {
            QVERIFY(control->moveFirst());
        } else {
            QVERIFY(control->moveTo(100));
        }
    }
    QCOMPARE(scrolls.count(), 0);
    QCoreApplication::processEvents();

    QCOMPARE(grid.currentRow(), endRow);
    for (const auto& [table, column] : {std::pair(left, 0), std::pair(right, 2)}) {
        const QRect current = table->visualRect(table->model()->index(endRow, column));
        QVERIFY(table->viewport()->rect().contains(current));
    }
    QCOMPARE(right->rowAt(0), left->rowAt(0));
}

void DataControlModelTest::theNewRowLineAddsARecord()
{
    DataGrid grid;
    gridOn(grid);
    grid.setAllowAddNew(true);
    show(grid);
    QSignalSpy addNew(&grid, &DataGrid::addNew);
    connect(&grid, &DataGrid::addNew, &grid, [&] { grid.setCellValue(2, 0); });

    grid.setCurrentCell(3, 0);
    QVERIFY(grid.isAddNewRow(3));
    QCOMPARE(control->recordCount(), 3); // standing on the line adds nothing
    typeIntoCurrentCell(grid, "Delta");
    QCOMPARE(addNew.count(), 1);
    QVERIFY(control->isAddingNew());
    QCOMPARE(grid.currentRow(), 3);
    QVERIFY(grid.isAddNewRow(4));

    grid.setCurrentCell(0, 0);
    QCOMPARE(stored("SELECT count(*) FROM contrato"), QVariant(4));
    QCOMPARE(stored("SELECT empresa || '/' || valor FROM contrato WHERE rowid = 4"),
             QVariant("Delta/0.0"));
}

void DataControlModelTest::aRowTheFileRefusesKeepsTheGridOnIt()
{
    DataGrid grid;
    gridOn(grid);
    show(grid);
    QSignalSpy failures(control.get(), &DataControl::failed);
    QSignalSpy updates(&grid, &DataGrid::rowUpdate);
    grid.setCurrentCell(0, 2);
    typeIntoCurrentCell(grid, "abc");
    grid.setCurrentCell(1, 0);
    QCOMPARE(updates.count(), 1);
    QCOMPARE(failures.count(), 1); // one attempt per move
    QCOMPARE(grid.currentRow(), 0);
    QCOMPARE(control->position(), 0);
    QCOMPARE(stored("SELECT valor FROM contrato WHERE rowid = 1"), QVariant(10.0));

    grid.setCurrentCell(0, 2);
    typeIntoCurrentCell(grid, "5");
    grid.setCurrentCell(1, 0);
    QCOMPARE(control->position(), 1);
    QCOMPARE(stored("SELECT valor FROM contrato WHERE rowid = 1"), QVariant(5.0));
}

void DataControlModelTest::afterEditChangesTheEditedRowHoweverTheEditEnds_data()
{
    QTest::addColumn<QString>("how");
    for (const char* how : {"enter", "click on another row", "navigator", "update"})
        QTest::newRow(how) << QString::fromLatin1(how);
}

// A row formula on the after-edit notification: it runs once on the row the user typed in, even
// when the edit ends by leaving that row, and what it writes goes to the file with the row.
void DataControlModelTest::afterEditChangesTheEditedRowHoweverTheEditEnds()
{
    QFETCH(QString, how);
    DataGrid grid;
    gridOn(grid);
    show(grid);
    QStringList seen;
    connect(&grid, &DataGrid::afterColumnEdit, &grid, [&](int column) {
        seen << QString("%1:%2:%3").arg(grid.currentRow()).arg(column).arg(grid.cellText(0));
        grid.setCellValue(1, grid.cellText(0) + "-1");
    });
    grid.setCurrentCell(0, 0);
    QLineEdit* editor = openCurrentCellEditor(grid);
    QVERIFY(editor);
    editor->selectAll();
    QTest::keyClicks(editor, "Delta");

    if (how == "enter") {
        QTest::keyClick(editor, Qt::Key_Return);
        QCoreApplication::processEvents();
        QCOMPARE(stored("SELECT nrcontr FROM contrato WHERE rowid = 1"), QVariant("C1"));
        QVERIFY(control->update());
    } else if (how == "click on another row") {
        QTableView* table = tableOf(grid);
        QTest::mouseClick(table->viewport(), Qt::LeftButton, {},
                          table->visualRect(table->model()->index(2, 2)).center());
    } else if (how == "navigator") {
        QVERIFY(control->moveLast());
    } else if (how == "update") {
        QVERIFY(control->update());
    }
    QCoreApplication::processEvents();

    QCOMPARE(seen, QStringList{"0:0:Delta"});
    QCOMPARE(stored("SELECT empresa || nrcontr FROM contrato WHERE rowid = 1"),
             QVariant("DeltaDelta-1"));
    QCOMPARE(stored("SELECT group_concat(nrcontr) FROM contrato WHERE rowid > 1"),
             QVariant("C2,C3"));
    grid.setCellValue(1, "C7"); // the window's own writes raise nothing
    QCOMPARE(seen.size(), 1);
}

void DataControlModelTest::anOpenEditorIsWrittenWhateverLeavesTheRow_data()
{
    QTest::addColumn<QString>("how");
    for (const char* how : {"navigator", "re-query", "new row", "update", "close"})
        QTest::newRow(how) << QString::fromLatin1(how);
}

// The user types into a cell and, without pressing Enter, leaves the row by something other
// than the grid: the typed text is written and the grid's row update ran on it once.
void DataControlModelTest::anOpenEditorIsWrittenWhateverLeavesTheRow()
{
    QFETCH(QString, how);
    QWidget window;
    DataGrid* grid = gridOn(*new DataGrid(&window));
    control->writePendingOnClose(&window);
    window.resize(420, 240);
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    QStringList seen;
    connect(grid, &DataGrid::rowUpdate, grid,
            [&](int row) { seen << QString("%1:%2").arg(row).arg(grid->cellText(0)); });
    grid->setCurrentCell(0, 0);
    QLineEdit* editor = openCurrentCellEditor(*grid);
    QVERIFY(editor);
    editor->selectAll();
    QTest::keyClicks(editor, "Construtora Beta");
    const QPointer<QLineEdit> typedInto(editor);

    if (how == "navigator")
        QVERIFY(control->moveNext());
    else if (how == "re-query")
        QVERIFY(control->refresh());
    else if (how == "new row")
        control->addNew();
    else if (how == "update")
        QVERIFY(control->update());
    else if (how == "close")
        QVERIFY(window.close());
    QCoreApplication::processEvents();

    QCOMPARE(stored("SELECT empresa FROM contrato WHERE rowid = 1"), QVariant("Construtora Beta"));
    QCOMPARE(seen, QStringList{"0:Construtora Beta"});
    QVERIFY(!typedInto || !typedInto->isVisible() || how == "close");
}

} // namespace grid_data_control_model

SERVENTA_TEST_WIDGETS_MAIN(grid_data_control_model, DataControlModelTest)
#include "tst_data_control_model.moc"
