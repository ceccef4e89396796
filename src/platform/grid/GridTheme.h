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
    // A caption bar's palette: `palette` with the caption colours.
    QPalette captionPalette(QPalette palette) const;
};

// The look of one cell, which a row style handler may change before the cell is painted.
struct CellStyle {
    QColor backColor;
    QColor foreColor;
    bool bold = false;
};

} // namespace platform::grid
