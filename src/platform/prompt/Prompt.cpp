#include "platform/prompt/Prompt.h"

#include "platform/process/ProgramFolder.h"

#include <QDir>
#include <QFileInfo>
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
    std::optional<QColor> colour(const QColor&, const QString&) override { return std::nullopt; }

  protected:
    QString chooseOpenFileName(const FileRequest&) override { return {}; }
    QString chooseSaveFileName(const FileRequest&) override { return {}; }
};

// The extensions a filter's first entry lists: ".mdb" for "Bancos-de-dados (*.mdb);;Todos (*)";
// none for a pattern such as "*" or "*.*" that takes any name.
QStringList firstFilterExtensions(const QString& filter)
{
    QString patterns = filter.section(QStringLiteral(";;"), 0, 0);
    const qsizetype open = patterns.lastIndexOf(u'(');
    const qsizetype close = patterns.lastIndexOf(u')');
    if (open >= 0 && close > open)
        patterns = patterns.mid(open + 1, close - open - 1);
    QStringList extensions;
    for (const QString& pattern : patterns.split(u' ', Qt::SkipEmptyParts)) {
        const QString extension = pattern.mid(1);
        const bool plain = pattern.startsWith(QLatin1String("*.")) && extension.size() > 1 &&
                           !extension.contains(u'*') && !extension.contains(u'?') &&
                           !extension.contains(u'[');
        if (plain)
            extensions.append(extension);
    }
    return extensions;
}

QString withFilterExtension(const QString& path, const QString& filter)
{
    const QStringList extensions = firstFilterExtensions(filter);
    if (path.isEmpty() || extensions.isEmpty())
        return path;
    const QString name = QFileInfo(path).fileName();
    for (const QString& extension : extensions)
        if (name.endsWith(extension, Qt::CaseInsensitive))
            return path;
    return path + extensions.first();
}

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

QString Prompt::openFileName(const FileRequest& request)
{
    return remembered(chooseOpenFileName(startingWhereTheUserWorks(request)));
}

QString Prompt::saveFileName(const FileRequest& request)
{
    const QString chosen = remembered(withFilterExtension(
        chooseSaveFileName(startingWhereTheUserWorks(request)), request.filter));
    return mayReplace(chosen, request) ? chosen : QString();
}

// The dialogs confirm no replacement themselves: Qt's would ask in the machine's language.
bool Prompt::mayReplace(const QString& chosen, const FileRequest& request)
{
    const QFileInfo file(chosen);
    if (chosen.isEmpty() || request.existing == ExistingFile::RefusedByCaller ||
        !(file.exists() || file.isSymLink()))
        return true;
    const QString question = QStringLiteral("O arquivo %1 já existe. Deseja substituí-lo?")
                                 .arg(QDir::toNativeSeparators(file.absoluteFilePath()));
    return message({question, {}, PromptIcon::Question, PromptButtons::YesNo, keepsDataOnEnter}) ==
           PromptAnswer::Yes;
}

// The working folder of a program started from its image is the image, which a rebuild or an
// update replaces: a dialog that opened there would lose what the user saves with a plain Enter.
FileRequest Prompt::startingWhereTheUserWorks(FileRequest request) const
{
    if (request.folder.isEmpty())
        request.folder = QFileInfo(lastChosenFolder).isDir() ? lastChosenFolder : programFolder();
    return request;
}

QString Prompt::remembered(const QString& chosen)
{
    if (!chosen.isEmpty())
        lastChosenFolder = QFileInfo(chosen).absolutePath();
    return chosen;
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
