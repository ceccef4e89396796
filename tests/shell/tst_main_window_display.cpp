// What the main window shows: its colours, the background counter and steps, the pictures of
// its commands and the key panels of its status bar.
#include "SqlFixture.h"
#include "SuiteFixture.h"
#include "TestMain.h"
#include "platform/window/WindowRegistry.h"
#include "shell/MainWindow.h"

#include <QAction>
#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QMenuBar>
#include <QStatusBar>
#include <QStyle>
#include <QStyleOptionFrame>
#include <QTest>
#include <QToolBar>
#include <QToolButton>
#include <memory>

namespace tst_main_window_display {

using platform::PromptAnswer;
using shell::LockKey;

namespace {

// Relative path of the settings database inside the fixture's program folder.
const QString settingsFile = QStringLiteral("sistema/atalhos.mdb");

// Every window state the watched window goes through.
class StateRecorder : public QObject {
  public:
    // Filled in event order, one entry for each WindowStateChange.
    QList<Qt::WindowStates> states;

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::WindowStateChange)
            states.append(static_cast<QWidget*>(watched)->windowState());
        // Returning false passes every event on to the window unchanged.
        return false;
    }
};

// Rendering at 16 by 16 lets menu and toolbar pictures be compared pixel by pixel.
QImage pictureOf(const QAction* action)
{
    return action->icon().pixmap(16, 16).toImage();
}

} // namespace

// Each test builds one window from a fresh fixture, and panel() looks up status bar labels by
// number on the current window.
class MainWindowDisplayTest : public QObject {
    Q_OBJECT
  private slots:
    void init();
    void cleanup();
    void styleColourLeavesMenuAndStatusBarsPlain();
    void counterShowsTheWidestPositionWhole();
    void commandShowsOnePictureInMenuAndToolbar_data();
    void commandShowsOnePictureInMenuAndToolbar();
    void backgroundStep_data();
    void backgroundStep();
    void lockKeyPanels_data();
    void lockKeyPanels();
    void lockKeyPanelsFollowTheKeys();
    void insertKeyTogglesItsPanelInEveryWindow();

  private:
    shell::MainWindow& startMainWindow();
    QLabel* panel(int number) const;

    // Holds the folder, registry and prompt the window is built on, so cleanup resets window
    // first.
    std::unique_ptr<SuiteFixture> fixture;
    std::unique_ptr<shell::MainWindow> window;
    shell::MainWindowOptions options;
};

void MainWindowDisplayTest::init()
{
    // No window is registered but those a test adds.
    fixture = std::make_unique<SuiteFixture>(SuiteFixture::Registration());
    QVERIFY(fixture->isValid());
    options = {};
    // An empty endProgram means closing a window does not end the test run.
    options.endProgram = [] {};
    // By default every lock key reads as unknown; the lock key tests replace this before starting
    // the window.
    options.lockKeyState = [](LockKey) { return std::optional<bool>(); };
}

void MainWindowDisplayTest::cleanup()
{
    window.reset();
    // Every queued answer must have been used by the time the window is gone.
    QCOMPARE(fixture->prompt().pending(), 0);
    fixture.reset();
}

shell::MainWindow& MainWindowDisplayTest::startMainWindow()
{
    window = std::make_unique<shell::MainWindow>(fixture->windows(), options);
    window->start();
    return *window;
}

// Gives null when the window has no label with that number.
QLabel* MainWindowDisplayTest::panel(int number) const
{
    return window->findChild<QLabel*>(QStringLiteral("Panel%1").arg(number));
}

void MainWindowDisplayTest::styleColourLeavesMenuAndStatusBarsPlain()
{
    const QColor red(255, 0, 0);
    QVERIFY(
        runSql(fixture->folder().path(settingsFile),
               {QStringLiteral("UPDATE ConfigDiversas SET Num_estilo = 'Person', Cor9 = '255'")}));

    auto& main = startMainWindow();

    QCOMPARE(main.palette().color(QPalette::Window), red);
    // As painted: the top strip's free end in red, the menu bar past its menus and the message
    // panel past its text in the desktop's own colour.
    const QImage shown = main.grab().toImage();
    // Maps a point of a child widget into the window's coordinates before reading that pixel.
    const auto colourAt = [&](const QWidget* widget, QPoint point) {
        return shown.pixelColor(widget->mapTo(&main, point));
    };
    const QWidget* strip = main.findChild<QWidget*>(QStringLiteral("SSTransition1"));
    QCOMPARE(colourAt(strip, QPoint(strip->width() - 3, 3)), red);
    const QWidget* menus = main.menuBar();
    // The menu bar and the message panel are compared with the application palette for their own
    // widgets, not with the window's red palette.
    QCOMPARE(colourAt(menus, QPoint(menus->width() - 3, menus->height() / 2)),
             QApplication::palette(menus).color(QPalette::Window));
    const QWidget* message = panel(1);
    QCOMPARE(colourAt(message, QPoint(message->width() - 6, message->height() / 2)),
             QApplication::palette(main.statusBar()).color(QPalette::Window));
}

void MainWindowDisplayTest::counterShowsTheWidestPositionWhole()
{
    // From position 1 one click down wraps to 10, which gives the widest text "10 / 10".
    QVERIFY(runSql(fixture->folder().path(settingsFile),
                   {QStringLiteral("UPDATE ConfigDiversas SET PanoFundo = 1")}));
    startMainWindow();
    QTest::mouseClick(window->findChild<QWidget*>(QStringLiteral("UpDown1"))
                          ->findChild<QToolButton*>(QStringLiteral("down")),
                      Qt::LeftButton);

    auto* counter = window->findChild<QLineEdit*>(QStringLiteral("Text1"));
    QCOMPARE(counter->text(), QStringLiteral("10 / 10"));
    // Where the box's style lets the text stand, less the 2 pixels a line edit keeps each side.
    QStyleOptionFrame frame;
    // Building the option as QLineEdit does (initFrom, then the default frame width) makes the
    // style return the same contents rect the box uses.
    frame.initFrom(counter);
    frame.lineWidth = counter->style()->pixelMetric(QStyle::PM_DefaultFrameWidth, &frame, counter);
    // The text's advance must fit inside the contents rect less the text margins and 2 pixels on
    // each side.
    const QRect textArea = counter->style()
                               ->subElementRect(QStyle::SE_LineEditContents, &frame, counter)
                               .marginsRemoved(counter->textMargins())
                               .adjusted(2, 0, -2, 0);
    const QFontMetrics metrics(counter->font());
    QVERIFY2(textArea.width() >= metrics.horizontalAdvance(counter->text()),
             qPrintable(QStringLiteral("%1 < %2")
                            .arg(textArea.width())
                            .arg(metrics.horizontalAdvance(counter->text()))));
    QVERIFY(textArea.height() >= metrics.height());
    // The box is also at least as tall as the up-down buttons.
    QVERIFY(counter->height() >= window->findChild<QWidget*>(QStringLiteral("UpDown1"))->height());
}

// Each row names a menu item and the toolbar button for the same command.
void MainWindowDisplayTest::commandShowsOnePictureInMenuAndToolbar_data()
{
    QTest::addColumn<QString>("menuItem");
    QTest::addColumn<QString>("toolbar");
    QTest::addColumn<QString>("button");
    QTest::newRow("documents") << "mnuDemonstrat"
                               << "Toolbar1"
                               << "morvik";
    QTest::newRow("contracts") << "mnuvadrel"
                               << "Toolbar1"
                               << "vadrel";
    QTest::newRow("measurements") << "mnumed"
                                  << "Toolbar1"
                                  << "Medicoesdeobras";
    QTest::newRow("site diary") << "mnudo"
                                << "Toolbar1"
                                << "diario";
    QTest::newRow("programming") << "mnuprogram"
                                 << "Toolbar1"
                                 << "programa";
    QTest::newRow("settings") << "mnuconfig"
                              << "Toolbar4"
                              << "config";
    QTest::newRow("register") << "mnuforn"
                              << "Toolbar4"
                              << "mnufornec";
    QTest::newRow("calculator") << "mnucalc"
                                << "Toolbar4"
                                << "mnucalc";
}

void MainWindowDisplayTest::commandShowsOnePictureInMenuAndToolbar()
{
    QFETCH(QString, menuItem);
    QFETCH(QString, toolbar);
    QFETCH(QString, button);
    startMainWindow();

    const QImage inMenu = pictureOf(window->menuBar()->findChild<QAction*>(menuItem));
    QVERIFY(!inMenu.isNull());
    // Both actions must render to the same 16 by 16 image.
    QCOMPARE(pictureOf(window->findChild<QToolBar*>(toolbar)->findChild<QAction*>(button)), inMenu);
}

void MainWindowDisplayTest::backgroundStep_data()
{
    QTest::addColumn<int>("stored");
    QTest::addColumn<bool>("up");
    QTest::addColumn<int>("expected");
    // Going up from 4 gives 5; going down from 1 wraps to 10, the position of the picture file.
    QTest::newRow("up") << 4 << true << 5;
    QTest::newRow("down to the picture file") << 1 << false << 10;
}

// The step redraws the window without ever minimising it, and the position is stored as a
// whole number.
void MainWindowDisplayTest::backgroundStep()
{
    QFETCH(int, stored);
    QFETCH(bool, up);
    QFETCH(int, expected);
    const QString settings = fixture->folder().path(settingsFile);
    QVERIFY(
        runSql(settings, {QStringLiteral("UPDATE ConfigDiversas SET PanoFundo = %1").arg(stored)}));
    auto& main = startMainWindow();
    // Installed after start, so only the state changes from the click onward are recorded.
    StateRecorder recorder;
    main.installEventFilter(&recorder);

    QTest::mouseClick(
        main.findChild<QWidget*>(QStringLiteral("UpDown1"))
            ->findChild<QToolButton*>(up ? QStringLiteral("up") : QStringLiteral("down")),
        Qt::LeftButton);

    QCOMPARE(main.backgroundIndex(), expected);
    for (const Qt::WindowStates state : recorder.states)
        QVERIFY(!state.testFlag(Qt::WindowMinimized));
    QVERIFY(main.isVisible());
    QVERIFY(!main.isMinimized());
    // After the step the window is still maximised.
    QVERIFY(main.isMaximized());
    // Closing asks for confirmation, and Yes lets the close write the position back.
    fixture->prompt().answer(PromptAnswer::Yes);
    main.close();
    // typeof gives SQLite's storage class, so "integer" means the position was not written as text
    // or real.
    QCOMPARE(querySingle(settings, QStringLiteral("SELECT typeof(PanoFundo) FROM ConfigDiversas"))
                 .toString(),
             QStringLiteral("integer"));
    QCOMPARE(querySingle(settings, QStringLiteral("SELECT PanoFundo FROM ConfigDiversas")).toInt(),
             expected);
}

void MainWindowDisplayTest::lockKeyPanels_data()
{
    // The reader below turns -1 into an empty optional and turns 0 and 1 into false and true.
    QTest::addColumn<int>("caps"); // -1: the windowing system does not tell
    QTest::addColumn<int>("num");
    QTest::newRow("unknown") << -1 << -1;
    QTest::newRow("both off") << 0 << 0;
    QTest::newRow("caps on") << 1 << 0;
    QTest::newRow("num on") << 0 << 1;
    QTest::newRow("both on") << 1 << 1;
}

// A panel reads normally while its lock is on, and is dimmed while it is off or unknown.
void MainWindowDisplayTest::lockKeyPanels()
{
    QFETCH(int, caps);
    QFETCH(int, num);
    // Captures the row's values by copy, and each call answers for the key it is asked about.
    options.lockKeyState = [caps, num](LockKey key) {
        const int state = key == LockKey::CapsLock ? caps : num;
        return state < 0 ? std::optional<bool>() : std::optional<bool>(state == 1);
    };

    startMainWindow();

    QCOMPARE(panel(5)->text(), QStringLiteral("CAPS"));
    QCOMPARE(panel(6)->text(), QStringLiteral("NUM"));
    // An enabled panel reads normally; off and unknown both leave it disabled.
    QCOMPARE(panel(5)->isEnabled(), caps == 1);
    QCOMPARE(panel(6)->isEnabled(), num == 1);
}

void MainWindowDisplayTest::lockKeyPanelsFollowTheKeys()
{
    // The window keeps asking after this test's body ends, until cleanup closes it.
    auto keys = std::make_shared<std::pair<bool, bool>>(false, false);
    // The shared pointer keeps the flags alive for the window's later calls after this test's
    // locals are gone.
    options.lockKeyState = [keys](LockKey key) {
        return std::optional<bool>(key == LockKey::CapsLock ? keys->first : keys->second);
    };
    auto& main = startMainWindow();
    QVERIFY(!panel(5)->isEnabled());

    // The reader's answer changes before the key press, and the press is what makes the window
    // update panel 5.
    keys->first = true;
    QTest::keyClick(main.windowHandle(), Qt::Key_CapsLock);
    QVERIFY(panel(5)->isEnabled());
    // Caps Lock leaves the NUM panel as it was.
    QVERIFY(!panel(6)->isEnabled());

    keys->second = true;
    QTest::keyClick(main.windowHandle(), Qt::Key_NumLock);
    QVERIFY(panel(6)->isEnabled());
}

void MainWindowDisplayTest::insertKeyTogglesItsPanelInEveryWindow()
{
    // Registers a line edit under "medicao", so Insert can be pressed in a second window that also
    // takes typed text.
    fixture->windows().add(QStringLiteral("medicao"), [] { return new QLineEdit; });
    auto& main = startMainWindow();
    QCOMPARE(panel(4)->text(), QStringLiteral("INS"));
    QVERIFY(!panel(4)->isEnabled());

    QTest::keyClick(main.windowHandle(), Qt::Key_Insert);
    QVERIFY(panel(4)->isEnabled());

    fixture->windows().show(QStringLiteral("medicao"));
    auto* module = fixture->windows().loaded<QLineEdit>(QStringLiteral("medicao"));
    QVERIFY(module);
    QVERIFY(module->windowHandle());
    // Insert in the module window turns off the same panel, so all windows share one insert state.
    QTest::keyClick(module->windowHandle(), Qt::Key_Insert);
    QVERIFY(!panel(4)->isEnabled());
    // A plain key still reaches the module as text and leaves the INS panel unchanged.
    QTest::keyClick(module->windowHandle(), Qt::Key_A);
    QCOMPARE(module->text(), QStringLiteral("a"));
    QVERIFY(!panel(4)->isEnabled());
}

} // namespace tst_main_window_display

SERVENTA_TEST_WIDGETS_MAIN(tst_main_window_display, MainWindowDisplayTest)
#include "tst_main_window_display.moc"
