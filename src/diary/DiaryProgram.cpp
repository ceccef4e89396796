/*
 * Runs the program from password to main window. The constructor registers the window kinds,
 * including two that need the main window. start() shows the password window, whose first action
 * calls main(). main() opens the diary connection, reads the default page font and size from the
 * user settings, and shows the main window. Every path that stops the program goes through end(),
 * which calls endProgram once, and the destructor drops the main window before the password
 * window.
 */
#include "diary/DiaryProgram.h"

#include "diary/Centring.h"
#include "diary/DiaryAboutWindow.h"
#include "diary/DiaryFiles.h"
#include "diary/DiaryMainWindow.h"
#include "diary/DiarySearchWindow.h"
#include "diary/DiaryWindowKinds.h"
#include "diary/ErrorReports.h"
#include "diary/PasswordWindows.h"
#include "diary/ReadMeWindow.h"
#include "diary/SupplierBookWindow.h"
#include "platform/locale/Numbers.h"
#include "platform/prompt/Prompt.h"
#include "platform/settings/UserSettingsStore.h"
#include "shell/HelpWindow.h"
#include "shell/NotesWindow.h"
#include "shell/WindowKinds.h"

#include <QComboBox>
#include <QDir>
#include <cmath>

namespace diary {

namespace {

// The page size used whenever the stored one cannot be used.
constexpr int fallbackPageSize = 10;

int defaultPageSizeOf(const QString& stored)
{
    // A size the page cannot take (letters, nothing, out of range) would otherwise end the
    // program at every start, with no way for the user to mend it from inside the program.
    const std::optional<double> size = platform::readNumber(stored);
    // The low bound is checked after rounding and the high bound before it. "0.4" rounds to 0 and
    // falls back to 10, "11.6" gives 12, and text that reads as no number also gives 10.
    if (!size || std::lround(*size) < 1 || *size > LargestFontSize)
        return fallbackPageSize;
    return static_cast<int>(std::lround(*size));
}

} // namespace

DiaryProgram::DiaryProgram(std::function<void()> endProgram, QStringList calculatorPaths)
    : endProgram(std::move(endProgram)), calculatorPaths(std::move(calculatorPaths))
{
    // The shared kinds are registered first, then the two that need this program's main window.
    registerDiaryWindows(registry);
    // The search stays above the main window, which owns it.
    registry.add(kinds::Search, [this]() -> QWidget* {
        // Until main() has made the main window there is no owner for a search window, so none is
        // made.
        if (!mainForm)
            return nullptr;
        return new DiarySearchWindow(diaryState, *mainForm, mainForm.get());
    });
    registry.add(kinds::ReadMe, [this] {
        // The read-me window gets the main window's top edge, or 0 while there is no main window.
        return new ReadMeWindow(files::programFile(files::ReadMe), mainForm ? mainForm->y() : 0);
    });
}

DiaryProgram::~DiaryProgram()
{
    // Page windows go with the main window, before the state they use.
    mainForm.reset();
    // Resetting both explicitly fixes the order of destruction, whatever order the members are
    // declared in.
    gateWindow.reset();
}

void DiaryProgram::end()
{
    // The password window, a failed start and the main window can all call end(); the flag lets
    // endProgram run only once.
    if (ended)
        return;
    ended = true;
    if (endProgram)
        endProgram();
}

void DiaryProgram::start()
{
    // The password window works on the models file. Of its actions, the first runs main() and the
    // second ends the program.
    gateWindow = std::make_unique<PasswordWindow>(
        files::programFile(files::Models),
        PasswordWindow::Actions{[this] { main(); }, [this] { end(); }});
    // The window is shown only when it loaded.
    if (gateWindow->load())
        gateWindow->show();
}

bool DiaryProgram::main()
{
    // If the diary cannot be opened, the program ends before any window is made.
    if (!openConnection()) {
        end();
        return false;
    }
    const platform::UserSettingsStore settings(SettingsName);
    diaryState.defaultPageFont =
        settings.value(QStringLiteral("Default_Font"), QStringLiteral("Arial"));
    diaryState.defaultPageSize =
        defaultPageSizeOf(settings.value(QStringLiteral("Default_Size"), {}));
    // No page window is open yet, so the count starts at 0.
    diaryState.openPageCount = 0;
    mainForm = std::make_unique<DiaryMainWindow>(
        diaryState, registry, MainWindowOptions{[this] { end(); }, calculatorPaths});
    {
        // The guard is held only while the font boxes are filled, and it is released before the
        // window is shown.
        const FontGuard guard(diaryState);
        mainForm->showFontBoxes(diaryState.defaultPageFont,
                                QString::number(diaryState.defaultPageSize));
    }
    mainForm->show();
    return true;
}

bool DiaryProgram::openConnection()
{
    const QString path = files::programFile(files::DefaultDiary);
    platform::db::OpenError error;
    if (diaryState.connection.open(path, false, &error))
        return true;
    reportError(QStringLiteral("Um erro ocorreu ao abrir o arquivo!!"),
                QStringLiteral("Open_Connection"), shell::errorInfoOf(error, path));
    platform::showMessage(QStringLiteral("O Software não pôde ser carregado!!"), {},
                          platform::PromptIcon::Exclamation);
    return false;
}

void registerDiaryWindows(platform::WindowRegistry& windows)
{
    // Each entry makes a new window of its kind when asked. The help, notes and password change
    // windows all work on the models file.
    windows.add(shell::kinds::MainHelp, [] {
        return new shell::HelpWindow({.name = shell::kinds::MainHelp,
                                      .caption = QStringLiteral(" Ajuda do Talvoran Zefira"),
                                      .path = files::programFile(files::Models),
                                      .text = shell::HelpText::Plain,
                                      .theme = nullptr});
    });
    windows.add(shell::kinds::Notes, [] {
        const QString path = files::programFile(files::Models);
        // The caption is the file's path in native separators, after a leading space.
        return new shell::NotesWindow({path, QStringLiteral(" ") + QDir::toNativeSeparators(path),
                                       [](QWidget& window) { CentreFormHorizontally(window); }});
    });
    windows.add(kinds::About, [] { return new DiaryAboutWindow; });
    windows.add(kinds::SupplierBook,
                [] { return new SupplierBookWindow(files::programFile(files::SupplierBook)); });
    windows.add(kinds::PasswordChange,
                [] { return new PasswordChangeWindow(files::programFile(files::Models)); });
}

} // namespace diary
