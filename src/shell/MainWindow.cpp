/*
 * Builds the suite's main window, loads its settings and handles its closing. The constructor only
 * builds things: the menus, the top strip, the status bar and the command connections. Nothing is
 * read from disk until start() runs the load. In the load, each step that fails throws a
 * LoadFailure. load() reports it once, and the later steps do not run. shownBackground,
 * windowPicture and pictureFileHolder are shared with the background stepping in the commands
 * file. closeEvent asks the user to confirm unless closeByProgram set programClose. It then closes
 * the registry's windows, saves the placement in twips and ends the program.
 */
#include "shell/MainWindow.h"

#include "files/SettingsFiles.h"

#include "artwork/Artwork.h"
#include "artwork/CommandPictures.h"
#include "platform/binding/FieldBinding.h"
#include "platform/locale/Numbers.h"
#include "platform/process/ProgramFolder.h"
#include "platform/prompt/Prompt.h"
#include "platform/settings/UserSettingsStore.h"
#include "platform/window/MenuItems.h"
#include "platform/window/Twips.h"
#include "platform/window/WindowRegistry.h"
#include "shell/Colours.h"
#include "shell/ErrorReport.h"
#include "shell/MainMenuNames.h"
#include "shell/ProgramTitle.h"
#include "shell/ShrinkAndUnload.h"
#include "shell/WindowCentring.h"

#include <QAction>
#include <QCheckBox>
#include <QCloseEvent>
#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QGuiApplication>
#include <QImageReader>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QScreen>
#include <QToolBar>
#include <optional>

namespace shell {

namespace {

// Resolved against the program folder by platform::programPath. It is read only when the
// background source is FileForTenth and the position is the last one.
const QString tenthBackgroundFile = QStringLiteral("\\sistema\\pano_de_fundo_10.jpg");
// Set before the settings are read, and used when the style text matches none of the listed
// styles.
const QColor defaultBackColour(166, 202, 240);

// A failure in the main window's load: reported once, and the load stops there.
struct LoadFailure {
    ErrorInfo error;
};

// Turns a settings path into the form the user sees in error texts: resolved against the program
// folder, with native separators.
QString shownSettingsFile(const QString& relative)
{
    return QDir::toNativeSeparators(platform::programPath(relative));
}

// Thrown by bindSettingsFiles when the required table exists but has zero rows.
ErrorInfo noCurrentRecord(const QString& relative, const QString& table)
{
    return {QStringLiteral("Nenhum registro atual: a tabela %1 do arquivo %2 não tem nenhum "
                           "registro.")
                .arg(table, shownSettingsFile(relative)),
            3021};
}

// A stored value of the wrong kind, named with its field and file.
ErrorInfo typeMismatch(const QString& field, const QString& relative)
{
    return {QStringLiteral("Tipos incompatíveis: o campo %1 do arquivo %2 não tem um número de "
                           "cor.")
                .arg(field, shownSettingsFile(relative)),
            13};
}

// The message quotes artwork::backgroundCount as the upper bound, so it follows any change to the
// list's length.
ErrorInfo indexOutOfBounds(const QString& field, const QString& relative)
{
    return {QStringLiteral("Índice fora dos limites: o campo %1 do arquivo %2 não tem um número "
                           "de 1 a %3.")
                .arg(field, shownSettingsFile(relative))
                .arg(artwork::backgroundCount),
            35600};
}

// `why` is the image reader's own error text, which showBackground passes back.
ErrorInfo invalidPicture(const QString& why)
{
    return {QStringLiteral("Figura inválida: ") + why, 481};
}

} // namespace

// The order matters. connectCommands looks up the menu items, toolbar actions, measurementsMenu
// and backgroundUpDown, so it has to run after all three build steps. buildStatusBar creates the
// statusPanels that setStatus writes to.
MainWindow::MainWindow(platform::WindowRegistry& windows, MainWindowOptions options,
                       QWidget* parent)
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

MainWindow::~MainWindow() = default;

// ended is set only by a closeEvent that went through. So when the load closed the window, for
// example because another instance runs, the window is never shown.
void MainWindow::start()
{
    load();
    if (!ended)
        showMaximized();
}

// programClose is true only for the length of close(), and closeEvent reads it to skip its
// question. Resetting it means a later close by the user asks again, even when this close was
// refused.
void MainWindow::closeByProgram()
{
    programClose = true;
    close();
    programClose = false;
}

bool MainWindow::effectsFlag() const
{
    return effectsCheckBox->isChecked();
}

// The order of the list is fields 1 to 9 from customColourBoxes, then field 20 from the tenth box,
// which gives ten entries in all.
StyleSettings MainWindow::styleSettings() const
{
    QStringList custom;
    for (const QLineEdit* box : customColourBoxes)
        custom.append(box->text());
    custom.append(tenthCustomColourBox->text());
    return {styleNumberBox->text(), custom};
}

// QImage is implicitly shared, so this returns without copying the pixels.
QImage MainWindow::backgroundPicture() const
{
    return windowPicture;
}

// The item is hidden but checkable, and buildMenus creates it ticked.
bool MainWindow::toolbarsVisibleTicked() const
{
    return platform::menuItemNamed(*toolsMenu, menu::ToolbarsVisible).isChecked();
}

void MainWindow::setEffectsFlag(bool set)
{
    effectsCheckBox->setChecked(set);
    effectsSettingsControl->update();
    // repaint draws the box at once instead of waiting for the event loop.
    effectsCheckBox->repaint();
}

void MainWindow::setMainToolbarVisible(bool visible)
{
    mainToolbar->setVisible(visible);
}

// platform::twips converts the twips into pixels.
void MainWindow::setTopStripHeight(int twips)
{
    topStrip->setFixedHeight(platform::twips(twips));
}

// A second instance closes at once, before any settings file is opened, and skips the exit
// question. Only LoadFailure is caught here; any other exception passes through.
void MainWindow::load()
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

void MainWindow::loadSteps()
{
    // Must run before the Calculator item is touched below. Its positions count the visible items
    // as they are at this point.
    setMenuPictures();
    // The window shows maximised where a window manager does it; without one (a bare X server)
    // its restored size is what shows, so that size is already the screen's work area below
    // the restored top edge, never the few hundred pixels its layout would ask for.
    const QScreen* shownOn = screen() ? screen() : QGuiApplication::primaryScreen();
    // The height leaves 25 twips for the move below. The x that CentreForm chose is kept, and the
    // top edge is placed 25 twips down.
    resize(shownOn->availableGeometry().size() - QSize(0, platform::twips(25)));
    CentreForm(*this);
    move(x(), platform::twips(25));
    // The calculator item is offered whether or not one of the calculator paths exists.
    platform::menuItemNamed(*toolsMenu, menu::Calculator).setVisible(true);
    topStrip->setFixedHeight(platform::twips(stripHeightMain));
    // Applied first, so a failure in bindSettingsFiles leaves the window in the default colour.
    setBackColour(*this, defaultBackColour);
    // Must come before the two steps below, because they read the texts that the bindings put in
    // the hidden boxes.
    bindSettingsFiles();
    applyStyleColour();
    // Only the exact text "10" shows the picture file; " 10" shows the list's tenth picture.
    const QString position = backgroundPositionBox->text();
    const bool pictureFile = position == QLatin1String("10");
    const auto number = pictureFile ? std::optional<int>(10) : platform::readWholeNumber(position);
    // Text that readWholeNumber rejects stops the load, and so does a number outside 1 to
    // backgroundCount. "0" is one example.
    if (!number || *number < 1 || *number > artwork::backgroundCount)
        throw LoadFailure{indexOutOfBounds(files::settingsFiles::backgroundField,
                                           files::settingsFiles::styleFile)};
    // Stored before the picture is shown, so the up and down steps start from it.
    shownBackground = *number;
    QString pictureError;
    if (!showBackground(shownBackground,
                        pictureFile ? PictureSource::FileForTenth : PictureSource::List,
                        &pictureError))
        throw LoadFailure{invalidPicture(pictureError)};
    checkSiblingProgram();
}

// Positions count only the visible actions, separators included. In the Tools menu the hidden
// ticked item is skipped: Settings is 0, the first separator is 1, Register is 2 and Calculator is
// 4. A position past the visible count is passed over silently.
void MainWindow::setMenuPictures()
{
    const QList<std::tuple<QMenu*, int, int>> pictures = {
        {principalMenu, 0, 53}, {principalMenu, 1, 49}, {principalMenu, 2, 48},
        {principalMenu, 3, 1},  {principalMenu, 4, 52}, {toolsMenu, 0, 2},
        {toolsMenu, 2, 22},     {toolsMenu, 4, 3},      {helpMenu, 0, 9}};
    for (const auto& [menu, position, picture] : pictures) {
        QList<QAction*> shown;
        for (QAction* item : menu->actions())
            if (item->isVisible())
                shown.append(item);
        if (position < shown.size())
            shown[position]->setIcon(artwork::menuIcon(picture));
    }
}

void MainWindow::bindSettingsFiles()
{
    // Opens one settings file, requiring its table and checking it whole, and makes the first row
    // current. The first failing step throws, so the second file is not opened when the first one
    // fails.
    const auto openFirstRow = [](platform::db::DataControl* control, const QString& relative,
                                 const platform::db::TableRequirement& requirement) {
        platform::db::OpenError error;
        const QString path = platform::programPath(relative);
        // A settings file is small enough to be checked whole at every start.
        platform::db::OpenOptions options;
        options.requirements = {requirement};
        options.checkWhole = true;
        auto database = platform::db::Database::open(path, options, &error);
        if (!database.isOpen())
            throw LoadFailure{errorInfoOf(error, path)};
        if (!control->setDatabase(database))
            throw LoadFailure{{control->lastError(), 0}};
        if (!control->setTable(requirement.table))
            throw LoadFailure{{control->lastError(), 3078}};
        if (control->recordCount() == 0)
            throw LoadFailure{noCurrentRecord(relative, requirement.table)};
        // The boxes bound after this point refer to the first row.
        control->moveFirst();
    };
    namespace settings = files::settingsFiles;
    openFirstRow(effectsSettingsControl, settings::effectsFile, settings::effectsRequirement());
    platform::db::FieldBinding::bind(effectsCheckBox, effectsSettingsControl,
                                     settings::effectsField);
    effectsSettingsControl->writePendingOnClose(this);

    openFirstRow(styleSettingsControl, settings::styleFile, settings::styleRequirement());
    platform::db::FieldBinding::bind(styleNumberBox, styleSettingsControl, settings::styleField);
    // Box index 0 to 8 is bound to fields 1 to 9. For example, customColourBoxes[8], which is
    // Text18, holds colourField(9).
    for (int index = 0; index < customColourBoxes.size(); ++index)
        platform::db::FieldBinding::bind(customColourBoxes[index], styleSettingsControl,
                                         settings::colourField(index + 1));
    platform::db::FieldBinding::bind(tenthCustomColourBox, styleSettingsControl,
                                     settings::colourField(20));
    platform::db::FieldBinding::bind(backgroundPositionBox, styleSettingsControl,
                                     settings::backgroundField);
    styleSettingsControl->writePendingOnClose(this);
}

// The text must match exactly. "2" gives (227, 227, 230). "Person" takes its colour from the last
// custom box, which is field 9. Any other text, including empty, keeps the default colour.
void MainWindow::applyStyleColour()
{
    static const QList<std::pair<QString, QColor>> styles = {
        {QStringLiteral("1"), QColor(234, 255, 234)},
        {QStringLiteral("2"), QColor(227, 227, 230)},
        {QStringLiteral("3"), QColor(240, 247, 255)},
        {QStringLiteral("4"), QColor(241, 247, 234)}};
    const QString style = styleNumberBox->text();
    QColor colour = defaultBackColour;
    for (const auto& [name, styleColour] : styles)
        if (style == name)
            colour = styleColour;
    if (style == QLatin1String("Person")) {
        const auto custom = colourFromNumberText(customColourBoxes.last()->text());
        // The error names colourField(9), since the list holds nine boxes.
        if (!custom)
            throw LoadFailure{
                typeMismatch(files::settingsFiles::colourField(int(customColourBoxes.size())),
                             files::settingsFiles::styleFile)};
        colour = *custom;
    }
    setBackColour(*this, colour);
}

// Returns false only when the tenth picture file cannot be read. The list source always returns
// true. error is written only when the read fails.
bool MainWindow::showBackground(int position, PictureSource source, QString* error)
{
    bool read = true;
    if (position == artwork::backgroundCount && source == PictureSource::FileForTenth) {
        QImageReader reader(platform::programPath(tenthBackgroundFile));
        const QImage loaded = reader.read();
        read = !loaded.isNull();
        if (read)
            pictureFileHolder = loaded;
        else if (error)
            *error = reader.errorString();
        // Unreadable, the window keeps whatever picture the file last gave.
        windowPicture = pictureFileHolder;
    } else {
        windowPicture = artwork::backgroundPicture(position);
    }
    backgroundImage->setPixmap(QPixmap::fromImage(windowPicture));
    return read;
}

void MainWindow::checkSiblingProgram()
{
    // The button is only ever disabled here, never enabled again.
    if (!QFileInfo::exists(siblingProgramPath()))
        platform::menuItemNamed(*mainToolbar, QLatin1String(button::Sibling)).setEnabled(false);
}

void MainWindow::closeEvent(QCloseEvent* event)
{
    // Any answer other than Yes keeps the window open, including dismissing the box.
    if (!programClose) {
        const auto answer = platform::showMessage(
            QStringLiteral(" Sair dos Quintara: Serventa?"), QStringLiteral(" Talvoran Quintara"),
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
    savePlacement();
    event->accept();
    ended = true;
    // endProgram is used when one was given; otherwise the Qt event loop is stopped.
    if (options.endProgram)
        options.endProgram();
    else
        QCoreApplication::quit();
}

void MainWindow::savePlacement()
{
    // A minimised geometry would overwrite the last useful placement, so nothing is saved in that
    // state.
    if (isMinimized())
        return;
    platform::UserSettingsStore store(programSettingsName);
    // frameGeometry includes the window frame. Each value is stored as decimal twips text.
    const QRect placement = frameGeometry();
    store.setValue(QStringLiteral("MainLeft"), QString::number(platform::toTwips(placement.x())));
    store.setValue(QStringLiteral("MainTop"), QString::number(platform::toTwips(placement.y())));
    store.setValue(QStringLiteral("MainWidth"),
                   QString::number(platform::toTwips(placement.width())));
    store.setValue(QStringLiteral("MainHeight"),
                   QString::number(platform::toTwips(placement.height())));
}

} // namespace shell

#include "moc_MainWindow.cpp"
