// The main window's menus, top strip and status bar, and how they follow its size.
#include "shell/MainMenuNames.h"
#include "shell/MainWindow.h"

#include "artwork/Artwork.h"
#include "artwork/CommandPictures.h"
#include "platform/window/MenuItems.h"
#include "platform/window/Twips.h"
#include "shell/ControlKit.h"
#include "shell/NumberFit.h"
#include "shell/UpDownButtons.h"

#include <QAction>
#include <QCheckBox>
#include <QCoreApplication>
#include <QDateTime>
#include <QFrame>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenuBar>
#include <QStatusBar>
#include <QStyle>
#include <QStyleOptionFrame>
#include <QTimer>
#include <QToolBar>
#include <QToolButton>
#include <QVBoxLayout>

namespace shell {

namespace {

struct ButtonSpec {
    QString key; // empty: a separator
    QString caption;
    QString tip;
};

// A named separator action owned by the menu. Separators count as visible positions in
// setMenuPictures.
QAction* addSeparator(QWidget* owner, const QString& name)
{
    auto* separator = new QAction(owner);
    separator->setSeparator(true);
    separator->setObjectName(name);
    owner->addAction(separator);
    return separator;
}

// The item's object name is its MainMenuNames constant, which is what menuItemNamed and
// connectCommands look it up by.
QAction* addItem(QMenu* menu, const QString& name, const QString& caption)
{
    auto* item = new QAction(caption, menu);
    item->setObjectName(name);
    menu->addAction(item);
    return item;
}

// The key is used twice. As the object name it lets menuItemNamed find the action, and as data it
// is what onButtons dispatches on. An empty tip falls back to the caption.
void addButtons(QToolBar* toolbar, const QList<ButtonSpec>& buttons)
{
    for (const ButtonSpec& button : buttons) {
        if (button.key.isEmpty()) {
            toolbar->addSeparator();
            continue;
        }
        auto* action = new QAction(artwork::toolbarIcon(button.key), button.caption, toolbar);
        action->setObjectName(button.key);
        action->setData(button.key);
        action->setToolTip(button.tip.isEmpty() ? button.caption : button.tip);
        toolbar->addAction(action);
    }
}

} // namespace

// The order in which items are added fixes the positions that setMenuPictures uses. Moving or
// hiding an item shifts which item gets which picture.
void MainWindow::buildMenus()
{
    principalMenu = menuBar()->addMenu(QStringLiteral("&Principal"));
    principalMenu->setObjectName(menu::Principal);
    addItem(principalMenu, menu::Documents, QStringLiteral("&Gerenciamento de documentos"));
    addItem(principalMenu, menu::Contracts, QStringLiteral("Gerenciamento de &contratos"));
    measurementsSubmenu = principalMenu->addMenu(QStringLiteral("&Medições de obras"));
    measurementsSubmenu->setObjectName(menu::Measurements);
    // Both the submenu and its menu action carry mnumed, so a lookup by name can find either one.
    measurementsSubmenu->menuAction()->setObjectName(menu::Measurements);
    addItem(measurementsSubmenu, menu::QuantitySheet, QStringLiteral("Por &quantidade"));
    addItem(measurementsSubmenu, menu::PercentageSheet, QStringLiteral("Por &percentuais"));
    addSeparator(measurementsSubmenu, QStringLiteral("ssss"));
    addItem(measurementsSubmenu, menu::MeasurementControl,
            QStringLiteral("&Acompanhamento das medições"));
    addItem(principalMenu, menu::SiteDiary, QStringLiteral("&Diário de obras (Serventa)"));
    addItem(principalMenu, menu::Programming, QStringLiteral("&Programações de obras"));
    addSeparator(principalMenu, QStringLiteral("asdf"));
    addItem(principalMenu, menu::Exit, QStringLiteral("&Sair"));

    toolsMenu = menuBar()->addMenu(QStringLiteral("&Ferramentas"));
    toolsMenu->setObjectName(menu::Tools);
    addItem(toolsMenu, menu::Settings, QStringLiteral("&Configurações"));
    // The item is hidden and starts ticked. toolbarsVisibleTicked reads this tick.
    QAction* visible = addItem(toolsMenu, menu::ToolbarsVisible,
                               QStringLiteral("&Barras de ferramentas visíveis"));
    visible->setCheckable(true);
    visible->setChecked(true);
    visible->setVisible(false);
    addSeparator(toolsMenu, QStringLiteral("ss"));
    addItem(toolsMenu, menu::Register, QStringLiteral("Ca&dastro"));
    addSeparator(toolsMenu, QStringLiteral("dd"));
    addItem(toolsMenu, menu::Calculator, QStringLiteral("Ca&lculadora"));

    helpMenu = menuBar()->addMenu(QStringLiteral("&Ajuda"));
    helpMenu->setObjectName(menu::Help);
    addItem(helpMenu, menu::HelpContents, QStringLiteral("&Ajuda"))->setShortcut(Qt::Key_F1);
    addItem(helpMenu, menu::About, QStringLiteral("&Sobre..."));
}

// The central widget stacks a fixed-height top strip above a background area that takes the rest.
// Inside the strip, the toolbars, label and frame have no layout; arrangeStrip places them by
// hand.
void MainWindow::buildTopStrip()
{
    auto* central = new QWidget(this);
    auto* layout = new QVBoxLayout(central);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    setCentralWidget(central);

    topStrip = new QWidget(central);
    topStrip->setObjectName(QStringLiteral("SSTransition1"));
    topStrip->setFixedHeight(platform::twips(stripHeightMain));
    layout->addWidget(topStrip);

    mainToolbar = new QToolBar(topStrip);
    mainToolbar->setObjectName(QStringLiteral("Toolbar1"));
    mainToolbar->setToolButtonStyle(Qt::ToolButtonTextUnderIcon);
    mainToolbar->setIconSize(QSize(24, 24));
    addButtons(mainToolbar, {{{}, {}, {}},
                             {QLatin1String(button::Documents), QStringLiteral("Morvik"),
                              QStringLiteral("Gerenciamento de projetos e documentos")},
                             {QLatin1String(button::Contracts), QStringLiteral("Vadrel"),
                              QStringLiteral("Gerenciamento de contratos")},
                             {{}, {}, {}},
                             {QLatin1String(button::Measurements), QStringLiteral("Medições"),
                              QStringLiteral("Opções de medição de obras")},
                             {{}, {}, {}},
                             {QLatin1String(button::SiteDiary), QStringLiteral("Diário de obras"),
                              QStringLiteral("Abre o Diário de Obra")},
                             {QLatin1String(button::Programming), QStringLiteral("Programações"),
                              QStringLiteral("Programações de serviços")},
                             {{}, {}, {}},
                             {QLatin1String(button::Tools), QStringLiteral("Ferramentas"),
                              QStringLiteral("Ferramentas")},
                             {QLatin1String(button::Sibling), QStringLiteral("Dravena"), {}},
                             {{}, {}, {}},
                             {QLatin1String(button::Exit), QStringLiteral("&Sair"),
                              QStringLiteral("Fecha o Quintara")}});
    // MenuButtonPopup means a click on the button's main part triggers the Measurements key, which
    // shows the quantity sheet. The arrow opens this menu.
    measurementsMenu = new QMenu(mainToolbar);
    measurementsMenu->setObjectName(QStringLiteral("MedicoesMenu"));
    measurementsMenu->addAction(QStringLiteral("Por quantidades"));
    measurementsMenu->addAction(QStringLiteral("Por percentuais"));
    measurementsMenu->addSeparator();
    measurementsMenu->addAction(QStringLiteral("Acompanhamento das medições"));
    auto* measurements =
        &platform::menuItemNamed(*mainToolbar, QLatin1String(button::Measurements));
    measurements->setMenu(measurementsMenu);
    qobject_cast<QToolButton*>(mainToolbar->widgetForAction(measurements))
        ->setPopupMode(QToolButton::MenuButtonPopup);

    toolsStrip = new QToolBar(topStrip);
    toolsStrip->setObjectName(QStringLiteral("Toolbar4"));
    toolsStrip->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
    toolsStrip->setIconSize(QSize(16, 16));
    addButtons(toolsStrip, {{{}, {}, {}},
                            {QStringLiteral("mnucalc"), QStringLiteral("Calculadora"), {}},
                            {{}, {}, {}},
                            {QStringLiteral("mnufornec"), QStringLiteral("Cadastro"), {}},
                            {{}, {}, {}},
                            {QStringLiteral("config"), QStringLiteral("Configurações"),
                             QStringLiteral("Configurações do Quintara")}});
    // Stays hidden until toggleToolsStrip shows it.
    toolsStrip->hide();

    toolsLabelPanel = new QLabel(topStrip);
    toolsLabelPanel->setObjectName(QStringLiteral("SSPanel1"));

    backgroundFrame = new QFrame(topStrip);
    backgroundFrame->setObjectName(QStringLiteral("SSFrame1"));
    backgroundFrame->setFrameShape(QFrame::StyledPanel);
    auto* frameLayout = new QHBoxLayout(backgroundFrame);
    // The extra 100 twips of top margin offsets the frame's move to minus 100 twips in
    // arrangeStrip. The frame's contents therefore start 4 pixels below the strip's top edge.
    frameLayout->setContentsMargins(6, platform::twips(100) + 4, 6, 4);
    backgroundCounterBox = new QLineEdit(backgroundFrame);
    backgroundCounterBox->setObjectName(QStringLiteral("Text1"));
    backgroundCounterBox->setAlignment(Qt::AlignCenter);
    backgroundCounterBox->setReadOnly(true);
    backgroundCounterBox->setToolTip(QStringLiteral("Ordem do pano de fundo ativo"));
    showNumbersWhole(backgroundCounterBox);
    backgroundUpDown = new UpDownButtons(backgroundFrame);
    backgroundUpDown->setObjectName(QStringLiteral("UpDown1"));
    backgroundUpDown->setToolTip(
        QStringLiteral("Altera o pano de fundo (imagem) da Página de Abertura"));
    effectsCheckBox =
        kit::checkBox(backgroundFrame, QStringLiteral("SSCheck1"), QStringLiteral("Efei&tos"));
    frameLayout->addWidget(backgroundCounterBox);
    frameLayout->addWidget(backgroundUpDown);
    frameLayout->addWidget(effectsCheckBox);

    effectsSettingsControl = new platform::db::DataControl(topStrip);
    effectsSettingsControl->setObjectName(QStringLiteral("Data1"));
    styleSettingsControl = new platform::db::DataControl(topStrip);
    styleSettingsControl->setObjectName(QStringLiteral("Data2"));
    // These boxes only carry the bound field values and are never shown.
    const auto hiddenBox = [this](const QString& name) {
        auto* box = new QLineEdit(topStrip);
        box->setObjectName(name);
        box->hide();
        return box;
    };
    styleNumberBox = hiddenBox(QStringLiteral("Text19"));
    // Builds Text10 to Text18, which makes nine boxes.
    for (int number = 10; number <= 18; ++number)
        customColourBoxes.append(hiddenBox(QStringLiteral("Text%1").arg(number)));
    tenthCustomColourBox = hiddenBox(QStringLiteral("Text20"));
    backgroundPositionBox = hiddenBox(QStringLiteral("Text2"));

    backgroundArea = new QWidget(central);
    backgroundArea->setObjectName(QStringLiteral("Picture1"));
    layout->addWidget(backgroundArea, 1);
    backgroundImage = new QLabel(backgroundArea);
    backgroundImage->setObjectName(QStringLiteral("Image2"));
    // With scaled contents, the picture is stretched over whatever geometry resizeEvent gives the
    // label.
    backgroundImage->setScaledContents(true);
    // Needs every strip widget to exist, since it positions them all.
    arrangeStrip();
}

// Builds six panels: status, date, time, INS, CAPS and NUM. setStatus, showClock and showKeyStates
// address them by index 0 to 5.
void MainWindow::buildStatusBar()
{
    mainStatusBar = new QStatusBar(this);
    mainStatusBar->setObjectName(QStringLiteral("sbStatusBar"));
    setStatusBar(mainStatusBar);
    const QStringList texts = {QStringLiteral("Monitorando..."),
                               {},
                               {},
                               QStringLiteral("INS"),
                               QStringLiteral("CAPS"),
                               QStringLiteral("NUM")};
    for (int panel = 0; panel < texts.size(); ++panel) {
        auto* label = new QLabel(texts[panel], mainStatusBar);
        label->setObjectName(QStringLiteral("Panel%1").arg(panel + 1));
        label->setFrameShape(QFrame::Panel);
        label->setFrameShadow(QFrame::Sunken);
        label->setContentsMargins(4, 0, 4, 0);
        // Only the first panel stretches. The others sit permanently on the right.
        if (panel == 0)
            mainStatusBar->addWidget(label, 1);
        else
            mainStatusBar->addPermanentWidget(label);
        statusPanels.append(label);
    }
    // Runs every second. It is also called once at once, so the date and time panels are filled
    // before the first tick.
    const auto showClock = [this] {
        const QDateTime now = options.clock.now();
        statusPanels[1]->setText(QLocale().toString(now.date(), QLocale::ShortFormat));
        statusPanels[2]->setText(QLocale().toString(now.time(), QStringLiteral("HH:mm")));
        // The locks may also change while another program has the keyboard.
        showKeyStates();
    };
    showClock();
    auto* clock = new QTimer(this);
    connect(clock, &QTimer::timeout, this, showClock);
    clock->start(1000);
    // The filter is application-wide, so Insert counts in any of the suite's windows. It is
    // installed after the panels exist, because showKeyStates indexes them.
    QCoreApplication::instance()->installEventFilter(this);
}

// A key panel reads normally while its key is on and dimmed while it is off, or when the
// windowing system does not tell.
void MainWindow::showKeyStates()
{
    statusPanels[3]->setEnabled(insertKeyOn);
    statusPanels[4]->setEnabled(options.lockKeyState(LockKey::CapsLock).value_or(false));
    statusPanels[5]->setEnabled(options.lockKeyState(LockKey::NumLock).value_or(false));
}

bool MainWindow::eventFilter(QObject* watched, QEvent* event)
{
    // Each key reaches the suite's focused top-level window once, before any of its widgets.
    const bool keyEvent = event->type() == QEvent::KeyPress || event->type() == QEvent::KeyRelease;
    // Only window objects are watched, so each key is handled once rather than once per widget it
    // passes.
    if (keyEvent && watched->isWindowType()) {
        const auto* key = static_cast<QKeyEvent*>(event);
        // Auto-repeat is ignored, so holding Insert down toggles it only once.
        if (key->key() == Qt::Key_Insert && event->type() == QEvent::KeyPress &&
            !key->isAutoRepeat()) {
            insertKeyOn = !insertKeyOn;
            showKeyStates();
        } else if (key->key() == Qt::Key_CapsLock || key->key() == Qt::Key_NumLock) {
            showKeyStates();
        }
    }
    // The event is always passed on to the base class and is never consumed here.
    return QMainWindow::eventFilter(watched, event);
}

// Placement in pixels: the main toolbar sits at the top-left at its hinted width, and the tools
// row sits at the main strip height. The label and the frame both start 200 twips past the
// toolbar's right edge.
void MainWindow::arrangeStrip()
{
    const int toolbarWidth = mainToolbar->sizeHint().width();
    mainToolbar->setGeometry(0, 0, toolbarWidth, platform::twips(toolbarHeight));
    toolsStrip->setGeometry(0, platform::twips(stripHeightMain), toolsStrip->sizeHint().width(),
                            platform::twips(toolsStripHeight));
    const int besideToolbar = toolbarWidth + platform::twips(200);
    // The strip's label names the tools row, beside it.
    toolsLabelPanel->move(besideToolbar,
                          platform::twips(stripHeightMain) +
                              (platform::twips(toolsStripHeight) - toolsLabelPanel->height()) / 2);
    // The negative y is paired with the frame's top margin set in buildTopStrip.
    backgroundFrame->move(besideToolbar, platform::twips(-100));
    backgroundFrame->adjustSize();
    backgroundCounterBox->setFixedSize(counterBoxSize());
}

// The size of the up-down buttons, and never too small to show the widest counter, "10 / 10",
// whole in the box's own font and style.
QSize MainWindow::counterBoxSize() const
{
    // A line edit keeps a margin of 2 pixels beside its text and 1 above and below it.
    constexpr int sideMargin = 2;
    constexpr int topMargin = 1;
    const QFontMetrics metrics(backgroundCounterBox->font());
    const QMargins textMargins = backgroundCounterBox->textMargins();
    const QString widest = QStringLiteral("%1 / %1").arg(artwork::backgroundCount);
    // The width is the advance of the widest counter text, plus 2 × 2 pixels of side margin and
    // the box's own text margins.
    const QSize text(metrics.horizontalAdvance(widest) + 2 * sideMargin + textMargins.left() +
                         textMargins.right(),
                     metrics.height() + 2 * topMargin + textMargins.top() + textMargins.bottom());
    QStyleOptionFrame frame;
    frame.initFrom(backgroundCounterBox);
    frame.lineWidth = backgroundCounterBox->style()->pixelMetric(QStyle::PM_DefaultFrameWidth,
                                                                 &frame, backgroundCounterBox);
    const QSize needed = backgroundCounterBox->style()->sizeFromContents(
        QStyle::CT_LineEdit, &frame, text, backgroundCounterBox);
    // The two dimensions are taken separately: each is the larger of the up-down hint and the size
    // the style needs.
    return backgroundUpDown->sizeHint().expandedTo(needed);
}

void MainWindow::resizeEvent(QResizeEvent* event)
{
    QMainWindow::resizeEvent(event);
    // A zero minimum lets the layout shrink the area when the window gets smaller.
    backgroundArea->setMinimumHeight(0);
    // The label is set to the whole window's size, starting at the area's top-left; the area clips
    // whatever extends past it.
    backgroundImage->setGeometry(0, 0, width(), height());
    // Run again on each resize so the strip's widgets follow the current size hints.
    arrangeStrip();
}

} // namespace shell
