/*
 * Checks that each menu item, toolbar button and measurements-menu item of the main window either
 * shows a visible registered window of its kind, or, for a kind listed in notBuilt, loads nothing.
 * init builds, for each test function, a SuiteFixture that registers the suite's windows and a
 * started MainWindow over the fixture's window list. cleanup closes every window, destroys the
 * main window before the fixture, and requires every queued prompt answer to have been used.
 */
#include "SuiteFixture.h"
#include "TestMain.h"
#include "apps/serventa/SuiteWindows.h"
#include "shell/MainWindow.h"
#include "shell/WindowKinds.h"

#include <QAction>
#include <QMenu>
#include <QMenuBar>
#include <QTest>
#include <QToolBar>
#include <memory>

namespace tst_suite_windows {

using namespace shell::kinds;

namespace {

// The windows whose modules are not built yet: the commands that show them do nothing. A
// module that is built registers its windows and leaves this list.
const QStringList notBuilt{};

} // namespace

class SuiteWindowsTest : public QObject {
    Q_OBJECT
  private slots:
    void init();
    void cleanup();
    void everyWindowTheMainWindowShowsIsBuiltOrListed_data();
    void everyWindowTheMainWindowShowsIsBuiltOrListed();
    void windowsListedAsNotBuiltAreNotRegistered();

  private:
    std::unique_ptr<SuiteFixture> fixture;
    std::unique_ptr<shell::MainWindow> main;
};

void SuiteWindowsTest::init()
{
    // Both lambdas read main only when called, and main is created below, so nothing may ask for
    // the style settings or the main window before it exists.
    fixture = std::make_unique<SuiteFixture>(serventa::registerSuiteWindows,
                                             [this] { return main->styleSettings(); });
    QVERIFY(fixture->isValid());
    fixture->suite().mainWindow = [this] { return main.get(); };
    shell::MainWindowOptions options;
    options.endProgram = [] {};
    main = std::make_unique<shell::MainWindow>(fixture->windows(), options);
    main->start();
}

void SuiteWindowsTest::cleanup()
{
    fixture->windows().closeAll();
    // main is reset before fixture because it was built on fixture->windows(). The pending check
    // runs while the fixture's prompt still exists.
    main.reset();
    QCOMPARE(fixture->prompt().pending(), 0);
    fixture.reset();
}

// A command is a menu item by its name, a button of a toolbar by its key, or an item of the
// measurements button's menu by its text.
void SuiteWindowsTest::everyWindowTheMainWindowShowsIsBuiltOrListed_data()
{
    QTest::addColumn<QString>("bar");
    QTest::addColumn<QString>("command");
    QTest::addColumn<QString>("kind");
    const QList<std::pair<const char*, QString>> menuItems = {
        {"mnuDemonstrat", DocumentsHome}, {"mnuvadrel", Contracts},
        {"mnuquant", QuantitySheet},      {"mnupercentuais", PercentageSheet},
        {"mnuacomp", MeasurementControl}, {"mnuprogram", Programming},
        {"mnuconfig", Settings},          {"mnuforn", Register},
        {"mnuajuda", MainHelp},           {"mnusobre", About}};
    // Menu rows leave bar empty, which the test reads as an action of the menu bar found by object
    // name.
    for (const auto& [item, kind] : menuItems)
        QTest::addRow("menu %s", item) << QString() << item << kind;
    const QList<std::tuple<const char*, const char*, QString>> buttons = {
        {"Toolbar1", "morvik", DocumentsHome},
        {"Toolbar1", "vadrel", Contracts},
        {"Toolbar1", "Medicoesdeobras", QuantitySheet},
        {"Toolbar1", "programa", Programming},
        {"Toolbar4", "mnufornec", Register},
        {"Toolbar4", "config", Settings},
        {"MedicoesMenu", "Por quantidades", QuantitySheet},
        {"MedicoesMenu", "Por percentuais", PercentageSheet},
        {"MedicoesMenu", "Acompanhamento das medições", MeasurementControl}};
    for (const auto& [bar, command, kind] : buttons)
        QTest::addRow("%s %s", bar, command) << bar << QString::fromUtf8(command) << kind;
}

void SuiteWindowsTest::everyWindowTheMainWindowShowsIsBuiltOrListed()
{
    QFETCH(QString, bar);
    QFETCH(QString, command);
    QFETCH(QString, kind);
    QAction* trigger = nullptr;
    // An empty bar selects the menu bar; a toolbar of that name is searched by object name;
    // otherwise bar names a menu whose items are matched by text, the last match winning.
    if (bar.isEmpty()) {
        trigger = main->menuBar()->findChild<QAction*>(command);
    } else if (auto* toolbar = main->findChild<QToolBar*>(bar)) {
        trigger = toolbar->findChild<QAction*>(command);
    } else {
        for (QAction* item : main->findChild<QMenu*>(bar)->actions())
            if (item->text() == command)
                trigger = item;
    }
    QVERIFY(trigger);

    trigger->trigger();

    // A kind not built must leave no window of any kind loaded. Any other kind must be loaded and
    // visible.
    if (notBuilt.contains(kind)) {
        QVERIFY(fixture->windows().loadedKinds().isEmpty());
    } else {
        QWidget* shown = fixture->windows().loaded(kind);
        QVERIFY2(shown, qPrintable(kind + QStringLiteral(" is not registered")));
        QVERIFY(shown->isVisible());
    }
}

void SuiteWindowsTest::windowsListedAsNotBuiltAreNotRegistered()
{
    // With notBuilt empty this loop checks nothing. It fails as soon as a listed kind becomes
    // known to the window list, so a kind that gets built must leave the list.
    for (const QString& kind : notBuilt)
        QVERIFY2(!fixture->windows().knows(kind), qPrintable(kind + QStringLiteral(" is built")));
}

} // namespace tst_suite_windows

SERVENTA_TEST_WIDGETS_MAIN(tst_suite_windows, SuiteWindowsTest)
#include "tst_suite_windows.moc"
