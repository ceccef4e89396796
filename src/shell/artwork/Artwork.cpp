#include "artwork/Artwork.h"

#include <QFont>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QRandomGenerator>

namespace artwork {

namespace {

constexpr QSize backgroundSize(960, 600);

QColor hueColour(int hue, int saturation, int value)
{
    return QColor::fromHsv(hue % 360, saturation, value);
}

void drawSkyline(QPainter& painter, const QSize& size, int seed, const QColor& near,
                 const QColor& far)
{
    QRandomGenerator random(static_cast<quint32>(seed));
    const int ground = size.height() * 3 / 4;
    for (const auto& [colour, scale] : {std::pair{far, 0.6}, std::pair{near, 1.0}}) {
        int x = -random.bounded(40);
        while (x < size.width()) {
            const int width = 40 + random.bounded(70);
            const int height = static_cast<int>((60 + random.bounded(180)) * scale);
            painter.fillRect(QRect(x, ground - height, width - 6, height + size.height()), colour);
            x += width;
        }
    }
    // A tower crane over the skyline.
    const int mast = size.width() / 3 + random.bounded(size.width() / 3);
    const int top = ground - 300;
    QPen steel(near.darker(130), 5);
    painter.setPen(steel);
    painter.drawLine(mast, ground, mast, top);
    painter.drawLine(mast - 80, top + 10, mast + 260, top + 10);
    painter.drawLine(mast, top - 30, mast + 260, top + 10);
    painter.drawLine(mast, top - 30, mast - 80, top + 10);
    painter.setPen(QPen(near.darker(130), 2));
    painter.drawLine(mast + 200, top + 10, mast + 200, top + 120);
    painter.fillRect(QRect(mast + 190, top + 120, 20, 14), near.darker(130));
}

void drawPictogram(QPainter& painter, int index, const QRectF& box, const QColor& ink)
{
    painter.setPen(QPen(ink, 1.4));
    painter.setBrush(Qt::NoBrush);
    const QPointF centre = box.center();
    switch (index % 6) {
    case 0:
        painter.drawRect(box.adjusted(3, 2, -3, -2)); // document
        painter.drawLine(QPointF(box.left() + 5, centre.y() - 2),
                         QPointF(box.right() - 5, centre.y() - 2));
        painter.drawLine(QPointF(box.left() + 5, centre.y() + 2),
                         QPointF(box.right() - 5, centre.y() + 2));
        break;
    case 1:
        painter.drawEllipse(box.adjusted(3, 3, -3, -3));
        break;
    case 2: { // ruler
        painter.drawRect(box.adjusted(2, 5, -2, -5));
        for (double x = box.left() + 4; x < box.right() - 2; x += 3)
            painter.drawLine(QPointF(x, box.top() + 5), QPointF(x, box.top() + 8));
        break;
    }
    case 3: { // house
        QPainterPath roof;
        roof.moveTo(box.left() + 2, centre.y());
        roof.lineTo(centre.x(), box.top() + 2);
        roof.lineTo(box.right() - 2, centre.y());
        painter.drawPath(roof);
        painter.drawRect(QRectF(box.left() + 4, centre.y(), box.width() - 8, box.height() / 2 - 2));
        break;
    }
    case 4:
        painter.drawLine(box.bottomLeft() + QPointF(3, -3),
                         box.topRight() + QPointF(-3, 3)); // pencil
        painter.drawLine(box.bottomLeft() + QPointF(3, -6), box.bottomLeft() + QPointF(6, -3));
        break;
    default: // chart bars
        for (int bar = 0; bar < 3; ++bar)
            painter.drawRect(QRectF(box.left() + 3 + bar * 4, box.bottom() - 4 - (bar + 1) * 3, 3,
                                    (bar + 1) * 3));
        break;
    }
}

} // namespace

QImage backgroundPicture(int position)
{
    QImage image(backgroundSize, QImage::Format_RGB32);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    const int hue = 200 + position * 37;
    QLinearGradient sky(0, 0, 0, backgroundSize.height());
    sky.setColorAt(0, hueColour(hue, 90, 250));
    sky.setColorAt(0.75, hueColour(hue + 20, 40, 255));
    sky.setColorAt(1, hueColour(hue + 40, 60, 200));
    painter.fillRect(image.rect(), sky);
    drawSkyline(painter, backgroundSize, position, hueColour(hue + 180, 60, 120),
                hueColour(hue + 180, 30, 190));
    return image;
}

QImage splashPicture()
{
    QImage image(QSize(862, 284), QImage::Format_RGB32);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    QLinearGradient band(0, 0, image.width(), 0);
    band.setColorAt(0, QColor(0, 96, 48));
    band.setColorAt(1, QColor(40, 150, 90));
    painter.fillRect(image.rect(), band);
    drawSkyline(painter, image.size(), 7, QColor(0, 70, 35), QColor(20, 110, 60));
    painter.setPen(Qt::white);
    QFont title(QStringLiteral("Sans Serif"), 40, QFont::Bold);
    painter.setFont(title);
    painter.drawText(QRect(30, 30, 800, 80), Qt::AlignLeft | Qt::AlignVCenter,
                     QStringLiteral("Quintara Serventa"));
    painter.setFont(QFont(QStringLiteral("Sans Serif"), 14));
    painter.drawText(QRect(34, 110, 800, 40), Qt::AlignLeft | Qt::AlignVCenter,
                     QStringLiteral("Contratos, medições, programações e documentos de obras"));
    return image;
}

QImage menuPicture(int index)
{
    QImage image(QSize(16, 16), QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    const QColor tint = hueColour(index * 47, 150, 210);
    painter.setPen(Qt::NoPen);
    painter.setBrush(tint.lighter(150));
    painter.drawRoundedRect(QRectF(0.5, 0.5, 15, 15), 3, 3);
    drawPictogram(painter, index, QRectF(0, 0, 16, 16), tint.darker(200));
    return image;
}

QIcon toolbarIcon(const QString& key)
{
    QImage image(QSize(32, 32), QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    const int index = static_cast<int>(qHash(key) % 360);
    const QColor tint = hueColour(index, 140, 200);
    painter.setPen(QPen(tint.darker(160), 1));
    painter.setBrush(tint.lighter(140));
    painter.drawRoundedRect(QRectF(1.5, 1.5, 29, 29), 6, 6);
    painter.scale(2, 2);
    drawPictogram(painter, index, QRectF(0, 0, 16, 16), tint.darker(220));
    return QIcon(QPixmap::fromImage(image));
}

QIcon windowIcon()
{
    QImage image(QSize(32, 32), QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::NoPen);
    painter.setBrush(QColor(0, 128, 0));
    painter.drawRoundedRect(QRectF(1, 1, 30, 30), 6, 6);
    painter.setPen(Qt::white);
    painter.setFont(QFont(QStringLiteral("Sans Serif"), 16, QFont::Bold));
    painter.drawText(image.rect(), Qt::AlignCenter, QStringLiteral("Q"));
    return QIcon(QPixmap::fromImage(image));
}

} // namespace artwork
