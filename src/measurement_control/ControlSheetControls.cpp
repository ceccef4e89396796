// The controls of the control sheet window, placed as designed.
#include "measurement_control/ControlSheet.h"

#include "files/ControlFile.h"
#include "measurement_control/AmountFormats.h"
#include "measurement_control/ControlMenuNames.h"
#include "measurement_control/ControlRules.h"
#include "measurement_control/PeriodLayout.h"
#include "platform/binding/FieldBinding.h"
#include "platform/database/DataControl.h"
#include "platform/grid/DataGrid.h"
#include "platform/window/Twips.h"
#include "sheets/ActivityMenus.h"
#include "sheets/SheetMenuNames.h"
#include "shell/ControlKit.h"
#include "shell/TwipsGeometry.h"
#include "shell/WindowKeys.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLineEdit>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScrollArea>
#include <QToolBar>
#include <QToolTip>

namespace measurement_control {

namespace {

namespace file = files::controlFile;
namespace kit = shell::kit;
using platform::grid::DataGrid;
using platform::grid::GridColumn;

// Groups run 0 for the description, 1 to periodCount for the periods, then this one for "S/N" and
// "Observações"; designGroups adds them in that order, so this is the last group.
inline constexpr int notesGroup = file::periodCount + 1;
// Twips, till the groups take their columns' widths.
inline constexpr int designedGridWidth = 50050;

// A column's place in this list is its index in both grids, so the order must match the file::
// column indexes: i and the description columns, then a quantity and a value column per period,
// then the "S/N" check box and the notes.
std::vector<GridColumn> sheetColumns()
{
    using Holds = GridColumn::Holds;
    const QString& money = moneyFormat;
    const QString& quantity = quantityFormat;
    std::vector<GridColumn> columns = {
        {"i", "i"},
        {"Item", "Item"},
        {"Serviços", "Serviços"},
        {"Un", "um"},
        {"$ Unit", "prunit", priceFormat, Holds::Price},
        {"Quant.Total", "totss", quantity, Holds::Quantity},
        {"Valor Total", "QuantTotal", money, Holds::Money},
        {"P/R", "Un"},
    };
    // Twips: the description's seven columns side by side in their group, which is narrowest
    // with all 18 periods shown, each heading whole on one line ("Totais P" under "Serviços");
    // the amounts' columns widen to hold their widest values.
    const int descriptionWidths[] = {600, 1950, 450, 1050, 1200, 1200, 450};
    // Assumes seven columns from item to kind, the n-th width going to column item + n; column i
    // keeps its default width.
    for (int column = file::item; column <= file::kind; ++column)
        columns[column].width = platform::twips(descriptionWidths[column - file::item]);
    // One pair per period, quantity before value, so period k's columns sit at firstPeriod + 2(k -
    // 1) and the one after it, the pairing designGroups divides by two.
    for (int period = 1; period <= file::periodCount; ++period) {
        columns.emplace_back(QStringLiteral("Quant."), file::field(file::quantityColumn(period)),
                             quantity, Holds::Quantity);
        columns.emplace_back(QStringLiteral("Total"), file::field(file::valueColumn(period)), money,
                             Holds::Money);
    }
    // The flag column is drawn as a check box rather than as text.
    GridColumn flag(QStringLiteral("S/N"), QStringLiteral("bolea"));
    flag.presentation = GridColumn::Presentation::CheckBox;
    columns.push_back(flag);
    columns.emplace_back(QStringLiteral("Observações"), QStringLiteral("Observações"));
    return columns;
}

// The 20 column groups as designed: the description, one group per period, the notes; each
// column shown in its own group only.
void designGroups(DataGrid& grid, bool captions)
{
    // Both grids get the same columns and groups so that their columns line up in the scrolling
    // area; with captions false the totals grid's groups stay blank.
    grid.setColumns(sheetColumns());
    const auto caption = [captions](const QString& text) { return captions ? text : QString(); };
    grid.setSectionCaption(0, caption(QStringLiteral("Descrição")));
    // These weights are the designed sizes, before any period layout or group fitting changes
    // them.
    grid.setSectionWeight(0, descriptionGroupSize);
    for (int period = 1; period <= file::periodCount; ++period)
        grid.addSection(caption(QStringLiteral("Mês %1").arg(period)), shownPeriodSize);
    grid.addSection(caption(QStringLiteral("Anotações")), notesGroupSize);
    // Column firstPeriod + 5 gives 5 / 2 + 1 = 3, period 3's value column; column i gives -1,
    // which matches no group, so it is hidden in all of them.
    const auto groupOf = [](int column) {
        if (column >= file::item && column <= file::kind)
            return 0;
        if (column >= file::firstPeriod && column < file::flag)
            return (column - file::firstPeriod) / 2 + 1;
        return column == file::index ? -1 : notesGroup;
    };
    // Every column is set in every group and shown only where groupOf puts it, so no column
    // appears in two groups.
    for (int group = 0; group <= notesGroup; ++group)
        for (int column = 0; column < file::columnCount; ++column)
            grid.setColumnVisible(column, groupOf(column) == group, group);
    grid.setHeadingLines(2);
    grid.setGridLineColor(Qt::darkGray);
}

} // namespace

void ControlSheet::addToolbarButtons()
{
    using sheets::ToolbarButton;
    // Each entry holds the caption with its & letter, the button it stands for, its tool tip and a
    // flag that only Atualizar sets false; Dicas has no tool tip.
    const ToolbarButton buttons[] = {
        {"&Nova", sheets::button::New, "Cria novo arquivo de programação vazio", true},
        {"A&brir", sheets::button::Open, "Abre um arquivo de programação existente", true},
        {"Atuali&zar", sheets::button::Update, "Atualiza as edições nas caixas de texto superiores",
         false},
        {"Or&denar", sheets::button::Sort, "Ordena a planilha pelos itens lançados", true},
        {"&Fechar", sheets::button::Close, "Fecha o formulario", true},
        {"D&icas", sheets::button::Tips, "", true},
    };
    frame.addToolbarButtons(*toolbar, buttons);
    // Runs after frame.addToolbarButtons, so the toolbar already holds the buttons.
    shell::keys::enableMnemonics(toolbar);
}

// Each box is editable and bound through headerControl to a header field, so what is typed goes to
// the file's header; while the unit box reads noUnitChosen, periodLayoutFor shows or hides no
// group.
void ControlSheet::buildTitleBoxes()
{
    const auto comboBox = [this](const char* name, const QString& text, const QString& field,
                                 int left, int top, int width) {
        auto* box = kit::named<QComboBox>(strip, QLatin1String(name));
        box->setEditable(true);
        box->setEditText(text);
        shell::setGeometryTwips(box, left, top, width, 300);
        platform::db::FieldBinding::bind(box, headerControl, field);
        return box;
    };
    // Twips: the title fills the top row; count (10440 to 12540) and unit (from 12600) share the
    // second row, each 300 high.
    titleBox = comboBox("Combo3", initialTitle, file::header::title, 10440, 50, 3735);
    countBox = comboBox("Combo4", noCountChosen, file::header::periods, 10440, 360, 2100);
    unitBox = comboBox("Combo5", noUnitChosen, file::header::periodUnit, 12600, 360, 1575);
}

void ControlSheet::buildGrids()
{
    // Both grids sit at x 0 in one widget that the area moves, so a sideways scroll moves them
    // together; the widget is designedGridWidth + extentBeyondGrids = 50350 twips wide until the
    // groups fit their columns.
    scrollArea = kit::named<QScrollArea>(centralWidget(), QStringLiteral("SSScroll1"));
    shell::setGeometryTwips(scrollArea, 65, 1560, 14175, 6200);
    scrollArea->setFrameShape(QFrame::NoFrame);
    // The widget is 6200 twips high, the same as the area, so only the horizontal bar is needed.
    scrollArea->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    scrolled = new QWidget;
    scrolled->resize(platform::twips(designedGridWidth + extentBeyondGrids), platform::twips(6200));
    scrollArea->setWidget(scrolled);
    // Only the rows grid gets a data control, itemControl; the totals grid below is created
    // without one.
    rowsGrid = kit::dataGrid(scrolled, QStringLiteral("TDBGrid1"), itemControl);
    shell::setGeometryTwips(rowsGrid, 0, 0, designedGridWidth, 5300);
    designGroups(*rowsGrid, true);
    rowsGrid->setRecordSelectors(true);
    totalsGrid = kit::named<DataGrid>(scrolled, QStringLiteral("TDBGrid2"));
    // Top 5350 leaves 50 twips under the 5300-high rows grid; the 545 twips hold its heading line,
    // scroll bar and footer line.
    shell::setGeometryTwips(totalsGrid, 0, 5350, designedGridWidth, 545);
    designGroups(*totalsGrid, false);
    totalsGrid->setRecordSelectors(true);
    totalsGrid->setColumnFooters(true); // the realized totals
}

void ControlSheet::buildTotalsButtons()
{
    totalsButton = kit::button(entryArea, QStringLiteral("SSCommand5"), QStringLiteral("Totalizar"),
                               QStringLiteral("Calcula os totais da planilha e ativa a exibição "
                                              "dos gráficos"));
    // Twips: Totalizar ends at 6840 + 1560 = 8400, and Gráfico starts 120 twips further, at 8520.
    shell::setGeometryTwips(totalsButton, 6840, 240, 1560, 420);
    // Both buttons start disabled, as the sheet opens with no file.
    totalsButton->setEnabled(false);
    chartButton = kit::button(entryArea, QStringLiteral("SSCommand6"), QStringLiteral("Gráfico"),
                              QStringLiteral("Gera gráficos sobre os totais da planilha"));
    shell::setGeometryTwips(chartButton, 8520, 240, 1560, 420);
    chartButton->setEnabled(false);
}

void ControlSheet::buildOptions()
{
    // The whole options area starts disabled; both boxes write to header fields through
    // headerControl.
    optionsArea->setEnabled(false);
    highlightBox = kit::checkBox(optionsArea, QStringLiteral("SSCheck2"),
                                 QStringLiteral("Destacar colunas com fórmulas"),
                                 QStringLiteral("Exibe com destaqueta as colunas múltiplas de 6 "));
    shell::setGeometryTwips(highlightBox, 60, 580, 3600, 300);
    platform::db::FieldBinding::bind(highlightBox, headerControl, file::header::highlight);
    // No member keeps lockBox: connectTitlesAndViews finds it again by the object name "SSCheck3",
    // so that name must not change.
    auto* lockBox = kit::checkBox(optionsArea, QStringLiteral("SSCheck3"),
                                  QStringLiteral("Travar as linhas títulos"));
    shell::setGeometryTwips(lockBox, 60, 920, 2700, 300);
    platform::db::FieldBinding::bind(lockBox, headerControl, file::header::titleLock);
}

void ControlSheet::buildMenus()
{
    // Draft and special-paper entries, both under the activity sheet's Print menu; no extra view
    // items or last menus are added.
    const sheets::MenuEntry printItems[] = {
        {sheets::menu::Print, menu::DraftPrint, "&Imprimir"},
        {sheets::menu::Print, menu::SpecialPaperPrint, "Imprimir em &papel especial"},
    };
    sheets::addActivityMenus(frame, *menuBar(),
                             {.printItems = printItems, .viewItems = {}, .lastMenus = {}});
    // Hidden after addActivityMenus has built the menus, so this sheet shows no Columns entry.
    frame.item(sheets::menu::Columns).setVisible(false);
}

} // namespace measurement_control
