#include "GridDriver.h"
#include "TestMain.h"
#include "platform/grid/DataGrid.h"
#include "platform/grid/MemoEditor.h"

#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QStandardItemModel>
#include <QTableView>
#include <QTest>

namespace grid_additions {

using platform::grid::DataGrid;
using platform::grid::GridColumn;
using platform::grid::MemoEditor;

namespace {

std::unique_ptr<QStandardItemModel> modelOf(const QStringList& fields,
                                            const QList<QStringList>& rows)
{
    auto model = std::make_unique<QStandardItemModel>(int(rows.size()), int(fields.size()));
    model->setHorizontalHeaderLabels(fields);
    for (int row = 0; row < rows.size(); ++row) {
        for (int column = 0; column < fields.size(); ++column)
            model->setData(model->index(row, column), rows[row][column]);
    }
    return model;
}

void show(DataGrid& grid, QSize size = {400, 240})
{
    grid.resize(size);
    grid.show();
    QVERIFY(QTest::qWaitForWindowExposed(&grid));
}

QWidget* sectionView(DataGrid& grid, int section)
{
    return GridDriver::sectionTable(grid, section)->parentWidget();
}

template <typename Editor> Editor* visibleEditor(QTableView* table)
{
    for (Editor* editor : table->viewport()->findChildren<Editor*>()) {
        if (editor->isVisible())
            return editor;
    }
    return nullptr;
}

} // namespace

// What the grid offers beyond sections by weight and one-line editors: sections of an exact
// width, sections barred from the focus, the focus passed to the rows of the current cell, list
// items shown otherwise than stored, editor limits and the memo editor.
class GridAdditionsTest : public QObject {
    Q_OBJECT

  private slots:
    void exactSectionsKeepTheirWidthTheOthersShareTheRest_data();
    void exactSectionsKeepTheirWidthTheOthersShareTheRest();
    void aBarredSectionCannotBeEntered();
    void focusGoesToTheRowsOfTheCurrentCell();
    void listItemsShowOtherwiseThanStored();
    void lineEditorsStopAtTheLimitButKeepLongerValues_data();
    void lineEditorsStopAtTheLimitButKeepLongerValues();
    void memoEditorTakesLinesAndKeepsLongTextWhole();
};

void GridAdditionsTest::exactSectionsKeepTheirWidthTheOthersShareTheRest_data()
{
    QTest::addColumn<int>("exact");          // section 0, pixels
    QTest::addColumn<QList<int>>("weights"); // sections 1 and 2
    QTest::addColumn<QList<int>>("widths");  // of the three sections; 0: hidden
    QTest::newRow("exact beside two shares")
        << 100 << QList<int>{1, 1} << QList<int>{100, 150, 150};
    QTest::newRow("exact at zero hides") << 0 << QList<int>{1, 3} << QList<int>{0, 100, 300};
    QTest::newRow("exact alone, narrower than the grid")
        << 300 << QList<int>{0, 0} << QList<int>{300, 0, 0};
}

void GridAdditionsTest::exactSectionsKeepTheirWidthTheOthersShareTheRest()
{
    QFETCH(int, exact);
    QFETCH(QList<int>, weights);
    QFETCH(QList<int>, widths);
    auto model = modelOf({"a"}, {{"x"}});
    DataGrid grid;
    grid.setModel(model.get());
    grid.setColumns({{"A", "a"}});
    for (const int weight : weights)
        grid.addSection(QString(), weight);
    QVERIFY(grid.setSectionExactWidth(0, exact));
    QVERIFY(!grid.setSectionExactWidth(3, 10));
    show(grid);
    QVERIFY(grid.isSectionExact(0));
    QCOMPARE(grid.sectionWeight(0), exact);
    for (int section = 0; section < 3; ++section) {
        QWidget* view = sectionView(grid, section);
        QCOMPARE(view->isVisible(), widths.at(section) > 0);
    }
    for (int section = 0; section < 3; ++section) {
        QWidget* view = sectionView(grid, section);
        if (view->isVisible())
            QCOMPARE(view->width(), widths.at(section));
    }
    // A weight makes it share again.
    grid.setSectionWeight(0, 2);
    grid.setSectionWeight(1, 2);
    grid.setSectionWeight(2, 0);
    QCoreApplication::processEvents();
    QVERIFY(!grid.isSectionExact(0));
    QCOMPARE(sectionView(grid, 0)->width(), 200);
}

void GridAdditionsTest::aBarredSectionCannotBeEntered()
{
    auto model = modelOf({"a", "b"}, {{"x", "1"}, {"y", "2"}});
    DataGrid grid;
    grid.setModel(model.get());
    grid.setColumns({{"A", "a"}, {"B", "b"}});
    grid.addSection(QString(), 1);
    grid.setColumnVisible(1, false, 0);
    grid.setColumnVisible(0, false, 1);
    show(grid);
    grid.setCurrentCell(0, 0);
    QVERIFY(grid.setSectionFocusAllowed(1, false));
    QVERIFY(!grid.isSectionFocusAllowed(1));
    QVERIFY(!grid.setSectionFocusAllowed(2, false));

    QTableView* barred = GridDriver::sectionTable(grid, 1);
    const QRect cell = GridDriver::cellRect(barred, 1, 1);
    QTest::mouseClick(barred->viewport(), Qt::LeftButton, {}, cell.center());
    QTest::mouseDClick(barred->viewport(), Qt::LeftButton, {}, cell.center());
    QCOMPARE(grid.currentRow(), 0);
    QVERIFY(!visibleEditor<QLineEdit>(barred));
    QCOMPARE(barred->focusPolicy(), Qt::NoFocus);
    // Its rows still show the data, and the other section is entered as before.
    QCOMPARE(grid.cellText(1, 1), QString("2"));
    GridDriver::typeIntoCell(grid, 0, 1, 0, "z");
    QCOMPARE(model->index(1, 0).data().toString(), QString("z"));

    grid.setSectionFocusAllowed(1, true);
    GridDriver::typeIntoCell(grid, 1, 1, 1, "3");
    QCOMPARE(model->index(1, 1).data().toString(), QString("3"));
}

// Given the focus from a box outside, the grid passes it to the rows showing the current cell,
// where keys open the cell's editor; an open editor keeps it.
void GridAdditionsTest::focusGoesToTheRowsOfTheCurrentCell()
{
    auto model = modelOf({"a", "b"}, {{"x", "1"}, {"y", "2"}});
    QWidget window;
    auto* outside = new QLineEdit(&window);
    auto* grid = new DataGrid(&window);
    grid->setGeometry(0, 30, 400, 200);
    grid->setModel(model.get());
    grid->setColumns({{"A", "a"}, {"B", "b"}});
    grid->addSection(QString(), 1);
    grid->setColumnVisible(1, false, 0);
    grid->setColumnVisible(0, false, 1);
    window.resize(400, 240);
    window.show();
    window.activateWindow(); // focus moves only inside the active window
    QVERIFY(QTest::qWaitForWindowActive(&window));
    grid->setCurrentCell(1, 1);

    outside->setFocus();
    grid->focusRows();
    QTableView* second = GridDriver::sectionTable(*grid, 1);
    QCOMPARE(QApplication::focusWidget(), second);
    QTest::keyClick(QApplication::focusWidget(), '7');
    QLineEdit* editor = visibleEditor<QLineEdit>(second);
    QVERIFY(editor);
    QCOMPARE(QApplication::focusWidget(), editor);
    grid->focusRows();
    QCOMPARE(QApplication::focusWidget(), editor);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    QCOMPARE(model->index(1, 1).data().toString(), QString("7"));

    // The rows of a section barred from the focus take none: the first section that can does.
    grid->setSectionFocusAllowed(1, false);
    outside->setFocus();
    grid->focusRows();
    QCOMPARE(QApplication::focusWidget(), GridDriver::sectionTable(*grid, 0));
}

void GridAdditionsTest::listItemsShowOtherwiseThanStored()
{
    auto model = modelOf({"guia"}, {{"s/ protocolo"}, {"Guia n."}});
    DataGrid grid;
    grid.setModel(model.get());
    GridColumn guide("Guia", "guia");
    guide.presentation = GridColumn::Presentation::ValueList;
    guide.valueItems = {"Guia n.", "s/protocolo"};
    guide.shownValues = {{"s/ protocolo", "s/protocolo"}};
    grid.setColumns({guide});
    show(grid);
    QCOMPARE(grid.cellText(0, 0), QString("s/protocolo"));
    QCOMPARE(grid.cellValue(0, 0).toString(), QString("s/ protocolo"));

    grid.setCurrentCell(1, 0);
    QTableView* table = GridDriver::sectionTable(grid, 0);
    const QRect cell = GridDriver::cellRect(table, 1, 0);
    QTest::mouseClick(table->viewport(), Qt::LeftButton, {},
                      QPoint(cell.right() - 4, cell.center().y()));
    auto* list = visibleEditor<QComboBox>(table);
    QVERIFY(list);
    QCOMPARE(list->itemText(1), QString("s/protocolo"));
    list->hidePopup();
    list->setCurrentIndex(1);
    QTest::keyClick(list, Qt::Key_Return);
    QCoreApplication::processEvents();
    QCOMPARE(model->index(1, 0).data().toString(), QString("s/ protocolo"));

    // A text typed outside the list is kept as typed.
    GridDriver::typeIntoCell(grid, 0, 1, 0, "Outra guia");
    QCOMPARE(model->index(1, 0).data().toString(), QString("Outra guia"));
}

void GridAdditionsTest::lineEditorsStopAtTheLimitButKeepLongerValues_data()
{
    QTest::addColumn<int>("limit");
    QTest::addColumn<QString>("stored");
    QTest::addColumn<bool>("appending"); // typed after the text, else over it
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("result");
    QTest::newRow("over the limit") << 5 << "x" << false << "abcdefgh"
                                    << "abcde";
    QTest::newRow("within the limit") << 5 << "x" << false << "abc"
                                      << "abc";
    QTest::newRow("longer value kept, nothing added") << 5 << "1234567" << true << "89"
                                                      << "1234567";
    QTest::newRow("no limit of the column")
        << 0 << "x" << false << QString(300, 'a') << QString(300, 'a');
}

void GridAdditionsTest::lineEditorsStopAtTheLimitButKeepLongerValues()
{
    QFETCH(int, limit);
    QFETCH(QString, stored);
    QFETCH(bool, appending);
    QFETCH(QString, typed);
    QFETCH(QString, result);
    auto model = modelOf({"t"}, {{stored}});
    DataGrid grid;
    grid.setModel(model.get());
    GridColumn text("T", "t");
    text.maxLength = limit;
    grid.setColumns({text});
    show(grid);
    GridDriver::clickCell(grid, 0, 0, 0);
    QTableView* table = GridDriver::sectionTable(grid, 0);
    QTest::keyClick(table, Qt::Key_F2);
    QLineEdit* editor = GridDriver::openEditor(table);
    QVERIFY(editor);
    if (appending)
        editor->end(false);
    else
        editor->selectAll();
    GridDriver::typeText(*editor, typed);
    QTest::keyClick(editor, Qt::Key_Return);
    QCoreApplication::processEvents();
    QCOMPARE(model->index(0, 0).data().toString(), result);
}

void GridAdditionsTest::memoEditorTakesLinesAndKeepsLongTextWhole()
{
    QString megabyte;
    while (megabyte.size() < (1 << 20))
        megabyte += QStringLiteral("Anotação da obra, linha %1.\n").arg(megabyte.size());
    auto model = modelOf({"notas", "longa"}, {{"antes", megabyte}});
    DataGrid grid;
    grid.setModel(model.get());
    GridColumn notes("Notas", "notas");
    notes.memo = true;
    notes.maxLength = 12;
    GridColumn longNotes("Longa", "longa");
    longNotes.memo = true;
    longNotes.maxLength = 65535;
    grid.setColumns({notes, longNotes});
    show(grid);
    GridDriver::clickCell(grid, 0, 0, 0);
    QTableView* table = GridDriver::sectionTable(grid, 0);
    QTest::keyClick(table, Qt::Key_F2);
    auto* memo = visibleEditor<MemoEditor>(table);
    QVERIFY(memo);
    QVERIFY(memo->height() > GridDriver::cellRect(table, 0, 0).height() * 2);
    QTest::keyClick(memo, Qt::Key_Return); // a line break, the editor stays open
    QTest::keyClicks(memo, "depois de tudo");
    QVERIFY(memo->isVisible());
    QTest::keyClick(memo, Qt::Key_Tab);
    QCoreApplication::processEvents();
    QCOMPARE(model->index(0, 0).data().toString(), QString("antes\ndepois")); // 12 characters

    // A memo longer than its limit opens whole and goes back whole, typing refused.
    grid.setCurrentCell(0, 1);
    QTest::keyClick(table, Qt::Key_F2);
    memo = visibleEditor<MemoEditor>(table);
    QVERIFY(memo);
    QCOMPARE(memo->text().size(), megabyte.size());
    QTest::keyClicks(memo, "zz");
    QTest::keyClick(memo, Qt::Key_Tab);
    QCoreApplication::processEvents();
    QCOMPARE(model->index(0, 1).data().toString(), megabyte);
}

} // namespace grid_additions

SERVENTA_TEST_WIDGETS_MAIN(grid_additions, GridAdditionsTest)
#include "tst_grid_additions.moc"
