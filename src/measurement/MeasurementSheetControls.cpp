// The controls of the measurement sheet window, placed as designed.
#include "measurement/MeasurementSheet.h"

#include "files/MeasurementFile.h"
#include "measurement/MeasurementMenuNames.h"
#include "measurement/SheetDesign.h"
#include "platform/binding/FieldBinding.h"
#include "platform/database/DataControl.h"
#include "platform/grid/DataGrid.h"
#include "sheets/ContractValue.h"
#include "sheets/SheetMenuNames.h"
#include "shell/ControlKit.h"
#include "shell/Theme.h"
#include "shell/TwipsGeometry.h"
#include "shell/WindowKeys.h"

#include <QAction>
#include <QLineEdit>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QToolBar>
#include <QToolTip>

namespace measurement {

namespace {

namespace file = files::measurementFile;
namespace kit = shell::kit;

// The application's tooltip base colour, shared by the tips box and the notes box.
QColor infoBackground()
{
    return QToolTip::palette().color(QPalette::ToolTipBase);
}

} // namespace

void MeasurementSheet::buildStrip()
{
    // The strip is the window-wide band that onToolbarButton plays its transition effect on. It
    // fills its background so that colour shows.
    strip = kit::named<QFrame>(centralWidget(), QStringLiteral("SSTransition1"));
    strip->setAutoFillBackground(true);
    // Geometry is given in twips: a band 675 twips high across the design's width.
    shell::setGeometryTwips(strip, 0, 0, design.width, 675);

    toolbar = kit::named<QToolBar>(strip, QStringLiteral("Toolbar1"));
    toolbar->setToolButtonStyle(Qt::ToolButtonTextOnly);
    shell::setGeometryTwips(toolbar, 60, 75, design.toolbarWidth, 540);
    using sheets::ToolbarButton;
    // Each entry gives the caption, key, tooltip and whether it starts enabled. Update, delete and
    // insert start disabled; the keys "excluir" and "inserir" must match those used in
    // onToolbarButton and enterFileOpenState.
    const ToolbarButton buttons[] = {
        {"&Nova", sheets::button::New, "Cria nova composição de serviços vazia", true},
        {"A&brir", sheets::button::Open, "", true},
        {"A&tualizar", sheets::button::Update, "Salva as edições no banco de dados", false},
        {"Exc&luir", "excluir", "Excluir linha", false},
        {"Inserir", "inserir", "Inserir linha abaixo", false},
        {"&Fechar", sheets::button::Close, "Fecha o formulario", true},
    };
    const ToolbarButton placeholder = {"", "", "", true}; // the percentage sheet's
    const ToolbarButton tipsButton = {"D&icas", sheets::button::Tips, "", true};
    // Buttons appear in the order added: the six above, the design's placeholder if any, then Tips
    // last.
    frame.addToolbarButtons(*toolbar, buttons);
    if (design.placeholderButton)
        frame.addToolbarButtons(*toolbar, {&placeholder, 1});
    frame.addToolbarButtons(*toolbar, {&tipsButton, 1});
    // Mnemonics are enabled only after every button exists, so each ampersand letter in a caption
    // acts as a shortcut.
    shell::keys::enableMnemonics(toolbar);

    // The tips box is read-only and takes no focus, so typing never lands in it.
    tips = kit::named<QPlainTextEdit>(strip, QStringLiteral("Text27"));
    shell::setGeometryTwips(tips, design.tipsLeft, 75, design.tipsWidth, 540);
    tips->setFont(QFont(QStringLiteral("Arial"), 8));
    tips->setReadOnly(true);
    tips->setFocusPolicy(Qt::NoFocus);
    tips->setPlainText(QStringLiteral("Página do dimensionamento dos insumos.\n"));
    shell::setBackColour(*tips, infoBackground());
    // Two hidden boxes in the strip start at "1".
    tipCount = kit::hiddenBox(strip, QStringLiteral("Text4"), QStringLiteral("1"));
    sortState = kit::hiddenBox(strip, QStringLiteral("Text28"), QStringLiteral("1"));
}

void MeasurementSheet::buildHeaderFrame()
{
    headerFrame = kit::named<QFrame>(centralWidget(), QStringLiteral("Frame3"));
    headerFrame->setAutoFillBackground(true);
    // The header frame sits at 720 twips, just below the 675-twip strip.
    shell::setGeometryTwips(headerFrame, design.frameLeft, 720, design.frameWidth, 855);
    using Binding = sheets::HeaderBox::Binding;
    // Lefts and widths are in twips inside the frame; some come from the design per mode. The
    // three date boxes use date binding, and the contract value uses its own binding, made by hand
    // below.
    const sheets::HeaderBox headerTable[] = {
        {.label = " Empreendimento / Serviço",
         .name = "Text42(4)",
         .left = 240,
         .width = 2655,
         .field = file::header::work,
         .bold = true,
         .maxLength = 250,
         .tip = "O nome do empreendimento / projeto."},
        // In the money form the header dialog copies in, also once the row is written.
        {.label = "Valor do contrato",
         .name = "Text41(0)",
         .left = 3000,
         .width = 1815,
         .field = file::header::contractValue,
         .binding = Binding::Own,
         .centred = true,
         .maxLength = 95,
         .tip = "Lançar o valor total do empreendimento / projeto"},
        {.label = "Elaborado por...",
         .name = "Text41(4)",
         .left = 4920,
         .width = 1575,
         .field = file::header::madeBy,
         .maxLength = 95,
         .tip = "Responsável pela elaboração da matriz de responsabilidade"},
        {.label = "Em",
         .name = "Text3",
         .left = 6600,
         .width = 1215,
         .field = file::header::date,
         .binding = Binding::Date,
         .centred = true,
         .tip = "Data da elaboração ou aprovação da matriz"},
        {.label = "Início do projeto",
         .name = "Text84",
         .left = 8280,
         .width = design.startWidth,
         .field = file::header::start,
         .binding = Binding::Date,
         .centred = true,
         .tip = "Data de início do empreendimento / projeto"},
        {.label = "Final do projeto",
         .name = "Text1",
         .left = design.endLeft,
         .width = 1215,
         .field = file::header::end,
         .binding = Binding::Date,
         .centred = true,
         .tip = "Data final do empreendimento / projeto"},
        {.label = "Empresa",
         .name = "Text2",
         .left = design.companyLeft,
         .width = 2415,
         .field = file::header::company,
         .bold = true},
    };
    boxes = frame.addHeaderBoxes(*headerFrame, headerTable, *headerControl);
    // The contract value is bound by hand. The stored text is shown through contractValueForm, and
    // the box's text is written back as it stands.
    QLineEdit* contractValue = &frame.headerBox(QStringLiteral("Text41(0)"));
    platform::db::FieldBinding::bind(
        contractValue, headerControl, file::header::contractValue,
        [contractValue](const QString& text) {
            contractValue->setText(sheets::contractValueForm(text));
        },
        [contractValue] { return contractValue->text(); });
    // The date button sits at 7800, where the Em box ends (6600 + 1215 = 7815).
    dateButton = kit::button(headerFrame, QStringLiteral("SSCommand1"), QStringLiteral("..."));
    shell::setGeometryTwips(dateButton, 7800, 360, 330, 330);
    totalsButton = kit::button(headerFrame, QStringLiteral("SSCommand5"), QStringLiteral("Σ"),
                               QStringLiteral("Calcula os totais da planilha e ativa a exibição "
                                              "dos gráficos"));
    shell::setGeometryTwips(totalsButton, design.totalsLeft, 360, 375, 375);
    // Both buttons stay disabled until enterFileOpenState enables them once a file is open.
    dateButton->setEnabled(false);
    totalsButton->setEnabled(false);
}

void MeasurementSheet::buildGridAndNotes()
{
    // The grid is bound to the item control, so its rows are the file's item table.
    sheetGrid = kit::dataGrid(centralWidget(), QStringLiteral("TDBGrid1"), itemControl);
    // The initial size matches the design; layOutControls resizes it to the window afterwards.
    shell::setGeometryTwips(sheetGrid, 65, 1680, 14175, 7095);
    sheetGrid->setCaption(design.gridCaption);
    sheetGrid->setHeadingLines(3);
    sheetGrid->setColumnFooters(true);
    sheetGrid->setRecordSelectors(true);
    sheetGrid->setAlternatingRowStyle(true);
    sheetGrid->setAllowAddNew(true);
    sheetGrid->setGridLineColor(Qt::darkGray);
    // Rows are styled once the window is first active.
    sheetGrid->setFetchRowStyle(false);
    // The mode decides the grid's sections and columns.
    layOutSheetGrid(*sheetGrid, sheetMode);

    // The notes box is bound to the header's notes field. layOutControls later moves it to 1500
    // twips above the window's bottom and sets it to the grid's width.
    buildNotesBox({60, 8840, 14055, 495}, 8, file::header::notes);
    shell::setBackColour(*notesBox, infoBackground());
}

void MeasurementSheet::buildMenus()
{
    using Entry = sheets::MenuEntry;
    using Kind = Entry::Kind;
    // Each entry names its parent, its own name, its caption and its kind. The names are the keys
    // that frame.item and the command wiring look items up by.
    const Entry menus[] = {
        {"", menu::File, "&Arquivo", Kind::Menu},
        {menu::File, sheets::menu::New, "&Novo", Kind::Item, QKeySequence::New},
        {menu::File, sheets::menu::Open, "&Abrir", Kind::Item, QKeySequence::Open},
        {menu::File, sheets::menu::SaveAs, "&Salvar como..."},
        {menu::File, menu::SaveAsNextPeriod, "Salvar &como...(período seguinte)"},
        {menu::File, menu::Backup, "Backup"},
        {menu::File, "", "", Kind::Separator},
        {menu::File, menu::Printing, "&Imprimir", Kind::Menu},
        {menu::Printing, menu::PrintSimplified, "&Modelo simplificado"},
        {menu::Printing, menu::PrintA4, "&A4 / Leter"},
        {menu::Printing, menu::PrintLegal, "&Ofício"},
        {menu::Printing, sheets::menu::Print, "&Imprimir tabela", Kind::Item, QKeySequence::Print},
        {menu::File, menu::ExcelTransactions, "&Transações com o Excel"},
        {menu::File, sheets::menu::QuickExport, "&Exportação rápida para o Excel"},
        {menu::File, "", "", Kind::Separator},
        {menu::File, sheets::menu::Close, "&Fechar"},

        {"", menu::Edit, "&Editar", Kind::Menu},
        {menu::Edit, menu::Headers, "&Cabeçalhos das planilhas"},
        {menu::Edit, menu::InsertRow, "&Inserir linha"},
        {menu::Edit, menu::DeleteRow, "&Excluir linha"},

        {"", menu::View, "E&xibir", Kind::Menu},
        {menu::View, sheets::menu::Divisions, "&Divisórias", Kind::CheckedItem},
        {menu::View, menu::Sections, "&Seções", Kind::Menu},
        {menu::Sections, menu::DescriptionSection, "&Descrição", Kind::CheckedItem},
        {menu::Sections, menu::HistorySection, "&Histórico", Kind::CheckedItem},
        {menu::Sections, menu::ThisMeasurementSection, "&Esta Medição", Kind::CheckedItem},
        {menu::Sections, menu::BalanceSection, "&Saldo", Kind::CheckedItem},
        {menu::View, sheets::menu::SimplifiedModel, "&Modelo simplificado"},
        {menu::View, sheets::menu::Columns, "&Colunas..."},
        {menu::View, "", "", Kind::Separator},
        {menu::View, sheets::menu::HiddenTitleValues, "&Valores dos títulos ocultos",
         Kind::CheckedItem},
    };
    // The list disabled below is the one enterFileOpenState enables again once a file is bound.
    frame.addMenus(*menuBar(), menus);

    // Before a file is open.
    for (const char* name :
         {sheets::menu::SaveAs, menu::SaveAsNextPeriod, menu::Backup, menu::Printing,
          sheets::menu::QuickExport, menu::Edit, menu::Headers, menu::View})
        frame.item(QLatin1String(name)).setEnabled(false);
}

} // namespace measurement
