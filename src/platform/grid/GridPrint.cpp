#include "platform/grid/GridPrint.h"

#include "platform/grid/CellText.h"
#include "platform/grid/DataGrid.h"
#include "platform/print/PageBuffers.h"
#include "platform/print/PrintedNumber.h"
#include "platform/window/WorkProgress.h"

#include <QFontInfo>
#include <QFontMetrics>
#include <QPagedPaintDevice>
#include <QPainter>

#include <vector>

namespace platform::grid {

namespace {

constexpr double screenDpi = 96.0;

struct PrintedColumn {
    int column;
    int section;
    int left;
    int width;
};

struct PrintedSection {
    int section;
    int left;
    int width;
};

// Lays the shown sections side by side, in grid pixels.
struct Layout {
    std::vector<PrintedSection> sections;
    std::vector<PrintedColumn> columns;
    int width = 0;
};

Layout layOut(const DataGrid& grid)
{
    Layout layout;
    for (int section = 0; section < grid.sectionCount(); ++section) {
        if (grid.sectionWeight(section) <= 0)
            continue;
        const int start = layout.width;
        for (int column = 0; column < grid.columnCount(); ++column) {
            if (!grid.isColumnVisible(column, section))
                continue;
            const int width = std::max(grid.columnWidth(column, section), 1);
            layout.columns.push_back({column, section, layout.width, width});
            layout.width += width;
        }
        if (layout.width > start)
            layout.sections.push_back({section, start, layout.width - start});
    }
    return layout;
}

bool isYes(const QVariant& value)
{
    return value.toDouble() != 0.0;
}

bool isNumber(const QVariant& value)
{
    switch (value.typeId()) {
    case QMetaType::Int:
    case QMetaType::LongLong:
    case QMetaType::Double:
        return true;
    default:
        return false;
    }
}

class Printer {
  public:
    Printer(const DataGrid& grid, QPagedPaintDevice& device)
        : grid(grid), device(device), painter(&device), layout(layOut(grid))
    {
        // The grid paints straight onto the device, so what it painted cannot be called back.
        work.holdToTheEnd();
        QFont font = grid.font();
        font.setPixelSize(QFontInfo(grid.font()).pixelSize());
        painter.setFont(font);
        lineHeight = QFontMetrics(grid.font()).height();
        rowHeight = lineHeight + 2 * textMargin;
        headingHeight = grid.headingLines() * lineHeight + 2 * textMargin;
        const double natural = device.logicalDpiX() / screenDpi;
        scale = layout.width > 0 ? std::min(natural, device.width() / double(layout.width)) : 1.0;
        painter.scale(scale, scale);
        pageHeight = int(device.height() / scale);
    }

    bool print()
    {
        if (!painter.isActive())
            return false;
        const GridTheme& theme = grid.theme();
        if (!grid.caption().isEmpty()) {
            QFont bold = painter.font();
            bold.setBold(theme.captionBold);
            band(QRect(0, y, std::max(layout.width, 1), rowHeight), theme.captionBackColor,
                 theme.captionForeColor, grid.caption(), Qt::AlignCenter, &bold);
            y += rowHeight;
        }
        bool anyCaption = false;
        for (const PrintedSection& shown : layout.sections)
            anyCaption = anyCaption || !grid.sectionCaption(shown.section).isEmpty();
        if (anyCaption) {
            for (const PrintedSection& shown : layout.sections)
                band(QRect(shown.left, y, shown.width, rowHeight), theme.headBackColor,
                     theme.headForeColor, grid.sectionCaption(shown.section), Qt::AlignCenter);
            y += rowHeight;
        }
        headings();
        std::vector<int> runStart(layout.columns.size(), 0);
        for (int row = 0; row < grid.rowCount(); ++row) {
            bool pageStart = false;
            if (y + rowHeight > pageHeight) {
                work.pagesLaidOut(++page, 0);
                device.newPage();
                y = 0;
                headings();
                pageStart = true;
            }
            printRow(row, pageStart, runStart);
            y += rowHeight;
        }
        if (grid.columnFooters()) {
            if (y + rowHeight > pageHeight) {
                device.newPage();
                y = 0;
            }
            for (const PrintedColumn& shown : layout.columns)
                band(QRect(shown.left, y, shown.width, rowHeight), theme.footerBackColor,
                     theme.footerForeColor, grid.columnFooterText(shown.column, shown.section),
                     Qt::AlignRight | Qt::AlignVCenter);
        }
        return painter.end();
    }

  private:
    void band(const QRect& area, const QColor& back, const QColor& fore, const QString& text,
              Qt::Alignment alignment, const QFont* font = nullptr)
    {
        painter.fillRect(area, back);
        painter.setPen(grid.theme().gridLineColor);
        painter.drawRect(area.adjusted(0, 0, -1, -1));
        if (text.isEmpty() || fore == back)
            return;
        painter.save();
        if (font)
            painter.setFont(*font);
        painter.setPen(fore);
        const QRect room = area.adjusted(textMargin, 0, -textMargin, 0);
        if (readsAsNumber(text))
            drawNumber(room, alignment, text);
        else
            painter.drawText(room, int(alignment | Qt::TextWordWrap), text);
        painter.restore();
    }

    // A number on one line, whole: in a smaller font where the painter's is too wide for it.
    void drawNumber(const QRect& room, Qt::Alignment alignment, const QString& number)
    {
        painter.setFont(print::printedFont(number, painter.font(), painter.device(), room.width()));
        painter.drawText(room, int(alignment | Qt::TextSingleLine | Qt::TextDontClip), number);
    }

    void headings()
    {
        const GridTheme& theme = grid.theme();
        for (const PrintedColumn& shown : layout.columns) {
            const QColor own = grid.columnHeadingBackColor(shown.column, shown.section);
            band(QRect(shown.left, y, shown.width, headingHeight),
                 own.isValid() ? own : theme.headBackColor, theme.headForeColor,
                 grid.column(shown.column).caption, Qt::AlignCenter);
        }
        y += headingHeight;
    }

    CellStyle styleOf(int row, int section, int column) const
    {
        const GridTheme& theme = grid.theme();
        CellStyle style;
        const bool odd = theme.alternatingRows && row % 2 == 1;
        style.backColor = odd ? theme.oddRowBackColor : theme.evenRowBackColor;
        style.foreColor = theme.foreColor;
        const QColor own = grid.columnBackColor(column, section);
        if (own.isValid())
            style.backColor = own;
        if (grid.fetchRowStyle() && grid.rowStyleHandler())
            grid.rowStyleHandler()(section, row, column, style);
        return style;
    }

    void printRow(int row, bool pageStart, std::vector<int>& runStart)
    {
        for (std::size_t i = 0; i < layout.columns.size(); ++i) {
            const PrintedColumn& shown = layout.columns[i];
            const QString text = grid.cellText(row, shown.column);
            const bool merged = grid.isColumnMerged(shown.column, shown.section);
            const bool continues =
                merged && row > 0 && grid.cellText(row - 1, shown.column) == text;
            if (!continues)
                runStart[i] = row;
            const bool lastOfRun = !merged || row + 1 >= grid.rowCount() ||
                                   grid.cellText(row + 1, shown.column) != text;
            const CellStyle style = styleOf(runStart[i], shown.section, shown.column);
            const QRect cell(shown.left, y, shown.width, rowHeight);
            painter.fillRect(cell, style.backColor);
            painter.setPen(grid.theme().gridLineColor);
            painter.drawLine(cell.topRight(), cell.bottomRight());
            painter.drawLine(cell.topLeft(), cell.bottomLeft());
            if (lastOfRun || y + 2 * rowHeight > pageHeight)
                painter.drawLine(cell.bottomLeft(), cell.bottomRight());
            if (pageStart || !continues)
                painter.drawLine(cell.topLeft(), cell.topRight());
            if (continues && !pageStart)
                continue;
            if (grid.column(shown.column).presentation == GridColumn::Presentation::CheckBox) {
                checkBox(cell, style, isYes(grid.cellValue(row, shown.column)));
                continue;
            }
            if (style.foreColor == style.backColor || text.isEmpty())
                continue;
            const bool number = isNumber(grid.cellValue(row, shown.column));
            Qt::Alignment alignment = grid.column(shown.column).alignment;
            if (!alignment)
                alignment = number ? Qt::AlignRight : Qt::AlignLeft;
            QFont font = painter.font();
            font.setBold(style.bold);
            painter.save();
            painter.setFont(font);
            painter.setPen(style.foreColor);
            const QRect area = cell.adjusted(textMargin, 0, -textMargin, 0);
            if (number) {
                drawNumber(area, alignment | Qt::AlignVCenter, text);
            } else {
                painter.setClipRect(area);
                painter.drawText(area, int(alignment | Qt::AlignVCenter | Qt::TextSingleLine),
                                 text);
            }
            painter.restore();
        }
    }

    void checkBox(const QRect& cell, const CellStyle& style, bool ticked)
    {
        const int side = std::min(lineHeight - 2, cell.width() - 2);
        const QRect box(cell.center().x() - side / 2, cell.center().y() - side / 2, side, side);
        painter.save();
        painter.setPen(style.foreColor);
        painter.drawRect(box);
        if (ticked) {
            painter.drawLine(box.left() + 2, box.center().y(), box.center().x(), box.bottom() - 2);
            painter.drawLine(box.center().x(), box.bottom() - 2, box.right() - 2, box.top() + 2);
        }
        painter.restore();
    }

    const DataGrid& grid;
    QPagedPaintDevice& device;
    BusyWork work{grid.caption()};
    QPainter painter;
    Layout layout;
    double scale = 1;
    int lineHeight = 0;
    int rowHeight = 0;
    int headingHeight = 0;
    int pageHeight = 0;
    int y = 0;
    int page = 0;
};

} // namespace

bool printGrid(const DataGrid& grid, QPagedPaintDevice& device)
{
    const print::PageBuffers keptFromPageToPage;
    return Printer(grid, device).print();
}

} // namespace platform::grid
