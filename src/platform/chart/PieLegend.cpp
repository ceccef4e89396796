/*
 * Lays a pie's legend out in columns of coloured squares and names, and paints it as a graphics
 * item. layOut must run before a paint: it fixes the font, the rows per column, the row height and
 * the column width that boundingRect and paint read. Until then the bounding rect is empty.
 */
#include "platform/chart/PieLegend.h"

#include <QFontMetricsF>
#include <QPainter>

#include <algorithm>
#include <cmath>

namespace platform::chart {

namespace {

constexpr qreal leastLegendPointSize = 6.5;
// Between two names, beside their font's height, and between a square and its name.
constexpr qreal nameGap = 4;
// Between two columns.
constexpr qreal columnGap = 12;
constexpr int mostColumnsInItsFont = 2;

qreal squareSide(const QFontMetricsF& metrics)
{
    return std::round(metrics.ascent() * 0.8);
}

} // namespace

PieLegend::PieLegend(QGraphicsItem* parent) : QGraphicsItem(parent)
{
}

int PieLegend::perColumn(const QFont& shown, qreal height) const
{
    const qreal row = QFontMetricsF(shown).height() + nameGap;
    // One gap is added to the height because the last row has none after it. With a font 14 high
    // and a gap of 4, a height of 68 holds (68 + 4) / 18 = 4 rows. A height too small still gets
    // one row.
    return std::max(1, int(std::floor((height + nameGap) / row)));
}

qreal PieLegend::layOut(const QList<LegendName>& shownNames, const QFont& legendFont, qreal height)
{
    prepareGeometryChange();
    names = shownNames;
    font = legendFont;
    const auto columnsIn = [&](const QFont& shown) {
        const int count = int(names.size());
        return (count + perColumn(shown, height) - 1) / perColumn(shown, height);
    };
    // The font shrinks by half points until at most two columns hold every name. It stops at 6.5
    // points even if more columns are then needed.
    while (columnsIn(font) > mostColumnsInItsFont && font.pointSizeF() > leastLegendPointSize)
        font.setPointSizeF(font.pointSizeF() - 0.5);
    const QFontMetricsF metrics(font);
    // With fewer names than a column holds, the single column is only as tall as the names.
    rows = std::min(int(names.size()), perColumn(font, height));
    rowHeight = metrics.height() + nameGap;
    qreal widest = 0;
    for (const LegendName& name : names)
        widest = std::max(widest, metrics.horizontalAdvance(name.text));
    // Every column is as wide as the widest name plus its square and gap.
    columnWidth = squareSide(metrics) + nameGap + std::ceil(widest);
    update();
    return boundingRect().width();
}

QRectF PieLegend::boundingRect() const
{
    if (rows == 0)
        return {};
    const int columns = int((names.size() + rows - 1) / rows);
    // The column count is the names over the rows, rounded up. The last row's gap is left out of
    // the height.
    return {0, 0, columns * columnWidth + (columns - 1) * columnGap, rows * rowHeight - nameGap};
}

void PieLegend::paint(QPainter* painter, const QStyleOptionGraphicsItem*, QWidget*)
{
    const QFontMetricsF metrics(font);
    const qreal side = squareSide(metrics);
    painter->setFont(font);
    for (qsizetype at = 0; at < names.size(); ++at) {
        // Names fill a column top to bottom before the next begins. With 4 rows, name 5 stands in
        // the second column's second row.
        const QPointF corner((at / rows) * (columnWidth + columnGap), (at % rows) * rowHeight);
        // A name without a valid colour gets no square but keeps its room, so every text lines up.
        if (names[at].colour.isValid())
            painter->fillRect(
                QRectF(corner + QPointF(0, (metrics.height() - side) / 2), QSizeF(side, side)),
                names[at].colour);
        painter->setPen(Qt::black);
        painter->drawText(corner + QPointF(side + nameGap, metrics.ascent()), names[at].text);
    }
}

} // namespace platform::chart
