#include "DiaryFixture.h"
#include "RandomInput.h"
#include "SheetSamples.h"
#include "SqlFixture.h"
#include "SuiteFixture.h"
#include "TestMain.h"
#include "apps/serventa/SuiteWindows.h"
#include "diary/DiaryMainWindow.h"
#include "diary/DiaryPageWindow.h"
#include "diary/PasswordWindows.h"
#include "documents/DocumentKinds.h"
#include "measurement/MeasurementWindows.h"
#include "measurement/SheetDatePicker.h"
#include "measurement/SheetMode.h"
#include "measurement_control/ControlDatePicker.h"
#include "measurement_control/ControlRules.h"
#include "platform/window/WorkProgress.h"
#include "programming/ProgrammingWindows.h"
#include "shell/MainWindow.h"
#include "shell/WindowKinds.h"

#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QDateTime>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QTest>

#include <cstdlib>
#include <memory>

namespace tst_random_input {

using namespace shell::kinds;

namespace {

// The steps each window takes in CI, where every window runs with its own fixed seed.
constexpr int stepsInCi = 150;

// How long a run is and where it starts: `--actions N --seed S` given to the test, or the
// environment's RANDOM_INPUT_ACTIONS and RANDOM_INPUT_SEED; by default the CI's steps and each
// window's own seed.
int stepsOfTheRun()
{
    bool given = false;
    const int steps = qEnvironmentVariableIntValue("RANDOM_INPUT_ACTIONS", &given);
    return given ? steps : stepsInCi;
}

quint32 seedOf(const QString& window)
{
    bool given = false;
    const quint32 seed = qEnvironmentVariable("RANDOM_INPUT_SEED").toUInt(&given);
    if (given)
        return seed;
    // The window's name hashed (FNV-1a), the same on every machine and every run.
    quint32 hash = 2166136261u;
    for (const char byte : window.toUtf8()) {
        hash ^= quint8(byte);
        hash *= 16777619u;
    }
    return hash;
}

// CTest runs the windows in several processes at once: TEST_SHARD "i/n" keeps the i-th of every
// n windows; without it every window runs.
bool inThisShard(int index)
{
    const QStringList shard = qEnvironmentVariable("TEST_SHARD").split(u'/');
    return shard.size() != 2 || index % shard[1].toInt() == shard[0].toInt();
}

const QString longText = QStringLiteral("Concreto usinado bombeado, fck 25 MPa, ").repeated(60);

QString quoted(QString text)
{
    return u'\'' + text.replace(u'\'', QLatin1String("''")) + u'\'';
}

// A page as the diary and the notes keep it: rich text.
QString rtfPage(const QString& text)
{
    return QStringLiteral("{\\rtf1\\ansi\\deff0{\\fonttbl{\\f0\\fnil Arial;}}\\pard\\f0\\fs20 ") +
           text + QStringLiteral("\\par}");
}

// The small files every run starts from, in the program folder's copy, each made from its
// shipped template: a few rows, a title row, an empty date and a long text.
struct SmallFile {
    QString path;
    QString templateFile; // empty: the shipped file itself, shaped in place
    QStringList statements;
};

const QString quantityFile = QStringLiteral("Medições/Medição pequena.mdb");
const QString percentageFile = QStringLiteral("Medições/Medição percentual.mdb");
const QString controlFile = QStringLiteral("ControleMedições/Controle pequeno.mdb");
const QString programmingFile = QStringLiteral("Programações/Programação pequena.mdb");
const QString registerFile = QStringLiteral("Morvik/Obra pequena.mdb");
const QString otherRegisterFile = QStringLiteral("Morvik/Outra obra.mdb");
const QString importWorkbook = QStringLiteral("Morvik/Importar do Excel.xlsx");

QList<SmallFile> suiteFiles()
{
    const QStringList measurement =
        sampleMeasurement +
        QStringList{
            QStringLiteral("UPDATE med SET obs = %1 WHERE item = '1.2'").arg(quoted(longText)),
            QStringLiteral("UPDATE Dados SET data = NULL")};
    const QStringList activityRows = {
        QStringLiteral("DELETE FROM med"),
        QStringLiteral("UPDATE Dados SET Obra = 'Escola Horizonte', dataini = '2024-03-04', "
                       "data = NULL, dataterm = NULL")};
    const QString documents =
        QStringLiteral(
            "INSERT INTO Docs (setor, grupo, codigo, titulodoc, datadoc, datanes, numcopias, "
            "observa) VALUES ('Obras', 'Arquitetura', 'A-1', 'Planta baixa', '2024-03-05', NULL, "
            "2, "
            "NULL), ('Obras', 'Estrutura', 'E-1', %1, NULL, '2024-04-01', 1, %1), ('Compras', "
            "'Hidráulica', 'H-1', 'Prumada', '2024-02-10', '2024-02-20', NULL, 'revisar')")
            .arg(quoted(longText));
    return {
        {quantityFile, QStringLiteral("sistema/medicao.kvt"), measurement},
        {percentageFile, QStringLiteral("sistema/medicao.kvt"), measurement},
        {controlFile, QStringLiteral("sistema/medic.kvt"),
         activityRows +
             QStringList{QStringLiteral(
                             "INSERT INTO med (i, Item, \"Serviços\", um, prunit, QuantTotal, Un, "
                             "q1, v1, q2, v2, \"Observações\") VALUES "
                             "(1, '01', 'Fundações', NULL, NULL, NULL, '_', NULL, NULL, NULL, "
                             "NULL, NULL), "
                             "(2, '01.01', 'Forma', 'm2', 45.5, 120, 'P', 60, 2730, 60, 2730, %1), "
                             "(3, '01.01', 'Forma', 'm2', 45.5, 120, 'R', 50, 2275, NULL, NULL, "
                             "NULL)")
                             .arg(quoted(longText))}},
        {programmingFile, QStringLiteral("sistema/programacao.kvt"),
         activityRows +
             QStringList{
                 QStringLiteral(
                     "INSERT INTO med (i, Item, \"Serviços\", um, QuantTotal, Un, seg, ter, "
                     "qua, conclu, \"Observações\") VALUES "
                     "(1, '01', 'Fundações', NULL, NULL, '_', NULL, NULL, NULL, NULL, "
                     "NULL), "
                     "(2, '01.01', 'Forma', 'm2', 120, 'P', '20', '20', '.', NULL, %1), "
                     "(3, '01.01', 'Forma', 'm2', 120, 'R', '15', NULL, NULL, NULL, "
                     "NULL)")
                     .arg(quoted(longText))}},
        {registerFile, QStringLiteral("Bancos_Dados/000.mdb"), {documents}},
        {otherRegisterFile, QStringLiteral("Bancos_Dados/000.mdb"), {}},
        {QStringLiteral("Contratos/contratos.mdb"),
         {},
         {QStringLiteral("INSERT INTO contrato (nrordem, empresa, nrcontr, valor, data, prazo, "
                         "cidade, ano, objeto, adt) VALUES "
                         "(1, 'Alfa Obras Ltda', 'CT-1/2024', 150000, '2024-03-05', 180, "
                         "'Ouro Preto', '2024', 'Reforma da escola', -1), "
                         "(2, 'Beta Engenharia', 'CT-2/2024', 98000.5, NULL, 90, 'Mariana', "
                         "'2024', %1, 0), "
                         "(3, 'Alfa Obras Ltda', 'CT-3/2024', NULL, '2023-12-31', NULL, NULL, "
                         "'2023', NULL, 0)")
              .arg(quoted(longText)),
          QStringLiteral("INSERT INTO adt (nrcontr, empresa, nr, data, valor, ref, pr, obs) "
                         "VALUES ('CT-1/2024', 'Alfa Obras Ltda', '1', NULL, 15000, 'Reajuste', "
                         "30, %1)")
              .arg(quoted(longText)),
          QStringLiteral("INSERT INTO med (nrcontr, empresa, nr, ref, data, valor, obs) VALUES "
                         "('CT-1/2024', 'Alfa Obras Ltda', '1', 'Mar/2024', '2024-03-31', 25000, "
                         "NULL), ('CT-1/2024', 'Alfa Obras Ltda', '2', 'Abr/2024', NULL, NULL, "
                         "'a medir')"),
          QStringLiteral("INSERT INTO Textos (titulos, textos) VALUES ('Longa', %1)")
              .arg(quoted(rtfPage(longText))),
          QStringLiteral("INSERT INTO Cadastro (C1, C2, C3, C4, C19) VALUES ('0001', 'Alfa Obras "
                         "Ltda', '05/03/2024', 'Rua das Flores, 120', NULL), ('0002', 'Beta "
                         "Engenharia', NULL, NULL, %1)")
              .arg(quoted(longText))}},
        {QStringLiteral("Bancos_Dados/apontamentos.mdb"),
         {},
         {QStringLiteral("INSERT INTO Table2 (Item, Memo) VALUES ('Longa', %1), ('Vazia', NULL)")
              .arg(quoted(rtfPage(longText)))}},
    };
}

QList<SmallFile> diaryFiles()
{
    const QDate today = QDate::currentDate();
    return {{QStringLiteral("Diário de obra/diario.dat"),
             {},
             {QStringLiteral("INSERT INTO tbDiary (dtDate, DDiary) VALUES ('%1', %2), ('%3', %4), "
                             "('%5', NULL)")
                  .arg(today.toString(Qt::ISODate), quoted(rtfPage(longText)),
                       today.addDays(-1).toString(Qt::ISODate),
                       quoted(rtfPage(QStringLiteral("Concretagem da laje."))),
                       today.addDays(-7).toString(Qt::ISODate))}},
            {QStringLiteral("Diário de obra/agenda.mdb"),
             {},
             {QStringLiteral("INSERT INTO agend (fornec, insumo, tel, obser) VALUES ('Areal Rio "
                             "Doce', 'Areia', '(31) 5555-0101', %1), ('Pedreira', NULL, NULL, "
                             "NULL)")
                  .arg(quoted(longText))}}};
}

bool makeFiles(const QString& programFolder, const QList<SmallFile>& files)
{
    const QDir folder(programFolder);
    for (const SmallFile& file : files) {
        const QString path = folder.filePath(file.path);
        if (!file.templateFile.isEmpty() &&
            (!QFile::copy(folder.filePath(file.templateFile), path) ||
             !QFile::setPermissions(path, QFile::ReadOwner | QFile::WriteOwner)))
            return false;
        if (!runSql(path, file.statements))
            return false;
    }
    return true;
}

// How a window comes up on its small file: the window it needs on its file first, then the
// commands (a menu item's or a button's given name) that open a file, each answered with its
// file; a window shown by a command of the window before it names that command alone.
struct Opening {
    QString after;
    QList<QPair<QString, QString>> commands; // command, file under the program folder
    QString shownBy;                         // a command of `after` that shows the window
};

QHash<QString, Opening> suiteOpenings()
{
    using measurement::SheetMode;
    const QString open = QStringLiteral("mnuabr");
    const QString button1 = QStringLiteral("Command1");
    const QString button3 = QStringLiteral("Command3");
    return {
        {QuantitySheet, {{}, {{open, quantityFile}}, {}}},
        {PercentageSheet, {{}, {{open, percentageFile}}, {}}},
        {MeasurementControl, {{}, {{open, controlFile}}, {}}},
        {Programming, {{}, {{open, programmingFile}}, {}}},
        {DocumentsHome, {{}, {{open, registerFile}}, {}}},
        {DocumentsSheet, {DocumentsHome, {}, QStringLiteral("mnugeren")}},
        {Exchange, {{}, {{QStringLiteral("Command6"), quantityFile}}, {}}},
        {documents::kinds::WorkbookImport,
         {{}, {{button1, importWorkbook}, {button3, otherRegisterFile}}, {}}},
        {documents::kinds::WorkbookExport,
         {{}, {{button3, registerFile}, {button1, importWorkbook}}, {}}},
        {documents::kinds::DatabaseImport,
         {{}, {{button1, registerFile}, {button3, otherRegisterFile}}, {}}},
        {measurement::chooserKind(SheetMode::Quantity), {QuantitySheet, {}, {}}},
        {measurement::headerDialogKind(SheetMode::Quantity), {QuantitySheet, {}, {}}},
        {measurement::sheetDatePickerKind, {QuantitySheet, {}, {}}},
        {measurement::chooserKind(SheetMode::Percentage), {PercentageSheet, {}, {}}},
        {measurement::headerDialogKind(SheetMode::Percentage), {PercentageSheet, {}, {}}},
        {measurement_control::headerDialogKind, {MeasurementControl, {}, {}}},
        {measurement_control::controlDatePickerKind, {MeasurementControl, {}, {}}},
        {ChartGenerator, {MeasurementControl, {}, {}}},
        {programming::headerDialogKind, {Programming, {}, {}}},
        {programming::columnChooserKind, {Programming, {}, {}}},
        {programming::flowchartKind, {Programming, {}, {}}},
        {documents::kinds::Styles, {DocumentsSheet, {}, {}}},
        {documents::kinds::FlowAnalysis, {DocumentsSheet, {}, {}}},
        {documents::kinds::FileViewer, {DocumentsSheet, {}, {}}},
    };
}

// Runs a command of the window by its given name, as a click on it does.
void runCommand(QWidget& window, const QString& name)
{
    if (auto* item = window.findChild<QAction*>(name))
        item->trigger();
    else if (auto* button = window.findChild<QAbstractButton*>(name))
        button->click();
    else
        QTest::qFail(
            qPrintable(QStringLiteral("no command %1 in %2").arg(name, window.objectName())),
            __FILE__, __LINE__);
}

// The name the windows of a program are given in a run: the registry's kind, or the main
// window's and the diary page's names.
const QString mainWindow = QStringLiteral("frmMain");
const QString diaryPage = QStringLiteral("frmDiary");

// Every SQLite file under `folder` written since `since` that fails its integrity check, with
// what the check said.
QStringList damagedFiles(const QString& folder, const QDateTime& since)
{
    QStringList damaged;
    QDirIterator files(folder, QDir::Files, QDirIterator::Subdirectories);
    while (files.hasNext()) {
        const QString path = files.next();
        if (files.fileInfo().lastModified() < since)
            continue;
        QFile file(path);
        if (!file.open(QIODevice::ReadOnly) || file.read(16) != QByteArray("SQLite format 3\0", 16))
            continue;
        file.close();
        const QString verdict =
            querySingle(path, QStringLiteral("PRAGMA integrity_check")).toString();
        if (verdict != QLatin1String("ok"))
            damaged << path + QStringLiteral(": ") + verdict;
    }
    return damaged;
}

// The windows a program's end left open (one that refused to close, the diary's help and notes)
// put away before they go with the program: each leaves its edit as a user's switch to another
// window leaves it, its boxes answered while the run's answers still hold.
void putAwayWindows()
{
    for (QWidget* window : QApplication::topLevelWidgets())
        window->hide();
    settleEvents();
}

// The home, the per-user folders and the working folder of the process moved into the run's
// folder while it lives, so nothing a step does writes outside it; each put back after.
class KeptInside {
  public:
    explicit KeptInside(const QString& folder) : workingFolder(QDir::currentPath())
    {
        const QDir inside(folder);
        for (const char* name :
             {"HOME", "XDG_CONFIG_HOME", "XDG_DATA_HOME", "XDG_CACHE_HOME", "XDG_STATE_HOME"}) {
            variables.append({name, qgetenv(name), qEnvironmentVariableIsSet(name)});
            const QString path = inside.filePath(QString::fromLatin1(name).toLower());
            QDir().mkpath(path);
            qputenv(name, QFile::encodeName(path));
        }
        QDir::setCurrent(folder);
    }
    ~KeptInside()
    {
        QDir::setCurrent(workingFolder);
        for (const Variable& variable : variables) {
            if (variable.set)
                qputenv(variable.name, variable.value);
            else
                qunsetenv(variable.name);
        }
    }
    KeptInside(const KeptInside&) = delete;
    KeptInside& operator=(const KeptInside&) = delete;

  private:
    struct Variable {
        const char* name;
        QByteArray value;
        bool set;
    };
    QList<Variable> variables;
    QString workingFolder;
};

// The suite as the program puts it together, its main window started, on a program folder
// holding the small files.
class SuiteRun {
  public:
    SuiteRun()
        : fixture(serventa::registerSuiteWindows, [this] { return main->styleSettings(); }),
          openings(suiteOpenings())
    {
        fixture.suite().mainWindow = [this] { return main.get(); };
        made = fixture.isValid() && makeFiles(fixture.folder().folder(), suiteFiles());
    }
    // What is still open goes with the program, unasked.
    ~SuiteRun() { main.reset(); }

    bool isValid() const { return made; }
    QString root() const { return fixture.folder().root(); }
    ScriptedPrompt& prompt() const { return fixture.prompt(); }
    // The windows a run can drive: the main window and every kind the suite registers.
    static QStringList windows()
    {
        platform::WindowRegistry registry;
        shell::Theme theme(SuiteFixture::defaultStyle);
        shell::Suite suite{registry, theme, {}};
        serventa::registerSuiteWindows(suite);
        return QStringList{mainWindow} + registry.kinds();
    }

    // The window on its small file, the program started again when it had ended.
    QWidget* show(const QString& window)
    {
        if (!main || !main->isVisible())
            start();
        if (window == mainWindow)
            return main.get();
        return showKind(window);
    }

    // The windows closed as a user closes them before leaving.
    void end()
    {
        fixture.windows().closeAll();
        putAwayWindows();
    }

  private:
    void start()
    {
        main.reset();
        shell::MainWindowOptions options;
        options.calculatorPaths = {};
        options.endProgram = [] {};
        main = std::make_unique<shell::MainWindow>(fixture.windows(), options);
        main->start();
    }

    QWidget* showKind(const QString& kind)
    {
        platform::WindowRegistry& registry = fixture.windows();
        if (QWidget* loaded = registry.loaded(kind); loaded && loaded->isVisible())
            return loaded;
        const Opening opening = openings.value(kind);
        QWidget* before = opening.after.isEmpty() ? nullptr : showKind(opening.after);
        if (!opening.shownBy.isEmpty() && before)
            runCommand(*before, opening.shownBy);
        else
            registry.show(kind);
        QWidget* window = registry.loaded(kind);
        if (!window)
            return nullptr;
        for (const auto& [command, file] : opening.commands) {
            prompt().answerFile(fixture.folder().path(file));
            runCommand(*window, command);
        }
        // The answers a question before a file dialog left unused.
        prompt().clear();
        return registry.loaded(kind);
    }

    std::unique_ptr<shell::MainWindow> main;
    SuiteFixture fixture;
    QHash<QString, Opening> openings;
    bool made = false;
};

// The diary program started on its folder holding the small files.
class DiaryRun {
  public:
    DiaryRun()
    {
        made = diary.isValid() &&
               makeFiles(QDir(diary.root()).filePath(QStringLiteral("Serventa2")), diaryFiles());
        diary.start();
    }

    bool isValid() const { return made; }
    QString root() const { return diary.root(); }
    ScriptedPrompt& prompt() { return diary.prompt(); }
    // The windows a run can drive: the main window, a page and every kind the diary registers.
    static QStringList windows()
    {
        diary::DiaryProgram program({}, {});
        return QStringList{mainWindow, diaryPage} + program.windows().kinds();
    }

    // The window, the program started again when it had ended; its password gate while it asks.
    QWidget* show(const QString& window)
    {
        if (diary.ends() > ended) {
            ended = diary.ends();
            diary.restart();
        }
        diary::DiaryMainWindow* main = diary.program().mainWindow();
        if (!main)
            return diary.program().gate();
        if (!main->isVisible())
            main->show();
        if (window == mainWindow)
            return main;
        if (window == diaryPage)
            return diary.openPage();
        diary.program().windows().show(window);
        return diary.program().windows().loaded(window);
    }

    // The program's end as the user asks it of the main window.
    void end()
    {
        if (diary::DiaryMainWindow* main = diary.program().mainWindow(); main && main->isVisible())
            main->close();
        putAwayWindows();
    }

  private:
    DiaryFixture diary;
    int ended = 0;
    bool made = false;
};

// `--actions N` and `--seed S` after the test's name go to the run, not to Qt Test. A run of a
// length of its own may last hours: Qt Test's limit of five minutes a row is lifted for it.
void takeRunArguments(int& argc, char** argv)
{
    int kept = 1;
    for (int at = 1; at < argc; ++at) {
        const QByteArray argument(argv[at]);
        const char* variable = argument == "--actions" ? "RANDOM_INPUT_ACTIONS"
                               : argument == "--seed"  ? "RANDOM_INPUT_SEED"
                                                       : nullptr;
        if (variable && at + 1 < argc)
            qputenv(variable, argv[++at]);
        else
            argv[kept++] = argv[at];
    }
    argc = kept;
    if (qEnvironmentVariableIsSet("RANDOM_INPUT_ACTIONS") &&
        !qEnvironmentVariableIsSet("QTEST_FUNCTION_TIMEOUT"))
        qputenv("QTEST_FUNCTION_TIMEOUT", QByteArray::number(24 * 3600 * 1000));
}

} // namespace

// Every window of the suite and of the diary, each on a small file of its kind, takes a run of
// random user input (a fixed seed per window) without a crash, a sanitizer report, a warning of
// an invalid index or an inconsistent model, or a file left failing its integrity check. A
// failure names the window, its seed and its last steps, to be replayed with --seed.
class RandomInputTest : public QObject {
    Q_OBJECT
  private slots:
    void initTestCase();
    void windowTakesRandomInput_data();
    void windowTakesRandomInput();

  private:
    template <typename Program> void run(Program& program, const QString& window);
};

// Long work shows its progress window at once, not after a time that a loaded machine may or
// may not reach: a run takes the same steps on any machine.
void RandomInputTest::initTestCase()
{
    platform::setProgressDelay(std::chrono::milliseconds(0));
}

void RandomInputTest::windowTakesRandomInput_data()
{
    QTest::addColumn<QString>("program");
    QTest::addColumn<QString>("window");
    QStringList rows;
    for (const QString& window : SuiteRun::windows())
        rows << QStringLiteral("suite ") + window;
    for (const QString& window : DiaryRun::windows())
        rows << QStringLiteral("diary ") + window;
    for (int index = 0; index < rows.size(); ++index) {
        if (!inThisShard(index))
            continue;
        const QStringList parts = rows[index].split(u' ');
        QTest::newRow(qPrintable(rows[index])) << parts[0] << parts[1];
    }
}

void RandomInputTest::windowTakesRandomInput()
{
    QFETCH(QString, program);
    QFETCH(QString, window);
    if (program == QLatin1String("suite")) {
        SuiteRun suite;
        QVERIFY(suite.isValid());
        run(suite, window);
    } else {
        DiaryRun diary;
        QVERIFY(diary.isValid());
        run(diary, window);
    }
}

template <typename Program> void RandomInputTest::run(Program& program, const QString& window)
{
    const KeptInside inside(program.root());
    // Whole seconds, as some file systems keep a file's time.
    const QDateTime started = QDateTime::currentDateTime().addSecs(-1);
    const QString name = QStringLiteral("%1 (%2)").arg(window, QTest::currentDataTag());
    QString report;
    QStringList faults;
    {
        // The boxes of the window's load and of the program's end are answered at random too.
        RandomInput input(program.prompt(), seedOf(QTest::currentDataTag()), program.root(), name);
        QWidget* first = program.show(window);
        QVERIFY2(first, qPrintable(window));
        QVERIFY(QTest::qWaitForWindowExposed(first->window()));
        input.drive([&] { return program.show(window); }, stepsOfTheRun());
        program.end();
        faults = input.faults();
        report = input.report();
    }
    faults << damagedFiles(program.root(), started);
    // The whole report, longer than a failure's message may be.
    if (!faults.isEmpty() || qEnvironmentVariableIsSet("RANDOM_INPUT_REPORT"))
        qInfo("%s", qPrintable(report));
    QVERIFY2(faults.isEmpty(), qPrintable(faults.join(u'\n')));
}

} // namespace tst_random_input

SERVENTA_TEST_WIDGETS_MAIN_TAKING(tst_random_input, RandomInputTest,
                                  tst_random_input::takeRunArguments)
#include "tst_random_input.moc"
