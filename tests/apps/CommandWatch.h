#pragma once

#include "ScriptedPrompt.h"

#include <QList>
#include <QObject>
#include <QPair>
#include <QPointer>
#include <QStringList>
#include <QTimer>

#include <memory>
#include <vector>

class QAbstractButton;
class QSignalSpy;
class QWidget;

// The key that answers a box: Enter its default button, Esc its refusing one.
enum class AnswerKey { Enter, Esc };

// What the key does to the box asked: a message box's default or refusing button; an input box
// taken with its proposed text or cancelled; a save dialog taken with its proposed name or
// cancelled; an open dialog, which proposes no file, and a printer dialog cancelled; a colour
// dialog taken with its colour or cancelled.
QVariant answeredBy(AnswerKey key, const ScriptedPrompt::Record& asked);

// "QPushButton Command3 "&Nova"" and the like.
QString describedWidget(const QWidget* widget);

// A button or a check box, or a label made a button: what a space typed into it presses.
bool pressedBySpace(const QWidget* widget);

// While it lives, each window that a command runs in an event loop of its own (a print preview)
// is closed as soon as it shows, as a user leaves it, and noted.
class ModalWatch : public QObject {
  public:
    ModalWatch();
    QStringList shown() const { return windows; }

  private:
    void look();

    int level;
    QTimer timer;
    QStringList windows;
};

// While it lives, every button of the shown windows pressed and every check box ticked or
// unticked is noted, until Enter: Enter is the box's own (a search box searches) or the window's
// default button's.
class ButtonWatch {
  public:
    ButtonWatch();
    // Enter is pressed from now on.
    void enterPressed() { entering = true; }
    QStringList faults() const;

  private:
    QObject context;
    bool entering = false;
    QStringList pressed;
    QList<QPair<QPointer<QAbstractButton>, bool>> checked;
    std::vector<std::pair<QString, std::shared_ptr<QSignalSpy>>> clicked;
};

// The event loop run through the work posted and the timers due, so that what a command set off
// has happened.
void settleCommand();
