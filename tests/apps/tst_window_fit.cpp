#include "ContractsWindowFixture.h"
#include "DiaryFixture.h"
#include "MeasurementSheetFixture.h"
#include "SheetSamples.h"
#include "SuiteFixture.h"
#include "TestMain.h"
#include "WindowFit.h"
#include "apps/serventa/SuiteWindows.h"
#include "contracts/ContractsWindow.h"
#include "diary/DiaryMainWindow.h"
#include "diary/DiaryPageWindow.h"
#include "diary/PasswordWindows.h"
#include "measurement/MeasurementSheet.h"
#include "shell/MainWindow.h"
#include "shell/WindowKinds.h"

#include <QGuiApplication>
#include <QScreen>
#include <QScrollBar>
#include <QTableView>
#include <QTest>
#include <memory>

namespace tst_window_fit {

namespace {

QStringList cutsOfEveryKind(platform::WindowRegistry& windows, QStringList& covered)
{
    QStringList cuts;
    for (const QString& kind : windows.kinds()) {
        windows.show(kind);
        if (QWidget* window = windows.loaded(kind)) {
            covered << kind;
            cuts << cutsOf(*window, kind);
        }
    }
    return cuts;
}

// The grids of a window that must scroll sideways to show their last column.
QStringList columnsOutOfView(const QWidget& window, const QString& name)
{
    QStringList cuts;
    for (const QTableView* view : window.findChildren<QTableView*>())
        if (view->isVisible() && view->horizontalScrollBar()->maximum() > 0)
            cuts << QStringLiteral("%1: %2 shows its last column only when scrolled")
                        .arg(name, view->parentWidget()->objectName());
    return cuts;
}

} // namespace

// Every window of the suite and of the diary, at its default size on the screen the test runs
// on (CTest runs it on a 1366x768 and on a 1920x1080 screen), shows every text of its labels,
// buttons, headings, tabs and status bars whole.
class WindowFitTest : public QObject {
    Q_OBJECT
  private slots:
    void theScreenIsTheOneAskedFor();
    void suiteWindowsShowEveryTextWhole();
    void diaryWindowsShowEveryTextWhole();
    void suiteWindowsShrunkShowEveryTextWhole();
    void contractWindowsWithDataShowEveryTextWhole();
    void sheetWindowsWithAFileShowEveryTextWhole_data();
    void sheetWindowsWithAFileShowEveryTextWhole();
};

void WindowFitTest::theScreenIsTheOneAskedFor()
{
    const QByteArray asked = qgetenv("WINDOW_FIT_SCREEN");
    if (asked.isEmpty())
        QSKIP("run on the offscreen platform's own screen");
    const QSize screen = QGuiApplication::primaryScreen()->size();
    QCOMPARE(QStringLiteral("%1x%2").arg(screen.width()).arg(screen.height()),
             QString::fromLatin1(asked));
}

void WindowFitTest::suiteWindowsShowEveryTextWhole()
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
    QStringList cuts = cutsOf(*main, QStringLiteral("frmMain"));
    cuts << cutsOfEveryKind(fixture.windows(), covered);
    verifyNothingCut(covered, cuts);
    if (QTest::currentTestFailed())
        return;
    fixture.windows().closeAll();
    main.reset();
    QCOMPARE(fixture.prompt().pending(), 0);
}

void WindowFitTest::diaryWindowsShowEveryTextWhole()
{
    DiaryFixture diary;
    QVERIFY(diary.isValid());
    diary.start();
    diary::DiaryMainWindow* main = diary.program().mainWindow();
    QVERIFY(main);
    QStringList covered{QStringLiteral("frmMain"), QStringLiteral("frmPassword"),
                        QStringLiteral("frmDiary")};
    QStringList cuts = cutsOf(*main, covered[0]);
    diary.program().gate()->show();
    cuts << cutsOf(*diary.program().gate(), covered[1]);
    diary.program().gate()->hide();
    diary::DiaryPageWindow* page = diary.openPage();
    QVERIFY(page);
    cuts << cutsOf(*page, covered[2]);
    cuts << cutsOfEveryKind(diary.program().windows(), covered);
    verifyNothingCut(covered, cuts);
    if (QTest::currentTestFailed())
        return;
    QCOMPARE(diary.prompt().pending(), 0);
}

// Each window shrunk as far as it lets itself be still shows every text whole: a window whose
// layout cannot shrink keeps a minimum size.
void WindowFitTest::suiteWindowsShrunkShowEveryTextWhole()
{
    std::unique_ptr<shell::MainWindow> main;
    SuiteFixture fixture(serventa::registerSuiteWindows, [&main] { return main->styleSettings(); });
    QVERIFY(fixture.isValid());
    fixture.suite().mainWindow = [&main] { return main.get(); };
    shell::MainWindowOptions options;
    options.endProgram = [] {};
    main = std::make_unique<shell::MainWindow>(fixture.windows(), options);
    main->start();
    // The sheets and the exchange keep resize rules for widths narrower than their header boxes
    // and button strips need (the "Serviços" column's rule, the file side's rule; the activity
    // sheets leave their controls where they stand when a size would come out negative), and so
    // does the chart window (its chart keeps the last width it could have).
    const QStringList narrowerByRule = {
        shell::kinds::QuantitySheet,      shell::kinds::PercentageSheet,
        shell::kinds::Exchange,           shell::kinds::Programming,
        shell::kinds::MeasurementControl, shell::kinds::ChartGenerator};
    QStringList covered;
    QStringList cuts;
    for (const QString& kind : fixture.windows().kinds()) {
        if (narrowerByRule.contains(kind))
            continue;
        fixture.windows().show(kind);
        QWidget* window = fixture.windows().loaded(kind);
        if (!window)
            continue;
        covered << kind;
        window->resize(1, 1);
        cuts << cutsOf(*window, kind + QStringLiteral(" shrunk"));
    }
    verifyNothingCut(covered, cuts);
    if (QTest::currentTestFailed())
        return;
    fixture.windows().closeAll();
    main.reset();
    QCOMPARE(fixture.prompt().pending(), 0);
}

// The contracts window on each tab and the register, with a contract, an addendum, a
// measurement, a note and a register entry in their file.
void WindowFitTest::contractWindowsWithDataShowEveryTextWhole()
{
    ContractsWindowFixture contracts;
    QVERIFY(contracts.addLongValues());
    QVERIFY(contracts.open());
    QStringList covered{shell::kinds::Contracts, shell::kinds::Register};
    QStringList cuts = cutsOf(*contracts.window(), covered[0]);
    contracts.windows().show(covered[1]);
    cuts << cutsOf(*contracts.windows().loaded(covered[1]), covered[1]);
    verifyNothingCut(covered, cuts);
    QCOMPARE(contracts.prompt().pending(), 0);
}

void WindowFitTest::sheetWindowsWithAFileShowEveryTextWhole_data()
{
    QTest::addColumn<measurement::SheetMode>("mode");
    QTest::addColumn<QStringList>("kinds"); // the sheet, its column chooser, its header dialog
    QTest::newRow("quantity") << measurement::SheetMode::Quantity
                              << QStringList{"medicao", "exib", "dadosmed2"};
    QTest::newRow("percentage") << measurement::SheetMode::Percentage
                                << QStringList{"medicaoperc", "exib2", "dadosmed3"};
}

// A sheet with a measurement open, and the column chooser and header dialog on its file: every
// text whole, every column of the chooser in its window, and each pane's headings painted
// afresh after a click on its scroll bar's arrow moves it one step.
void WindowFitTest::sheetWindowsWithAFileShowEveryTextWhole()
{
    QFETCH(measurement::SheetMode, mode);
    QFETCH(QStringList, kinds);
    MeasurementSheetFixture sheets;
    const QString file = sheets.makeFile(QStringLiteral("Medição fit.mdb"), sampleMeasurement);
    QVERIFY(!file.isEmpty());
    measurement::MeasurementSheet* sheet = sheets.open(mode);
    QVERIFY(sheet);
    sheets.openFile(*sheet, file);
    QVERIFY(sheet->windowTitle().contains(QStringLiteral("Medição fit.mdb")));
    QStringList cuts = cutsOf(*sheet, kinds[0]) << staleAfterAScroll(*sheet, kinds[0]);
    for (const QString& kind : kinds.mid(1)) {
        sheets.windows().show(kind);
        QWidget* window = sheets.windows().loaded(kind);
        QVERIFY2(window, qPrintable(kind));
        cuts << cutsOf(*window, kind) << columnsOutOfView(*window, kind);
        sheets.windows().close(kind);
    }
    verifyNothingCut(kinds, cuts);
    QCOMPARE(sheets.prompt().pending(), 0);
}

} // namespace tst_window_fit

SERVENTA_TEST_WIDGETS_MAIN(tst_window_fit, WindowFitTest)
#include "tst_window_fit.moc"
