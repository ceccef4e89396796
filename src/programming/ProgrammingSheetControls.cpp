// The controls of the programming sheet window, placed as designed.
#include "programming/ProgrammingSheet.h"

#include "files/ProgrammingFile.h"
#include "platform/binding/FieldBinding.h"
#include "platform/database/DataControl.h"
#include "platform/grid/DataGrid.h"
#include "sheets/ActivityEntryArea.h"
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

QColor infoBackground()
{
    return QToolTip::palette().color(QPalette::ToolTipBase);
}

std::vector<GridColumn> sheetColumns()
{
    const QStringList captions = {"i",
                                  "Item",
                                  "Serviços",
                                  "Un",
                                  "Total dos serviços",
                                  "Soma",
                                  "P/R",
                                  "Seg",
                                  "Ter",
                                  "Qua",
                                  "Qui",
                                  "Sex",
                                  "Sáb",
                                  "Dom",
                                  "Seg",
                                  "Ter",
                                  "Qua",
                                  "Qui",
                                  "Sex",
                                  "Sab",
                                  "Dom",
                                  "Conclusão contrato",
                                  "S/N",
                                  "Observações"};
    std::vector<GridColumn> columns;
    for (int column = 0; column < file::columnCount; ++column) {
        GridColumn shown(captions.at(column), file::itemFields().at(column));
        if (column == file::flag)
            shown.presentation = GridColumn::Presentation::CheckBox;
        columns.push_back(std::move(shown));
    }
    return columns;
}

} // namespace

void ProgrammingSheet::buildStrip()
{
    strip = kit::named<QFrame>(centralWidget(), QStringLiteral("SSTransition1"));
    strip->setAutoFillBackground(true);
    shell::setGeometryTwips(strip, 0, 0, 14325, 675);

    toolbar = kit::named<QToolBar>(strip, QStringLiteral("Toolbar1"));
    toolbar->setToolButtonStyle(Qt::ToolButtonTextOnly);
    shell::setGeometryTwips(toolbar, 75, 90, 7320, 540);
    using sheets::ToolbarButton;
    const ToolbarButton opening[] = {
        {"&Nova", "nova", "Cria novo arquivo de programação vazio", true},
        {"A&brir", "abrir", "Abre um arquivo de programação existente", true},
    };
    const ToolbarButton working[] = {
        {"Atualizar", "atualizar", "Atualiza as edições nas caixas de texto superiores", false},
        {"Ordenar", "ordenar", "Ordena a planilha pelos itens lançados", true},
        {"&Fechar", "fechar", "Fecha o formulario", true},
        {"", "", "", true},
        {"Dicas", "dicas", "", true},
    };
    toolbar->addSeparator();
    frame.addToolbarButtons(*toolbar, opening);
    toolbar->addSeparator();
    frame.addToolbarButtons(*toolbar, working);
    shell::keys::enableMnemonics(toolbar);

    tips = kit::named<QPlainTextEdit>(strip, QStringLiteral("Text27"));
    shell::setGeometryTwips(tips, 7560, 75, 6015, 540);
    tips->setFont(QFont(QStringLiteral("Arial"), 9));
    tips->setReadOnly(true);
    tips->setFocusPolicy(Qt::NoFocus);
    tips->setPlainText(QStringLiteral("Página do dimensionamento dos insumos.\n"));
    tipCount = kit::hiddenBox(strip, QStringLiteral("Text4"), QStringLiteral("1"));
    sortState = kit::hiddenBox(strip, QStringLiteral("Text28"), QStringLiteral("1"));
}

void ProgrammingSheet::buildHeaderFrame()
{
    headerFrame = kit::named<QFrame>(centralWidget(), QStringLiteral("Frame3"));
    headerFrame->setAutoFillBackground(true);
    shell::setGeometryTwips(headerFrame, 90, 690, 14175, 825);
    using Binding = sheets::HeaderBox::Binding;
    namespace header = file::header;
    const sheets::HeaderBox headerTable[] = {
        {" Empreendimento / Serviço", "Text42(4)", 120, 3900, header::work, Binding::Text, true,
         false, 250, "O nome do empreendimento / projeto."},
        {"Programação Nº", "Text41(0)", 4080, 1500, header::number, Binding::Text, false, true, 95,
         "Número da programação"},
        {"Elaborado por...", "Text41(4)", 5640, 2400, header::madeBy, Binding::Text, false, false,
         95, "Responsável pela elaboração"},
        {"Em", "Text3", 8100, 1300, header::date, Binding::Date, false, true, 0,
         "Data da elaboração"},
        {"Período", "Text84", 9840, 1800, header::period, Binding::Text, false, true, 0,
         "Período programado"},
        {"Empresa", "Text2", 11700, 2400, header::company, Binding::Text, true, false, 0,
         "Nome da empresa"},
    };
    boxes = frame.addHeaderBoxes(*headerFrame, headerTable, *headerControl);
    // The date picker and the header dialog write the date; the box only shows it.
    frame.headerBox(QStringLiteral("Text3")).setReadOnly(true);
    dateButton = kit::button(headerFrame, QStringLiteral("SSCommand1"), QStringLiteral("..."),
                             QStringLiteral("Lança a data na caixa de textos"));
    shell::setGeometryTwips(dateButton, 9420, 360, 330, 375);
    dateButton->setEnabled(false);
}

void ProgrammingSheet::buildGrid()
{
    sheetGrid = kit::dataGrid(centralWidget(), QStringLiteral("TDBGrid1"), itemControl);
    shell::setGeometryTwips(sheetGrid, 60, 1600, 14175, 6015);
    sheetGrid->setColumns(sheetColumns());
    sheetGrid->setSectionCaption(0, QStringLiteral("PROGRAMAÇÃO QUINZENAL"));
    sheetGrid->setHeadingLines(2);
    sheetGrid->setRecordSelectors(true);
    sheetGrid->setGridLineColor(Qt::darkGray);
    sheetGrid->setColumnVisible(file::index, false);

    notesBox = kit::named<QPlainTextEdit>(centralWidget(), QStringLiteral("Text5"));
    shell::setGeometryTwips(notesBox, 120, 7680, 14055, 495);
    notesBox->setFont(QFont(QStringLiteral("Verdana"), 9));
    notesBox->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    shell::setBackColour(*notesBox, infoBackground());
    platform::db::FieldBinding::bind(notesBox, headerControl, file::header::notes);
}

void ProgrammingSheet::buildEntryArea()
{
    const sheets::ActivityEntryArea area =
        sheets::buildActivityEntryArea(centralWidget(), frame, itemControl);
    entryArea = area.frame;
    shell::setGeometryTwips(entryArea, 120, 8280, 10335, 1335);
    rowToolbar = area.toolbar;
    rowBoxes = area.rowBoxes;
    entryBoxes = area.entryBoxes;
}

void ProgrammingSheet::buildOptionsArea()
{
    optionsArea =
        kit::frame(centralWidget(), QStringLiteral("Frame2"), QStringLiteral("  Opções  "));
    shell::setGeometryTwips(optionsArea, 10560, 8280, 3615, 1335);
    // The mode button on a row of its own, the row-height buttons beside the title lock.
    modeButton = kit::button(optionsArea, QStringLiteral("SSCommand2"),
                             QStringLiteral("&Editar títulos diretamente na planilha"));
    shell::setGeometryTwips(modeButton, 30, 200, 3570, 345);
    modeButton->setEnabled(false);
    auto* taller = kit::button(optionsArea, QStringLiteral("SSCommand3"), QStringLiteral("+"));
    auto* shorter = kit::button(optionsArea, QStringLiteral("SSCommand4"), QStringLiteral("-"));
    shell::setGeometryTwips(taller, 2700, 920, 390, 300);
    shell::setGeometryTwips(shorter, 3120, 920, 390, 300);
    namespace header = file::header;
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
    using Entry = sheets::MenuEntry;
    using Kind = Entry::Kind;
    const Entry menus[] = {
        {"", "mnuarq", "&Arquivo", Kind::Menu},
        {"mnuarq", "mnunovo", "&Novo", Kind::Item, QKeySequence::New},
        {"mnuarq", "mnuabr", "&Abrir", Kind::Item, QKeySequence::Open},
        {"mnuarq", "mnusalvarcomo", "&Salvar como..."},
        {"mnuarq", "mnuimprimir", "&Imprimir", Kind::Menu},
        {"mnuimprimir", "mnuquinzenalimp", "&Programação quinzenal"},
        {"mnuimprimir", "mnusemanalimp", "Programação &semanal"},
        {"mnuarq", "mnuexcel", "&Exportar para o Excel"},
        {"mnuarq", "mnufechar", "&Fechar"},

        {"", "mnuedit", "&Editar", Kind::Menu},
        {"mnuedit", "mnucabecalho", "&Cabeçalho da planilha"},

        {"", "mnuvis", "&Exibir", Kind::Menu},
        {"mnuvis", "mnucolunas", "&Colunas..."},
        {"mnuvis", "mnuperiodos", "&Períodos", Kind::Menu},
        {"mnuperiodos", "mnuquinzena", "&Quinzenal", Kind::CheckedItem},
        {"mnuperiodos", "mnusemana", "&Semanal", Kind::CheckedItem},
        {"mnuvis", "mnuatividades", "Por &atividades", Kind::Menu},
        {"mnuatividades", "mnuprevistas", "Somente &previstas"},
        {"mnuatividades", "mnurealizadas", "Somente &realizadas"},
        {"mnuatividades", "mnutodas", "&Todas"},

        {"", "flugr", "&Fluxograma", Kind::Menu},
    };
    frame.addMenus(*menuBar(), menus);
    frame.item(QStringLiteral("mnusemana")).setChecked(false);
    // Before a file is open.
    for (const char* name :
         {"mnusalvarcomo", "mnuimprimir", "mnuexcel", "mnuedit", "mnucabecalho", "mnuvis"})
        frame.item(QLatin1String(name)).setEnabled(false);
}

} // namespace programming
