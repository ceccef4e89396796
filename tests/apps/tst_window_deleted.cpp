#include "ProgramsOnFiles.h"
#include "RandomInput.h"
#include "SmallRunFiles.h"
#include "TestMain.h"
#include "platform/grid/DataGrid.h"
#include "platform/window/WindowRegistry.h"
#include "platform/window/WorkProgress.h"

#include <QAbstractSpinBox>
#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QPointer>
#include <QTableView>
#include <QTest>
#include <QTextEdit>
#include <QTimer>
#include <QWindow>

namespace tst_window_deleted {

namespace {

// How the window is in use when it goes.
enum class Use { Focus, Editor, ContextMenu, MenuOver };

// How it goes: deleted at once, unasked, or closed as the user closes it, deleted in its turn.
enum class End { Deleted, Closed };

struct Case {
    Use use;
    End end;
};

// The ways a window goes with a place of it in use: deleted unasked while shown, with the focus
// or an editor in it; closed under a menu, the focus left in it as a menu leaves it until the
// window is deleted; a box's edit ended by a close.
const QList<Case> sectionCases = {{Use::Focus, End::Deleted},
                                  {Use::Editor, End::Deleted},
                                  {Use::Editor, End::Closed},
                                  {Use::ContextMenu, End::Deleted},
                                  {Use::MenuOver, End::Closed}};
const QList<Case> boxCases = {
    {Use::Focus, End::Deleted}, {Use::ContextMenu, End::Closed}, {Use::MenuOver, End::Closed}};

const char* nameOf(Use use)
{
    switch (use) {
    case Use::Focus:
        return "the focus in it";
    case Use::Editor:
        return "a cell editor open";
    case Use::ContextMenu:
        return "its context menu open";
    case Use::MenuOver:
        return "a menu of the window open over it";
    }
    return "";
}

bool isBox(const QWidget& widget)
{
    return qobject_cast<const QLineEdit*>(&widget) || qobject_cast<const QComboBox*>(&widget) ||
           qobject_cast<const QAbstractSpinBox*>(&widget) ||
           qobject_cast<const QPlainTextEdit*>(&widget) || qobject_cast<const QTextEdit*>(&widget);
}

// A part of another control that takes the focus for it: a combo's or spin box's own line edit,
// a grid's cell editor.
bool isPartOfAnother(const QWidget& widget, const QWidget& window)
{
    for (const QWidget* above = widget.parentWidget(); above && above != &window;
         above = above->parentWidget())
        if (isBox(*above) || qobject_cast<const QTableView*>(above))
            return true;
    return false;
}

bool canTakeFocus(const QWidget& widget)
{
    return widget.isVisible() && widget.isEnabled() && widget.focusPolicy() != Qt::NoFocus;
}

// Where the focus can be in a window, in the order its controls were made: each section of each
// of its grids, then each of its boxes; else the window itself.
QList<QWidget*> focusPlaces(QWidget& window)
{
    QList<QWidget*> places;
    for (const auto* grid : window.findChildren<platform::grid::DataGrid*>())
        for (QTableView* section : grid->findChildren<QTableView*>())
            if (canTakeFocus(*section))
                places << section;
    for (QWidget* widget : window.findChildren<QWidget*>())
        if (isBox(*widget) && canTakeFocus(*widget) && !isPartOfAnother(*widget, window))
            places << widget;
    // A window without either (a calendar, a dialog of buttons) goes with the focus in itself.
    if (places.isEmpty())
        places << &window;
    return places;
}

QString describe(const QWidget& place)
{
    const QWidget* named = &place;
    while (named->objectName().isEmpty() && named->parentWidget())
        named = named->parentWidget();
    return QStringLiteral("%1 %2").arg(QString::fromLatin1(place.metaObject()->className()),
                                       named->objectName());
}

// The section's first cell, its current one, with its editor open when it has one.
void openEditor(QTableView& section)
{
    const QModelIndex first = section.model()->index(0, 0);
    if (!first.isValid())
        return;
    section.setCurrentIndex(first);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_F2);
}

// The context menu asked for as a user asks it, by a right click through the window system (the
// grids show theirs on the button's press, boxes on the context menu event that follows), at the
// current cell of a section or the middle of a box. A menu that runs its own event loop has the
// window end under it; one shown and left open stays over the window as it goes.
void askContextMenu(QWidget& place, const std::function<void()>& endWindow)
{
    QWidget* area = &place;
    QPoint at(place.width() / 2, place.height() / 2);
    if (auto* section = qobject_cast<QTableView*>(&place)) {
        area = section->viewport();
        const QRect cell = section->visualRect(section->currentIndex());
        at = cell.isValid() ? cell.center() : area->rect().center();
    }
    QWidget& window = *place.window();
    QTimer::singleShot(0, area, endWindow);
    QTest::mouseClick(window.windowHandle(), Qt::RightButton, {}, area->mapTo(&window, at));
}

// A menu of the window (the first of its menu bar, or one of its own over the control) open over
// the control, the focus left in it as a menu leaves it, and the window ended under the menu.
void openMenuOver(QWidget& place, const std::function<void()>& endWindow)
{
    QMenu* menu = nullptr;
    if (const auto* bar = place.window()->findChild<QMenuBar*>())
        for (QAction* action : bar->actions())
            if (!menu && action->menu() && action->isEnabled())
                menu = action->menu();
    if (!menu) {
        menu = new QMenu(&place);
        menu->addAction(QStringLiteral("Fechar"));
    }
    QTimer::singleShot(0, menu, endWindow);
    menu->exec(place.mapToGlobal(place.rect().center()));
}

} // namespace

// Every registry window of the suite and of the diary, on small files of its kinds, deleted
// unasked (as the program's end deletes the windows still open) or closed as a user closes it,
// while the focus is in each of its grids' sections and boxes, while a grid's cell editor is
// open, while the control's context menu is over it and while a menu of the window is (closed
// under a menu, the window keeps the focus until it is deleted): nothing the window's parts reach
// as they go has gone before them. Under the sanitizers a freed object reached fails the run.
class WindowDeletedTest : public QObject {
    Q_OBJECT
  private slots:
    void initTestCase();
    void windowDeletedWhileInUse_data();
    void windowDeletedWhileInUse();

  private:
    template <typename Program> void deleteInUse(Program& program, const QString& window);
};

void WindowDeletedTest::initTestCase()
{
    platform::setProgressDelay(std::chrono::milliseconds(0));
}

void WindowDeletedTest::windowDeletedWhileInUse_data()
{
    addWindowRows({QStringLiteral("suite ") + mainWindow, QStringLiteral("diary ") + mainWindow,
                   QStringLiteral("diary ") + diaryPage});
}

void WindowDeletedTest::windowDeletedWhileInUse()
{
    QFETCH(QString, program);
    QFETCH(QString, window);
    if (program == QLatin1String("suite")) {
        SuiteRun suite(smallSuiteFiles());
        QVERIFY(suite.isValid());
        suite.prompt().improvise(ScriptedPrompt::okToEveryMessage);
        deleteInUse(suite, window);
        suite.prompt().improvise({});
    } else {
        DiaryRun diary(smallDiaryFiles());
        QVERIFY(diary.isValid());
        diary.prompt().improvise(ScriptedPrompt::okToEveryMessage);
        deleteInUse(diary, window);
        diary.prompt().improvise({});
    }
}

template <typename Program>
void WindowDeletedTest::deleteInUse(Program& program, const QString& window)
{
    QWidget* first = program.show(window);
    QVERIFY2(first, qPrintable(window));
    QList<bool> isSection;
    for (const QWidget* place : focusPlaces(*first->window()))
        isSection << bool(qobject_cast<const QTableView*>(place));
    const qsizetype placeCount = isSection.size();
    int deletions = 0;
    for (qsizetype place = 0; place < placeCount; ++place) {
        for (const auto& [use, end] : isSection[place] ? sectionCases : boxCases) {
            QWidget* shown = program.show(window);
            QVERIFY2(shown, qPrintable(window));
            QPointer<QWidget> going = shown->window();
            going->activateWindow();
            QVERIFY(QTest::qWaitForWindowActive(going));
            const QList<QWidget*> places = focusPlaces(*going);
            QCOMPARE(places.size(), placeCount);
            QWidget& in = *places[place];
            const QString what =
                QStringLiteral("%1 %2 with %3: %4")
                    .arg(window,
                         end == End::Deleted ? QStringLiteral("deleted") : QStringLiteral("closed"),
                         nameOf(use), describe(in));
            in.setFocus(Qt::OtherFocusReason);
            const auto endWindow = [&going, closing = end == End::Closed] {
                if (!going)
                    return;
                if (closing)
                    going->close();
                else
                    platform::WindowRegistry::deleteUnasked(going);
            };
            if (use == Use::Editor)
                openEditor(*qobject_cast<QTableView*>(&in));
            if (use == Use::ContextMenu)
                askContextMenu(in, endWindow);
            else if (use == Use::MenuOver)
                openMenuOver(in, endWindow);
            else
                endWindow();
            settleEvents();
            // A window that stays open when asked to close (its edit refused) goes unasked.
            platform::WindowRegistry::deleteUnasked(going);
            settleEvents();
            QVERIFY2(!going, qPrintable(what));
            ++deletions;
        }
    }
    qInfo("%s: %d deletions at %lld places", qPrintable(window), deletions,
          static_cast<long long>(placeCount));
}

} // namespace tst_window_deleted

SERVENTA_TEST_WIDGETS_MAIN(tst_window_deleted, WindowDeletedTest)
#include "tst_window_deleted.moc"
