/*
 * Drives a DataGrid through its section tables, found by their object names "section<n>", with Qt
 * Test clicks and keys or with mouse events sent straight to a viewport. Every cell position comes
 * from cellRect, which scrolls the cell into view first, so the clicks land where the cell stands
 * after that scroll. The fault readers compare what the grid reports as shown at a point with the
 * expected text and with the width the cell has for it.
 */
#include "GridDriver.h"

#include "TextFit.h"

#include "platform/grid/DataGrid.h"
#include "platform/grid/SectionView.h"

#include <QCoreApplication>
#include <QFontMetrics>
#include <QHeaderView>
#include <QLineEdit>
#include <QMouseEvent>
#include <QTableView>
#include <QTest>

QTableView* GridDriver::sectionTable(platform::grid::DataGrid& grid, int section)
{
    // The section must exist: the child found is used unchecked.
    return grid.findChild<platform::grid::SectionView*>(QStringLiteral("section%1").arg(section))
        ->table();
}

QList<GridCell> GridDriver::walkedCells(platform::grid::DataGrid& grid)
{
    QList<GridCell> cells;
    for (int section = 0; section < grid.sectionCount(); ++section) {
        // Sections with no weight or that refuse focus give no cells.
        if (grid.sectionWeight(section) <= 0 || !grid.isSectionFocusAllowed(section))
            continue;
        const QHeaderView* headings = sectionTable(grid, section)->horizontalHeader();
        for (int visual = 0; visual < headings->count(); ++visual) {
            // Visual positions are mapped to logical columns, so moved columns come in the order
            // they are shown.
            const int column = headings->logicalIndex(visual);
            if (!headings->isSectionHidden(column))
                cells.append({section, column});
        }
    }
    return cells;
}

QTableView* GridDriver::shownTable(platform::grid::DataGrid& grid, int section)
{
    // The first QTableView under the widget named for the section.
    return grid.findChild<QWidget*>(QStringLiteral("section%1").arg(section))
        ->findChild<QTableView*>();
}

QString GridDriver::shownText(const QTableView* table, int row, int column)
{
    // Two pixels inside the cell's top-left corner; when a different cell, or none, is painted
    // there, the cell counts as not shown.
    const QPoint at(table->horizontalHeader()->sectionViewportPosition(column) + 2,
                    table->rowViewportPosition(row) + 2);
    const QModelIndex index = table->indexAt(at);
    return index.row() == row && index.column() == column ? index.data().toString()
                                                          : QStringLiteral("(not shown)");
}

QLineEdit* GridDriver::openEditor(QTableView* table)
{
    // Hidden editors awaiting deletion are skipped; the first visible one is taken.
    for (QLineEdit* editor : table->viewport()->findChildren<QLineEdit*>()) {
        if (editor->isVisible())
            return editor;
    }
    return nullptr;
}

QRect GridDriver::cellRect(QTableView* table, int row, int column)
{
    const QModelIndex index = table->model()->index(row, column);
    // Scrolled first, so the rectangle is that of the cell in view.
    table->scrollTo(index);
    return table->visualRect(index);
}

namespace {

// The fault of the cell's part in view; a mark passes when `markPasses` and its tip is whole.
QString inViewFault(platform::grid::DataGrid& grid, int section, int row, int column,
                    const QString& expected, bool markPasses)
{
    using platform::grid::GridColumn;
    QTableView* table = GridDriver::sectionTable(grid, section);
    const QModelIndex index = table->model()->index(row, column);
    const QRect inView = table->visualRect(index).intersected(table->viewport()->rect());
    if (inView.isEmpty())
        return markPasses ? QString() : QStringLiteral("not in view");
    // shownTextAt takes a point of the grid, so the centre is mapped from the viewport.
    const QString shown = grid.shownTextAt(table->viewport()->mapTo(&grid, inView.center()));
    if (markPasses && shown == QStringLiteral("###")) {
        // The pointer is moved to the cell before the tip is read there.
        QTest::mouseMove(table->viewport(), inView.center());
        const QString tip = tipAt(*table, inView.center());
        return tip == expected ? QString()
                               : QStringLiteral("shows \"###\" with tip \"%1\"").arg(tip);
    }
    const GridColumn& described = grid.column(column);
    // A button takes room only in the current row, on button or value-list columns.
    const bool button =
        (described.button || described.presentation == GridColumn::Presentation::ValueList) &&
        row == grid.currentRow();
    // A cell 80 px wide with a button has 80 - 6 - 17 = 57 px for its text.
    const int room = inView.width() - 2 * 3 - (button ? 16 + 1 : 0);
    const int needed = QFontMetrics(table->font()).horizontalAdvance(shown);
    if (shown == expected && needed <= room)
        return {};
    return QStringLiteral("shows \"%1\" (%2 px) in %3 px").arg(shown).arg(needed).arg(room);
}

} // namespace

QString GridDriver::wholeValueFault(platform::grid::DataGrid& grid, int section, int row,
                                    int column, const QString& expected)
{
    // Called only for its scroll; the rectangle is not used.
    cellRect(sectionTable(grid, section), row, column);
    return inViewFault(grid, section, row, column, expected, false);
}

QString GridDriver::shownInViewFault(platform::grid::DataGrid& grid, int section, int row,
                                     int column, const QString& expected)
{
    return inViewFault(grid, section, row, column, expected, true);
}

void GridDriver::clickHeader(platform::grid::DataGrid& grid, int section, int column)
{
    QHeaderView* header = sectionTable(grid, section)->horizontalHeader();
    // Scrolls the header so the column's section starts in view, then clicks five pixels inside
    // its left edge at mid-height.
    header->setOffsetToSectionPosition(header->visualIndex(column));
    QTest::mouseClick(header->viewport(), Qt::LeftButton, {},
                      QPoint(header->sectionViewportPosition(column) + 5, header->height() / 2));
}

void GridDriver::clickCell(platform::grid::DataGrid& grid, int section, int row, int column)
{
    QTableView* table = sectionTable(grid, section);
    const QRect cell = cellRect(table, row, column);
    // Four pixels from the left edge, clear of a cell button on the right.
    QTest::mouseClick(table->viewport(), Qt::LeftButton, {},
                      QPoint(cell.left() + 4, cell.center().y()));
}

void GridDriver::doubleClickCell(platform::grid::DataGrid& grid, int section, int row, int column)
{
    QTableView* table = sectionTable(grid, section);
    const QPoint centre = cellRect(table, row, column).center();
    QTest::mouseClick(table->viewport(), Qt::LeftButton, {}, centre);
    QTest::mousePress(table->viewport(), Qt::LeftButton, {}, centre);
    QTest::mouseDClick(table->viewport(), Qt::LeftButton, {}, centre);
    QTest::mouseRelease(table->viewport(), Qt::LeftButton, {}, centre);
}

namespace {

// Built by hand and sent straight to the receiver: the button is Left for a press or release and
// none for a move, while `held` gives the buttons down.
void sendMouse(QWidget& receiver, QEvent::Type type, const QPoint& global, Qt::MouseButtons held)
{
    const QPoint local = receiver.mapFromGlobal(global);
    QMouseEvent event(type, local, global,
                      type == QEvent::MouseMove ? Qt::NoButton : Qt::LeftButton, held,
                      Qt::NoModifier);
    QCoreApplication::sendEvent(&receiver, &event);
}

} // namespace

void GridDriver::carryCell(platform::grid::DataGrid& grid, int section, int row, int column,
                           QWidget& over, const QPoint& at)
{
    QWidget* rows = sectionTable(grid, section)->viewport();
    const QPoint start =
        rows->mapToGlobal(cellRect(sectionTable(grid, section), row, column).center());
    // A press, a small move, a 30 px move past the drag distance, then the move to the target, all
    // sent to the rows.
    sendMouse(*rows, QEvent::MouseButtonPress, start, Qt::LeftButton);
    sendMouse(*rows, QEvent::MouseMove, start + QPoint(2, 2), Qt::LeftButton);
    sendMouse(*rows, QEvent::MouseMove, start + QPoint(30, 0), Qt::LeftButton);
    sendMouse(*rows, QEvent::MouseMove, over.mapToGlobal(at), Qt::LeftButton);
}

void GridDriver::dragCell(platform::grid::DataGrid& grid, int section, int row, int column,
                          QWidget& over, const QPoint& at)
{
    carryCell(grid, section, row, column, over, at);
    // The release reports no button still held.
    sendMouse(*sectionTable(grid, section)->viewport(), QEvent::MouseButtonRelease,
              over.mapToGlobal(at), Qt::NoButton);
}

void GridDriver::hover(QWidget& widget, const QPoint& at)
{
    sendMouse(widget, QEvent::MouseMove, widget.mapToGlobal(at), Qt::NoButton);
}

void GridDriver::clickCellButton(platform::grid::DataGrid& grid, int section, int row, int column)
{
    QTableView* table = sectionTable(grid, section);
    const QRect cell = cellRect(table, row, column);
    // Four pixels in from the right edge, where the cell button lies.
    QTest::mouseClick(table->viewport(), Qt::LeftButton, {},
                      QPoint(cell.right() - 4, cell.center().y()));
}

void GridDriver::startTypingIntoCell(platform::grid::DataGrid& grid, int section, int row,
                                     int column, const QString& text)
{
    clickCell(grid, section, row, column);
    QTableView* table = sectionTable(grid, section);
    // F2 opens the editor; QVERIFY returns from this function when none is open.
    QTest::keyClick(table, Qt::Key_F2);
    QLineEdit* editor = openEditor(table);
    QVERIFY(editor);
    retype(*editor, text);
}

void GridDriver::typeIntoCell(platform::grid::DataGrid& grid, int section, int row, int column,
                              const QString& text)
{
    startTypingIntoCell(grid, section, row, column, text);
    QLineEdit* editor = openEditor(sectionTable(grid, section));
    QVERIFY(editor);
    // Return closes the editor and commits its text.
    QTest::keyClick(editor, Qt::Key_Return);
}

void GridDriver::retype(QLineEdit& box, const QString& text)
{
    // Selecting all and deleting empties the box before the new text is typed.
    box.selectAll();
    QTest::keyClick(&box, Qt::Key_Delete);
    typeText(box, text);
}

void GridDriver::typeText(QLineEdit& box, const QString& text)
{
    for (const QChar c : text) {
        // Characters below 128 are sent as key clicks; others are inserted as text.
        if (c.unicode() < 128)
            QTest::keyClick(&box, c.toLatin1());
        else
            box.insert(QString(c));
    }
}
