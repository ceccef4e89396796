#include "platform/prompt/Prompt.h"

#include <QtGlobal>

namespace platform {

namespace {

// Before a program installs its dialogs, or after a test took its own away, a box cannot be
// shown: it is answered as if cancelled, never as if the user had agreed.
class NoDialogs final : public Prompt {
  public:
    PromptAnswer message(const MessageRequest& request) override
    {
        qWarning("No prompt installed for the box: %s", qUtf8Printable(request.text));
        switch (request.buttons) {
        case PromptButtons::Ok:
            return PromptAnswer::Ok;
        case PromptButtons::YesNo:
            return PromptAnswer::No;
        default:
            return PromptAnswer::Cancel;
        }
    }
    std::optional<QString> input(const InputRequest&) override { return std::nullopt; }
    QString openFileName(const FileRequest&) override { return {}; }
    QString saveFileName(const FileRequest&) override { return {}; }
    std::optional<QColor> colour(const QColor&, const QString&) override { return std::nullopt; }
};

Prompt* installed = nullptr;
QString title;

} // namespace

Prompt& prompt()
{
    static NoDialogs none;
    if (installed)
        return *installed;
    return none;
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
