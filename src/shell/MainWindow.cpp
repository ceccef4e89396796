#include "shell/MainWindow.h"

#include "artwork/Artwork.h"
#include "database/FieldBinding.h"
#include "locale/Numbers.h"
#include "process/ProgramFolder.h"
#include "prompt/Prompt.h"
#include "settings/UserSettingsStore.h"
#include "shell/Colours.h"
#include "shell/ErrorReport.h"
#include "shell/ShrinkAndUnload.h"
#include "shell/UpDownButtons.h"
#include "shell/WindowCentring.h"
#include "window/Twips.h"
#include "window/WindowRegistry.h"

#include <QAction>
#include <QCheckBox>
#include <QCloseEvent>
#include <QCoreApplication>
#include <QDateTime>
#include <QDir>
#include <QFileInfo>
#include <QFrame>
#include <QImageReader>
#include <QLabel>
#include <QLineEdit>
#include <QMenuBar>
#include <QStatusBar>
#include <QTimer>
#include <QToolBar>
#include <QToolButton>
#include <QVBoxLayout>
#include <optional>

namespace shell {

namespace {

const QString programSettingsName = QStringLiteral(" Quintara: Serventa");
const QString siblingProgramName = QStringLiteral("Quintara_Dravena.exe");
const QString tenthBackgroundFile = QStringLiteral("\\sistema\\pano_de_fundo_10.jpg");
const QColor defaultBackColour(166, 202, 240);


// A failure in the main window's load: reported once, and the load stops there.
struct LoadFailure {
    ErrorInfo error;
};

ErrorInfo noCurrentRecord()
{
    return {QStringLiteral("Nenhum registro atual."), 3021};
}

ErrorInfo typeMismatch()
{
    return {QStringLiteral("Tipos incompatíveis"), 13};
}

ErrorInfo indexOutOfBounds()
{
    return {QStringLiteral("Índice fora dos limites"), 35600};
}

ErrorInfo invalidPicture(const QString& why)
{
    return {QStringLiteral("Figura inválida: ") + why, 481};
}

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

frmMain::frmMain(platform::WindowRegistry& windows, MainWindowOptions options, QWidget* parent)
    : QMainWindow(parent), windows(windows), options(std::move(options))
{
    setObjectName(QStringLiteral("frmMain"));
    setWindowTitle(QStringLiteral(" Talvoran Quintara: Serventa"));
    setWindowIcon(artwork::windowIcon());
    buildMenus();
    buildTopStrip();
    buildStatusBar();
    connectCommands();
}

frmMain::~frmMain() = default;

void frmMain::buildMenus()
{
    mnuger = menuBar()->addMenu(QStringLiteral("&Principal"));
    mnuger->setObjectName(QStringLiteral("mnuger"));
    addItem(mnuger, QStringLiteral("mnuDemonstrat"), QStringLiteral("&Gerenciamento de documentos"));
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
    QAction* visible = addItem(mnuf, QStringLiteral("mnuvisiveis"), QStringLiteral("&Barras de ferramentas visíveis"));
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
                          {QStringLiteral("morvik"), QStringLiteral("Morvik"), QStringLiteral("Gerenciamento de projetos e documentos")},
                          {QStringLiteral("vadrel"), QStringLiteral("Vadrel"), QStringLiteral("Gerenciamento de contratos")},
                          {{}, {}, {}},
                          {QStringLiteral("Medicoesdeobras"), QStringLiteral("Medições"), QStringLiteral("Opções de medição de obras")},
                          {{}, {}, {}},
                          {QStringLiteral("diario"), QStringLiteral("Diário de obras"), QStringLiteral("Abre o Diário de Obra")},
                          {QStringLiteral("programa"), QStringLiteral("Programações"), QStringLiteral("Programações de serviços")},
                          {{}, {}, {}},
                          {QStringLiteral("ferramentas"), QStringLiteral("Ferramentas"), QStringLiteral("Ferramentas")},
                          {QStringLiteral("dravena"), QStringLiteral("Dravena"), {}},
                          {{}, {}, {}},
                          {QStringLiteral("sair"), QStringLiteral("&Sair"), QStringLiteral("Fecha o Quintara")}});
    measurementsMenu = new QMenu(Toolbar1);
    measurementsMenu->setObjectName(QStringLiteral("MedicoesMenu"));
    measurementsMenu->addAction(QStringLiteral("Por quantidades"));
    measurementsMenu->addAction(QStringLiteral("Por percentuais"));
    measurementsMenu->addSeparator();
    measurementsMenu->addAction(QStringLiteral("Acompanhamento das medições"));
    auto* measurements = Toolbar1->findChild<QAction*>(QStringLiteral("Medicoesdeobras"));
    measurements->setMenu(measurementsMenu);
    qobject_cast<QToolButton*>(Toolbar1->widgetForAction(measurements))->setPopupMode(QToolButton::MenuButtonPopup);

    Toolbar4 = new QToolBar(SSTransition1);
    Toolbar4->setObjectName(QStringLiteral("Toolbar4"));
    Toolbar4->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
    Toolbar4->setIconSize(QSize(16, 16));
    addButtons(Toolbar4, {{{}, {}, {}},
                          {QStringLiteral("mnucalc"), QStringLiteral("Calculadora"), {}},
                          {{}, {}, {}},
                          {QStringLiteral("mnufornec"), QStringLiteral("Cadastro"), {}},
                          {{}, {}, {}},
                          {QStringLiteral("config"), QStringLiteral("Configurações"), QStringLiteral("Configurações do Quintara")}});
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
    const QStringList texts = {QStringLiteral("Monitorando..."), {}, {}, QStringLiteral("INS"),
                               QStringLiteral("CAPS"), QStringLiteral("NUM")};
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
    };
    showClock();
    auto* clock = new QTimer(this);
    connect(clock, &QTimer::timeout, this, showClock);
    clock->start(1000);
}

void frmMain::start()
{
    MDIForm_Load();
    if (!ended)
        showMaximized();
}

void frmMain::closeByProgram()
{
    programClose = true;
    close();
    programClose = false;
}

bool frmMain::effectsFlag() const
{
    return SSCheck1->isChecked();
}

StyleSettings frmMain::styleSettings() const
{
    QStringList custom;
    for (const QLineEdit* box : Text10to18)
        custom.append(box->text());
    custom.append(Text20->text());
    return {Text19->text(), custom};
}

QImage frmMain::backgroundPicture() const
{
    return windowPicture;
}

bool frmMain::toolbarsVisibleTicked() const
{
    return mnuf->findChild<QAction*>(QStringLiteral("mnuvisiveis"))->isChecked();
}

void frmMain::setEffectsFlag(bool set)
{
    SSCheck1->setChecked(set);
    Data1->update();
    SSCheck1->repaint();
}

void frmMain::setMainToolbarVisible(bool visible)
{
    Toolbar1->setVisible(visible);
}

void frmMain::setTopStripHeight(int twips)
{
    SSTransition1->setFixedHeight(platform::twips(twips));
}

void frmMain::MDIForm_Load()
{
    if (options.anotherInstanceRuns) {
        closeByProgram();
        return;
    }
    try {
        loadSteps();
    } catch (const LoadFailure& failure) {
        ShowErrorReport(QStringLiteral("Ocorreu um erro ao carregar o formulário!!"),
                        QStringLiteral("MDIForm_Load"), failure.error);
    }
}

void frmMain::loadSteps()
{
    setMenuPictures();
    CentreForm(*this);
    move(x(), platform::twips(25));
    // The calculator item is offered whether or not one of the calculator paths exists.
    mnuf->findChild<QAction*>(QStringLiteral("mnucalc"))->setVisible(true);
    SSTransition1->setFixedHeight(platform::twips(stripHeightMain));
    QPalette colours = palette();
    colours.setColor(QPalette::Window, defaultBackColour);
    setPalette(colours);
    bindSettingsFiles();
    applyStyleColour();
    // Only the exact text "10" shows the picture file; " 10" shows the list's tenth picture.
    const QString position = Text2->text();
    const bool pictureFile = position == QLatin1String("10");
    const auto number = pictureFile ? std::optional<int>(10) : platform::readWholeNumber(position);
    if (!number || *number < 1 || *number > artwork::backgroundCount)
        throw LoadFailure{indexOutOfBounds()};
    BackgroundIndex = *number;
    QString pictureError;
    if (!showBackground(BackgroundIndex, pictureFile ? PictureSource::FileForTenth : PictureSource::List,
                        &pictureError))
        throw LoadFailure{invalidPicture(pictureError)};
    checkSiblingProgram();
}

void frmMain::setMenuPictures()
{
    const QList<std::tuple<QMenu*, int, int>> pictures = {
        {mnuger, 0, 53}, {mnuger, 1, 49}, {mnuger, 2, 48}, {mnuger, 3, 1}, {mnuger, 4, 52},
        {mnuf, 0, 2},    {mnuf, 2, 22},   {mnuf, 4, 3},    {mnuaj, 0, 9}};
    for (const auto& [menu, position, picture] : pictures) {
        QList<QAction*> shown;
        for (QAction* item : menu->actions())
            if (item->isVisible())
                shown.append(item);
        if (position < shown.size())
            shown[position]->setIcon(QIcon(QPixmap::fromImage(artwork::menuPicture(picture))));
    }
}

void frmMain::bindSettingsFiles()
{
    const auto openFirstRow = [](platform::db::DataControl* control, const QString& relative,
                                 const platform::db::TableRequirement& requirement) {
        platform::db::OpenError error;
        const QString path = platform::programPath(relative);
        const auto database = platform::db::Database::open(path, {{requirement}, false}, &error);
        if (!database.isOpen())
            throw LoadFailure{errorInfoOf(error, path)};
        control->setDatabase(database);
        if (!control->setTable(requirement.table))
            throw LoadFailure{{control->lastError(), 3078}};
        if (control->recordCount() == 0)
            throw LoadFailure{noCurrentRecord()};
        control->moveFirst();
    };
    openFirstRow(Data1, QStringLiteral("\\sistema\\prodinfo1.mdb"),
                 {QStringLiteral("configura"), {QStringLiteral("efeitos")}});
    platform::db::FieldBinding::bind(SSCheck1, Data1, QStringLiteral("efeitos"));
    Data1->writePendingOnClose(this);

    QStringList colourFields;
    for (int number = 1; number <= 9; ++number)
        colourFields.append(QStringLiteral("Cor%1").arg(number));
    openFirstRow(Data2, QStringLiteral("\\sistema\\atalhos.mdb"),
                 {QStringLiteral("ConfigDiversas"),
                  QStringList{QStringLiteral("Num_estilo")} + colourFields +
                      QStringList{QStringLiteral("Cor20"), QStringLiteral("PanoFundo")}});
    platform::db::FieldBinding::bind(Text19, Data2, QStringLiteral("Num_estilo"));
    for (int index = 0; index < Text10to18.size(); ++index)
        platform::db::FieldBinding::bind(Text10to18[index], Data2, colourFields[index]);
    platform::db::FieldBinding::bind(Text20, Data2, QStringLiteral("Cor20"));
    platform::db::FieldBinding::bind(Text2, Data2, QStringLiteral("PanoFundo"));
    Data2->writePendingOnClose(this);
}

void frmMain::applyStyleColour()
{
    static const QList<std::pair<QString, QColor>> styles = {{QStringLiteral("1"), QColor(234, 255, 234)},
                                                             {QStringLiteral("2"), QColor(227, 227, 230)},
                                                             {QStringLiteral("3"), QColor(240, 247, 255)},
                                                             {QStringLiteral("4"), QColor(241, 247, 234)}};
    const QString style = Text19->text();
    QColor colour = defaultBackColour;
    for (const auto& [name, styleColour] : styles)
        if (style == name)
            colour = styleColour;
    if (style == QLatin1String("Person")) {
        const auto custom = colourFromNumberText(Text10to18.last()->text());
        if (!custom)
            throw LoadFailure{typeMismatch()};
        colour = *custom;
    }
    QPalette colours = palette();
    colours.setColor(QPalette::Window, colour);
    setPalette(colours);
}

bool frmMain::showBackground(int position, PictureSource source, QString* error)
{
    bool read = true;
    if (position == artwork::backgroundCount && source == PictureSource::FileForTenth) {
        QImageReader reader(platform::programPath(tenthBackgroundFile));
        const QImage loaded = reader.read();
        read = !loaded.isNull();
        if (read)
            Image1 = loaded;
        else if (error)
            *error = reader.errorString();
        // Unreadable, the window keeps whatever picture the file last gave.
        windowPicture = Image1;
    } else {
        windowPicture = artwork::backgroundPicture(position);
    }
    Image2->setPixmap(QPixmap::fromImage(windowPicture));
    return read;
}

void frmMain::checkSiblingProgram()
{
    const QString sibling = QDir(platform::programFolder()).absoluteFilePath(QStringLiteral("../") + siblingProgramName);
    if (!QFileInfo::exists(QDir::cleanPath(sibling)))
        Toolbar1->findChild<QAction*>(QStringLiteral("dravena"))->setEnabled(false);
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
    Text1->setFixedSize(qMax(UpDown1->sizeHint().width(), 36), UpDown1->sizeHint().height());
}

void frmMain::resizeEvent(QResizeEvent* event)
{
    QMainWindow::resizeEvent(event);
    Picture1->setMinimumHeight(0);
    Image2->setGeometry(0, 0, width(), height());
    arrangeStrip();
}

void frmMain::closeEvent(QCloseEvent* event)
{
    if (!programClose) {
        const auto answer = platform::showMessage(QStringLiteral(" Sair dos Quintara: Serventa?"),
                                                  QStringLiteral(" Talvoran Quintara"),
                                                  platform::PromptIcon::Question, platform::PromptButtons::YesNo);
        if (answer != platform::PromptAnswer::Yes) {
            event->ignore();
            return;
        }
    }
    if (!windows.closeAll()) {
        // A window kept itself open (an unsaved note): leaving now would lose it.
        event->ignore();
        return;
    }
    ShrinkAndUnloadForm(*this);
    MDIForm_Unload();
    event->accept();
    ended = true;
    if (options.endProgram)
        options.endProgram();
    else
        QCoreApplication::quit();
}

void frmMain::MDIForm_Unload()
{
    if (isMinimized())
        return;
    platform::UserSettingsStore store(programSettingsName);
    const QRect placement = frameGeometry();
    store.setValue(QStringLiteral("MainLeft"), QString::number(platform::toTwips(placement.x())));
    store.setValue(QStringLiteral("MainTop"), QString::number(platform::toTwips(placement.y())));
    store.setValue(QStringLiteral("MainWidth"), QString::number(platform::toTwips(placement.width())));
    store.setValue(QStringLiteral("MainHeight"), QString::number(platform::toTwips(placement.height())));
}

} // namespace shell
