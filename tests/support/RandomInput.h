#pragma once

#include "CrashReport.h"
#include "RandomAnswers.h"
#include "RandomDraw.h"

#include <QObject>
#include <QPointer>
#include <QString>
#include <QStringList>
#include <QWidget>

#include <chrono>
#include <functional>

class QAction;
class QDrag;
class ScriptedPrompt;

// The commands of `window` that print or show a print preview, in its menus' order: enabled, named
// "Imprimir..." or in a menu of prints or of reports.
QList<QAction*> printCommands(QWidget& window);

// Runs an event loop through the work posted so far, in the order it was posted, the objects
// closed on the way deleted.
void settleEvents();

// A user acting at random on a window, every step drawn from one seed: clicks, double and right
// clicks, pointer moves and rests long enough for a tip, wheel turns, drags, typed text and keys
// (Enter, Esc, Tab, arrows, F2, Del, digits, commas, letters, Alt and Ctrl with a letter) and
// window resizes, aimed at the window's visible controls (a grid's cells, a tab, a menu's items)
// and at random points, through Qt's own event path: the pointer through the window system's
// entry, keys to the focused widget; now and then one of the window's print or report commands.
// A popup or a modal dialog on screen takes the steps, even one that runs its own event loop (a
// print preview), then is closed, or the window under it is; now and then a step goes to another
// window of the program. No button stays down after a step, and every drag loop is let go of.
//
// While it lives, the boxes nobody scripted are answered from the same seed (RandomAnswers, files
// inside `folder`), every program start and desktop opening is refused, and it watches for Qt's
// warnings of an invalid index or an inconsistent model, with every item model a view shows run
// under QAbstractItemModelTester. A crash, a sanitizer report, an assertion or a hang (timeLimit())
// prints the run's name, its seed and its last steps and ends the program at once, failing.
class RandomInput {
  public:
    RandomInput(ScriptedPrompt& prompt, quint32 seed, const QString& folder, QString name);
    ~RandomInput();
    RandomInput(const RandomInput&) = delete;
    RandomInput& operator=(const RandomInput&) = delete;

    // Takes `steps` steps on the window `window` gives, asked again whenever a step closed or hid
    // the one it gave (the user opens it again); stops at the first fault.
    void drive(const std::function<QWidget*()>& window, int steps);

    // The warnings of an invalid index or an inconsistent model seen so far.
    QStringList faults() const { return caught; }
    // The run's name, seed and last steps, to replay it.
    QString report() const;

    // How long a run of `steps` steps may take before it is taken as hung: it then ends at once,
    // failing, with its report.
    static std::chrono::seconds timeLimit(int steps);

  private:
    void step(QWidget& driven);
    void actAt(QWidget& area);
    void act(QWidget& area);
    void watchLoops();
    void actInsideLoop();
    QWidget* pickTarget(QWidget& driven);
    void testModels();
    void note(const QString& what);

    void click(QWidget& top, QWidget& widget, const QPoint& at);
    void rest(QWidget& top, QWidget& widget, const QPoint& at);
    void wheel(QWidget& top, QWidget& widget, const QPoint& at);
    void drag(QWidget& top, QWidget& widget, const QPoint& from);
    bool letGoOfDrag();
    void letGoOfButtons(QWidget* driven);
    bool runPrintCommand(QWidget& top);
    void typeText();
    void pressKey();
    void strike(Qt::Key key, Qt::KeyboardModifiers modifiers, const QString& text);
    void resize(QWidget& top);

    static void onMessage(QtMsgType type, const QMessageLogContext& context, const QString& text);

    ScriptedPrompt& prompt;
    const quint32 seed;
    const QString name;
    RandomDraw draw;
    RandomAnswers answers;
    QStringList steps;  // the last steps, oldest first
    QStringList caught; // warnings
    int taken = 0;
    int actingLevel = -1;         // the event loop level of the step under way; -1 between steps
    QPointer<QWidget> looping;    // the modal window a step's event loop runs for
    int loopSteps = 0;            // steps left to it before it is closed
    int stepsInsideLoops = 0;     // within the step under way
    QPointer<QWidget> dragWindow; // the window of the drag under way, and where it goes
    QPoint dragEnd;
    QPointer<QDrag> letGo; // the drag let go of
    QObject loopWatch;     // the looks at event loops go with it
    QtMessageHandler previousHandler = nullptr;
    CrashReport crashReport;
};
