#pragma once

#include <QColor>
#include <QPalette>

namespace platform::grid {

// The colours and display settings that a colour theme gives a grid.
struct GridTheme {
    QColor captionBackColor;
    QColor captionForeColor;
    bool captionBold = false;
    QColor headBackColor; // column headings and record selectors
    QColor headForeColor;
    QColor footerBackColor;
    QColor footerForeColor;
    QColor evenRowBackColor; // rows 0, 2, 4...; every row when rows do not alternate
    QColor oddRowBackColor;
    QColor foreColor;
    QColor highlightBackColor; // the current row
    QColor highlightForeColor;
    QColor deadAreaBackColor; // where no row or column is
    QColor gridLineColor;
    bool alternatingRows = false;
    bool cellTips = false; // a tip with the whole text of a cell whose text is cut

    static GridTheme fromPalette(const QPalette& palette);
    // The back colour of the current row: the highlight where it stands apart from the rows'
    // colours, otherwise the highlight shaded towards black (white, if it is dark) until it does.
    // The colour styles give the highlight the even rows' colour, and the current row must show
    // by its colour as well as by its marker.
    QColor currentRowBackColor() const;
    // The text colour of the current row: the highlight's own where it reads on the current row's
    // back colour, otherwise the rows' text colour (see readableOn).
    QColor currentRowForeColor() const;
    // A caption bar's palette: `palette` with the caption colours.
    QPalette captionPalette(QPalette palette) const;
};

// How far apart two colours are in brightness: the ratio of their relative luminances, each
// plus 0.05, the lighter over the darker, as in the Web Content Accessibility Guidelines. It goes
// from 1 (the same brightness) to 21 (black and white).
double contrastRatio(const QColor& first, const QColor& second);

// The least contrast at which text and lines read on their background; the guidelines ask as
// much of large text and of the parts of a control.
inline constexpr double readableContrast = 3.0;

// The least contrast at which a row's colour stands apart from its neighbours' at a glance.
inline constexpr double distinctRowContrast = 1.25;

// A colour for text or lines on `back`: `preferred` when it reads there, otherwise `fallback`
// when that does, otherwise black or white, whichever stands out more.
QColor readableOn(const QColor& back, const QColor& preferred, const QColor& fallback);

// How a grid marks its current cell (the numbers are the grid's style codes): a solid border
// around it on the highlighted row, the resting look; only the cell highlighted, while it is
// dragged from; no mark, while something is dragged over the grid.
enum class MarqueeStyle { SolidCellBorder = 1, HighlightCell = 2, NoMarquee = 5 };

// The look of one cell, which a row style handler may change before the cell is painted.
struct CellStyle {
    QColor backColor;
    QColor foreColor;
    bool bold = false;
};

} // namespace platform::grid
