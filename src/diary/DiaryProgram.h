#pragma once

#include "diary/DiaryState.h"
#include "platform/window/WindowRegistry.h"
#include "shell/ProgramStarts.h"

#include <functional>
#include <memory>

namespace diary {

class DiaryMainWindow;
class PasswordWindow;

// The diary program put together: its shared state, its windows and its start, first the
// password gate and then the main routine.
class DiaryProgram {
  public:
    // `endProgram` ends the program; it runs once, whichever way the program ends. The main
    // window offers the first of `calculatorPaths` that exists.
    explicit DiaryProgram(std::function<void()> endProgram,
                          QStringList calculatorPaths = shell::defaultCalculatorPaths());
    ~DiaryProgram();
    DiaryProgram(const DiaryProgram&) = delete;
    DiaryProgram& operator=(const DiaryProgram&) = delete;

    // Shows the password gate, which runs main() when it lets the user in.
    void start();
    // The main routine: connects to the default diary, reads the default page font and size,
    // loads and shows the main window. False when the program ends instead.
    bool main();
    bool openConnection();

    DiaryState& state() { return diaryState; }
    platform::WindowRegistry& windows() { return registry; }
    DiaryMainWindow* mainWindow() const { return mainForm.get(); }
    PasswordWindow* gate() const { return gateWindow.get(); }

  private:
    void end();

    DiaryState diaryState;
    platform::WindowRegistry registry;
    std::unique_ptr<PasswordWindow> gateWindow;
    std::unique_ptr<DiaryMainWindow> mainForm;
    std::function<void()> endProgram;
    QStringList calculatorPaths;
    bool ended = false;
};

// Makes the windows the diary's menus show known to the registry.
void registerDiaryWindows(platform::WindowRegistry& windows);

} // namespace diary
