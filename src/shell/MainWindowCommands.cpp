// The commands of the main window: menus, main toolbar, tools strip and background steps.
#include "platform/window/MenuItems.h"
#include "shell/MainMenuNames.h"
#include "shell/MainWindow.h"

#include "artwork/Artwork.h"
#include "platform/prompt/Prompt.h"
#include "platform/window/MousePointer.h"
#include "platform/window/Twips.h"
#include "platform/window/WindowRegistry.h"
#include "shell/TransitionEffect.h"
#include "shell/UpDownButtons.h"
#include "shell/WindowKinds.h"

#include <QAction>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QToolBar>

namespace shell {

namespace {

// Shared by the Documents menu item and the Documents toolbar button.
const QString documentsStatus = QStringLiteral("Gerenciamento de projetos e documentos");

} // namespace

// Menu items are found by the object names that buildMenus gave them. Toolbar buttons dispatch on
// the key stored in their data, and the measurements popup dispatches on item text.
void MainWindow::connectCommands()
{
    const auto onMenu = [this](const QString& name, auto handler) {
        connect(&platform::menuItemNamed(*menuBar(), name), &QAction::triggered, this, handler);
    };
    onMenu(menu::Documents, [this] { showModule(kinds::DocumentsHome, documentsStatus); });
    // Apart from Documents, these menu items show their window directly. Unlike the toolbar
    // buttons, they do not close the tools strip or set the status text.
    onMenu(menu::Contracts, [this] { windows.show(kinds::Contracts); });
    onMenu(menu::QuantitySheet, [this] { windows.show(kinds::QuantitySheet); });
    onMenu(menu::PercentageSheet, [this] { windows.show(kinds::PercentageSheet); });
    onMenu(menu::MeasurementControl, [this] { windows.show(kinds::MeasurementControl); });
    onMenu(menu::SiteDiary, [] { StartSiteDiary(); });
    onMenu(menu::Programming, [this] { windows.show(kinds::Programming); });
    onMenu(menu::Exit, [this] { exitCommand(); });
    onMenu(menu::Settings, [this] { showSettings(); });
    onMenu(menu::Register, [this] { windows.show(kinds::Register); });
    onMenu(menu::Calculator, [this] { LaunchCalculator(options.calculatorPaths); });
    onMenu(menu::HelpContents, [this] { windows.show(kinds::MainHelp); });
    onMenu(menu::About, [this] { windows.show(kinds::About); });

    // Each key is copied when the connection is made, so a later change to an action's data does
    // not change its dispatch. Separators are skipped.
    const auto onButtons = [this](QToolBar* toolbar, void (MainWindow::*handler)(const QString&)) {
        for (QAction* button : toolbar->actions())
            if (!button->isSeparator())
                connect(
                    button, &QAction::triggered, this,
                    [this, handler, key = button->data().toString()] { (this->*handler)(key); });
    };
    onButtons(mainToolbar, &MainWindow::onMainToolbarButton);
    onButtons(toolsStrip, &MainWindow::onToolsStripButton);
    // onMainToolbarMenuItem compares the exact captured text, so renaming an item in buildTopStrip
    // needs the same change there.
    for (QAction* item : measurementsMenu->actions())
        connect(item, &QAction::triggered, this,
                [this, text = item->text()] { onMainToolbarMenuItem(text); });
    connect(backgroundUpDown, &UpDownButtons::stepUp, this, &MainWindow::onBackgroundUp);
    connect(backgroundUpDown, &UpDownButtons::stepDown, this, &MainWindow::onBackgroundDown);
}

void MainWindow::onMainToolbarButton(const QString& key)
{
    // The effect runs before every button, including Exit and Tools.
    if (effectsFlag()) {
        TransitionEffect(*topStrip, 800, 0);
        mainToolbar->repaint();
    }
    // An unknown key falls through to the pointer reset. That reset runs after every branch, even
    // after an exit that closed the window.
    if (key == QLatin1String(button::Documents)) {
        platform::setProgramPointer(Qt::WaitCursor);
        showModule(kinds::DocumentsHome, documentsStatus);
    } else if (key == QLatin1String(button::Contracts)) {
        showModule(kinds::Contracts, QStringLiteral("Gerenciamento de contratos"));
    } else if (key == QLatin1String(button::Measurements)) {
        showModule(kinds::QuantitySheet, QStringLiteral("Medições de obras"));
    } else if (key == QLatin1String(button::SiteDiary)) {
        platform::setProgramPointer(Qt::WaitCursor);
        closeToolsStrip();
        setStatus(QStringLiteral("Diário de obra..."));
        StartSiteDiary();
    } else if (key == QLatin1String(button::Programming)) {
        platform::setProgramPointer(Qt::WaitCursor);
        showModule(kinds::Programming, QStringLiteral("Programação de serviços"));
    } else if (key == QLatin1String(button::Tools)) {
        toggleToolsStrip();
    } else if (key == QLatin1String(button::Sibling)) {
        StartSiblingProgram();
        showMinimized();
    } else if (key == QLatin1String(button::Exit)) {
        setStatus(QStringLiteral("Saindo..."));
        exitCommand();
    }
    platform::setDefaultPointer();
}

void MainWindow::onMainToolbarMenuItem(const QString& text)
{
    if (text == QLatin1String("Por quantidades"))
        windows.show(kinds::QuantitySheet);
    else if (text == QLatin1String("Por percentuais"))
        windows.show(kinds::PercentageSheet);
    else if (text == QStringLiteral("Acompanhamento das medições"))
        windows.show(kinds::MeasurementControl);
}

// The keys are the ones given to the tools strip's buttons in buildTopStrip.
void MainWindow::onToolsStripButton(const QString& key)
{
    if (key == QLatin1String("mnucalc")) {
        LaunchCalculator(options.calculatorPaths);
    } else if (key == QLatin1String("mnufornec")) {
        windows.show(kinds::Register);
    } else if (key == QLatin1String("config")) {
        showSettings();
    }
}

void MainWindow::showModule(const QString& kind, const QString& status)
{
    closeToolsStrip();
    windows.show(kind);
    setStatus(status);
}

void MainWindow::showSettings()
{
    windows.show(kinds::Settings);
    setStatus(QStringLiteral("Configurações do Quintara: Serventa"));
}

void MainWindow::exitCommand()
{
    const auto answer =
        platform::showMessage(QStringLiteral(" Sair dos Quintara: Serventa?"),
                              QStringLiteral(" Confirmação de Saída do Quintara: Serventa"),
                              platform::PromptIcon::Question, platform::PromptButtons::OkCancel);
    // Only Ok goes on. Cancel, or dismissing the box, leaves everything as it was.
    if (answer != platform::PromptAnswer::Ok)
        return;
    // Closing the documents sheet shows its home page again, so the page goes after it. A window
    // that stays open keeps the program running, the user asked about it once.
    if (windows.close(kinds::DocumentsSheet) && windows.close(kinds::DocumentsHome))
        closeByProgram();
}

// Sets the strip back to its main height so the hidden row leaves no gap.
void MainWindow::closeToolsStrip()
{
    toolsStrip->hide();
    topStrip->setFixedHeight(platform::twips(stripHeightMain));
    toolsStrip->update();
}

void MainWindow::toggleToolsStrip()
{
    if (toolsStrip->isVisible()) {
        closeToolsStrip();
        setStatus(QStringLiteral("Ferramentas"));
        return;
    }
    // The label's text is set before adjustSize so its height is known. arrangeStrip uses that
    // height to centre it.
    toolsStrip->show();
    toolsLabelPanel->setText(QStringLiteral("Ferramentas "));
    toolsLabelPanel->adjustSize();
    toolsStrip->move(0, platform::twips(stripHeightMain));
    topStrip->setFixedHeight(platform::twips(stripHeightWithTools));
    toolsStrip->update();
    setStatus(QStringLiteral("Ferramentas: calculadora, cadastro e configurações"));
}

void MainWindow::setStatus(const QString& text)
{
    // Panel 0 is the stretching left-hand panel that buildStatusBar creates.
    statusPanels.first()->setText(text);
}

void MainWindow::onBackgroundUp()
{
    // Wraps around: a step up from backgroundCount goes to 1.
    stepBackground(shownBackground + 1 > artwork::backgroundCount ? 1 : shownBackground + 1);
}

void MainWindow::onBackgroundDown()
{
    // A step down from 1 wraps to backgroundCount.
    stepBackground(shownBackground - 1 < 1 ? artwork::backgroundCount : shownBackground - 1);
    effectsSettingsControl->update();
}

void MainWindow::stepBackground(int position)
{
    shownBackground = position;
    // The result is ignored. An unreadable tenth file keeps the last good picture while the
    // counter still moves.
    showBackground(position, PictureSource::FileForTenth);
    // The new picture is already stretched over the window; a minimise and maximise round
    // trip to redraw it could leave the window minimised where the window manager lags.
    if (isVisible())
        showMaximized();
    // Position 3, for example, shows as "3 / " followed by backgroundCount.
    backgroundCounterBox->setText(
        QStringLiteral("%1 / %2").arg(position).arg(artwork::backgroundCount));
    styleSettingsControl->setValue(QStringLiteral("PanoFundo"), position);
}

} // namespace shell
