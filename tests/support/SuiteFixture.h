#pragma once

#include "ProgramFolderFixture.h"
#include "ScriptedPrompt.h"
#include "platform/window/WindowRegistry.h"
#include "shell/ShellWindows.h"
#include "shell/Suite.h"
#include "shell/Theme.h"

#include <functional>
#include <memory>

// What a window test needs: a private copy of the program folder, the scripted prompt, the
// window registry, the theme and the suite that hands them to the windows. The registration
// makes the windows of the test known (the shell's own by default); the theme reads the given
// style settings (style "1" by default). Windows still open when the fixture goes are deleted
// before the suite and the theme they were made with.
class SuiteFixture {
  public:
    using Registration = std::function<void(shell::Suite&)>;
    using StyleSource = std::function<shell::StyleSettings()>;

    explicit SuiteFixture(Registration registration = shell::registerShellWindows,
                          StyleSource style = defaultStyle);
    ~SuiteFixture();
    SuiteFixture(const SuiteFixture&) = delete;
    SuiteFixture& operator=(const SuiteFixture&) = delete;

    static shell::StyleSettings defaultStyle();

    bool isValid() const { return programFolder->isValid(); }
    ProgramFolderFixture& folder() const { return *programFolder; }
    ScriptedPrompt& prompt() const { return *scripted; }
    platform::WindowRegistry& windows() const { return *registry; }
    shell::Theme& theme() const { return *windowTheme; }
    shell::Suite& suite() const { return *windowSuite; }

  private:
    std::unique_ptr<ProgramFolderFixture> programFolder;
    std::unique_ptr<ScriptedPrompt> scripted;
    std::unique_ptr<platform::WindowRegistry> registry;
    std::unique_ptr<shell::Theme> windowTheme;
    std::unique_ptr<shell::Suite> windowSuite;
};
