/*
 * Tests the main window's commands. The tests cover the transition effect before main-toolbar
 * commands, the Toolbar4 tools strip, stepping the background picture with UpDown1, the exit
 * confirmation with the order in which module windows close, and starting outside programs: the
 * calculator, a sibling program and the site diary. init registers no module windows, counts
 * endProgram calls instead of ending the run, and installs a program starter that records paths
 * and reports success. Each test builds its window through startMainWindow. cleanup destroys that
 * window before removing the starter and checking that every queued prompt answer was used.
 */
#include "SqlFixture.h"
#include "SuiteFixture.h"
#include "TestMain.h"
#include "artwork/Artwork.h"
#include "platform/process/ProgramStart.h"
#include "platform/window/Twips.h"
#include "platform/window/WindowRegistry.h"
#include "shell/MainWindow.h"
#include "shell/TransitionEffect.h"
#include "shell/WindowKinds.h"

#include <QAction>
#include <QCheckBox>
#include <QCloseEvent>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QTest>
#include <QToolBar>
#include <QToolButton>
#include <memory>

namespace tst_main_commands {

using platform::PromptAnswer;

namespace {

// A module window that notes when it is closed.
class ClosingNoted : public QWidget {
  public:
    // closed refers to the test's own list, which must outlive the widget.
    ClosingNoted(QString kind, QStringList& closed) : kind(std::move(kind)), closed(closed) {}

  protected:
    void closeEvent(QCloseEvent* event) override
    {
        // Noting the kind before accepting records the order in which the windows close.
        closed.append(kind);
        event->accept();
    }

  private:
    QString kind;
    QStringList& closed;
};

} // namespace

class MainCommandsTest : public QObject {
    Q_OBJECT
  private slots:
    void init();
    void cleanup();
    void effectPlaysBeforeEveryMainToolbarCommand_data();
    void effectPlaysBeforeEveryMainToolbarCommand();
    void effectNeverPlaysWhenSwitchedOff();
    void toolsStripTwice();
    void moduleButtonClosesToolsStrip();
    void backgroundSteps_data();
    void backgroundSteps();
    void exitCommand_data();
    void exitCommand();
    void calculatorStartsFirstExistingPath();
    void calculatorWorksAmongTheUsersFiles();
    void siblingProgramStartsAndMinimises();
    void siteDiaryStartsFromItsFolder();

  private:
    shell::MainWindow& startMainWindow();
    QAction* toolbarButton(const QString& toolbar, const QString& key) const;
    QString status() const;
    int stripHeight() const;

    std::unique_ptr<SuiteFixture> fixture;
    ProgramFolderFixture* folder = nullptr;
    ScriptedPrompt* prompt = nullptr;
    platform::WindowRegistry* windows = nullptr;
    std::unique_ptr<shell::MainWindow> window;
    shell::MainWindowOptions options;
    QStringList started;
    int programEnds = 0;
};

void MainCommandsTest::init()
{
    // No module window is registered: the commands that show one show nothing.
    fixture = std::make_unique<SuiteFixture>(SuiteFixture::Registration());
    folder = &fixture->folder();
    prompt = &fixture->prompt();
    windows = &fixture->windows();
    options = {};
    programEnds = 0;
    options.endProgram = [this] { ++programEnds; };
    started.clear();
    // Nothing is really started: the path is only recorded, and true tells the caller the start
    // succeeded.
    platform::installProgramStarter([this](const QString& path, platform::StartWindowState) {
        started.append(path);
        return true;
    });
}

void MainCommandsTest::cleanup()
{
    // The window goes first, while the registry it was built on still exists.
    window.reset();
    platform::installProgramStarter({});
    QCOMPARE(prompt->pending(), 0);
    fixture.reset();
}

shell::MainWindow& MainCommandsTest::startMainWindow()
{
    // Assigning a new window destroys the previous one, but only after the new one has been built.
    window = std::make_unique<shell::MainWindow>(*windows, options);
    window->start();
    return *window;
}

QAction* MainCommandsTest::toolbarButton(const QString& toolbar, const QString& key) const
{
    // This chains without checks: a missing toolbar or action crashes the test.
    return window->findChild<QToolBar*>(toolbar)->findChild<QAction*>(key);
}

QString MainCommandsTest::status() const
{
    return window->findChild<QLabel*>(QStringLiteral("Panel1"))->text();
}

int MainCommandsTest::stripHeight() const
{
    return window->findChild<QWidget*>(QStringLiteral("SSTransition1"))->height();
}

void MainCommandsTest::effectPlaysBeforeEveryMainToolbarCommand_data()
{
    QTest::addColumn<QString>("key");
    for (const char* key : {"morvik", "vadrel", "Medicoesdeobras", "diario", "programa",
                            "ferramentas", "dravena", "sair"})
        QTest::newRow(key) << key;
}

void MainCommandsTest::effectPlaysBeforeEveryMainToolbarCommand()
{
    QFETCH(QString, key);
    // Setting efeitos to -1 in configura switches the effects on, as effectsFlag confirms.
    QVERIFY(runSql(folder->path(QStringLiteral("sistema/prodinfo1.mdb")),
                   {QStringLiteral("UPDATE configura SET efeitos = -1")}));
    startMainWindow();
    QVERIFY(window->effectsFlag());
    if (key == QLatin1String("sair"))
        prompt->answer(PromptAnswer::Cancel);
    const int before = shell::transitionEffectsPlayed();

    // The action is enabled first so trigger runs the command whatever state the button started
    // in.
    toolbarButton(QStringLiteral("Toolbar1"), key)->setEnabled(true);
    toolbarButton(QStringLiteral("Toolbar1"), key)->trigger();
    QCOMPARE(shell::transitionEffectsPlayed(), before + 1);

    // Menus, the measurements drop-down and the tools strip never play it.
    window->menuBar()->findChild<QAction*>(QStringLiteral("mnuvadrel"))->trigger();
    window->findChild<QMenu*>(QStringLiteral("MedicoesMenu"))->actions().first()->trigger();
    toolbarButton(QStringLiteral("Toolbar4"), QStringLiteral("mnufornec"))->trigger();
    QCOMPARE(shell::transitionEffectsPlayed(), before + 1);
}

void MainCommandsTest::effectNeverPlaysWhenSwitchedOff()
{
    startMainWindow();
    // With the fixture's stored settings the effects are off.
    QVERIFY(!window->effectsFlag());
    const int before = shell::transitionEffectsPlayed();
    toolbarButton(QStringLiteral("Toolbar1"), QStringLiteral("vadrel"))->trigger();
    toolbarButton(QStringLiteral("Toolbar1"), QStringLiteral("ferramentas"))->trigger();
    QCOMPARE(shell::transitionEffectsPlayed(), before);
}

void MainCommandsTest::toolsStripTwice()
{
    startMainWindow();
    QAction* tools = toolbarButton(QStringLiteral("Toolbar1"), QStringLiteral("ferramentas"));
    tools->trigger();
    QVERIFY(window->findChild<QToolBar*>(QStringLiteral("Toolbar4"))->isVisible());
    // The strip is 1385 twips high while Toolbar4 shows and 810 twips high without it.
    QCOMPARE(stripHeight(), platform::twips(1385));
    QCOMPARE(window->findChild<QLabel*>(QStringLiteral("SSPanel1"))->text(),
             QStringLiteral("Ferramentas "));

    tools->trigger();
    QVERIFY(!window->findChild<QToolBar*>(QStringLiteral("Toolbar4"))->isVisible());
    QCOMPARE(stripHeight(), platform::twips(810));
    // After the strip closes, Panel1 reads "Ferramentas" without the trailing space that SSPanel1
    // showed.
    QCOMPARE(status(), QStringLiteral("Ferramentas"));
}

void MainCommandsTest::moduleButtonClosesToolsStrip()
{
    startMainWindow();
    toolbarButton(QStringLiteral("Toolbar1"), QStringLiteral("ferramentas"))->trigger();
    toolbarButton(QStringLiteral("Toolbar1"), QStringLiteral("dravena"))->setEnabled(true);
    toolbarButton(QStringLiteral("Toolbar1"), QStringLiteral("dravena"))->trigger();
    // dravena minimises the main window (see siblingProgramStartsAndMinimises), so the window is
    // shown again before the strip is checked.
    window->showMaximized();
    QVERIFY(window->findChild<QToolBar*>(QStringLiteral("Toolbar4"))->isVisible());

    toolbarButton(QStringLiteral("Toolbar1"), QStringLiteral("vadrel"))->trigger();
    QVERIFY(!window->findChild<QToolBar*>(QStringLiteral("Toolbar4"))->isVisible());
    QCOMPARE(stripHeight(), platform::twips(810));
    QCOMPARE(status(), QStringLiteral("Gerenciamento de contratos"));
}

void MainCommandsTest::backgroundSteps_data()
{
    QTest::addColumn<QString>("stored");
    QTest::addColumn<bool>("up");
    QTest::addColumn<int>("expected");
    QTest::addColumn<QString>("counter");
    // The position wraps at both ends of the range 1 to 10: up from 10 gives 1, down from 1 gives
    // 10.
    QTest::newRow("up from 10 wraps to 1") << "10" << true << 1 << "1 / 10";
    QTest::newRow("down from 1 wraps to 10") << "1" << false << 10 << "10 / 10";
    QTest::newRow("up from 4") << "4" << true << 5 << "5 / 10";
}

void MainCommandsTest::backgroundSteps()
{
    QFETCH(QString, stored);
    QFETCH(bool, up);
    QFETCH(int, expected);
    QFETCH(QString, counter);
    const QString settings = folder->path(QStringLiteral("sistema/atalhos.mdb"));
    // The stored background position is text in ConfigDiversas.PanoFundo.
    QVERIFY(runSql(settings,
                   {QStringLiteral("UPDATE ConfigDiversas SET PanoFundo = '%1'").arg(stored)}));
    startMainWindow();
    auto* counterBox = window->findChild<QLineEdit*>(QStringLiteral("Text1"));
    // The counter stays empty until SSCheck1 is clicked.
    QVERIFY(counterBox->text().isEmpty());
    window->findChild<QCheckBox*>(QStringLiteral("SSCheck1"))->click();

    auto* updown = window->findChild<QWidget*>(QStringLiteral("UpDown1"));
    QTest::mouseClick(
        updown->findChild<QToolButton*>(up ? QStringLiteral("up") : QStringLiteral("down")),
        Qt::LeftButton);

    QCOMPARE(window->backgroundIndex(), expected);
    QCOMPARE(counterBox->text(), counter);
    // Picture 10 is loaded from a file in the program folder; the other positions come from the
    // artwork library.
    if (expected == 10)
        QCOMPARE(window->backgroundPicture(),
                 QImage(folder->path(QStringLiteral("sistema/pano_de_fundo_10.jpg"))));
    else
        QCOMPARE(window->backgroundPicture(), artwork::backgroundPicture(expected));
    // A step down writes the effects row at once; the position is written when the window closes.
    const QVariant effects = querySingle(folder->path(QStringLiteral("sistema/prodinfo1.mdb")),
                                         QStringLiteral("SELECT efeitos FROM configura"));
    // Only the step down stores -1 in efeitos; the step up leaves 0.
    QCOMPARE(effects.toInt(), up ? 0 : -1);
    options.endProgram = [] {};
    // The close is confirmed with Yes, and only then must PanoFundo hold the new position.
    prompt->answer(PromptAnswer::Yes);
    window->close();
    QCOMPARE(
        querySingle(settings, QStringLiteral("SELECT PanoFundo FROM ConfigDiversas")).toString(),
        QString::number(expected));
}

void MainCommandsTest::exitCommand_data()
{
    QTest::addColumn<bool>("fromToolbar");
    QTest::addColumn<int>("answer");
    QTest::newRow("menu, cancel") << false << int(PromptAnswer::Cancel);
    QTest::newRow("toolbar, cancel") << true << int(PromptAnswer::Cancel);
    QTest::newRow("menu, ok") << false << int(PromptAnswer::Ok);
    QTest::newRow("toolbar, ok") << true << int(PromptAnswer::Ok);
}

void MainCommandsTest::exitCommand()
{
    QFETCH(bool, fromToolbar);
    QFETCH(int, answer);
    QStringList closedOrder;
    using namespace shell::kinds;
    // Three module windows are registered and shown before the main window exists.
    for (const QString& kind : {DocumentsHome, DocumentsSheet, QuantitySheet}) {
        windows->add(kind, [kind, &closedOrder] { return new ClosingNoted(kind, closedOrder); });
        windows->show(kind);
    }
    startMainWindow();
    prompt->answer(static_cast<PromptAnswer>(answer));

    if (fromToolbar)
        toolbarButton(QStringLiteral("Toolbar1"), QStringLiteral("sair"))->trigger();
    else
        window->menuBar()->findChild<QAction*>(QStringLiteral("mnusair"))->trigger();

    QCOMPARE(prompt->asked().size(), 1);
    QCOMPARE(prompt->last().text, QStringLiteral(" Sair dos Quintara: Serventa?"));
    QCOMPARE(prompt->last().title, QStringLiteral(" Confirmação de Saída do Quintara: Serventa"));
    QCOMPARE(prompt->last().buttons, platform::PromptButtons::OkCancel);
    if (answer == int(PromptAnswer::Cancel)) {
        // After Cancel all three module windows stay loaded and endProgram is never called.
        QCOMPARE(windows->loadedKinds().size(), 3);
        QCOMPARE(programEnds, 0);
        // After Cancel the status text depends on where the command came from.
        QCOMPARE(status(),
                 fromToolbar ? QStringLiteral("Saindo...") : QStringLiteral("Monitorando..."));
    } else {
        QCOMPARE(programEnds, 1);
        // The windows close in a fixed order that differs from the order in which they were shown.
        QCOMPARE(closedOrder, QStringList({DocumentsSheet, DocumentsHome, QuantitySheet}));
    }
}

void MainCommandsTest::calculatorStartsFirstExistingPath()
{
    // Only the second and third paths exist; the first missing path is skipped and only the first
    // existing one is started.
    const QString second = folder->root() + QStringLiteral("/kcalc");
    const QString third = folder->root() + QStringLiteral("/xcalc");
    for (const QString& path : {second, third}) {
        QFile calculator(path);
        QVERIFY(calculator.open(QIODevice::WriteOnly));
    }
    options.calculatorPaths = {folder->root() + QStringLiteral("/none"), second, third};
    startMainWindow();
    window->menuBar()->findChild<QAction*>(QStringLiteral("mnucalc"))->trigger();
    QCOMPARE(started, QStringList{second});

    // With no existing path nothing is started and no prompt is shown.
    options.calculatorPaths = {folder->root() + QStringLiteral("/none")};
    startMainWindow();
    toolbarButton(QStringLiteral("Toolbar4"), QStringLiteral("mnucalc"))->trigger();
    QCOMPARE(started, QStringList{second});
    QVERIFY(prompt->asked().isEmpty());
}

// Started from where it lies, the calculator works in the user's folder: a calculator that
// notes its working folder in a file.
void MainCommandsTest::calculatorWorksAmongTheUsersFiles()
{
    // The real starter is restored so the script actually runs.
    platform::installProgramStarter({});
    const QString image = folder->root() + QStringLiteral("/imagem");
    QVERIFY(QDir().mkpath(image));
    const QString noted = folder->root() + QStringLiteral("/pasta de trabalho.txt");
    QFile calculator(image + QStringLiteral("/calculadora"));
    QVERIFY(calculator.open(QIODevice::WriteOnly));
    // The script writes its physical working folder, with symbolic links resolved, into the noted
    // file.
    calculator.write("#!/bin/sh\npwd -P > '" + QFile::encodeName(noted) + "'\n");
    calculator.close();
    QVERIFY(calculator.setPermissions(calculator.permissions() | QFile::ExeOwner));
    options.calculatorPaths = {calculator.fileName()};
    startMainWindow();

    window->menuBar()->findChild<QAction*>(QStringLiteral("mnucalc"))->trigger();

    QFile workingFolder(noted);
    // The process runs on its own, so the test waits until the file has content.
    QTRY_VERIFY(workingFolder.size() > 0);
    QVERIFY(workingFolder.open(QIODevice::ReadOnly));
    // The calculator's working folder is the user's folder, compared in its canonical form.
    QCOMPARE(QString::fromUtf8(workingFolder.readAll()),
             QFileInfo(folder->folder()).canonicalFilePath() + u'\n');
}

void MainCommandsTest::siblingProgramStartsAndMinimises()
{
    QFile sibling(folder->root() + QStringLiteral("/Quintara_Dravena.exe"));
    QVERIFY(sibling.open(QIODevice::WriteOnly));
    sibling.close();
    // The sibling only needs to exist and be executable; the recording starter never runs it.
    sibling.setPermissions(sibling.permissions() | QFile::ExeOwner);
    startMainWindow();

    toolbarButton(QStringLiteral("Toolbar1"), QStringLiteral("dravena"))->trigger();

    // The sibling starts by its absolute path, and the main window minimises.
    QCOMPARE(started, QStringList{QFileInfo(sibling).absoluteFilePath()});
    QVERIFY(window->isMinimized());
}

void MainCommandsTest::siteDiaryStartsFromItsFolder()
{
    QList<platform::StartWindowState> states;
    platform::installProgramStarter([&](const QString& path, platform::StartWindowState state) {
        started.append(path);
        states.append(state);
        return false; // not installed: nothing is said
    });
    startMainWindow();
    window->menuBar()->findChild<QAction*>(QStringLiteral("mnudo"))->trigger();
    toolbarButton(QStringLiteral("Toolbar1"), QStringLiteral("diario"))->trigger();

    const QString diary = folder->path(QStringLiteral("Diário de obra/zefira"));
    // The menu entry and the toolbar button both start the same diary path inside the program
    // folder.
    QCOMPARE(started, QStringList({diary, diary}));
    // The first start asks for a minimised window that keeps focus.
    QCOMPARE(states.first(), platform::StartWindowState::MinimisedWithFocus);
    QCOMPARE(status(), QStringLiteral("Diário de obra..."));
    QVERIFY(prompt->asked().isEmpty());
}

} // namespace tst_main_commands

SERVENTA_TEST_WIDGETS_MAIN(tst_main_commands, MainCommandsTest)
#include "tst_main_commands.moc"
