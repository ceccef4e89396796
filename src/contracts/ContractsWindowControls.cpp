// The controls of the contracts window, tab by tab, and their bindings to the data controls.
#include "contracts/ContractsWindow.h"

#include "contracts/ContractSheetRules.h"
#include "platform/database/DataControl.h"
#include "platform/database/DataNavigator.h"
#include "platform/database/FieldBinding.h"
#include "platform/grid/DataControlModel.h"
#include "platform/grid/DataGrid.h"
#include "platform/richtext/RichTextBinding.h"
#include "platform/window/Twips.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMenuBar>
#include <QPushButton>
#include <QTabWidget>
#include <QTextEdit>

namespace contracts {

namespace {

using platform::twips;
using platform::db::FieldBinding;
using platform::grid::GridColumn;

template <typename Widget> Widget* named(QWidget* parent, const QString& name)
{
    auto* widget = new Widget(parent);
    widget->setObjectName(name);
    return widget;
}

QPushButton* button(QWidget* parent, const QString& name, const QString& caption)
{
    auto* command = named<QPushButton>(parent, name);
    command->setText(caption);
    return command;
}

QLineEdit* hiddenBox(QWidget* parent, const QString& name, const QString& text)
{
    auto* box = named<QLineEdit>(parent, name);
    box->setText(text);
    box->hide();
    return box;
}

// A sunken panel that shows a total, its edge drawn on all four sides.
QLabel* panel(QWidget* parent, const QString& name)
{
    auto* shown = named<QLabel>(parent, name);
    shown->setFrameStyle(QFrame::StyledPanel | QFrame::Sunken);
    shown->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    shown->setMargin(2);
    shown->resize(twips(1440), twips(360));
    shown->setFixedHeight(twips(360));
    return shown;
}

void setBold(QWidget* widget)
{
    QFont font = widget->font();
    font.setBold(true);
    widget->setFont(font);
}

// Rows of a label and its box (or boxes) in a titled group.
class FormGroup {
  public:
    FormGroup(QWidget* parent, const QString& title) : group(new QGroupBox(title, parent))
    {
        rows = new QGridLayout(group);
        rows->setContentsMargins(6, 4, 6, 4);
        rows->setVerticalSpacing(2);
        rows->setColumnStretch(1, 1);
    }
    FormGroup& row(const QString& label, QWidget* first, QWidget* second = nullptr)
    {
        const int at = rows->rowCount();
        rows->addWidget(new QLabel(label, group), at, 0);
        first->setParent(group);
        rows->addWidget(first, at, 1, 1, second ? 1 : 2);
        if (second) {
            second->setParent(group);
            rows->addWidget(second, at, 2);
        }
        return *this;
    }
    QGroupBox* box() const { return group; }

  private:
    QGroupBox* group;
    QGridLayout* rows;
};

QStringList distinctValues(const platform::db::DataControl& control, const QString& field)
{
    QStringList values;
    const int column = control.fieldIndex(field);
    for (int row = 0; row < control.recordCount(); ++row) {
        const QString value = control.valueAt(row, column).toString();
        if (!value.isEmpty() && !values.contains(value))
            values.append(value);
    }
    return values;
}

std::vector<GridColumn> contractListColumns()
{
    return {
        {QStringLiteral("NR Contrato"), QStringLiteral("nrcontr")},
        {QStringLiteral("Empresa"), QStringLiteral("empresa")},
        {QStringLiteral("Valor do Contrato"), QStringLiteral("valor"), QStringLiteral("Standard")}};
}

std::vector<GridColumn> addendaColumns(const QString& daysCaption)
{
    std::vector<GridColumn> columns = {
        {QStringLiteral("NR Contrato"), QStringLiteral("nrcontr")},
        {QStringLiteral("Empresa"), QStringLiteral("empresa")},
        {QStringLiteral("NR Aditamento"), QStringLiteral("nr")},
        {QStringLiteral("Data"), QStringLiteral("data"), QStringLiteral("Short Date")},
        {QStringLiteral("Valor"), QStringLiteral("valor"), QStringLiteral("Standard")},
        {QStringLiteral("Referência"), QStringLiteral("ref")},
        {daysCaption, QStringLiteral("pr"), QStringLiteral("General Number")},
        {QStringLiteral("Observações"), QStringLiteral("obs")},
    };
    columns[3].button = true;
    return columns;
}

std::vector<GridColumn> measurementColumns()
{
    std::vector<GridColumn> columns = {
        {QStringLiteral("NR Contrato"), QStringLiteral("nrcontr")},
        {QStringLiteral("Empresa"), QStringLiteral("empresa")},
        {QStringLiteral("Medição NR"), QStringLiteral("nr")},
        {QStringLiteral("Referência"), QStringLiteral("ref")},
        {QStringLiteral("Data"), QStringLiteral("data"), QStringLiteral("Short Date")},
        {QStringLiteral("Valor"), QStringLiteral("valor"), QStringLiteral("Standard")},
        {QStringLiteral("Observações"), QStringLiteral("obs")},
    };
    columns[4].button = true;
    return columns;
}

// A drop-down list of the values found in one field of a data control.
void offerValues(std::vector<GridColumn>& columns, int column, platform::db::DataControl* source)
{
    columns[column].presentation = GridColumn::Presentation::ValueList;
    columns[column].valueSource = [source, field = columns[column].dataField] {
        return distinctValues(*source, field);
    };
}

platform::db::DataNavigator* newDataControl(const QString& name, QWidget* parent)
{
    auto* bar = new platform::db::DataNavigator(name, parent);
    bar->setCaption(name);
    bar->setMinimumWidth(twips(3000));
    return bar;
}

platform::grid::DataGrid* newGrid(const QString& name, QWidget* parent,
                                  platform::db::DataControl* control)
{
    auto* grid = named<platform::grid::DataGrid>(parent, name);
    grid->setModel(new platform::grid::DataControlModel(control, grid));
    return grid;
}

// The filter box of a tab's bottom bar, starting at "*".
QLineEdit* filterBox(QWidget* bar, const QString& name)
{
    auto* box = named<QLineEdit>(bar, name);
    box->setText(QStringLiteral("*"));
    box->setToolTip(
        QStringLiteral("Digite a(s) letra(s) - aceita * e ? Deixe em branco para exibir todas"));
    return box;
}

// A tab's bottom bar; its controls are lined up by fillButtonBar once they are all made.
QFrame* newButtonBar(const QString& name, QWidget* tab)
{
    auto* bar = named<QFrame>(tab, name);
    bar->setAutoFillBackground(true);
    auto* row = new QHBoxLayout(bar);
    row->setContentsMargins(4, 2, 4, 2);
    bar->resize(bar->width(), twips(495));
    return bar;
}

// Lines the controls up from the bar's left. The tab's data control, made before the bar
// because the tab's grids need it, moves into the bar here.
void fillButtonBar(QFrame* bar, std::initializer_list<QWidget*> controls)
{
    auto* row = static_cast<QHBoxLayout*>(bar->layout());
    for (QWidget* control : controls) {
        if (control->parentWidget() != bar)
            control->setParent(bar);
        row->addWidget(control);
    }
    row->addStretch();
}

} // namespace

QWidget* Demonstrat::newTab(const QString& caption)
{
    auto* tab = new QWidget(SSTab1);
    SSTab1->addTab(tab, caption);
    return tab;
}

void Demonstrat::buildTopBar()
{
    auto* central = new QWidget(this);
    setCentralWidget(central);
    Picture1 = named<QFrame>(central, QStringLiteral("Picture1"));
    Picture1->setAutoFillBackground(true);
    Picture1->setGeometry(twips(120), 0, twips(13620), twips(495));
    SSCommand6 = button(Picture1, QStringLiteral("SSCommand6"), QStringLiteral("0"));
    SSCommand6->setGeometry(twips(120), twips(60), twips(255), twips(255));
    SSCommand6->setToolTip(QStringLiteral(
        "Botão Dicas: Clique repetidas vezes para ler as principais  dicas de operação."));
    lblcelula = named<QLabel>(Picture1, QStringLiteral("lblcelula"));
    lblcelula->setFrameStyle(QFrame::Box | QFrame::Plain);
    lblcelula->setAutoFillBackground(true);
    lblcelula->setGeometry(twips(480), twips(60), twips(12885), twips(255));
    lblcelula->setText(QStringLiteral(
        "  Bem-vindo ao Talvoran Vadrel - Gerenciamento de Contratos & Medições   "));
    SSTab1 = named<QTabWidget>(central, QStringLiteral("SSTab1"));
    SSTab1->setGeometry(twips(120), twips(600), twips(13695), twips(7935));
    Image1 = named<QLabel>(central, QStringLiteral("Image1"));
    Image1->setScaledContents(true);
    Image1->setToolTip(QStringLiteral("Igreja de São Pedro. Mariana-MG"));
}

void Demonstrat::buildWelcomeTab()
{
    QWidget* tab = newTab(QStringLiteral("&Bem-vindo"));
    Frame1 = named<QGroupBox>(tab, QStringLiteral("Frame1"));
    Frame1->setTitle(QStringLiteral("   Identificação do Usuário / Configurações de Alertas   "));
    Frame1->setGeometry(twips(120), twips(120), twips(9000), twips(6600));
    auto* rows = new QGridLayout(Frame1);
    const auto add = [&](QWidget* widget, int row, int column, int span = 1) {
        rows->addWidget(widget, row, column, 1, span);
        return widget;
    };
    const auto label = [&](const QString& text, int row, int column) {
        add(new QLabel(text, Frame1), row, column);
    };
    const auto box = [&](const QString& name, int row, int column, int span = 1) {
        return static_cast<QLineEdit*>(add(named<QLineEdit>(Frame1, name), row, column, span));
    };
    const auto check = [&](const QString& name, const QString& caption, int row, int column,
                           int span = 1) {
        auto* tick = named<QCheckBox>(Frame1, name);
        tick->setText(caption);
        return static_cast<QCheckBox*>(add(tick, row, column, span));
    };
    label(QStringLiteral("Empresa"), 0, 0);
    Text10 = box(QStringLiteral("Text10"), 0, 1, 3);
    label(QStringLiteral("CNPJ"), 1, 0);
    Text9 = box(QStringLiteral("Text9"), 1, 1, 2);
    SSCommand2 = static_cast<QPushButton*>(
        add(button(Frame1, QStringLiteral("SSCommand2"), QStringLiteral("Verificar")), 1, 3));
    SSCommand2->setToolTip(QStringLiteral("Verifica a validade do CNPJ"));
    label(QStringLiteral("Endereço"), 2, 0);
    Text35 = box(QStringLiteral("Text35"), 2, 1, 3);
    label(QStringLiteral("Referência"), 3, 0);
    Text5 = box(QStringLiteral("Text5"), 3, 1, 3);
    label(QStringLiteral("Data"), 4, 0);
    Text8 = box(QStringLiteral("Text8"), 4, 1);
    Command4 = static_cast<QPushButton*>(add(button(Frame1, QStringLiteral("Command4"), {}), 4, 2));
    label(QStringLiteral("Usuário"), 5, 0);
    Text4 = box(QStringLiteral("Text4"), 5, 1, 3);
    label(QStringLiteral("Observações"), 6, 0);
    Text16 = box(QStringLiteral("Text16"), 6, 1, 3);
    add(new QLabel(
            QStringLiteral("Alertar quando atingir o percentual permitido pela Lei 8666 / outro"),
            Frame1),
        7, 0, 4);
    label(QStringLiteral("Limites (R$)"), 8, 2);
    label(QStringLiteral("% Permitida"), 8, 3);
    Check3 = check(QStringLiteral("Check3"), QStringLiteral("Carta Convite"), 9, 0, 2);
    Text33 = box(QStringLiteral("Text33"), 9, 2);
    Text1 = box(QStringLiteral("Text1"), 9, 3);
    Check5 = check(QStringLiteral("Check5"), QStringLiteral("Tomada de Preços"), 10, 0, 2);
    Text11 = box(QStringLiteral("Text11"), 10, 2);
    Text32 = box(QStringLiteral("Text32"), 10, 3);
    Check6 = check(QStringLiteral("Check6"), QStringLiteral("Concorreência Pública"), 11, 0, 2);
    Text2 = box(QStringLiteral("Text2"), 11, 2);
    Text34 = box(QStringLiteral("Text34"), 11, 3);
    Check1 = check(QStringLiteral("Check1"), QStringLiteral("Definido pelo Usuário"), 12, 0, 2);
    Text37 = box(QStringLiteral("Text37"), 12, 2);
    Text36 = box(QStringLiteral("Text36"), 12, 3);
    const QString percentTip = QStringLiteral(
        "Número referente ao percentual permitido. Mantenha o 0 (zero) não havendo limite.");
    for (QLineEdit* percent : {Text1, Text32, Text34, Text36})
        percent->setToolTip(percentTip);
    Check7 = check(QStringLiteral("Check7"),
                   QStringLiteral("Alertar ao ser ultrapassado o prazo do contrato"), 13, 0, 2);
    Text3 = box(QStringLiteral("Text3"), 13, 2);
    label(QStringLiteral("dias antes"), 13, 3);
    Check10 = check(QStringLiteral("Check10"),
                    QStringLiteral("Alertar quando as medições ultrapassarem o valor do contrato"),
                    14, 0, 4);
    Check8 = named<QCheckBox>(Frame1, QStringLiteral("Check8"));
    Check8->hide();

    Command5 = button(tab, QStringLiteral("Command5"), QStringLiteral("&Travar e salvar"));
    Command5->setToolTip(QStringLiteral("Desabilita as edições nas caixas de texto (alterna)"));
    Command5->setGeometry(twips(9300), twips(5400), twips(1800), twips(400));
    Command29 = button(tab, QStringLiteral("Command29"), QStringLiteral("Varrer &Geral"));
    Command29->setGeometry(twips(9300), twips(5900), twips(1800), twips(400));
    SSCheck1 = named<QCheckBox>(tab, QStringLiteral("SSCheck1"));
    SSCheck1->setText(QStringLiteral("Mesclar células"));
    SSCheck1->setToolTip(
        QStringLiteral("Mescla células das planilhas (títulos repetidos não são exibidos)"));
    SSCheck1->setGeometry(twips(9300), twips(6400), twips(2400), twips(300));
    Command30 = button(tab, QStringLiteral("Command30"), QString());
    Command30->hide();
    Text59 = hiddenBox(tab, QStringLiteral("Text59"), QStringLiteral("240"));
    Text60 = hiddenBox(tab, QStringLiteral("Text60"), QStringLiteral("165"));
    Text54 = hiddenBox(tab, QStringLiteral("Text54"), QStringLiteral("1"));
    Data4 = newDataControl(QStringLiteral("Data4"), tab);
    Data4->hide();
    Data1 = newDataControl(QStringLiteral("Data1"), tab);
    Data1->hide();

    settingsLock = {Text10, Text9,   Text35, Text5,    Text8,  Text4,  Text16, Text11,
                    Text2,  Text33,  Text3,  Command4, Check3, Check5, Check6, Check7,
                    Check1, Check10, Text36, Text37,   Text1,  Text32, Text34};
}

void Demonstrat::buildSheetTab()
{
    sheetTab = newTab(QStringLiteral("&Cadastro"));
    const auto box = [&](const QString& name) { return named<QLineEdit>(sheetTab, name); };
    Text17 = box(QStringLiteral("Text17"));
    Text6 = box(QStringLiteral("Text6"));
    setBold(Text6);
    Text7 = box(QStringLiteral("Text7"));
    Text15 = box(QStringLiteral("Text15"));
    Text18 = box(QStringLiteral("Text18"));
    Text25 = box(QStringLiteral("Text25"));
    SSCommand3 = button(sheetTab, QStringLiteral("SSCommand3"), QStringLiteral("Verificar"));
    Combo1 = named<QComboBox>(sheetTab, QStringLiteral("Combo1"));
    Combo1->setEditable(true);
    Combo1->setInsertPolicy(QComboBox::NoInsert);
    Text14 = box(QStringLiteral("Text14"));
    setBold(Text14);
    Text20 = box(QStringLiteral("Text20"));
    Text23 = box(QStringLiteral("Text23"));
    Text24 = box(QStringLiteral("Text24"));
    Text21 = box(QStringLiteral("Text21"));
    Text19 = box(QStringLiteral("Text19"));
    Text12 = box(QStringLiteral("Text12"));
    Command10 = button(sheetTab, QStringLiteral("Command10"), QString());
    Text22 = box(QStringLiteral("Text22"));
    Text13 = box(QStringLiteral("Text13"));
    Text27 = box(QStringLiteral("Text27"));
    Text26 = box(QStringLiteral("Text26"));
    SSCommand8 = button(sheetTab, QStringLiteral("SSCommand8"), QStringLiteral("Calcular"));
    Check2 = named<QCheckBox>(sheetTab, QStringLiteral("Check2"));

    sheetBoxes = named<QWidget>(sheetTab, QStringLiteral("sheetBoxes"));
    auto* columns = new QHBoxLayout(sheetBoxes);
    columns->setContentsMargins(0, 0, 0, 0);
    columns->addWidget(FormGroup(sheetBoxes, QStringLiteral("Contratado / Contratante"))
                           .row(QStringLiteral("NR de Ordem"), Text17)
                           .row(QStringLiteral("Empresa"), Text6)
                           .row(QStringLiteral("Endereço"), Text7)
                           .row(QStringLiteral("Cidade / Estado"), Text15)
                           .row(QStringLiteral("Referência / obs."), Text18)
                           .row(QStringLiteral("CNPJ"), Text25, SSCommand3)
                           .box(),
                       3);
    columns->addWidget(FormGroup(sheetBoxes, QStringLiteral("Contrato"))
                           .row(QStringLiteral("Tipo do Contrato"), Combo1)
                           .row(QStringLiteral("NR do Contrato"), Text14)
                           .row(QStringLiteral("Valor"), Text20)
                           .row(QStringLiteral("Ordem de Compra"), Text23)
                           .row(QStringLiteral("ART"), Text24)
                           .row(QStringLiteral("Verba / recursos"), Text21)
                           .row(QStringLiteral("Objeto do contrato"), Text19)
                           .box(),
                       3);
    columns->addWidget(FormGroup(sheetBoxes, QString())
                           .row(QStringLiteral("Data"), Text12, Command10)
                           .row(QStringLiteral("Prazo (em dias)"), Text22, SSCommand8)
                           .row(QStringLiteral("Data Conclusão"), Text13)
                           .row(QStringLiteral("Dias úteis"), Text27)
                           .row(QStringLiteral("Ano"), Text26)
                           .row(QStringLiteral("Aditivo (s/n)"), Check2)
                           .box(),
                       2);
    for (QLineEdit* date : {Text12, Text22})
        date->setMinimumWidth(twips(1200));
    sheetEditBoxes = {Text17, Text6,  Text7,  Text15, Text18, Text25, Combo1, Text14,
                      Text20, Text23, Text24, Text21, Text19, Text12, Text22};

    Data6 = newDataControl(QStringLiteral("Data6"), sheetTab);
    auto* contracts = Data6->control();
    std::vector<GridColumn> sheetColumns = contractSheetColumns();
    for (const int column : {sheet::Empresa, sheet::Endereco, sheet::Cidade, sheet::Cnpj})
        offerValues(sheetColumns, column, Data1->control());
    for (platform::grid::DataGrid** grid : {&TDBGrid1, &TDBGrid1a}) {
        const bool companion = grid == &TDBGrid1a;
        *grid = newGrid(companion ? QStringLiteral("TDBGrid1a") : QStringLiteral("TDBGrid1"),
                        sheetTab, contracts);
        (*grid)->setCaption(QStringLiteral("Gerenciamento de Contratos: Cadastro"));
        (*grid)->setColumns(companion ? companionSheetColumns() : sheetColumns);
        // The company's side and the contract's side, as column groups.
        (*grid)->setSectionCaption(0, QStringLiteral("Contratado / Contratante"));
        const int contractSide = (*grid)->addSection(QStringLiteral("Contrato"), 3);
        (*grid)->setSectionWeight(0, 2);
        for (int column = 0; column < (*grid)->columnCount(); ++column) {
            const bool companySide = column <= sheet::Cnpj;
            (*grid)->setColumnVisible(column, companySide, 0);
            (*grid)->setColumnVisible(column, !companySide, contractSide);
        }
    }
    TDBGrid1a->hide();

    SSPanel3 = panel(sheetTab, QStringLiteral("SSPanel3"));
    totalContractsLabel = new QLabel(QStringLiteral("Total dos Contratos"), sheetTab);
    totalContractsLabel->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    Picture5 = newButtonBar(QStringLiteral("Picture5"), sheetTab);
    Command13 = button(Picture5, QStringLiteral("Command13"), QStringLiteral("&Nova"));
    Command14 = button(Picture5, QStringLiteral("Command14"), QStringLiteral("&Deletar"));
    Command27 = button(Picture5, QStringLiteral("Command27"), QStringLiteral("&Atualizar"));
    Command27->setEnabled(false);
    Combo3 = named<QComboBox>(Picture5, QStringLiteral("Combo3"));
    Combo3->setEditable(true);
    Combo3->setInsertPolicy(QComboBox::NoInsert);
    Text45 = filterBox(Picture5, QStringLiteral("Text45"));
    Command15 = button(Picture5, QStringLiteral("Command15"), QStringLiteral("Filtrar"));
    fillButtonBar(Picture5, {Data6, Command13, Command14, Command27, Combo3, Text45, Command15});
    Command31 = button(sheetTab, QStringLiteral("Command31"), QStringLiteral("&Totalizar"));
    Command31->setEnabled(false);
    Command2 = button(sheetTab, QStringLiteral("Command2"), QString());
    Command2->hide();
    // The boxes that "Calcular" fills are locked with the settings.
    settingsLock += {Text13, Text27, Text26};
}

void Demonstrat::buildAddendaTab()
{
    addendaTab = newTab(QStringLiteral("&Aditamentos"));
    QWidget* tab = addendaTab;
    Data7 = newDataControl(QStringLiteral("Data7"), tab);
    Data3 = newDataControl(QStringLiteral("Data3"), tab);
    Text28 = named<QLineEdit>(tab, QStringLiteral("Text28"));
    Text29 = named<QLineEdit>(tab, QStringLiteral("Text29"));
    TDBGrid5 = newGrid(QStringLiteral("TDBGrid5"), tab, Data7->control());
    TDBGrid5->setCaption(QStringLiteral("Contratos"));
    TDBGrid5->setColumns(contractListColumns());
    SSPanel7 = panel(tab, QStringLiteral("SSPanel7"));
    SSPanel9 = panel(tab, QStringLiteral("SSPanel9"));
    Command23 = button(tab, QStringLiteral("Command23"), QStringLiteral("&Exibir todas"));
    Command28 = button(tab, QStringLiteral("Command28"), QStringLiteral("Varrer &Geral"));
    refreshOnAddenda = button(tab, QStringLiteral("Command1(1)"), QStringLiteral("Refresh"));
    Text51 = named<QLineEdit>(tab, QStringLiteral("Text51"));
    Text52 = named<QLineEdit>(tab, QStringLiteral("Text52"));
    Text50 = named<QLineEdit>(tab, QStringLiteral("Text50"));
    Command19 = button(tab, QStringLiteral("Command19"), QString());
    Text53 = named<QLineEdit>(tab, QStringLiteral("Text53"));
    Text49 = named<QLineEdit>(tab, QStringLiteral("Text49"));
    Text48 = named<QLineEdit>(tab, QStringLiteral("Text48"));
    Text46 = hiddenBox(tab, QStringLiteral("Text46"), QString());
    Text47 = hiddenBox(tab, QStringLiteral("Text47"), QString());
    Text61 = hiddenBox(tab, QStringLiteral("Text61"), QString());

    addendaBoxes = named<QWidget>(tab, QStringLiteral("addendaBoxes"));
    auto* columns = new QHBoxLayout(addendaBoxes);
    columns->setContentsMargins(0, 0, 0, 0);
    columns->addWidget(FormGroup(addendaBoxes, QStringLiteral("Contrato"))
                           .row(QStringLiteral("Empresa"), Text28)
                           .row(QStringLiteral("NR do Contrato"), Text29)
                           .row(QStringLiteral("Total Contratado"), SSPanel7)
                           .row(QStringLiteral("Saldo Contratado"), SSPanel9)
                           .row(QString(), Command23, Command28)
                           .row(QString(), refreshOnAddenda)
                           .row(QString(), Data7)
                           .box());
    columns->addWidget(FormGroup(addendaBoxes, QStringLiteral("Aditamento"))
                           .row(QStringLiteral("NR do Aditamento"), Text51)
                           .row(QStringLiteral("Referência / obs."), Text52)
                           .row(QStringLiteral("Data"), Text50, Command19)
                           .row(QStringLiteral("Dias aditados"), Text53)
                           .row(QStringLiteral("Valor"), Text49)
                           .row(QStringLiteral("Observações"), Text48)
                           .box());

    TDBGrid6 = newGrid(QStringLiteral("TDBGrid6"), tab, Data3->control());
    TDBGrid6->setColumns(addendaColumns(QStringLiteral("Dias Aditados")));
    TDBGrid6->setSectionCaption(0, QStringLiteral("Contratado / Contratante"));
    TDBGrid6a = newGrid(QStringLiteral("TDBGrid6a"), tab, Data3->control());
    TDBGrid6a->setCaption(QStringLiteral("Aditamentos"));
    TDBGrid6a->setColumns(addendaColumns(QStringLiteral("Prazo aditado (dd)")));
    TDBGrid6a->hide();
    SSPanel2 = panel(tab, QStringLiteral("SSPanel2"));
    SSPanel5 = panel(tab, QStringLiteral("SSPanel5"));
    Label50 = named<QLabel>(tab, QStringLiteral("Label50"));
    Label50->setText(QStringLiteral("Nenhum aditivo foi lançado para o contrato atual."));
    Label50->hide();

    Picture3 = newButtonBar(QStringLiteral("Picture3"), tab);
    Command16 = button(Picture3, QStringLiteral("Command16"), QStringLiteral("&Nova"));
    Command17 = button(Picture3, QStringLiteral("Command17"), QStringLiteral("&Deletar"));
    Command26 = button(Picture3, QStringLiteral("Command26"), QStringLiteral("&Atualizar"));
    setBold(Command26);
    Command26->setEnabled(false);
    Command18 = button(Picture3, QStringLiteral("Command18"), QStringLiteral("&Exibir todas"));
    Text56 = filterBox(Picture3, QStringLiteral("Text56"));
    Command20 = button(Picture3, QStringLiteral("Command20"), QStringLiteral("Filtrar"));
    fillButtonBar(Picture3, {Data3, Command16, Command17, Command26, Command18, Text56, Command20});
}

void Demonstrat::buildMeasurementsTab()
{
    measurementsTab = newTab(QStringLiteral("&Medições"));
    QWidget* tab = measurementsTab;
    Data8 = newDataControl(QStringLiteral("Data8"), tab);
    Data2 = newDataControl(QStringLiteral("Data2"), tab);
    Text31 = named<QLineEdit>(tab, QStringLiteral("Text31"));
    Text30 = named<QLineEdit>(tab, QStringLiteral("Text30"));
    TDBGrid4 = newGrid(QStringLiteral("TDBGrid4"), tab, Data8->control());
    TDBGrid4->setCaption(QStringLiteral("Contratos"));
    TDBGrid4->setColumns(contractListColumns());
    SSPanel4 = panel(tab, QStringLiteral("SSPanel4"));
    SSPanel8 = panel(tab, QStringLiteral("SSPanel8"));
    Command22 = button(tab, QStringLiteral("Command22"), QStringLiteral("&Exibir todas"));
    Command24 = button(tab, QStringLiteral("Command24"), QStringLiteral("Varrer &Geral"));
    refreshOnMeasurements = button(tab, QStringLiteral("Command1(0)"), QStringLiteral("Refresh"));
    Text39 = named<QLineEdit>(tab, QStringLiteral("Text39"));
    Text38 = named<QLineEdit>(tab, QStringLiteral("Text38"));
    Text40 = named<QLineEdit>(tab, QStringLiteral("Text40"));
    Command12 = button(tab, QStringLiteral("Command12"), QString());
    Text41 = named<QLineEdit>(tab, QStringLiteral("Text41"));
    Text42 = named<QLineEdit>(tab, QStringLiteral("Text42"));
    Text43 = hiddenBox(tab, QStringLiteral("Text43"), QString());
    Text44 = hiddenBox(tab, QStringLiteral("Text44"), QString());
    Text55 = hiddenBox(tab, QStringLiteral("Text55"), QStringLiteral("n"));
    Text58 = hiddenBox(tab, QStringLiteral("Text58"), QString());
    Text62 = hiddenBox(tab, QStringLiteral("Text62"), QString());

    measurementBoxes = named<QWidget>(tab, QStringLiteral("measurementBoxes"));
    auto* columns = new QHBoxLayout(measurementBoxes);
    columns->setContentsMargins(0, 0, 0, 0);
    columns->addWidget(FormGroup(measurementBoxes, QStringLiteral("Contrato"))
                           .row(QStringLiteral("Empresa"), Text31)
                           .row(QStringLiteral("NR do Contrato"), Text30)
                           .row(QStringLiteral("Total Contratado"), SSPanel4)
                           .row(QStringLiteral("Saldo Contratado"), SSPanel8)
                           .row(QString(), Command22, Command24)
                           .row(QString(), refreshOnMeasurements)
                           .row(QString(), Data8)
                           .box());
    columns->addWidget(FormGroup(measurementBoxes, QStringLiteral("Medição"))
                           .row(QStringLiteral("NR da Medição"), Text39)
                           .row(QStringLiteral("Referência / obs."), Text38)
                           .row(QStringLiteral("Data"), Text40, Command12)
                           .row(QStringLiteral("Valor"), Text41)
                           .row(QStringLiteral("Observações"), Text42)
                           .box());

    TDBGrid2 = newGrid(QStringLiteral("TDBGrid2"), tab, Data2->control());
    TDBGrid2->setColumns(measurementColumns());
    TDBGrid2->setSectionCaption(0, QStringLiteral("Contratado / Contratante"));
    TDBGrid2a = newGrid(QStringLiteral("TDBGrid2a"), tab, Data2->control());
    TDBGrid2a->setCaption(QStringLiteral("Medições"));
    TDBGrid2a->setColumns(measurementColumns());
    TDBGrid2a->hide();
    SSPanel1 = panel(tab, QStringLiteral("SSPanel1"));
    SSPanel6 = panel(tab, QStringLiteral("SSPanel6"));
    Label51 = named<QLabel>(tab, QStringLiteral("Label51"));
    Label51->setText(QStringLiteral("Nenhuma medição foi lançada para o contrato atual."));
    Label51->hide();

    Picture6 = newButtonBar(QStringLiteral("Picture6"), tab);
    Command3 = button(Picture6, QStringLiteral("Command3"), QStringLiteral("&Deletar"));
    Command11 = button(Picture6, QStringLiteral("Command11"), QStringLiteral("&Nova"));
    Command25 = button(Picture6, QStringLiteral("Command25"), QStringLiteral("&Atualizar"));
    setBold(Command25);
    Command25->setEnabled(false);
    Text57 = filterBox(Picture6, QStringLiteral("Text57"));
    Command21 = button(Picture6, QStringLiteral("Command21"), QStringLiteral("Filtrar"));
    Command8 = button(Picture6, QStringLiteral("Command8"), QStringLiteral("&Exibir todas"));
    fillButtonBar(Picture6, {Data2, Command3, Command11, Command25, Text57, Command21, Command8});
}

void Demonstrat::buildNotesTab()
{
    notesTab = newTab(QStringLiteral("&Textos"));
    Data5 = newDataControl(QStringLiteral("Data5"), notesTab);
    TDBGrid3 = newGrid(QStringLiteral("TDBGrid3"), notesTab, Data5->control());
    TDBGrid3->setColumns({{QStringLiteral("h."), QStringLiteral("titulos")}});
    TDBGrid3->setColumnWidth(0, twips(2700));
    RichTextBox1 = named<QTextEdit>(notesTab, QStringLiteral("RichTextBox1"));
    Picture4 = newButtonBar(QStringLiteral("Picture4"), notesTab);
    Command6 = button(Picture4, QStringLiteral("Command6"), QStringLiteral("&Novo"));
    Command6->setToolTip(QStringLiteral("Cria nova anotação a ser preenchida pelo usuário"));
    Command7 = button(Picture4, QStringLiteral("Command7"), QStringLiteral("&Deletar"));
    Command7->setToolTip(QStringLiteral("Remove a anotação atual"));
    Command9 = button(Picture4, QStringLiteral("Command9"), QStringLiteral("&Atualizar"));
    Command9->setToolTip(
        QStringLiteral("Atualiza as modificações do texto no banco de dados (salva)."));
    Command9->setEnabled(false);
    fillButtonBar(Picture4, {Data5, Command6, Command7, Command9});
}

void Demonstrat::buildMenus()
{
    const auto item = [](QMenu* menu, const QString& name, const QString& caption) {
        QAction* action = menu->addAction(caption);
        action->setObjectName(name);
        return action;
    };
    QMenu* file = menuBar()->addMenu(QStringLiteral("&Arquivo"));
    item(file, QStringLiteral("mnunovo"), QStringLiteral("Novo"));
    item(file, QStringLiteral("mnuabrir"), QStringLiteral("Abrir"));
    file->addSeparator();
    item(file, QStringLiteral("mnusalvar"), QStringLiteral("Salvar como..."));
    file->addSeparator();
    connect(item(file, QStringLiteral("mnusair"), QStringLiteral("Sair")), &QAction::triggered,
            this, &QWidget::close);

    QMenu* sheets = menuBar()->addMenu(QStringLiteral("&Planilhas"));
    QMenu* contractReports = sheets->addMenu(QStringLiteral("&Contratos"));
    item(contractReports, QStringLiteral("mnutodoscont"), QStringLiteral("&Todos"));
    item(contractReports, QStringLiteral("mnucarta"), QStringLiteral("&Cartas Convites"));
    item(contractReports, QStringLiteral("mnupublicas"), QStringLiteral("Concorrências &Públicas"));
    item(contractReports, QStringLiteral("mnuproprios"), QStringLiteral("&Investimentos Próprios"));
    item(contractReports, QStringLiteral("mnuconvenio"), QStringLiteral("C&onvênios"));
    item(contractReports, QStringLiteral("mnuleila"), QStringLiteral("&Leilões"));
    item(sheets, QStringLiteral("mnuadt"), QStringLiteral("&Aditivos"));
    item(sheets, QStringLiteral("mnumed"), QStringLiteral("&Medições"));
    QMenu* terms = sheets->addMenu(QStringLiteral("Relató&rios"));
    item(terms, QStringLiteral("mnuprov"), QStringLiteral("Termo de Recebimento Provisório"));
    item(terms, QStringLiteral("mnudefin"), QStringLiteral("Termo de Recebimento &Definitivo"));

    QMenu* tools = menuBar()->addMenu(QStringLiteral("&Utilitários"));
    item(tools, QStringLiteral("mnucalc"), QStringLiteral("&Calculadora"));
    QMenu* help = menuBar()->addMenu(QStringLiteral("Aju&da"));
    item(help, QStringLiteral("mnuinstruc"), QStringLiteral("Instruções"));
    item(help, QStringLiteral("mnusobre"), QStringLiteral("Sobre"));
}

void Demonstrat::bindSheetBoxes()
{
    auto* contracts = Data6->control();
    const std::initializer_list<std::pair<QLineEdit*, const char*>> boxes = {
        {Text17, "nrordem"}, {Text6, "empresa"}, {Text7, "ender"},     {Text15, "cidade"},
        {Text18, "tipo2"},   {Text25, "cnpj"},   {Text14, "nrcontr"},  {Text20, "valor"},
        {Text23, "ordem"},   {Text24, "art"},    {Text21, "recursos"}, {Text19, "objeto"},
        {Text22, "prazo"},   {Text27, "diasu"},  {Text26, "ano"}};
    for (const auto& [box, field] : boxes)
        FieldBinding::bind(box, contracts, QLatin1String(field));
    FieldBinding::bindDate(Text12, contracts, QStringLiteral("data"));
    FieldBinding::bindDate(Text13, contracts, QStringLiteral("conclu"));
    FieldBinding::bind(Combo1, contracts, QStringLiteral("tipo"));
    FieldBinding::bind(Check2, contracts, QStringLiteral("adt"));
}

void Demonstrat::bindOtherBoxes()
{
    const auto bind = [](platform::db::DataControl* control,
                         std::initializer_list<std::pair<QLineEdit*, const char*>> boxes) {
        for (const auto& [box, field] : boxes)
            FieldBinding::bind(box, control, QLatin1String(field));
    };
    auto* firm = Data4->control();
    bind(firm, {{Text10, "nome"},
                {Text9, "cnpj"},
                {Text35, "end"},
                {Text5, "ref"},
                {Text4, "usu"},
                {Text16, "obs"},
                {Text33, "cconvite"},
                {Text1, "l1"},
                {Text11, "tomada"},
                {Text32, "l2"},
                {Text2, "concorre"},
                {Text34, "l3"},
                {Text37, "limite4"},
                {Text36, "l4"},
                {Text3, "dd"},
                {Text59, "h"},
                {Text60, "w"}});
    FieldBinding::bindDate(Text8, firm, QStringLiteral("data"));
    const std::initializer_list<std::pair<QCheckBox*, const char*>> ticks = {
        {Check3, "cc"}, {Check5, "tm"},        {Check6, "cp"}, {Check1, "check4"},
        {Check7, "pz"}, {Check10, "checkmed"}, {Check8, "bol"}};
    for (const auto& [tick, field] : ticks)
        FieldBinding::bind(tick, firm, QLatin1String(field));

    bind(Data7->control(), {{Text28, "empresa"}, {Text29, "nrcontr"}});
    bind(Data8->control(), {{Text31, "empresa"}, {Text30, "nrcontr"}});
    for (QLineEdit* readOnly : {Text28, Text29, Text31, Text30})
        readOnly->setEnabled(false);
    bind(Data3->control(), {{Text51, "nr"},
                            {Text52, "ref"},
                            {Text53, "pr"},
                            {Text49, "valor"},
                            {Text48, "obs"},
                            {Text46, "nrcontr"},
                            {Text47, "empresa"}});
    FieldBinding::bindDate(Text50, Data3->control(), QStringLiteral("data"));
    bind(Data2->control(), {{Text39, "nr"},
                            {Text38, "ref"},
                            {Text41, "valor"},
                            {Text42, "obs"},
                            {Text43, "empresa"},
                            {Text44, "nrcontr"}});
    FieldBinding::bindDate(Text40, Data2->control(), QStringLiteral("data"));
    platform::rtf::RichTextBinding::bind(RichTextBox1, Data5->control(), QStringLiteral("textos"));
}

} // namespace contracts
