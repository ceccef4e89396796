/*
 * Draws the suite's pictures at run time: a sky gradient with a seeded skyline and tower crane for
 * each background position, a green splash with the title over the same skyline, and a small
 * rounded icon with a letter. The skyline helper takes a seed, so a given seed always gives the
 * same buildings and crane. The backgrounds and the splash share that helper and pass their own
 * size and colours.
 */
#include "artwork/Artwork.h"

#include <QFont>
#include <QLinearGradient>
#include <QPainter>
#include <QRandomGenerator>

namespace artwork {

namespace {

// Every background has this size. drawSkyline takes the size as an argument, so the splash can
// reuse it at its own size.
constexpr QSize backgroundSize(960, 600);

// Wraps the hue so callers can add offsets freely. For example, position 10 gives hue 570, and 570
// + 180 = 750 wraps to 30.
QColor hueColour(int hue, int saturation, int value)
{
    return QColor::fromHsv(hue % 360, saturation, value);
}

void drawSkyline(QPainter& painter, const QSize& size, int seed, const QColor& near,
                 const QColor& far)
{
    // The generator is seeded from the caller, so each position's buildings and crane place come
    // out the same on every draw.
    QRandomGenerator random(static_cast<quint32>(seed));
    const int ground = size.height() * 3 / 4;
    // The far row is drawn first at 60% height, then the near row at full height over it, so near
    // buildings cover far ones.
    for (const auto& [colour, scale] : {std::pair{far, 0.6}, std::pair{near, 1.0}}) {
        // Starts up to 39 pixels left of the edge, so the first building does not always begin at
        // x = 0.
        int x = -random.bounded(40);
        while (x < size.width()) {
            const int width = 40 + random.bounded(70);
            // For example, a draw of 120 on the far row gives (60 + 120) * 0.6 = 108 pixels of
            // height.
            const int height = static_cast<int>((60 + random.bounded(180)) * scale);
            // Subtracting 6 from the width leaves a gap between buildings. Adding the full image
            // height runs each building past the bottom edge, so no sky shows below it.
            painter.fillRect(QRect(x, ground - height, width - 6, height + size.height()), colour);
            x += width;
        }
    }
    // A tower crane over the skyline.
    const int mast = size.width() / 3 + random.bounded(size.width() / 3);
    const int top = ground - 300;
    QPen steel(near.darker(130), 5);
    painter.setPen(steel);
    // The mast is drawn first. The jib reaches 80 left and 260 right of it, and two ties meet 30
    // above the jib's tip height.
    painter.drawLine(mast, ground, mast, top);
    painter.drawLine(mast - 80, top + 10, mast + 260, top + 10);
    painter.drawLine(mast, top - 30, mast + 260, top + 10);
    painter.drawLine(mast, top - 30, mast - 80, top + 10);
    painter.setPen(QPen(near.darker(130), 2));
    // The hook cable hangs 110 down from 200 along the jib and ends in a 20 by 14 load.
    painter.drawLine(mast + 200, top + 10, mast + 200, top + 120);
    painter.fillRect(QRect(mast + 190, top + 120, 20, 14), near.darker(130));
}

} // namespace

QImage paintedBackground(int position)
{
    // RGB32 has no alpha; the gradient fill below covers every pixel.
    QImage image(backgroundSize, QImage::Format_RGB32);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    // Each position turns the hue by 37 degrees: position 1 gives 237, position 2 gives 274.
    const int hue = 200 + position * 37;
    QLinearGradient sky(0, 0, 0, backgroundSize.height());
    sky.setColorAt(0, hueColour(hue, 90, 250));
    sky.setColorAt(0.75, hueColour(hue + 20, 40, 255));
    sky.setColorAt(1, hueColour(hue + 40, 60, 200));
    painter.fillRect(image.rect(), sky);
    // The buildings take the opposite hue (+180) so they stand out from the sky. The far row is
    // lighter and less saturated.
    drawSkyline(painter, backgroundSize, position, hueColour(hue + 180, 60, 120),
                hueColour(hue + 180, 30, 190));
    return image;
}

QImage paintedSplash()
{
    QImage image(QSize(862, 284), QImage::Format_RGB32);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    QLinearGradient band(0, 0, image.width(), 0);
    band.setColorAt(0, QColor(0, 96, 48));
    band.setColorAt(1, QColor(40, 150, 90));
    painter.fillRect(image.rect(), band);
    // A fixed seed keeps the splash skyline the same on every build.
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

QImage paintedWindowIcon()
{
    // Premultiplied ARGB and a transparent fill keep the corners outside the rounded square
    // see-through.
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
    return image;
}

} // namespace artwork
