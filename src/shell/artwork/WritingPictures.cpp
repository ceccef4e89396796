/*
 * Draws the pictures for text-writing and day-stepping commands, using the same 16-unit square and
 * helpers as the command pictures. draw picks one function per WritingPicture value. writingIcon
 * hands that choice to drawing::drawnIcon, which calls it once per icon size with a fresh, scaled
 * painter. Later shapes cover earlier ones, and a pen or brush set by one step stays on the
 * painter until changed.
 */
#include "artwork/WritingPictures.h"

#include "artwork/Drawing.h"

#include <QPainter>

namespace artwork {

namespace {

using namespace drawing;

// A dark colour shared by the letter pictures and the alignment lines.
const QColor letter(30, 30, 40);

void drawOpen(QPainter& painter)
{
    const QColor folder(226, 170, 50);
    outlined(painter,
             polygon({{0.5, 2.5}, {5, 2.5}, {6.5, 4}, {12.5, 4}, {12.5, 13.5}, {0.5, 13.5}}),
             folder);
    // The front flap is skewed (its top runs from 3.5 to 15.5, its bottom from 0.5 to 12.5), so
    // the folder looks opened.
    outlined(painter, polygon({{3.5, 7.5}, {15.5, 7.5}, {12.5, 13.5}, {0.5, 13.5}}),
             folder.lighter(125));
}

void drawSave(QPainter& painter)
{
    // Draws a disk body with its top right corner cut, then a metal shutter with a blue slot, then
    // a white label at the bottom.
    outlined(painter, polygon({{1.5, 1.5}, {12.5, 1.5}, {14.5, 3.5}, {14.5, 14.5}, {1.5, 14.5}}),
             QColor(50, 90, 180));
    outlinedRect(painter, QRectF(4.5, 1.5, 7, 5), QColor(215, 215, 225));
    painter.fillRect(QRectF(9, 2.5, 1.5, 3), QColor(50, 90, 180));
    outlinedRect(painter, QRectF(3.5, 9.5, 9, 5), paper);
}

void drawPrint(QPainter& painter)
{
    // Draws paper entering at the top, the printer body over it, a green light, and last the
    // printed sheet below it with two lines.
    outlinedRect(painter, QRectF(4.5, 0.5, 7, 6), paper);
    outlinedRect(painter, QRectF(0.5, 5.5, 15, 6), QColor(150, 155, 170), 1);
    painter.fillRect(QRectF(12, 7, 2, 1), QColor(60, 190, 70));
    outlinedRect(painter, QRectF(3.5, 9.5, 9, 6), paper);
    for (const qreal y : {11.5, 13.5})
        line(painter, {5, y}, {11, y}, QColor(150, 150, 160));
}

void drawFind(QPainter& painter)
{
    // The handle is drawn first, so the filled lens covers its upper end at (9.5, 9.5).
    line(painter, {9.5, 9.5}, {14.5, 14.5}, QColor(110, 70, 40), 3);
    QPainterPath lens;
    lens.addEllipse(QPointF(6.5, 6.5), 5, 5);
    painter.setPen(QPen(QColor(90, 95, 110), 2));
    painter.setBrush(QColor(200, 230, 250));
    painter.drawPath(lens);
}

void drawCut(QPainter& painter)
{
    // Two crossing blades, followed by two unfilled rings as handles.
    line(painter, {5, 0.5}, {10.5, 11}, QColor(120, 125, 140), 1.5);
    line(painter, {11, 0.5}, {5.5, 11}, QColor(120, 125, 140), 1.5);
    painter.setPen(QPen(QColor(200, 40, 40), 1.5));
    painter.setBrush(Qt::NoBrush);
    painter.drawEllipse(QPointF(4, 13), 2.3, 2.3);
    painter.drawEllipse(QPointF(12, 13), 2.3, 2.3);
}

void drawSheet(QPainter& painter, const QRectF& rect)
{
    outlinedRect(painter, rect, paper);
    // Lines every 2 units, starting 2 below the top and stopping before bottom - 1. For a 10-tall
    // sheet at top 0.5, this gives lines at 2.5, 4.5, 6.5 and 8.5; 10.5 fails the test against
    // 9.5.
    for (qreal y = rect.top() + 2; y < rect.bottom() - 1; y += 2)
        line(painter, {rect.left() + 1.5, y}, {rect.right() - 1.5, y}, QColor(150, 150, 160));
}

void drawCopy(QPainter& painter)
{
    drawSheet(painter, QRectF(1.5, 0.5, 8, 10));
    // The second sheet is drawn last, so it overlaps the first one's lower right.
    drawSheet(painter, QRectF(6.5, 5.5, 8, 10));
}

void drawPaste(QPainter& painter)
{
    // Draws the board, then the clip at its top, then a lined sheet laid over its right side.
    outlinedRect(painter, QRectF(1.5, 1.5, 10, 14), QColor(175, 115, 60), 1);
    outlinedRect(painter, QRectF(4.5, 0.5, 4, 2.5), QColor(150, 155, 170));
    drawSheet(painter, QRectF(6.5, 5.5, 8, 10));
}

void drawBold(QPainter& painter)
{
    painter.setPen(QPen(letter, 3, Qt::SolidLine, Qt::SquareCap, Qt::MiterJoin));
    painter.setBrush(Qt::NoBrush);
    // Three heavy strokes with square caps and mitred joins form an N.
    painter.drawPolyline(QPolygonF({{3.5, 14}, {3.5, 2}, {12.5, 14}, {12.5, 2}}));
}

void drawItalic(QPainter& painter)
{
    // A slanted stem with a serif at its top and its bottom.
    line(painter, {10, 2}, {6, 14}, letter, 1.8);
    line(painter, {7.5, 2}, {12.5, 2}, letter, 1.5);
    line(painter, {3.5, 14}, {8.5, 14}, letter, 1.5);
}

void drawUnderline(QPainter& painter)
{
    // Three curves form an S, drawn above a blue underline.
    QPainterPath s;
    s.moveTo(11.5, 2.5);
    s.cubicTo(8, 0, 3.5, 2, 4.5, 4.5);
    s.cubicTo(5.5, 7, 11.5, 6, 11.5, 9);
    s.cubicTo(11.5, 12, 6, 12.5, 4, 10.5);
    painter.setPen(QPen(letter, 1.8, Qt::SolidLine, Qt::RoundCap));
    painter.setBrush(Qt::NoBrush);
    painter.drawPath(s);
    line(painter, {2.5, 14.5}, {13.5, 14.5}, QColor(40, 90, 200), 1.5);
}

void drawColour(QPainter& painter)
{
    QPainterPath palette;
    palette.addEllipse(QRectF(0.5, 2.5, 15, 12));
    // The odd-even fill leaves the small circle unfilled as the palette's thumb hole.
    palette.addEllipse(QPointF(10.5, 11), 1.5, 1.5);
    palette.setFillRule(Qt::OddEvenFill);
    outlined(painter, palette, QColor(225, 190, 140));
    painter.setPen(Qt::NoPen);
    const std::pair<QPointF, QColor> paints[] = {{{4, 7}, QColor(220, 40, 40)},
                                                 {{7.5, 5.5}, QColor(250, 200, 30)},
                                                 {{11.5, 6.5}, QColor(40, 160, 70)},
                                                 {{4.5, 11}, QColor(40, 90, 210)}};
    for (const auto& [centre, colour] : paints) {
        painter.setBrush(colour);
        painter.drawEllipse(centre, 1.6, 1.6);
    }
}

// Text lines of alternating length, pushed to one side or centred.
void drawAlignment(QPainter& painter, Qt::Alignment alignment)
{
    constexpr qreal left = 1.5;
    constexpr qreal right = 14.5;
    for (int row = 0; row < 5; ++row) {
        // Even rows are 13 units long and odd rows 8. For example, a centred odd row starts at
        // (1.5 + 14.5 - 8) / 2 = 4.
        const qreal length = row % 2 == 0 ? 13 : 8;
        // Rows are 2.75 apart, running from y 2.5 to 13.5.
        const qreal y = 2.5 + row * 2.75;
        qreal from = left;
        // Any alignment other than right or centre is drawn flush left.
        if (alignment == Qt::AlignRight)
            from = right - length;
        else if (alignment == Qt::AlignHCenter)
            from = (left + right - length) / 2;
        line(painter, {from, y}, {from + length, y}, letter, 1.5);
    }
}

// An arrow across the square, pointing left (-1) or right (1).
void drawDayArrow(QPainter& painter, int direction)
{
    // Moves the origin to the square's centre and mirrors x when direction is -1, so one polygon
    // serves both arrows. drawnIcon makes a new painter for each size, so this transform does not
    // carry over.
    painter.translate(8, 8);
    painter.scale(direction, 1);
    outlined(painter, polygon({{-6.5, -2}, {1, -2}, {1, -6}, {7.5, 0}, {1, 6}, {1, 2}, {-6.5, 2}}),
             QColor(40, 120, 200));
}

void draw(QPainter& painter, WritingPicture picture)
{
    switch (picture) {
    case WritingPicture::Open:
        return drawOpen(painter);
    case WritingPicture::Save:
        return drawSave(painter);
    case WritingPicture::Print:
        return drawPrint(painter);
    case WritingPicture::Find:
        return drawFind(painter);
    case WritingPicture::Cut:
        return drawCut(painter);
    case WritingPicture::Copy:
        return drawCopy(painter);
    case WritingPicture::Paste:
        return drawPaste(painter);
    case WritingPicture::Bold:
        return drawBold(painter);
    case WritingPicture::Italic:
        return drawItalic(painter);
    case WritingPicture::Underline:
        return drawUnderline(painter);
    case WritingPicture::Colour:
        return drawColour(painter);
    case WritingPicture::AlignLeft:
        return drawAlignment(painter, Qt::AlignLeft);
    case WritingPicture::Centre:
        return drawAlignment(painter, Qt::AlignHCenter);
    case WritingPicture::AlignRight:
        return drawAlignment(painter, Qt::AlignRight);
    case WritingPicture::PreviousDay:
        return drawDayArrow(painter, -1);
    case WritingPicture::NextDay:
        return drawDayArrow(painter, 1);
    }
}

} // namespace

QIcon writingIcon(WritingPicture picture)
{
    return drawing::drawnIcon([picture](QPainter& painter) { draw(painter, picture); });
}

} // namespace artwork
