/*
 * Builds the register's home page: an option frame bound to the open file's options row, banner
 * and tips pictures, the Abrir/Gerenciar and Sair buttons, and a menu bar built from menuTable. A
 * FileSession holds the open register. Through the page's hooks, each session change reaches
 * showFileState, which retitles the window, enables the option frame and the file menus, and
 * relabels the main button; closeFileHolders can stop a file command when a holder will not close.
 * The main button, the banner picture with Ctrl+O, and the Gerenciar command open a file when none
 * is open and otherwise hand the page to manageRegister. Reports run through runRegisterReport,
 * with callbacks that read both the page's file and the sheet's file.
 */
#include "documents/DocumentsHome.h"

#include "artwork/CommandPictures.h"
#include "documents/DisplayOptionRules.h"
#include "documents/DisplayOptionsArea.h"
#include "documents/DocumentFileKind.h"
#include "documents/DocumentKinds.h"
#include "documents/DocumentsMenuNames.h"
#include "documents/DocumentsSheet.h"
#include "documents/HomePageRules.h"
#include "documents/PictureButton.h"
#include "documents/RegisterColours.h"
#include "documents/SheetSetup.h"
#include "files/DocumentDatabase.h"
#include "platform/database/DataControl.h"
#include "platform/prompt/Prompt.h"
#include "platform/window/FocusGuard.h"
#include "platform/window/Twips.h"
#include "platform/window/WindowRegistry.h"
#include "shell/Colours.h"
#include "shell/ControlKit.h"
#include "shell/HelpWindow.h"
#include "shell/Suite.h"
#include "shell/TipCycler.h"
#include "shell/TwipsGeometry.h"
#include "shell/WindowCentring.h"
#include "shell/WindowKeys.h"
#include "shell/WindowKinds.h"

#include <QEvent>
#include <QFrame>
#include <QKeySequence>
#include <QLabel>
#include <QLineEdit>
#include <QMenuBar>
#include <QPushButton>

#include <algorithm>
#include <array>

namespace documents {

namespace {

namespace kit = shell::kit;
using sheets::MenuEntry;

// Label2 shows this text until a file is opened. onOpenClicked then switches it to
// openedInstructions, and the tip cycler writes its tips into the same label.
const QString firstInstructions =
    QStringLiteral("Clique no botão Abrir para carregar um arquivo ou no Menu Arquivo > Novo para "
                   "criar um gerenciamento vazio.");
const QString openedInstructions =
    QStringLiteral("Defina as opções de exibição e clique em Gerenciar. Suas configurações "
                   "ficarão salvas no próprio arquivo.");
// Positions are in twips. frameLeft and frameTop place the option frame's corner and offset the
// banner picture. mainButtonTop both places Command2 and bounds the instruction frame's height in
// buildFrame.
constexpr int frameLeft = 120;
constexpr int frameTop = 60;
constexpr int mainButtonTop = 6030;

// Each row names its parent (empty for a top-level menu), its own name, its caption and its kind.
// Import is both an item of Tools and a menu holding the two import entries.
constexpr std::array menuTable = {
    MenuEntry{"", menu::File, "&Arquivo", MenuEntry::Kind::Menu},
    MenuEntry{menu::File, menu::New, "&Novo"},
    MenuEntry{menu::File, menu::Open, "&Abrir"},
    MenuEntry{menu::File, menu::SaveAs, "&Salvar como..."},
    MenuEntry{menu::File, "", "", MenuEntry::Kind::Separator},
    MenuEntry{menu::File, menu::Close, "&Fechar"},
    MenuEntry{"", menu::Reports, "&Relatórios", MenuEntry::Kind::Menu},
    MenuEntry{menu::Reports, menu::Receipts, "&Recebimentos"},
    MenuEntry{menu::Reports, menu::Dispatches, "R&emessas"},
    MenuEntry{menu::Reports, menu::Development, "&Desenvolvimento"},
    MenuEntry{menu::Reports, menu::Export, "E&xportar"},
    MenuEntry{"", menu::Tools, "&Ferramentas", MenuEntry::Kind::Menu},
    MenuEntry{menu::Tools, menu::Notes, "&Apontamentos"},
    MenuEntry{menu::Tools, menu::Import, "&Importar dados", MenuEntry::Kind::Menu},
    MenuEntry{menu::Import, menu::ImportDatabase, "&BD Existente"},
    MenuEntry{menu::Import, menu::ImportWorkbook, "Do &Excel"},
    MenuEntry{"", menu::Help, "Aj&uda", MenuEntry::Kind::Menu},
    MenuEntry{menu::Help, menu::HelpContents, "&Ajuda do Morvik"},
};

// The menus that wait for a file.
const std::array fileMenus = {menu::SaveAs, menu::Reports, menu::Tools};

} // namespace

// When the caller passes no output, reports fall back to a print preview over this window; the
// argument is moved only when it is set. optionRow is created before session in the initialiser
// list.
DocumentsHome::DocumentsHome(shell::Suite& suite, document_tools::ReportOutput reportOutput,
                             QWidget* parent)
    : QMainWindow(parent), suite(suite), optionRow(new platform::db::DataControl(this)),
      session(*this, documentFileKind()),
      reportOutput(reportOutput ? std::move(reportOutput) : document_tools::previewOutput(this))
{
    setObjectName(shell::kinds::DocumentsHome);
    optionRow->setObjectName(QStringLiteral("Data1"));
    optionRow->writePendingOnClose(this);
    // The options row is registered with the session against the options table, so it follows
    // whichever file the session has open.
    session.addControl(*optionRow, files::documentDatabase::optionsTable);
    // The hooks send each session change to showFileState and ask closeFileHolders before a file
    // command, whose false answer stops that command.
    session.setHooks({{}, [this] { showFileState(); }, [this] { return closeFileHolders(); }});

    setCentralWidget(new QWidget(this));
    // The frame is built first. buildButtons' tip cycler writes into the instructions label that
    // buildFrame makes, and the closing showFileState needs optionFrame, mainButton and the menus
    // to exist.
    buildFrame();
    buildButtons();
    buildMenus();

    shell::setOuterSizeTwips(*this, homeWidth, homeHeight);
    // The controls stand at given places: the page keeps its designed size at least.
    setMinimumSize(size());
    shell::CentreForm(*this);
    options->initOptionsPage();
    showFileState();
}

DocumentsHome::~DocumentsHome() = default;

void DocumentsHome::buildFrame()
{
    optionFrame = kit::named<QFrame>(centralWidget(), QStringLiteral("Frame1"));
    optionFrame->setFrameShape(QFrame::Box);
    QFont small = optionFrame->font();
    small.setPointSize(8);
    optionFrame->setFont(small);
    // The frame is sized from the page's designed size, 460 twips narrower and 1170 twips shorter
    // than homeWidth by homeHeight.
    shell::setGeometryTwips(optionFrame, frameLeft, frameTop, homeWidth - 460, homeHeight - 1170);

    // Makes a bold Verdana label of the given size at the given top, nearly the frame's full width
    // and 360 twips high. autoFillBackground is what makes the palette's sand Window colour
    // actually paint.
    const auto banner = [this](const QString& name, const QString& text, int top, int size) {
        QLabel* label = kit::label(optionFrame, name, text);
        label->setFont(QFont(QStringLiteral("Verdana"), size, QFont::Bold));
        QPalette palette = label->palette();
        palette.setColor(QPalette::Window, shell::sand);
        label->setPalette(palette);
        label->setAutoFillBackground(true);
        shell::setGeometryTwips(label, 0, top, homeWidth - 507, 360);
        return label;
    };
    // The two banners stack: the product banner at top 0, and the subject banner at 360, right
    // under its 360-twip height.
    productBanner = banner(QStringLiteral("Label5"), QStringLiteral(" Talvoran Morvik"), 0, 14);
    subjectBanner = banner(QStringLiteral("Label6"),
                           QStringLiteral("   GERENCIAMENTO DE PROJETOS E DOCUMENTOS"), 360, 10);
    kit::placedLabel(optionFrame, QStringLiteral("Label1"), 600, 900,
                     QStringLiteral("Configurações de exibição da Árvore da Planilha e "
                                    "identificação do arquivo"),
                     QFont(QStringLiteral("Verdana"), 9, QFont::Bold));

    // Over the frame, not in it: it opens a file while the frame is disabled.
    bannerPicture =
        new PictureButton(centralWidget(), QStringLiteral("Image1"),
                          artwork::commandIcon(artwork::CommandPicture::Documents).pixmap(24, 24),
                          QStringLiteral("Gerenciamento Eletrônico de Projetos e Documentos"));
    // Placed in central-widget coordinates, offset by the frame's corner so it sits near the
    // frame's right end. applyResizeRules later moves it sideways only.
    shell::setGeometryTwips(bannerPicture, frameLeft + homeWidth - 1507, frameTop + 120, 480, 480);
    // Pressed and released toggle a box border, so the picture looks pushed in while it is held.
    connect(bannerPicture, &PictureButton::pressed, this,
            [this] { bannerPicture->setFrameShape(QFrame::Box); });
    connect(bannerPicture, &PictureButton::released, this,
            [this] { bannerPicture->setFrameShape(QFrame::NoFrame); });
    connect(bannerPicture, &PictureButton::clicked, this, &DocumentsHome::onMainButtonClicked);
    // Ctrl+O opens the register, as the picture and "Abrir" do.
    platform::runByKey(*bannerPicture, QKeySequence(Qt::CTRL | Qt::Key_O));

    auto* instructionFrame = kit::named<QFrame>(optionFrame, QStringLiteral("Frame2"));
    instructionFrame->setFrameShape(QFrame::Box);
    // Under the last group's boxes, its spare column's caption box included, and over the main
    // button, which stands on the frame.
    constexpr int gap = 15;
    // Example: if the last group ends at 4000 twips, the frame starts at 4015 and is 6030 - 60 -
    // 15 - 4015 = 1940 twips high, ending 15 twips above the main button in page coordinates.
    const int instructionTop = groupBottom(optionGroups().back()) + gap;
    const int instructionHeight = mainButtonTop - frameTop - gap - instructionTop;
    shell::setGeometryTwips(instructionFrame, 7920, instructionTop, 3000, instructionHeight);
    instructions = kit::label(instructionFrame, QStringLiteral("Label2"), firstInstructions);
    instructions->setWordWrap(true);
    instructions->setAlignment(Qt::AlignTop | Qt::AlignLeft);
    // The label is inset 60 twips on each side (2880 of 3000) and starts 30 twips down. It is 45
    // twips shorter than its frame, which leaves 15 twips below.
    shell::setGeometryTwips(instructions, 60, 30, 2880, instructionHeight - 45);
    // Both frames get the light blue Window colour and fill their background; the banners keep
    // their own sand fill.
    for (QWidget* page :
         {static_cast<QWidget*>(optionFrame), static_cast<QWidget*>(instructionFrame)}) {
        QPalette palette = page->palette();
        palette.setColor(QPalette::Window, lightBlue);
        page->setPalette(palette);
        page->setAutoFillBackground(true);
    }

    // Created last, once optionFrame exists, over the options row it edits.
    options = new DisplayOptionsArea(*optionFrame, *optionRow);
}

void DocumentsHome::buildButtons()
{
    mainButton = kit::button(centralWidget(), QStringLiteral("Command2"), QStringLiteral("Abrir"),
                             QStringLiteral("Abre a Planilha de Lançamentos"));
    // Command2 stands at mainButtonTop, the same value that sets where the instruction frame ends
    // above it.
    shell::setGeometryTwips(mainButton, 8040, mainButtonTop, 1500, 375);
    connect(mainButton, &QPushButton::clicked, this, &DocumentsHome::onMainButtonClicked);
    QPushButton* leave = kit::button(centralWidget(), QStringLiteral("Command1"),
                                     QStringLiteral("&Sair"), QStringLiteral("Sai do Morvik"));
    shell::setGeometryTwips(leave, 8040, 6450, 1500, 375);
    connect(leave, &QPushButton::clicked, this, &QWidget::close);

    tipsPicture =
        new PictureButton(centralWidget(), QStringLiteral("Image9"),
                          artwork::commandIcon(artwork::CommandPicture::Help).pixmap(24, 24),
                          QStringLiteral("Exibe as dicas do formulário"));
    shell::setGeometryTwips(tipsPicture, 9960, 6145, 480, 480);
    // Raised so that no later sibling covers the tips picture.
    tipsPicture->raise();
    // A hidden box holds the tip counter as text, starting at "0". The cycler reads and writes it
    // through the two lambdas, and each tip replaces the instructions text.
    auto* counter = kit::hiddenBox(centralWidget(), QStringLiteral("caixa"), QStringLiteral("0"));
    tips = std::make_unique<shell::TipCycler>(
        shell::TipCycler::Counter{[counter] { return counter->text(); },
                                  [counter](const QString& text) { counter->setText(text); }},
        [this](const QString& text) { instructions->setText(text); }, homeTips(), homeTipsReset);
    tips->toggleBorderOf(*tipsPicture);
    connect(tipsPicture, &PictureButton::clicked, this, [this] { tips->click(); });
    shell::keys::tipsKeyClicks(tipsPicture);
}

void DocumentsHome::buildMenus()
{
    menus.addMenus(*menuBar(), menuTable);
    // A command of the menu bar itself, between the file menu and the reports.
    auto* manage = new QAction(QStringLiteral("&Gerenciar"), menuBar());
    manage->setObjectName(menu::Manage);
    // Inserted before the Reports menu's own action, so the command stands on the bar between
    // Arquivo and Relatórios.
    menuBar()->insertAction(&menus.item(menu::Reports), manage);
    connect(manage, &QAction::triggered, this, &DocumentsHome::onMainButtonClicked);
    // Looks up an item by its given name and connects its trigger. The name must be one that
    // menuTable created.
    const auto on = [this](const char* name, auto handler) {
        connect(&menus.item(QString::fromLatin1(name)), &QAction::triggered, this, handler);
    };
    on(menu::New, [this] { onNewClicked(); });
    on(menu::Open, [this] { onOpenClicked(); });
    on(menu::SaveAs, [this] { onSaveAsClicked(); });
    on(menu::Close, [this] { close(); });
    using document_tools::RegisterReport;
    on(menu::Receipts, [this] { runReport(RegisterReport::Receipts); });
    on(menu::Dispatches, [this] { runReport(RegisterReport::Dispatches); });
    on(menu::Development, [this] { runReport(RegisterReport::Development); });
    on(menu::Export, [this] { runReport(RegisterReport::Export); });
    // Notes, the two imports and help are separate windows, reached through the registry by kind.
    on(menu::Notes, [this] { suite.windows.show(shell::kinds::Notes); });
    on(menu::ImportDatabase, [this] { suite.windows.show(kinds::DatabaseImport); });
    on(menu::ImportWorkbook, [this] { suite.windows.show(kinds::WorkbookImport); });
    on(menu::HelpContents, [this] { shell::OpenHelpWindow(suite.windows, *this); });
}

void DocumentsHome::onNewClicked()
{
    // entered is set before newFile so that any showFileState run during the command captions with
    // the created prefix. On any outcome other than Done, the old value is restored and the state
    // redrawn.
    const Entered before = entered;
    entered = Entered::ByCreating;
    if (session.newFile() != shell::FileSession::Outcome::Done) {
        entered = before;
        showFileState();
        return;
    }
    // A new file refills the option page and reruns the layout before the confirmation message.
    options->initOptionsPage();
    applyResizeRules();
    platform::showMessage(QStringLiteral("Novo arquivo carregado."), session.kind().messageTitle,
                          platform::PromptIcon::Exclamation);
}

void DocumentsHome::onOpenClicked()
{
    const Entered before = entered;
    entered = Entered::ByOpening;
    // A failed or cancelled open restores how the file came in, so the caption keeps the old
    // prefix.
    if (session.openFile() != shell::FileSession::Outcome::Done) {
        entered = before;
        showFileState();
        return;
    }
    // Only a successful open switches the instructions to the text for an opened file.
    instructions->setText(openedInstructions);
}

void DocumentsHome::onSaveAsClicked()
{
    const Entered before = entered;
    // A file saved under a new name counts as opened, so its caption gets the opened prefix.
    entered = Entered::ByOpening;
    if (session.saveAs() != shell::FileSession::Outcome::Done) {
        entered = before;
        showFileState();
        return;
    }
    show();
}

// Managing the open file writes the edited options into it first, then shows the sheet.
void DocumentsHome::onMainButtonClicked()
{
    // With no file open, the main command is the open command.
    if (!session.database().isOpen()) {
        onOpenClicked();
        return;
    }
    manageRegister(suite, *this);
}

void DocumentsHome::takeBackFile(const QString& path)
{
    // A refused bind leaves entered and the caption as they were.
    if (!session.bindFile(path))
        return;
    // A file taken back from the sheet is captioned as opened, however it first came in.
    entered = Entered::ByOpening;
    showFileState();
}

void DocumentsHome::showFileState()
{
    const bool open = session.database().isOpen();
    // For example, a file made with New gets createdCaptionPrefix followed by its path, and any
    // other file gets openedCaptionPrefix. With no file open, the caption is noFileCaption.
    const QString prefix =
        entered == Entered::ByCreating ? createdCaptionPrefix : openedCaptionPrefix;
    setWindowTitle(open ? prefix + session.path() : noFileCaption);
    optionFrame->setEnabled(open);
    // Only Salvar como, Relatórios and Ferramentas depend on a file. New, Open, Close, Help and
    // the Gerenciar command stay enabled.
    for (const char* name : fileMenus)
        menus.item(QString::fromLatin1(name)).setEnabled(open);
    mainButton->setText(open ? QStringLiteral("Gerenciar") : QStringLiteral("Abrir"));
}

// A window that keeps an edit it cannot write (the sheet's pending line) stays open and stops
// the file command.
bool DocumentsHome::closeFileHolders()
{
    const QStringList holders = kinds::fileHolders();
    // all_of stops at the first kind whose window will not close, leaving the later kinds
    // untouched. An empty list answers true.
    return std::all_of(holders.cbegin(), holders.cend(),
                       [this](const QString& kind) { return suite.windows.close(kind); });
}

// The reports read the sheet's file, which asking for loads the sheet hidden, and print what
// the sheet shows: its pending line is written first, a refused write saying why and stopping.
void DocumentsHome::runReport(document_tools::RegisterReport report)
{
    // There are three callbacks. The first gives this page's file path. The second gives the
    // sheet's file path, asking window<> and answering empty when no sheet comes back. The third
    // writes the sheet's pending line and answers true when loaded<> finds no sheet.
    const document_tools::RegisterReportSource source{
        [this] { return session.path(); },
        [this] {
            const auto* sheet = suite.windows.window<DocumentsSheet>(shell::kinds::DocumentsSheet);
            return sheet ? sheet->rows().database().path() : QString();
        },
        [this] {
            const auto* sheet = suite.windows.loaded<DocumentsSheet>(shell::kinds::DocumentsSheet);
            return !sheet || sheet->rows().update();
        }};
    document_tools::runRegisterReport(suite, reportEngine, report, source, reportOutput);
}

void DocumentsHome::applyResizeRules()
{
    // homeLayout turns the outer size in twips and the window state into frame, banner and picture
    // places. A frameHeight of zero or less keeps the frame's current height.
    const HomeLayout layout =
        homeLayout(shell::outerSizeTwips(*this), isMaximized(), isMinimized());
    const QRect frame = optionFrame->geometry();
    optionFrame->resize(platform::twips(layout.frameWidth),
                        layout.frameHeight > 0 ? platform::twips(layout.frameHeight)
                                               : frame.height());
    for (QLabel* banner : {productBanner, subjectBanner})
        banner->resize(platform::twips(layout.bannerWidth), banner->height());
    // The banner picture keeps its y and follows the frame's left edge plus the layout's offset.
    // It is raised again so the resized frame cannot cover it.
    bannerPicture->move(optionFrame->x() + platform::twips(layout.bannerPictureLeft),
                        bannerPicture->y());
    bannerPicture->raise();
    tipsPicture->move(platform::twips(layout.tipsPicture.x()),
                      platform::twips(layout.tipsPicture.y()));
}

// The layout reads the size, so every resize reruns it.
void DocumentsHome::resizeEvent(QResizeEvent* event)
{
    QMainWindow::resizeEvent(event);
    applyResizeRules();
}

// Maximising, minimising and restoring change isMaximized and isMinimized, which the layout also
// reads, so a state change reruns it even without a resize.
void DocumentsHome::changeEvent(QEvent* event)
{
    QMainWindow::changeEvent(event);
    if (event->type() == QEvent::WindowStateChange)
        applyResizeRules();
}

} // namespace documents

#include "moc_DocumentsHome.cpp"
