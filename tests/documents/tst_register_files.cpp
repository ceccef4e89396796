#include "ExclusiveLock.h"
#include "FileFaults.h"
#include "SqlFixture.h"
#include "SuiteFixture.h"
#include "TestMain.h"
#include "WriteProtection.h"
#include "documents/DocumentWindows.h"
#include "documents/DocumentsHome.h"
#include "documents/DocumentsSheet.h"
#include "platform/database/DataControl.h"
#include "shell/WindowKinds.h"

#include <QDir>
#include <QFile>
#include <QTest>

#include <optional>

namespace tst_register_files {

using documents::DocumentsHome;
using platform::PromptAnswer;
using platform::PromptIcon;

namespace {

enum class Command { Open, New, SaveAs };
enum class Breakage { LockedFile, ReadOnlyFile, ReadOnlyFolder };

QByteArray contentsOf(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

} // namespace

// The home page's file commands on a file another program holds, a file or a folder that
// cannot be written: the command says why and the page stays on the register it had, which
// nothing changed.
class RegisterFilesTest : public QObject {
    Q_OBJECT

    std::unique_ptr<SuiteFixture> fixture;
    DocumentsHome* home = nullptr;

    QString registerFile(const QString& relative) const
    {
        const QString path = fixture->folder().path(QStringLiteral("Morvik/") + relative);
        return QDir().mkpath(QFileInfo(path).absolutePath()) &&
                       QFile::copy(fixture->folder().path(QStringLiteral("Bancos_Dados/000.mdb")),
                                   path) &&
                       QFile::setPermissions(path, QFile::ReadOwner | QFile::WriteOwner)
                   ? path
                   : QString();
    }

  private slots:
    void init()
    {
        fixture = std::make_unique<SuiteFixture>([](shell::Suite& suite) {
            shell::registerShellWindows(suite);
            documents::registerDocumentWindows(suite);
        });
        QVERIFY(fixture->isValid());
        home = fixture->windows().window<DocumentsHome>(shell::kinds::DocumentsHome);
        QVERIFY(home);
        home->show();
    }
    void cleanup()
    {
        QCOMPARE(fixture->prompt().pending(), 0);
        fixture.reset();
        home = nullptr;
    }

    void unusableTargetKeepsTheRegister_data()
    {
        QTest::addColumn<Command>("command");
        QTest::addColumn<Breakage>("breakage");
        QTest::addColumn<QString>("message");
        QTest::addColumn<QString>("reason"); // %1 the chosen file, %2 its folder
        const QString notOpened = QStringLiteral("O arquivo não foi aberto.");
        const QString notCreated = QStringLiteral("O arquivo não foi criado.");
        const QString folderRefusal =
            QStringLiteral("A cópia não pôde ser gravada em %1: a pasta é somente leitura.");
        QTest::newRow("Abrir, arquivo em uso")
            << Command::Open << Breakage::LockedFile << notOpened
            << QStringLiteral("O arquivo %1 está em uso por outro "
                              "programa.");
        QTest::newRow("Abrir, arquivo somente leitura")
            << Command::Open << Breakage::ReadOnlyFile << notOpened
            << QStringLiteral("O arquivo %1 é somente leitura: ele não pode ser gravado.");
        QTest::newRow("Abrir, pasta somente leitura")
            << Command::Open << Breakage::ReadOnlyFolder << notOpened
            << QStringLiteral("O arquivo %1 não pode ser gravado: a pasta %2 é somente leitura.");
        QTest::newRow("Novo, pasta somente leitura")
            << Command::New << Breakage::ReadOnlyFolder << notCreated << folderRefusal;
        QTest::newRow("Salvar como, pasta somente leitura")
            << Command::SaveAs << Breakage::ReadOnlyFolder << notCreated << folderRefusal;
    }
    void unusableTargetKeepsTheRegister()
    {
        QFETCH(Command, command);
        QFETCH(Breakage, breakage);
        QFETCH(QString, message);
        QFETCH(QString, reason);
        const QString kept = registerFile(QStringLiteral("obra.mdb"));
        fixture->prompt().answerFile(kept);
        home->onOpenClicked();
        QCOMPARE(home->fileSession().path(), kept);
        const QString caption = home->windowTitle();

        const QString target = command == Command::Open
                                   ? registerFile(QStringLiteral("protegida/alvo.mdb"))
                                   : fixture->folder().path(QStringLiteral("Morvik/protegida/"
                                                                           "alvo.mdb"));
        const QString folder = QFileInfo(target).absolutePath();
        QVERIFY(QDir().mkpath(folder));
        const QByteArray keptBefore = contentsOf(kept);
        const QByteArray targetBefore = contentsOf(target);
        const QStringList entriesBefore = QDir(folder).entryList(QDir::Files | QDir::Hidden);

        fixture->prompt().clear();
        {
            std::optional<ExclusiveLock> lock;
            if (breakage == Breakage::LockedFile) {
                lock.emplace(target);
                QVERIFY(lock->isHeld());
            }
            std::optional<WriteProtection> protection;
            if (breakage != Breakage::LockedFile)
                protection.emplace(breakage == Breakage::ReadOnlyFile ? target : folder);
            if (command == Command::New)
                fixture->prompt().answer(PromptAnswer::Ok);
            fixture->prompt().answerFile(target);
            fixture->prompt().answer(PromptAnswer::Ok);
            switch (command) {
            case Command::Open:
                home->onOpenClicked();
                break;
            case Command::New:
                home->onNewClicked();
                break;
            case Command::SaveAs:
                home->onSaveAsClicked();
                break;
            }
        }

        const ScriptedPrompt::Record said = fixture->prompt().last();
        QCOMPARE(said.text, message + QStringLiteral("\r\n") +
                                reason.arg(QDir::toNativeSeparators(target),
                                           QDir::toNativeSeparators(folder)));
        QCOMPARE(said.title, QStringLiteral(" Quintara: Serventa"));
        QCOMPARE(said.icon,
                 command == Command::Open ? PromptIcon::Question : PromptIcon::Exclamation);
        QCOMPARE(home->fileSession().path(), kept);
        QCOMPARE(home->windowTitle(), caption);
        QCOMPARE(contentsOf(kept), keptBefore);
        QCOMPARE(contentsOf(target), targetBefore);
        QCOMPARE(QDir(folder).entryList(QDir::Files | QDir::Hidden), entriesBefore);
    }

    // "Abrir" refuses a register it cannot use with the file named and what is wrong with it;
    // the open register stays and the refused file stays as it was.
    void faultyRegisterIsRefusedByName_data()
    {
        QTest::addColumn<int>("fault"); // a FileFault, or -1: no row in the options table
        QTest::addColumn<QString>("reason");
        QTest::newRow("missing") << int(FileFault::Missing) << "O arquivo %1 não foi encontrado.";
        QTest::newRow("a folder") << int(FileFault::Folder) << "%1 é uma pasta, não um arquivo.";
        QTest::newRow("unreadable")
            << int(FileFault::Unreadable)
            << "O arquivo %1 não pode ser lido: não há permissão de leitura.";
        QTest::newRow("not ours") << int(FileFault::NotOurs)
                                  << "O arquivo %1 não é um banco de dados válido.";
        QTest::newRow("empty") << int(FileFault::Empty)
                               << "O arquivo %1 não é um cadastro de documentos.";
        QTest::newRow("damaged") << int(FileFault::Damaged) << "O arquivo %1 está danificado.";
        QTest::newRow("no options row")
            << -1 << "A tabela itentific do arquivo %1 não tem nenhuma linha.";
    }
    void faultyRegisterIsRefusedByName()
    {
        QFETCH(int, fault);
        QFETCH(QString, reason);
        const QString kept = registerFile(QStringLiteral("obra.mdb"));
        fixture->prompt().answerFile(kept);
        home->onOpenClicked();
        QCOMPARE(home->fileSession().path(), kept);
        const QString target = registerFile(QStringLiteral("alvo.mdb"));
        QVERIFY(runSql(target, {QStringLiteral("INSERT INTO Docs (titulodoc) VALUES ('Planta')")}));
        if (fault < 0)
            QVERIFY(runSql(target, {QStringLiteral("DELETE FROM itentific")}));
        const QByteArray keptBefore = contentsOf(kept);
        std::optional<FaultyFile> faulty;
        if (fault >= 0) {
            faulty.emplace(target, FileFault(fault), QStringLiteral("Docs"));
            QVERIFY(faulty->isMade());
        }
        const QByteArray targetBefore = contentsOf(target);

        fixture->prompt().clear();
        fixture->prompt().answerFile(target);
        fixture->prompt().answer(PromptAnswer::Ok);
        home->onOpenClicked();

        QCOMPARE(fixture->prompt().asked().size(), 2);
        QCOMPARE(fixture->prompt().last().text, QStringLiteral("O arquivo não foi aberto.\r\n") +
                                                    reason.arg(QDir::toNativeSeparators(target)));
        QCOMPARE(home->fileSession().path(), kept);
        QCOMPARE(contentsOf(kept), keptBefore);
        if (faulty)
            QVERIFY(faulty->isUnchanged());
        else
            QCOMPARE(contentsOf(target), targetBefore);
    }

    void aSheetLineThatCannotBeWrittenStopsTheSwitch_data()
    {
        QTest::addColumn<Command>("command");
        QTest::newRow("Abrir") << Command::Open;
        QTest::newRow("Novo") << Command::New;
        QTest::newRow("Salvar como") << Command::SaveAs;
    }
    // The sheet keeps its line while another program holds the register: the command goes no
    // further, the page stays on the register and the line is written once the file is free.
    void aSheetLineThatCannotBeWrittenStopsTheSwitch()
    {
        QFETCH(Command, command);
        const QString kept = registerFile(QStringLiteral("obra.mdb"));
        fixture->prompt().answerFile(kept);
        home->onOpenClicked();
        home->onMainButtonClicked();
        auto* sheet =
            fixture->windows().loaded<documents::DocumentsSheet>(shell::kinds::DocumentsSheet);
        QVERIFY(sheet);
        platform::db::DataControl& rows = sheet->rows();
        rows.addNew();
        rows.setValue(QStringLiteral("titulodoc"), QStringLiteral("Planta revista"));
        const QString caption = home->windowTitle();
        fixture->prompt().clear();
        {
            const ExclusiveLock lock(kept);
            QVERIFY(lock.isHeld());
            switch (command) {
            case Command::Open:
                fixture->prompt().answer(PromptAnswer::Ok);
                home->onOpenClicked();
                break;
            case Command::New:
                fixture->prompt().answer(PromptAnswer::Ok);
                fixture->prompt().answer(PromptAnswer::Ok);
                home->onNewClicked();
                break;
            case Command::SaveAs:
                fixture->prompt().answerFile(
                    fixture->folder().path(QStringLiteral("Morvik/copia.mdb")));
                fixture->prompt().answer(PromptAnswer::Ok);
                home->onSaveAsClicked();
                break;
            }
        }
        QCOMPARE(fixture->prompt().asked().size(), command == Command::Open ? 1 : 2);
        QCOMPARE(fixture->prompt().last().text,
                 QStringLiteral("O arquivo %1 está em uso por outro programa. Tente de novo.")
                     .arg(kept));
        QCOMPARE(fixture->windows().loaded(shell::kinds::DocumentsSheet), sheet);
        QCOMPARE(home->fileSession().path(), kept);
        QCOMPARE(home->windowTitle(), caption);
        QVERIFY(!QFile::exists(fixture->folder().path(QStringLiteral("Morvik/copia.mdb"))));
        QCOMPARE(rows.value(QStringLiteral("titulodoc")).toString(), QString("Planta revista"));
        QVERIFY(rows.update());
        QCOMPARE(querySingle(kept, "SELECT titulodoc FROM Docs").toString(),
                 QString("Planta revista"));
    }
};

} // namespace tst_register_files

SERVENTA_TEST_WIDGETS_MAIN(tst_register_files, RegisterFilesTest)
#include "tst_register_files.moc"
