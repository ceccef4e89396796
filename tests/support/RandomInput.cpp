#include "RandomInput.h"

#include "CrashReport.h"
#include "ScriptedPrompt.h"
#include "platform/process/ProgramStart.h"

#include <QAbstractItemModel>
#include <QAbstractItemModelTester>
#include <QAbstractItemView>
#include <QApplication>
#include <QClipboard>
#include <QColorDialog>
#include <QCursor>
#include <QDrag>
#include <QEventLoop>
#include <QFileDialog>
#include <QFontDialog>
#include <QHeaderView>
#include <QHelpEvent>
#include <QInputDialog>
#include <QMenu>
#include <QMenuBar>
#include <QMessageBox>
#include <QPageSetupDialog>
#include <QPrintDialog>
#include <QScopedValueRollback>
#include <QScreen>
#include <QTabBar>
#include <QTest>
#include <QThread>
#include <QTimer>
#include <QToolTip>
#include <QWheelEvent>
#include <QWindow>

#include <algorithm>
#include <chrono>
#include <cstring>

namespace {

constexpr int stepsKept = 40;
constexpr int maxStepsInsideLoops = 30;

// A step, menus and previews opened in it included, takes seconds at most in the sanitizer
// build: one that takes minutes has hung.
constexpr std::chrono::seconds stepTimeLimit(120);

// The run under way, for the message handler and the crash report.
RandomInput* running = nullptr;

// Qt's warnings of an index a model or view should never have been given, and of a model whose
// signals and answers disagree (QAbstractItemModelTester's among them), whatever category they
// come in: a model's own checkIndex() says "Index QModelIndex(...) is not valid" in a category of
// its own.
bool isModelFault(const QMessageLogContext& context, const QString& text)
{
    if (context.category && (std::strcmp(context.category, "qt.modeltest") == 0 ||
                             std::strstr(context.category, "checkindex")))
        return true;
    static const QStringList signs = {
        QStringLiteral("invalid index"),         QStringLiteral("invalid model index"),
        QStringLiteral("invalid parent"),        QStringLiteral("wrong model"),
        QStringLiteral("inconsisten"),           QStringLiteral("out of range"),
        QStringLiteral("QAbstractItemModel"),    QStringLiteral("QItemSelectionModel"),
        QStringLiteral("QSortFilterProxyModel"), QStringLiteral("QPersistentModelIndex"),
        QStringLiteral("QModelIndex("),          QStringLiteral("expected valid"),
        QStringLiteral("negative row"),          QStringLiteral("negative column")};
    for (const QString& sign : signs)
        if (text.contains(sign, Qt::CaseInsensitive))
            return true;
    return false;
}

QString describe(const QWidget& widget)
{
    QString text = QString::fromLatin1(widget.metaObject()->className());
    if (!widget.objectName().isEmpty())
        text += u' ' + widget.objectName();
    if (const QWidget* window = widget.window(); window != &widget)
        text +=
            QStringLiteral(" in ") + (window->objectName().isEmpty()
                                          ? QString::fromLatin1(window->metaObject()->className())
                                          : window->objectName());
    return text;
}

// Qt's own dialogs, which the program never opens through its prompt: a print preview's print
// and page setup commands open them. They are refused at once, so nothing reaches a printer or
// a path outside the run's folder.
bool isQtStandardDialog(const QWidget& window)
{
    return qobject_cast<const QFileDialog*>(&window) ||
           qobject_cast<const QPrintDialog*>(&window) ||
           qobject_cast<const QPageSetupDialog*>(&window) ||
           qobject_cast<const QMessageBox*>(&window) ||
           qobject_cast<const QInputDialog*>(&window) ||
           qobject_cast<const QColorDialog*>(&window) || qobject_cast<const QFontDialog*>(&window);
}

bool isPrintCommand(const QAction& action)
{
    if (!action.isEnabled() || action.menu() || action.isSeparator())
        return false;
    const auto printing = [](QString text) {
        text.remove(u'&');
        return text.contains(QStringLiteral("Imprimir")) ||
               text.contains(QStringLiteral("Relatório"));
    };
    if (printing(action.text()))
        return true;
    for (const QObject* holder : action.associatedObjects())
        if (const auto* menu = qobject_cast<const QMenu*>(holder); menu && printing(menu->title()))
            return true;
    return false;
}

// Where a key goes: to an open popup, else to the widget with the focus, else the active window.
QWidget* keyReceiver()
{
    if (QWidget* popup = QApplication::activePopupWidget())
        return popup->focusWidget() ? popup->focusWidget() : popup;
    if (QWidget* focused = QApplication::focusWidget())
        return focused;
    return QApplication::activeWindow();
}

// The window on top that takes the input: an open popup, else a modal window.
QWidget* windowOnTop()
{
    if (QWidget* popup = QApplication::activePopupWidget())
        return popup;
    return QApplication::activeModalWidget();
}

// A point of `widget` where a user would aim: a tab of a tab bar, a cell or an empty part of a
// view, a heading, a menu's item, else anywhere in it or at its middle.
QPoint aimAt(RandomDraw& draw, QWidget& widget)
{
    const QRect whole = widget.rect();
    if (auto* tabs = qobject_cast<QTabBar*>(&widget); tabs && tabs->count() > 0)
        return tabs->tabRect(draw.below(tabs->count())).center();
    if (auto* menu = qobject_cast<QMenu*>(&widget); menu && !menu->actions().isEmpty())
        return menu->actionGeometry(draw.pick(menu->actions())).center();
    if (auto* bar = qobject_cast<QMenuBar*>(&widget); bar && !bar->actions().isEmpty())
        return bar->actionGeometry(draw.pick(bar->actions())).center();
    if (auto* headings = qobject_cast<QHeaderView*>(widget.parentWidget());
        headings && headings->viewport() == &widget && headings->count() > 0 && draw.chance(70)) {
        const int section = draw.below(headings->count());
        const int middle =
            headings->sectionViewportPosition(section) + headings->sectionSize(section) / 2;
        const QPoint point = headings->orientation() == Qt::Horizontal
                                 ? QPoint(middle, whole.height() / 2)
                                 : QPoint(whole.width() / 2, middle);
        if (whole.contains(point))
            return point;
    }
    if (auto* view = qobject_cast<QAbstractItemView*>(widget.parentWidget());
        view && view->viewport() == &widget && view->model() && draw.chance(70)) {
        const QAbstractItemModel* model = view->model();
        if (model->rowCount() > 0 && model->columnCount() > 0) {
            const QRect cell = view->visualRect(
                model->index(draw.below(model->rowCount()), draw.below(model->columnCount())));
            if (whole.intersects(cell))
                return (cell & whole).center();
        }
    }
    if (draw.chance(40))
        return whole.center();
    return {draw.below(std::max(1, whole.width())), draw.below(std::max(1, whole.height()))};
}

// A point of `widget` in the coordinates of its window `top`, kept inside the window.
QPoint inWindow(const QWidget& top, const QWidget& widget, const QPoint& at)
{
    const QPoint point = widget.mapTo(&top, at);
    return {std::clamp(point.x(), 0, std::max(0, top.width() - 1)),
            std::clamp(point.y(), 0, std::max(0, top.height() - 1))};
}

// The widgets of `area` (a window, or a part of one such as a page of a document area) a user
// could aim at: shown, enabled and at least partly inside its window.
QList<QWidget*> aimable(QWidget& area)
{
    QWidget& top = *area.window();
    QList<QWidget*> found{&area};
    for (QWidget* child : area.findChildren<QWidget*>()) {
        if (!child->isVisible() || !child->isEnabled() || child->window() != &top)
            continue;
        const QRect inTop(child->mapTo(&top, QPoint(0, 0)), child->size());
        if (top.rect().intersects(inTop))
            found << child;
    }
    return found;
}

// An answer as the trail shows it.
QString shown(const ScriptedPrompt::Record& asked, const QVariant& answer)
{
    if (asked.kind == ScriptedPrompt::Kind::Message) {
        static const QStringList buttons = {QStringLiteral("Ok"), QStringLiteral("Cancel"),
                                            QStringLiteral("Yes"), QStringLiteral("No"),
                                            QStringLiteral("Retry")};
        return buttons.value(answer.toInt());
    }
    if (answer.isNull())
        return QStringLiteral("(refused)");
    if (answer.userType() == QMetaType::QVariantList)
        return answer.toList().value(0).toString() + QStringLiteral(" x") +
               answer.toList().value(1).toString();
    return u'"' + answer.toString().left(80) + u'"';
}

const QList<Qt::Key> namedKeys = {
    Qt::Key_Return,   Qt::Key_Enter,     Qt::Key_Escape, Qt::Key_Tab,    Qt::Key_Backtab,
    Qt::Key_Up,       Qt::Key_Down,      Qt::Key_Left,   Qt::Key_Right,  Qt::Key_PageUp,
    Qt::Key_PageDown, Qt::Key_Home,      Qt::Key_End,    Qt::Key_F2,     Qt::Key_F4,
    Qt::Key_Delete,   Qt::Key_Backspace, Qt::Key_Space,  Qt::Key_Insert, Qt::Key_F1};

const QString typedCharacters = QStringLiteral("0123456789,,.-abcdefxyzç /");

} // namespace

RandomInput::RandomInput(ScriptedPrompt& prompt, quint32 seed, const QString& folder, QString name)
    : prompt(prompt), seed(seed), name(std::move(name)), draw(seed), answers(draw, folder)
{
    running = this;
    // Nothing of an earlier run in the same program reaches this one: the clipboard, a button
    // held and the pointer's place.
    QGuiApplication::clipboard()->clear();
    QTestPrivate::qtestMouseButtons = Qt::NoButton;
    QCursor::setPos(0, 0);
    prompt.improvise([this](const ScriptedPrompt::Record& asked) {
        const QVariant answer = answers(asked);
        note(QStringLiteral("    box \"%1\" answered %2")
                 .arg(asked.text.left(80), shown(asked, answer)));
        return answer;
    });
    platform::installProgramStarter([this](const QString& path, platform::StartWindowState) {
        note(QStringLiteral("    start of %1 refused").arg(path));
        return false;
    });
    platform::installDesktopOpener([this](const QString& address) {
        note(QStringLiteral("    opening of %1 refused").arg(address));
        return false;
    });
    previousHandler = qInstallMessageHandler(onMessage);
    crashReport.keep(report());
    watchLoops();
}

RandomInput::~RandomInput()
{
    qInstallMessageHandler(previousHandler);
    platform::installDesktopOpener({});
    platform::installProgramStarter({});
    prompt.improvise({});
    running = nullptr;
}

// A whole run is allowed its steps at a few seconds each, however long it is.
std::chrono::seconds RandomInput::timeLimit(int steps)
{
    return std::chrono::seconds(300) + std::chrono::seconds(3) * std::max(steps, 0);
}

QString RandomInput::report() const
{
    return QStringLiteral("window %1, seed %2, %3 steps taken; the last ones:\n%4")
        .arg(name)
        .arg(seed)
        .arg(taken)
        .arg(steps.join(u'\n'));
}

void RandomInput::note(const QString& what)
{
    steps << what;
    if (steps.size() > stepsKept)
        steps.removeFirst();
    crashReport.keep(report());
}

void RandomInput::drive(const std::function<QWidget*()>& window, int count)
{
    HangWatch watch(stepTimeLimit, timeLimit(count));
    QPointer<QWidget> driven;
    for (int i = 0; i < count && caught.isEmpty(); ++i) {
        if (!driven || !driven->isVisible()) {
            driven = window();
            if (!driven)
                return;
            note(QStringLiteral("#%1 %2 shown").arg(taken + 1).arg(describe(*driven)));
        }
        step(*driven);
        watch.stepTaken();
    }
}

// A step is taken while an event loop runs, as a user's input reaches a running program: the
// work it posts runs after it in the order posted, and what it closes is deleted in its turn.
// No button stays down after it: a press whose release went nowhere (its window closed) would
// turn the next move into a drag, and a widget's own drag (a text box scrolling as the pointer
// leaves it) would never end.
void RandomInput::step(QWidget& driven)
{
    ++taken;
    stepsInsideLoops = 0;
    const QPointer<QWidget> window(&driven);
    QEventLoop loop;
    QMetaObject::invokeMethod(
        &loop,
        [&] {
            if (window)
                actAt(*pickTarget(*window));
            letGoOfButtons(window);
            QMetaObject::invokeMethod(&loop, &QEventLoop::quit, Qt::QueuedConnection);
        },
        Qt::QueuedConnection);
    loop.exec();
    testModels();
}

void settleEvents()
{
    QEventLoop loop;
    QMetaObject::invokeMethod(&loop, &QEventLoop::quit, Qt::QueuedConnection);
    loop.exec();
    // What was closed by a call outside any event loop (a test's own) waits for a loop of its
    // own: it goes now.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

QWidget* RandomInput::pickTarget(QWidget& driven)
{
    if (QWidget* top = windowOnTop())
        return top;
    if (draw.chance(15)) {
        QList<QWidget*> others;
        for (QWidget* top : QApplication::topLevelWidgets())
            if (top != &driven && top->isVisible() && top->windowHandle() &&
                !(top->windowFlags() & Qt::ToolTip))
                others << top;
        // Qt lists its windows in no set order: the draw picks among them by name.
        std::sort(others.begin(), others.end(), [](const QWidget* one, const QWidget* other) {
            return describe(*one) < describe(*other);
        });
        if (!others.isEmpty())
            return draw.pick(others);
    }
    return &driven;
}

// A step taken at the level of the event loop running now.
void RandomInput::actAt(QWidget& area)
{
    const QScopedValueRollback level(actingLevel, QThread::currentThread()->loopLevel());
    act(area);
}

// One step on `area`, a window or a part of one: the pointer aimed at one of its controls or
// anywhere in it, a key to whichever widget has the focus, or the window resized.
void RandomInput::act(QWidget& area)
{
    QWidget& top = *area.window();
    QPointer<QWidget> window(&top);
    if (!windowOnTop() && !top.isActiveWindow())
        top.activateWindow(); // as the window manager does on a click into it
    const QList<QWidget*> widgets = aimable(area);
    QWidget& widget = *draw.pick(widgets);
    const QPoint at = aimAt(draw, widget);
    const int kind = draw.below(100);
    if (kind < 30)
        click(top, widget, at);
    else if (kind < 40)
        rest(top, widget, at);
    else if (kind < 45)
        wheel(top, widget, at);
    else if (kind < 50)
        drag(top, widget, at);
    else if (kind < 68)
        typeText();
    else if (kind < 96)
        pressKey();
    else if (kind < 98 && runPrintCommand(top))
        return;
    else if (window)
        resize(*window);
}

void RandomInput::click(QWidget& top, QWidget& widget, const QPoint& at)
{
    const QPoint inTop = inWindow(top, widget, at);
    const int kind = draw.below(100);
    const Qt::MouseButton button = kind < 80 ? Qt::LeftButton : Qt::RightButton;
    const bool twice = kind >= 65 && kind < 80;
    Qt::KeyboardModifiers modifiers;
    if (draw.chance(10))
        modifiers = draw.chance(50) ? Qt::ShiftModifier : Qt::ControlModifier;
    QString how = twice                      ? QStringLiteral("double click")
                  : button == Qt::LeftButton ? QStringLiteral("click")
                                             : QStringLiteral("right click");
    if (modifiers)
        how.prepend(modifiers == Qt::ShiftModifier ? QStringLiteral("shift ")
                                                   : QStringLiteral("ctrl "));
    note(QStringLiteral("#%1 %2 at %3,%4 on %5")
             .arg(taken)
             .arg(how)
             .arg(at.x())
             .arg(at.y())
             .arg(describe(widget)));
    QWindow* window = top.windowHandle();
    if (twice)
        QTest::mouseDClick(window, button, modifiers, inTop);
    else
        QTest::mouseClick(window, button, modifiers, inTop);
}

// The pointer comes to the point and rests there: the move, then the tooltip question to the
// widget under it, which passes it up to its parents until one answers.
void RandomInput::rest(QWidget& top, QWidget& widget, const QPoint& at)
{
    const QPoint inTop = inWindow(top, widget, at);
    note(QStringLiteral("#%1 rest at %2,%3 on %4")
             .arg(taken)
             .arg(at.x())
             .arg(at.y())
             .arg(describe(widget)));
    QPointer<QWidget> window(&top);
    QTest::mouseMove(top.windowHandle(), inTop);
    if (!window)
        return;
    QPointer<QWidget> under = window->childAt(inTop);
    if (!under)
        under = window;
    const QPoint local = under->mapFrom(window, inTop);
    QHelpEvent help(QEvent::ToolTip, local, under->mapToGlobal(local));
    QApplication::sendEvent(under, &help);
    QToolTip::hideText();
}

void RandomInput::wheel(QWidget& top, QWidget& widget, const QPoint& at)
{
    const QPoint inTop = inWindow(top, widget, at);
    const int notches = draw.chance(50) ? 1 : -draw.between(1, 3);
    note(QStringLiteral("#%1 wheel %2 at %3,%4 on %5")
             .arg(taken)
             .arg(notches)
             .arg(at.x())
             .arg(at.y())
             .arg(describe(widget)));
    QWidget* under = top.childAt(inTop);
    if (!under)
        under = &top;
    const QPoint local = under->mapFrom(&top, inTop);
    QWheelEvent turn(local, under->mapToGlobal(local), QPoint(), QPoint(0, 120 * notches),
                     Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase, false);
    QApplication::sendEvent(under, &turn);
}

// The left button pressed at `from`, moved in a few steps and released, inside the widget.
void RandomInput::drag(QWidget& top, QWidget& widget, const QPoint& from)
{
    QPointer<QWidget> window(&top);
    const QPoint to = aimAt(draw, widget);
    note(QStringLiteral("#%1 drag from %2,%3 to %4,%5 on %6")
             .arg(taken)
             .arg(from.x())
             .arg(from.y())
             .arg(to.x())
             .arg(to.y())
             .arg(describe(widget)));
    const QPoint start = inWindow(top, widget, from);
    const QPoint end = inWindow(top, widget, to);
    dragWindow = &top;
    dragEnd = end;
    QTest::mousePress(top.windowHandle(), Qt::LeftButton, {}, start);
    for (int part = 1; part <= 3 && window; ++part)
        QTest::mouseMove(window->windowHandle(), start + (end - start) * part / 3);
    if (window)
        QTest::mouseRelease(window->windowHandle(), Qt::LeftButton, {}, end);
    else
        QTestPrivate::qtestMouseButtons = Qt::NoButton;
    dragWindow = nullptr;
}

// Under a real display a drag (text, a row; the run's own or one a widget starts on a press and a
// move) runs the window system's drag loop, which ends only when the button is let go: the user
// lets it go where the drag was going, or where the pointer is, once (a drag that ended stays
// until its loop level is left).
bool RandomInput::letGoOfDrag()
{
    QDrag* drag = nullptr;
    QWidget* source = nullptr;
    for (QWidget* top : QApplication::topLevelWidgets()) {
        if (!drag && (drag = top->findChild<QDrag*>()))
            source = top;
    }
    if (!drag || drag == letGo)
        return false;
    QWidget* window = dragWindow ? dragWindow.data() : source;
    if (!window->windowHandle())
        return false;
    letGo = drag;
    note(QStringLiteral("#%1 drag let go").arg(taken));
    const QPoint at = dragWindow ? dragEnd : window->mapFromGlobal(QCursor::pos());
    QTest::mouseRelease(window->windowHandle(), Qt::LeftButton, {}, at);
    return true;
}

void RandomInput::letGoOfButtons(QWidget* driven)
{
    const Qt::MouseButtons held = QTestPrivate::qtestMouseButtons;
    if (held == Qt::NoButton)
        return;
    QWidget* window = QApplication::activeWindow() ? QApplication::activeWindow() : driven;
    note(QStringLiteral("#%1 buttons let go").arg(taken));
    for (const Qt::MouseButton button : {Qt::LeftButton, Qt::RightButton, Qt::MiddleButton}) {
        if (!(held & button))
            continue;
        if (window && window->windowHandle())
            QTest::mouseRelease(window->windowHandle(), button, {},
                                window->mapFromGlobal(QCursor::pos()));
        else
            QTestPrivate::qtestMouseButtons &= ~button;
    }
}

QList<QAction*> printCommands(QWidget& window)
{
    QList<QAction*> commands;
    for (QAction* action : window.findChildren<QAction*>())
        if (isPrintCommand(*action))
            commands << action;
    return commands;
}

// A print or a report of the window, as the user picks it in its menu: the preview or printer
// dialog it opens takes the next steps inside its loop, then is left, or its window is closed
// under it. False when the window prints nothing.
bool RandomInput::runPrintCommand(QWidget& top)
{
    const QList<QAction*> commands = printCommands(top);
    if (commands.isEmpty())
        return false;
    QAction* command = draw.pick(commands);
    note(QStringLiteral("#%1 command \"%2\" (%3) of %4")
             .arg(taken)
             .arg(command->text().remove(u'&'), command->objectName(), describe(top)));
    command->trigger();
    return true;
}

void RandomInput::typeText()
{
    QString text;
    for (int length = draw.between(1, 6); length > 0; --length)
        text += typedCharacters.at(draw.below(int(typedCharacters.size())));
    note(QStringLiteral("#%1 typed \"%2\" into %3")
             .arg(taken)
             .arg(text, keyReceiver() ? describe(*keyReceiver()) : QStringLiteral("nothing")));
    for (const QChar character : text) {
        // A letter of the Portuguese keyboard has its capital's code as its key.
        const Qt::Key key = character.unicode() < 128
                                ? Qt::Key(QTest::asciiToKey(character.toLatin1()))
                                : Qt::Key(character.toUpper().unicode());
        strike(key, {}, QString(character));
    }
}

// A key pressed and released, each to the widget that has the focus at that moment: a press may
// close the widget it went to (Enter in a cell's editor).
void RandomInput::strike(Qt::Key key, Qt::KeyboardModifiers modifiers, const QString& text)
{
    if (QWidget* receiver = keyReceiver())
        QTest::sendKeyEvent(QTest::Press, receiver, key, text, modifiers);
    if (QWidget* receiver = keyReceiver())
        QTest::sendKeyEvent(QTest::Release, receiver, key, text, modifiers);
}

void RandomInput::pressKey()
{
    QWidget* focused = keyReceiver();
    if (!focused) {
        note(QStringLiteral("#%1 key with no window active").arg(taken));
        return;
    }
    const int which = draw.below(100);
    Qt::Key key;
    Qt::KeyboardModifiers modifiers;
    if (which < 80) {
        key = draw.pick(namedKeys);
        if (draw.chance(10))
            modifiers = draw.chance(50) ? Qt::ShiftModifier : Qt::ControlModifier;
    } else {
        key = Qt::Key(Qt::Key_A + draw.below(26));
        modifiers = which < 90 ? Qt::AltModifier : Qt::ControlModifier;
    }
    note(QStringLiteral("#%1 key %2 to %3")
             .arg(taken)
             .arg(QKeySequence(modifiers | key).toString(), describe(*focused)));
    // The text Qt Test gives a key it sends, the letter with Ctrl or Alt too.
    const char ascii = QTest::keyToAscii(key);
    strike(key, modifiers, ascii ? QString(QChar::fromLatin1(ascii)) : QString());
}

void RandomInput::resize(QWidget& top)
{
    const QRect screen = top.screen() ? top.screen()->availableGeometry() : QRect(0, 0, 1366, 768);
    const QSize size(draw.between(1, screen.width()), draw.between(1, screen.height()));
    note(QStringLiteral("#%1 %2 resized to %3x%4")
             .arg(taken)
             .arg(describe(top))
             .arg(size.width())
             .arg(size.height()));
    top.resize(size);
}

// Looks at every pass of whichever event loop runs. Each look is a timer of its own, the next
// one set before the look acts: a timer whose slot runs is not fired again by an event loop the
// slot opens (a menu's), and a new one is.
void RandomInput::watchLoops()
{
    QTimer::singleShot(0, &loopWatch, [this] {
        watchLoops();
        actInsideLoop();
    });
}

// A step's own event loop runs (a print preview's, a menu's): the steps go on in the window it
// runs for, and after a few of them, drawn from the seed, it is closed. Qt's own dialogs are
// refused at once.
void RandomInput::actInsideLoop()
{
    // Only a loop opened by the step under way: the work a step sets off runs events in the loop
    // it was set off in too (a report laid out page by page), and those are no new step's.
    if (actingLevel < 0 || QThread::currentThread()->loopLevel() <= actingLevel)
        return;
    if (letGoOfDrag())
        return;
    QWidget* top = windowOnTop();
    if (!top)
        return;
    if (top != looping) {
        looping = top;
        loopSteps = draw.below(6);
    }
    // However the loops nest, a step ends after a bounded number of steps inside them. Now and
    // then the window under a dialog closes first (by a command of another window, or a timer).
    if (isQtStandardDialog(*top) || loopSteps-- <= 0 || ++stepsInsideLoops > maxStepsInsideLoops) {
        QWidget* under = top->parentWidget() ? top->parentWidget()->window() : nullptr;
        if (under && under->isVisible() && !isQtStandardDialog(*top) && draw.chance(25)) {
            note(QStringLiteral("#%1 %2 closed under %3")
                     .arg(taken)
                     .arg(describe(*under), describe(*top)));
            under->close();
            return;
        }
        note(QStringLiteral("#%1 %2 closed").arg(taken).arg(describe(*top)));
        if (auto* dialog = qobject_cast<QDialog*>(top))
            dialog->reject();
        else
            top->close();
        return;
    }
    actAt(*top);
}

// Every item model a view shows, run under the model tester from the first time it is seen.
void RandomInput::testModels()
{
    for (QWidget* top : QApplication::topLevelWidgets()) {
        for (QAbstractItemView* view : top->findChildren<QAbstractItemView*>()) {
            QAbstractItemModel* model = view->model();
            if (model &&
                !model->findChild<QAbstractItemModelTester*>(QString(), Qt::FindDirectChildrenOnly))
                new QAbstractItemModelTester(
                    model, QAbstractItemModelTester::FailureReportingMode::Warning, model);
        }
    }
}

void RandomInput::onMessage(QtMsgType type, const QMessageLogContext& context, const QString& text)
{
    if (running && type != QtDebugMsg && type != QtInfoMsg && isModelFault(context, text)) {
        running->caught << text;
        running->note(QStringLiteral("    warning: ") + text);
    }
    if (running && running->previousHandler)
        running->previousHandler(type, context, text);
}
