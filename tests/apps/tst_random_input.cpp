#include "ProgramsOnFiles.h"
#include "RandomInput.h"
#include "ScriptedPrompt.h"
#include "SmallRunFiles.h"
#include "SqlFixture.h"
#include "TestMain.h"
#include "platform/grid/DataGrid.h"
#include "platform/window/WorkProgress.h"

#include <QDateTime>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QProcess>
#include <QTest>

#include <csignal>
#include <cstdlib>
#include <limits>
#include <thread>

namespace tst_random_input {

using namespace runfiles;

namespace {

// The steps each window takes in CI, where every window runs with its own fixed seed. A window
// with a grid takes more: its cells, editors, menus and sections give many more ways to a fault
// (a sheet deleted with the focus in a cell took 797 steps of the percentage sheet's seed).
constexpr int stepsInCi = 150;
constexpr int stepsWithGridsInCi = 1000;

// How long a run is and where it starts: `--actions N --seed S` given to the test, or the
// environment's RANDOM_INPUT_ACTIONS and RANDOM_INPUT_SEED; by default the CI's steps and each
// window's own seed.
int stepsOfTheRun(const QWidget* window = nullptr)
{
    bool given = false;
    const int steps = qEnvironmentVariableIntValue("RANDOM_INPUT_ACTIONS", &given);
    if (given)
        return steps;
    return window && window->findChild<platform::grid::DataGrid*>() ? stepsWithGridsInCi
                                                                    : stepsInCi;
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

// `--actions N` and `--seed S` after the test's name go to the run, not to Qt Test. A run of a
// length of its own may last hours: Qt Test's limit of five minutes a row grows with its steps,
// and the run's own limit (RandomInput::timeLimit) ends one that hangs.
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
    // The window's start and end beside its steps.
    if (qEnvironmentVariableIsSet("RANDOM_INPUT_ACTIONS") &&
        !qEnvironmentVariableIsSet("QTEST_FUNCTION_TIMEOUT")) {
        const auto limit = RandomInput::timeLimit(stepsOfTheRun()) + std::chrono::minutes(5);
        qputenv("QTEST_FUNCTION_TIMEOUT",
                QByteArray::number(qint64(std::chrono::milliseconds(limit).count())));
    }
}

} // namespace

// Given by the sanitizer runtime in a sanitized build, absent (null) in any other.
extern "C" void __sanitizer_print_stack_trace() __attribute__((weak));

namespace {

bool sanitized()
{
    return __sanitizer_print_stack_trace != nullptr;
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
    void aCrashEndsTheRunAtOnceWithItsSteps_data();
    void aCrashEndsTheRunAtOnceWithItsSteps();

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
    addWindowRows();
}

void RandomInputTest::windowTakesRandomInput()
{
    QFETCH(QString, program);
    QFETCH(QString, window);
    if (program == QLatin1String("suite")) {
        SuiteRun suite(smallSuiteFiles());
        QVERIFY(suite.isValid());
        run(suite, window);
    } else {
        DiaryRun diary(smallDiaryFiles());
        QVERIFY(diary.isValid());
        run(diary, window);
    }
}

void RandomInputTest::aCrashEndsTheRunAtOnceWithItsSteps_data()
{
    QTest::addColumn<QString>("fault");
    QTest::addColumn<int>("exitCode");
    QTest::addColumn<QString>("ending"); // what the end writes before the stack
    QTest::addColumn<QString>("cause");  // what a sanitizer writes before it, if anything
    QTest::newRow("abort") << "abort" << 128 + SIGABRT
                           << QStringLiteral("=== signal %1\n").arg(SIGABRT) << QString();
    QTest::newRow("segmentation fault")
        << "segmentation fault" << 128 + SIGSEGV << QStringLiteral("=== signal %1\n").arg(SIGSEGV)
        << QString();
    QTest::newRow("undefined behaviour")
        << "undefined behaviour" << 128 + SIGABRT << QStringLiteral("=== signal %1\n").arg(SIGABRT)
        << "runtime error: signed integer overflow";
    QTest::newRow("hang") << "hang" << EXIT_FAILURE
                          << "=== hung: a step outlasted its time limit\n=== the main thread\n"
                          << QString();
}

// The fault planted in a run, in a function of its own that the run's stack must name.
Q_NEVER_INLINE void crashAsPlanted(const QString& fault)
{
    if (fault == QLatin1String("abort")) {
        std::raise(SIGABRT); // as a broken heap aborts
    } else if (fault == QLatin1String("segmentation fault")) {
        std::raise(SIGSEGV);
    } else if (fault == QLatin1String("undefined behaviour")) {
        volatile int largest = std::numeric_limits<int>::max();
        volatile int past = largest + 1;
        Q_UNUSED(past);
    } else {
        const HangWatch watch(std::chrono::seconds(1), std::chrono::seconds(600));
        for (;;)
            std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
    // Not reached; keeps the fault's call from being a tail call, which leaves no frame.
    qFatal("the planted fault went unnoticed");
}

// A run that crashes, meets undefined behaviour or hangs ends at once, failing, after its
// window, seed and steps and the stack of the thread taking them, the program's frames named: no
// other handler runs (Qt Test's forks a debugger, which a broken heap deadlocks), so nothing
// hangs. The test runs itself again to crash in a process of its own.
void RandomInputTest::aCrashEndsTheRunAtOnceWithItsSteps()
{
    QFETCH(QString, fault);
    QFETCH(int, exitCode);
    QFETCH(QString, ending);
    QFETCH(QString, cause);
    if (!testmain::inThisShard(0))
        QSKIP("the first shard runs it");
    if (!cause.isEmpty() && !sanitized())
        QSKIP("only the sanitizer build sees undefined behaviour");
    if (qEnvironmentVariableIsSet("RANDOM_INPUT_CRASH_CHECK")) {
        ScriptedPrompt prompt;
        QWidget window;
        window.resize(200, 100);
        window.show();
        RandomInput input(prompt, 1, QDir::tempPath(), QStringLiteral("crash check"));
        input.drive([&window] { return &window; }, 3);
        crashAsPlanted(fault);
        QFAIL("the run went on after its crash");
    }
    QProcess crashing;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("RANDOM_INPUT_CRASH_CHECK"), QStringLiteral("1"));
    crashing.setProcessEnvironment(environment);
    crashing.start(
        QCoreApplication::applicationFilePath(),
        {QStringLiteral("tst_random_input"), QStringLiteral("aCrashEndsTheRunAtOnceWithItsSteps:") +
                                                 QString::fromLatin1(QTest::currentDataTag())});
    QVERIFY(crashing.waitForFinished(120000));
    const QString output = QString::fromLocal8Bit(crashing.readAllStandardError());
    QCOMPARE(crashing.exitStatus(), QProcess::NormalExit);
    QCOMPARE(crashing.exitCode(), exitCode);
    const qsizetype report = output.indexOf(QStringLiteral(
        "=== random input: the run that crashed\nwindow crash check, seed 1, 3 steps taken"));
    QVERIFY2(report >= 0, qPrintable(output));
    if (!cause.isEmpty())
        QVERIFY2(output.indexOf(cause) >= 0 && output.indexOf(cause) < report, qPrintable(output));
    const qsizetype stack = output.indexOf(ending + QStringLiteral("=== stack\n"), report);
    QVERIFY2(stack > report, qPrintable(output));
    QVERIFY2(output.indexOf(QStringLiteral("crashAsPlanted"), stack) > stack, qPrintable(output));
    QVERIFY2(!output.contains(QStringLiteral("Received signal")), qPrintable(output));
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
        input.drive([&] { return program.show(window); }, stepsOfTheRun(first->window()));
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
