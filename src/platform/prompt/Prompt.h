#pragma once

#include <QColor>
#include <QString>
#include <optional>

class QPrinter;

namespace platform {

enum class PromptIcon { None, Information, Question, Exclamation, Critical };
enum class PromptButtons { Ok, OkCancel, YesNo, YesNoCancel, RetryCancel };
enum class PromptAnswer { Ok, Cancel, Yes, No, Retry };

// The default button of a question whose first answer (OK, Yes) deletes, replaces or discards
// data: Enter answers the second (Cancel, No) and the data stays.
inline constexpr int keepsDataOnEnter = 1;

struct MessageRequest {
    QString text;
    QString title; // empty: the program's title
    PromptIcon icon = PromptIcon::None;
    PromptButtons buttons = PromptButtons::Ok;
    int defaultButton = 0; // position among the buttons, from 0
};

struct InputRequest {
    QString text;
    QString title;
    QString proposed;
};

// What a save dialog does when the file chosen exists.
enum class ExistingFile {
    // "O arquivo <path> já existe. Deseja substituí-lo?"; "Não" answers as a cancelled dialog.
    AskToReplace,
    // The caller refuses it with its own message: a new file or a copy never replaces one.
    RefusedByCaller
};

struct FileRequest {
    QString title;
    QString filter;       // Qt filter text, "Medições (*.mdb);;Todos (*)"
    QString folder;       // where the dialog opens
    QString proposedName; // file name offered in the name box
    ExistingFile existing = ExistingFile::AskToReplace; // save dialogs
};

struct PrinterRequest {
    QString title;
    bool selectionOption = false; // the dialog offers to print only the selection
};

// Every message box, input box and file, colour or printer dialog of the program goes through
// the installed prompt, so windows can be driven headless by a scripted one.
class Prompt {
  public:
    virtual ~Prompt() = default;
    virtual PromptAnswer message(const MessageRequest& request) = 0;
    virtual std::optional<QString> input(const InputRequest& request) = 0; // nullopt: cancelled
    // The file dialogs; empty: cancelled. A request without a folder opens where the user last
    // chose a file, or in the program's folder of the user's files before any choice: never in
    // whatever folder the program was started from. A name saved without the extension of the
    // request's first filter gets it, so that an open dialog of the same filter lists the file.
    // No file is replaced without the user's word: the save dialog asks about, or leaves to its
    // caller to refuse, a file that exists (the request's `existing`).
    QString openFileName(const FileRequest& request);
    QString saveFileName(const FileRequest& request);
    virtual std::optional<QColor> colour(const QColor& initial, const QString& title) = 0;
    // The printer dialog: true when the user chose to print, with `printer` set up as chosen;
    // a prompt that has no printer dialog answers as if it was cancelled.
    virtual bool printer(QPrinter& printer, const PrinterRequest& request);

  protected:
    // The dialogs themselves, asked with the folder they open in; they answer the path chosen.
    virtual QString chooseOpenFileName(const FileRequest& request) = 0;
    virtual QString chooseSaveFileName(const FileRequest& request) = 0;

  private:
    FileRequest startingWhereTheUserWorks(FileRequest request) const;
    QString remembered(const QString& chosen);
    bool mayReplace(const QString& chosen, const FileRequest& request);

    QString lastChosenFolder;
};

// The prompt in use: the one installed, Qt's own dialogs in the programs (QtPrompt) or a scripted
// one in tests; with none installed every box is answered as cancelled.
Prompt& prompt();
// Installs `replacement` (not owned); nullptr leaves none installed.
void installPrompt(Prompt* replacement);

// The title every box without its own title carries.
QString programTitle();
void setProgramTitle(const QString& title);

// Shorthands for the common box.
PromptAnswer showMessage(const QString& text, const QString& title = {},
                         PromptIcon icon = PromptIcon::None,
                         PromptButtons buttons = PromptButtons::Ok, int defaultButton = 0);

} // namespace platform
