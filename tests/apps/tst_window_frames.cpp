#include "DiaryFixture.h"
#include "SuiteFixture.h"
#include "TestMain.h"
#include "UserInput.h"
#include "WindowBeside.h"
#include "apps/serventa/SuiteWindows.h"
#include "diary/DiaryMainWindow.h"
#include "platform/window/Twips.h"
#include "programming/ProgrammingWindows.h"
#include "shell/MainWindow.h"
#include "shell/WindowKinds.h"

#include <QAction>
#include <QApplication>
#include <QElapsedTimer>
#include <QGuiApplication>
#include <QHash>
#include <QImage>
#include <QPixmap>
#include <QPointer>
#include <QPushButton>
#include <QScreen>
#include <QTableView>
#include <QTest>
#include <QWindow>
#include <memory>

namespace tst_window_frames {

namespace {

// The window's frame once the window manager has framed it and it stopped moving (a window
// may correct its place once it knows its frame, later on a busy machine, so the frame must hold
// for ten looks); an empty rectangle when it never was framed.
QRect settledFrame(QWidget& window)
{
    if (!QTest::qWaitForWindowExposed(&window))
        return {};
    const QPointer<QWindow> handle = window.windowHandle();
    QElapsedTimer waited;
    waited.start();
    QRect last;
    int steadyFor = 0;
    while (waited.elapsed() < 10000) {
        QTest::qWait(20);
        if (!handle)
            return {};
        const QRect frame = handle->frameGeometry();
        const bool framed = frame.top() < handle->geometry().top();
        steadyFor = framed && frame == last ? steadyFor + 1 : 0;
        last = frame;
        if (steadyFor == 10)
            return frame;
    }
    return {};
}

// The columns of the window's title bar, as the screen shows it, where something is drawn on the
// bar's background (the title's letters, the buttons): a column's pixel counts where it differs
// from the colour most pixels of its row show.
int inkColumnsOfTitleBar(QWidget& window)
{
    const QRect frame = settledFrame(window);
    const int bar = window.windowHandle()->frameMargins().top();
    if (frame.isEmpty() || bar <= 0)
        return -1;
    const QImage title = window.screen()
                             ->grabWindow(0, frame.x(), frame.y(), frame.width(), bar)
                             .toImage()
                             .convertToFormat(QImage::Format_RGB32);
    QList<bool> inked(title.width(), false);
    for (int y = 0; y < title.height(); ++y) {
        QHash<QRgb, int> counts;
        for (int x = 0; x < title.width(); ++x)
            ++counts[title.pixel(x, y)];
        QRgb background = 0;
        int most = 0;
        for (auto count = counts.cbegin(); count != counts.cend(); ++count)
            if (count.value() > most)
                std::tie(background, most) = std::pair{count.key(), count.value()};
        for (int x = 0; x < title.width(); ++x)
            inked[x] = inked[x] || title.pixel(x, y) != background;
    }
    return int(inked.count(true));
}

// The window's frame once it has come to `topLeft` and settled there, as settledFrame() waits
// for it: a window placed on another once it knows its frame moves there after the window
// manager has framed it, later on a busy machine. Where it stood when the wait ended, when it
// never came there.
QRect frameSettledAt(QWidget& window, QPoint topLeft)
{
    QElapsedTimer waited;
    waited.start();
    QRect frame = settledFrame(window);
    while (frame.topLeft() != topLeft && !frame.isEmpty() && waited.elapsed() < 10000)
        frame = settledFrame(window);
    return frame;
}

// "kind: frame (x,y w×h) outside the work area" for a window whose frame, title bar included,
// is not inside its screen's work area.
QString misplacement(QWidget& window, const QString& kind)
{
    const QRect frame = settledFrame(window);
    if (frame.isEmpty())
        return kind + QStringLiteral(": never framed by the window manager, or closed");
    const QRect workArea = window.screen()->availableGeometry();
    if (workArea.contains(frame))
        return {};
    return QStringLiteral("%1: frame %2,%3 %4x%5 outside the work area %6,%7 %8x%9")
        .arg(kind)
        .arg(frame.x())
        .arg(frame.y())
        .arg(frame.width())
        .arg(frame.height())
        .arg(workArea.x())
        .arg(workArea.y())
        .arg(workArea.width())
        .arg(workArea.height());
}

QStringList misplacedOfEveryKind(platform::WindowRegistry& windows, QStringList& covered)
{
    QStringList misplaced;
    for (const QString& kind : windows.kinds()) {
        windows.show(kind);
        QWidget* window = windows.loaded(kind);
        if (!window || !window->isVisible())
            continue;
        covered << kind;
        misplaced << misplacement(*window, kind);
        windows.close(kind);
    }
    misplaced.removeAll(QString());
    return misplaced;
}

} // namespace

// Every window of the suite and of the diary, shown under a window manager (CTest runs this test
// on X displays of 1366x768 and of 1920x1080 with openbox), has its whole frame, title bar
// included, inside the screen's work area: the user can always move it and reach its close box.
class WindowFramesTest : public QObject {
    Q_OBJECT
  private slots:
    void theScreenIsTheOneAskedFor();
    void suiteWindowsFramesAreOnTheScreen();
    void diaryWindowsFramesAreOnTheScreen();
    void windowsLoadCentred_data();
    void windowsLoadCentred();
    void flowchartOpensLevelWithItsSheet();
    void helpOpensOnItsCaller_data();
    void helpOpensOnItsCaller();
    void datePickerOpensBesideItsButton_data();
    void datePickerOpensBesideItsButton();
    void diaryStartsAgainAsItClosed();

  private:
    std::unique_ptr<SuiteFixture> suiteFixture();
};

std::unique_ptr<SuiteFixture> WindowFramesTest::suiteFixture()
{
    return std::make_unique<SuiteFixture>(serventa::registerSuiteWindows);
}

void WindowFramesTest::theScreenIsTheOneAskedFor()
{
    QCOMPARE(QGuiApplication::platformName(), QStringLiteral("xcb"));
    const QSize screen = QGuiApplication::primaryScreen()->size();
    QCOMPARE(QStringLiteral("%1x%2").arg(screen.width()).arg(screen.height()),
             QString::fromLatin1(qgetenv("WINDOW_FRAMES_SCREEN")));
}

void WindowFramesTest::suiteWindowsFramesAreOnTheScreen()
{
    std::unique_ptr<shell::MainWindow> main;
    SuiteFixture fixture(serventa::registerSuiteWindows, [&main] { return main->styleSettings(); });
    QVERIFY(fixture.isValid());
    fixture.suite().mainWindow = [&main] { return main.get(); };
    shell::MainWindowOptions options;
    options.endProgram = [] {};
    main = std::make_unique<shell::MainWindow>(fixture.windows(), options);
    main->start();
    QStringList covered{QStringLiteral("frmMain")};
    QStringList misplaced{misplacement(*main, covered[0])};
    misplaced.removeAll(QString());
    misplaced << misplacedOfEveryKind(fixture.windows(), covered);
    QVERIFY2(covered.size() > 20, qPrintable(covered.join(QLatin1Char(' '))));
    QVERIFY2(misplaced.isEmpty(), qPrintable(misplaced.join(QLatin1Char('\n'))));
    fixture.windows().closeAll();
    main.reset();
    QCOMPARE(fixture.prompt().pending(), 0);
}

void WindowFramesTest::diaryWindowsFramesAreOnTheScreen()
{
    DiaryFixture diary;
    QVERIFY(diary.isValid());
    diary.start();
    diary::DiaryMainWindow* main = diary.program().mainWindow();
    QVERIFY(main);
    QStringList misplaced{misplacement(*main, QStringLiteral("frmMain"))};
    misplaced.removeAll(QString());
    QStringList covered;
    misplaced << misplacedOfEveryKind(diary.program().windows(), covered);
    QVERIFY2(misplaced.isEmpty(), qPrintable(misplaced.join(QLatin1Char('\n'))));
    QCOMPARE(diary.prompt().pending(), 0);
}

void WindowFramesTest::windowsLoadCentred_data()
{
    QTest::addColumn<QString>("kind");
    QTest::newRow("client register") << shell::kinds::Register;
    QTest::newRow("contracts") << shell::kinds::Contracts;
    QTest::newRow("control sheet") << shell::kinds::MeasurementControl;
    QTest::newRow("programming sheet") << shell::kinds::Programming;
}

// A window centred as it loads is centred by its frame at the size it shows with, its frame's
// top 50 twips below the work area's top.
void WindowFramesTest::windowsLoadCentred()
{
    QFETCH(QString, kind);
    const std::unique_ptr<SuiteFixture> fixture = suiteFixture();
    QVERIFY(fixture->isValid());
    fixture->windows().show(kind);
    QWidget* window = fixture->windows().loaded(kind);
    QVERIFY(window);
    const QRect frame = settledFrame(*window);
    QVERIFY(!frame.isEmpty());
    const QRect workArea = window->screen()->availableGeometry();
    const int left = frame.left() - workArea.left();
    const int right = workArea.right() - frame.right();
    QVERIFY2(qAbs(left - right) <= 1,
             qPrintable(QStringLiteral("%1 left, %2 right").arg(left).arg(right)));
    QCOMPARE(frame.top() - workArea.top(), 50 / platform::twipsPerPixel);
    fixture->windows().closeAll();
    QCOMPARE(fixture->prompt().pending(), 0);
}

// "Fluxograma" of the programming sheet's menu opens with its title bar level with the sheet's.
void WindowFramesTest::flowchartOpensLevelWithItsSheet()
{
    const std::unique_ptr<SuiteFixture> fixture = suiteFixture();
    QVERIFY(fixture->isValid());
    fixture->windows().show(shell::kinds::Programming);
    QWidget* sheet = fixture->windows().loaded(shell::kinds::Programming);
    QVERIFY(sheet);
    const QRect sheetFrame = settledFrame(*sheet);
    QVERIFY(!sheetFrame.isEmpty());
    sheet->findChild<QAction*>(QStringLiteral("flugr"))->trigger();
    QWidget* flowchart = fixture->windows().loaded(programming::flowchartKind);
    QVERIFY(flowchart);
    const QString misplaced = misplacement(*flowchart, programming::flowchartKind);
    QVERIFY2(misplaced.isEmpty(), qPrintable(misplaced));
    QCOMPARE(flowchart->windowHandle()->frameGeometry().top(), sheetFrame.top());
    fixture->windows().closeAll();
    QCOMPARE(fixture->prompt().pending(), 0);
}

void WindowFramesTest::helpOpensOnItsCaller_data()
{
    QTest::addColumn<QString>("kind");
    QTest::addColumn<QString>("grid"); // the grid the user clicks before F1; none: the window's
                                       // own focus
    QTest::newRow("exchange grid") << shell::kinds::Exchange << QStringLiteral("DBGrid1");
    QTest::newRow("contracts") << shell::kinds::Contracts << QString();
}

// F1 opens the modules' help with its frame, title bar included, on the frame of the window
// that asked for it.
void WindowFramesTest::helpOpensOnItsCaller()
{
    QFETCH(QString, kind);
    QFETCH(QString, grid);
    const std::unique_ptr<SuiteFixture> fixture = suiteFixture();
    QVERIFY(fixture->isValid());
    fixture->windows().show(kind);
    QWidget* caller = fixture->windows().loaded(kind);
    QVERIFY(caller);
    const QRect callerFrame = settledFrame(*caller);
    QVERIFY(!callerFrame.isEmpty());
    QVERIFY(QTest::qWaitForWindowActive(caller));
    if (!grid.isEmpty()) {
        auto* rows = caller->findChild<QWidget*>(grid)->findChild<QTableView*>();
        QVERIFY(rows);
        QVERIFY(clickToFocus(*rows));
    }
    QVERIFY(QApplication::focusWidget());
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_F1);
    QWidget* help = fixture->windows().loaded(shell::kinds::ModulesHelp);
    QVERIFY(help);
    QCOMPARE(frameSettledAt(*help, callerFrame.topLeft()).topLeft(), callerFrame.topLeft());
    const QString misplaced = misplacement(*help, shell::kinds::ModulesHelp);
    QVERIFY2(misplaced.isEmpty(), qPrintable(misplaced));
    fixture->windows().closeAll();
    QCOMPARE(fixture->prompt().pending(), 0);
}

void WindowFramesTest::datePickerOpensBesideItsButton_data()
{
    QTest::addColumn<QString>("kind");
    QTest::addColumn<QString>("picker");
    QTest::addColumn<QString>("file"); // the new file the sheet's "Novo" makes, for its date
    QTest::newRow("programming sheet") << shell::kinds::Programming << "Calenda"
                                       << "Programações/datas.prg";
    QTest::newRow("control sheet") << shell::kinds::MeasurementControl << "Calenda3"
                                   << "ControleMedições/datas.mdb";
}

// The "..." button beside a sheet's date opens the date picker beside itself, its frame, title
// bar included, on the screen: the user finds the calendar where the date goes.
void WindowFramesTest::datePickerOpensBesideItsButton()
{
    QFETCH(QString, kind);
    QFETCH(QString, picker);
    QFETCH(QString, file);
    const std::unique_ptr<SuiteFixture> fixture = suiteFixture();
    QVERIFY(fixture->isValid());
    fixture->windows().show(kind);
    QWidget* sheet = fixture->windows().loaded(kind);
    QVERIFY(sheet);
    QVERIFY(!settledFrame(*sheet).isEmpty());
    fixture->prompt().answer(platform::PromptAnswer::Ok);
    fixture->prompt().answerFile(fixture->folder().path(file));
    sheet->findChild<QAction*>(QStringLiteral("mnunovo"))->trigger();
    auto* dateButton = sheet->findChild<QPushButton*>(QStringLiteral("SSCommand1"));
    QVERIFY(dateButton && dateButton->isEnabled());
    QCOMPARE(dateButton->text(), QStringLiteral("..."));
    QTest::mouseClick(dateButton, Qt::LeftButton);
    QWidget* calendar = fixture->windows().loaded(picker);
    QVERIFY(calendar);
    const QString misplaced = misplacement(*calendar, picker);
    QVERIFY2(misplaced.isEmpty(), qPrintable(misplaced));
    const QString notBeside = besideFault(*calendar, *dateButton);
    QVERIFY2(notBeside.isEmpty(), qPrintable(notBeside));
    // Its title whole in the window manager's own title bar: a wider window's bar draws no more
    // of it, only more of the bar's background.
    const int asShown = inkColumnsOfTitleBar(*calendar);
    calendar->setFixedWidth(calendar->width() + 64);
    const int wider = inkColumnsOfTitleBar(*calendar);
    QVERIFY(wider > 0);
    QCOMPARE(asShown, wider);
    fixture->windows().closeAll();
    QCOMPARE(fixture->prompt().pending(), 0);
}

// Zefira closed and started again shows its main window as it was, frame for frame.
void WindowFramesTest::diaryStartsAgainAsItClosed()
{
    DiaryFixture diary;
    QVERIFY(diary.isValid());
    diary.start();
    QVERIFY(diary.program().mainWindow());
    const QRect first = settledFrame(*diary.program().mainWindow());
    QVERIFY(!first.isEmpty());
    QVERIFY(diary.program().mainWindow()->close());
    diary.restart();
    QVERIFY(diary.program().mainWindow());
    QCOMPARE(settledFrame(*diary.program().mainWindow()), first);
    QCOMPARE(diary.prompt().pending(), 0);
}

} // namespace tst_window_frames

SERVENTA_TEST_WIDGETS_MAIN(tst_window_frames, WindowFramesTest)
#include "tst_window_frames.moc"
