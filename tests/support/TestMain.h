#pragma once

// Every test class of one tests/ folder is linked into one program; each registers itself under
// its test's name, and the program's first argument picks the one class it runs:
//   tests_contracts tst_contract_notes [QTest's own arguments]
// The registration replaces QTEST_MAIN and makes the same application object it made.

#include <QTest>

namespace testmain {

using TestRun = int (*)(int argc, char** argv);

// Known to the program's main from before main runs; the name must be unique in the program.
struct Registration {
    Registration(const char* testName, TestRun run);
};

// CTest runs a test of many rows in several processes at once (SHARDS): TEST_SHARD "i/n" keeps
// the i-th of every n rows; without it every row runs.
bool inThisShard(int row);

} // namespace testmain

// The test's own code sits in a namespace named as the test, so names private to one test never
// meet another's in a batch.
#define SERVENTA_TEST_REGISTRATION(testName, TestObject, ...)                                      \
    namespace {                                                                                    \
    int run_##testName(int argc, char** argv)                                                      \
    {                                                                                              \
        QTest::Internal::callInitMain<testName::TestObject>();                                     \
        __VA_ARGS__                                                                                \
        testName::TestObject test;                                                                 \
        return QTest::qExec(&test, argc, argv);                                                    \
    }                                                                                              \
    const testmain::Registration registration_##testName(#testName, run_##testName);               \
    }

// As QTEST_MAIN in a test linked with Qt Widgets.
#define SERVENTA_TEST_WIDGETS_MAIN(testName, TestObject)                                           \
    SERVENTA_TEST_REGISTRATION(testName, TestObject, QApplication app(argc, argv);                 \
                               app.setAttribute(Qt::AA_Use96Dpi, true);)
// As SERVENTA_TEST_WIDGETS_MAIN, the arguments first handed to `takeOwnArguments(int& argc,
// char** argv)`, which takes out those the test reads itself before Qt Test reads the rest.
#define SERVENTA_TEST_WIDGETS_MAIN_TAKING(testName, TestObject, takeOwnArguments)                  \
    SERVENTA_TEST_REGISTRATION(testName, TestObject, takeOwnArguments(argc, argv);                 \
                               QApplication app(argc, argv);                                       \
                               app.setAttribute(Qt::AA_Use96Dpi, true);)
// As QTEST_GUILESS_MAIN.
#define SERVENTA_TEST_GUILESS_MAIN(testName, TestObject)                                           \
    SERVENTA_TEST_REGISTRATION(testName, TestObject, QCoreApplication app(argc, argv);             \
                               app.setAttribute(Qt::AA_Use96Dpi, true);)
// As QTEST_APPLESS_MAIN.
#define SERVENTA_TEST_APPLESS_MAIN(testName, TestObject)                                           \
    SERVENTA_TEST_REGISTRATION(testName, TestObject)
