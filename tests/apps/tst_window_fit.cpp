#include "DiaryFixture.h"
#include "SuiteFixture.h"
#include "TextFit.h"
#include "apps/serventa/SuiteWindows.h"
#include "diary/DiaryMainWindow.h"
#include "diary/DiaryPage.h"
#include "diary/PasswordWindows.h"
#include "shell/MainWindow.h"

#include <QGuiApplication>
#include <QScreen>
#include <QTabWidget>
#include <QTest>
#include <memory>

namespace {

// The cuts of a window as it shows, once per page of each of its tab widgets, each line led by
// the window's name and the page's caption.
QStringList cutsOf(QWidget& window, const QString& name)
{
    QStringList cuts;
    if (!QTest::qWaitForWindowExposed(&window))
        return {name + QStringLiteral(": never shown")};
    const auto add = [&](const QString& where) {
        for (const QString& cut : cutTexts(window))
            if (!cuts.contains(where + cut))
                cuts << where + cut;
    };
    add(name + QStringLiteral(": "));
    for (QTabWidget* tabs : window.findChildren<QTabWidget*>()) {
        if (!tabs->isVisible())
            continue;
        const int shown = tabs->currentIndex();
        for (int page = 0; page < tabs->count(); ++page) {
            tabs->setCurrentIndex(page);
            add(QStringLiteral("%1 \"%2\": ").arg(name, tabs->tabText(page)));
        }
        tabs->setCurrentIndex(shown);
    }
    return cuts;
}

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

// Lists the windows and each cut, and fails when there is one.
void verifyNothingCut(const QStringList& covered, const QStringList& cuts)
{
    const QSize screen = QGuiApplication::primaryScreen()->size();
    qInfo().noquote() << QStringLiteral("On a %1x%2 screen: %3")
                             .arg(screen.width())
                             .arg(screen.height())
                             .arg(covered.join(QLatin1String(", ")));
    for (const QString& cut : cuts)
        qWarning().noquote() << cut;
    QVERIFY2(cuts.isEmpty(), qPrintable(QStringLiteral("%1 texts cut").arg(cuts.size())));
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
    diary::frmDiary* page = diary.openPage();
    QVERIFY(page);
    cuts << cutsOf(*page, covered[2]);
    cuts << cutsOfEveryKind(diary.program().windows(), covered);
    verifyNothingCut(covered, cuts);
    if (QTest::currentTestFailed())
        return;
    QCOMPARE(diary.prompt().pending(), 0);
}

QTEST_MAIN(WindowFitTest)
#include "tst_window_fit.moc"
