// The controls of the measurement sheet window, placed as designed.
#include "measurement/MeasurementSheet.h"

#include "files/MeasurementFile.h"
#include "measurement/ContractValue.h"
#include "measurement/SheetDesign.h"
#include "platform/binding/FieldBinding.h"
#include "platform/database/DataControl.h"
#include "platform/grid/DataGrid.h"
#include "shell/ControlKit.h"
#include "shell/Theme.h"
#include "shell/TwipsGeometry.h"
#include "shell/WindowKeys.h"

#include <QAction>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QToolBar>
#include <QToolTip>

namespace measurement {

namespace {

namespace file = files::measurementFile;
namespace kit = shell::kit;

QColor infoBackground()
{
    return QToolTip::palette().color(QPalette::ToolTipBase);
}

} // namespace

void MeasurementSheet::buildStrip()
{
    strip = kit::named<QFrame>(centralWidget(), QStringLiteral("SSTransition1"));
    strip->setAutoFillBackground(true);
    shell::setGeometryTwips(strip, 0, 0, design.width, 675);

    toolbar = kit::named<QToolBar>(strip, QStringLiteral("Toolbar1"));
    toolbar->setToolButtonStyle(Qt::ToolButtonTextOnly);
    shell::setGeometryTwips(toolbar, 60, 75, design.toolbarWidth, 540);
    struct Button {
        const char* caption;
        const char* key;
        const char* tip;
        bool enabled;
    };
    const Button buttons[] = {
        {"&Nova", "nova", "Cria nova composição de serviços vazia", true},
        {"Abrir", "abrir", "", true},
        {"A&tualizar", "atualizar", "Salva as edições no banco de dados", false},
        {"&Excluir", "excluir", "Excluir linha", false},
        {"Inserir", "inserir", "Inserir linha abaixo", false},
        {"&Fechar", "fechar", "Fecha o formulario", true},
        {"", "", "", true}, // the percentage sheet's placeholder
        {"Dicas", "dicas", "", true},
    };
    for (const Button& button : buttons) {
        const QString key = QString::fromUtf8(button.key);
        if (key.isEmpty() && !design.placeholderButton)
            continue;
        QAction* action = toolbar->addAction(QString::fromUtf8(button.caption));
        action->setObjectName(key);
        action->setData(key);
        action->setToolTip(QString::fromUtf8(button.tip));
        action->setEnabled(button.enabled);
    }
    shell::keys::enableMnemonics(toolbar);

    tipsBox = kit::named<QPlainTextEdit>(strip, QStringLiteral("Text27"));
    shell::setGeometryTwips(tipsBox, design.tipsLeft, 75, design.tipsWidth, 540);
    tipsBox->setFont(QFont(QStringLiteral("Arial"), 8));
    tipsBox->setReadOnly(true);
    tipsBox->setFocusPolicy(Qt::NoFocus);
    tipsBox->setPlainText(QStringLiteral("Página do dimensionamento dos insumos.\n"));
    shell::setBackColour(*tipsBox, infoBackground());
    tipCounter = kit::hiddenBox(strip, QStringLiteral("Text4"), QStringLiteral("1"));
    sortState = kit::hiddenBox(strip, QStringLiteral("Text28"), QStringLiteral("1"));
}

void MeasurementSheet::buildHeaderFrame()
{
    headerFrame = kit::named<QFrame>(centralWidget(), QStringLiteral("Frame3"));
    headerFrame->setAutoFillBackground(true);
    shell::setGeometryTwips(headerFrame, design.frameLeft, 720, design.frameWidth, 855);
    struct Box {
        const char* label;
        const char* name;
        int left;
        int width;
        const QString& field;
        bool date;
        bool bold;
        const char* tip;
    };
    const Box boxes[] = {
        {" Empreendimento / Serviço", "Text42(4)", 240, 2655, file::header::work, false, true,
         "O nome do empreendimento / projeto."},
        {"Valor do contrato", "Text41(0)", 3000, 1815, file::header::contractValue, false, false,
         "Lançar o valor total do empreendimento / projeto"},
        {"Elaborado por...", "Text41(4)", 4920, 1575, file::header::madeBy, false, false,
         "Responsável pela elaboração da matriz de responsabilidade"},
        {"Em", "Text3", 6600, 1215, file::header::date, true, false,
         "Data da elaboração ou aprovação da matriz"},
        {"Início do projeto", "Text84", 8280, design.startWidth, file::header::start, true, false,
         "Data de início do empreendimento / projeto"},
        {"Final do projeto", "Text1", design.endLeft, 1215, file::header::end, true, false,
         "Data final do empreendimento / projeto"},
        {"Empresa", "Text2", design.companyLeft, 2415, file::header::company, false, true, ""},
    };
    const QFont labelFont(QStringLiteral("Arial"), 8);
    for (const Box& made : boxes) {
        QLabel* label =
            kit::placedLabel(headerFrame, QString(), made.left, 120, QString::fromUtf8(made.label));
        label->setFont(labelFont);
        shell::setTextColour(*label, QColor(0, 0, 64));
        QLineEdit* box =
            kit::box(headerFrame, QString::fromUtf8(made.name), {}, QString::fromUtf8(made.tip));
        shell::setGeometryTwips(box, made.left, 360, made.width, 375);
        QFont font(QStringLiteral("Arial"), made.bold ? 9 : 8);
        font.setBold(made.bold);
        box->setFont(font);
        shell::setBackColour(*box, infoBackground());
        if (made.date || made.field == file::header::contractValue)
            box->setAlignment(Qt::AlignCenter);
        if (made.field == file::header::work)
            box->setMaxLength(250);
        else if (made.field == file::header::contractValue || made.field == file::header::madeBy)
            box->setMaxLength(95);
        if (made.date)
            platform::db::FieldBinding::bindDate(box, headerControl, made.field);
        else if (made.field == file::header::contractValue)
            // In the money form the header dialog copies in, also once the row is written.
            platform::db::FieldBinding::bind(
                box, headerControl, made.field,
                [box](const QString& text) { box->setText(contractValueForm(text)); },
                [box] { return box->text(); });
        else
            platform::db::FieldBinding::bind(box, headerControl, made.field);
        box->setEnabled(false);
        headerBoxes.append(box);
    }
    dateButton = kit::button(headerFrame, QStringLiteral("SSCommand1"), QStringLiteral("..."));
    shell::setGeometryTwips(dateButton, 7800, 360, 330, 330);
    totalsButton = kit::button(headerFrame, QStringLiteral("SSCommand5"), QStringLiteral("Σ"),
                               QStringLiteral("Calcula os totais da planilha e ativa a exibição "
                                              "dos gráficos"));
    shell::setGeometryTwips(totalsButton, design.totalsLeft, 360, 375, 375);
    dateButton->setEnabled(false);
    totalsButton->setEnabled(false);
}

void MeasurementSheet::buildGridAndNotes()
{
    sheetGrid = kit::dataGrid(centralWidget(), QStringLiteral("TDBGrid1"), itemControl);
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
    layOutSheetGrid(*sheetGrid, sheetMode);

    notesBox = kit::named<QPlainTextEdit>(centralWidget(), QStringLiteral("Text5"));
    shell::setGeometryTwips(notesBox, 60, 8840, 14055, 495);
    notesBox->setFont(QFont(QStringLiteral("Verdana"), 8));
    notesBox->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    shell::setBackColour(*notesBox, infoBackground());
    platform::db::FieldBinding::bind(notesBox, headerControl, file::header::notes);
}

QAction* MeasurementSheet::menuItem(QMenu* menu, const QString& name, const QString& text)
{
    QAction* action = menu->addAction(text);
    action->setObjectName(name);
    return action;
}

void MeasurementSheet::buildMenus()
{
    const auto submenu = [](QMenu* parent, const QString& name, const QString& title) {
        QMenu* menu = parent->addMenu(title);
        menu->setObjectName(name);
        menu->menuAction()->setObjectName(name);
        return menu;
    };
    const auto topMenu = [this](const QString& name, const QString& title) {
        QMenu* menu = menuBar()->addMenu(title);
        menu->setObjectName(name);
        menu->menuAction()->setObjectName(name);
        return menu;
    };
    const auto checked = [](QAction* action) {
        action->setCheckable(true);
        action->setChecked(true);
        return action;
    };

    QMenu* fileMenu = topMenu(QStringLiteral("mnuarquivo"), QStringLiteral("&Arquivo"));
    menuItem(fileMenu, QStringLiteral("mnunovo"), QStringLiteral("&Novo"))
        ->setShortcut(QKeySequence::New);
    menuItem(fileMenu, QStringLiteral("mnuabr"), QStringLiteral("&Abrir"))
        ->setShortcut(QKeySequence::Open);
    menuItem(fileMenu, QStringLiteral("mnusalvarcomo"), QStringLiteral("&Salvar como..."));
    menuItem(fileMenu, QStringLiteral("mnuseguinte"),
             QStringLiteral("Salvar &como...(período seguinte)"));
    menuItem(fileMenu, QStringLiteral("backup"), QStringLiteral("Backup"));
    fileMenu->addSeparator();
    QMenu* printMenu = submenu(fileMenu, QStringLiteral("mnuim"), QStringLiteral("&Imprimir"));
    menuItem(printMenu, QStringLiteral("mnusimplific"), QStringLiteral("&Modelo simplificado"));
    menuItem(printMenu, QStringLiteral("mnua4"), QStringLiteral("&A4 / Leter"));
    menuItem(printMenu, QStringLiteral("mnuoficio"), QStringLiteral("&Ofício"));
    menuItem(printMenu, QStringLiteral("mnuimprimir"), QStringLiteral("&Imprimir tabela"))
        ->setShortcut(QKeySequence::Print);
    menuItem(fileMenu, QStringLiteral("impexcel"), QStringLiteral("&Transações com o Excel"));
    menuItem(fileMenu, QStringLiteral("mnuexcel"),
             QStringLiteral("&Exportação rápida para o Excel"));
    fileMenu->addSeparator();
    menuItem(fileMenu, QStringLiteral("mnufechar"), QStringLiteral("&Fechar"));

    QMenu* editMenu = topMenu(QStringLiteral("mnueditar"), QStringLiteral("&Editar"));
    menuItem(editMenu, QStringLiteral("mnucabecalhos"),
             QStringLiteral("&Cabeçalhos das planilhas"));
    menuItem(editMenu, QStringLiteral("insere"), QStringLiteral("&Inserir linha"));
    menuItem(editMenu, QStringLiteral("exclue"), QStringLiteral("&Excluir linha"));

    QMenu* viewMenu = topMenu(QStringLiteral("mnuexibir"), QStringLiteral("&Exibir"));
    checked(menuItem(viewMenu, QStringLiteral("mnudivisorias"), QStringLiteral("&Divisórias")));
    QMenu* sections = submenu(viewMenu, QStringLiteral("mnusecoes"), QStringLiteral("&Seções"));
    checked(menuItem(sections, QStringLiteral("mnudesc"), QStringLiteral("&Descrição")));
    checked(menuItem(sections, QStringLiteral("mnuhist"), QStringLiteral("&Histórico")));
    checked(menuItem(sections, QStringLiteral("mnuestamed"), QStringLiteral("&Esta Medição")));
    checked(menuItem(sections, QStringLiteral("mnusaldo"), QStringLiteral("&Saldo")));
    menuItem(viewMenu, QStringLiteral("mnusimplex"), QStringLiteral("&Modelo simplificado"));
    menuItem(viewMenu, QStringLiteral("mnucolunas"), QStringLiteral("&Colunas..."));
    viewMenu->addSeparator();
    checked(menuItem(viewMenu, QStringLiteral("mnusinal"),
                     QStringLiteral("&Valores dos títulos ocultos")));

    // Before a file is open.
    for (const char* name : {"mnusalvarcomo", "mnuseguinte", "backup", "mnuim", "mnuexcel",
                             "mnueditar", "mnucabecalhos", "mnuexibir"})
        menuBar()->findChild<QAction*>(QLatin1String(name))->setEnabled(false);
}

} // namespace measurement
