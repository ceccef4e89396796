#include "platform/window/FocusGuard.h"

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QAbstractSpinBox>
#include <QAction>
#include <QActionEvent>
#include <QApplication>
#include <QComboBox>
#include <QHash>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QPointer>
#include <QShortcut>
#include <QTextEdit>
#include <QWidget>

#include <utility>

namespace platform {

namespace {

const char* const hookedProperty = "platformFocusGuardHooked";
const char* const openedProperty = "platformFocusGuardOpened";

class FocusHomeHolder : public QObject {
    Q_OBJECT
  public:
    FocusHomeHolder(QWidget& window, std::function<QWidget*()> home)
        : QObject(&window), home(std::move(home))
    {
    }
    std::function<QWidget*()> home;
};

// Qt's own dialogs lay out and focus their controls themselves.
bool isQtDialog(const QWidget& window)
{
    for (const char* kind : {"QMessageBox", "QFileDialog", "QInputDialog", "QProgressDialog",
                             "QColorDialog", "QFontDialog", "QAbstractPrintDialog",
                             "QPageSetupDialog", "QPrintPreviewDialog", "QErrorMessage"})
        if (window.inherits(kind))
            return true;
    return false;
}

bool guarded(const QWidget* window)
{
    return window && window->isWindow() && window->windowType() != Qt::Popup &&
           window->windowType() != Qt::ToolTip && !isQtDialog(*window);
}

// A dialog whose only controls are its buttons keeps Qt's own focus on them.
bool hasBoxes(const QWidget& window)
{
    for (const QWidget* widget : window.findChildren<QWidget*>())
        if (qobject_cast<const QLineEdit*>(widget) || qobject_cast<const QPlainTextEdit*>(widget) ||
            qobject_cast<const QTextEdit*>(widget) ||
            qobject_cast<const QAbstractItemView*>(widget) ||
            qobject_cast<const QAbstractSpinBox*>(widget) || qobject_cast<const QComboBox*>(widget))
            return true;
    return false;
}

bool isButton(const QWidget& widget)
{
    return qobject_cast<const QAbstractButton*>(&widget) || widget.focusPolicy() == Qt::NoFocus;
}

// The grid, or the list, the widget is part of (a cell editor's included).
QWidget* gridHolding(QWidget* widget)
{
    QWidget* found = nullptr;
    for (QWidget* part = widget; part && !part->isWindow(); part = part->parentWidget())
        if (dynamic_cast<FocusTarget*>(part) || qobject_cast<QAbstractItemView*>(part))
            found = part;
    return found;
}

// A button pressed with the pointer takes no focus from an open cell editor, as one that took
// the focus would: the editor gives it to its grid, writing what it holds into the cell first.
void closeCellEditor()
{
    QWidget* focus = QApplication::focusWidget();
    for (QWidget* part = focus ? focus->parentWidget() : nullptr; part && !part->isWindow();
         part = part->parentWidget())
        if (auto* view = qobject_cast<QAbstractItemView*>(part)) {
            view->setFocus(Qt::OtherFocusReason);
            return;
        }
}

bool restsWell(QWidget* focus)
{
    return focus && (takesTyping(*focus) || gridHolding(focus));
}

template <typename Accepts> QWidget* firstInTabOrder(QWidget& window, Accepts accepts)
{
    QWidget* widget = &window;
    // The chain is a ring through every widget of the window; the bound only guards against a
    // chain that a widget being deleted left open.
    for (int step = 0; step < 100000; ++step) {
        widget = widget->nextInFocusChain();
        if (!widget || widget == &window)
            return nullptr;
        if (widget->window() == &window && widget->isVisible() && widget->isEnabled() &&
            (widget->focusPolicy() & Qt::TabFocus) && accepts(*widget))
            return widget;
    }
    return nullptr;
}

bool hasOwnHome(const QWidget& window)
{
    return window.findChild<FocusHomeHolder*>(QString(), Qt::FindDirectChildrenOnly);
}

QWidget* defaultHome(QWidget& window)
{
    if (QWidget* box = firstInTabOrder(window, takesTyping))
        return box;
    QWidget* view = firstInTabOrder(window, [](const QWidget& widget) {
        return qobject_cast<const QAbstractItemView*>(&widget);
    });
    return view ? gridHolding(view) : nullptr;
}

void focusOn(QWidget& home)
{
    if (auto* target = dynamic_cast<FocusTarget*>(&home))
        target->takeFocus();
    else
        home.setFocus(Qt::OtherFocusReason);
}

// A key that would type its letter with Alt held: no command took it.
bool typesAltLetter(const QObject* receiver, const QKeyEvent& key)
{
    const Qt::KeyboardModifiers modifiers = key.modifiers();
    if (!(modifiers & Qt::AltModifier) || (modifiers & (Qt::ControlModifier | Qt::MetaModifier)))
        return false;
    if (key.text().isEmpty() || !key.text().at(0).isPrint())
        return false;
    return !qobject_cast<const QMenu*>(receiver) && !qobject_cast<const QMenuBar*>(receiver);
}

// What a command changes when it changes the window's record: the home (another entry mode,
// another page) and the rows of each list or grid, their count and the current one.
QList<qintptr> recordShape(QWidget& window)
{
    QList<qintptr> shape{qintptr(focusHome(window))};
    for (const QAbstractItemView* view : window.findChildren<QAbstractItemView*>()) {
        if (!view->isVisible() || !view->model())
            continue;
        shape << view->model()->rowCount() << view->currentIndex().row();
    }
    return shape;
}

class Guard : public QObject {
    Q_OBJECT
  public:
    Guard() : QObject(qApp)
    {
        qApp->installEventFilter(this);
        connect(qApp, &QApplication::focusChanged, this, &Guard::onFocusChanged);
    }

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

  private slots:
    void onCommandRun();

  private:
    struct Before {
        QPointer<QWidget> focus;
        QList<qintptr> shape;
    };

    void onFocusChanged(QWidget* old, QWidget* now);
    void hookWindow(QWidget& window);
    void hook(QObject& command, const char* signal);
    void noteBefore();
    void goHome(QWidget& window);

    QHash<const QWidget*, Before> before; // by window, as the last key or click found it
    bool moving = false;
};

bool Guard::eventFilter(QObject* watched, QEvent* event)
{
    switch (event->type()) {
    case QEvent::Show:
        if (auto* window = qobject_cast<QWidget*>(watched); window && guarded(window))
            hookWindow(*window);
        break;
    case QEvent::Polish:
        if (auto* widget = qobject_cast<QWidget*>(watched)) {
            if (qobject_cast<QAbstractButton*>(widget) && guarded(widget->window()) &&
                hasBoxes(*widget->window()))
                takesNoFocus(*widget);
            if (widget->window()->property(hookedProperty).toBool())
                hook(*widget, SIGNAL(clicked()));
        }
        break;
    case QEvent::ActionAdded:
        if (auto* widget = qobject_cast<QWidget*>(watched);
            widget && widget->window()->property(hookedProperty).toBool())
            hook(*static_cast<QActionEvent*>(event)->action(), SIGNAL(triggered()));
        break;
    case QEvent::MouseButtonPress:
        if (qobject_cast<QAbstractButton*>(watched) || watched->property("actsAsButton").toBool())
            closeCellEditor();
        noteBefore();
        break;
    case QEvent::ShortcutOverride:
        noteBefore();
        break;
    case QEvent::KeyPress:
        return typesAltLetter(watched, *static_cast<QKeyEvent*>(event));
    default:
        break;
    }
    return false;
}

// Commands are hooked once their window is made: the window's own handlers, connected as it was
// built, run first, and the check after them.
void Guard::hookWindow(QWidget& window)
{
    if (window.property(hookedProperty).toBool())
        return;
    window.setProperty(hookedProperty, true);
    for (QWidget* widget : window.findChildren<QWidget*>())
        hook(*widget, SIGNAL(clicked()));
    for (QAction* action : window.findChildren<QAction*>())
        hook(*action, SIGNAL(triggered()));
    connect(&window, &QObject::destroyed, this, [this, &window] { before.remove(&window); });
}

void Guard::hook(QObject& command, const char* signal)
{
    if (command.property(hookedProperty).toBool())
        return;
    const QMetaObject& meta = *command.metaObject();
    if (meta.indexOfSignal(QMetaObject::normalizedSignature(signal + 1)) < 0)
        return;
    command.setProperty(hookedProperty, true);
    connect(&command, signal, this, SLOT(onCommandRun()));
}

void Guard::noteBefore()
{
    QWidget* window = QApplication::activeWindow();
    if (!guarded(window) || !window->property(hookedProperty).toBool())
        return;
    before.insert(window, {window->focusWidget(), recordShape(*window)});
}

void Guard::onCommandRun()
{
    QObject* command = sender();
    QWidget* window = nullptr;
    if (auto* widget = qobject_cast<QWidget*>(command))
        window = widget->window();
    else if (auto* action = qobject_cast<QAction*>(command))
        window = qobject_cast<QWidget*>(action->parent());
    // A menu's item runs in the window the menu opens from.
    while (window && window->window()->windowType() == Qt::Popup)
        window = window->window()->parentWidget();
    if (window)
        window = window->window();
    if (!window || !guarded(window))
        return;
    // A question or a dialog of the command still open: its answer brings the focus back.
    if (QWidget* modal = QApplication::activeModalWidget(); modal && modal != window)
        return;
    QWidget* focus = window->focusWidget();
    const Before was = before.value(window);
    if (focus && focus != was.focus && restsWell(focus))
        return; // the command put the focus where the record wants it
    if (focus && gridHolding(focus))
        return; // on the grid's current cell, which the command moved to the record it meant
    if (!restsWell(focus) || recordShape(*window) != was.shape)
        goHome(*window);
}

void Guard::onFocusChanged(QWidget* old, QWidget* now)
{
    if (moving || !now)
        return;
    QWidget* window = now->window();
    if (!guarded(window))
        return;
    const bool opening = !window->property(openedProperty).toBool();
    const bool entering = !old || old->window() != window;
    // A grid gives the focus back to its cells itself as a cell editor closes.
    const bool handedOn = old && old->window() == window &&
                          (!old->isVisible() || !old->isEnabled()) && !gridHolding(old);
    if (opening)
        window->setProperty(openedProperty, true);
    if (isButton(*now) || handedOn || (entering && !restsWell(now)) ||
        (opening && hasOwnHome(*window)))
        goHome(*window);
}

void Guard::goHome(QWidget& window)
{
    QWidget* home = focusHome(window);
    QWidget* focus = window.focusWidget();
    if (!home || (focus && (focus == home || home->isAncestorOf(focus))))
        return;
    moving = true;
    focusOn(*home);
    moving = false;
}

} // namespace

bool takesTyping(const QWidget& widget)
{
    if (!widget.isVisible() || !widget.isEnabled() || !(widget.focusPolicy() & Qt::TabFocus))
        return false;
    if (const auto* line = qobject_cast<const QLineEdit*>(&widget)) {
        const QWidget* holder = widget.parentWidget();
        return !line->isReadOnly() && !qobject_cast<const QComboBox*>(holder) &&
               !qobject_cast<const QAbstractSpinBox*>(holder);
    }
    if (const auto* text = qobject_cast<const QPlainTextEdit*>(&widget))
        return !text->isReadOnly();
    if (const auto* text = qobject_cast<const QTextEdit*>(&widget))
        return !text->isReadOnly();
    if (const auto* number = qobject_cast<const QAbstractSpinBox*>(&widget))
        return !number->isReadOnly();
    if (const auto* list = qobject_cast<const QComboBox*>(&widget))
        return list->isEditable();
    return false;
}

void takesNoFocus(QWidget& button)
{
    button.setFocusPolicy(Qt::NoFocus);
}

void runByKey(QWidget& button, const QKeySequence& key, QWidget* from)
{
    auto* shortcut = new QShortcut(key, from ? from : &button);
    shortcut->setContext(from ? Qt::WidgetShortcut : Qt::WindowShortcut);
    const auto click = [&button] {
        if (button.isEnabled() && button.isVisible())
            QMetaObject::invokeMethod(&button, "click");
    };
    QObject::connect(shortcut, &QShortcut::activated, &button, click);
    // The key may also be the letter of the button's caption, while it shows one.
    QObject::connect(shortcut, &QShortcut::activatedAmbiguously, &button, [&button, key, click] {
        if (const auto* own = qobject_cast<QAbstractButton*>(&button);
            own && QKeySequence::mnemonic(own->text()) == key)
            click();
    });
    button.setProperty("runByKey", key.toString(QKeySequence::NativeText));
}

void setFocusHome(QWidget& window, std::function<QWidget*()> home)
{
    new FocusHomeHolder(window, std::move(home));
}

QWidget* focusHome(QWidget& window)
{
    const auto* holder = window.findChild<FocusHomeHolder*>(QString(), Qt::FindDirectChildrenOnly);
    QWidget* home = holder ? holder->home() : nullptr;
    if (home && home->isVisible() && home->isEnabled())
        return home;
    return defaultHome(window);
}

void guardFocus()
{
    static QPointer<Guard> guard;
    if (!guard && qApp)
        guard = new Guard;
}

} // namespace platform

#include "FocusGuard.moc"
