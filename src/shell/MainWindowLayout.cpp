// The main window's menus, top strip and status bar, and how they follow its size.
#include "shell/MainWindow.h"

#include "artwork/Artwork.h"
#include "artwork/CommandPictures.h"
#include "shell/UpDownButtons.h"
#include "platform/window/Twips.h"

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

QAction* addSeparator(QWidget* owner, const QString& name)
{
    auto* separator = new QAction(owner);
    separator->setSeparator(true);
    separator->setObjectName(name);
    owner->addAction(separator);
    return separator;
}

QAction* addItem(QMenu* menu, const QString& name, const QString& caption)
{
    auto* item = new QAction(caption, menu);
    item->setObjectName(name);
    menu->addAction(item);
    return item;
}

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

void frmMain::buildMenus()
{
    mnuger = menuBar()->addMenu(QStringLiteral("&Principal"));
    mnuger->setObjectName(QStringLiteral("mnuger"));
    addItem(mnuger, QStringLiteral("mnuDemonstrat"),
            QStringLiteral("&Gerenciamento de documentos"));
    addItem(mnuger, QStringLiteral("mnuvadrel"), QStringLiteral("Gerenciamento de &contratos"));
    mnumed = mnuger->addMenu(QStringLiteral("&Medições de obras"));
    mnumed->setObjectName(QStringLiteral("mnumed"));
    mnumed->menuAction()->setObjectName(QStringLiteral("mnumed"));
    addItem(mnumed, QStringLiteral("mnuquant"), QStringLiteral("Por &quantidade"));
    addItem(mnumed, QStringLiteral("mnupercentuais"), QStringLiteral("Por &percentuais"));
    addSeparator(mnumed, QStringLiteral("ssss"));
    addItem(mnumed, QStringLiteral("mnuacomp"), QStringLiteral("&Acompanhamento das medições"));
    addItem(mnuger, QStringLiteral("mnudo"), QStringLiteral("&Diário de obras (Serventa)"));
    addItem(mnuger, QStringLiteral("mnuprogram"), QStringLiteral("&Programações de obras"));
    addSeparator(mnuger, QStringLiteral("asdf"));
    addItem(mnuger, QStringLiteral("mnusair"), QStringLiteral("&Sair"));

    mnuf = menuBar()->addMenu(QStringLiteral("&Ferramentas"));
    mnuf->setObjectName(QStringLiteral("mnuf"));
    addItem(mnuf, QStringLiteral("mnuconfig"), QStringLiteral("&Configurações"));
    QAction* visible = addItem(mnuf, QStringLiteral("mnuvisiveis"),
                               QStringLiteral("&Barras de ferramentas visíveis"));
    visible->setCheckable(true);
    visible->setChecked(true);
    visible->setVisible(false);
    addSeparator(mnuf, QStringLiteral("ss"));
    addItem(mnuf, QStringLiteral("mnuforn"), QStringLiteral("Cadastro"));
    addSeparator(mnuf, QStringLiteral("dd"));
    addItem(mnuf, QStringLiteral("mnucalc"), QStringLiteral("Calculadora"));

    mnuaj = menuBar()->addMenu(QStringLiteral("&Ajuda"));
    mnuaj->setObjectName(QStringLiteral("mnuaj"));
    addItem(mnuaj, QStringLiteral("mnuajuda"), QStringLiteral("&Ajuda"))->setShortcut(Qt::Key_F1);
    addItem(mnuaj, QStringLiteral("mnusobre"), QStringLiteral("&Sobre..."));
}

void frmMain::buildTopStrip()
{
    auto* central = new QWidget(this);
    auto* layout = new QVBoxLayout(central);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    setCentralWidget(central);

    SSTransition1 = new QWidget(central);
    SSTransition1->setObjectName(QStringLiteral("SSTransition1"));
    SSTransition1->setFixedHeight(platform::twips(stripHeightMain));
    layout->addWidget(SSTransition1);

    Toolbar1 = new QToolBar(SSTransition1);
    Toolbar1->setObjectName(QStringLiteral("Toolbar1"));
    Toolbar1->setToolButtonStyle(Qt::ToolButtonTextUnderIcon);
    Toolbar1->setIconSize(QSize(24, 24));
    addButtons(Toolbar1, {{{}, {}, {}},
                          {QStringLiteral("morvik"), QStringLiteral("Morvik"),
                           QStringLiteral("Gerenciamento de projetos e documentos")},
                          {QStringLiteral("vadrel"), QStringLiteral("Vadrel"),
                           QStringLiteral("Gerenciamento de contratos")},
                          {{}, {}, {}},
                          {QStringLiteral("Medicoesdeobras"), QStringLiteral("Medições"),
                           QStringLiteral("Opções de medição de obras")},
                          {{}, {}, {}},
                          {QStringLiteral("diario"), QStringLiteral("Diário de obras"),
                           QStringLiteral("Abre o Diário de Obra")},
                          {QStringLiteral("programa"), QStringLiteral("Programações"),
                           QStringLiteral("Programações de serviços")},
                          {{}, {}, {}},
                          {QStringLiteral("ferramentas"), QStringLiteral("Ferramentas"),
                           QStringLiteral("Ferramentas")},
                          {QStringLiteral("dravena"), QStringLiteral("Dravena"), {}},
                          {{}, {}, {}},
                          {QStringLiteral("sair"), QStringLiteral("&Sair"),
                           QStringLiteral("Fecha o Quintara")}});
    measurementsMenu = new QMenu(Toolbar1);
    measurementsMenu->setObjectName(QStringLiteral("MedicoesMenu"));
    measurementsMenu->addAction(QStringLiteral("Por quantidades"));
    measurementsMenu->addAction(QStringLiteral("Por percentuais"));
    measurementsMenu->addSeparator();
    measurementsMenu->addAction(QStringLiteral("Acompanhamento das medições"));
    auto* measurements = Toolbar1->findChild<QAction*>(QStringLiteral("Medicoesdeobras"));
    measurements->setMenu(measurementsMenu);
    qobject_cast<QToolButton*>(Toolbar1->widgetForAction(measurements))
        ->setPopupMode(QToolButton::MenuButtonPopup);

    Toolbar4 = new QToolBar(SSTransition1);
    Toolbar4->setObjectName(QStringLiteral("Toolbar4"));
    Toolbar4->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
    Toolbar4->setIconSize(QSize(16, 16));
    addButtons(Toolbar4, {{{}, {}, {}},
                          {QStringLiteral("mnucalc"), QStringLiteral("Calculadora"), {}},
                          {{}, {}, {}},
                          {QStringLiteral("mnufornec"), QStringLiteral("Cadastro"), {}},
                          {{}, {}, {}},
                          {QStringLiteral("config"), QStringLiteral("Configurações"),
                           QStringLiteral("Configurações do Quintara")}});
    Toolbar4->hide();

    SSPanel1 = new QLabel(SSTransition1);
    SSPanel1->setObjectName(QStringLiteral("SSPanel1"));

    SSFrame1 = new QFrame(SSTransition1);
    SSFrame1->setObjectName(QStringLiteral("SSFrame1"));
    SSFrame1->setFrameShape(QFrame::StyledPanel);
    auto* frameLayout = new QHBoxLayout(SSFrame1);
    frameLayout->setContentsMargins(6, platform::twips(100) + 4, 6, 4);
    Text1 = new QLineEdit(SSFrame1);
    Text1->setObjectName(QStringLiteral("Text1"));
    Text1->setAlignment(Qt::AlignCenter);
    Text1->setReadOnly(true);
    Text1->setToolTip(QStringLiteral("Ordem do pano de fundo ativo"));
    UpDown1 = new UpDownButtons(SSFrame1);
    UpDown1->setObjectName(QStringLiteral("UpDown1"));
    UpDown1->setToolTip(QStringLiteral("Altera o pano de fundo (imagem) da Página de Abertura"));
    SSCheck1 = new QCheckBox(QStringLiteral("Efeitos"), SSFrame1);
    SSCheck1->setObjectName(QStringLiteral("SSCheck1"));
    frameLayout->addWidget(Text1);
    frameLayout->addWidget(UpDown1);
    frameLayout->addWidget(SSCheck1);

    Data1 = new platform::db::DataControl(SSTransition1);
    Data1->setObjectName(QStringLiteral("Data1"));
    Data2 = new platform::db::DataControl(SSTransition1);
    Data2->setObjectName(QStringLiteral("Data2"));
    const auto hiddenBox = [this](const QString& name) {
        auto* box = new QLineEdit(SSTransition1);
        box->setObjectName(name);
        box->hide();
        return box;
    };
    Text19 = hiddenBox(QStringLiteral("Text19"));
    for (int number = 10; number <= 18; ++number)
        Text10to18.append(hiddenBox(QStringLiteral("Text%1").arg(number)));
    Text20 = hiddenBox(QStringLiteral("Text20"));
    Text2 = hiddenBox(QStringLiteral("Text2"));

    Picture1 = new QWidget(central);
    Picture1->setObjectName(QStringLiteral("Picture1"));
    layout->addWidget(Picture1, 1);
    Image2 = new QLabel(Picture1);
    Image2->setObjectName(QStringLiteral("Image2"));
    Image2->setScaledContents(true);
    arrangeStrip();
}

void frmMain::buildStatusBar()
{
    sbStatusBar = new QStatusBar(this);
    sbStatusBar->setObjectName(QStringLiteral("sbStatusBar"));
    setStatusBar(sbStatusBar);
    const QStringList texts = {QStringLiteral("Monitorando..."),
                               {},
                               {},
                               QStringLiteral("INS"),
                               QStringLiteral("CAPS"),
                               QStringLiteral("NUM")};
    for (int panel = 0; panel < texts.size(); ++panel) {
        auto* label = new QLabel(texts[panel], sbStatusBar);
        label->setObjectName(QStringLiteral("Panel%1").arg(panel + 1));
        label->setFrameShape(QFrame::Panel);
        label->setFrameShadow(QFrame::Sunken);
        label->setContentsMargins(4, 0, 4, 0);
        if (panel == 0)
            sbStatusBar->addWidget(label, 1);
        else
            sbStatusBar->addPermanentWidget(label);
        statusPanels.append(label);
    }
    const auto showClock = [this] {
        const QDateTime now = QDateTime::currentDateTime();
        statusPanels[1]->setText(QLocale().toString(now.date(), QLocale::ShortFormat));
        statusPanels[2]->setText(QLocale().toString(now.time(), QStringLiteral("HH:mm")));
        // The locks may also change while another program has the keyboard.
        showKeyStates();
    };
    showClock();
    auto* clock = new QTimer(this);
    connect(clock, &QTimer::timeout, this, showClock);
    clock->start(1000);
    QCoreApplication::instance()->installEventFilter(this);
}

// A key panel reads normally while its key is on and dimmed while it is off, or when the
// windowing system does not tell.
void frmMain::showKeyStates()
{
    statusPanels[3]->setEnabled(insertKeyOn);
    statusPanels[4]->setEnabled(options.lockKeyState(LockKey::CapsLock).value_or(false));
    statusPanels[5]->setEnabled(options.lockKeyState(LockKey::NumLock).value_or(false));
}

bool frmMain::eventFilter(QObject* watched, QEvent* event)
{
    // Each key reaches the suite's focused top-level window once, before any of its widgets.
    const bool keyEvent = event->type() == QEvent::KeyPress || event->type() == QEvent::KeyRelease;
    if (keyEvent && watched->isWindowType()) {
        const auto* key = static_cast<QKeyEvent*>(event);
        if (key->key() == Qt::Key_Insert && event->type() == QEvent::KeyPress &&
            !key->isAutoRepeat()) {
            insertKeyOn = !insertKeyOn;
            showKeyStates();
        } else if (key->key() == Qt::Key_CapsLock || key->key() == Qt::Key_NumLock) {
            showKeyStates();
        }
    }
    return QMainWindow::eventFilter(watched, event);
}

void frmMain::arrangeStrip()
{
    const int toolbarWidth = Toolbar1->sizeHint().width();
    Toolbar1->setGeometry(0, 0, toolbarWidth, platform::twips(toolbarHeight));
    Toolbar4->setGeometry(0, platform::twips(stripHeightMain), Toolbar4->sizeHint().width(),
                          platform::twips(toolsStripHeight));
    const int besideToolbar = toolbarWidth + platform::twips(200);
    // The strip's label names the tools row, beside it.
    SSPanel1->move(besideToolbar, platform::twips(stripHeightMain) +
                                      (platform::twips(toolsStripHeight) - SSPanel1->height()) / 2);
    SSFrame1->move(besideToolbar, platform::twips(-100));
    SSFrame1->adjustSize();
    Text1->setFixedSize(counterBoxSize());
}

// The size of the up-down buttons, and never too small to show the widest counter, "10 / 10",
// whole in the box's own font and style.
QSize frmMain::counterBoxSize() const
{
    // A line edit keeps a margin of 2 pixels beside its text and 1 above and below it.
    constexpr int sideMargin = 2;
    constexpr int topMargin = 1;
    const QFontMetrics metrics(Text1->font());
    const QMargins textMargins = Text1->textMargins();
    const QString widest = QStringLiteral("%1 / %1").arg(artwork::backgroundCount);
    const QSize text(metrics.horizontalAdvance(widest) + 2 * sideMargin + textMargins.left() +
                         textMargins.right(),
                     metrics.height() + 2 * topMargin + textMargins.top() + textMargins.bottom());
    QStyleOptionFrame frame;
    frame.initFrom(Text1);
    frame.lineWidth = Text1->style()->pixelMetric(QStyle::PM_DefaultFrameWidth, &frame, Text1);
    const QSize needed = Text1->style()->sizeFromContents(QStyle::CT_LineEdit, &frame, text, Text1);
    return UpDown1->sizeHint().expandedTo(needed);
}

void frmMain::resizeEvent(QResizeEvent* event)
{
    QMainWindow::resizeEvent(event);
    Picture1->setMinimumHeight(0);
    Image2->setGeometry(0, 0, width(), height());
    arrangeStrip();
}

} // namespace shell
