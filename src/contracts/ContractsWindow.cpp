#include "contracts/ContractsWindow.h"

#include "contracts/ContractDateTargets.h"
#include "contracts/ContractFileCommands.h"
#include "contracts/ContractNotesTab.h"
#include "contracts/ContractQueries.h"
#include "contracts/ContractRecordsTab.h"
#include "contracts/ContractReports.h"
#include "contracts/ContractRows.h"
#include "contracts/ContractSheetTab.h"
#include "contracts/ContractTips.h"
#include "contracts/ContractTotals.h"
#include "contracts/ContractsMenuNames.h"
#include "contracts/TabControls.h"
#include "contracts/WelcomeTab.h"
#include "files/ContractDatabase.h"
#include "platform/binding/DataNavigator.h"
#include "platform/database/DataControl.h"
#include "platform/database/RowValues.h"
#include "platform/grid/DataGrid.h"
#include "platform/locale/Numbers.h"
#include "platform/process/ProgramFolder.h"
#include "platform/prompt/Prompt.h"
#include "platform/window/MenuItems.h"
#include "platform/window/MousePointer.h"
#include "platform/window/Twips.h"
#include "platform/window/WindowRegistry.h"
#include "shell/ErrorReport.h"
#include "shell/HelpWindow.h"
#include "shell/ProgramStarts.h"
#include "shell/Suite.h"
#include "shell/Theme.h"
#include "shell/WindowCentring.h"
#include "shell/WindowKeys.h"
#include "shell/WindowKinds.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QMenuBar>
#include <QPushButton>
#include <QSet>
#include <QTabWidget>
#include <QTextEdit>

#include <optional>

namespace contracts {

namespace {

using platform::toTwips;
using platform::twips;
using platform::db::DataControl;
using platform::db::DataNavigator;
namespace file = files::contractDatabase;

void writeRecordCaption(DataNavigator& bar)
{
    const DataControl& control = *bar.control();
    bar.setCaption(recordCaption(control.position(), control.recordCount()));
}

bool hasCurrentRow(const DataControl& control)
{
    return control.position() >= 0 && !control.isEof() && !control.isBof();
}

// Company and number of the current contract; an empty number reads as "-".
std::pair<QString, QString> contractOf(const DataControl& control)
{
    return contractAt(control, control.position());
}

platform::db::RowValues currentRow(const DataControl& control)
{
    return rowValuesAt(control, control.position());
}

QVariantList columnValues(const DataControl& control, const QString& field)
{
    return valuesAt(control, field, storedRows(control));
}

} // namespace

ContractsWindow::ContractsWindow(shell::Suite& suite, QWidget* parent)
    : QMainWindow(parent), suite(suite), session(*this, contractFileKind())
{
    setObjectName(shell::kinds::Contracts);
    buildTopBar();
    buildDataControls();
    for (DataNavigator* bar : {data.measurements, data.addenda, data.contracts,
                               data.addendaContracts, data.measurementContracts})
        totals.follow(*bar->control());
    // Room for files of up to 999,999 contracts: the bar and "Filtrar" beside it stay put. The
    // addenda and measurements of one contract are few, and their bars' rows have no such room.
    data.contracts->setCaptionRoom({recordCaption(999998, 999999), recordCaption(0, 0)});
    buildTabs();
    buildMenus();

    tips = std::make_unique<shell::TipCycler>(
        shell::TipCycler::Counter{[this] { return tipsButton->text(); },
                                  [this](const QString& text) { tipsButton->setText(text); }},
        [this](const QString& text) {
            banner->setText(text);
            banner->repaint();
        },
        contractTips(), contractTipsReset);
    connect(tipsButton, &QPushButton::clicked, this, [this] { tips->click(); });
    shell::keys::tipsKeyClicks(tipsButton);
    connect(welcomeTab, &WelcomeTab::mergeCellsClicked, this, &ContractsWindow::mergeCells);
    connect(welcomeTab, &WelcomeTab::sweepSwitched, measurementsTab,
            &ContractRecordsTab::setSweepEnabled);
    connect(welcomeTab, &WelcomeTab::hinted, banner, &QLabel::setText);
    connect(&platform::menuItemNamed(*menuBar(), menu::Calculator), &QAction::triggered, this,
            [] { shell::LaunchCalculator(shell::defaultCalculatorPaths()); });
    connect(&platform::menuItemNamed(*menuBar(), menu::Instructions), &QAction::triggered, this,
            [this] { shell::OpenHelpWindow(this->suite.windows, *this); });
    connect(&platform::menuItemNamed(*menuBar(), menu::About), &QAction::triggered, this,
            [this] { this->suite.windows.show(shell::kinds::About); });
    for (DataNavigator* bar :
         {data.contractChoices, data.measurements, data.addenda, data.firm, data.notes,
          data.contracts, data.addendaContracts, data.measurementContracts}) {
        platform::db::DataControl* control = bar->control();
        connect(control, &platform::db::DataControl::failed, this,
                [this, control] { reportRefusedWrite(control); });
        control->writePendingOnClose(this);
    }
    connectChain();
    connectFileCommands();
    connectSweeps();
    connectReports();
    load();
    connect(tabs, &QTabWidget::currentChanged, this, &ContractsWindow::onTabChanged);
}

ContractsWindow::~ContractsWindow() = default;

QString ContractsWindow::defaultFilePath()
{
    return platform::programPath(file::defaultFile);
}

void ContractsWindow::load()
{
    const platform::BusyPointer busy;
    const QString path = defaultFilePath();
    openFile(path);
    setWindowTitle(QStringLiteral("Contrato: ") + path);

    addendaTab->placeTotalPanels();
    measurementsTab->placeTotalPanels();
    welcomeTab->followBoundFile();
    sheetTab->fillLists();
    resize(twips(14040), twips(9540));
    // The tabs' controls stand at given places: a smaller window would cut them.
    setMinimumSize(size());
    shell::CentreForm(*this);
    for (QWidget* bar :
         std::initializer_list<QWidget*>{topBar, &addendaTab->bar(), &notesTab->bar(),
                                         &sheetTab->bar(), &measurementsTab->bar()})
        shell::setBackColour(*bar, QColor(166, 202, 240));
    if (!welcomeTab->measurementAlertOn())
        measurementsTab->setSweepEnabled(false);
    applyTheme();
}

// The window's file at load; a file that cannot be read leaves the window without one.
void ContractsWindow::openFile(const QString& path)
{
    if (!session.bindFile(path))
        platform::showMessage(QStringLiteral("O arquivo de contratos não pôde ser aberto:\r\n") +
                                  session.failureReason(),
                              {}, platform::PromptIcon::Exclamation);
}

void ContractsWindow::connectFileCommands()
{
    addContractControls(session, data);
    fileCommands = std::make_unique<ContractFileCommands>(
        session, ContractFileCommands::WindowSteps{*tabs,
                                                   [this] {
                                                       welcomeTab->keepLogoSize();
                                                       forgetShownAlerts();
                                                   },
                                                   [this] { welcomeTab->followBoundFile(); },
                                                   [this] { welcomeTab->applyLogoSize(); }});
    const auto onTriggered = [this](const char* name, void (ContractFileCommands::*command)()) {
        connect(&platform::menuItemNamed(*menuBar(), QLatin1String(name)), &QAction::triggered,
                this, [this, command] { (fileCommands.get()->*command)(); });
    };
    onTriggered(menu::New, &ContractFileCommands::newFile);
    onTriggered(menu::Open, &ContractFileCommands::openFile);
    onTriggered(menu::SaveAs, &ContractFileCommands::saveAs);
    for (ContractRecordsTab* tab : {addendaTab, measurementsTab})
        connect(tab, &ContractRecordsTab::reloadClicked, this, [this] { fileCommands->reload(); });
    connect(sheetTab, &ContractSheetTab::totalizeClicked, this,
            &ContractsWindow::onTotalizeClicked);
    // The contract just written shows the alerts its stored values now raise, at once.
    connect(sheetTab, &ContractSheetTab::contractSaved, this, &ContractsWindow::showContractAlerts);
}

// The reports run on the open file, after every pending edit is written.
void ContractsWindow::connectReports()
{
    ContractReportSource source{
        {}, [this] { return platform::db::writePendingEdits(*this); }, data.contracts->control()};
    for (const ContractReport& report : contractReports()) {
        connect(&platform::menuItemNamed(*menuBar(), report.menuItem), &QAction::triggered, this,
                [this, source, name = report.templateName]() mutable {
                    source.dataFile = session.path();
                    PrintReportTemplate(reportEngine, source, name, this);
                });
    }
}

void ContractsWindow::connectSweeps()
{
    connect(welcomeTab, &WelcomeTab::sweepAllClicked, this, &ContractsWindow::onSweepAllClicked);
    connect(measurementsTab, &ContractRecordsTab::sweepClicked, this,
            [this] { sweepTab(SweptTab::Measurements); });
    connect(addendaTab, &ContractRecordsTab::sweepClicked, this,
            [this] { sweepTab(SweptTab::Addenda); });
}

// Every contract of the sheet becomes current in turn, each showing its alerts.
void ContractsWindow::onSweepAllClicked()
{
    DataControl& sheet = *data.contracts->control();
    const SweepPlan plan =
        contractSheetSweep(sheet.value(QStringLiteral("empresa")).toString(), sheet.recordCount(),
                           hasCurrentRow(sheet) ? sheet.position() : -1);
    if (plan.checkCurrentFirst) {
        alertedContract.reset(); // the current contract's alerts show once more
        showContractAlerts();
    }
    sweepSheet(plan.moves);
    if (plan.completion)
        showAlert(*plan.completion);
}

// Every contract of a tab's list becomes current in turn: the measurements list checks each
// contract's measurements, the addenda list brings each contract's records.
void ContractsWindow::sweepTab(SweptTab tab)
{
    const bool measurements = tab == SweptTab::Measurements;
    ContractRecordsTab* page = measurements ? measurementsTab : addendaTab;
    DataControl& list =
        *(measurements ? data.measurementContracts : data.addendaContracts)->control();
    const int listed = list.recordCount();
    if (listed >= 2)
        page->showAllContracts();
    runSweep(tabSweep(tab, listed, list.recordCount()), list);
}

void ContractsWindow::runSweep(const SweepPlan& plan, DataControl& list)
{
    for (const int row : plan.moves) {
        if (!list.moveTo(row))
            break;
    }
    if (plan.completion)
        showAlert(*plan.completion);
}

// The recovery after a failed reposition: the open file read again, back on the same page.
void ContractsWindow::onTotalizeClicked()
{
    fileCommands->reloadOnto(tabs->currentIndex());
    addendaTab->placeTotalPanels();
    measurementsTab->placeTotalPanels();
    if (!welcomeTab->measurementAlertOn())
        measurementsTab->setSweepEnabled(false);
    sheetTab->enableTotalize(false);
}

void ContractsWindow::applyTheme()
{
    shell::Theme& theme = suite.theme;
    for (const int grid : {1, 2, 6})
        theme.ApplyGridTheme(*this, grid);
    theme.ApplyControlTheme(*this, {.text = 20, .ssCommand = 8, .command = 31, .data = 8});
    theme.ApplyFormTheme(*this);
    // The colour the control theme gave Text1 goes to the boxes it does not reach.
    const QColor boxColour = shell::backColour(*findChild<QLineEdit*>(QStringLiteral("Text1")));
    QSet<QString> uncoloured;
    for (int number = 21; number <= 60; ++number)
        uncoloured.insert(QStringLiteral("Text%1").arg(number));
    for (QLineEdit* box : findChildren<QLineEdit*>()) {
        if (uncoloured.remove(box->objectName()))
            shell::setBackColour(*box, boxColour);
    }
    for (QWidget* control :
         std::initializer_list<QWidget*>{&sheetTab->typeList(), &notesTab->text(), banner})
        shell::setBackColour(*control, boxColour);
    // The grids of the older kind, which the grid theme does not reach, look like the sheet's.
    const QColor notesHighlightText = notesTab->titles().highlightForeColor();
    for (platform::grid::DataGrid* grid :
         {&notesTab->titles(), &measurementsTab->list(), &addendaTab->list()}) {
        platform::grid::GridTheme look = sheetTab->grid().theme();
        look.highlightForeColor = notesHighlightText;
        grid->setTheme(look);
    }
}

void ContractsWindow::resizeEvent(QResizeEvent* event)
{
    QMainWindow::resizeEvent(event);
    fitToWindow();
}

void ContractsWindow::fitToWindow()
{
    const int windowHeight = toTwips(height());
    const int windowWidth = toTwips(width());
    const auto size = [](QWidget* widget, int w, int h) {
        if (w >= 0 && h >= 0)
            widget->resize(twips(w), twips(h));
    };
    size(tabs, toTwips(tabs->width()), windowHeight - toTwips(topBar->height()) - 1050);
    size(tabs, windowWidth - 400, toTwips(tabs->height()));
    size(topBar, windowWidth - 400, toTwips(topBar->height()));
    size(banner, toTwips(topBar->width()) - toTwips(tipsButton->width()) - 500,
         toTwips(banner->height()));
    QWidget* page = tabs->currentWidget();
    const TabPlacer placer(*tabs, *page, windowWidth);
    if (page == sheetTab)
        sheetTab->layOut(placer);
    else if (page == addendaTab)
        addendaTab->layOut(placer);
    else if (page == measurementsTab)
        measurementsTab->layOut(placer);
    else if (page == notesTab)
        notesTab->layOut(placer);
}

void ContractsWindow::onTabChanged()
{
    QWidget* page = tabs->currentWidget();
    // The other tabs list the contracts as the file holds them; the sheet shows its own edit.
    if (page != sheetTab)
        sheetTab->writeCurrentContract();
    welcomeTab->showLogo(page == welcomeTab);
    // The contracts of every company whose name holds the current one's; the list's
    // reposition brings the measurements of its current contract, none when it has none.
    if (page == measurementsTab) {
        if (const std::optional<QString> company = sheetTab->currentCompany())
            measurementsTab->listContractsOfCompany(*company);
    }
    fitToWindow();
}

void ContractsWindow::connectChain()
{
    const auto follow = [this](DataNavigator* bar, void (ContractsWindow::*reposition)()) {
        connect(bar->control(), &DataControl::repositioned, this, reposition);
    };
    follow(data.contracts, &ContractsWindow::onContractMoved);
    follow(data.addendaContracts, &ContractsWindow::onAddendaContractMoved);
    follow(data.measurementContracts, &ContractsWindow::onMeasurementContractMoved);
    follow(data.measurements, &ContractsWindow::onMeasurementMoved);
    follow(data.addenda, &ContractsWindow::onAddendumMoved);
    // The sheet's drop-down lists offer what the file holds once a contract is written or
    // deleted.
    DataControl* sheet = data.contracts->control();
    DataControl* choices = data.contractChoices->control();
    const auto rereadChoices = [sheet, choices] {
        const RecordSource whole = queries::wholeTable(contractTable);
        if (!(sheet->clause() == whole.clause && choices->readAs(*sheet)))
            readSource(*choices, whole);
    };
    // A row changes with every keystroke too; only a written one counts. The sheet's total
    // follows too.
    connect(sheet, &DataControl::rowChanged, this, [this, sheet, rereadChoices] {
        if (sheet->isEditing())
            return;
        rereadChoices();
        showContractsTotal();
    });
    connect(sheet, &DataControl::rowRemoved, this, [this, rereadChoices] {
        rereadChoices();
        showContractsTotal();
    });
    const auto forgetIndex = [this] { contractsByKey.reset(); };
    connect(choices, &DataControl::rowsReset, this, forgetIndex);
    connect(choices, &DataControl::rowChanged, this, forgetIndex);
    connect(choices, &DataControl::rowInserted, this, forgetIndex);
    connect(choices, &DataControl::rowRemoved, this, forgetIndex);
    // The totals and the balance follow every written record of the two record tabs, not only
    // a move to another row.
    for (const auto& [bar, reposition] :
         {std::pair{data.addenda, &ContractsWindow::onAddendumMoved},
          std::pair{data.measurements, &ContractsWindow::onMeasurementMoved}}) {
        DataControl* rows = bar->control();
        connect(rows, &DataControl::rowChanged, this, [this, rows, reposition] {
            if (!rows->isEditing())
                (this->*reposition)();
        });
    }
}

// A move on the sheet narrows both tab lists to its contract, whose repositions bring their
// records, and shows the notes from the first in title order; the balance and the alerts follow
// once both lists are there. Each of them is read from the file only when its contract or the
// file changed since it was last read.
void ContractsWindow::onContractMoved()
{
    DataControl& sheet = *data.contracts->control();
    writeRecordCaption(*data.contracts);
    showContractsTotal();
    if (!hasCurrentRow(sheet))
        return;
    const auto [company, number] = contractOf(sheet);
    addendaTab->showNarrowedTo(company, number);
    measurementsTab->showNarrowedTo(company, number);
    sheetMoving = true;
    DataControl& measurementList = *data.measurementContracts->control();
    const bool narrowed = followSource(measurementList, contractsOf(company, number)) &&
                          data.addendaContracts->control()->readAs(measurementList) &&
                          followSource(*data.notes->control(), queries::notesByTitle());
    sheetMoving = false;
    if (!narrowed) {
        sheetTab->enableTotalize();
        return;
    }
    showBalance();
    showContractAlerts();
}

void ContractsWindow::showContractsTotal()
{
    const std::optional<double> total =
        checkedColumnTotal(*data.contracts->control(), QStringLiteral("valor"));
    sheetTab->showContractsTotal(total ? moneyPanelText(*total) : QString());
}

void ContractsWindow::onAddendaContractMoved()
{
    DataControl& list = *data.addendaContracts->control();
    const bool current = hasCurrentRow(list);
    const auto [company, number] = current ? contractOf(list) : std::pair<QString, QString>();
    if (!followSource(*data.addenda->control(),
                      recordsOf(QStringLiteral("adt"), company, number))) {
        sheetTab->enableTotalize();
        return;
    }
    writeRecordCaption(*data.addendaContracts);
    const std::optional<double> total = checkedColumnTotal(list, QStringLiteral("valor"));
    addendaTab->showContractedTotal(total ? moneyPanelText(*total) : QString());
    showBalance();
}

void ContractsWindow::onAddendumMoved()
{
    DataControl& rows = *data.addenda->control();
    writeRecordCaption(*data.addenda);
    if (!hasCurrentRow(*data.addendaContracts->control())) {
        addendaTab->showRecordsTotal(std::nullopt);
        addendaTab->showSecondTotal(QString());
        return;
    }
    addendaTab->showRecordsTotal(checkedColumnTotal(rows, QStringLiteral("valor")));
    const std::optional<double> days = checkedColumnTotal(rows, QStringLiteral("pr"));
    addendaTab->showSecondTotal(days ? daysPanelText(*days) : QString());
    showBalance();
}

void ContractsWindow::onMeasurementContractMoved()
{
    DataControl& list = *data.measurementContracts->control();
    const bool current = hasCurrentRow(list);
    const auto [company, number] = current ? contractOf(list) : std::pair<QString, QString>();
    const QString listContract = company + QChar(0) + number;
    if (listContract != measurementListContract) {
        measurementListContract = listContract;
        measurementAlertShown = false;
    }
    if (!followSource(*data.measurements->control(),
                      recordsOf(QStringLiteral("med"), company, number))) {
        sheetTab->enableTotalize();
        return;
    }
    writeRecordCaption(*data.measurementContracts);
    const std::optional<double> total = checkedColumnTotal(list, QStringLiteral("valor"));
    measurementsTab->showContractedTotal(total ? moneyPanelText(*total) : QString());
    showBalance();
}

void ContractsWindow::onMeasurementMoved()
{
    writeRecordCaption(*data.measurements);
    showMeasuredFigures();
    showBalance();
    showMeasurementOverValueAlert();
}

// The measured total and its share of the sheet's contract value.
void ContractsWindow::showMeasuredFigures()
{
    if (!hasCurrentRow(*data.measurementContracts->control())) {
        measurementsTab->showRecordsTotal(std::nullopt);
        measurementsTab->showSecondTotal(QString());
        return;
    }
    const std::optional<double> measured =
        checkedColumnTotal(*data.measurements->control(), QStringLiteral("valor"));
    measurementsTab->showRecordsTotal(measured);
    const DataControl& sheet = *data.contracts->control();
    const std::optional<qint64> value =
        hasCurrentRow(sheet) ? platform::db::moneyOf(sheet.value(QStringLiteral("valor")))
                             : std::nullopt;
    std::optional<QString> share;
    if (measured && value)
        share = measuredSharePanelText(*measured, platform::db::fromTenThousandths(*value));
    measurementsTab->showSecondTotal(share.value_or(QString()));
}

// Value + addenda − measured, when the sheet and both lists stand on one contract.
void ContractsWindow::showBalance()
{
    if (sheetMoving)
        return;
    const DataControl& sheet = *data.contracts->control();
    const DataControl& addendaList = *data.addendaContracts->control();
    const DataControl& measurementList = *data.measurementContracts->control();
    QString balance = QStringLiteral("0");
    if (hasCurrentRow(sheet) && hasCurrentRow(addendaList) && hasCurrentRow(measurementList) &&
        contractOf(sheet) == contractOf(addendaList) &&
        contractOf(sheet) == contractOf(measurementList)) {
        const QVariant value = sheet.value(QStringLiteral("valor"));
        const std::optional<qint64> amount =
            value.toString().trimmed().isEmpty() ? 0 : platform::db::moneyOf(value);
        const ColumnTotal addenda = totals.of(*data.addenda->control(), QStringLiteral("valor"));
        const ColumnTotal measured =
            totals.of(*data.measurements->control(), QStringLiteral("valor"));
        if (amount)
            balance = balancePanelText(platform::db::fromTenThousandths(*amount), addenda.value,
                                       measured.value);
    }
    addendaTab->showBalance(balance);
    measurementsTab->showBalance(balance);
}

std::optional<double> ContractsWindow::checkedColumnTotal(const DataControl& control,
                                                          const QString& field)
{
    if (control.fieldIndex(field) < 0)
        return std::nullopt;
    // An empty cell counts as 0; only a cell holding something else than a number is reported.
    const ColumnTotal total = totals.of(control, field);
    warnOfInvalidCells(control, field, total);
    return total.value;
}

// A file's cells do not change under the window but by its own writes, which take numbers
// only: what a file held when opened is said once, never again under the user's next command.
void ContractsWindow::warnOfInvalidCells(const DataControl& rows, const QString& field,
                                         const ColumnTotal& total)
{
    if (total.allValid || !invalidCellsTold.insert(rows.table().toLower() + u'.' + field).second)
        return;
    const int row = total.firstInvalidRow;
    const auto at = [&rows, row](const QString& name) {
        const int column = rows.fieldIndex(name);
        return row < 0 || column < 0 ? QString() : rows.valueAt(row, column).toString();
    };
    banner->setText(invalidCellsBanner());
    platform::showMessage(invalidCellsMessage() + QStringLiteral("\r\n") +
                          invalidCellText({.field = field,
                                           .contract = at(QStringLiteral("nrcontr")),
                                           .company = at(QStringLiteral("empresa")),
                                           .table = rows.table(),
                                           .file = rows.database().path(),
                                           .value = at(field)}));
}

// The rows of "contrato" that belong to one contract. Every move of the sheet asks for them:
// the whole table the drop-down lists hold gives their rowids, so the file reads those rows by
// key instead of matching every contract's company and number.
RecordSource ContractsWindow::contractsOf(const QString& company, const QString& number)
{
    if (const ContractIndex* index = contractIndex()) {
        const DataControl& choices = *data.contractChoices->control();
        QList<qint64> rowids;
        for (const int row : index->rowsOf(company, number))
            rowids.append(choices.rowidAt(row));
        if (!rowids.isEmpty())
            return queries::ofContractAmong(contractTable, company, number, rowids);
    }
    return queries::ofContract(contractTable, company, number);
}

// The addenda or measurements of one contract. Every move of a tab list asks for them: the
// table's rows by contract, read once and again only after a write to the file, give their
// rowids, so the file reads those rows by key instead of matching every row.
RecordSource ContractsWindow::recordsOf(const QString& table, const QString& company,
                                        const QString& number)
{
    platform::db::Database file = data.contracts->control()->database();
    const std::optional<platform::db::Database::WriteMark> mark = file.writeMark();
    if (!mark)
        return queries::ofContract(table, company, number);
    RecordsByContract& records = recordsByKey[table];
    if (!records.index || records.mark != *mark || records.path != file.path()) {
        records = {*mark, file.path(), StoredContractIndex::read(file, table)};
        if (!records.index)
            return queries::ofContract(table, company, number);
    }
    return queries::ofContractAmong(table, company, number,
                                    records.index->rowidsOf(company, number));
}

// Nothing when the drop-down lists do not hold the whole table.
const ContractIndex* ContractsWindow::contractIndex()
{
    const DataControl& choices = *data.contractChoices->control();
    const RecordSource whole = queries::wholeTable(contractTable);
    if (!platform::db::sameName(choices.table(), whole.table) || choices.clause() != whole.clause)
        return nullptr;
    if (!contractsByKey)
        contractsByKey.emplace(choices);
    return &*contractsByKey;
}

// Another file's contracts show their alerts afresh, also those named as on the file left, and
// its addenda and measurements are indexed afresh.
void ContractsWindow::forgetShownAlerts()
{
    alertedContract.reset();
    measurementListContract.clear();
    measurementAlertShown = false;
    recordsByKey.clear();
    invalidCellsTold.clear();
}

bool ContractsWindow::takeAlertTurn(const DataControl& sheet, int row)
{
    const auto [company, number] = contractAt(sheet, row);
    const ContractFigures figures = contractFiguresOf(rowValuesAt(sheet, row));
    AlertedContract contract{company + QChar(0) + number,
                             sheet.rowidAt(row),
                             {figures.type, figures.value, figures.date, figures.term}};
    if (alertedContract && alertedContract->key == contract.key &&
        (alertedContract->rowid != contract.rowid || alertedContract->figures == contract.figures))
        return false;
    alertedContract = std::move(contract);
    return true;
}

// The limit and due-date alerts of the sheet's contract, once each time another becomes current
// and again once its own stored row changed. A row being added has no alerts: its values are
// the placeholders the user is typing over, and a box opening now would take the user's keys.
void ContractsWindow::showContractAlerts()
{
    const DataControl& sheet = *data.contracts->control();
    if (sheet.recordCount() == 0 || !hasCurrentRow(sheet) || sheet.isAddingNew() ||
        !takeAlertTurn(sheet, sheet.position()))
        return;
    checkAlertsOf(currentRow(sheet),
                  columnValues(*data.addenda->control(), QStringLiteral("valor")),
                  columnValues(*data.addenda->control(), QStringLiteral("pr")));
}

void ContractsWindow::checkAlertsOf(const platform::db::RowValues& contract,
                                    const QVariantList& addendaValues,
                                    const QVariantList& addendaDays)
{
    ContractFigures figures = contractFiguresOf(contract);
    figures.addendaValues = addendaValues;
    figures.addendaDays = addendaDays;
    const AlertSettings settings = alertSettingsOf(currentRow(*data.firm->control()));
    const ContractAlertCheck check = checkContractAlerts(figures, settings, suite.clock.today());
    for (const ContractAlert& alert : check.alerts)
        showAlert(alert);
    if (check.stopped)
        sheetTab->enableTotalize();
}

// Measurements over the value of the measurements list's contract, once for that contract.
void ContractsWindow::showMeasurementOverValueAlert()
{
    const DataControl& list = *data.measurementContracts->control();
    if (measurementAlertShown || !hasCurrentRow(list) ||
        data.measurements->control()->isAddingNew())
        return;
    const auto [company, number] = contractOf(list);
    const std::optional<ContractAlert> alert = measurementOverValueCheck(
        company, number, list.value(QStringLiteral("valor")),
        columnValues(*data.measurements->control(), QStringLiteral("valor")),
        alertSettingsOf(currentRow(*data.firm->control())));
    if (!alert)
        return;
    measurementAlertShown = true;
    showAlert(*alert);
}

void ContractsWindow::showAlert(const ContractAlert& alert)
{
    if (!alert.banner.isEmpty()) {
        banner->setText(alert.banner);
        banner->repaint();
    }
    platform::showMessage(alert.message, alert.title, alert.icon);
}

void ContractsWindow::mergeCells(bool merged)
{
    sheetTab->mergeCells(merged);
    measurementsTab->mergeCells(merged);
    addendaTab->mergeCells(merged);
}

// A write the file refused keeps the edit; the user is told why and can put it right.
void ContractsWindow::reportRefusedWrite(platform::db::DataControl* control)
{
    if (!control->isEditing())
        return;
    platform::showMessage(QStringLiteral("O registro não foi gravado:\r\n") + control->lastError(),
                          {}, platform::PromptIcon::Exclamation);
}

void registerContractWindows(shell::Suite& suite)
{
    suite.windows.add(shell::kinds::Contracts, [&suite] { return new ContractsWindow(suite); });
    registerContractDateTargets(suite.dateTargets);
}

} // namespace contracts

#include "moc_ContractsWindow.cpp"
