#pragma once

#include "measurement/SheetMode.h"
#include "platform/grid/GridColumn.h"

#include <QColor>
#include <QString>

#include <vector>

namespace platform::grid {
class DataGrid;
}

// What the quantity and the percentage sheets look like, one design with the points where the
// two differ. Places and sizes in twips.
namespace measurement {

struct SheetDesign {
    QString name;          // the window's given name
    QString caption;       // before a file is open
    QString gridCaption;   // of TDBGrid1
    QString captionPrefix; // then followed by the open file's path
    QString openTitle;     // of the open dialog
    QString chooserName;   // the column chooser of this sheet
    QString shareFormat;   // of column "%"
    int width;             // the window's first width
    int toolbarWidth;
    int tipsLeft;
    int tipsWidth;
    int frameLeft;
    int frameWidth;
    int frameShrink;              // Frame3 is this much narrower than the grid
    int tipsMargin;               // Text27 leaves this much beside the toolbar
    int startWidth;               // Text84 ("Início do projeto")
    int endLeft;                  // Text1 ("Final do projeto")
    int companyLeft;              // Text2 ("Empresa")
    int totalsLeft;               // SSCommand5
    int servicesWidth;            // column "Serviços" at load
    bool placeholderButton;       // an empty toolbar button between "&Fechar" and "Dicas"
    std::vector<int> greyColumns; // the columns the row formulas fill, grey in their sections
};

const SheetDesign& sheetDesign(SheetMode mode);

// Computed columns' back colour, and the window's before the theme.
inline const QColor computedColour(224, 224, 224);

// The 22 columns of the sheet grid, bound to the fields of med in column order.
std::vector<platform::grid::GridColumn> sheetColumns(SheetMode mode);

// The design's sections and columns: four sections of equal size, each column shown only in its
// home section, merging of "Item" and "Serviços" in the first, the computed columns grey.
void layOutSheetGrid(platform::grid::DataGrid& grid, SheetMode mode);

// While the sections are as the design lays them out, shares the grid's width among them so
// that each shows whole columns, its figures first, and "Serviços" takes the rest; false, changing
// nothing, once a section command has given them shares of their own.
bool shareSheetGridWidth(platform::grid::DataGrid& grid);
// The design's equal shares back, where the width was shared so, for a section command to
// change.
void giveDesignShares(platform::grid::DataGrid& grid);

} // namespace measurement
