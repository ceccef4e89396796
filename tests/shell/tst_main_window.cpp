/*
 * Checks how MainWindow starts and closes in a program folder that SuiteFixture provides. Each
 * test first edits the settings databases with runSql, then builds a window through
 * startMainWindow. It then checks the palette, the background picture, toolbar actions, the
 * prompts that ScriptedPrompt records, and the registry's loaded windows. init builds a fresh
 * fixture and fresh options before every test. cleanup destroys the window before the fixture and
 * fails if a queued prompt answer went unused. Tests must queue an answer with prompt->answer
 * before the call that raises the prompt, and endProgram only counts its calls, so tests read
 * programEnds instead of the process ending.
 */
#include "SqlFixture.h"
#include "SuiteFixture.h"
#include "TestMain.h"
#include "WriteProtection.h"
#include "artwork/Artwork.h"
#include "platform/settings/UserSettingsStore.h"
#include "platform/window/Twips.h"
#include "platform/window/WindowRegistry.h"
#include "shell/MainWindow.h"
#include "shell/WindowKinds.h"

#include <QAction>
#include <QCheckBox>
#include <QCloseEvent>
#include <QColor>
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QScreen>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QTest>
#include <QToolBar>
#include <memory>
#include <optional>

namespace tst_main_window {

using platform::PromptAnswer;

namespace {

// Paths are relative to the program folder; folder->path turns them into absolute paths.
const QString settingsFile = QStringLiteral("sistema/atalhos.mdb");
const QString effectsFile = QStringLiteral("sistema/prodinfo1.mdb");
// Every load-error prompt starts with this text; brokenSettingsFile appends the row's report and
// the procedure name to it.
const QString loadFailure =
    QStringLiteral("Ocorreu um erro ao carregar o formulário!!\r\nError : ");

// Refuses every close request by ignoring the close event, so a test can check that one such
// window stops the whole exit.
class NoteKeeper : public QWidget {
  protected:
    void closeEvent(QCloseEvent* event) override { event->ignore(); }
};

// Gives an empty array when the file cannot be opened (missing, a folder, unreadable), so the
// before and after comparison still works in those cases.
QByteArray bytesOf(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

} // namespace

class MainWindowTest : public QObject {
    Q_OBJECT
  private slots:
    void init();
    void cleanup();
    void styleColour_data();
    void styleColour();
    void backgroundPicture_data();
    void backgroundPicture();
    void brokenSettingsFile_data();
    void brokenSettingsFile();
    void siblingProgramEnablesItsButton();
    void menuPictures();
    void resizeRules();
    void restoredSizeIsTheScreensWorkArea();
    void closeBoxNoKeepsEverything();
    void closeBoxYesClosesAllAndWritesPlacement();
    void refusingWindowStopsTheExit();
    void secondInstanceEndsWithoutMainWindow();

  private:
    shell::MainWindow& startMainWindow();

    // Owns the program folder, the prompt and the registry; the raw pointers below point into it
    // and hold only between init and cleanup.
    std::unique_ptr<SuiteFixture> fixture;
    ProgramFolderFixture* folder = nullptr;
    ScriptedPrompt* prompt = nullptr;
    platform::WindowRegistry* windows = nullptr;
    // Built on the fixture's registry, so cleanup destroys it before the fixture.
    std::unique_ptr<shell::MainWindow> window;
    // Raised by options.endProgram each time the window asks the program to end.
    int programEnds = 0;
    shell::MainWindowOptions options;
};

void MainWindowTest::init()
{
    // No window is registered but those a test adds.
    fixture = std::make_unique<SuiteFixture>(SuiteFixture::Registration());
    QVERIFY(fixture->isValid());
    folder = &fixture->folder();
    prompt = &fixture->prompt();
    windows = &fixture->windows();
    programEnds = 0;
    // Resetting clears flags such as anotherInstanceRuns that an earlier test set.
    options = {};
    options.endProgram = [this] { ++programEnds; };
    // The prompt and user settings checks read this title back, and its leading space is part of
    // it.
    platform::setProgramTitle(QStringLiteral(" Quintara: Serventa"));
}

void MainWindowTest::cleanup()
{
    // The window goes first so that its destruction still finds a live registry and prompt.
    window.reset();
    // An answer still queued means a prompt the test expected was never shown.
    QCOMPARE(prompt->pending(), 0);
    fixture.reset();
}

// Replaces any earlier window, so two calls in one test rebuild the window from the folder as it
// is at that moment; start() runs the steps that read the settings files.
shell::MainWindow& MainWindowTest::startMainWindow()
{
    window = std::make_unique<shell::MainWindow>(*windows, options);
    window->start();
    return *window;
}

// Each row pairs Num_estilo and Cor9 with the expected window colour. Styles 1 to 4 ignore Cor9,
// while "Person" reads Cor9 as a colour number: 255 gives pure red, and &HEAF7F1 is read as blue,
// green and red pairs (EA, F7, F1), giving (241, 247, 234). Matching is exact, so "person" and "
// 1" get the fallback colour.
void MainWindowTest::styleColour_data()
{
    QTest::addColumn<QString>("style");
    QTest::addColumn<QString>("cor9");
    QTest::addColumn<QColor>("expected");
    const QColor fallback(166, 202, 240);
    QTest::newRow("1") << "1"
                       << "" << QColor(234, 255, 234);
    QTest::newRow("2") << "2"
                       << "" << QColor(227, 227, 230);
    QTest::newRow("3") << "3"
                       << "" << QColor(240, 247, 255);
    QTest::newRow("4") << "4"
                       << "" << QColor(241, 247, 234);
    QTest::newRow("Person red") << "Person"
                                << "255" << QColor(255, 0, 0);
    QTest::newRow("Person hex") << "Person"
                                << "&HEAF7F1" << QColor(241, 247, 234);
    QTest::newRow("person lower case") << "person"
                                       << "255" << fallback;
    QTest::newRow("blank before 1") << " 1"
                                    << "" << fallback;
}

void MainWindowTest::styleColour()
{
    QFETCH(QString, style);
    QFETCH(QString, cor9);
    QFETCH(QColor, expected);
    // Writes both fields into the single row of ConfigDiversas before the window reads them.
    QVERIFY(runSql(folder->path(settingsFile),
                   {QStringLiteral("UPDATE ConfigDiversas SET Num_estilo = '%1', Cor9 = '%2'")
                        .arg(style, cor9)}));

    const auto& main = startMainWindow();

    QCOMPARE(main.palette().color(QPalette::Window), expected);
    // No row raises a prompt, not even the rows that fall back.
    QVERIFY(prompt->asked().isEmpty());
}

// stored is written as text into PanoFundo; listPicture is the built-in picture number expected,
// with 0 for position 10 (the picture file in the folder) and -1 for a refused value.
void MainWindowTest::backgroundPicture_data()
{
    QTest::addColumn<QString>("stored");
    QTest::addColumn<int>("listPicture"); // 0: the picture file; -1: no picture
    QTest::newRow("3") << "3" << 3;
    QTest::newRow("exactly 10 is the file") << "10" << 0;
    // The position is a number field: " 10" is stored as 10.
    QTest::newRow("blank 10 is stored as 10") << " 10" << 0;
    QTest::newRow("0") << "0" << -1;
    QTest::newRow("11") << "11" << -1;
    QTest::newRow("text") << "abc" << -1;
    QTest::newRow("empty") << "" << -1;
}

void MainWindowTest::backgroundPicture()
{
    QFETCH(QString, stored);
    QFETCH(int, listPicture);
    QImage red(40, 30, QImage::Format_RGB32);
    red.fill(Qt::red);
    // Position 10 reads this file, and its 40 by 30 size tells it apart from the built-in
    // pictures.
    QVERIFY(red.save(folder->path(QStringLiteral("sistema/pano_de_fundo_10.jpg")), "JPG"));
    QVERIFY(runSql(folder->path(settingsFile),
                   {QStringLiteral("UPDATE ConfigDiversas SET PanoFundo = '%1'").arg(stored)}));
    // Only refused values raise a prompt, so only they queue an answer; an unused answer would
    // fail cleanup.
    if (listPicture < 0)
        prompt->answer(PromptAnswer::Ok);

    const auto& main = startMainWindow();

    if (listPicture < 0) {
        QVERIFY(main.backgroundPicture().isNull());
        QVERIFY(prompt->last().text.startsWith(loadFailure));
    } else if (listPicture == 0) {
        QCOMPARE(main.backgroundPicture().size(), QSize(40, 30));
        QCOMPARE(main.backgroundIndex(), 10);
    } else {
        // Compares with the artwork list entry at the same position.
        QCOMPARE(main.backgroundPicture(), artwork::backgroundPicture(listPicture));
        QCOMPARE(main.backgroundIndex(), listPicture);
    }
}

// Every refusal of a settings file names the file and says what is wrong with it; the window
// opens with its defaults and the file stays as it was.
void MainWindowTest::brokenSettingsFile_data()
{
    QTest::addColumn<QString>("file");
    QTest::addColumn<QString>("breakage");
    QTest::addColumn<QString>("report");
    // The colour the window has: the default, unless the style was read before the failing step.
    QTest::addColumn<QColor>("colour");
    const QColor byDefault(166, 202, 240);
    // Every breakage is applied to both files; table is the table each file must contain.
    for (const QString& file : {effectsFile, settingsFile}) {
        // The %1 stays in the expected text, and brokenSettingsFile replaces it with the fixture
        // folder at run time.
        const QString path = QStringLiteral("%1/") + file;
        const QString table = file == effectsFile ? "configura" : "ConfigDiversas";
        QTest::newRow(qPrintable(file + " missing"))
            << file << "missing"
            << "O arquivo " + path + " não foi encontrado.\r\nError No. : 3024" << byDefault;
        QTest::newRow(qPrintable(file + " a folder"))
            << file << "folder" << path + " é uma pasta, não um arquivo.\r\nError No. : 3044"
            << byDefault;
        QTest::newRow(qPrintable(file + " unreadable"))
            << file << "unreadable"
            << "O arquivo " + path +
                   " não pode ser lido: não há permissão de leitura.\r\nError No. : 3051"
            << byDefault;
        QTest::newRow(qPrintable(file + " not a database"))
            << file << "text"
            << "O arquivo " + path + " não é um banco de dados válido.\r\nError No. : 3343"
            << byDefault;
        QTest::newRow(qPrintable(file + " empty"))
            << file << "empty"
            << "O arquivo " + path + " não contém a tabela " + table + ".\r\nError No. : 3078"
            << byDefault;
        QTest::newRow(qPrintable(file + " cut short"))
            << file << "cut short"
            << "O arquivo " + path + " está danificado.\r\nError No. : 3049" << byDefault;
        QTest::newRow(qPrintable(file + " with a page blanked"))
            << file << "page blanked"
            << "O arquivo " + path + " está danificado.\r\nError No. : 3049" << byDefault;
        QTest::newRow(qPrintable(file + " locked"))
            << file << "locked"
            << "O arquivo " + path + " está em uso por outro programa.\r\nError No. : 3045"
            << byDefault;
        QTest::newRow(qPrintable(file + " without its table"))
            << file << "no table"
            << "O arquivo " + path + " não contém a tabela " + table + ".\r\nError No. : 3078"
            << byDefault;
        QTest::newRow(qPrintable(file + " without its row"))
            << file << "no row"
            << "Nenhum registro atual: a tabela " + table + " do arquivo " + path +
                   " não tem nenhum registro.\r\nError No. : 3021"
            << byDefault;
    }
    // Errors about fields and values concern only the settings file.
    const QString path = QStringLiteral("%1/") + settingsFile;
    QTest::newRow("without a field") << settingsFile << "no PanoFundo"
                                     << "A tabela ConfigDiversas do arquivo " + path +
                                            " não contém o campo PanoFundo.\r\nError No. : 3265"
                                     << byDefault;
    QTest::newRow("a field with no value")
        << settingsFile << "UPDATE ConfigDiversas SET PanoFundo = NULL"
        << "Índice fora dos limites: o campo PanoFundo do arquivo " + path +
               " não tem um número de 1 a 10.\r\nError No. : 35600"
        << QColor(234, 255, 234); // the shipped style 1
    // Cor9 fails when read as a colour number, so the window keeps the default colour and not the
    // style's colour.
    QTest::newRow("a field with text")
        << settingsFile << "UPDATE ConfigDiversas SET Num_estilo = 'Person', Cor9 = 'azul'"
        << "Tipos incompatíveis: o campo Cor9 do arquivo " + path +
               " não tem um número de cor.\r\nError No. : 13"
        << byDefault;
}

void MainWindowTest::brokenSettingsFile()
{
    QFETCH(QString, file);
    QFETCH(QString, breakage);
    QFETCH(QString, report);
    QFETCH(QColor, colour);
    const QString path = folder->path(file);
    const QString table =
        file == effectsFile ? QStringLiteral("configura") : QStringLiteral("ConfigDiversas");
    // Stays invalid unless the locked case opens it; the later isOpen check relies on this.
    QSqlDatabase holder;
    if (breakage == QLatin1String("missing")) {
        QVERIFY(QFile::remove(path));
    } else if (breakage == QLatin1String("text")) {
        QVERIFY(QFile::remove(path));
        QFile text(path);
        QVERIFY(text.open(QIODevice::WriteOnly));
        text.write("Lista de compras\n");
    } else if (breakage == QLatin1String("cut short") ||
               breakage == QLatin1String("page blanked")) {
        // A copy the machine stopped in the middle of, a disk that lost a page.
        QFile damaged(path);
        QVERIFY(damaged.open(QIODevice::ReadWrite));
        const QByteArray whole = damaged.readAll();
        // Needs at least two 4096-byte pages, so that halving the file or blanking its second page
        // leaves a file that is recognisable but damaged.
        QVERIFY(whole.size() >= 8192);
        const qint64 pageSize = 4096;
        if (breakage == QLatin1String("cut short")) {
            // Halving drops the later pages but keeps the first; for example, a 16384-byte file
            // ends at byte 8192.
            QVERIFY(damaged.resize(whole.size() / 2));
        } else {
            // Overwrites bytes 4096 to 8191 with zeros and leaves the file size unchanged.
            QVERIFY(damaged.seek(pageSize));
            damaged.write(QByteArray(pageSize, '\0'));
        }
    } else if (breakage == QLatin1String("no table")) {
        // Renaming keeps the data in the file, so only the expected table name is absent.
        QVERIFY(runSql(path, {QStringLiteral("ALTER TABLE %1 RENAME TO antiga").arg(table)}));
    } else if (breakage == QLatin1String("no row")) {
        QVERIFY(runSql(path, {QStringLiteral("DELETE FROM %1").arg(table)}));
    } else if (breakage == QLatin1String("no PanoFundo")) {
        QVERIFY(runSql(path, {QStringLiteral("ALTER TABLE %1 DROP COLUMN PanoFundo").arg(table)}));
    } else if (breakage.startsWith(QLatin1String("UPDATE"))) {
        // A breakage that is an UPDATE statement runs as written.
        QVERIFY(runSql(path, {breakage}));
    } else if (breakage == QLatin1String("empty")) {
        QFile emptied(path);
        // Truncating leaves a zero-byte file, which gets the same missing-table report as a
        // renamed table.
        QVERIFY(emptied.open(QIODevice::WriteOnly | QIODevice::Truncate));
    } else if (breakage == QLatin1String("folder")) {
        QVERIFY(QFile::remove(path));
        // The new folder takes the file's exact path.
        QVERIFY(QDir().mkpath(path));
    }
    // Held in an optional so that unreadable.reset() can restore read access before the file's
    // bytes are read back.
    std::optional<ReadProtection> unreadable;
    if (breakage == QLatin1String("unreadable"))
        unreadable.emplace(path);
    if (breakage == QLatin1String("locked")) {
        // A second SQLite connection under its own name; BEGIN EXCLUSIVE keeps the file locked
        // while the window starts.
        holder = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("holder"));
        holder.setDatabaseName(path);
        QVERIFY(holder.open());
        QSqlQuery(holder).exec(QStringLiteral("BEGIN EXCLUSIVE"));
    }
    // Read after the breakage, so the comparison shows that the failed load changed nothing.
    const QByteArray before = bytesOf(path);
    prompt->answer(PromptAnswer::Ok);

    const auto& main = startMainWindow();

    // Releases the lock and the named connection; the handle is cleared before removeDatabase so
    // that no copy of the connection is still in use.
    if (holder.isOpen()) {
        QSqlQuery(holder).exec(QStringLiteral("ROLLBACK"));
        holder.close();
        holder = {};
        QSqlDatabase::removeDatabase(QStringLiteral("holder"));
    }
    // A single prompt, however many load steps follow the failing one.
    QCOMPARE(prompt->asked().size(), 1);
    QCOMPARE(prompt->last().title, QStringLiteral(" Quintara: Serventa"));
    QCOMPARE(prompt->last().text,
             loadFailure + QString(report).replace(QStringLiteral("%1"), folder->folder()) +
                 "\r\nProcedure : MDIForm_Load");
    unreadable.reset();
    QCOMPARE(bytesOf(path), before);
    QCOMPARE(QFile::exists(path), breakage != QLatin1String("missing"));
    // No rollback journal is left, so the file was not left with a write in progress.
    QVERIFY(!QFile::exists(path + QStringLiteral("-journal")));
    QCOMPARE(main.palette().color(QPalette::Window), colour);
    QVERIFY(main.backgroundPicture().isNull());
    // After a failed load the dravena button is enabled, unlike a normal start without the sibling
    // program.
    QVERIFY(main.findChild<QToolBar*>(QStringLiteral("Toolbar1"))
                ->findChild<QAction*>(QStringLiteral("dravena"))
                ->isEnabled());
    // Only the effects file rows check that SSCheck1 stays unchecked.
    if (file == effectsFile)
        QVERIFY(!main.findChild<QCheckBox*>(QStringLiteral("SSCheck1"))->isChecked());
}

void MainWindowTest::siblingProgramEnablesItsButton()
{
    // Looks the action up through window on each call, because the second start replaces the
    // window.
    const auto dravena = [this] {
        return window->findChild<QToolBar*>(QStringLiteral("Toolbar1"))
            ->findChild<QAction*>(QStringLiteral("dravena"));
    };
    startMainWindow();
    QVERIFY(!dravena()->isEnabled());

    // Only the file's presence in the folder root matters, so an empty file is enough.
    QFile sibling(folder->root() + QStringLiteral("/Quintara_Dravena.exe"));
    QVERIFY(sibling.open(QIODevice::WriteOnly));
    sibling.close();
    startMainWindow();
    QVERIFY(dravena()->isEnabled());
}

// Nine menu items carry a picture and four carry none.
void MainWindowTest::menuPictures()
{
    const auto& main = startMainWindow();
    const auto hasPicture = [&](const QString& item) {
        return !main.findChild<QAction*>(item)->icon().isNull();
    };
    for (const char* item : {"mnuDemonstrat", "mnuvadrel", "mnumed", "mnudo", "mnuprogram",
                             "mnuconfig", "mnuforn", "mnucalc", "mnuajuda"})
        QVERIFY2(hasPicture(QLatin1String(item)), item);
    for (const char* item : {"mnusair", "mnusobre", "mnuquant", "mnuacomp"})
        QVERIFY2(!hasPicture(QLatin1String(item)), item);
}

void MainWindowTest::resizeRules()
{
    auto& main = startMainWindow();
    main.showNormal();
    // A fixed size after showNormal keeps the layout checks below independent of the screen.
    main.resize(900, 640);
    // Lets the resize reach the layout before positions are read.
    QCoreApplication::processEvents();

    const auto* toolbar = main.findChild<QToolBar*>(QStringLiteral("Toolbar1"));
    const auto* frame = main.findChild<QWidget*>(QStringLiteral("SSFrame1"));
    // The frame sits 200 twips to the right of the toolbar and 100 twips above the top edge; twips
    // converts these to pixels.
    QCOMPARE(frame->pos(), QPoint(toolbar->width() + platform::twips(200), platform::twips(-100)));
    // The counter box is at least the up-down buttons' size (more where its text needs it).
    const QSize upDown = main.findChild<QWidget*>(QStringLiteral("UpDown1"))->size();
    QCOMPARE(main.findChild<QWidget*>(QStringLiteral("Text1"))->size().expandedTo(upDown),
             main.findChild<QWidget*>(QStringLiteral("Text1"))->size());
    // Image2 covers the whole window.
    QCOMPARE(main.findChild<QWidget*>(QStringLiteral("Image2"))->size(), main.size());
    QCOMPARE(main.findChild<QWidget*>(QStringLiteral("SSTransition1"))->height(),
             platform::twips(810));
}

void MainWindowTest::closeBoxNoKeepsEverything()
{
    // Registering a factory lets the registry show a QuantitySheet window later.
    windows->add(shell::kinds::QuantitySheet, [] { return new QWidget; });
    auto& main = startMainWindow();
    windows->show(shell::kinds::QuantitySheet);
    prompt->answer(PromptAnswer::No);

    // close() returns false because the close was refused.
    QVERIFY(!main.close());

    QCOMPARE(prompt->last().text, QStringLiteral(" Sair dos Quintara: Serventa?"));
    QCOMPARE(prompt->last().title, QStringLiteral(" Talvoran Quintara"));
    QCOMPARE(prompt->last().buttons, platform::PromptButtons::YesNo);
    QCOMPARE(prompt->last().icon, platform::PromptIcon::Question);
    QVERIFY(main.isVisible());
    // The open sheet stays loaded.
    QCOMPARE(windows->loadedKinds(), QStringList{shell::kinds::QuantitySheet});
    QCOMPARE(programEnds, 0);
    // A refused exit writes no placement, so MainLeft is still empty.
    QVERIFY(platform::UserSettingsStore(QStringLiteral(" Quintara: Serventa"))
                .value(QStringLiteral("MainLeft"))
                .isEmpty());
}

void MainWindowTest::closeBoxYesClosesAllAndWritesPlacement()
{
    windows->add(shell::kinds::QuantitySheet, [] { return new QWidget; });
    windows->add(shell::kinds::MeasurementControl, [] { return new QWidget; });
    auto& main = startMainWindow();
    main.showNormal();
    // A known geometry, so the written placement can be compared with it.
    main.setGeometry(100, 120, 800, 600);
    windows->show(shell::kinds::QuantitySheet);
    windows->show(shell::kinds::MeasurementControl);
    // Checking SSCheck1 sets the effects option, which the exit writes to configura as -1.
    main.findChild<QCheckBox*>(QStringLiteral("SSCheck1"))->click();
    prompt->answer(PromptAnswer::Yes);

    QVERIFY(main.close());

    // Yes unloads every registered window before the program ends once.
    QVERIFY(windows->loadedKinds().isEmpty());
    QCOMPARE(programEnds, 1);
    const platform::UserSettingsStore store(QStringLiteral(" Quintara: Serventa"));
    // Placement is stored at 15 per pixel of the frame geometry; for example, a left edge at 100
    // pixels is stored as 1500.
    QCOMPARE(store.value(QStringLiteral("MainLeft")),
             QString::number(main.frameGeometry().x() * 15));
    QCOMPARE(store.value(QStringLiteral("MainWidth")),
             QString::number(main.frameGeometry().width() * 15));
    QVERIFY(store.value(QStringLiteral("MainHeight")).toInt() <= 220);
    QVERIFY(!store.value(QStringLiteral("MainTop")).isEmpty());
    QCOMPARE(querySingle(folder->path(effectsFile), QStringLiteral("SELECT efeitos FROM configura"))
                 .toInt(),
             -1);
}

void MainWindowTest::refusingWindowStopsTheExit()
{
    // NoteKeeper ignores its close event.
    windows->add(shell::kinds::Notes, [] { return new NoteKeeper; });
    auto& main = startMainWindow();
    windows->show(shell::kinds::Notes);
    prompt->answer(PromptAnswer::Yes);

    // Even after Yes, the refusing window keeps the main window open and the program running.
    QVERIFY(!main.close());

    QVERIFY(main.isVisible());
    QCOMPARE(programEnds, 0);
    QCOMPARE(windows->loadedKinds(), QStringList{shell::kinds::Notes});
}

void MainWindowTest::secondInstanceEndsWithoutMainWindow()
{
    // Set before startMainWindow because start() reads the options.
    options.anotherInstanceRuns = true;
    const auto& main = startMainWindow();

    // The window never shows, endProgram runs once, and no prompt is raised.
    QVERIFY(!main.isVisible());
    QCOMPARE(programEnds, 1);
    QVERIFY(prompt->asked().isEmpty());
}

// Without a window manager the maximised request is not honoured and the restored size shows:
// it is the screen's work area below the restored top edge.
void MainWindowTest::restoredSizeIsTheScreensWorkArea()
{
    shell::MainWindow& main = startMainWindow();
    main.showNormal();
    // availableGeometry is the screen less its panels, which is the work area the restored size
    // must match.
    const QRect workArea = main.screen()->availableGeometry();
    QCOMPARE(main.width(), workArea.width());
    QCOMPARE(main.height(), workArea.height() - platform::twips(25));
    QCOMPARE(main.x(), workArea.x());
}

} // namespace tst_main_window

// The moc include after it supplies the Q_OBJECT code for MainWindowTest, which is declared in
// this .cpp file.
SERVENTA_TEST_WIDGETS_MAIN(tst_main_window, MainWindowTest)
#include "tst_main_window.moc"
