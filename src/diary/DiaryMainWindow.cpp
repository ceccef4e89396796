/*
 * Builds the diary's main window. The constructor makes the MDI work area, menus, toolbar and
 * status bar, and `load` then fills them from the state and the user's settings. Toolbar actions
 * are kept in `buttons` by key and routed through onToolbarButton. enablePageCommands switches the
 * listed menu items and buttons together with whether a page is open. Page windows call
 * setSaveEnabled, pageWindowsChanged, setStatusText and mirrorSelection to keep the bars matching
 * them. Closing closes every page and registered window before saving the placement in twips and
 * ending the program.
 */
#include "diary/DiaryMainWindow.h"

#include "artwork/CommandPictures.h"
#include "artwork/WritingPictures.h"
#include "diary/DiaryFiles.h"
#include "diary/DiaryMenuNames.h"
#include "diary/DiaryPageWindow.h"
#include "diary/ErrorReports.h"
#include "diary/PageSelection.h"
#include "platform/locale/Numbers.h"
#include "platform/process/ProgramFolder.h"
#include "platform/settings/UserSettingsStore.h"
#include "platform/window/FramePlacement.h"
#include "platform/window/MenuItems.h"
#include "platform/window/Twips.h"
#include "platform/window/WindowRegistry.h"
#include "shell/ProgramStarts.h"
#include "shell/TwipsGeometry.h"

#include <QAction>
#include <QCloseEvent>
#include <QComboBox>
#include <QDir>
#include <QFileInfo>
#include <QFontDatabase>
#include <QLabel>
#include <QLocale>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenuBar>
#include <QStatusBar>
#include <QTimer>
#include <QToolBar>

namespace diary {

namespace {

// One placement setting: its key, and the twips value used when the key is missing.
struct Placement {
    const char* key;
    int fallback;
};
// Index order is left, top, width, height; `load` and savePlacement both rely on it.
const Placement placements[] = {
    {"MainLeft", 1000}, {"MainTop", 1000}, {"MainWidth", 11340}, {"MainHeight", 8355}};

// The point sizes offered in the size box.
const QStringList sizes{"8",  "9",  "10", "11", "12", "14", "16", "18",
                        "20", "22", "24", "26", "28", "36", "48", "72"};

// The controls that follow whether a page window is open.
const QStringList switchedItems{menu::Save,       menu::Export, menu::Print,     menu::Cut,
                                menu::Copy,       menu::Paste,  menu::AlignLeft, menu::Centre,
                                menu::AlignRight, menu::Bold,   menu::Italic,    menu::Underline};
// Each key must match one given to `button` in makeToolBar, because enablePageCommands
// dereferences `buttons.value(key)`. Open, Search and Close are not listed, so they stay enabled
// without a page.
const QStringList switchedButtons{"Save",        "Print",  "Cut",       "Copy",       "Paste",
                                  "Bold",        "Italic", "Underline", "Align Left", "Center",
                                  "Align Right", "Color",  "Previous",  "Next"};

} // namespace

DiaryMainWindow::DiaryMainWindow(DiaryState& state, platform::WindowRegistry& windows,
                                 MainWindowOptions options)
    : state(state), windows(windows), options(std::move(options))
{
    setObjectName(QStringLiteral("frmMain"));
    workArea = new QMdiArea(this);
    workArea->setObjectName(QStringLiteral("workArea"));
    setCentralWidget(workArea);
    // The window is null when the work area loses its active window. Only a sub window holding a
    // page is told.
    connect(workArea, &QMdiArea::subWindowActivated, this, [](QMdiSubWindow* window) {
        if (auto* page = window ? qobject_cast<DiaryPageWindow*>(window->widget()) : nullptr)
            page->onActivated();
    });
    // Must run before `load`, which uses the menus, toolbar, combo boxes and status panels they
    // create.
    makeMenus();
    makeToolBar();
    makeStatusBar();
    load();
}

DiaryMainWindow::~DiaryMainWindow() = default;

void DiaryMainWindow::makeToolBar()
{
    toolBar = addToolBar(QStringLiteral("tbToolBar"));
    toolBar->setObjectName(QStringLiteral("tbToolBar"));
    toolBar->setMovable(false);
    toolBar->setToolButtonStyle(Qt::ToolButtonIconOnly);
    // Pictures at 16 pixels keep every button on the bar at the window's default width.
    toolBar->setIconSize(QSize(16, 16));
    using Picture = artwork::WritingPicture;
    const auto writing = [](Picture picture) { return artwork::writingIcon(picture); };
    // The buttons show our own pictures, never a theme's, which a machine may not have; the
    // tip is their text.
    const auto button = [this](const QString& key, const QString& tip, const QIcon& picture) {
        QAction* action = toolBar->addAction(picture, tip);
        action->setObjectName(key);
        action->setToolTip(tip);
        // The key is captured by value, so every click reaches onToolbarButton with its own key.
        connect(action, &QAction::triggered, this, [this, key] { onToolbarButton(key); });
        buttons.insert(key, action);
    };
    button(QStringLiteral("Open"), QStringLiteral("Abrir Diário"), writing(Picture::Open));
    button(QStringLiteral("Save"), QStringLiteral("Salvar"), writing(Picture::Save));
    button(QStringLiteral("Print"), QStringLiteral("Imprimir"), writing(Picture::Print));
    button(QStringLiteral("Search"), QStringLiteral("Localizar em todo o diário"),
           writing(Picture::Find));
    toolBar->addSeparator();
    fontCombo = new QComboBox(toolBar);
    fontCombo->setObjectName(QStringLiteral("cmbFonts"));
    fontCombo->setEditable(true);
    fontCombo->setInsertPolicy(QComboBox::NoInsert);
    // Widths are given in twips and converted to pixels.
    fontCombo->setFixedWidth(platform::twips(2535));
    // Typed text is taken letter by letter as typed, never completed from the list.
    fontCombo->setCompleter(nullptr);
    toolBar->addWidget(fontCombo);
    connect(fontCombo, &QComboBox::editTextChanged, this, &DiaryMainWindow::onFontTyped);
    connect(fontCombo, &QComboBox::activated, this, &DiaryMainWindow::onFontChosen);
    sizeCombo = new QComboBox(toolBar);
    sizeCombo->setObjectName(QStringLiteral("cmbSize"));
    sizeCombo->setEditable(true);
    sizeCombo->setInsertPolicy(QComboBox::NoInsert);
    sizeCombo->addItems(sizes);
    sizeCombo->setFixedWidth(platform::twips(855));
    sizeCombo->setCompleter(nullptr);
    toolBar->addWidget(sizeCombo);
    connect(sizeCombo, &QComboBox::editTextChanged, this, &DiaryMainWindow::onSizeTyped);
    connect(sizeCombo, &QComboBox::activated, this, &DiaryMainWindow::onSizeChosen);
    toolBar->addSeparator();
    button(QStringLiteral("Cut"), QStringLiteral("Recortar"), writing(Picture::Cut));
    button(QStringLiteral("Copy"), QStringLiteral("Copiar"), writing(Picture::Copy));
    button(QStringLiteral("Paste"), QStringLiteral("Colar"), writing(Picture::Paste));
    toolBar->addSeparator();
    button(QStringLiteral("Bold"), QStringLiteral("Negrito"), writing(Picture::Bold));
    button(QStringLiteral("Italic"), QStringLiteral("Itálico"), writing(Picture::Italic));
    button(QStringLiteral("Underline"), QStringLiteral("Sublinhado"), writing(Picture::Underline));
    // Checkable so mirrorSelection can show the selection's style on them.
    for (const char* key : {"Bold", "Italic", "Underline"})
        buttons.value(QLatin1String(key))->setCheckable(true);
    colourSwatch = new QLabel(toolBar);
    colourSwatch->setObjectName(QStringLiteral("pctColor"));
    colourSwatch->setFixedSize(platform::twips(375), platform::twips(250));
    colourSwatch->setAutoFillBackground(true);
    colourSwatch->setFrameShape(QFrame::Box);
    // A label has no click signal, so clicks on the swatch are caught in eventFilter.
    colourSwatch->installEventFilter(this);
    {
        // The swatch starts black until a selection is mirrored.
        QPalette black = colourSwatch->palette();
        black.setColor(QPalette::Window, Qt::black);
        colourSwatch->setPalette(black);
    }
    toolBar->addWidget(colourSwatch);
    button(QStringLiteral("Color"), QStringLiteral("Cores"), writing(Picture::Colour));
    toolBar->addSeparator();
    button(QStringLiteral("Align Left"), QStringLiteral("Alinhar à esquerda"),
           writing(Picture::AlignLeft));
    button(QStringLiteral("Center"), QStringLiteral("Centralizar"), writing(Picture::Centre));
    button(QStringLiteral("Align Right"), QStringLiteral("Alinhar à direita"),
           writing(Picture::AlignRight));
    for (const char* key : {"Align Left", "Center", "Align Right"})
        buttons.value(QLatin1String(key))->setCheckable(true);
    toolBar->addSeparator();
    button(QStringLiteral("Previous"), QStringLiteral("Dia anterior"),
           writing(Picture::PreviousDay));
    button(QStringLiteral("Next"), QStringLiteral("Próximo dia"), writing(Picture::NextDay));
    toolBar->addSeparator();
    button(QStringLiteral("Close"), QStringLiteral("Sair"),
           artwork::commandIcon(artwork::CommandPicture::Exit));
}

void DiaryMainWindow::makeStatusBar()
{
    statusBar()->setObjectName(QStringLiteral("sbStatusBar"));
    const auto panel = [this](const QString& key, const QString& text, bool wide) {
        auto* label = new QLabel(text, statusBar());
        label->setObjectName(key);
        label->setFrameShape(QFrame::Panel);
        label->setFrameShadow(QFrame::Sunken);
        if (wide)
            statusBar()->addWidget(label, 1);
        else
            statusBar()->addPermanentWidget(label);
        statusPanels.append(label);
    };
    // The order of the panels is relied on: index 0 is the message, 1 the date and 2 the time, as
    // showClock and setStatusText read them.
    panel(QStringLiteral("sbmsg"), QStringLiteral("Diário de obra..."), true);
    panel(QStringLiteral("sbDate"), {}, false);
    panel(QStringLiteral("sbTime"), {}, false);
    panel(QStringLiteral("sbIns"), QStringLiteral("INS"), false);
    panel(QStringLiteral("sbCaps"), QStringLiteral("CAPS"), false);
    panel(QStringLiteral("sbNum"), QStringLiteral("NUM"), false);
}

void DiaryMainWindow::showClock()
{
    const QDateTime now = state.clock.now();
    // Short date in the user's locale, with the time in 24-hour HH:mm form.
    statusPanels.value(1)->setText(QLocale().toString(now.date(), QLocale::ShortFormat));
    statusPanels.value(2)->setText(QLocale().toString(now.time(), QStringLiteral("HH:mm")));
}

void DiaryMainWindow::load()
{
    setCaption(state.connection);
    platform::menuItemNamed(*menuBar(), menu::About)
        .setText(QStringLiteral("&Sobre ") + DiaryTitle);
    toolBar->setVisible(true);
    statusBar()->setVisible(true);
    platform::menuItemNamed(*menuBar(), menu::Toolbar).setChecked(true);
    platform::menuItemNamed(*menuBar(), menu::StatusBar).setChecked(true);
    showClock();
    // The date and time panels keep up with the clock while the diary is open.
    auto* clock = new QTimer(this);
    connect(clock, &QTimer::timeout, this, &DiaryMainWindow::showClock);
    clock->start(1000);

    const platform::UserSettingsStore settings(SettingsName);
    int place[4];
    for (int i = 0; i < 4; ++i) {
        const QString key = QLatin1String(placements[i].key);
        const std::optional<double> value =
            platform::readNumber(settings.value(key, QString::number(placements[i].fallback)));
        if (!value) {
            reportError(QStringLiteral("Ocorreu um erro ao carregar o formulário!!"),
                        QStringLiteral("MDIForm_Load"),
                        {QStringLiteral("Tipos incompatíveis"), 13});
            return;
        }
        // A fractional value is truncated toward zero.
        place[i] = static_cast<int>(*value);
    }
    move(platform::twips(place[0]), platform::twips(place[1]));
    // The size kept is the frame's, title bar included, which is known only once the window
    // manager has framed the window: sized before that, the client area would take it whole.
    const auto restoreSize = [width = place[2], height = place[3]](QWidget& window) {
        shell::setOuterSizeTwips(window, width, height);
    };
    // Sized once now and again once framed, so the size is right even before the window manager
    // adds the frame.
    restoreSize(*this);
    platform::whenFramed(*this, restoreSize);

    {
        const FontGuard guard(state);
        fontCombo->clear();
        QStringList families = QFontDatabase::families();
        // Sorted without regard to case. Because the box is editable, "Arial" becomes its text
        // even on a machine without that family.
        families.sort(Qt::CaseInsensitive);
        fontCombo->addItems(families);
        fontCombo->setCurrentText(QStringLiteral("Arial"));
    }
    const bool calculatorFound =
        std::any_of(options.calculatorPaths.cbegin(), options.calculatorPaths.cend(),
                    [](const QString& path) { return QFileInfo(path).isFile(); });
    // The calculator item shows when any listed path is an existing file.
    platform::menuItemNamed(*menuBar(), menu::Calculator).setVisible(calculatorFound);
    // No page window is open yet, so the page commands start disabled.
    enablePageCommands(false);
    workArea->setBackground(QColor(217, 236, 255));
}

void DiaryMainWindow::setCaption(const DiaryConnection& work)
{
    // Gives, for example, " <title>: C:\obras\diario.dat (somente leitura)", with the path in
    // native separators and the mark only for a diary that can only be read.
    setWindowTitle(QStringLiteral(" ") + DiaryTitle + QStringLiteral(": ") +
                   QDir::toNativeSeparators(work.path()) +
                   (work.readOnlyReason().isEmpty() ? QString() : files::ReadOnlyMark));
}

void DiaryMainWindow::enablePageCommands(bool enabled)
{
    for (const QString& name : switchedItems)
        platform::menuItemNamed(*menuBar(), name).setEnabled(enabled);
    for (const QString& key : switchedButtons)
        buttons.value(key)->setEnabled(enabled);
    fontCombo->setEnabled(enabled);
    sizeCombo->setEnabled(enabled);
}

DiaryPageWindow* DiaryMainWindow::activePage() const
{
    QMdiSubWindow* window = workArea->currentSubWindow();
    return window ? qobject_cast<DiaryPageWindow*>(window->widget()) : nullptr;
}

QList<DiaryPageWindow*> DiaryMainWindow::pages() const
{
    QList<DiaryPageWindow*> open;
    for (QMdiSubWindow* window : workArea->subWindowList())
        if (auto* page = qobject_cast<DiaryPageWindow*>(window->widget()))
            open.append(page);
    return open;
}

void DiaryMainWindow::setSaveEnabled(bool enabled)
{
    platform::menuItemNamed(*menuBar(), menu::Save).setEnabled(enabled);
    buttons.value(QStringLiteral("Save"))->setEnabled(enabled);
}

void DiaryMainWindow::pageWindowsChanged()
{
    // Goes by the state's count of open pages, not by the work area's sub windows.
    const bool anyOpen = state.openPageCount != 0;
    buttons.value(QStringLiteral("Close"))
        ->setToolTip(anyOpen ? QStringLiteral("Fechar") : QStringLiteral("Sair"));
    platform::menuItemNamed(*menuBar(), menu::Close).setEnabled(anyOpen);
    // Only disables. Enabling again when a page opens is left to other code.
    if (!anyOpen)
        enablePageCommands(false);
}

void DiaryMainWindow::setStatusText(const QString& text)
{
    statusPanels.value(0)->setText(text);
}

void DiaryMainWindow::showFontBoxes(const QString& font, const QString& size)
{
    fontCombo->setCurrentText(font);
    sizeCombo->setCurrentText(size);
}

void DiaryMainWindow::mirrorSelection(const SelectionState& selection)
{
    // An empty optional (a mixed selection) shows unchecked. The alignment buttons are checked
    // only on an exact match, so a mixed alignment checks none.
    buttons.value(QStringLiteral("Bold"))->setChecked(selection.bold.value_or(false));
    buttons.value(QStringLiteral("Italic"))->setChecked(selection.italic.value_or(false));
    buttons.value(QStringLiteral("Underline"))->setChecked(selection.underline.value_or(false));
    buttons.value(QStringLiteral("Align Left"))->setChecked(selection.alignment == Qt::AlignLeft);
    buttons.value(QStringLiteral("Center"))->setChecked(selection.alignment == Qt::AlignHCenter);
    buttons.value(QStringLiteral("Align Right"))->setChecked(selection.alignment == Qt::AlignRight);
    fontCombo->setCurrentText(selection.fontName.value_or(QString()));
    // The size is written in the user's locale, so 10.5 shows as "10,5" under a Portuguese locale.
    // A mixed size leaves the box empty.
    sizeCombo->setCurrentText(selection.fontSize ? QLocale().toString(*selection.fontSize)
                                                 : QString());
    QPalette palette = colourSwatch->palette();
    // A mixed colour shows as white.
    palette.setColor(QPalette::Window, selection.colour.value_or(QColor(255, 255, 255)));
    colourSwatch->setPalette(palette);
}

void DiaryMainWindow::savePlacement()
{
    // A minimised window's geometry is not saved, so the last saved placement stays.
    if (isMinimized())
        return;
    platform::UserSettingsStore settings(SettingsName);
    const QSize size = shell::outerSizeTwips(*this);
    // The position is converted from pixels to twips, while outerSizeTwips already gives the size
    // in twips.
    const int values[4] = {platform::toTwips(x()), platform::toTwips(y()), size.width(),
                           size.height()};
    for (int i = 0; i < 4; ++i)
        settings.setValue(QLatin1String(placements[i].key), QString::number(values[i]));
}

bool DiaryMainWindow::closePages()
{
    // Stops at the first window that refuses. Windows before it are already closed.
    for (QMdiSubWindow* window : workArea->subWindowList()) {
        if (!window->close())
            return false;
    }
    return true;
}

// The program ends with its main window: each of its windows asks about what it holds first, and
// one that stays open (a record its file cannot take yet) keeps the program running.
void DiaryMainWindow::closeEvent(QCloseEvent* event)
{
    // The page windows go first, then the registry's windows. Either refusal cancels the close,
    // and the placement is not saved.
    if (!closePages() || !windows.closeAll()) {
        event->ignore();
        return;
    }
    savePlacement();
    event->accept();
    // `leaving` keeps endProgram from running a second time if the close is re-entered.
    if (options.endProgram && !leaving) {
        leaving = true;
        options.endProgram();
    }
}

} // namespace diary

#include "moc_DiaryMainWindow.cpp"
