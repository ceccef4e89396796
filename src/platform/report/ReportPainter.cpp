/*
 * Lays out and paints a report on a paged device in two passes of one Layout. The first pass, with
 * no painter, counts the pages and can be stopped. The second draws them knowing the total, so the
 * "pages" placeholder is right on every page. A detail template becomes a table: headings repeated
 * on each page, title rows, totals rows, then a summary band. A document template flows its body
 * band once per row, each record starting a page. Column widths are fitted once in the constructor
 * from the measured width of every cell, and both passes share them. Row heights are cached during
 * the first pass and read back in the second.
 */
#include "platform/report/ReportPainter.h"

#include "platform/database/Database.h"
#include "platform/locale/Numbers.h"
#include "platform/print/PageBuffers.h"
#include "platform/print/PrintedNumber.h"
#include "platform/report/ReportValues.h"
#include "platform/window/WorkProgress.h"

#include <QFontMetricsF>
#include <QGuiApplication>
#include <QImage>
#include <QPagedPaintDevice>
#include <QPainter>
#include <QTextLayout>

#include <memory>

namespace platform::report {

void applyPageLayout(const ReportTemplate& report, QPagedPaintDevice& device)
{
    // The device's margins are left at zero in full-page mode, because Layout cuts the template's
    // margins from the device's full size itself.
    QPageLayout layout(report.pageSize, report.orientation, QMarginsF(), QPageLayout::Millimeter);
    layout.setMode(QPageLayout::FullPageMode);
    device.setPageLayout(layout);
}

namespace {

// Counts the cells measured by every Layout since the program started; cellsMeasured reports it.
int measuredReportCells = 0;

// Any value outside the switch falls back to left alignment.
Qt::Alignment alignmentOf(Align align)
{
    switch (align) {
    case Align::Left:
        return Qt::AlignLeft;
    case Align::Center:
        return Qt::AlignHCenter;
    case Align::Right:
        return Qt::AlignRight;
    case Align::Justify:
        return Qt::AlignJustify;
    }
    return Qt::AlignLeft;
}

Align columnAlign(Format format)
{
    // Text is left-aligned, dates are centred, and every other format is right-aligned like a
    // number.
    switch (format) {
    case Format::Text:
        return Align::Left;
    case Format::Date:
        return Align::Center;
    default:
        return Align::Right;
    }
}

// A figure is never cut or wrapped: a number in a column of numbers.
bool showsFigure(const Column& column, const QVariant& value)
{
    // Text and date columns never show figures, whatever their values hold.
    return column.format != Format::Text && column.format != Format::Date &&
           heldOrTypedNumber(value).has_value();
}

// One pass over the report: the first counts the pages, the second paints them. Each page laid
// out is told to the progress; the pass stops where the progress says so.
class Layout {
  public:
    Layout(const ReportTemplate& report, const ReportData& data, QPagedPaintDevice& device,
           WorkProgress& progress);

    int run(QPainter* painter, int pageCount); // the pages used
    bool wasStopped() const { return stopped; }

  private:
    // Device dots from millimetres. At 1200 dpi, 25.4 mm is 1200 dots and 1 mm about 47.2; the
    // vertical dpi serves both axes.
    double mm(double millimetres) const { return millimetres * dpi / 25.4; }
    QFont fontOf(const TextStyle& style) const;
    QFont headingFont() const { return fontOf({Align::Left, true}); }
    QString text(const QString& source) const;
    QString placeholder(const Placeholder& p) const;

    void beginPage();
    void endPage();
    void nextPage();

    double lineHeight(const BandItem& line) const;
    void drawLine(const BandItem& line, const QRectF& area);
    // A paragraph wrapped to the width, its metrics those of the device.
    std::unique_ptr<QTextLayout> laidOut(const BandItem& paragraph, double width) const;
    double bandHeight(const Band& band, double width);
    void drawBand(const Band& band, const QRectF& area);
    void flow(const Band& band);

    // The width of the cell's text in the row font, measured once for the whole run.
    double advanceOf(int row, qsizetype column) const
    {
        // One flat, row-major vector: with 5 columns, row 2 column 3 is at 2 × 5 + 3 = 13.
        return advances[size_t(row) * size_t(report.columns.size()) + size_t(column)];
    }
    double neededWidth(qsizetype column) const;
    void fitColumns();
    void table();
    void headings();
    double rowHeight(int row);
    bool isTitle(int row) const;
    void drawRow(int row, double height);
    void drawTitle(int row, double height);
    void totalsRow(const TotalsRow& totals, const QStringList& sums, bool first);
    // The total columns' sums, formatted, over the rows whose field holds the value (every row
    // for an empty field); empty for the other columns.
    QStringList sumsOf(const QString& field, const QString& value) const;

    const ReportTemplate& report;
    const ReportData& data;
    QPagedPaintDevice& device;
    WorkProgress& progress;
    QPainter* painter = nullptr;
    // Taken from the device's vertical logical dpi and used for both axes by mm().
    double dpi;
    QRectF content; // the page inside the margins
    QList<double> columnLefts;
    QList<double> columnWidths;
    QList<int> columnFields; // each column's place in the rows
    int titleTestField = -1;
    int titleTextField = -1;
    QFont rowFont;
    // Bound to the device, so every width measured with it is in device dots, the same unit as
    // content.
    QFontMetricsF rowMetrics;
    QList<QStringList> rowTotals; // per totals row, as sumsOf() gives them
    QStringList everyRowTotals;   // of {total.field}
    // Filled in row order during the first pass and only read in the second.
    std::vector<double> rowHeights;
    std::vector<double> advances; // of every cell, row by row
    QImage headerPicture;

    // Counts up from 0 in each pass through beginPage. pages stays 0 while counting.
    int page = 0;
    int pages = 0;
    bool stopped = false;
    // Stays -1 in a table, so a source-less placeholder there reads no row. In a document it is
    // the record being printed.
    int row = -1; // the document's current row
    // top and bottom are the room between header and footer on the current page. y is where the
    // next item goes.
    double top = 0;
    double bottom = 0;
    double y = 0;
};

Layout::Layout(const ReportTemplate& report, const ReportData& data, QPagedPaintDevice& device,
               WorkProgress& progress)
    : report(report), data(data), device(device), progress(progress), dpi(device.logicalDpiY()),
      rowFont(fontOf({})), rowMetrics(rowFont, &device)
{
    // The whole sheet, which is the device's size in full-page mode. content is cut from it by the
    // template's margins.
    const QRectF sheet(0, 0, device.width(), device.height());
    content = sheet.adjusted(mm(report.margins.left()), mm(report.margins.top()),
                             -mm(report.margins.right()), -mm(report.margins.bottom()));
    // hasFields has made sure every column's field is among the rows' columns.
    for (const Column& column : report.columns)
        columnFields.append(data.rows.indexOf(column.field));
    if (report.titleRows) {
        titleTestField = data.rows.indexOf(report.titleRows->testField);
        titleTextField = data.rows.indexOf(report.titleRows->textField);
    }
    // Decoded once from the record's first row. An empty record or undecodable bytes leave a null
    // image, and drawBand then keeps the picture's room empty.
    if (const std::optional<Picture>& picture = report.header.picture) {
        const QueryRows& record = *data.record(picture->record);
        if (!record.rows.empty())
            headerPicture = QImage::fromData(
                record.rows.front().value(record.indexOf(picture->field)).toByteArray());
    }
    // The sums are computed once, since the data is the same in both passes.
    for (const TotalsRow& totals : report.totalsRows)
        rowTotals.append(sumsOf(totals.field, totals.value));
    everyRowTotals = sumsOf({}, {});
    advances.reserve(data.rows.rows.size() * size_t(report.columns.size()));
    // Every cell is formatted as it will be printed and measured in the row font once. The widths,
    // the row heights and the drawing all read these advances.
    for (const QVariantList& values : data.rows.rows) {
        for (qsizetype c = 0; c < report.columns.size(); ++c)
            advances.push_back(rowMetrics.horizontalAdvance(
                formatValue(values.value(columnFields[c]), report.columns[c].format)));
    }
    measuredReportCells += int(advances.size());
    // Must follow the measuring, since needed widths read the advances.
    fitColumns();
}

// The widest a column needs to be to show what it holds whole: the longest word of its heading,
// and unless it wraps its widest value and its total; margins included.
double Layout::neededWidth(qsizetype c) const
{
    // Headings wrap at blanks, so only their longest word must fit, measured in the bold heading
    // font.
    const Column& column = report.columns[c];
    const QFontMetricsF headingMetrics(headingFont(), &device);
    double needed = 0;
    for (const QString& word : column.heading.split(QLatin1Char(' '), Qt::SkipEmptyParts))
        needed = std::max(needed, headingMetrics.horizontalAdvance(word));
    if (!column.wrap) {
        for (int at = 0; at < int(data.rows.rows.size()); ++at)
            needed = std::max(needed, advanceOf(at, c));
        // Totals are drawn in the heading font, so they are measured in it. Non-total columns have
        // empty sums, which measure 0.
        for (const QStringList& sums : rowTotals)
            needed = std::max(needed, headingMetrics.horizontalAdvance(sums[c]));
    }
    // A device dot to spare: taking the margins off again never leaves the text a rounding short.
    return needed + mm(2) + 1;
}

// A column that does not wrap takes its weight's share of the width, or more where it needs
// more; the columns that wrap give up what those take, in proportion to their shares, each
// keeping what it needs. Only a table that cannot fit its page's width that way shares the width
// by what each needs, and there something is cut.
void Layout::fitColumns()
{
    // Shares split the content width by weight. With 180 mm and weights 1, 2, 1, the shares are
    // 45, 90 and 45 mm.
    double weights = 0;
    for (const Column& column : report.columns)
        weights += column.weight;
    QList<double> shares;
    QList<double> needs;
    double available = content.width();
    for (qsizetype c = 0; c < report.columns.size(); ++c) {
        shares.append(content.width() * report.columns[c].weight / weights);
        needs.append(neededWidth(c));
        // Non-wrapping columns keep the larger of share and need, and whatever they take leaves
        // less for the wrapping ones.
        columnWidths.append(std::max(shares[c], needs[c]));
        if (!report.columns[c].wrap)
            available -= columnWidths[c];
    }
    // The wrapping columns shrink by one factor; those it takes below their need keep their
    // need, and the factor is found again for the others.
    QList<bool> pinned(report.columns.size(), false);
    // Example with 180 mm: A does not wrap and needs 70 mm. B wraps (share 90, need 30), C wraps
    // (share 45, need 40). Free space is 110, so the factor is 110/135 and C gets 36.7, below its
    // need. C is pinned at 40, the factor becomes 70/90, and B gets exactly 70 mm.
    for (bool changed = true; changed;) {
        changed = false;
        double free = available;
        double freeShares = 0;
        for (qsizetype c = 0; c < report.columns.size(); ++c) {
            if (!report.columns[c].wrap)
                continue;
            if (pinned[c])
                free -= needs[c];
            else
                freeShares += shares[c];
        }
        // A negative remainder gives a factor of 0, so every wrapping column falls back to its
        // need. With every wrapping column pinned, the factor is unused.
        const double factor = freeShares > 0 ? std::max(0.0, free / freeShares) : 0;
        for (qsizetype c = 0; c < report.columns.size(); ++c) {
            if (!report.columns[c].wrap || pinned[c])
                continue;
            columnWidths[c] = shares[c] * factor;
            if (columnWidths[c] < needs[c]) {
                columnWidths[c] = needs[c];
                pinned[c] = changed = true;
            }
        }
    }
    double total = 0;
    for (const double width : std::as_const(columnWidths))
        total += width;
    double left = content.left();
    for (double& width : columnWidths) {
        // The total is taken before scaling, so every column shrinks by the same ratio: 200 mm of
        // columns on 180 mm each become 0.9 as wide.
        if (total > content.width())
            width *= content.width() / total;
        columnLefts.append(left);
        left += width;
    }
}

QStringList Layout::sumsOf(const QString& field, const QString& value) const
{
    // An empty field selects no column (-1), so every row is summed. Otherwise a row counts when
    // its field's text equals value.
    const int chosen = field.isEmpty() ? -1 : data.rows.indexOf(field);
    QStringList sums;
    for (qsizetype c = 0; c < report.columns.size(); ++c) {
        const Column& column = report.columns[c];
        if (!column.total) {
            sums.append(QString());
            continue;
        }
        const bool money = column.format == Format::Money || column.format == Format::Price;
        db::MoneySum moneySum;
        double sum = 0;
        for (int at = 0; at < int(data.rows.rows.size()); ++at) {
            const QVariantList& values = data.rows.rows[at];
            // Title rows are never summed; they are headings, not data.
            if (isTitle(at) || (chosen >= 0 && values[chosen].toString() != value))
                continue;
            // Money prints to the cent: a total adds the lines as they are printed.
            if (column.format == Format::Money)
                moneySum.addToTheCent(values[columnFields[c]]);
            else if (money)
                moneySum.add(values[columnFields[c]]);
            else if (holdsNumber(values[columnFields[c]]))
                sum += values[columnFields[c]].toDouble();
        }
        // A total on a text column is formatted as a number.
        sums.append(formatValue(money ? moneySum.value() : sum,
                                column.format == Format::Text ? Format::Number : column.format));
    }
    return sums;
}

QFont Layout::fontOf(const TextStyle& style) const
{
    // The template's font family, or the application font. A style's size of 0 or less takes the
    // template's default size.
    QFont font = report.fontFamily.isEmpty() ? QGuiApplication::font() : QFont(report.fontFamily);
    font.setPointSizeF(style.points > 0 ? style.points : report.fontPoints);
    font.setBold(style.bold);
    font.setItalic(style.italic);
    // No ligatures: the text a reader copies or searches in the PDF is the text written ("fi",
    // not the one glyph some fonts draw for it).
    font.setStyleStrategy(QFont::PreferNoShaping);
    return font;
}

QString Layout::placeholder(const Placeholder& p) const
{
    // Out-of-range rows, including -1 in a table, give empty text. A format name that formatNamed
    // does not know formats the value as text.
    const auto fieldOf = [&](const QueryRows& rows, int at) {
        if (at < 0 || at >= int(rows.rows.size()))
            return QString();
        const QVariant& value = rows.rows[at].value(rows.indexOf(p.field));
        const std::optional<Format> format = formatNamed(p.format);
        return formatValue(value, format ? *format : Format::Text);
    };
    if (p.source.isEmpty()) {
        // These names are checked before any field, so a field called "page" or "count" cannot be
        // reached without a source.
        if (p.field == QLatin1String("page"))
            return QString::number(page);
        if (p.field == QLatin1String("pages"))
            return QString::number(pages);
        if (p.field == QLatin1String("title"))
            return report.title;
        if (p.field == QLatin1String("today"))
            return p.format == QLatin1String("long")
                       ? longDate(QDate::currentDate())
                       : QDate::currentDate().toString(QStringLiteral("dd/MM/yyyy"));
        if (p.field == QLatin1String("count"))
            return QLocale().toString(qlonglong(data.rows.rows.size()));
        return fieldOf(data.rows, row);
    }
    if (p.source == QLatin1String("total")) {
        // The first total column with that field wins. No such column gives empty text.
        for (qsizetype c = 0; c < report.columns.size(); ++c) {
            if (report.columns[c].total && report.columns[c].field == p.field)
                return everyRowTotals[c];
        }
        return {};
    }
    // Every other source reads the first row of the record of that name.
    return fieldOf(*data.record(p.source), 0);
}

QString Layout::text(const QString& source) const
{
    return expand(source, [this](const Placeholder& p) { return placeholder(p); });
}

double Layout::lineHeight(const BandItem& line) const
{
    // As tall as its tallest segment's font, since all its segments share one line.
    double height = 0;
    for (const Segment& segment : line.segments)
        height = std::max(height, QFontMetricsF(fontOf(segment.style), &device).height());
    return height;
}

void Layout::drawLine(const BandItem& line, const QRectF& area)
{
    // Each segment is drawn across the whole line with its own alignment, so a left and a right
    // segment share one line.
    for (const Segment& segment : line.segments) {
        painter->setFont(fontOf(segment.style));
        painter->drawText(area,
                          int(alignmentOf(segment.style.align) | Qt::AlignTop | Qt::TextSingleLine),
                          text(segment.text));
    }
}

std::unique_ptr<QTextLayout> Layout::laidOut(const BandItem& paragraph, double width) const
{
    // Only the paragraph's first segment is laid out, in that segment's style.
    const Segment& segment = paragraph.segments.front();
    auto layout = std::make_unique<QTextLayout>(text(segment.text), fontOf(segment.style), &device);
    QTextOption option(alignmentOf(segment.style.align));
    option.setWrapMode(QTextOption::WordWrap);
    layout->setTextOption(option);
    layout->beginLayout();
    double height = 0;
    // Lines stack from 0, so the bounding height is the paragraph's total height.
    for (QTextLine line = layout->createLine(); line.isValid(); line = layout->createLine()) {
        line.setLineWidth(width);
        line.setPosition(QPointF(0, height));
        height += line.height();
    }
    layout->endLayout();
    return layout;
}

double Layout::bandHeight(const Band& band, double width)
{
    double height = 0;
    for (const BandItem& item : band.items) {
        switch (item.kind) {
        case BandItem::Kind::Line:
            height += lineHeight(item);
            break;
        case BandItem::Kind::Paragraph: {
            // Laid out at the given width to find its height. The layout itself is discarded.
            height += laidOut(item, width)->boundingRect().height();
            break;
        }
        case BandItem::Kind::Space:
            height += mm(item.millimetres);
            break;
        case BandItem::Kind::Rule:
            height += mm(1.5);
            break;
        }
    }
    // The picture sits beside the text, so it only makes the band at least as tall as itself.
    if (band.picture)
        height = std::max(height, mm(band.picture->height));
    return height;
}

// A fixed band (header or footer): never split.
void Layout::drawBand(const Band& band, const QRectF& area)
{
    QRectF textArea = area;
    if (const std::optional<Picture>& picture = band.picture) {
        const QSizeF box(mm(picture->width), mm(picture->height));
        const QPointF corner = picture->side == Align::Left
                                   ? area.topLeft()
                                   : QPointF(area.right() - box.width(), area.top());
        if (!headerPicture.isNull()) {
            // The image is scaled within its box keeping its proportions, from the box's corner on
            // its side.
            const QSizeF fitted = QSizeF(headerPicture.size()).scaled(box, Qt::KeepAspectRatio);
            painter->drawImage(QRectF(corner, fitted), headerPicture);
        }
        // The text gives up the box's width plus 3 mm on the picture's side, even when the image
        // is null.
        const double gap = box.width() + mm(3);
        textArea.adjust(picture->side == Align::Left ? gap : 0, 0,
                        picture->side == Align::Right ? -gap : 0, 0);
    }
    double at = textArea.top();
    for (const BandItem& item : band.items) {
        switch (item.kind) {
        case BandItem::Kind::Line: {
            const double height = lineHeight(item);
            drawLine(item, QRectF(textArea.left(), at, textArea.width(), height));
            at += height;
            break;
        }
        case BandItem::Kind::Paragraph: {
            const std::unique_ptr<QTextLayout> layout = laidOut(item, textArea.width());
            layout->draw(painter, QPointF(textArea.left(), at));
            at += layout->boundingRect().height();
            break;
        }
        case BandItem::Kind::Space:
            at += mm(item.millimetres);
            break;
        case BandItem::Kind::Rule:
            painter->setPen(QPen(Qt::black, mm(0.25)));
            // Rules span the whole band, picture side included.
            painter->drawLine(QPointF(area.left(), at + mm(0.75)),
                              QPointF(area.right(), at + mm(0.75)));
            at += mm(1.5);
            break;
        }
    }
}

void Layout::beginPage()
{
    ++page;
    // The counting pass never opens pages. The painting pass opens one from page 2 on, since the
    // painter starts on the first.
    if (painter && page > 1)
        device.newPage();
    // Recomputed on every page, because placeholders such as the page or a document's row can
    // change the header's paragraphs.
    const double headerHeight = bandHeight(report.header, content.width());
    if (painter)
        drawBand(report.header,
                 QRectF(content.left(), content.top(), content.width(), headerHeight));
    // A 3 mm gap follows a non-empty header. For example, a 20 mm header puts top 23 mm below the
    // content's top edge.
    top = content.top() + headerHeight + (headerHeight > 0 ? mm(3) : 0);
    const double footerHeight = bandHeight(report.footer, content.width());
    bottom = content.bottom() - footerHeight - (footerHeight > 0 ? mm(3) : 0);
    y = top;
}

void Layout::endPage()
{
    if (painter) {
        const double footerHeight = bandHeight(report.footer, content.width());
        drawBand(report.footer, QRectF(content.left(), content.bottom() - footerHeight,
                                       content.width(), footerHeight));
    }
    // Once stopped stays set; later pages cannot clear it. In the counting pass, total is 0.
    stopped = stopped || !progress.pagesLaidOut(page, pages);
}

void Layout::nextPage()
{
    endPage();
    beginPage();
}

// A band after the table or a document's body: it runs on to new pages, a paragraph between
// its lines.
void Layout::flow(const Band& band)
{
    for (const BandItem& item : band.items) {
        // Checked between items, so a stop takes effect within a page or so.
        if (stopped)
            return;
        switch (item.kind) {
        case BandItem::Kind::Line: {
            const double height = lineHeight(item);
            // The condition y > top lets an item taller than the whole room go on a fresh page
            // instead of breaking pages without end.
            if (y + height > bottom && y > top)
                nextPage();
            if (painter)
                drawLine(item, QRectF(content.left(), y, content.width(), height));
            y += height;
            break;
        }
        case BandItem::Kind::Paragraph: {
            const std::unique_ptr<QTextLayout> layout = laidOut(item, content.width());
            // A paragraph is split line by line, so it can continue on the next page.
            for (int i = 0; i < layout->lineCount() && !stopped; ++i) {
                const QTextLine line = layout->lineAt(i);
                if (y + line.height() > bottom && y > top)
                    nextPage();
                if (painter)
                    line.draw(painter, QPointF(content.left(), y - line.y()));
                y += line.height();
            }
            break;
        }
        case BandItem::Kind::Space:
            // Space is clamped to the bottom and never starts a page by itself.
            y = std::min(y + mm(item.millimetres), bottom);
            break;
        case BandItem::Kind::Rule:
            if (y + mm(1.5) > bottom && y > top)
                nextPage();
            if (painter) {
                painter->setPen(QPen(Qt::black, mm(0.25)));
                painter->drawLine(QPointF(content.left(), y + mm(0.75)),
                                  QPointF(content.right(), y + mm(0.75)));
            }
            y += mm(1.5);
            break;
        }
    }
}

// Each heading wraps at its blanks onto as many lines as it needs; the row is as tall as the
// tallest.
void Layout::headings()
{
    const QFont font = headingFont();
    const QFontMetricsF metrics(font, &device);
    // At least one line tall. 1e9 stands for unlimited height when measuring a wrapped heading
    // within the cell's width less 2 mm.
    double height = metrics.height();
    for (qsizetype c = 0; c < report.columns.size(); ++c)
        height = std::max(height, metrics
                                      .boundingRect(QRectF(0, 0, columnWidths[c] - mm(2), 1e9),
                                                    Qt::TextWordWrap, report.columns[c].heading)
                                      .height());
    height += mm(1.6);
    if (painter) {
        painter->setFont(font);
        painter->setPen(QPen(Qt::black, mm(0.2)));
        for (qsizetype c = 0; c < report.columns.size(); ++c) {
            const QRectF cell(columnLefts[c], y, columnWidths[c], height);
            painter->fillRect(cell, QColor(225, 225, 225));
            painter->drawRect(cell);
            // Headings over right-aligned columns are right-aligned; all other headings are
            // centred.
            const Align align = columnAlign(report.columns[c].format);
            painter->drawText(
                cell.adjusted(mm(1), 0, -mm(1), 0),
                int(alignmentOf(align == Align::Right ? Align::Right : Align::Center) |
                    Qt::AlignVCenter | Qt::TextWordWrap),
                report.columns[c].heading);
        }
    }
    y += height;
}

bool Layout::isTitle(int at) const
{
    // A template without title rows has no title field, so no row is a title.
    if (titleTestField < 0)
        return false;
    return isMarked(data.rows.rows[at][titleTestField]);
}

double Layout::rowHeight(int at)
{
    // Calls come at most one row ahead, because table asks for the next row when a title keeps it,
    // so every call is either cached or the next row to compute.
    if (at < int(rowHeights.size()))
        return rowHeights[at];
    const QFontMetricsF& metrics = rowMetrics;
    double height = metrics.height();
    for (qsizetype c = 0; c < report.columns.size(); ++c) {
        const Column& column = report.columns[c];
        const QVariant& held = data.rows.rows[at].value(columnFields[c]);
        // Only wrapping text cells that overflow their width are measured again. Figures and title
        // rows stay one line high.
        if (!column.wrap || isTitle(at) || showsFigure(column, held))
            continue;
        const double width = columnWidths[c] - mm(2);
        if (advanceOf(at, c) <= width)
            continue;
        const QString value = formatValue(held, column.format);
        height = std::max(
            height,
            metrics.boundingRect(QRectF(0, 0, width, 1e9), Qt::TextWordWrap, value).height());
    }
    // 1.4 mm of padding: 0.7 mm above, matching drawRow's offset, and 0.7 mm below.
    rowHeights.push_back(height + mm(1.4));
    return rowHeights.back();
}

void Layout::drawRow(int at, double height)
{
    const QFontMetricsF& metrics = rowMetrics;
    painter->setFont(rowFont);
    // Odd rows are shaded across the whole content width.
    if (at % 2 == 1)
        painter->fillRect(QRectF(content.left(), y, content.width(), height),
                          QColor(244, 244, 244));
    painter->setPen(QPen(QColor(160, 160, 160), mm(0.1)));
    painter->drawLine(QPointF(content.left(), y + height), QPointF(content.right(), y + height));
    painter->setPen(Qt::black);
    const QVariantList& values = data.rows.rows[at];
    for (qsizetype c = 0; c < report.columns.size(); ++c) {
        const Column& column = report.columns[c];
        const QVariant& held = values.value(columnFields[c]);
        QString value = formatValue(held, column.format);
        const double width = columnWidths[c] - mm(2);
        const double left = columnLefts[c] + mm(1);
        const bool figure = showsFigure(column, held);
        double advance = advanceOf(at, c);
        QFont font = rowFont;
        // A figure too wide is drawn in the smaller font printedFont finds for the width, rather
        // than being cut.
        if (figure && advance > width) {
            font = print::printedFont(value, rowFont, &device, width);
            advance = QFontMetricsF(font, &device).horizontalAdvance(value);
        }
        // Wrapping text that overflows is drawn wrapped in the height rowHeight reserved.
        if (!figure && column.wrap && advance > width) {
            painter->drawText(QRectF(left, y + mm(0.7), width, height),
                              int(Qt::AlignLeft | Qt::AlignTop | Qt::TextWordWrap), value);
            continue;
        }
        // Anything else that overflows is elided at the right in the row font.
        if (advance > width) {
            value = metrics.elidedText(value, Qt::ElideRight, width);
            advance = metrics.horizontalAdvance(value);
        }
        const Align align = columnAlign(column.format);
        const double x = align == Align::Left    ? left
                         : align == Align::Right ? left + width - advance
                                                 : left + (width - advance) / 2;
        // On the row's baseline, whatever the figure's size.
        painter->setFont(font);
        painter->drawText(QPointF(x, y + mm(0.7) + metrics.ascent()), value);
    }
    painter->setFont(rowFont);
}

// The row's text field is drawn on a darker band in the heading font, on one line.
void Layout::drawTitle(int at, double height)
{
    const QRectF band(content.left(), y, content.width(), height);
    painter->fillRect(band, QColor(220, 220, 220));
    painter->setPen(QPen(QColor(160, 160, 160), mm(0.1)));
    painter->drawLine(band.bottomLeft(), band.bottomRight());
    painter->setPen(Qt::black);
    painter->setFont(headingFont());
    painter->drawText(band.adjusted(mm(1), 0, -mm(1), 0),
                      int(Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine),
                      data.rows.rows[at][titleTextField].toString());
}

// The first totals row has a rule above it.
void Layout::totalsRow(const TotalsRow& totals, const QStringList& sums, bool first)
{
    const QFont font = headingFont();
    const QFontMetricsF metrics(font, &device);
    const double height = metrics.height() + mm(1.6);
    // A totals row that does not fit goes to a new page and repeats the headings above it.
    if (y + height > bottom && y > top) {
        nextPage();
        headings();
    }
    if (painter) {
        painter->setFont(font);
        painter->setPen(QPen(Qt::black, mm(0.3)));
        if (first)
            painter->drawLine(QPointF(content.left(), y), QPointF(content.right(), y));
        // Only called when some column totals, so this search always stops on a total column.
        qsizetype firstTotal = 0;
        while (!report.columns[firstTotal].total)
            ++firstTotal;
        // The label runs from the left edge up to the first total column. When the first column
        // totals, the label takes the whole width under the sums.
        const double labelRight = firstTotal > 0 ? columnLefts[firstTotal] : content.right();
        painter->drawText(
            QRectF(content.left() + mm(1), y, labelRight - content.left() - mm(2), height),
            int(Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine), totals.label);
        for (qsizetype c = firstTotal; c < report.columns.size(); ++c) {
            if (!report.columns[c].total)
                continue;
            const QRectF room(columnLefts[c] + mm(1), y, columnWidths[c] - mm(2), height);
            // Each sum is drawn in the font printedFont fits to its cell, so a long total shrinks
            // rather than being cut.
            painter->setFont(print::printedFont(sums[c], font, &device, room.width()));
            painter->drawText(
                room,
                int(Qt::AlignRight | Qt::AlignVCenter | Qt::TextSingleLine | Qt::TextDontClip),
                sums[c]);
        }
    }
    y += height;
}

void Layout::table()
{
    headings();
    const int count = int(data.rows.rows.size());
    // With no rows, the template's empty text is drawn once under the headings.
    if (count == 0) {
        const QFont font = fontOf({Align::Left, false, true});
        const double height = QFontMetricsF(font, &device).height() + mm(1.4);
        if (painter) {
            painter->setFont(font);
            painter->drawText(QRectF(content.left() + mm(1), y, content.width() - mm(2), height),
                              int(Qt::AlignLeft | Qt::AlignVCenter), text(report.emptyText));
        }
        y += height;
    }
    for (int at = 0; at < count && !stopped; ++at) {
        const double height = rowHeight(at);
        const bool title = isTitle(at);
        // A title keeps the row under it on its page.
        const double kept = title && at + 1 < count ? height + rowHeight(at + 1) : height;
        // The condition y > top lets a row taller than the room go on a fresh page anyway.
        if (y + kept > bottom && y > top) {
            nextPage();
            headings();
        }
        if (painter && title)
            drawTitle(at, height);
        else if (painter)
            drawRow(at, height);
        y += height;
    }
    const bool anyTotal = std::any_of(report.columns.begin(), report.columns.end(),
                                      [](const Column& c) { return c.total; });
    // Totals rows are drawn only when some column totals.
    for (qsizetype at = 0; anyTotal && at < report.totalsRows.size(); ++at)
        totalsRow(report.totalsRows[at], rowTotals[at], at == 0);
    if (!report.summary.items.isEmpty()) {
        // The summary starts 3 mm under the table and may run onto new pages.
        y += mm(3);
        flow(report.summary);
    }
}

int Layout::run(QPainter* target, int pageCount)
{
    // Each pass starts from page 0. pageCount is 0 while counting and the counted total when
    // painting.
    painter = target;
    pages = pageCount;
    page = 0;
    if (report.detail) {
        row = -1;
        beginPage();
        table();
        endPage();
    } else {
        // Each record from a new page, whose header and footer show that record.
        for (row = 0; row < int(data.rows.rows.size()) && !stopped; ++row) {
            beginPage();
            flow(report.body);
            endPage();
        }
    }
    // Gives the number of pages used, which the painting pass receives as its total.
    return page;
}

} // namespace

int cellsMeasured()
{
    // The total across every report painted since the program started.
    return measuredReportCells;
}

bool paintReport(const ReportTemplate& report, const ReportData& data, QPagedPaintDevice& device,
                 WorkProgress& progress)
{
    // One Layout serves both passes, so the painting pass uses the widths fitted and the heights
    // cached while counting.
    Layout layout(report, data, device, progress);
    const int pages = layout.run(nullptr, 0);
    const print::PageBuffers keptFromPageToPage;
    QPainter painter;
    // A stop while counting returns before the painter begins, so the device receives no page.
    if (layout.wasStopped() || !painter.begin(&device))
        return false;
    painter.setRenderHint(QPainter::Antialiasing);
    layout.run(&painter, pages);
    // True only when the painter ends cleanly and the painting pass was not stopped.
    return painter.end() && !layout.wasStopped();
}

} // namespace platform::report
