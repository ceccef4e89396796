/*
 * Reads the text a window paints from the painting itself: the window is rendered into a device
 * whose engine keeps each text item, with the characters that land whole inside the clip, instead
 * of drawing anything. drawnTexts makes one such recording of the whole window. paintedWithin,
 * paintedIn and drawnIn then pick from it the texts whose visible part lies in an area of one
 * widget, joined left to right. numberShownFault adds a tooltip check on top of drawnIn.
 * contrastBehind, onScreen and showsAsPaintedAfresh work on grabbed pixels rather than on the
 * recording.
 */
#include "DrawnText.h"

#include "Contrast.h"
#include "TextFit.h"

#include <QFontMetricsF>
#include <QPaintDevice>
#include <QPaintEngine>
#include <QPainter>
#include <QScreen>
#include <QTextItem>
#include <QWidget>

#include <QHash>

#include <algorithm>
#include <climits>
#include <cmath>

namespace {

// Keeps the texts handed to it and draws nothing else.
class RecordingEngine : public QPaintEngine {
  public:
    // Claiming every feature keeps the painter from emulating any of them through other calls, so
    // text reaches drawTextItem as text.
    RecordingEngine() : QPaintEngine(QPaintEngine::AllFeatures) {}

    // Everything but text is dropped; begin succeeds so the painter accepts the device.
    bool begin(QPaintDevice*) override { return true; }
    bool end() override { return true; }
    void updateState(const QPaintEngineState&) override {}
    void drawPixmap(const QRectF&, const QPixmap&, const QRectF&) override {}
    void drawPolygon(const QPointF*, int, PolygonDrawMode) override {}
    void drawPath(const QPainterPath&) override {}
    Type type() const override { return QPaintEngine::User; }

    void drawTextItem(const QPointF& at, const QTextItem& item) override
    {
        if (item.text().trimmed().isEmpty())
            return;
        const QTransform toDevice = painter()->deviceTransform();
        // The visible region starts as the whole window and is narrowed by the system clip and
        // then by the painter's own clip; both are in device coordinates, like the glyph lines
        // tested against it.
        QRegion open(bounds);
        // An empty system clip means no limit here, so intersecting with it would hide every
        // character.
        if (!systemClip().isEmpty())
            open &= systemClip();
        if (painter()->hasClipping())
            open &= toDevice.map(painter()->clipRegion());
        DrawnText drawn;
        drawn.text = item.text();
        drawn.font = item.font();
        drawn.colour = painter()->pen().color();
        const QFontMetricsF metrics(item.font());
        // The text's rectangle runs from the baseline up by the ascent and down by the descent: at
        // (10, 20) with ascent 12, descent 3 and width 40 it is (10, 8, 40, 15) before mapping.
        drawn.rect = toDevice
                         .mapRect(QRectF(at.x(), at.y() - item.ascent(), item.width(),
                                         item.ascent() + item.descent()))
                         .toRect();
        // Each widget paints through a painter redirected to the recording device, which
        // still names the widget as its device.
        if (painter()->device()->devType() == QInternal::Widget)
            drawn.widget = static_cast<QWidget*>(painter()->device());
        // Each character's advance, a pixel in from either side for the bearings, at the height
        // of the middle of the digits.
        const qreal middle = at.y() - metrics.ascent() / 3;
        // A character's span is the advance of the text before it to the advance including it: in
        // "12" with 7 px digits, index 1 spans x + 7 to x + 14.
        for (qsizetype index = 0; index < drawn.text.size(); ++index) {
            const qreal left = at.x() + metrics.horizontalAdvance(drawn.text.left(index));
            const qreal right = at.x() + metrics.horizontalAdvance(drawn.text.left(index + 1));
            const QPointF from = toDevice.map(QPointF(left, middle));
            const QPointF to = toDevice.map(QPointF(right, middle));
            const QChar character = drawn.text[index];
            if (character.isSpace() || to.x() - from.x() < 5) {
                // A blank, a comma or a point shows where its middle does.
                const QPoint middle = ((from + to) / 2).toPoint();
                // Blanks before the first visible character are left out, so visible never starts
                // with a blank; later blanks are kept.
                if (open.contains(middle) && !(character.isSpace() && drawn.visible.isEmpty())) {
                    drawn.visible += character;
                    drawn.box |= QRect(middle, QSize(1, 1));
                }
                continue;
            }
            // A one-pixel-high line at mid-digit height, trimmed for the bearings: from 10.3 to
            // 17.6 it runs from x = 12 to x = 15.
            const QRect glyph(QPoint(int(std::ceil(from.x())) + 1, int(from.y())),
                              QPoint(int(std::floor(to.x())) - 2, int(from.y())));
            // A span too narrow for the trimmed line, or wholly outside the visible region, adds
            // nothing, not even to box.
            if (!glyph.isValid() || !open.intersects(glyph))
                continue;
            drawn.box |= glyph;
            // A character counts only when the region covers its whole line; a partly covered one
            // still widens box but is left out of visible.
            if (open.intersected(glyph) == QRegion(glyph))
                drawn.visible += character;
            else
                drawn.glyphCut = true;
        }
        texts.append(drawn);
    }

    // The window's rectangle in device coordinates, set by RecordingDevice.
    QRect bounds;
    QList<DrawnText> texts;
};

class RecordingDevice : public QPaintDevice {
  public:
    // Takes the window's size and logical DPI so that fonts measure as they do on screen.
    explicit RecordingDevice(const QWidget& widget)
        : size(widget.size()), dpiX(widget.logicalDpiX()), dpiY(widget.logicalDpiY())
    {
        engine.bounds = QRect(QPoint(), size);
    }

    // paintEngine is const but the engine keeps state as it records, hence the mutable member.
    QPaintEngine* paintEngine() const override { return &engine; }
    QList<DrawnText> texts() const { return engine.texts; }

  protected:
    int metric(PaintDeviceMetric metric) const override
    {
        switch (metric) {
        case PdmWidth:
            return size.width();
        case PdmHeight:
            return size.height();
        case PdmWidthMM:
            // Derived from size and DPI: 800 px at 96 dpi is 211 mm.
            return int(size.width() * 25.4 / dpiX);
        case PdmHeightMM:
            return int(size.height() * 25.4 / dpiY);
        case PdmNumColors:
            return INT_MAX;
        case PdmDepth:
            return 32;
        case PdmDpiX:
        case PdmPhysicalDpiX:
            return dpiX;
        case PdmDpiY:
        case PdmPhysicalDpiY:
            return dpiY;
        // A ratio of 1 keeps the recorded coordinates in logical pixels, the window's own.
        case PdmDevicePixelRatio:
            return 1;
        case PdmDevicePixelRatioScaled:
            return int(devicePixelRatioFScale());
        default:
            return QPaintDevice::metric(metric);
        }
    }

  private:
    mutable RecordingEngine engine;
    QSize size;
    int dpiX;
    int dpiY;
};

} // namespace

// Renders the whole window even when given a child, so the recording holds every widget's text in
// window coordinates.
QList<DrawnText> drawnTexts(QWidget& widget)
{
    QWidget* window = widget.window();
    RecordingDevice device(*window);
    window->render(&device);
    QList<DrawnText> texts = device.texts();
    for (DrawnText& drawn : texts)
        if (!drawn.widget)
            drawn.widget = window->childAt(drawn.rect.center());
    return texts;
}

QList<DrawnText> paintedWithin(const QList<DrawnText>& texts, const QWidget& widget,
                               const QRect& area)
{
    // The area, given in the widget's coordinates, is moved into the window's to match box.
    const QRect inWindow(widget.mapTo(widget.window(), area.topLeft()), area.size());
    QList<DrawnText> found;
    for (const DrawnText& drawn : texts) {
        // Texts with an invalid box, none of their characters visible, are never found.
        if (drawn.box.isValid() && inWindow.contains(drawn.box.center()))
            found.append(drawn);
    }
    std::sort(found.begin(), found.end(),
              [](const DrawnText& a, const DrawnText& b) { return a.box.left() < b.box.left(); });
    return found;
}

QString paintedIn(const QList<DrawnText>& texts, const QWidget& widget, const QRect& area)
{
    QString shown;
    // Joined with no separator, so texts "12" and "34" read "1234".
    for (const DrawnText& drawn : paintedWithin(texts, widget, area))
        shown += drawn.visible + (drawn.glyphCut ? QStringLiteral("[cut]") : QString());
    return shown;
}

QString drawnIn(QWidget& widget, const QRect& area)
{
    return paintedIn(drawnTexts(widget), widget, area);
}

double contrastBehind(const DrawnText& drawn, const QImage& window)
{
    QHash<QRgb, int> counts;
    // Counts each pixel colour under the text's rectangle, clipped to the image; the glyphs' own
    // pixels count as well.
    const QRect area = drawn.rect.intersected(window.rect());
    for (int y = area.top(); y <= area.bottom(); ++y)
        for (int x = area.left(); x <= area.right(); ++x)
            ++counts[window.pixel(x, y)];
    QRgb most = 0;
    int mostCount = 0;
    // The first colour with the highest count wins, so among equal counts the choice follows the
    // hash's order.
    for (auto count = counts.cbegin(); count != counts.cend(); ++count)
        if (count.value() > mostCount) {
            most = count.key();
            mostCount = count.value();
        }
    // A rectangle wholly outside the image counts as unreadable (1).
    return mostCount == 0 ? 1 : wcagContrast(drawn.colour, QColor::fromRgb(most));
}

QString numberShownFault(QWidget& widget, const QRect& area, const QString& expected)
{
    const QString shown = drawnIn(widget, area);
    if (shown == expected)
        return {};
    // A narrow-room mark, or nothing, passes only if the tip shown at the area's centre is the
    // expected number.
    if (shown == QStringLiteral("###") || shown == QStringLiteral("#") || shown.isEmpty()) {
        const QString tip = tipOver(widget, area.center());
        if (tip == expected)
            return {};
        return QStringLiteral("shows \"%1\" with tip \"%2\" for %3").arg(shown, tip, expected);
    }
    return QStringLiteral("shows \"%1\" for %2").arg(shown, expected);
}

QImage onScreen(const QWidget& widget, const QRect& part)
{
    // grabWindow takes coordinates in the window, so the part is moved there first.
    const QPoint at = widget.mapTo(widget.window(), part.topLeft());
    return widget.screen()
        ->grabWindow(widget.window()->winId(), at.x(), at.y(), part.width(), part.height())
        .toImage()
        .convertToFormat(QImage::Format_RGB32);
}

bool showsAsPaintedAfresh(QWidget& widget)
{
    // Only the part of the widget its window shows: the rest of its rectangle shows the widgets
    // around it.
    QRect seen = widget.rect();
    // Each ancestor's rectangle, mapped into the widget's coordinates, narrows what is seen: a
    // widget at x = -50 in a 200 px viewport is seen from its x = 50.
    for (const QWidget* child = &widget; !child->isWindow(); child = child->parentWidget())
        seen &=
            QRect(widget.mapFrom(child->parentWidget(), QPoint()), child->parentWidget()->size());
    // Both images are in RGB32, so equal pixels compare equal whatever format the grabs come in.
    return onScreen(widget, seen) ==
           widget.grab(seen).toImage().convertToFormat(QImage::Format_RGB32);
}
