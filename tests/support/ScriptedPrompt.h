#pragma once

#include "platform/prompt/Prompt.h"

#include <QList>
#include <QQueue>
#include <QVariant>

#include <functional>

// Answers every box from a queue and records what was asked. A box that nobody
// scripted fails the test and is answered with its refusing button, so nothing hangs, unless an
// improviser answers the boxes nobody scripted.
class ScriptedPrompt final : public platform::Prompt {
  public:
    enum class Kind { Message, Input, OpenFile, SaveFile, Colour, Printer };

    struct Record {
        Kind kind;
        QString text; // message or input text, file dialog title
        QString title;
        platform::PromptIcon icon = platform::PromptIcon::None;
        platform::PromptButtons buttons = platform::PromptButtons::Ok;
        QString folder;   // file dialogs
        QString proposed; // file dialogs and input boxes; printer dialogs: the document's name
        QString filter;
        int defaultButton = 0;        // message boxes: the position of the default button
        bool selectionOption = false; // printer dialogs: the selection is offered
    };

    ScriptedPrompt();           // installs itself
    ~ScriptedPrompt() override; // leaves no prompt installed

    void answer(platform::PromptAnswer answer);
    void answerInput(std::optional<QString> text);
    void answerFile(const QString& path); // empty: cancelled
    void answerColour(std::optional<QColor> colour);
    // Prints `copies` copies to a PDF file at `pdfPath`; empty: cancelled.
    void answerPrinter(const QString& pdfPath, int copies = 1);

    // Answers each box the queue holds no answer for with what `improviser` gives for it, in the
    // form the answer calls above queue (a PromptAnswer as int, a text or none, a path, a colour
    // or none, a PDF path and copies); an empty function restores the failing.
    using Improviser = std::function<QVariant(const Record& asked)>;
    void improvise(Improviser improviser) { improvised = std::move(improviser); }
    // An improviser that answers each message box with OK, and any other box as cancelled.
    static QVariant okToEveryMessage(const Record& asked);

    const QList<Record>& asked() const { return records; }
    Record last() const { return records.isEmpty() ? Record{} : records.last(); }
    int pending() const { return answers.size(); }
    void clear();

    platform::PromptAnswer message(const platform::MessageRequest& request) override;
    std::optional<QString> input(const platform::InputRequest& request) override;
    std::optional<QColor> colour(const QColor& initial, const QString& title) override;
    bool printer(QPrinter& printer, const platform::PrinterRequest& request) override;

  protected:
    QString chooseOpenFileName(const platform::FileRequest& request) override;
    QString chooseSaveFileName(const platform::FileRequest& request) override;

  private:
    struct Answer {
        Kind kind;
        QVariant value;
    };
    std::optional<QVariant> take(Kind kind, const QString& what);
    QString fileAnswer(Kind kind, const platform::FileRequest& request);

    QList<Record> records;
    QQueue<Answer> answers;
    Improviser improvised;
};
