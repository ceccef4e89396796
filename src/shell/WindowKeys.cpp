/*
 * Gives windows their keyboard rules: Escape runs a command, Enter clicks the focused or default
 * push button, F1, F12 and Ctrl+L run given controls, and Alt with a letter triggers a toolbar
 * action. One filter per window holds the Escape command and default button; each toolbar with
 * mnemonics gets an application-wide filter confined to its own window.
 */
#include "shell/WindowKeys.h"

#include "platform/window/FocusGuard.h"

#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QKeyEvent>
#include <QKeySequence>
#include <QPointer>
#include <QPushButton>
#include <QToolBar>

namespace shell::keys {

namespace {

bool isEnter(const QKeyEvent& key)
{
    return key.key() == Qt::Key_Return || key.key() == Qt::Key_Enter;
}

bool unmodified(const QKeyEvent& key)
{
    // The keypad modifier is ignored, so keypad Enter counts as unmodified.
    return (key.modifiers() & ~Qt::KeypadModifier) == Qt::NoModifier;
}

// Sees the keys that the window's controls leave unused, as they travel up to the window.
class WindowKeyFilter : public QObject {
    Q_OBJECT
  public:
    // Parented to the window, so it is deleted with it.
    explicit WindowKeyFilter(QWidget* window) : QObject(window), window(window)
    {
        window->installEventFilter(this);
    }

    std::function<void()> escape;
    QPointer<QPushButton> defaultButton;

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        // Only key presses delivered to the window itself are handled: keys that the window's
        // controls left unused.
        if (watched != window || event->type() != QEvent::KeyPress)
            return false;
        const auto& key = static_cast<const QKeyEvent&>(*event);
        if (!unmodified(key))
            return false;
        // Escape is consumed only when a command is set; otherwise it passes on.
        if (key.key() == Qt::Key_Escape && escape) {
            escape();
            return true;
        }
        if (!isEnter(key))
            return false;
        auto* focused = qobject_cast<QPushButton*>(window->focusWidget());
        // A focused enabled push button wins over the default one: with focus on Cancel, Enter
        // clicks Cancel. The default is held by QPointer, so it reads null once deleted.
        QPushButton* pressed = focused && focused->isEnabled() ? focused : defaultButton.data();
        // Nothing to click, or a disabled or hidden button, lets the key go on unhandled.
        if (!pressed || !pressed->isEnabled() || !pressed->isVisibleTo(window))
            return false;
        pressed->click();
        return true;
    }

  private:
    QWidget* window;
};

WindowKeyFilter& filterOf(QWidget* window)
{
    // Reuses the window's existing filter, so escapeRuns and setDefaultButton share one, and a
    // later call replaces the earlier setting.
    auto* filter = window->findChild<WindowKeyFilter*>(QString(), Qt::FindDirectChildrenOnly);
    return filter ? *filter : *new WindowKeyFilter(window);
}

// Runs on the key before the window's shortcuts are looked up: an accepted shortcut-override
// keeps the menu bar's letters from taking it, then the key press itself runs the button and
// goes no further, so no box types the letter.
class ToolbarMnemonics : public QObject {
  public:
    explicit ToolbarMnemonics(QToolBar* toolbar) : QObject(toolbar), toolbar(toolbar)
    {
        // Installed on the application, since key events reach the focused child before its
        // window; the window check below keeps it to the toolbar's own window.
        qApp->installEventFilter(this);
    }

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() != QEvent::ShortcutOverride && event->type() != QEvent::KeyPress)
            return false;
        auto* widget = qobject_cast<QWidget*>(watched);
        if (!widget || widget->window() != toolbar->window())
            return false;
        auto& key = static_cast<QKeyEvent&>(*event);
        QAction* button = buttonFor(key);
        if (!button)
            return false;
        // Accepting the override keeps the shortcut system from taking the key; the press that
        // follows then triggers the action.
        if (event->type() == QEvent::ShortcutOverride) {
            key.accept();
            return true;
        }
        // Auto-repeats are swallowed without triggering again, so holding the key runs the action
        // once.
        if (!key.isAutoRepeat())
            button->trigger();
        return true;
    }

  private:
    QAction* buttonFor(const QKeyEvent& key) const
    {
        // Alt alone only: Alt with Shift or Ctrl finds no action.
        if (key.modifiers() != Qt::AltModifier)
            return nullptr;
        const QKeySequence pressed(QKeyCombination(Qt::AltModifier, Qt::Key(key.key())));
        // The first enabled, visible action whose caption's mnemonic matches the key is taken.
        for (QAction* action : toolbar->actions())
            if (action->isEnabled() && action->isVisible() &&
                QKeySequence::mnemonic(action->text()) == pressed)
                return action;
        return nullptr;
    }

    QToolBar* toolbar;
};

} // namespace

void escapeRuns(QWidget* window, std::function<void()> command)
{
    filterOf(window).escape = std::move(command);
}

void escapeClicks(QWidget* window, QAbstractButton* command)
{
    // Held by QPointer, so after the button is deleted, Escape does nothing but is still consumed.
    escapeRuns(window, [button = QPointer<QAbstractButton>(command)] {
        if (button && button->isEnabled())
            button->click();
    });
}

void helpKeyClicks(QWidget* help)
{
    platform::runByKey(*help, QKeySequence(Qt::Key_F1));
}

void tipsKeyClicks(QWidget* tips)
{
    platform::runByKey(*tips, QKeySequence(Qt::Key_F12));
}

void logoKeyClicks(QWidget* logo)
{
    platform::runByKey(*logo, QKeySequence(Qt::CTRL | Qt::Key_L));
}

void setDefaultButton(QPushButton* button)
{
    // Marks the button as Qt's default and records it in the window's filter, which clicks it on
    // Enter when no push button has focus.
    button->setDefault(true);
    filterOf(button->window()).defaultButton = button;
}

void enableMnemonics(QToolBar* toolbar)
{
    // Owned by the toolbar through its parent, so no pointer needs keeping.
    new ToolbarMnemonics(toolbar);
}

} // namespace shell::keys

#include "WindowKeys.moc"
