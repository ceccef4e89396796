/*
 * Acts as the program's installed prompt during tests. Each box request is first appended to the
 * records, then answered by taking the head of the answer queue when its kind fits. A box with no
 * fitting answer goes to the improviser if one is set; otherwise it fails the current test and
 * returns the box's refusing answer. Answers are held as QVariants shaped per kind, and each box
 * method turns them back into its own return type. Construction installs this object, and
 * destruction leaves no prompt installed.
 */
#include "ScriptedPrompt.h"

#include <QPrinter>
#include <QTest>

using platform::PromptAnswer;
using platform::PromptButtons;

namespace {

// An empty title is recorded as the program's title.
QString titleOrProgram(const QString& title)
{
    return title.isEmpty() ? platform::programTitle() : title;
}

// The answer given to a box that failed as unscripted: OK for a box with only OK, No for Yes/No,
// and Cancel for every other button set.
PromptAnswer refusing(PromptButtons buttons)
{
    switch (buttons) {
    case PromptButtons::Ok:
        return PromptAnswer::Ok;
    case PromptButtons::YesNo:
        return PromptAnswer::No;
    default:
        return PromptAnswer::Cancel;
    }
}

} // namespace

ScriptedPrompt::ScriptedPrompt()
{
    platform::installPrompt(this);
}

ScriptedPrompt::~ScriptedPrompt()
{
    platform::installPrompt(nullptr);
}

// Stored as an int so that message() can cast it back to a PromptAnswer.
void ScriptedPrompt::answer(PromptAnswer value)
{
    answers.enqueue({Kind::Message, QVariant::fromValue(static_cast<int>(value))});
}

// A null QVariant stands for a cancelled input box; input() turns it into nullopt.
void ScriptedPrompt::answerInput(std::optional<QString> text)
{
    answers.enqueue({Kind::Input, text ? QVariant(*text) : QVariant()});
}

// Queued as OpenFile, which take() also hands to save dialogs, so one call scripts either kind of
// file box.
void ScriptedPrompt::answerFile(const QString& path)
{
    answers.enqueue({Kind::OpenFile, path});
}

void ScriptedPrompt::answerColour(std::optional<QColor> value)
{
    answers.enqueue({Kind::Colour, value ? QVariant(*value) : QVariant()});
}

void ScriptedPrompt::answerPrinter(const QString& pdfPath, int copies)
{
    // Queued as a two-item list, path then copies; printer() reads both positions.
    answers.enqueue({Kind::Printer, QVariantList{pdfPath, copies}});
}

// Any box other than a message gets a null QVariant, which each box method reads as cancelled:
// nullopt for input and colour, an empty name for files, false for printers.
QVariant ScriptedPrompt::okToEveryMessage(const Record& asked)
{
    return asked.kind == Kind::Message ? QVariant(int(PromptAnswer::Ok)) : QVariant();
}

void ScriptedPrompt::clear()
{
    records.clear();
    answers.clear();
}

// Only the head of the queue is checked, so answers are used strictly in order. A head of the
// wrong kind is not skipped; the box is treated as unscripted. The improviser gets records.last(),
// which is this box because every caller appends its record before calling take(). After qFail,
// nullopt tells the caller to use its refusing value.
std::optional<QVariant> ScriptedPrompt::take(Kind kind, const QString& what)
{
    const bool fileKind = kind == Kind::OpenFile || kind == Kind::SaveFile;
    if (answers.isEmpty() ||
        (answers.head().kind != kind && !(fileKind && answers.head().kind == Kind::OpenFile))) {
        if (improvised)
            return improvised(records.last());
        QTest::qFail(qPrintable(QStringLiteral("unscripted box: ") + what), __FILE__, __LINE__);
        return std::nullopt;
    }
    return answers.dequeue().value;
}

PromptAnswer ScriptedPrompt::message(const platform::MessageRequest& request)
{
    records.append({Kind::Message,
                    request.text,
                    titleOrProgram(request.title),
                    request.icon,
                    request.buttons,
                    {},
                    {},
                    {},
                    request.defaultButton});
    const auto value = take(Kind::Message, request.text);
    // A failed, unscripted box falls back to the refusing button instead of waiting for a click.
    return value ? static_cast<PromptAnswer>(value->toInt()) : refusing(request.buttons);
}

std::optional<QString> ScriptedPrompt::input(const platform::InputRequest& request)
{
    records.append({Kind::Input,
                    request.text,
                    titleOrProgram(request.title),
                    platform::PromptIcon::None,
                    PromptButtons::OkCancel,
                    {},
                    request.proposed,
                    {}});
    const auto value = take(Kind::Input, request.text);
    if (!value || value->isNull())
        return std::nullopt;
    return value->toString();
}

QString ScriptedPrompt::fileAnswer(Kind kind, const platform::FileRequest& request)
{
    // The dialog title fills both text and title, with title falling back to the program title
    // when empty.
    records.append({kind, request.title, titleOrProgram(request.title), platform::PromptIcon::None,
                    PromptButtons::OkCancel, request.folder, request.proposedName, request.filter});
    const auto value = take(kind, request.title);
    // No answer gives an empty name, which callers read as cancelled.
    return value ? value->toString() : QString();
}

QString ScriptedPrompt::chooseOpenFileName(const platform::FileRequest& request)
{
    return fileAnswer(Kind::OpenFile, request);
}

QString ScriptedPrompt::chooseSaveFileName(const platform::FileRequest& request)
{
    return fileAnswer(Kind::SaveFile, request);
}

std::optional<QColor> ScriptedPrompt::colour(const QColor& initial, const QString& title)
{
    // Colour boxes have no text, so the initial colour's name is recorded there.
    records.append({Kind::Colour,
                    initial.name(),
                    titleOrProgram(title),
                    platform::PromptIcon::None,
                    PromptButtons::OkCancel,
                    {},
                    {},
                    {}});
    const auto value = take(Kind::Colour, title);
    if (!value || value->isNull())
        return std::nullopt;
    return value->value<QColor>();
}

bool ScriptedPrompt::printer(QPrinter& printer, const platform::PrinterRequest& request)
{
    // The printer's document name is recorded in proposed.
    Record record{Kind::Printer,
                  request.title,
                  titleOrProgram(request.title),
                  platform::PromptIcon::None,
                  PromptButtons::OkCancel,
                  {},
                  printer.docName(),
                  {}};
    record.selectionOption = request.selectionOption;
    records.append(record);
    const auto value = take(Kind::Printer, request.title);
    const QVariantList chosen = value ? value->toList() : QVariantList{};
    // An empty path means cancelled: the printer is left unchanged and false is returned.
    if (chosen.isEmpty() || chosen[0].toString().isEmpty())
        return false;
    // Output goes to a PDF file at the scripted path, so no real printer is involved.
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(chosen[0].toString());
    printer.setCopyCount(chosen[1].toInt());
    return true;
}
