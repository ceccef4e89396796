#pragma once

#include "ProgramFolderFixture.h"
#include "ScriptedPrompt.h"
#include "diary/DiaryProgram.h"

#include <QDate>
#include <QStringList>
#include <memory>

class QAction;
class QCalendarWidget;

namespace diary {
class DiaryPageWindow;
}

// A diary program on a private copy of the program folder, its folder the diary's own, run from
// an image of its own apart from that copy as the program runs from the build's, with the
// scripted prompt; the program's end is counted rather than run.
class DiaryFixture {
  public:
    // The diary's calculators are those given, none by default: never the machine's own.
    explicit DiaryFixture(const QStringList& calculatorPaths = {});
    ~DiaryFixture();

    bool isValid() const { return laidOut; }
    QString path(const QString& name) const;       // a file of the diary's folder
    QString root() const { return folder.root(); } // the temporary folder holding it all
    ScriptedPrompt& prompt() { return scripted; }
    diary::DiaryProgram& program() { return *diaryProgram; }
    int ends() const { return endCount; }

    // Starts the program as the executable does: the gate first.
    void start();
    // Starts the program afresh, as a user does once it has ended.
    void restart();
    // Opens a page window on today, as "&Abrir Diário..." does.
    diary::DiaryPageWindow* openPage();
    // Stores a day's page in the default diary, as a save would.
    void addPage(const QDate& day, const QString& rtf);
    // A menu item of the main window by its given name.
    QAction* menuItem(const QString& name);
    // A message box's full text as the error report writes it.
    static QString report(const QString& message, const QString& description, int number,
                          const QString& procedure);

  private:
    ProgramFolderFixture folder;
    ScriptedPrompt scripted;
    bool laidOut = false;
    QStringList calculators;
    std::unique_ptr<diary::DiaryProgram> diaryProgram;
    int endCount = 0;
};

// Clicks a day of the month the calendar shows, as the user does.
void clickDay(QCalendarWidget* calendar, int day);
