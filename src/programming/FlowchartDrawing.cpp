/*
 * Draws the fixed flowchart into a pixmap of any size. Every coordinate is written on a 409 by 537
 * grid, and the painter is scaled so that grid fills the picture; font sizes are scaled with it.
 * Arrows are drawn before boxes, so each box's fill covers the arrow ends that touch it. drawArrow
 * leaves the brush black, which is why the box colour is set only after all arrows are drawn.
 */
#include "programming/FlowchartDrawing.h"

#include <QPainter>
#include <QPainterPath>
#include <QPolygonF>

#include <cmath>

namespace programming {

namespace {

// The drawing's own grid, scaled to the picture.
constexpr QSizeF drawingSize(409, 537);

// A box's rectangle on the grid (x, y, width, height) and its UTF-8 caption.
struct Box {
    QRectF place;
    const char* text;
};

const Box boxes[] = {
    {{130, 48, 150, 26}, "Estudo Preliminar"},
    {{130, 88, 150, 26}, "Programa Geral de Execução"},
    {{130, 128, 150, 26}, "Detalhamento das Programações"},
    {{110, 168, 190, 38}, "Análise, Discussão, Aprovação e Distribuição das Programações"},
    {{306, 100, 90, 66}, "Programação Interna p/ Coordenação de Remoção das Interferências"},
    {{130, 222, 150, 26}, "Início de Execução da Obra"},
    {{8, 275, 118, 26}, "Visitas à Obra"},
    {{8, 320, 118, 38}, "Problemas Surgidos Face à Programação"},
    {{8, 380, 118, 26}, "Reuniões de Progresso"},
    {{146, 275, 118, 38}, "Acompanhamento das Programações"},
    {{146, 330, 118, 26}, "Análise de Desempenho"},
    {{146, 410, 118, 26}, "Emissão de Relatórios"},
    {{146, 480, 118, 38}, "Término da Execução da Obra no Prazo Programado"},
    {{284, 275, 110, 26}, "Informações Quantitativas"},
};

// Each arrow runs through its points and ends on a head; a label goes in its box.
struct Arrow {
    // Needs at least two points, because the head is aimed along the last segment.
    QList<QPointF> points;
    // Read only when the label is not empty.
    QRectF labelPlace = {};
    const char* label = "";
};

// Built on the first call. Each arrow runs from one box's edge to another's. For example, the
// first runs from y 74, the bottom of the first box (48 + 26), to y 88, the top of the second.
const QList<Arrow>& arrows()
{
    static const QList<Arrow> all = {
        {{{205, 74}, {205, 88}}},
        {{{205, 114}, {205, 128}}},
        {{{205, 154}, {205, 168}}},
        {{{300, 176}, {351, 176}, {351, 166}}},
        {{{306, 141}, {280, 141}}},
        {{{205, 206}, {205, 222}}},
        {{{205, 248}, {205, 260}, {67, 260}, {67, 275}}},
        {{{205, 248}, {205, 275}}},
        {{{205, 248}, {205, 260}, {339, 260}, {339, 275}}},
        {{{67, 301}, {67, 320}}},
        {{{67, 358}, {67, 380}}},
        {{{205, 313}, {205, 330}}},
        {{{205, 356}, {205, 410}}},
        {{{205, 436}, {205, 480}}},
        {{{284, 288}, {264, 288}}},
        {{{146, 343}, {136, 343}, {136, 393}, {126, 393}}},
        {{{67, 406}, {67, 423}, {146, 423}}},
        {{{264, 416}, {276, 416}, {276, 305}, {264, 305}},
         {280, 330, 116, 50},
         "Ativação de Dispositivo de Recup. da Programação"},
        {{{264, 430}, {402, 430}, {402, 196}, {300, 196}}, {290, 434, 110, 14}, "Reprogramação"},
    };
    return all;
}

void drawArrow(QPainter& painter, const Arrow& arrow)
{
    // The shaft passes through every point, in the pen set by the caller.
    painter.drawPolyline(QPolygonF(arrow.points));
    const QPointF tip = arrow.points.last();
    const QPointF from = arrow.points[arrow.points.size() - 2];
    // The direction of the last segment, from the second-to-last point to the tip, in radians.
    const double angle = std::atan2(tip.y() - from.y(), tip.x() - from.x());
    // A wing point lies 6 grid units back from the tip, turned by `turn` off the shaft. On a
    // downward arrow (angle π/2), wing(0.45) lands about 2.6 units right of the tip and 5.4 above
    // it.
    const auto wing = [&](double turn) {
        return tip - QPointF(6 * std::cos(angle + turn), 6 * std::sin(angle + turn));
    };
    // This brush stays on the painter after the call, which is why the caller sets the box colour
    // afterwards.
    painter.setBrush(Qt::black);
    painter.drawPolygon(QPolygonF({tip, wing(0.45), wing(-0.45)}));
    // A label is drawn only when its text has a first character.
    if (*arrow.label)
        painter.drawText(arrow.labelPlace, Qt::AlignLeft | Qt::AlignVCenter | Qt::TextWordWrap,
                         QString::fromUtf8(arrow.label));
}

} // namespace

QPixmap flowchartPicture(QSize size)
{
    // Filled first, because a new pixmap's content is undefined.
    QPixmap picture(size);
    picture.fill(Qt::white);
    QPainter painter(&picture);
    painter.setRenderHint(QPainter::Antialiasing);
    // Each axis is scaled on its own, so a size with another aspect ratio stretches the drawing.
    painter.scale(size.width() / drawingSize.width(), size.height() / drawingSize.height());
    QFont font = painter.font();
    font.setPixelSize(9);
    font.setBold(true);
    painter.setFont(font);
    painter.setPen(Qt::black);
    // The title spans the width less 10 units on each side.
    painter.drawText(QRectF(10, 6, drawingSize.width() - 20, 36),
                     Qt::AlignCenter | Qt::TextWordWrap,
                     QStringLiteral("Fluxograma das Atividades de Programação e Controle"));
    font.setPixelSize(8);
    font.setBold(false);
    painter.setFont(font);
    for (const Arrow& arrow : arrows())
        drawArrow(painter, arrow);
    painter.setBrush(QColor(255, 255, 204));
    for (const Box& box : boxes) {
        painter.drawRect(box.place);
        // The text is kept 3 units in from the sides and 1 from the top and bottom.
        painter.drawText(box.place.adjusted(3, 1, -3, -1), Qt::AlignCenter | Qt::TextWordWrap,
                         QString::fromUtf8(box.text));
    }
    return picture;
}

} // namespace programming
