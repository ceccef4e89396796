/*
 * Shared helpers for tests that check figures as the screen paints them in a data grid.
 * figureReadFault scrolls a section's table until a column is whole in view, judged by
 * columnInView, and then compares the text drawn in the cell with the text expected. It also flags
 * text drawn over the cell in a smaller font than the table's own.
 */
#include "FiguresRead.h"

#include "DrawnText.h"
#include "GridDriver.h"
#include "platform/grid/DataGrid.h"

#include <QApplication>
#include <QHeaderView>
#include <QTableView>
#include <QTest>

void addWindowSizes()
{
    QTest::addColumn<bool>("maximised");
    QTest::newRow("at its own size") << false;
    QTest::newRow("maximised") << true;
}

// Positions are in viewport coordinates: with a 400-pixel viewport, a section at 350 that is 100
// wide ends at 450 and is Partly in view; one that ends at 0 or starts at 400 is Not.
InView columnInView(QTableView& rows, int column)
{
    const QHeaderView& header = *rows.horizontalHeader();
    if (header.isSectionHidden(column))
        return InView::Not;
    const int left = header.sectionViewportPosition(column);
    const int right = left + header.sectionSize(column);
    const int width = rows.viewport()->width();
    if (right <= 0 || left >= width)
        return InView::Not;
    return left >= 0 && right <= width ? InView::Whole : InView::Partly;
}

void settle()
{
    QApplication::processEvents();
    // Layout requests are sent between two passes, so geometry is current before positions are
    // read.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
    QApplication::processEvents();
}

bool onWideScreen()
{
    return qgetenv("WINDOW_FIT_SCREEN") == "1920x1080";
}

QString figureReadFault(platform::grid::DataGrid& grid, int section, int row, int column,
                        const QString& expected)
{
    QTableView* rows = GridDriver::sectionTable(grid, section);
    // The column is scrolled to only when it is not whole, and is checked again afterwards, since
    // scrolling may still leave it cut.
    if (columnInView(*rows, column) != InView::Whole) {
        rows->scrollTo(rows->model()->index(row, column));
        settle();
    }
    if (columnInView(*rows, column) != InView::Whole)
        return QStringLiteral("never whole in view");
    const QRect cell = rows->visualRect(rows->model()->index(row, column));
    const QList<DrawnText> texts = drawnTexts(*rows->window());
    const QString painted = paintedIn(texts, *rows->viewport(), cell);
    QString smaller;
    // Drawn boxes are in window coordinates and are mapped into the viewport; the last smaller
    // text found over the cell is the one reported.
    for (const DrawnText& drawn : texts) {
        const QRect inRows(rows->viewport()->mapFrom(rows->window(), drawn.box.topLeft()),
                           drawn.box.size());
        if (drawn.widget == rows->viewport() && !drawn.visible.isEmpty() &&
            cell.intersects(inRows) && drawn.font.pointSizeF() < rows->font().pointSizeF())
            smaller = QStringLiteral(" in %1 pt").arg(drawn.font.pointSizeF());
    }
    if (painted == expected && smaller.isEmpty())
        return {};
    return QStringLiteral("shows \"%1\"%2").arg(painted, smaller);
}
