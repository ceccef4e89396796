#include "FileFaults.h"
#include "ProgramsOnFiles.h"
#include "TestMain.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTest>

namespace tst_refused_files {

using platform::PromptAnswer;
using namespace runfiles;

namespace {

// Every file a window of the suite opens as a run brings it up, made from the shipped templates.
QList<FileOfKind> suiteFiles()
{
    return {{quantityFile, QStringLiteral("sistema/medicao.kvt"), {}},
            {percentageFile, QStringLiteral("sistema/medicao.kvt"), {}},
            {controlFile, QStringLiteral("sistema/medic.kvt"), {}},
            {programmingFile, QStringLiteral("sistema/programacao.kvt"), {}},
            {registerFile, QStringLiteral("Bancos_Dados/000.mdb"), {}},
            {otherRegisterFile, QStringLiteral("Bancos_Dados/000.mdb"), {}}};
}

bool isWorkbook(const QString& file)
{
    return file.endsWith(QLatin1String(".xlsx"));
}

// The faults a file of the kind can have when the user picks it, each with the line that says
// it, %1 standing for the file: a data file opened to be worked on is refused read-only or in
// use too; a workbook is read whole once, and its layer quotes the names it gives.
QList<std::pair<FileFault, QString>> faultsOf(const QString& file)
{
    if (isWorkbook(file))
        return {{FileFault::Missing, QStringLiteral("O arquivo \"%1\" não foi encontrado.")},
                {FileFault::Folder, QStringLiteral("\"%1\" é uma pasta, não um arquivo.")},
                {FileFault::Unreadable, QStringLiteral("O arquivo \"%1\" não pode ser lido: não "
                                                       "há permissão de leitura.")},
                {FileFault::NotOurs, QStringLiteral("O arquivo \"%1\" não é uma pasta de trabalho "
                                                    ".xlsx válida ou está danificado.")},
                {FileFault::Empty, QStringLiteral("O arquivo \"%1\" não é uma pasta de trabalho "
                                                  ".xlsx válida ou está danificado.")}};
    return {{FileFault::Missing, QStringLiteral("O arquivo %1 não foi encontrado.")},
            {FileFault::Folder, QStringLiteral("%1 é uma pasta, não um arquivo.")},
            {FileFault::Unreadable,
             QStringLiteral("O arquivo %1 não pode ser lido: não há permissão de leitura.")},
            {FileFault::ReadOnly,
             QStringLiteral("O arquivo %1 é somente leitura: ele não pode ser gravado.")},
            {FileFault::Locked, QStringLiteral("O arquivo %1 está em uso por outro programa.")},
            {FileFault::NotOurs, QStringLiteral("O arquivo %1 não é um banco de dados válido.")},
            {FileFault::Damaged, QStringLiteral("O arquivo %1 está danificado.")}};
}

const char* faultName(FileFault fault)
{
    switch (fault) {
    case FileFault::Missing:
        return "missing";
    case FileFault::Folder:
        return "a folder";
    case FileFault::Unreadable:
        return "unreadable";
    case FileFault::ReadOnly:
        return "read-only";
    case FileFault::Locked:
        return "locked";
    case FileFault::NotOurs:
        return "not ours";
    case FileFault::Empty:
        return "empty";
    case FileFault::Damaged:
        return "damaged";
    }
    return "";
}

} // namespace

// Every command of every window of the suite that opens a file the user picks, given a file with
// each fault its kind can have: a box names the file and says what is wrong with it, and the file
// stays as it was. The diary's, the settings files' and the contracts file's refusals are its
// own tests'.
class RefusedFilesTest : public QObject {
    Q_OBJECT
  private slots:
    void everyOpeningNamesTheFileAndItsFault_data();
    void everyOpeningNamesTheFileAndItsFault();
};

void RefusedFilesTest::everyOpeningNamesTheFileAndItsFault_data()
{
    QTest::addColumn<QString>("window");
    QTest::addColumn<QString>("command");
    QTest::addColumn<QString>("file");
    QTest::addColumn<FileFault>("fault");
    QTest::addColumn<QString>("refusal");
    for (const QString& window : SuiteRun::windows())
        for (const auto& [command, file] : SuiteRun::openingCommands(window))
            for (const auto& [fault, refusal] : faultsOf(file))
                QTest::addRow("%s %s, %s", qPrintable(window), qPrintable(command),
                              faultName(fault))
                    << window << command << file << fault << refusal;
}

void RefusedFilesTest::everyOpeningNamesTheFileAndItsFault()
{
    QFETCH(QString, window);
    QFETCH(QString, command);
    QFETCH(QString, file);
    QFETCH(FileFault, fault);
    QFETCH(QString, refusal);
    SuiteRun run(suiteFiles());
    QVERIFY(run.isValid());
    QWidget* shown = run.show(window);
    QVERIFY(shown);
    const QString picked = QFileInfo(run.path(file))
                               .dir()
                               .filePath(QStringLiteral("com defeito.") + QFileInfo(file).suffix());
    QVERIFY(QFile::copy(run.path(file), picked));
    const FaultyFile faulty(picked, fault);
    QVERIFY(faulty.isMade());

    run.prompt().clear();
    run.prompt().improvise([&picked](const ScriptedPrompt::Record& asked) -> QVariant {
        if (asked.kind == ScriptedPrompt::Kind::OpenFile)
            return picked;
        return asked.kind == ScriptedPrompt::Kind::Message ? QVariant(int(PromptAnswer::Ok))
                                                           : QVariant();
    });
    runCommand(*shown, command);
    run.prompt().improvise({});

    QStringList lines;
    for (const ScriptedPrompt::Record& box : run.prompt().asked())
        if (box.kind == ScriptedPrompt::Kind::Message)
            lines += box.text.split(QStringLiteral("\r\n"));
    const QString expected = refusal.arg(QDir::toNativeSeparators(picked));
    QVERIFY2(lines.contains(expected),
             qPrintable(QStringLiteral("expected \"%1\" among: %2")
                            .arg(expected, lines.join(QStringLiteral(" | ")))));
    QVERIFY(faulty.isUnchanged());
}

} // namespace tst_refused_files

SERVENTA_TEST_WIDGETS_MAIN(tst_refused_files, RefusedFilesTest)
#include "tst_refused_files.moc"
