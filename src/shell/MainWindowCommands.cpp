// The commands of the main window: menus, main toolbar, tools strip and background steps.
#include "shell/MainWindow.h"

#include "artwork/Artwork.h"
#include "prompt/Prompt.h"
#include "shell/TransitionEffect.h"
#include "shell/UpDownButtons.h"
#include "window/MousePointer.h"
#include "window/Twips.h"
#include "window/WindowRegistry.h"

#include <QAction>
#include <QMenuBar>
#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QToolBar>
#include <QToolButton>

namespace shell {

namespace {

const QString documentsStatus = QStringLiteral("Gerenciamento de projetos e documentos");
const QString settingsStatus = QStringLiteral("Configurações do Quintara: Serventa");

} // namespace

void frmMain::connectCommands()
{
    const auto onMenu = [this](const QString& name, auto handler) {
        connect(menuBar()->findChild<QAction*>(name), &QAction::triggered, this, handler);
    };
    onMenu(QStringLiteral("mnuDemonstrat"), [this] {
        closeToolsStrip();
        windows.show(QStringLiteral("config"));
        setStatus(documentsStatus);
    });
    onMenu(QStringLiteral("mnuvadrel"), [this] { windows.show(QStringLiteral("Demonstrat")); });
    onMenu(QStringLiteral("mnuquant"), [this] { windows.show(QStringLiteral("medicao")); });
    onMenu(QStringLiteral("mnupercentuais"), [this] { windows.show(QStringLiteral("medicaoperc")); });
    onMenu(QStringLiteral("mnuacomp"), [this] { windows.show(QStringLiteral("medic")); });
    onMenu(QStringLiteral("mnudo"), [] { StartSiteDiary(); });
    onMenu(QStringLiteral("mnuprogram"), [this] { windows.show(QStringLiteral("programacao")); });
    onMenu(QStringLiteral("mnusair"), [this] { exitCommand(); });
    onMenu(QStringLiteral("mnuconfig"), [this] {
        windows.show(QStringLiteral("dadoscomuns"));
        setStatus(settingsStatus);
    });
    onMenu(QStringLiteral("mnuforn"), [this] { windows.show(QStringLiteral("Cadastro")); });
    onMenu(QStringLiteral("mnucalc"), [this] { LaunchCalculator(options.calculatorPaths); });
    onMenu(QStringLiteral("mnuajuda"), [this] { windows.show(QStringLiteral("Ajubd")); });
    onMenu(QStringLiteral("mnusobre"), [this] { windows.show(QStringLiteral("spc1")); });

    for (QAction* button : Toolbar1->actions())
        if (!button->isSeparator())
            connect(button, &QAction::triggered, this,
                    [this, key = button->data().toString()] { Toolbar1_ButtonClick(key); });
    for (QAction* item : measurementsMenu->actions())
        connect(item, &QAction::triggered, this,
                [this, text = item->text()] { Toolbar1_ButtonMenuClick(text); });
    for (QAction* button : Toolbar4->actions())
        if (!button->isSeparator())
            connect(button, &QAction::triggered, this,
                    [this, key = button->data().toString()] { Toolbar4_ButtonClick(key); });
    connect(UpDown1, &UpDownButtons::stepUp, this, &frmMain::UpDown1_UpClick);
    connect(UpDown1, &UpDownButtons::stepDown, this, &frmMain::UpDown1_DownClick);
}

void frmMain::Toolbar1_ButtonClick(const QString& key)
{
    if (effectsFlag()) {
        TransitionEffect(*SSTransition1, 800, 0);
        Toolbar1->repaint();
    }
    const auto showModule = [this](const QString& window, const QString& status) {
        closeToolsStrip();
        windows.show(window);
        setStatus(status);
    };
    if (key == QLatin1String("morvik")) {
        platform::setProgramPointer(Qt::WaitCursor);
        showModule(QStringLiteral("config"), documentsStatus);
    } else if (key == QLatin1String("vadrel")) {
        showModule(QStringLiteral("Demonstrat"), QStringLiteral("Gerenciamento de contratos"));
    } else if (key == QLatin1String("Medicoesdeobras")) {
        showModule(QStringLiteral("medicao"), QStringLiteral("Medições de obras"));
    } else if (key == QLatin1String("diario")) {
        platform::setProgramPointer(Qt::WaitCursor);
        closeToolsStrip();
        setStatus(QStringLiteral("Diário de obra..."));
        StartSiteDiary();
    } else if (key == QLatin1String("programa")) {
        platform::setProgramPointer(Qt::WaitCursor);
        showModule(QStringLiteral("programacao"), QStringLiteral("Programação de serviços"));
    } else if (key == QLatin1String("ferramentas")) {
        toggleToolsStrip();
    } else if (key == QLatin1String("dravena")) {
        StartSiblingProgram();
        showMinimized();
    } else if (key == QLatin1String("sair")) {
        setStatus(QStringLiteral("Saindo..."));
        exitCommand();
    }
    platform::setDefaultPointer();
}

void frmMain::Toolbar1_ButtonMenuClick(const QString& text)
{
    if (text == QLatin1String("Por quantidades"))
        windows.show(QStringLiteral("medicao"));
    else if (text == QLatin1String("Por percentuais"))
        windows.show(QStringLiteral("medicaoperc"));
    else if (text == QLatin1String("Acompanhamento das medições"))
        windows.show(QStringLiteral("medic"));
}

void frmMain::Toolbar4_ButtonClick(const QString& key)
{
    if (key == QLatin1String("mnucalc")) {
        LaunchCalculator(options.calculatorPaths);
    } else if (key == QLatin1String("mnufornec")) {
        windows.show(QStringLiteral("Cadastro"));
    } else if (key == QLatin1String("config")) {
        windows.show(QStringLiteral("dadoscomuns"));
        setStatus(settingsStatus);
    }
}

void frmMain::exitCommand()
{
    const auto answer = platform::showMessage(
        QStringLiteral(" Sair dos Quintara: Serventa?"), QStringLiteral(" Confirmação de Saída do Quintara: Serventa"),
        platform::PromptIcon::Question, platform::PromptButtons::OkCancel);
    if (answer != platform::PromptAnswer::Ok)
        return;
    // Closing the documents sheet shows its home page again, so the page goes after it.
    windows.close(QStringLiteral("Velmor"));
    windows.close(QStringLiteral("config"));
    closeByProgram();
}

void frmMain::closeToolsStrip()
{
    Toolbar4->hide();
    SSTransition1->setFixedHeight(platform::twips(stripHeightMain));
    Toolbar4->update();
}

void frmMain::toggleToolsStrip()
{
    if (Toolbar4->isVisible()) {
        Toolbar4->hide();
        SSTransition1->setFixedHeight(platform::twips(stripHeightMain));
        setStatus(QStringLiteral("Ferramentas"));
        return;
    }
    Toolbar4->show();
    SSPanel1->setText(QStringLiteral("Ferramentas "));
    SSPanel1->adjustSize();
    Toolbar4->move(0, platform::twips(stripHeightMain));
    SSTransition1->setFixedHeight(platform::twips(stripHeightWithTools));
    Toolbar4->update();
    setStatus(QStringLiteral("Ferramentas: calculadora, cadastro e configurações"));
}

void frmMain::setStatus(const QString& text)
{
    statusPanels.first()->setText(text);
}

void frmMain::UpDown1_UpClick()
{
    stepBackground(BackgroundIndex + 1 > artwork::backgroundCount ? 1 : BackgroundIndex + 1);
}

void frmMain::UpDown1_DownClick()
{
    stepBackground(BackgroundIndex - 1 < 1 ? artwork::backgroundCount : BackgroundIndex - 1);
    Data1->update();
}

void frmMain::stepBackground(int position)
{
    BackgroundIndex = position;
    showBackground(position, PictureSource::FileForTenth);
    if (isVisible()) {
        showMinimized();
        showMaximized();
    }
    Text1->setText(QStringLiteral("%1 / %2").arg(position).arg(artwork::backgroundCount));
    Data2->setValue(QStringLiteral("PanoFundo"), QString::number(position));
}

} // namespace shell
