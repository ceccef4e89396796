// The controls of the programming sheet window, placed as designed.
#include "programming/ProgrammingSheet.h"

#include "files/ProgrammingFile.h"
#include "platform/binding/FieldBinding.h"
#include "platform/database/DataControl.h"
#include "platform/grid/DataGrid.h"
#include "platform/window/Twips.h"
#include "programming/ColumnCaptions.h"
#include "programming/ProgrammingMenuNames.h"
#include "sheets/ActivityMenus.h"
#include "sheets/SheetMenuNames.h"
#include "shell/ControlKit.h"
#include "shell/Theme.h"
#include "shell/TwipsGeometry.h"
#include "shell/WindowKeys.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QMap>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QToolBar>
#include <QToolTip>

namespace programming {

namespace {

namespace file = files::programmingFile;
namespace kit = shell::kit;
using platform::grid::GridColumn;

// The platform's tool tip background colour; the notes box and the "Serviços" column both use it.
QColor infoBackground()
{
    return QToolTip::palette().color(QPalette::ToolTipBase);
}

// Twips: the short texts' columns as narrow as their headings and values, so that the figures
// of both weeks show beside the services; the sums take the width a real contract's quantities
// need once the grid has its font.
const QMap<int, int> shortTextWidths = {
    {file::item, 750}, {file::unit, 600}, {file::kind, 600}, {file::flag, 600}};

// Each column takes the caption and field at its own index, so both lists need at least
// columnCount entries.
std::vector<GridColumn> sheetColumns()
{
    std::vector<GridColumn> columns;
    for (int column = 0; column < file::columnCount; ++column) {
        GridColumn shown(columnCaptions().at(column), file::itemFields().at(column));
        if (column == file::flag)
            shown.presentation = GridColumn::Presentation::CheckBox;
        // Both sums hold contract quantities, the days hold figures, and every other column holds
        // Anything, which shareServiceWidth treats as text that does not widen.
        if (column == file::serviceTotal || column == file::daySum) {
            shown.holds = GridColumn::Holds::Quantity;
            shown.contractFigures = true;
        }
        // The sum reads as the days are typed: "1.250" beside days of "1.250".
        if (column == file::daySum)
            shown.numberFormat = QStringLiteral("#,##0.###");
        if (column >= file::firstDay && column <= file::lastDay)
            shown.holds = GridColumn::Holds::Figures;
        // These columns get their twips width in pixels here; the rest keep GridColumn's default.
        if (shortTextWidths.contains(column))
            shown.width = platform::twips(shortTextWidths.value(column));
        columns.push_back(std::move(shown));
    }
    return columns;
}

} // namespace

// The opening buttons and the working buttons form two groups, each after a separator. Mnemonics
// are enabled once all buttons exist.
void ProgrammingSheet::addToolbarButtons()
{
    using sheets::ToolbarButton;
    const ToolbarButton opening[] = {
        {"&Nova", sheets::button::New, "Cria novo arquivo de programação vazio", true},
        {"A&brir", sheets::button::Open, "Abre um arquivo de programação existente", true},
    };
    // "Atualizar" is the only entry given false, and onActivated disables it again.
    const ToolbarButton working[] = {
        {"Atuali&zar", sheets::button::Update, "Atualiza as edições nas caixas de texto superiores",
         false},
        {"Or&denar", sheets::button::Sort, "Ordena a planilha pelos itens lançados", true},
        {"&Fechar", sheets::button::Close, "Fecha o formulario", true},
        {"", "", "", true},
        {"D&icas", sheets::button::Tips, "", true},
    };
    toolbar->addSeparator();
    frame.addToolbarButtons(*toolbar, opening);
    toolbar->addSeparator();
    frame.addToolbarButtons(*toolbar, working);
    shell::keys::enableMnemonics(toolbar);
}

void ProgrammingSheet::buildGrid()
{
    // The grid is bound to the item control, so it shows the item table's rows.
    sheetGrid = kit::dataGrid(centralWidget(), QStringLiteral("TDBGrid1"), itemControl);
    shell::setGeometryTwips(sheetGrid, 60, 1600, 14175, 6015);
    sheetGrid->setColumns(sheetColumns());
    // The single section is 0, the one shareServiceWidth measures and the chooser and title
    // options refer to.
    sheetGrid->setSectionCaption(0, QStringLiteral("PROGRAMAÇÃO QUINZENAL"));
    sheetGrid->setHeadingLines(2);
    sheetGrid->setRecordSelectors(true);
    sheetGrid->setGridLineColor(Qt::darkGray);
    // The index column starts hidden; the column-resize handler hides it again each time.
    sheetGrid->setColumnVisible(file::index, false);
    shell::setBackColour(*notesBox, infoBackground());
}

void ProgrammingSheet::buildOptions()
{
    namespace header = file::header;
    // Each check box is bound to a header field, so its state follows the header row.
    // connectTitlesAndViews finds SSCheck1 to SSCheck3 by these names.
    const struct {
        const char* name;
        const char* caption;
        const QString& field;
        int left;
        int top;
        int width;
        const char* tip;
    } checks[] = {
        {"SSCheck1", "Dest. sábados", header::saturdays, 30, 580, 1650, ""},
        {"SSCheck2", "Dest. domingos", header::sundays, 1695, 580, 1905, ""},
        {"SSCheck3", "Trava as linhas títulos", header::titleLock, 60, 920, 2580,
         "Trava as linhas dos títulos (com '_ ' ou '-' na coluna 'P/R'"},
    };
    for (const auto& check : checks) {
        QCheckBox* box =
            kit::checkBox(optionsArea, QLatin1String(check.name), QString::fromUtf8(check.caption),
                          QString::fromUtf8(check.tip));
        shell::setGeometryTwips(box, check.left, check.top, check.width, 300);
        platform::db::FieldBinding::bind(box, headerControl, check.field);
    }
}

void ProgrammingSheet::buildMenus()
{
    using Kind = sheets::MenuEntry::Kind;
    // Each entry names its parent menu first; the period items are checked items under "Períodos".
    const sheets::MenuEntry printItems[] = {
        {sheets::menu::Print, menu::FortnightPrint, "&Programação quinzenal"},
        {sheets::menu::Print, menu::WeekPrint, "Programação &semanal"},
    };
    const sheets::MenuEntry viewItems[] = {
        {sheets::menu::View, menu::Periods, "&Períodos", Kind::Menu},
        {menu::Periods, menu::Fortnight, "&Quinzenal", Kind::CheckedItem},
        {menu::Periods, menu::Week, "&Semanal", Kind::CheckedItem},
    };
    const sheets::MenuEntry lastMenus[] = {{"", menu::Flowchart, "Fl&uxograma"}};
    sheets::addActivityMenus(
        frame, *menuBar(),
        {.printItems = printItems, .viewItems = viewItems, .lastMenus = lastMenus});
    // The weekly view starts unchecked.
    frame.item(menu::Week).setChecked(false);
    frame.item(sheets::menu::Edit).setEnabled(false); // until a file is open
}

} // namespace programming
