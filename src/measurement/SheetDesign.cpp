#include "measurement/SheetDesign.h"

#include "files/MeasurementFile.h"
#include "platform/grid/DataGrid.h"
#include "platform/window/Twips.h"

#include <QPalette>
#include <QToolTip>

namespace measurement {

namespace {

namespace file = files::measurementFile;
using platform::twips;
using platform::grid::GridColumn;

constexpr int designSectionSize = 295;

const QStringList sectionCaptions = {QStringLiteral("DESCRIÇÃO"), QStringLiteral("HISTÓRICO"),
                                     QStringLiteral("ESTA MEDIÇÃO"),
                                     QStringLiteral("SALDO ATUAL / OBSERVAÇÕES")};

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
    design.greyColumns = {file::vcontrato, file::medidov, file::amedirq, file::amedirr,
                          file::medperc,   file::medv,    file::acumulq, file::acumulv,
                          file::saldop,    file::saldoq,  file::saldov};
    return design;
}

SheetDesign percentageDesign()
{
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

} // namespace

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
    struct Design {
        const char* caption;
        QString format;
        int width;
        Holds holds = Holds::Anything;
    };
    const Holds money = Holds::Money;
    const Holds quantity = Holds::Quantity;
    const std::vector<Design> designs = {
        {"Item", {}, 1111},
        {"Código", {}, 1535},
        {"Serviços", {}, sheetDesign(mode).servicesWidth},
        {"Un", {}, 1217},
        {"Pç Unit", currency, 1640, money},
        {"Quant. Contrato", general, 1773, quantity},
        {"Valor Contrato", currency, 2117, money},
        {"Medições anteriores (Q)", general, 1773, quantity},
        {"Medições anteriores (R$)", currency, 2117, money},
        {"A medir (Q)", general, 1773, quantity},
        {"A medir (R$)", currency, 2117, money},
        {"S / N", {}, 1217},
        {"Quantid.", general, 1773, quantity},
        {"%", sheetDesign(mode).shareFormat, 1138},
        {"Valor", currency, 2117, money},
        {"Acumulado (Q)", general, 1852, quantity},
        {"Acumulado (R$)", currency, 2117, money},
        {"% do contrato", QStringLiteral("0.00%"), 1429},
        {"A medir (Q)", general, 1773, quantity},
        {"A medir (R$)", currency, 2117, money},
        {"S/N", {}, 873},
        {"Observações", {}, 2461},
    };
    std::vector<GridColumn> columns;
    for (int column = 0; column < file::columnCount; ++column) {
        const Design& design = designs[column];
        GridColumn shown(QString::fromUtf8(design.caption), file::itemFields().at(column),
                         design.format, design.holds);
        shown.width = twips(design.width);
        if (column == file::sn1 || column == file::sn2)
            shown.presentation = GridColumn::Presentation::CheckBox;
        columns.push_back(std::move(shown));
    }
    return columns;
}

void layOutSheetGrid(platform::grid::DataGrid& grid, SheetMode mode)
{
    grid.setColumns(sheetColumns(mode));
    grid.setSectionCaption(0, sectionCaptions[0]);
    grid.setSectionWeight(0, designSectionSize);
    for (int section = 1; section < file::sectionCount; ++section)
        grid.addSection(sectionCaptions[section], designSectionSize);
    for (int section = 0; section < file::sectionCount; ++section) {
        for (int column = 0; column < file::columnCount; ++column)
            grid.setColumnVisible(column, file::homeSection(column) == section, section);
    }
    grid.setColumnMerged(file::item, true, file::description);
    grid.setColumnMerged(file::servicos, true, file::description);
    grid.setColumnBackColor(file::servicos, QToolTip::palette().color(QPalette::ToolTipBase),
                            file::description);
    for (const int column : sheetDesign(mode).greyColumns)
        grid.setColumnBackColor(column, computedColour, file::homeSection(column));
}

} // namespace measurement
