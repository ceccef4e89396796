/*
 * Records what a print paints instead of producing any output. RecordingPrinter hands Qt a
 * PageCounter as its print engine and a Recorder as its paint engine, both held in Engines.
 * PageCounter keeps the current page and forwards metrics and properties to a PDF printer that is
 * never begun; Recorder stamps each text and rectangle with that page and a device-space box.
 * figureFaults then reads those lists: it counts whole figures, and for each text that reads as a
 * number it finds the heading box the text overlaps most and checks the text lies within it.
 */
#include "PrintedText.h"

#include <QPaintEngine>
#include <QPrintEngine>
#include <QRegularExpression>
#include <QTransform>

#include <algorithm>
#include <optional>

// The engines the recording printer paints with, named outside this file as its Engines holds
// them.
namespace printed_text {

// The pages: a new page counts one more; paper, resolution and the other settings are kept by a
// PDF printer of the same mode, never begun.
class PageCounter final : public QPrintEngine {
  public:
    // The inner QPrinter is never begun: it only answers metrics and properties, so page size and
    // resolution match a PDF print of the same mode.
    explicit PageCounter(QPrinter::PrinterMode mode) : settings(mode)
    {
        settings.setOutputFormat(QPrinter::PdfFormat);
    }

    bool newPage() override
    {
        // Pages start at 1 and only grow; Recorder reads this value for each item it records, so
        // items drawn after a newPage call carry the next number.
        ++page;
        return true;
    }
    bool abort() override { return true; }
    int metric(QPaintDevice::PaintDeviceMetric id) const override
    {
        return settings.printEngine()->metric(id);
    }
    void setProperty(PrintEnginePropertyKey key, const QVariant& value) override
    {
        settings.printEngine()->setProperty(key, value);
    }
    QVariant property(PrintEnginePropertyKey key) const override
    {
        return settings.printEngine()->property(key);
    }
    QPrinter::PrinterState printerState() const override
    {
        // painting is set and cleared by Recorder's begin and end, so the printer reports Active
        // only between them.
        return painting ? QPrinter::Active : QPrinter::Idle;
    }

    int page = 1;
    bool painting = false;

  private:
    QPrinter settings;
};

class Recorder final : public QPaintEngine {
  public:
    explicit Recorder(PageCounter& pages) : QPaintEngine(AllFeatures), pages(pages) {}

    bool begin(QPaintDevice*) override
    {
        pages.painting = true;
        return true;
    }
    bool end() override
    {
        pages.painting = false;
        return true;
    }
    void updateState(const QPaintEngineState& state) override
    {
        // Only the transform is tracked; each item is mapped with the latest one the painter sent,
        // which puts boxes in device pixels.
        if (state.state() & DirtyTransform)
            transform = state.transform();
    }
    void drawRects(const QRectF* rects, int count) override
    {
        for (int i = 0; i < count; ++i)
            rectangles.append({{}, transform.mapRect(rects[i]), pages.page});
    }
    void drawTextItem(const QPointF& origin, const QTextItem& item) override
    {
        // The box runs from the baseline origin up by the ascent and down by the descent, over the
        // full advance: origin (10, 50), ascent 8, descent 2 and width 30 give x 10, y 42, 30 wide
        // and 10 high.
        const QRectF advance(origin.x(), origin.y() - item.ascent(), item.width(),
                             item.ascent() + item.descent());
        texts.append({item.text(), transform.mapRect(advance), pages.page});
    }
    // Other shapes are dropped; only rectangles are read as column boxes.
    void drawPolygon(const QPointF*, int, PolygonDrawMode) override {}
    void drawPath(const QPainterPath&) override {}
    void drawPixmap(const QRectF&, const QPixmap&, const QRectF&) override {}
    Type type() const override { return User; }

    QList<PrintedItem> texts;
    QList<PrintedItem> rectangles;

  private:
    PageCounter& pages;
    QTransform transform;
};

} // namespace printed_text

namespace {

// "1.598.761,92", "R$ -0,01", "12,50%", "7": a number as the prints write one.
bool readsAsFigure(const QString& text)
{
    // Optional "R$" with at most one space, an optional minus, a digit, then digits and dots, an
    // optional comma with decimals and an optional percent sign, all on the trimmed text: " 12,50%
    // " matches, "1,2,3" does not.
    static const QRegularExpression figure(QStringLiteral("^(R\\$\\s?)?-?\\d[\\d.]*(,\\d+)?%?$"));
    return figure.match(text.trimmed()).hasMatch();
}

double overlap(const QRectF& a, const QRectF& b)
{
    // Width of the horizontal overlap of two boxes, negative when they are apart: spans 0 to 10
    // and 15 to 20 give -5.
    return std::min(a.right(), b.right()) - std::max(a.left(), b.left());
}

// The boxes of the columns on a page: the smallest rectangle around each line of a heading.
QList<QRectF> columnBoxes(const RecordingPrinter& printed, const QStringList& headings, int page)
{
    QList<QRectF> boxes;
    for (const PrintedItem& text : printed.texts()) {
        const QString line = text.text.trimmed();
        // A text is a heading line when some heading contains it, so a caption printed over two
        // lines matches once per line.
        const bool heading =
            text.page == page && !line.isEmpty() &&
            std::any_of(headings.begin(), headings.end(),
                        [&line](const QString& caption) { return caption.contains(line); });
        if (!heading)
            continue;
        std::optional<QRectF> smallest;
        for (const PrintedItem& drawn : printed.rectangles()) {
            // The rectangle must contain the text's centre, and the narrowest one wins, so a frame
            // around the whole table loses to the column's own cell.
            const bool around = drawn.page == page && drawn.box.contains(text.box.center());
            if (around && (!smallest || drawn.box.width() < smallest->width()))
                smallest = drawn.box;
        }
        // Two lines of one heading find the same rectangle, which is kept once.
        if (smallest && !boxes.contains(*smallest))
            boxes.append(*smallest);
    }
    return boxes;
}

} // namespace

struct RecordingPrinter::Engines {
    // Members are built in declaration order, so pages exists before recorder takes its reference
    // to it.
    explicit Engines(PrinterMode mode) : pages(mode), recorder(pages) {}
    printed_text::PageCounter pages;
    printed_text::Recorder recorder;
};

RecordingPrinter::RecordingPrinter(PrinterMode mode) : engines(std::make_unique<Engines>(mode))
{
    // Engines, owned by this printer, keeps both engines alive for as long as the printer uses
    // them.
    setEngines(&engines->pages, &engines->recorder);
}

RecordingPrinter::~RecordingPrinter() = default;

const QList<PrintedItem>& RecordingPrinter::texts() const
{
    return engines->recorder.texts;
}

const QList<PrintedItem>& RecordingPrinter::rectangles() const
{
    return engines->recorder.rectangles;
}

QStringList figureFaults(const RecordingPrinter& printed, const QStringList& headings,
                         const QStringList& figures)
{
    QStringList faults;
    // Duplicates are removed only for the loop; the expected count still comes from figures, so a
    // figure listed twice must be printed whole twice.
    QStringList listed = figures;
    listed.removeDuplicates();
    for (const QString& figure : std::as_const(listed)) {
        const auto printedWhole = std::count_if(
            printed.texts().begin(), printed.texts().end(),
            [&figure](const PrintedItem& text) { return text.text.trimmed() == figure; });
        // With "10,00" listed twice and printed whole once, the fault reads "10,00: printed whole
        // 1 times of 2".
        if (printedWhole < figures.count(figure))
            faults << QStringLiteral("%1: printed whole %2 times of %3")
                          .arg(figure)
                          .arg(printedWhole)
                          .arg(figures.count(figure));
    }
    for (const PrintedItem& text : printed.texts()) {
        const QString shown = text.text.trimmed();
        // Texts listed as figures are checked even when they do not read as numbers.
        if (!figures.contains(shown) && !readsAsFigure(shown))
            continue;
        // The column boxes are gathered anew from each text's own page.
        const QList<QRectF> boxes = columnBoxes(printed, headings, text.page);
        const auto column =
            std::max_element(boxes.begin(), boxes.end(), [&text](const QRectF& a, const QRectF& b) {
                return overlap(a, text.box) < overlap(b, text.box);
            });
        // With no box, or a best box whose overlap is zero or less (edges only touching), the
        // figure sits in no column.
        if (column == boxes.end() || overlap(*column, text.box) <= 0) {
            faults << shown + QStringLiteral(": in no column");
            continue;
        }
        // Crossing either edge counts: a text from 95 to 105 in a column from 0 to 100 is
        // reported.
        if (text.box.left() < column->left() || text.box.right() > column->right())
            faults << QStringLiteral("%1: from %2 to %3, beyond its column from %4 to %5")
                          .arg(shown)
                          .arg(text.box.left())
                          .arg(text.box.right())
                          .arg(column->left())
                          .arg(column->right());
    }
    return faults;
}
