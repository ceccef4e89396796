#include "DrawnText.h"

#include <QFontMetricsF>
#include <QPaintDevice>
#include <QPaintEngine>
#include <QPainter>

#include <cmath>

namespace {

// A paint engine that draws nothing and keeps every text item with its place and its clip.
class TextRecorder : public QPaintEngine {
  public:
    TextRecorder() : QPaintEngine(QPaintEngine::AllFeatures) {}

    QList<DrawnText> texts;

    bool begin(QPaintDevice*) override { return true; }
    bool end() override { return true; }
    void updateState(const QPaintEngineState&) override {}
    void drawPixmap(const QRectF&, const QPixmap&, const QRectF&) override {}
    void drawPath(const QPainterPath&) override {}
    void drawPolygon(const QPointF*, int, PolygonDrawMode) override {}
    Type type() const override { return QPaintEngine::User; }

    void drawTextItem(const QPointF& at, const QTextItem& item) override
    {
        const QString text = item.text();
        if (text.trimmed().isEmpty())
            return;
        const QTransform& transform = state->transform();
        const QRectF logical(at.x(), at.y() - item.ascent(), item.width(),
                             item.ascent() + item.descent());
        const QRectF drawn = transform.mapRect(logical);
        QRectF shown = drawn;
        if (!systemClip().isEmpty())
            shown &= QRectF(systemClip().boundingRect());
        if (painter()->hasClipping())
            shown &= transform.mapRect(painter()->clipBoundingRect());
        QWidget* widget = painter()->device()->devType() == QInternal::Widget
                              ? static_cast<QWidget*>(painter()->device())
                              : nullptr;
        texts.append({text, visiblePart(text, item.font(), drawn, shown), drawn.toRect(), widget});
    }

  private:
    // The characters that lie wholly inside what is shown; none when the text's middle line is
    // out of it.
    static QString visiblePart(const QString& text, const QFont& font, const QRectF& drawn,
                               const QRectF& shown)
    {
        const qreal middle = drawn.center().y();
        if (shown.isEmpty() || middle < shown.top() || middle > shown.bottom())
            return {};
        const QFontMetricsF metrics(font);
        const qreal scale = metrics.horizontalAdvance(text) > 0
                                ? drawn.width() / metrics.horizontalAdvance(text)
                                : 1;
        constexpr qreal tolerance = 0.5;
        QString visible;
        for (qsizetype at = 0; at < text.size(); ++at) {
            const qreal left = drawn.left() + metrics.horizontalAdvance(text.left(at)) * scale;
            const qreal right = drawn.left() + metrics.horizontalAdvance(text.left(at + 1)) * scale;
            if (left >= shown.left() - tolerance && right <= shown.right() + tolerance)
                visible += text[at];
        }
        return visible;
    }
};

// A device the size of the window that records what is drawn on it.
class RecordingDevice : public QPaintDevice {
  public:
    explicit RecordingDevice(const QWidget& window) : size(window.size()) {}

    QPaintEngine* paintEngine() const override { return &recorder; }
    mutable TextRecorder recorder;

  protected:
    int metric(PaintDeviceMetric metric) const override
    {
        constexpr int dpi = 96;
        switch (metric) {
        case PdmWidth:
            return size.width();
        case PdmHeight:
            return size.height();
        case PdmWidthMM:
            return int(std::lround(size.width() * 25.4 / dpi));
        case PdmHeightMM:
            return int(std::lround(size.height() * 25.4 / dpi));
        case PdmNumColors:
            return INT_MAX;
        case PdmDepth:
            return 32;
        case PdmDpiX:
        case PdmDpiY:
        case PdmPhysicalDpiX:
        case PdmPhysicalDpiY:
            return dpi;
        case PdmDevicePixelRatio:
            return 1;
        case PdmDevicePixelRatioScaled:
            return int(devicePixelRatioFScale());
        default:
            return QPaintDevice::metric(metric);
        }
    }

  private:
    QSize size;
};

} // namespace

QList<DrawnText> drawnTexts(QWidget& window)
{
    RecordingDevice device(window);
    {
        // Through one painter every widget shares, so that each widget's painting is clipped
        // to its part in view as on the screen.
        QPainter painter(&device);
        window.render(&painter);
    }
    QList<DrawnText> texts = device.recorder.texts;
    for (DrawnText& drawn : texts)
        if (!drawn.widget)
            drawn.widget = window.childAt(drawn.rect.center());
    return texts;
}
