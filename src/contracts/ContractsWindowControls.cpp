// The contracts window's top bar, data controls, tabs and menus.
#include "contracts/ContractsWindow.h"

#include "contracts/ContractNotesTab.h"
#include "contracts/ContractRecordsTab.h"
#include "contracts/ContractSheetTab.h"
#include "contracts/ContractsMenuNames.h"
#include "contracts/WelcomeTab.h"
#include "platform/binding/DataNavigator.h"
#include "platform/window/Twips.h"
#include "shell/ControlKit.h"
#include "shell/TwipsGeometry.h"

#include <QLabel>
#include <QMenuBar>
#include <QPushButton>
#include <QTabWidget>

namespace contracts {

namespace kit = shell::kit;
using platform::twips;

// Makes the central widget, so it must run before buildTabs, which hands centralWidget() to the
// welcome tab. All geometry is in twips.
void ContractsWindow::buildTopBar()
{
    auto* central = new QWidget(this);
    setCentralWidget(central);
    topBar = kit::named<QFrame>(central, QStringLiteral("Picture1"));
    topBar->setAutoFillBackground(true);
    // The button and banner are children of the bar, placed relative to it.
    shell::setGeometryTwips(topBar, 120, 0, 13620, 495);
    tipsButton = kit::button(
        topBar, QStringLiteral("SSCommand6"), QStringLiteral("0"),
        QStringLiteral(
            "Botão Dicas: Clique repetidas vezes para ler as principais  dicas de operação."));
    shell::setGeometryTwips(tipsButton, 120, 60, 255, 255);
    banner = kit::label(
        topBar, QStringLiteral("lblcelula"),
        QStringLiteral(
            "  Bem-vindo ao Talvoran Vadrel - Gerenciamento de Contratos & Medições   "));
    banner->setFrameStyle(QFrame::Box | QFrame::Plain);
    banner->setAutoFillBackground(true);
    // The banner starts at 480, just right of the button, which ends at 120 + 255 = 375.
    shell::setGeometryTwips(banner, 480, 60, 12885, 255);
    tabs = kit::named<QTabWidget>(central, QStringLiteral("SSTab1"));
    // The tabs start at 600, below the bar, which ends at 495.
    shell::setGeometryTwips(tabs, 120, 600, 13695, 7935);
}

// The tabs that show a control's bar put it in place; the bars of the firm's control and of
// the drop-down lists' source are never shown.
void ContractsWindow::buildDataControls()
{
    // Each navigator takes its name as both object name and caption. The window is its parent.
    const auto made = [this](const char* name) {
        auto* bar = new platform::db::DataNavigator(QLatin1String(name), this);
        bar->setCaption(QLatin1String(name));
        bar->setMinimumWidth(twips(3000));
        return bar;
    };
    // Positional: the order of the names decides which member of the controls gets which name.
    data = {made("Data1"), made("Data2"), made("Data3"), made("Data4"),
            made("Data5"), made("Data6"), made("Data7"), made("Data8")};
    data.contractChoices->hide();
    data.firm->hide();
}

// Needs buildTopBar and buildDataControls first, for the banner, the controls and the central
// widget. The welcome tab is built first because its sort state is passed to the sheet, addenda
// and measurements tabs, so those three share a single state. Tab indexes follow the addTab order.
void ContractsWindow::buildTabs()
{
    welcomeTab = new WelcomeTab(*data.firm->control(), *centralWidget(), suite.clock);
    tabs->addTab(welcomeTab, QStringLiteral("&Bem-vindo"));
    sheetTab = new ContractSheetTab(suite, *data.contracts, *data.contractChoices->control(),
                                    *banner, welcomeTab->sortState());
    tabs->addTab(sheetTab, QStringLiteral("&Cadastro"));
    // The addenda and measurements tabs are the same class, told apart by their kind and their
    // pair of controls.
    addendaTab = new ContractRecordsTab(ContractRecords::Addenda, suite, *data.addendaContracts,
                                        *data.addenda, *banner, welcomeTab->sortState());
    tabs->addTab(addendaTab, QStringLiteral("Aditamento&s"));
    measurementsTab =
        new ContractRecordsTab(ContractRecords::Measurements, suite, *data.measurementContracts,
                               *data.measurements, *banner, welcomeTab->sortState());
    tabs->addTab(measurementsTab, QStringLiteral("&Medições"));
    notesTab = new ContractNotesTab(*data.notes);
    tabs->addTab(notesTab, QStringLiteral("Te&xtos"));
    // Runs last because it reads the sheet tab's boxes, so the welcome tab's settings lock covers
    // them as well.
    welcomeTab->lockAlso(sheetTab->settingsLockedBoxes());
}

void ContractsWindow::buildMenus()
{
    // Every action gets its object name from the menu names. Only Exit is connected in this
    // method.
    const auto item = [](QMenu* menu, const QString& name, const QString& caption) {
        QAction* action = menu->addAction(caption);
        action->setObjectName(name);
        return action;
    };
    QMenu* file = menuBar()->addMenu(QStringLiteral("&Arquivo"));
    // New and Open take the platform's standard shortcuts.
    item(file, menu::New, QStringLiteral("Novo"))->setShortcut(QKeySequence::New);
    item(file, menu::Open, QStringLiteral("Abrir"))->setShortcut(QKeySequence::Open);
    file->addSeparator();
    item(file, menu::SaveAs, QStringLiteral("&Salvar como..."));
    file->addSeparator();
    connect(item(file, menu::Exit, QStringLiteral("Sa&ir")), &QAction::triggered, this,
            &QWidget::close);

    QMenu* sheets = menuBar()->addMenu(QStringLiteral("&Planilhas"));
    QMenu* contractReports = sheets->addMenu(QStringLiteral("&Contratos"));
    item(contractReports, menu::AllContracts, QStringLiteral("&Todos"));
    item(contractReports, menu::InvitationLetters, QStringLiteral("&Cartas Convites"));
    item(contractReports, menu::PublicTenders, QStringLiteral("Concorrências &Públicas"));
    item(contractReports, menu::OwnInvestments, QStringLiteral("&Investimentos Próprios"));
    item(contractReports, menu::Agreements, QStringLiteral("C&onvênios"));
    item(contractReports, menu::Auctions, QStringLiteral("&Leilões"));
    item(sheets, menu::Addenda, QStringLiteral("&Aditivos"));
    item(sheets, menu::Measurements, QStringLiteral("&Medições"));
    QMenu* terms = sheets->addMenu(QStringLiteral("Relató&rios"));
    item(terms, menu::ProvisionalAcceptance, QStringLiteral("Termo de Recebimento Provisório"));
    item(terms, menu::FinalAcceptance, QStringLiteral("Termo de Recebimento &Definitivo"));

    QMenu* tools = menuBar()->addMenu(QStringLiteral("&Utilitários"));
    item(tools, menu::Calculator, QStringLiteral("&Calculadora"));
    QMenu* help = menuBar()->addMenu(QStringLiteral("Aju&da"));
    // Instructions opens on F1.
    item(help, menu::Instructions, QStringLiteral("&Instruções"))->setShortcut(Qt::Key_F1);
    item(help, menu::About, QStringLiteral("&Sobre"));
}

} // namespace contracts
