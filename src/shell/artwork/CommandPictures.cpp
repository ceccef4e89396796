/*
 * Draws each command picture as vector shapes on the 16-unit square that drawing::drawnIcon scales
 * to every icon size. There is one drawing function per CommandPicture value, and draw's switch
 * chooses between them. paintedCommandIcon wraps that choice in a lambda, which drawnIcon calls
 * once per size with a fresh painter. Inside each function, drawing order is stacking order: later
 * shapes cover earlier ones. A pen or brush set by a helper stays on the painter until a later
 * step changes it.
 */
#include "artwork/CommandPictures.h"

#include "artwork/Drawing.h"

#include <QPainter>
#include <QPainterPath>
#include <QtMath>

namespace artwork {

namespace {

using namespace drawing;

// Draws the folder's back, then a sheet standing in it, then the lighter front flap last, so the
// flap hides the sheet's lower half.
void drawDocuments(QPainter& painter)
{
    const QColor folder(226, 170, 50);
    outlined(painter,
             polygon({{1.5, 3.5}, {6, 3.5}, {7.5, 5}, {14.5, 5}, {14.5, 13.5}, {1.5, 13.5}}),
             folder);
    outlinedRect(painter, QRectF(4.5, 1.5, 8, 9), paper);
    // The two text lines at y 3.5 and 5.5 lie above the flap's top edge at 7.5, so they stay
    // visible.
    for (const qreal y : {3.5, 5.5})
        line(painter, {6, y}, {11, y}, QColor(150, 150, 160));
    outlined(painter, polygon({{1.5, 7.5}, {14.5, 7.5}, {14.5, 13.5}, {1.5, 13.5}}),
             folder.lighter(125));
}

void drawContracts(QPainter& painter)
{
    // The sheet's top right corner is cut between x 9.5 and 12.5. The polyline that follows draws
    // the crease of that fold.
    outlined(painter, polygon({{2.5, 0.5}, {9.5, 0.5}, {12.5, 3.5}, {12.5, 15.5}, {2.5, 15.5}}),
             paper);
    painter.setPen(QPen(paper.darker(200), 1));
    painter.setBrush(Qt::NoBrush);
    painter.drawPolyline(QPolygonF({{9.5, 0.5}, {9.5, 3.5}, {12.5, 3.5}}));
    for (const qreal y : {3.5, 5.5, 7.5})
        line(painter, {4.5, y}, {y < 4 ? 8.0 : 10.5, y}, QColor(150, 150, 160));
    QPainterPath signature;
    signature.moveTo(4, 12.5);
    // Two curves make a scribbled signature. The red seal drawn after it overlaps the sheet's
    // lower right corner.
    signature.cubicTo(5, 9.5, 6, 14, 7, 11.5);
    signature.cubicTo(7.5, 10.5, 8, 13, 9.5, 11.5);
    painter.setPen(QPen(QColor(30, 70, 200), 1, Qt::SolidLine, Qt::RoundCap));
    painter.drawPath(signature);
    QPainterPath seal;
    seal.addEllipse(QPointF(12, 12.5), 2.8, 2.8);
    outlined(painter, seal, QColor(210, 40, 40));
}

void drawMeasurements(QPainter& painter)
{
    outlinedRect(painter, QRectF(0.5, 4.5, 15, 7), QColor(245, 200, 40));
    // Seven ticks, 2 units apart, from x 2.5 to 14.5. Even ticks reach y 9 and odd ticks y 7, so
    // long and short marks alternate.
    for (int tick = 0; tick <= 6; ++tick) {
        const qreal x = 2.5 + tick * 2;
        line(painter, {x, 5}, {x, tick % 2 == 0 ? 9.0 : 7.0}, QColor(60, 50, 20));
    }
}

void drawSiteDiary(QPainter& painter)
{
    const QColor cover(40, 120, 70);
    outlinedRect(painter, QRectF(2.5, 0.5, 12, 15), cover, 1);
    // fillRect draws the darker spine strip along the cover's left side with no outline.
    painter.fillRect(QRectF(3, 1, 2, 14), cover.darker(140));
    QPainterPath hat;
    hat.moveTo(6, 9.5);
    // Starting at the box's left point (180 degrees), a sweep of -180 runs over the top to the
    // right point and forms the hat's dome. closeSubpath then adds the flat base, and the brim is
    // drawn over it.
    hat.arcTo(QRectF(6, 4.5, 7, 10), 180, -180);
    hat.closeSubpath();
    outlined(painter, hat, QColor(250, 190, 30));
    outlinedRect(painter, QRectF(5, 9.5, 9, 1.5), QColor(250, 190, 30));
    line(painter, {9.5, 4.5}, {9.5, 9}, QColor(200, 140, 10));
}

void drawProgramming(QPainter& painter)
{
    outlinedRect(painter, QRectF(1.5, 2.5, 13, 12), paper);
    // A red header band; the two rings at x 4.5 and 11.5 start above the sheet, at y 1.
    painter.fillRect(QRectF(2, 3, 12, 2.5), QColor(200, 50, 50));
    for (const qreal x : {4.5, 11.5})
        line(painter, {x, 1}, {x, 3.5}, ink, 1.5);
    // Each of the three bars starts further right and lower than the one before, so together they
    // form a staggered schedule.
    painter.fillRect(QRectF(3, 7, 5, 2), QColor(40, 100, 210));
    painter.fillRect(QRectF(6, 9.5, 5, 2), QColor(40, 160, 70));
    painter.fillRect(QRectF(9, 12, 4, 2), QColor(240, 140, 20));
}

void drawTools(QPainter& painter)
{
    painter.setPen(QPen(ink, 1.5));
    painter.setBrush(Qt::NoBrush);
    // The handle's rounded outline is drawn first, so the box drawn next hides its lower part.
    painter.drawRoundedRect(QRectF(5.25, 2.75, 5.5, 5), 1.5, 1.5);
    const QColor box(205, 50, 40);
    outlinedRect(painter, QRectF(0.5, 5.5, 15, 9), box, 1);
    line(painter, {1, 9}, {15, 9}, box.darker(170));
    outlinedRect(painter, QRectF(6.5, 7.5, 3, 3), QColor(220, 220, 225));
}

void drawSiblingProgram(QPainter& painter)
{
    outlinedRect(painter, QRectF(0.5, 1.5, 15, 13), paper);
    painter.fillRect(QRectF(1, 2, 14, 3), QColor(40, 90, 190));
    const QColor digit(20, 50, 130);
    painter.setPen(QPen(digit, 1.6, Qt::SolidLine, Qt::SquareCap, Qt::MiterJoin));
    painter.setBrush(Qt::NoBrush);
    // The polyline draws the digit's flag and stem; the line below it adds the base.
    painter.drawPolyline(QPolygonF({{6.5, 8}, {8.5, 6.5}, {8.5, 13}}));
    line(painter, {6.5, 13}, {10.5, 13}, digit, 1.6);
}

void drawExit(QPainter& painter)
{
    // Draws a dark door frame, then the open door as a quadrilateral narrowing toward the top,
    // then the knob, and last the green arrow reaching past the frame.
    outlinedRect(painter, QRectF(1.5, 0.5, 8, 15), QColor(60, 60, 70));
    outlined(painter, polygon({{1.5, 0.5}, {6.5, 2}, {6.5, 15.5}, {1.5, 15.5}}),
             QColor(175, 115, 60));
    painter.setPen(Qt::NoPen);
    painter.setBrush(QColor(250, 220, 90));
    painter.drawEllipse(QPointF(5.2, 9), 0.9, 0.9);
    outlined(
        painter,
        polygon({{8, 6.5}, {11.5, 6.5}, {11.5, 4}, {15.5, 8}, {11.5, 12}, {11.5, 9.5}, {8, 9.5}}),
        QColor(40, 170, 60));
}

void drawCalculator(QPainter& painter)
{
    outlinedRect(painter, QRectF(2.5, 0.5, 11, 15), QColor(90, 95, 110), 1.5);
    outlinedRect(painter, QRectF(4.5, 2.5, 7, 3), QColor(190, 225, 170));
    // A 3 by 3 grid of keys, 3 units apart from (4, 7). Only row 2, column 2 (bottom right) gets
    // the orange colour.
    for (int row = 0; row < 3; ++row)
        for (int column = 0; column < 3; ++column) {
            const bool equals = row == 2 && column == 2;
            painter.fillRect(QRectF(4 + column * 3, 7 + row * 3, 2, 2),
                             equals ? QColor(245, 150, 40) : QColor(235, 235, 240));
        }
}

void drawRegister(QPainter& painter)
{
    outlinedRect(painter, QRectF(0.5, 2.5, 15, 11), QColor(215, 232, 250), 1.5);
    const QColor person(60, 100, 160);
    painter.setPen(Qt::NoPen);
    painter.setBrush(person);
    painter.drawEllipse(QPointF(4.5, 6.5), 1.8, 1.8);
    QPainterPath shoulders;
    shoulders.moveTo(1.5, 12);
    shoulders.cubicTo(1.5, 8.5, 7.5, 8.5, 7.5, 12);
    shoulders.closeSubpath();
    painter.drawPath(shoulders);
    // Three text lines beside the person; the last one, at y 10.5, is shorter and ends at x 11.5.
    for (const auto& [y, end] : {std::pair{5.5, 13.5}, {8.0, 13.5}, {10.5, 11.5}})
        line(painter, {9, y}, {end, y}, QColor(110, 120, 140));
}

void drawSettings(QPainter& painter)
{
    constexpr int teeth = 8;
    const QPointF centre(8, 8);
    QPainterPath gear;
    // 8 teeth times 4 points gives 32 steps. step / 4 picks the tooth and step % 4 the point
    // within it.
    for (int step = 0; step < teeth * 4; ++step) {
        // Each tooth: two points on the outer circle, two on the root circle.
        const qreal radius = (step % 4 == 1 || step % 4 == 2) ? 7.5 : 5.5;
        // Each tooth is centred at 45 degrees times its number. Its four points sit at offsets
        // -1.5 to 1.5 times 10 degrees (360 / 8 / 4.5). So step 0 lies at -15 degrees on the root
        // circle, step 1 at -5 on the outer circle and step 2 at +5.
        const qreal angle = qDegreesToRadians(360.0 * (step / 4) / teeth +
                                              (step % 4 - 1.5) * (360.0 / teeth / 4.5));
        const QPointF point = centre + QPointF(radius * qCos(angle), radius * qSin(angle));
        if (step == 0)
            gear.moveTo(point);
        else
            gear.lineTo(point);
    }
    gear.closeSubpath();
    // The odd-even fill leaves the inner circle unfilled as the gear's hole, while its outline is
    // still drawn.
    gear.addEllipse(centre, 2.2, 2.2);
    gear.setFillRule(Qt::OddEvenFill);
    outlined(painter, gear, QColor(150, 155, 170));
}

void drawHelp(QPainter& painter)
{
    QPainterPath circle;
    circle.addEllipse(QRectF(0.5, 0.5, 15, 15));
    outlined(painter, circle, QColor(40, 110, 210));
    QPainterPath mark;
    mark.moveTo(5.5, 6);
    // Two curves form the question mark's hook. The dot below it is filled with no pen.
    mark.cubicTo(5.5, 3, 10.5, 3, 10.5, 6);
    mark.cubicTo(10.5, 8, 8, 8, 8, 10);
    painter.setPen(QPen(Qt::white, 2, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    painter.setBrush(Qt::NoBrush);
    painter.drawPath(mark);
    painter.setPen(Qt::NoPen);
    painter.setBrush(Qt::white);
    painter.drawEllipse(QPointF(8, 12.6), 1.2, 1.2);
}

void draw(QPainter& painter, CommandPicture picture)
{
    // Each enum value maps to exactly one drawing function.
    switch (picture) {
    case CommandPicture::Documents:
        return drawDocuments(painter);
    case CommandPicture::Contracts:
        return drawContracts(painter);
    case CommandPicture::Measurements:
        return drawMeasurements(painter);
    case CommandPicture::SiteDiary:
        return drawSiteDiary(painter);
    case CommandPicture::Programming:
        return drawProgramming(painter);
    case CommandPicture::Tools:
        return drawTools(painter);
    case CommandPicture::SiblingProgram:
        return drawSiblingProgram(painter);
    case CommandPicture::Exit:
        return drawExit(painter);
    case CommandPicture::Calculator:
        return drawCalculator(painter);
    case CommandPicture::Register:
        return drawRegister(painter);
    case CommandPicture::Settings:
        return drawSettings(painter);
    case CommandPicture::Help:
        return drawHelp(painter);
    }
}

} // namespace

QIcon paintedCommandIcon(CommandPicture picture)
{
    return drawnIcon([picture](QPainter& painter) { draw(painter, picture); });
}

} // namespace artwork
