#pragma once

#include <QColor>
#include <QIcon>
#include <QPainterPath>
#include <QPointF>
#include <QRectF>
#include <array>
#include <functional>
#include <initializer_list>

class QPainter;

// What every command picture is drawn with: shapes on a 16-unit square, outlined in a darker
// shade of their fill. Outlines run along half units so they stay sharp at 16 pixels.
namespace artwork::drawing {

inline const QColor paper(252, 252, 248);
inline const QColor ink(70, 70, 80);

void outlined(QPainter& painter, const QPainterPath& shape, const QColor& fill);
void outlinedRect(QPainter& painter, const QRectF& rect, const QColor& fill, qreal radius = 0);
QPainterPath polygon(std::initializer_list<QPointF> points);
void line(QPainter& painter, QPointF from, QPointF to, const QColor& colour, qreal width = 1);

inline constexpr std::array iconSizes = {16, 24, 32, 48};

// The picture at the sizes menus and toolbars show it (iconSizes).
QIcon drawnIcon(const std::function<void(QPainter&)>& draw);

} // namespace artwork::drawing
