#include "SuiteFixture.h"

#include <utility>

SuiteFixture::SuiteFixture(Registration registration, StyleSource style)
    : programFolder(std::make_unique<ProgramFolderFixture>()),
      scripted(std::make_unique<ScriptedPrompt>()),
      registry(std::make_unique<platform::WindowRegistry>()),
      windowTheme(std::make_unique<shell::Theme>(std::move(style))),
      windowSuite(std::make_unique<shell::Suite>(shell::Suite{*registry, *windowTheme, {}}))
{
    if (registration)
        registration(*windowSuite);
}

SuiteFixture::~SuiteFixture()
{
    registry.reset();
}

shell::StyleSettings SuiteFixture::defaultStyle()
{
    return {QStringLiteral("1"), {}};
}
