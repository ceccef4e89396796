#include "platform/grid/GridHeader.h"

#include "platform/grid/DataGrid.h"

#include <QHelpEvent>
#include <QPainter>
#include <QPainterPath>
#include <QStyle>
#include <QToolTip>

namespace platform::grid {

namespace {

constexpr int selectorWidth = 14;
constexpr int headingPadding = 6;
constexpr int unbounded = 1 << 20;

} // namespace

GridHeader::GridHeader(Qt::Orientation orientation, DataGrid* grid, int section, QWidget* parent)
    : QHeaderView(orientation, parent), grid(grid), section(section)
{
    setSectionsClickable(orientation == Qt::Horizontal);
    setHighlightSections(false);
    // Headings wrap between words, as the default alignment tells any reader of the header.
    setDefaultAlignment(Qt::Alignment(Qt::AlignCenter | Qt::TextWordWrap));
}

// The heading's height follows the grid's heading lines and the selectors' width is fixed: the
// header's own hint would lay out every heading's text and every row's number after each read,
// for a size the grid never uses.
QSize GridHeader::sizeHint() const
{
    if (orientation() == Qt::Vertical)
        return QSize(selectorWidth, length());
    return QSize(length(), grid->headingLines() * fontMetrics().lineSpacing() + headingPadding);
}

// Rows fewer after a read: the header's own reset is the view's reset, the rows past the new
// count dropped, and then a walk over every row left to carry the hidden ones over, in each
// section of the grid, though record selectors hide none. With none hidden the walk is skipped.
void GridHeader::reset()
{
    const int rows = orientation() == Qt::Vertical && model() ? model()->rowCount(rootIndex()) : 0;
    const int before = count();
    if (rows == 0 || rows >= before || hiddenSectionCount() > 0 || stretchLastSection()) {
        QHeaderView::reset();
        return;
    }
    QAbstractItemView::reset();
    initializeSections(rows - 1, rows - 1);
}

void GridHeader::paintSection(QPainter* painter, const QRect& rect, int logicalIndex) const
{
    painter->save();
    if (orientation() == Qt::Horizontal)
        paintHeading(painter, rect, logicalIndex);
    else
        paintRecordSelector(painter, rect, logicalIndex);
    painter->setPen(grid->theme().gridLineColor);
    painter->drawLine(rect.topRight(), rect.bottomRight());
    painter->drawLine(rect.bottomLeft(), rect.bottomRight());
    painter->restore();
}

QString GridHeader::headingText(int column) const
{
    return model() ? model()->headerData(column, Qt::Horizontal).toString() : QString();
}

// A number is laid out in the part of its column in view, as a cell's number is: within the
// edges of the header and of any scrolling area around the grid, less the margin kept at each.
// A text in the part of its column that shows, so that it starts where it can be read.
QRect GridHeader::headingRoom(const QRect& section, bool number) const
{
    const int margin = style()->pixelMetric(QStyle::PM_HeaderMargin, nullptr, this);
    if (!number)
        return (section & viewport()->rect()).adjusted(margin, 0, -margin, 0);
    const QRect shown = shownPart(*viewport());
    return numberArea(section.adjusted(margin, 0, -margin, 0), shown.left(), shown.right());
}

bool GridHeader::textFits(const QString& text, const QRect& room) const
{
    const QRect needed = fontMetrics().boundingRect(QRect(0, 0, room.width(), unbounded),
                                                    int(defaultAlignment()), text);
    return needed.width() <= room.width() && needed.height() <= room.height();
}

FittedText GridHeader::fitOf(int column, const QRect& section) const
{
    const QString text = headingText(column);
    const bool number = readsAsNumber(text);
    const QRect room = headingRoom(section, number);
    return number ? fitText(text, true, font(), room.width())
                  : FittedText{text, false, !textFits(text, room)};
}

FittedText GridHeader::fitAt(const QPoint& pos) const
{
    const int column = logicalIndexAt(pos);
    if (column < 0)
        return {};
    return fitOf(column, QRect(sectionViewportPosition(column), 0, sectionSize(column), height()));
}

void GridHeader::paintHeading(QPainter* painter, const QRect& rect, int column) const
{
    const QColor own = grid->columnHeadingBackColor(column, section);
    painter->fillRect(rect, own.isValid() ? own : grid->theme().headBackColor);
    const QColor ownText = grid->sectionHeadForeColor(section);
    painter->setPen(ownText.isValid() ? ownText : grid->theme().headForeColor);
    // A text the part of its column that shows cannot hold is drawn from its start, which stays
    // readable, rather than centred with both ends cut off.
    const FittedText fitted = fitOf(column, rect);
    const QRect room = headingRoom(rect, readsAsNumber(fitted.text));
    Qt::Alignment alignment = defaultAlignment();
    if (fitted.cut && !fitted.number)
        alignment = (alignment & ~Qt::AlignHorizontal_Mask) | Qt::AlignLeft;
    // A number stands on one line: wrapped at a point, its lines would read as two numbers.
    if (fitted.number)
        alignment &= ~Qt::Alignment(Qt::TextWordWrap);
    // The clip holds the text alone: the lines between headings are drawn outside it.
    painter->save();
    painter->setClipRect(room & shownPart(*viewport()));
    painter->setFont(fitted.smallerFont.value_or(font()));
    painter->drawText(room, int(alignment), fitted.shown());
    painter->restore();
}

bool GridHeader::viewportEvent(QEvent* event)
{
    if (event->type() != QEvent::ToolTip || orientation() != Qt::Horizontal)
        return QHeaderView::viewportEvent(event);
    const auto* help = static_cast<QHelpEvent*>(event);
    const FittedText fitted = fitAt(help->pos());
    if (fitted.cut)
        QToolTip::showText(help->globalPos(), fitted.text, this);
    else
        QToolTip::hideText();
    return true;
}

void GridHeader::paintRecordSelector(QPainter* painter, const QRect& rect, int row) const
{
    painter->fillRect(rect, grid->theme().headBackColor);
    painter->setPen(grid->theme().headForeColor);
    if (grid->isAddNewRow(row)) {
        painter->drawText(rect, Qt::AlignCenter, QStringLiteral("*"));
    } else if (row == grid->currentRow()) {
        const QPointF centre = QRectF(rect).center();
        QPainterPath mark;
        mark.moveTo(centre.x() - 2, centre.y() - 4);
        mark.lineTo(centre.x() + 3, centre.y());
        mark.lineTo(centre.x() - 2, centre.y() + 4);
        mark.closeSubpath();
        painter->fillPath(mark, grid->theme().headForeColor);
    }
}

} // namespace platform::grid

#include "moc_GridHeader.cpp"
