/*
 * Helpers for tests that drive windows by keys and check what a command did. answeredBy turns
 * Enter or Esc into the value a scripted prompt hands back for the box it recorded.
 * describedWidget names a widget in failure messages, and pressedBySpace tells whether a space
 * typed into a widget presses it. ModalWatch polls with a zero-interval timer, and while the event
 * loop runs deeper than at its construction it closes the active modal window and notes it.
 * ButtonWatch takes its snapshot of the shown windows when built, so it must exist before the
 * typing; faults() compares against that snapshot afterwards.
 */
#include "CommandWatch.h"

#include "RandomInput.h"

#include <QAbstractButton>
#include <QAccessible>
#include <QApplication>
#include <QColor>
#include <QDialog>
#include <QDir>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>
#include <QThread>
#include <QToolButton>

using platform::PromptAnswer;
using platform::PromptButtons;

namespace {

// Answers in button order, the refusing one last (Ok alone for a single Ok), which the Esc case of
// answeredBy relies on; a value outside the switch falls back to Ok.
QList<PromptAnswer> answersOf(PromptButtons buttons)
{
    switch (buttons) {
    case PromptButtons::Ok:
        return {PromptAnswer::Ok};
    case PromptButtons::OkCancel:
        return {PromptAnswer::Ok, PromptAnswer::Cancel};
    case PromptButtons::YesNo:
        return {PromptAnswer::Yes, PromptAnswer::No};
    case PromptButtons::YesNoCancel:
        return {PromptAnswer::Yes, PromptAnswer::No, PromptAnswer::Cancel};
    case PromptButtons::RetryCancel:
        return {PromptAnswer::Retry, PromptAnswer::Cancel};
    }
    return {PromptAnswer::Ok};
}

} // namespace

QVariant answeredBy(AnswerKey key, const ScriptedPrompt::Record& asked)
{
    const bool enter = key == AnswerKey::Enter;
    switch (asked.kind) {
    case ScriptedPrompt::Kind::Message: {
        const QList<PromptAnswer> answers = answersOf(asked.buttons);
        // Enter takes the default button by index, clamped into the list: a default of 5 with
        // YesNo gives index 1 (No), and a negative one gives index 0 (Yes). Esc takes the last
        // answer.
        const auto chosen =
            enter ? answers.value(std::clamp<qsizetype>(asked.defaultButton, 0, answers.size() - 1))
                  : answers.last();
        return int(chosen);
    }
    case ScriptedPrompt::Kind::Input:
        return enter ? QVariant(asked.proposed) : QVariant();
    case ScriptedPrompt::Kind::SaveFile:
        // Enter with no proposed name still gives an empty string, as cancelling does; otherwise
        // the name joined to the folder, so folder "out" and name "a.txt" give "out/a.txt".
        return enter && !asked.proposed.isEmpty() ? QDir(asked.folder).filePath(asked.proposed)
                                                  : QString();
    case ScriptedPrompt::Kind::Colour:
        // The record's text is read as a colour name; Esc gives a null QVariant.
        return enter ? QVariant(QColor(asked.text)) : QVariant();
    case ScriptedPrompt::Kind::OpenFile:
        // The same result whichever key is pressed, as for the printer dialog below.
        return QString();
    case ScriptedPrompt::Kind::Printer:
        return QVariantList{QString(), 1};
    }
    return {};
}

QString describedWidget(const QWidget* widget)
{
    if (!widget)
        return QStringLiteral("nothing");
    // Class name, then object name, then the quoted text when it is a button, then " in " and the
    // window's object name when the widget is not its own window.
    QString text = QStringLiteral("%1 %2").arg(QLatin1String(widget->metaObject()->className()),
                                               widget->objectName());
    if (const auto* button = qobject_cast<const QAbstractButton*>(widget))
        text += QStringLiteral(" \"%1\"").arg(button->text());
    const QWidget* window = widget->window();
    if (window != widget)
        text += QStringLiteral(" in ") + window->objectName();
    return text;
}

bool pressedBySpace(const QWidget* widget)
{
    if (!widget)
        return false;
    // Every QAbstractButton counts; any other widget counts only if its accessible role is a
    // button, check box or radio button.
    if (qobject_cast<const QAbstractButton*>(widget))
        return true;
    // A label made a button (a panel, a picture) says so to assistive technology.
    QAccessibleInterface* shown =
        QAccessible::queryAccessibleInterface(const_cast<QWidget*>(widget));
    return shown &&
           (shown->role() == QAccessible::Button || shown->role() == QAccessible::CheckBox ||
            shown->role() == QAccessible::RadioButton);
}

// The loop depth at construction; only loops entered deeper, such as a dialog's exec, count as a
// command's own.
ModalWatch::ModalWatch() : level(QThread::currentThread()->loopLevel())
{
    // A zero interval makes the timer fire on each pass of whichever event loop runs, nested ones
    // included.
    timer.setInterval(0);
    QObject::connect(&timer, &QTimer::timeout, this, [this] { look(); });
    timer.start();
}

void ModalWatch::look()
{
    // At the starting depth no command has entered a loop of its own, so a modal widget shown then
    // is left alone.
    if (QThread::currentThread()->loopLevel() <= level)
        return;
    QWidget* modal = QApplication::activeModalWidget();
    if (!modal)
        return;
    windows << describedWidget(modal);
    // A dialog is rejected so that its exec returns; any other modal widget is closed.
    if (auto* dialog = qobject_cast<QDialog*>(modal))
        dialog->reject();
    else
        modal->close();
}

// Only windows visible now are watched, and only the widgets they hold now; anything shown later
// is not.
ButtonWatch::ButtonWatch()
{
    for (QWidget* top : QApplication::topLevelWidgets()) {
        if (!top->isVisible())
            continue;
        // A label made a button is clicked, as a button is pressed.
        for (QWidget* label : top->findChildren<QWidget*>()) {
            // Real buttons are watched through pressed() below; labels a space would not press, or
            // that lack a clicked() signal for the spy to hook, are skipped.
            if (qobject_cast<QAbstractButton*>(label) || !pressedBySpace(label) ||
                label->metaObject()->indexOfSignal("clicked()") < 0)
                continue;
            // The spy is held by shared_ptr since a QSignalSpy cannot be copied into the vector.
            clicked.push_back(
                {describedWidget(label), std::make_shared<QSignalSpy>(label, SIGNAL(clicked()))});
        }
        for (QAbstractButton* button : top->findChildren<QAbstractButton*>()) {
            // A toolbar's toggle shows the state where the cursor is (bold text), and follows it.
            if (button->isCheckable() && !qobject_cast<QToolButton*>(button))
                checked.append({button, button->isChecked()});
            // The member context owns the connections, so they go when the watch is destroyed;
            // presses after enterPressed() are not noted, since Enter may rightly press a default
            // button.
            QObject::connect(button, &QAbstractButton::pressed, &context, [this, button] {
                if (!entering)
                    pressed << describedWidget(button);
            });
        }
    }
}

// A fault for each noted press, each label whose spy caught a click, and each saved check box
// whose state now differs; a box destroyed since then has a null QPointer and is skipped.
QStringList ButtonWatch::faults() const
{
    QStringList found;
    for (const QString& button : pressed)
        found << QStringLiteral("the typing presses ") + button;
    for (const auto& [label, spy] : clicked)
        if (!spy->isEmpty())
            found << QStringLiteral("the typing presses ") + label;
    for (const auto& [box, was] : checked)
        if (box && box->isChecked() != was)
            found << QStringLiteral("the typing changes ") + describedWidget(box);
    return found;
}

void settleCommand()
{
    // Three rounds, so that events posted while earlier ones are handled also run.
    for (int pass = 0; pass < 3; ++pass) {
        settleEvents();
        QTest::qWait(0);
    }
    // An Alt letter clicks its button as a click shows: down a moment, then released.
    const auto anyDown = [] {
        for (QWidget* top : QApplication::topLevelWidgets())
            for (const QAbstractButton* button : top->findChildren<QAbstractButton*>())
                if (button->isDown())
                    return true;
        return false;
    };
    // Waits up to qWaitFor's default timeout for every button to be up; past it, the test only
    // warns and goes on.
    if (!QTest::qWaitFor([&anyDown] { return !anyDown(); }))
        qWarning("a button stays down");
    // Lets whatever the release set off run.
    settleEvents();
}
