#pragma once

#include "DiaryFixture.h"
#include "SuiteFixture.h"

#include <QHash>
#include <QList>
#include <QPair>
#include <QString>
#include <QStringList>

#include <memory>

namespace shell {
class MainWindow;
}

// Both programs as they are put together, each window opened on a file of its kind made from
// the shipped templates: what the tests that act on every window share.

QString quoted(QString text);
// A page as the diary and the notes keep it: rich text.
QString rtfPage(const QString& text);

// A file every window of a run opens, in the program folder's copy, made from its shipped
// template with the test's statements.
struct FileOfKind {
    QString path;
    QString templateFile; // empty: the shipped file itself, shaped in place
    QStringList statements;
};

// The files the windows open, under the program folder.
namespace runfiles {
extern const QString quantityFile;
extern const QString percentageFile;
extern const QString controlFile;
extern const QString programmingFile;
extern const QString registerFile;
extern const QString otherRegisterFile;
extern const QString importWorkbook;
extern const QString contractsFile;
extern const QString notesFile;
extern const QString diaryFile;
extern const QString agendaFile;
} // namespace runfiles

// The documents register made from its template with two documents of one group.
FileOfKind registerWithTwoDocuments();

// Records in every file the suite's windows open, each made from its shipped template (an
// activity sheet's header with its dates given, so that its dialog writes nothing of its own).
QList<FileOfKind> filesWithRecords();

bool makeFiles(const QString& programFolder, const QList<FileOfKind>& files);

// Runs a command of the window by its given name, as a click on it does.
void runCommand(QWidget& window, const QString& name);

// The name the windows of a program are given in a run: the registry's kind, or the main
// window's and the diary page's names.
inline const QString mainWindow = QStringLiteral("frmMain");
inline const QString diaryPage = QStringLiteral("frmDiary");

// The windows a program's end left open (one that refused to close, the diary's help and notes)
// put away before they go with the program: each leaves its edit as a user's switch to another
// window leaves it, its boxes answered while the run's answers still hold.
void putAwayWindows();

// How a window comes up on its file: the window it needs on its file first, then the commands
// (a menu item's or a button's given name) that open a file, each answered with its file; a
// window shown by a command of the window before it names that command alone.
struct Opening {
    QString after;
    QList<QPair<QString, QString>> commands; // command, file under the program folder
    QString shownBy;                         // a command of `after` that shows the window
};

// The suite as the program puts it together, its main window started, on a program folder
// holding the files.
class SuiteRun {
  public:
    explicit SuiteRun(const QList<FileOfKind>& files);
    // What is still open goes with the program, unasked.
    ~SuiteRun();
    SuiteRun(const SuiteRun&) = delete;
    SuiteRun& operator=(const SuiteRun&) = delete;

    bool isValid() const { return made; }
    QString root() const { return fixture.folder().root(); }
    // A file of the program folder's copy, as FileOfKind names it.
    QString path(const QString& file) const { return fixture.folder().path(file); }
    ScriptedPrompt& prompt() const { return fixture.prompt(); }
    // The windows a run can drive: the main window and every kind the suite registers.
    static QStringList windows();
    // The commands that open a file in the window as a run brings it up, each with its file.
    static QList<QPair<QString, QString>> openingCommands(const QString& window);
    // The window on its file, the program started again when it had ended.
    QWidget* show(const QString& window);
    // The windows closed as a user closes them before leaving.
    void end();
    // How many times the main window ended the program.
    int ends() const { return endCount; }

  private:
    void start();
    QWidget* showKind(const QString& kind);

    std::unique_ptr<shell::MainWindow> main;
    SuiteFixture fixture;
    QHash<QString, Opening> openings;
    int endCount = 0;
    bool made = false;
};

// The diary program started on its folder holding the files.
class DiaryRun {
  public:
    explicit DiaryRun(const QList<FileOfKind>& files);

    bool isValid() const { return made; }
    QString root() const { return diary.root(); }
    ScriptedPrompt& prompt() { return diary.prompt(); }
    // The windows a run can drive: the main window, a page and every kind the diary registers.
    static QStringList windows();
    // The window, the program started again when it had ended; its password gate while it asks.
    QWidget* show(const QString& window);
    // The program's end as the user asks it of the main window.
    void end();

  private:
    DiaryFixture diary;
    int ended = 0;
    bool made = false;
};

// One data row for each window both programs can drive, named "suite frmMain", "diary agen",
// with the columns "program" ("suite" or "diary") and "window": only this shard's rows where the
// test runs in shards, and none of the rows `leftOut` names.
void addWindowRows(const QStringList& leftOut = {});
