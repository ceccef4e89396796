#pragma once

#include "platform/database/Database.h"
#include "platform/prompt/Prompt.h"

#include <QList>
#include <QString>

#include <functional>
#include <optional>
#include <vector>

class QWidget;

namespace platform::db {
class DataControl;
}

namespace shell {

// The names a module proposes for its new files: folder + stem + N + extension, N from 1 up.
struct NumberedNames {
    QString folder;    // absolute
    QString stem;      // "contratos"
    QString extension; // ".mdb"
    // Without a last number the count goes on until a name is free. With one, that number is
    // proposed once every name before it is taken, whether or not it is free itself.
    std::optional<int> lastNumber;
};

// The first name of the sequence that names no existing file: gaps are filled first.
QString firstFreeName(const NumberedNames& names);

// The texts of one file command. Its boxes carry its own title, or the file kind's message title.
struct FileCommandTexts {
    QString question;    // asked first, OK and Cancel with the question icon; empty: not asked
    QString dialogTitle; // of the file dialog
    QString existsText;  // warning when the chosen file exists (new file, save as)
    // Shown when the command fails, the reason on a line of its own after it.
    QString failedText;
    platform::PromptIcon failedIcon = platform::PromptIcon::Exclamation;
    bool cancelFails = false; // a cancelled dialog shows failedText (without a reason)
    QString title{};          // of the command's boxes; empty: the kind's message title
};

// A name the open command refuses before it reads the file: one ending in `ending` (case
// counts), told with `text`.
struct NameRefusal {
    QString ending;
    QString text;
    platform::PromptIcon icon = platform::PromptIcon::Exclamation;
};

// What a module gives its windows' file sessions: where its files go, what they must hold and
// what the commands say.
struct FileKind {
    NumberedNames newNames;
    QString templatePath; // absolute; a new file is a compacted copy of it
    QList<platform::db::TableRequirement> requirements;
    // What a file of the kind is ("um arquivo de medição"): a chosen file without the kind's
    // tables or fields, an empty one included, is refused as not being one. Empty: the refusal
    // names the table or field that is missing.
    QString kindName;
    QString filter;       // Qt filter text, "Bancos-de-dados *.mdb (*.mdb)"
    QString messageTitle; // empty: the program's title
    // The window's caption is this followed by the open file's path; empty: the window shows
    // the file its own way (in its afterEntering hook).
    QString captionPrefix;
    QString openFolder; // where the open dialog starts; empty: wherever the dialog likes
    // What a file must hold beyond its tables and fields (the one header row, say): why the
    // file cannot be used, empty when it can. Run on the chosen file before the old one goes.
    std::function<QString(platform::db::Database& file)> contentCheck{};
    std::optional<NameRefusal> refusedNames{};
    FileCommandTexts newFile;
    FileCommandTexts openFile;
    FileCommandTexts saveAs;
};

// The content check of a kind whose files need a row in `table` (their one header row).
std::function<QString(platform::db::Database& file)> rowRequired(const QString& table);

// One document window's hold on its data file: the file, the data controls bound to it with
// their record sources, and the commands that change file (new from the template, open, save
// as) or read it again. Every control moves to the other file at once; when any of them cannot
// read it, every control goes back to the file and the record source it had, on the row it was
// on. The old file is let go only once the new one was checked (or made) and its pending edits
// were written; a file the session made and could not bind is removed again.
class FileSession {
  public:
    enum class Outcome {
        Done,      // the window shows the file
        Cancelled, // the user said no or closed the dialog: nothing changed
        Refused,   // the chosen file exists: nothing changed
        Failed     // reported; the window stays on the file it had
    };
    // Window steps around a change of file: before leaving one (say, keep the logo's size in
    // bound boxes, so that the pending edits carry it) and after entering one (apply what the
    // file stores: the logo's size, the settings lock).
    struct Hooks {
        std::function<void()> beforeLeaving;
        std::function<void()> afterEntering;
        // The other windows holding the file let it go: before the dialog of new and open,
        // and once save as has its name. False (said by the window that keeps an edit it
        // cannot write) stops the command with the file still open.
        std::function<bool()> releaseOthers{};
        // The windows editing the file (a header dialog) write what they hold and close, before
        // new, open and save as ask anything; false (said by the window that cannot) stops the
        // command with nothing changed.
        std::function<bool()> closeEditors{};
    };

    FileSession(QWidget& window, FileKind kind);
    ~FileSession();
    FileSession(const FileSession&) = delete;
    FileSession& operator=(const FileSession&) = delete;

    // When a control's rows are read in its own order as the session enters a file: on every
    // entry, or only when the user opens a file (a new file and a bound copy read them in stored
    // order).
    enum class OrderedOn { EveryEntry, Open };
    // A data control on the session's file, with the table it shows whole on a new file. The
    // controls are read in the order they were added. With an `order` (an "ORDER BY ..."
    // clause), its rows are read in it at once, whatever record source the control held.
    void addControl(platform::db::DataControl& control, const QString& table,
                    const QString& order = {}, OrderedOn orderedOn = OrderedOn::EveryEntry);
    // A data control on the session's file whose rows the window reads itself once another
    // control the session reads has moved (the records of the contract a list shows): the
    // session takes it to each file and writes its pending edit as any other's, and reads
    // nothing into it, which would only be read again.
    void addFollowingControl(platform::db::DataControl& control);
    void setHooks(Hooks hooks);

    const FileKind& kind() const { return fileKind; }
    // A kind whose names or texts follow what the window shows (a control's title names its
    // new files) is given again before each command.
    void setKind(FileKind kind) { fileKind = std::move(kind); }
    platform::db::Database database() const { return file; }
    QString path() const { return file.path(); }
    // Why the last command failed: the engine's or the check's words; empty after success.
    QString failureReason() const { return reason; }

    // Binds every control to the file at `path`, whole tables, without a box, a hook or a
    // caption: the window's load. False with failureReason() and the controls as they were.
    bool bindFile(const QString& path);

    Outcome newFile();
    Outcome openFile();
    Outcome saveAs();
    // Work on the made copy before it takes its name (a roll-over, say): false with the reason
    // removes the copy and the window stays on the file it had.
    using CopyStep = platform::db::Database::CopyStep;
    // Save as with the command's own texts, and a step run on the copy.
    Outcome saveAs(const FileCommandTexts& texts, const CopyStep& prepare);
    // The open file read again, every control on its whole table; nothing is asked or shown.
    Outcome reload();

  private:
    enum class Sources { WholeTables, AsHeld };
    // When the old file's pending edits are written: before the copy is made (so that it
    // carries them) or once the new file is made.
    enum class LeaveWhen { BeforeCopy, AfterCopy };
    struct Binding {
        platform::db::DataControl* control;
        QString table; // empty for a following control
        QString order;
        OrderedOn orderedOn;
    };

    // The file at `path` opened and checked, or a closed handle with the reason in `why`.
    platform::db::Database checkedFile(const QString& path, bool userPicked, QString& why) const;
    // Why the file at `path` did not open, in the user's words.
    QString refusalOf(const platform::db::OpenError& error, const QString& path) const;
    // When the other windows let the file go: already before the dialog, or once it gave a name.
    enum class Release { Before, OnceChosen };
    bool ask(const FileCommandTexts& texts) const;
    QString chosenNewPath(const FileCommandTexts& texts, const QString& folder,
                          const QString& proposedName, Outcome* stopped, Release release) const;
    Outcome fail(const FileCommandTexts& texts, const QString& why);
    bool refusedName(const QString& path) const;
    bool releaseOthers() const;
    bool closeEditors() const;
    Outcome bindNewFile(const FileCommandTexts& texts, const QString& target, LeaveWhen leaving,
                        const std::function<bool(QString&)>& make);
    QString titleOf(const FileCommandTexts& texts) const;
    bool leave();
    bool enter(const platform::db::Database& target, Sources sources);
    bool readAll(Sources sources);
    void entered();

    QWidget& window;
    FileKind fileKind;
    Hooks hooks;
    std::vector<Binding> bindings;
    platform::db::Database file;
    QString reason;
};

} // namespace shell
