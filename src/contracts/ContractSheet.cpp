// The contract sheet: the "&Cadastro" tab's commands, filters, grid events and date buttons.
#include "contracts/ContractsWindow.h"

#include "contracts/CnpjAndWorkingDays.h"
#include "contracts/ContractQueries.h"
#include "contracts/ContractSheetRules.h"
#include "contracts/HeaderClickSort.h"
#include "platform/database/DataControl.h"
#include "platform/database/DataNavigator.h"
#include "platform/grid/DataGrid.h"
#include "platform/locale/Dates.h"
#include "platform/locale/Numbers.h"
#include "platform/prompt/Prompt.h"
#include "shell/DatePicker.h"
#include "shell/Suite.h"

#include <QComboBox>
#include <QDate>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace contracts {

namespace {

using platform::PromptAnswer;
using platform::PromptButtons;
using platform::PromptIcon;
using platform::showMessage;

bool confirmed(const QString& question)
{
    return showMessage(question, suiteTitle(), PromptIcon::Question, PromptButtons::OkCancel) ==
           PromptAnswer::Ok;
}

} // namespace

void Demonstrat::connectSheet()
{
    using platform::grid::DataGrid;
    connect(Command13, &QPushButton::clicked, this, &Demonstrat::Command13_Click);
    connect(Command14, &QPushButton::clicked, this, &Demonstrat::Command14_Click);
    connect(Command27, &QPushButton::clicked, this, &Demonstrat::Command27_Click);
    connect(Command15, &QPushButton::clicked, this, &Demonstrat::Command15_Click);
    connect(Text45, &QLineEdit::returnPressed, this, &Demonstrat::Command15_Click);
    connect(Combo3, &QComboBox::activated, this, &Demonstrat::Combo3_Click);
    connect(TDBGrid1, &DataGrid::rowUpdate, this, &Demonstrat::TDBGrid1_BeforeUpdate);
    connect(TDBGrid1, &DataGrid::cellChanged, this, &Demonstrat::TDBGrid1_RowColChange);
    connect(TDBGrid1, &DataGrid::columnButtonClicked, this, &Demonstrat::TDBGrid1_ButtonClick);
    connect(TDBGrid1, &DataGrid::headerClicked, this, &Demonstrat::TDBGrid1_HeadClick);
    connect(SSCommand8, &QPushButton::clicked, this, &Demonstrat::SSCommand8_Click);
    connect(SSCommand3, &QPushButton::clicked, this, &Demonstrat::SSCommand3_Click);
    connect(Command10, &QPushButton::clicked, this, &Demonstrat::Command10_Click);
    for (QWidget* box : sheetEditBoxes)
        box->installEventFilter(this);
    Combo1->lineEdit()->installEventFilter(this);
    for (QWidget* hinted : std::initializer_list<QWidget*>{SSCommand3, SSCommand8, Command10})
        hinted->installEventFilter(this);
}

void Demonstrat::refreshSheetGrids()
{
    TDBGrid1->refresh();
    TDBGrid1a->refresh();
}

bool Demonstrat::writeCurrentContract()
{
    return TDBGrid1->commitRow() && Data6->control()->update();
}

// "&Nova": a new contract with its first values, written when it is left or saved.
void Demonstrat::Command13_Click()
{
    if (!confirmed(QStringLiteral(" Cadastrar nova Empresa / Contrato?")))
        return;
    platform::db::DataControl* view = Data6->control();
    if (view->recordCount() == 0) {
        TDBGrid1->setAllowAddNew(true);
        TDBGrid1a->setAllowAddNew(true);
    }
    view->addNew();
    if (!view->isAddingNew())
        return;
    TDBGrid1->setCellValue(sheet::Valor, 0);
    TDBGrid1->setCellValue(sheet::Data, QDate::currentDate());
    TDBGrid1->setCellValue(sheet::NrContrato, QStringLiteral("0"));
    TDBGrid1->setCellValue(sheet::Empresa, QStringLiteral("Lançar"));
    refreshSheetGrids();
}

// "&Deletar": the current contract goes; the next one, or the new last one, becomes current.
void Demonstrat::Command14_Click()
{
    platform::db::DataControl* view = Data6->control();
    if (view->recordCount() == 0 || !confirmed(QStringLiteral(" Excluir a anotação?")))
        return;
    if (!view->deleteCurrent()) {
        showReadError(*view);
        return;
    }
    if (view->isEof())
        view->moveLast();
}

// "&Atualizar": the current contract is written with its edits.
void Demonstrat::Command27_Click()
{
    Command27->setEnabled(false);
    writeCurrentContract();
    refreshSheetGrids();
    TDBGrid1->setAllowAddNew(false);
    TDBGrid1a->setAllowAddNew(false);
}

void Demonstrat::showNothingFound(bool messageFirst)
{
    const auto banner = [this] {
        showBanner(
            QStringLiteral("   Nenhuma anotação encontrada com os critérios escolhidos.   "));
    };
    if (!messageFirst)
        banner();
    showMessage(QStringLiteral("Nenhuma anotação encontrada com os critérios escolhidos."),
                suiteTitle(), PromptIcon::Question);
    if (messageFirst)
        banner();
}

// "Filtrar": the view holds the contracts whose field of the chosen kind matches the text.
void Demonstrat::Command15_Click()
{
    if (Text45->text().isEmpty())
        Text45->setText(QStringLiteral("*"));
    const std::optional<RecordSource> source =
        queries::contractFilter(Combo3->currentText(), Text45->text());
    if (source)
        showSheetView(*source, false);
}

// An entry chosen in the filter list: the selections run at once; the other kinds wait for
// "Filtrar".
void Demonstrat::Combo3_Click(int index)
{
    const QString entry = Combo3->itemText(index);
    const std::optional<RecordSource> source = queries::contractSelection(entry);
    Text45->setEnabled(!source);
    if (source)
        showSheetView(*source, entry == QLatin1String("Selecionadas"));
}

// The sheet shows the contracts of `source`; an empty view says so, the box first for the
// selection of marked contracts.
void Demonstrat::showSheetView(const RecordSource& source, bool messageFirst)
{
    platform::db::DataControl* view = Data6->control();
    if (!readSource(*view, source)) {
        showReadError(*view);
        return;
    }
    refreshSheetGrids();
    if (view->recordCount() == 0)
        showNothingFound(messageFirst);
}

// Before the grid writes a row: placeholders for an empty company or contract number, and
// warnings that never refuse the row.
void Demonstrat::TDBGrid1_BeforeUpdate(int)
{
    showBanner(QStringLiteral("  O registro foi atualizado com êxito.  "));
    const QString company = TDBGrid1->cellText(sheet::Empresa);
    const QString number = TDBGrid1->cellText(sheet::NrContrato);
    if (company.isEmpty())
        TDBGrid1->setCellValue(sheet::Empresa, QStringLiteral("lançar..."));
    if (number.isEmpty())
        TDBGrid1->setCellValue(sheet::NrContrato, QStringLiteral("lançar..."));
    const RowCheck check = checkCompanyAndNumber(company, number);
    for (const RowWarning& warning : check.warnings) {
        if (!warning.banner.isEmpty())
            showBanner(warning.banner);
        showMessage(warning.message, warning.title, warning.icon);
        if (warning.rule == RowWarning::Rule::QuoteOutsideParentheses)
            refreshSheetGrids();
    }
    if (check.numberStartsWell)
        Command27->setEnabled(false);
}

// The defaults follow the user's moves from cell to cell; the grid's first placement on a view
// just read writes nothing, so opening, filtering or sorting leaves the file as it was.
void Demonstrat::TDBGrid1_RowColChange(int previousRow)
{
    if (previousRow >= 0)
        applyCellDefaults(*TDBGrid1, Data6->control()->recordCount());
}

// The date columns' buttons: the picker writes the day into the current contract.
void Demonstrat::TDBGrid1_ButtonClick(int column)
{
    const QString caption = TDBGrid1->column(column).caption;
    if (caption == QLatin1String("Data"))
        shell::DatePicker(suite.windows, QStringLiteral("demo1"));
    else if (caption == QStringLiteral("Data Término"))
        shell::DatePicker(suite.windows, QStringLiteral("demo2"));
}

void Demonstrat::TDBGrid1_HeadClick(int column)
{
    if (!HeaderClickSort(*TDBGrid1, column, *Data6->control(), *Text54, QStringLiteral("contrato"),
                         {QStringLiteral("Objeto do Contrato"), QStringLiteral("Endereço")}))
        showReadError(*Data6->control());
}

// The year, conclusion date and working days of the current contract, from its date and term,
// written to that contract; the view is read again and comes back to it.
void Demonstrat::SSCommand8_Click()
{
    const std::optional<QDate> start = platform::readDate(Text12->text());
    if (!start) {
        showMessage(QStringLiteral(" Para serem feitos os cálculos a data do contrato deverá estar "
                                   "lançada com valores válidos."));
        showBanner(
            QStringLiteral("   A data do contrato deverá estar lançada com valores válidos.   "));
        return;
    }
    const std::optional<int> term = platform::readWholeNumber(Text22->text());
    const QDate end = term ? start->addDays(*term) : QDate();
    if (!end.isValid() || end.year() < 100 || end.year() > 9999) {
        showMessage(
            QStringLiteral(" Para serem feitos os cálculos o prazo do contrato deverá estar "
                           "lançado em dias, com um número válido."));
        showBanner(QStringLiteral("   O prazo do contrato deverá estar lançado em dias, com um "
                                  "número válido.   "));
        return;
    }
    Text26->setText(QString::number(start->year()));
    Text13->setText(platform::formatShortDate(end));
    Text27->setText(QString::number(CalculaDiasUteis(*start, end)));
    platform::db::DataControl* view = Data6->control();
    if (!writeCurrentContract())
        return;
    const qint64 contract = view->rowidAt(view->position());
    if (!view->refresh()) {
        showReadError(*view);
        return;
    }
    view->moveTo(view->rowOf(contract));
    refreshSheetGrids();
}

void Demonstrat::SSCommand3_Click()
{
    if (Text25->text().isEmpty())
        return;
    const QString result = ValidarCNPJ(Text25->text()) ? QStringLiteral("CNPJ válido!")
                                                       : QStringLiteral("CNPJ inválido!");
    showMessage(result);
    showBanner(QStringLiteral("   ") + result + QStringLiteral("   "));
}

void Demonstrat::Command10_Click()
{
    Text12->setText(Command10->text());
}

} // namespace contracts
