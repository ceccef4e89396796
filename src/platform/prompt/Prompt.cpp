#include "platform/prompt/Prompt.h"

#include "platform/prompt/QtPrompt.h"

namespace platform {

namespace {
Prompt* installed = nullptr;
QString title;
} // namespace

Prompt& prompt()
{
    static QtPrompt qtDialogs;
    if (installed)
        return *installed;
    return qtDialogs;
}

void installPrompt(Prompt* replacement)
{
    installed = replacement;
}

bool Prompt::printer(QPrinter&, const PrinterRequest&)
{
    return false;
}

QString programTitle()
{
    return title;
}

void setProgramTitle(const QString& newTitle)
{
    title = newTitle;
}

PromptAnswer showMessage(const QString& text, const QString& boxTitle, PromptIcon icon,
                         PromptButtons buttons, int defaultButton)
{
    return prompt().message({text, boxTitle, icon, buttons, defaultButton});
}

} // namespace platform
