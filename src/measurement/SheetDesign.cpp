/*
 * Holds the fixed designs of the two measurement sheets and applies them to a data grid. The
 * percentage design starts from the quantity design and changes its names and sizes, and swaps the
 * one grey column whose role changes. sheetColumns turns a design into grid columns, and
 * layOutSheetGrid spreads them over four sections. shareSheetGridWidth later fits those sections
 * across the grid's width, and giveDesignShares restores the equal design shares. Both of these
 * first check the sections and leave a grid alone once a section command has reshaped it.
 */
#include "measurement/SheetDesign.h"

#include "files/MeasurementFile.h"
#include "platform/grid/DataGrid.h"
#include "platform/window/Twips.h"
#include "sheets/SectionFit.h"

#include <QLayout>
#include <QPalette>
#include <QToolTip>

#include <algorithm>

namespace measurement {

namespace {

namespace file = files::measurementFile;
using platform::twips;
using platform::grid::GridColumn;

// Each section starts with this share. A later section that holds it without an exact width counts
// as untouched by a section command.
constexpr int designSectionSize = 295;
// The least the services' text keeps while the sections take their figures.
constexpr int leastServicesWidth = 1800;

// The four section captions, in section order.
const QStringList sectionCaptions = {QStringLiteral("DESCRIÇÃO"), QStringLiteral("HISTÓRICO"),
                                     QStringLiteral("ESTA MEDIÇÃO"),
                                     QStringLiteral("SALDO ATUAL / OBSERVAÇÕES")};

// The quantity design, which is also the base that the percentage design edits.
SheetDesign quantityDesign()
{
    SheetDesign design;
    design.name = QStringLiteral("medicao");
    design.caption = QStringLiteral(" Medição dos serviços (Q)");
    design.gridCaption = QStringLiteral("MEDIÇÃO DOS SERVIÇOS (QUANTITATIVOS)");
    design.captionPrefix = QStringLiteral("Medição: ");
    design.openTitle = QStringLiteral(" Abrir Medição");
    design.chooserName = QStringLiteral("exib");
    design.shareFormat = QStringLiteral("0.00%");
    design.width = 14310;
    design.toolbarWidth = 7305;
    design.tipsLeft = 7560;
    design.tipsWidth = 5655;
    design.frameLeft = 65;
    design.frameWidth = 14175;
    design.frameShrink = 0;
    design.tipsMargin = 600;
    design.startWidth = 1335;
    design.endLeft = 9720;
    design.companyLeft = 11520;
    design.totalsLeft = 11040;
    design.servicesWidth = 4022;
    design.placeholderButton = false;
    // Exactly the cells the quantity formulas write; the share medperc follows there from medq.
    design.greyColumns = {file::vcontrato, file::medidov, file::amedirq, file::amedirr,
                          file::medperc,   file::medv,    file::acumulq, file::acumulv,
                          file::saldop,    file::saldoq,  file::saldov};
    return design;
}

SheetDesign percentageDesign()
{
    // The copy keeps every field not reset below, including the grey list before its one swap.
    SheetDesign design = quantityDesign();
    design.name = QStringLiteral("medicaoperc");
    design.caption = QStringLiteral(" Medição dos serviços (Percentuais)");
    design.gridCaption = QStringLiteral("MEDIÇÃO DOS SERVIÇOS (PERCENTUAIS)");
    design.captionPrefix = QStringLiteral("Medição(P): ");
    design.openTitle = QStringLiteral(" Abrir Medição (percentuais)");
    design.chooserName = QStringLiteral("exib2");
    design.shareFormat = QStringLiteral("0%");
    design.width = 14370;
    design.toolbarWidth = 7665;
    design.tipsLeft = 7800;
    design.tipsWidth = 5415;
    design.frameLeft = 100;
    design.frameWidth = 14055;
    design.frameShrink = 50;
    design.tipsMargin = 500;
    design.startWidth = 1215;
    design.endLeft = 9600;
    design.companyLeft = 11400;
    design.totalsLeft = 10920;
    design.servicesWidth = 4710;
    design.placeholderButton = true;
    // Here the share is typed and the quantity computed.
    std::replace(design.greyColumns.begin(), design.greyColumns.end(), int(file::medperc),
                 int(file::medq));
    return design;
}

// A quantity the row formulas compute, or carried from one computed so (the previous measurements
// of the percentage sheet), shows three decimals at most, as quantities are typed: a share of a
// contract quantity (7236,0185625) would otherwise take a column twice as wide. The file keeps
// every decimal.
const QString derivedQuantityFormat = QStringLiteral("0.###");

// On the percentage sheet medq and acumulq are grey, so both take the short format, and so does
// medidoq, which is carried from an accumulated quantity computed from a share. qcontrato is typed
// and keeps the general format in both modes.
bool showsDerivedQuantity(SheetMode mode, int column)
{
    const std::vector<int>& computed = sheetDesign(mode).greyColumns;
    return std::find(computed.begin(), computed.end(), column) != computed.end() ||
           (mode == SheetMode::Percentage && column == file::medidoq);
}

// The sections as the design lays them out, or as sharing the width left them: all four shown,
// the first taking what the others leave. A section command gives them shares of its own.
bool sectionsAsLaidOut(const platform::grid::DataGrid& grid)
{
    // Any count other than four sections, or a first section with no share or with an exact width,
    // means a command has changed the layout.
    if (grid.sectionCount() != file::sectionCount || grid.sectionWeight(file::description) <= 0 ||
        grid.isSectionExact(file::description))
        return false;
    for (int section = file::history; section < file::sectionCount; ++section) {
        // A later section passes if it has an exact width from an earlier sharing, or still holds
        // the design share without one.
        const bool designed =
            !grid.isSectionExact(section) && grid.sectionWeight(section) == designSectionSize;
        if (grid.sectionWeight(section) <= 0 || !(grid.isSectionExact(section) || designed))
            return false;
    }
    return true;
}

} // namespace

// Built once on first use; the returned reference stays valid afterwards.
const SheetDesign& sheetDesign(SheetMode mode)
{
    static const SheetDesign quantity = quantityDesign();
    static const SheetDesign percentage = percentageDesign();
    return mode == SheetMode::Quantity ? quantity : percentage;
}

std::vector<GridColumn> sheetColumns(SheetMode mode)
{
    using Holds = GridColumn::Holds;
    const QString general = QStringLiteral("General Number");
    const QString currency = QStringLiteral("Currency");
    // Widths are in twips, and the loop converts them to the grid's units.
    struct Design {
        const char* caption;
        QString format;
        int width;
        Holds holds = Holds::Anything;
    };
    const Holds money = Holds::Money;
    const Holds quantity = Holds::Quantity;
    const Holds share = Holds::Share;
    // The number columns take the width their figures and headings need once the grid has its
    // font; the short text columns are narrower than the window's first design had them, so
    // that every column can show whole beside the services on a wide screen.
    const std::vector<Design> designs = {
        {"Item", {}, 750},
        {"Código", {}, 960},
        {"Serviços", {}, sheetDesign(mode).servicesWidth},
        {"Un", {}, 600},
        {"Pç Unit", QStringLiteral("R$ #,##0.00##"), 1640, Holds::Price},
        {"Quant. Contrato", general, 1773, quantity},
        {"Valor Contrato", currency, 2117, money},
        {"Medições anteriores (Q)", general, 1773, quantity},
        {"Medições anteriores (R$)", currency, 2117, money},
        {"A medir (Q)", general, 1773, quantity},
        {"A medir (R$)", currency, 2117, money},
        {"S / N", {}, 600},
        {"Quantid.", general, 1773, quantity},
        {"%", sheetDesign(mode).shareFormat, 1138, share},
        {"Valor", currency, 2117, money},
        {"Acumulado (Q)", general, 1852, quantity},
        {"Acumulado (R$)", currency, 2117, money},
        {"% do contrato", QStringLiteral("0.00%"), 1429, share},
        {"A medir (Q)", general, 1773, quantity},
        {"A medir (R$)", currency, 2117, money},
        {"S/N", {}, 600},
        {"Observações", {}, 1290},
    };
    std::vector<GridColumn> columns;
    // designs is indexed by file column, so it must list every column of the file in file order.
    for (int column = 0; column < file::columnCount; ++column) {
        const Design& design = designs[column];
        // Only quantity columns take the derived format; a grey money column keeps its currency
        // format.
        const bool derived = design.holds == quantity && showsDerivedQuantity(mode, column);
        GridColumn shown(QString::fromUtf8(design.caption), file::itemFields().at(column),
                         derived ? derivedQuantityFormat : design.format, design.holds);
        shown.width = twips(design.width);
        shown.contractFigures = true;
        // The two S/N columns show as check boxes.
        if (column == file::sn1 || column == file::sn2)
            shown.presentation = GridColumn::Presentation::CheckBox;
        columns.push_back(std::move(shown));
    }
    return columns;
}

void layOutSheetGrid(platform::grid::DataGrid& grid, SheetMode mode)
{
    // Section 0 already exists, so it is renamed and given its share rather than added.
    grid.setColumns(sheetColumns(mode));
    grid.setSectionCaption(0, sectionCaptions[0]);
    grid.setSectionWeight(0, designSectionSize);
    for (int section = 1; section < file::sectionCount; ++section)
        grid.addSection(sectionCaptions[section], designSectionSize);
    // Each column shows only in its home section and is hidden in the other three.
    for (int section = 0; section < file::sectionCount; ++section) {
        for (int column = 0; column < file::columnCount; ++column)
            grid.setColumnVisible(column, file::homeSection(column) == section, section);
    }
    grid.setColumnMerged(file::item, true, file::description);
    grid.setColumnMerged(file::servicos, true, file::description);
    // The services take the tooltip background in the description section, which sets them apart
    // from the grey computed cells.
    grid.setColumnBackColor(file::servicos, QToolTip::palette().color(QPalette::ToolTipBase),
                            file::description);
    // Grey is set only in the column's home section, the one where it shows.
    for (const int column : sheetDesign(mode).greyColumns)
        grid.setColumnBackColor(column, computedColour, file::homeSection(column));
}

bool shareSheetGridWidth(platform::grid::DataGrid& grid)
{
    if (!sectionsAsLaidOut(grid))
        return false;
    std::vector<sheets::SectionRoom> rooms;
    std::vector<std::vector<int>> shownColumns(file::sectionCount);
    for (int section = 0; section < file::sectionCount; ++section) {
        // Per section: the least width is the caption's, then the frame, then the widths of its
        // visible columns in order.
        sheets::SectionRoom room;
        room.least = grid.sectionCaptionWidth(section);
        room.frame = grid.sectionFrame(section);
        for (int column = 0; column < file::columnCount; ++column) {
            if (!grid.isColumnVisible(column, section))
                continue;
            // The services column is the one that stretches, recorded by its place among the
            // description section's shown columns.
            if (column == file::servicos && section == file::description)
                room.stretching = int(room.columns.size());
            room.columns.push_back(grid.columnWidth(column, section));
            shownColumns[section].push_back(column);
        }
        rooms.push_back(std::move(room));
    }
    // The result gives the services' width, for each section an optional column that takes the
    // leftover width, and every section's width.
    const sheets::SharedWidths shared =
        sheets::shareByWholeColumns(rooms, grid.contentsRect().width(), twips(leastServicesWidth));
    grid.setColumnWidth(file::servicos, shared.stretched, file::description);
    for (int section = 0; section < file::sectionCount; ++section) {
        // A negative index means no column of that section takes leftover width.
        if (const int filled = shared.filledColumn[section]; filled >= 0) {
            const int column = shownColumns[section][filled];
            grid.setColumnWidth(column, grid.columnWidth(column, section) + shared.filling[section],
                                section);
        }
    }
    // The first section keeps a share, so it takes whatever the exact later sections leave, which
    // sectionsAsLaidOut accepts on the next call.
    grid.setSectionWeight(file::description, shared.sections[file::description]);
    for (int section = file::history; section < file::sectionCount; ++section)
        grid.setSectionExactWidth(section, shared.sections[section]);
    // The sections side by side at once: an exact width takes effect as it is set, the first
    // section's share only as the grid lays them out, and till then they would overlap.
    grid.layout()->activate();
    return true;
}

void giveDesignShares(platform::grid::DataGrid& grid)
{
    if (!sectionsAsLaidOut(grid))
        return;
    // Gives all four sections the design share back, as layOutSheetGrid first set it.
    for (int section = 0; section < file::sectionCount; ++section)
        grid.setSectionWeight(section, designSectionSize);
}

} // namespace measurement
