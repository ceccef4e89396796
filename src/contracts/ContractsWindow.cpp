#include "contracts/ContractsWindow.h"

#include "contracts/ContractDateTargets.h"
#include "contracts/ContractNotesTab.h"
#include "contracts/ContractQueries.h"
#include "contracts/ContractRecordsTab.h"
#include "contracts/ContractSheetTab.h"
#include "contracts/ContractTips.h"
#include "contracts/TabControls.h"
#include "contracts/WelcomeTab.h"
#include "files/ContractDatabase.h"
#include "platform/database/DataControl.h"
#include "platform/database/DataNavigator.h"
#include "platform/grid/DataGrid.h"
#include "platform/process/ProgramFolder.h"
#include "platform/prompt/Prompt.h"
#include "platform/window/MousePointer.h"
#include "platform/window/Twips.h"
#include "platform/window/WindowRegistry.h"
#include "shell/ErrorReport.h"
#include "shell/HelpWindow.h"
#include "shell/ProgramStarts.h"
#include "shell/Suite.h"
#include "shell/Theme.h"
#include "shell/WindowCentring.h"
#include "shell/WindowKinds.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QMenuBar>
#include <QPushButton>
#include <QTabWidget>
#include <QTextEdit>

#include <optional>

namespace contracts {

namespace {

using platform::toTwips;
using platform::twips;
using platform::db::DataNavigator;
namespace file = files::contractDatabase;

} // namespace

Demonstrat::Demonstrat(shell::Suite& suite, QWidget* parent) : QMainWindow(parent), suite(suite)
{
    setObjectName(shell::kinds::Contracts);
    buildTopBar();
    buildDataControls();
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
    connect(welcomeTab, &WelcomeTab::mergeCellsClicked, this, &Demonstrat::mergeCells);
    connect(welcomeTab, &WelcomeTab::sweepSwitched, measurementsTab,
            &ContractRecordsTab::setSweepEnabled);
    connect(welcomeTab, &WelcomeTab::hinted, banner, &QLabel::setText);
    connect(menuBar()->findChild<QAction*>(QStringLiteral("mnucalc")), &QAction::triggered, this,
            [] { shell::LaunchCalculator(shell::defaultCalculatorPaths()); });
    connect(menuBar()->findChild<QAction*>(QStringLiteral("mnuinstruc")), &QAction::triggered, this,
            [this] { shell::OpenHelpWindow(this->suite.windows, *this); });
    connect(menuBar()->findChild<QAction*>(QStringLiteral("mnusobre")), &QAction::triggered, this,
            [this] { this->suite.windows.show(shell::kinds::About); });
    for (DataNavigator* bar :
         {data.contractChoices, data.measurements, data.addenda, data.firm, data.notes,
          data.contracts, data.addendaContracts, data.measurementContracts}) {
        platform::db::DataControl* control = bar->control();
        connect(control, &platform::db::DataControl::failed, this,
                [this, control] { reportRefusedWrite(control); });
        control->writePendingOnClose(this);
    }
    Form_Load();
    connect(tabs, &QTabWidget::currentChanged, this, &Demonstrat::SSTab1_Click);
}

Demonstrat::~Demonstrat() = default;

QString Demonstrat::defaultFilePath()
{
    return platform::programPath(file::defaultFile);
}

void Demonstrat::Form_Load()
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
    shell::CentreForm(*this);
    for (QWidget* bar :
         std::initializer_list<QWidget*>{topBar, &addendaTab->bar(), &notesTab->bar(),
                                         &sheetTab->bar(), &measurementsTab->bar()})
        shell::setBackColour(*bar, QColor(166, 202, 240));
    if (!welcomeTab->measurementAlertOn())
        measurementsTab->setSweepEnabled(false);
    applyTheme();
}

// The window's file: the data controls bound in the order the window binds them, then read
// in the order that gives the firm's settings before the first contract.
bool Demonstrat::openFile(const QString& path)
{
    platform::db::OpenError error;
    database = platform::db::Database::open(path, {file::windowRequirements(), false}, &error);
    if (!database.isOpen()) {
        platform::showMessage(QStringLiteral("O arquivo de contratos não pôde ser aberto:\r\n") +
                                  shell::errorInfoOf(error, path).description,
                              {}, platform::PromptIcon::Exclamation);
        return false;
    }
    const std::initializer_list<std::pair<DataNavigator*, QString>> sources = {
        {data.firm, file::firmTable},
        {data.contractChoices, file::contractTable},
        {data.measurements, file::measurementTable},
        {data.addenda, file::addendumTable},
        {data.notes, file::notesTable},
        {data.contracts, file::contractTable},
        {data.addendaContracts, file::contractTable},
        {data.measurementContracts, file::contractTable}};
    for (const auto& [bar, table] : sources)
        bar->control()->setDatabase(database);
    // The four controls on the whole contracts table read it once, in the first of them.
    platform::db::DataControl* contractsRead = nullptr;
    for (const auto& [bar, table] : sources) {
        platform::db::DataControl* control = bar->control();
        const bool contracts = table == file::contractTable;
        const bool read = contracts && contractsRead
                              ? control->readAs(*contractsRead)
                              : readSource(*control, queries::wholeTable(table));
        if (!read) {
            showReadError(*control);
            return false;
        }
        if (contracts && !contractsRead)
            contractsRead = control;
    }
    return true;
}

void Demonstrat::applyTheme()
{
    shell::Theme& theme = suite.theme;
    for (const int grid : {1, 2, 6})
        theme.ApplyGridTheme(*this, grid);
    theme.ApplyControlTheme(*this, 20, 8, 31, 0, 8, 0);
    theme.ApplyFormTheme(*this);
    // The colour the control theme gave Text1 goes to the boxes it does not reach.
    const QColor boxColour = shell::backColour(*findChild<QLineEdit*>(QStringLiteral("Text1")));
    for (int number = 21; number <= 60; ++number) {
        if (auto* box = findChild<QLineEdit*>(QStringLiteral("Text%1").arg(number)))
            shell::setBackColour(*box, boxColour);
    }
    for (QWidget* control :
         std::initializer_list<QWidget*>{&sheetTab->typeList(), &notesTab->text(), banner})
        shell::setBackColour(*control, boxColour);
    // The grids of the older kind, which the grid theme does not reach, look like the sheet's.
    const QColor notesHighlightText = notesTab->titles().highlightForeColor();
    for (platform::grid::DataGrid* grid :
         {&notesTab->titles(), &measurementsTab->list(), &addendaTab->list()}) {
        grid->setTheme(sheetTab->grid().theme());
        grid->setHighlightForeColor(notesHighlightText);
    }
}

void Demonstrat::resizeEvent(QResizeEvent* event)
{
    QMainWindow::resizeEvent(event);
    Form_Resize();
}

void Demonstrat::Form_Resize()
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

void Demonstrat::SSTab1_Click()
{
    // The other tabs list the contracts as the file holds them.
    sheetTab->writeCurrentContract();
    QWidget* page = tabs->currentWidget();
    welcomeTab->showLogo(page == welcomeTab);
    if (page == measurementsTab) {
        // Contracts and measurements of every company whose name holds the current one's.
        if (const std::optional<QString> company = sheetTab->currentCompany())
            measurementsTab->listRecordsOfCompany(*company);
    }
    Form_Resize();
}

void Demonstrat::mergeCells(bool merged)
{
    sheetTab->mergeCells(merged);
    measurementsTab->mergeCells(merged);
    addendaTab->mergeCells(merged);
}

// A write the file refused keeps the edit; the user is told why and can put it right.
void Demonstrat::reportRefusedWrite(platform::db::DataControl* control)
{
    if (!control->isEditing())
        return;
    platform::showMessage(QStringLiteral("O registro não foi gravado:\r\n") + control->lastError(),
                          {}, platform::PromptIcon::Exclamation);
}

void registerContractWindows(shell::Suite& suite)
{
    suite.windows.add(shell::kinds::Contracts, [&suite] { return new Demonstrat(suite); });
    registerContractDateTargets(suite.dateTargets);
}

} // namespace contracts
