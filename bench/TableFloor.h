#pragma once

#include <QFont>
#include <QList>
#include <QMarginsF>
#include <QPageLayout>
#include <QPainter>
#include <QString>
#include <QStringList>

#include <vector>

class QPagedPaintDevice;

namespace bench {

// A column of a table floor: its heading, its share of the width, where its texts stand and
// whether a text too wide for it wraps at its blanks.
struct FloorColumn {
    QString heading = {};
    double weight = 1;
    Qt::Alignment align = Qt::AlignLeft;
    bool wraps = false;
};

// A line of a page's header or footer: a text on the left or centred, and one on the right;
// or a rule across the page.
struct FloorLine {
    QString left = {};
    QString right = {};
    double points = 0; // of the left text; the table's size when 0
    bool bold = false;
    bool centred = false;
    double rightPoints = 0;
    bool rule = false;
};

// What a table floor prints around its rows, as the report's template says.
struct FloorPage {
    QString fontFamily = {};
    double points = 8;
    QMarginsF margins = {};       // millimetres
    QList<FloorLine> header = {}; // a blank millimetre after it
    // The footer's line under a rule; "%1" and "%2" in its texts become the page's number and
    // the number of pages.
    FloorLine footer = {};
    int pages = 0;
};

// A table drawn by Qt alone as the report engine prints one: on each page the header's lines
// and a rule, the grey headings, then the rows (the odd ones shaded, each over a thin rule, a
// text too wide for a wrapping column wrapped, any other on one line), a new page where the next
// row does not fit, and the footer; the same texts in the same fonts at the places the report
// gives them, with the columns at their weights' shares. The page's device must be set up.
class TableFloor {
  public:
    TableFloor(QPagedPaintDevice& device, QList<FloorColumn> columns, FloorPage page);

    void addRow(const QStringList& texts);
    // Ends the table with its totals and summary lines under it.
    void finish(const QList<FloorLine>& lines);

  private:
    double mm(double millimetres) const;
    QFont fontOf(double points, bool bold) const;
    void beginPage();
    void endPage();
    void drawLine(const FloorLine& line);

    QPagedPaintDevice& device;
    QList<FloorColumn> columns;
    FloorPage page;
    QPainter painter;
    QFont rowFont;
    QFont headingFont;
    QRectF content;
    std::vector<double> lefts;
    std::vector<double> widths;
    int pageNumber = 0;
    int rows = 0;
    double top = 0;
    double y = 0;
    double bottom = 0;
};

// The paper a template names, the whole sheet drawable, as the report engine sets it.
QPageLayout wholeSheet(QPageSize::PageSizeId size, QPageLayout::Orientation orientation);

// The pages of a PDF that Qt wrote; a file that cannot be read ends the program.
int pagesOf(const QString& pdf);

} // namespace bench
