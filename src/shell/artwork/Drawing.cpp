/*
 * Small drawing helpers shared by the command and writing pictures, plus drawnIcon. drawnIcon
 * renders one drawing callback into a transparent pixmap for each size in iconSizes, scaling the
 * 16-unit square up to that size.
 */
#include "artwork/Drawing.h"

#include <QPainter>
#include <QPixmap>

namespace artwork::drawing {

void outlined(QPainter& painter, const QPainterPath& shape, const QColor& fill)
{
    // The outline is the fill at half brightness (darker(200)), with round caps and joins.
    painter.setPen(QPen(fill.darker(200), 1, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    painter.setBrush(fill);
    painter.drawPath(shape);
}

void outlinedRect(QPainter& painter, const QRectF& rect, const QColor& fill, qreal radius)
{
    QPainterPath shape;
    shape.addRoundedRect(rect, radius, radius);
    outlined(painter, shape, fill);
}

QPainterPath polygon(std::initializer_list<QPointF> points)
{
    QPainterPath shape;
    shape.addPolygon(QPolygonF(QList<QPointF>(points)));
    // Closes the path back to the first point, so the outline has no open edge.
    shape.closeSubpath();
    return shape;
}

void line(QPainter& painter, QPointF from, QPointF to, const QColor& colour, qreal width)
{
    painter.setPen(QPen(colour, width, Qt::SolidLine, Qt::RoundCap));
    painter.drawLine(from, to);
}

QIcon drawnIcon(const std::function<void(QPainter&)>& draw)
{
    QIcon icon;
    for (const int size : iconSizes) {
        QPixmap pixmap(size, size);
        pixmap.fill(Qt::transparent);
        QPainter painter(&pixmap);
        painter.setRenderHint(QPainter::Antialiasing);
        // For example, size 24 scales by 1.5, so an edge at unit 0.5 falls at pixel 0.75.
        painter.scale(size / 16.0, size / 16.0);
        draw(painter);
        // Ends the painter, so the pixmap is no longer being painted when the icon takes it.
        painter.end();
        icon.addPixmap(pixmap);
    }
    return icon;
}

} // namespace artwork::drawing
