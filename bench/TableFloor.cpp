/*
 * Paints a paged table through one QPainter held from the constructor until finish(). The
 * constructor begins painting, turns the margins into device units and splits the content width
 * among the columns by weight, then starts the first page. addRow measures each row, breaks the
 * page through endPage and beginPage when the row does not fit, then paints it. y is the drawing
 * cursor that every method moves, and top and bottom bound the rows' area on the current page.
 * finish must come once, after the last row, since it ends the painter.
 */
#include "TableFloor.h"

#include <QFile>
#include <QFontMetricsF>
#include <QPagedPaintDevice>

#include <cstdio>
#include <cstdlib>

namespace bench {

TableFloor::TableFloor(QPagedPaintDevice& device, QList<FloorColumn> columns, FloorPage page)
    : device(device), columns(std::move(columns)), page(std::move(page))
{
    // A device that cannot be painted ends the program here, before any layout is computed.
    if (!painter.begin(&device)) {
        std::printf("floor: the page cannot be painted\n");
        std::exit(1);
    }
    rowFont = fontOf(0, false);
    headingFont = fontOf(0, true);
    const QMarginsF& margins = this->page.margins;
    // content is in device units. For example, at 1200 dpi a 10 mm margin is 10 * 1200 / 25.4 ≈
    // 472.4 units.
    content = QRectF(0, 0, device.width(), device.height())
                  .adjusted(mm(margins.left()), mm(margins.top()), -mm(margins.right()),
                            -mm(margins.bottom()));
    double weights = 0;
    for (const FloorColumn& column : this->columns)
        weights += column.weight;
    double left = content.left();
    for (const FloorColumn& column : this->columns) {
        lefts.push_back(left);
        // Each width is the column's weight over the sum of weights: weights 1, 2, 1 on 800 units
        // give 200, 400 and 200, with lefts at 0, 200 and 600 past content.left().
        widths.push_back(content.width() * column.weight / weights);
        left += widths.back();
    }
    beginPage();
}

double TableFloor::mm(double millimetres) const
{
    return millimetres * device.logicalDpiY() / 25.4;
}

QFont TableFloor::fontOf(double points, bool bold) const
{
    QFont font(page.fontFamily);
    // A size of 0 or less falls back to the page's table size, which is what FloorLine's zero
    // default relies on.
    font.setPointSizeF(points > 0 ? points : page.points);
    font.setBold(bold);
    font.setStyleStrategy(QFont::PreferNoShaping);
    return font;
}

void TableFloor::drawLine(const FloorLine& line)
{
    // A 0.25 mm rule drawn 0.75 mm below y in a 1.5 mm band, so it sits centred in the space it
    // advances.
    if (line.rule) {
        painter.setPen(QPen(Qt::black, mm(0.25)));
        painter.drawLine(QPointF(content.left(), y + mm(0.75)),
                         QPointF(content.right(), y + mm(0.75)));
        y += mm(1.5);
        return;
    }
    const QFont left = fontOf(line.points, line.bold);
    const QFont right = fontOf(line.rightPoints, false);
    // The line takes the taller of its two fonts, so the left and right texts share one top and
    // the next line clears both.
    const double height =
        std::max(QFontMetricsF(left, &device).height(), QFontMetricsF(right, &device).height());
    const QRectF area(content.left(), y, content.width(), height);
    const auto numbered = [&](const QString& text) {
        // Only "%1" is checked; a text holding it gets the page number, then the page count for
        // "%2". For example, "Page %1 of %2" on page 3 of 7 reads "Page 3 of 7".
        return text.contains(QLatin1String("%1")) ? text.arg(pageNumber).arg(page.pages) : text;
    };
    painter.setFont(left);
    painter.drawText(area, int((line.centred ? Qt::AlignHCenter : Qt::AlignLeft) | Qt::AlignTop),
                     numbered(line.left));
    if (!line.right.isEmpty()) {
        painter.setFont(right);
        painter.drawText(area, int(Qt::AlignRight | Qt::AlignTop), numbered(line.right));
    }
    y += height;
}

void TableFloor::beginPage()
{
    // The first call only counts page 1; every later call asks the device for a new sheet before
    // drawing.
    if (++pageNumber > 1)
        device.newPage();
    y = content.top();
    for (const FloorLine& line : std::as_const(page.header))
        drawLine(line);
    y += mm(1) + mm(3);
    // top marks where the first row may start; addRow compares y with it so that a page holding no
    // row is never broken.
    top = y;
    const double footerHeight =
        mm(1.5) + QFontMetricsF(fontOf(page.footer.points, false), &device).height();
    // Leaves room for the footer's rule (1.5 mm), its line and a 3 mm gap above them.
    bottom = content.bottom() - footerHeight - mm(3);

    const QFontMetricsF metrics(headingFont, &device);
    double height = metrics.height();
    // The heading row is as tall as the tallest heading wrapped in its column less 2 mm of
    // padding; the 1e9 height leaves the wrap unbounded.
    for (qsizetype c = 0; c < columns.size(); ++c)
        height = std::max(height, metrics
                                      .boundingRect(QRectF(0, 0, widths[c] - mm(2), 1e9),
                                                    Qt::TextWordWrap, columns[c].heading)
                                      .height());
    height += mm(1.6);
    painter.setFont(headingFont);
    painter.setPen(QPen(Qt::black, mm(0.2)));
    for (qsizetype c = 0; c < columns.size(); ++c) {
        const QRectF cell(lefts[c], y, widths[c], height);
        painter.fillRect(cell, QColor(225, 225, 225));
        painter.drawRect(cell);
        painter.drawText(
            cell.adjusted(mm(1), 0, -mm(1), 0),
            int((columns[c].align == Qt::AlignRight ? Qt::AlignRight : Qt::AlignHCenter) |
                Qt::AlignVCenter | Qt::TextWordWrap),
            columns[c].heading);
    }
    y += height;
}

void TableFloor::endPage()
{
    const QFont font = fontOf(page.footer.points, false);
    // Places y so that the rule and the footer's line end at the content's bottom.
    y = content.bottom() - QFontMetricsF(font, &device).height() - mm(1.5);
    drawLine({.rule = true});
    drawLine(page.footer);
}

void TableFloor::addRow(const QStringList& texts)
{
    const QFontMetricsF metrics(rowFont, &device);
    double height = metrics.height();
    for (qsizetype c = 0; c < columns.size(); ++c) {
        const double width = widths[c] - mm(2);
        // Only a wrapping column whose text overflows is measured wrapped; any other text keeps
        // one line's height.
        if (columns[c].wraps && metrics.horizontalAdvance(texts[c]) > width)
            height = std::max(
                height, metrics.boundingRect(QRectF(0, 0, width, 1e9), Qt::TextWordWrap, texts[c])
                            .height());
    }
    height += mm(1.4);
    // The y > top guard draws a row taller than the rows' area on the fresh page, instead of
    // breaking pages without end.
    if (y + height > bottom && y > top) {
        endPage();
        beginPage();
    }
    // rows counts across pages, so shading alternates through the whole table, with the second,
    // fourth and later even rows shaded.
    if (rows++ % 2 == 1)
        painter.fillRect(QRectF(content.left(), y, content.width(), height), QColor(244, 244, 244));
    painter.setPen(QPen(QColor(160, 160, 160), mm(0.1)));
    painter.drawLine(QPointF(content.left(), y + height), QPointF(content.right(), y + height));
    painter.setPen(Qt::black);
    painter.setFont(rowFont);
    for (qsizetype c = 0; c < columns.size(); ++c)
        painter.drawText(QRectF(lefts[c] + mm(1), y + mm(0.7), widths[c] - mm(2), height),
                         int(columns[c].align | Qt::AlignTop |
                             (columns[c].wraps ? Qt::TextWordWrap : Qt::TextSingleLine)),
                         texts[c]);
    y += height;
}

void TableFloor::finish(const QList<FloorLine>& lines)
{
    y += mm(3);
    for (const FloorLine& line : lines)
        drawLine(line);
    endPage();
    // Ending the painter completes the device's output; no row may be added after this.
    painter.end();
}

QPageLayout wholeSheet(QPageSize::PageSizeId size, QPageLayout::Orientation orientation)
{
    // Zero margins and FullPageMode make the device's width and height cover the whole sheet,
    // which the constructor's margins are measured from.
    QPageLayout sheet(QPageSize(size), orientation, QMarginsF(), QPageLayout::Millimeter);
    sheet.setMode(QPageLayout::FullPageMode);
    return sheet;
}

int pagesOf(const QString& pdf)
{
    QFile file(pdf);
    if (!file.open(QIODevice::ReadOnly)) {
        std::printf("%s cannot be read\n", qPrintable(pdf));
        std::exit(1);
    }
    // Each page object of Qt's PDF engine says so on a line of its own.
    return int(file.readAll().count("\n/Type /Page\n"));
}

} // namespace bench
