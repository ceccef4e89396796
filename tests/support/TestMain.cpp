#include "TestMain.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <cstdio>
#include <cstring>
#include <map>
#include <string>

namespace testmain {

namespace {

std::map<std::string, TestRun>& registeredTests()
{
    static std::map<std::string, TestRun> tests;
    return tests;
}

int listTests(const char* program, const char* reason)
{
    std::fprintf(stderr, "%s\nUsage: %s TEST_NAME [Qt Test arguments]\nTests in this program:\n",
                 reason, program);
    for (const auto& [name, run] : registeredTests())
        std::fprintf(stderr, "  %s\n", name.c_str());
    return 2;
}

} // namespace

bool inThisShard(int row)
{
    const QStringList shard = qEnvironmentVariable("TEST_SHARD").split(u'/');
    return shard.size() != 2 || row % shard[1].toInt() == shard[0].toInt();
}

Registration::Registration(const char* testName, TestRun run)
{
    registeredTests().emplace(testName, run);
}

} // namespace testmain

int main(int argc, char* argv[])
{
    if (argc < 2)
        return testmain::listTests(argv[0], "No test named.");
    const auto found = testmain::registeredTests().find(argv[1]);
    if (found == testmain::registeredTests().end())
        return testmain::listTests(argv[0], (std::string("Unknown test: ") + argv[1]).c_str());
    // Each test has a temporary folder of its own: a file the program names after what it holds
    // (a sheet's export) never meets the one of a test running beside it.
    const QTemporaryDir ownTemporary;
    if (ownTemporary.isValid())
        qputenv("TMPDIR", QFile::encodeName(ownTemporary.path()));
    // And a runtime folder of its own, as a session gives its user, never the real user's.
    const QString runtime = ownTemporary.filePath(QStringLiteral("runtime"));
    if (ownTemporary.isValid() && QDir().mkdir(runtime) &&
        QFile::setPermissions(runtime, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner))
        qputenv("XDG_RUNTIME_DIR", QFile::encodeName(runtime));
    else
        qunsetenv("XDG_RUNTIME_DIR");
    // And a data folder of its own, where the program keeps the user's files: never the real
    // user's.
    const QString data = ownTemporary.filePath(QStringLiteral("data"));
    if (ownTemporary.isValid() && QDir().mkdir(data))
        qputenv("XDG_DATA_HOME", QFile::encodeName(data));
    // The test sees its own name where its executable's name was, as when it was a program alone.
    argv[1] = argv[0];
    return found->second(argc - 1, argv + 1);
}
