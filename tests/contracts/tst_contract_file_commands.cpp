/*
 * Runs the contracts file commands (new, save as, open and reload) against a program folder
 * fixture, with a scripted prompt that supplies each answer and records each question. init builds
 * a bare window with five tabs and eight data navigators and binds them to the default contracts
 * file through a file session. It then wraps the session in the commands, with three window steps
 * that only log their calls. Each test checks which file the controls end on, the window title,
 * the current tab, the logged steps and the exact texts shown.
 */
#include "ProgramFolderFixture.h"
#include "ScriptedPrompt.h"
#include "SqlFixture.h"
#include "TestMain.h"
#include "contracts/ContractDataControls.h"
#include "contracts/ContractFileCommands.h"
#include "platform/binding/DataNavigator.h"
#include "platform/database/DataControl.h"

#include <QDir>
#include <QFile>
#include <QTabWidget>
#include <QTest>

#include <memory>

namespace tst_contract_file_commands {

using platform::PromptAnswer;
using platform::PromptIcon;
using platform::db::DataControl;
using platform::db::DataNavigator;

namespace {

// Expected title of every message box. The leading space is part of the compared text.
const QString title = QStringLiteral(" Quintara: Serventa");

QByteArray contentsOf(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

} // namespace

// The contracts instance of the file commands over the shipped contracts file and template,
// with the window's eight data controls and its tabs, without the rest of the window.
class TestContractFileCommands : public QObject {
    Q_OBJECT

    std::unique_ptr<ProgramFolderFixture> folder;
    std::unique_ptr<ScriptedPrompt> prompt;
    std::unique_ptr<QWidget> window;
    QTabWidget* tabs = nullptr;
    contracts::ContractDataControls data{};
    std::unique_ptr<shell::FileSession> session;
    std::unique_ptr<contracts::ContractFileCommands> commands;
    QStringList steps;

    QString contractsFolder() const { return folder->path(QStringLiteral("Contratos")); }
    QString defaultFile() const { return folder->path(QStringLiteral("Contratos/contratos.mdb")); }
    QString inContracts(const QString& name) const { return contractsFolder() + '/' + name; }

    QList<DataControl*> controls() const
    {
        // Same order in which init fills the navigators, so Data1 is the contract choices and
        // Data8 the measurement contracts.
        QList<DataControl*> all;
        for (DataNavigator* bar :
             {data.contractChoices, data.measurements, data.addenda, data.firm, data.notes,
              data.contracts, data.addendaContracts, data.measurementContracts})
            all.append(bar->control());
        return all;
    }

    // Every control's file, when they share one.
    QString boundPath() const
    {
        const QString path = controls().first()->database().path();
        // On a mismatch this returns a marker text instead of a path, so a QCOMPARE against any
        // real path fails and prints the reason.
        for (const DataControl* control : controls())
            if (control->database().path() != path)
                return QStringLiteral("controls on different files");
        return path;
    }

  private slots:
    void init()
    {
        folder = std::make_unique<ProgramFolderFixture>();
        QVERIFY(folder->isValid());
        prompt = std::make_unique<ScriptedPrompt>();
        window = std::make_unique<QWidget>();
        tabs = new QTabWidget(window.get());
        // Five pages in the window's order. The commands receive this tab widget and move it, and
        // the tests read its index.
        for (const char* page : {"&Bem-vindo", "&Cadastro", "Aditamento&s", "&Medições", "Te&xtos"})
            tabs->addTab(new QWidget, QString::fromUtf8(page));
        int number = 0;
        // The pre-increment names the navigators Data1 to Data8, in list order.
        for (DataNavigator** bar :
             {&data.contractChoices, &data.measurements, &data.addenda, &data.firm, &data.notes,
              &data.contracts, &data.addendaContracts, &data.measurementContracts})
            *bar = new DataNavigator(QStringLiteral("Data%1").arg(++number), window.get());
        session = std::make_unique<shell::FileSession>(*window, contracts::contractFileKind());
        contracts::addContractControls(*session, data);
        QVERIFY2(session->bindFile(defaultFile()), qPrintable(session->failureReason()));
        // The test object outlives each test, so steps is cleared here and then holds only what
        // the commands built below trigger.
        steps.clear();
        // The three callbacks only log, in call order. The follow step logs the session's path at
        // the moment it runs, which shows the file the window was switched to.
        commands = std::make_unique<contracts::ContractFileCommands>(
            *session, contracts::ContractFileCommands::WindowSteps{
                          *tabs, [this] { steps << QStringLiteral("keep logo size"); },
                          [this] { steps << QStringLiteral("follow ") + session->path(); },
                          [this] { steps << QStringLiteral("apply logo size"); }});
        // Starting on a tab other than the first two lets a test see that a command moved the tabs
        // to 0, or to 1 on reload.
        tabs->setCurrentIndex(3);
    }

    void cleanup()
    {
        // The commands were built on the session and the session on the window, so they are reset
        // in that order.
        commands.reset();
        session.reset();
        window.reset();
        // Every scripted answer must have been consumed. A leftover answer means a question the
        // test expected was never asked.
        QCOMPARE(prompt->pending(), 0);
        prompt.reset();
        folder.reset();
    }

    void newFileFromTheTemplate()
    {
        const QString templatePath = folder->path(QStringLiteral("sistema/vadrel.kvt"));
        const QByteArray templateBytes = contentsOf(templatePath);
        // With contratos1.mdb taken, the save dialog must propose contratos2.mdb, the next free
        // numbered name.
        QVERIFY(QFile::copy(defaultFile(), inContracts("contratos1.mdb")));
        const QString target = inContracts("contratos2.mdb");
        // The Ok answers the confirmation question, and the file name answers the save dialog that
        // follows it.
        prompt->answer(PromptAnswer::Ok);
        prompt->answerFile(target);

        commands->newFile();
        const ScriptedPrompt::Record question = prompt->asked().at(0);
        QCOMPARE(question.text, QStringLiteral(" Criando novo arquivo de Vadrel. Continuar?"));
        QCOMPARE(question.title, title);
        QCOMPARE(question.icon, PromptIcon::Question);
        QCOMPARE(question.buttons, platform::PromptButtons::OkCancel);
        const ScriptedPrompt::Record dialog = prompt->asked().at(1);
        QCOMPARE(dialog.kind, ScriptedPrompt::Kind::SaveFile);
        QCOMPARE(dialog.text, QStringLiteral("Criar novo arquivo Vadrel"));
        QCOMPARE(dialog.folder, contractsFolder());
        QCOMPARE(dialog.proposed, QStringLiteral("contratos2.mdb"));
        QCOMPARE(dialog.filter, QStringLiteral("Bancos-de-dados *.mdb (*.mdb)"));

        QCOMPARE(boundPath(), target);
        QCOMPARE(window->windowTitle(), QStringLiteral(" Vadrel: ") + target);
        // The new file starts with no contracts and one firm row, while the template must stay
        // byte for byte as it was.
        QCOMPARE(data.contracts->control()->recordCount(), 0);
        QCOMPARE(data.firm->control()->recordCount(), 1);
        QCOMPARE(contentsOf(templatePath), templateBytes);
        QCOMPARE(tabs->currentIndex(), 0);
        // Keep the logo size, then switch the window to the new path, then apply the logo size, in
        // exactly this order.
        QCOMPARE(steps, QStringList({"keep logo size", "follow " + target, "apply logo size"}));
    }

    void existingTargetRefused_data()
    {
        QTest::addColumn<bool>("saveAs");
        QTest::addColumn<QString>("text");
        QTest::newRow("Novo") << false
                              << "Este arquivo já existe. Escolha outro nome ou diretório.";
        QTest::newRow("Salvar como...")
            << true << "Este arquivo já existe. Escolha outro nome ou delete-o do diretório";
    }
    void existingTargetRefused()
    {
        QFETCH(bool, saveAs);
        QFETCH(QString, text);
        // Hidden files are listed too, so any file the refused command left behind would change
        // the listing.
        const QStringList before = QDir(contractsFolder()).entryList(QDir::Files | QDir::Hidden);
        // Only New asks for confirmation before its dialog, while Save as goes straight to the
        // dialog, so the queued answers differ by one.
        if (!saveAs)
            prompt->answer(PromptAnswer::Ok);
        prompt->answerFile(defaultFile());
        prompt->answer(PromptAnswer::Ok);

        saveAs ? commands->saveAs() : commands->newFile();
        QCOMPARE(prompt->last().text, text);
        QCOMPARE(prompt->last().title, title);
        QCOMPARE(prompt->last().icon, PromptIcon::Exclamation);
        QCOMPARE(QDir(contractsFolder()).entryList(QDir::Files | QDir::Hidden), before);
        QCOMPARE(boundPath(), defaultFile());
        QCOMPARE(tabs->currentIndex(), 0);
        // A refused target skips keeping the logo size and following the file. Only applying the
        // logo size runs.
        QCOMPARE(steps, QStringList{"apply logo size"});
    }

    void saveAsCarriesTheTypedFirm()
    {
        const QString target = inContracts("copia.mdb");
        // The name is typed into the firm control and not saved, yet saveAs must still carry it
        // into the files.
        data.firm->control()->setValue(QStringLiteral("nome"), QStringLiteral("Firma Nova"));
        prompt->answerFile(target);

        commands->saveAs();
        QCOMPARE(prompt->asked().size(), 1);
        QCOMPARE(prompt->last().text, QStringLiteral("Salvar como..."));
        QCOMPARE(prompt->last().proposed, QString());
        QCOMPARE(prompt->last().filter, QStringLiteral("Bancos-de-dados *.mdb (*.mdb)"));
        // The typed name must be in both the new copy and the file it was saved from.
        for (const QString& path : {target, defaultFile()})
            QCOMPARE(querySingle(path, "SELECT nome FROM empresa").toString(),
                     QStringLiteral("Firma Nova"));
        QCOMPARE(boundPath(), target);
        QCOMPARE(window->windowTitle(), QStringLiteral(" Vadrel: ") + target);
        QCOMPARE(tabs->currentIndex(), 0);
    }

    void openFailureSaysSo_data()
    {
        QTest::addColumn<bool>("cancelled");
        QTest::addColumn<QString>("text");
        QTest::newRow("dialog cancelled") << true << "O arquivo não foi aberto.";
        QTest::newRow("file without contracts")
            << false << "O arquivo não foi aberto.\r\nO arquivo %1 não é um arquivo de contratos.";
    }
    void openFailureSaysSo()
    {
        QFETCH(bool, cancelled);
        QFETCH(QString, text);
        const QString other = inContracts("outro.mdb");
        // The copy has its contrato table dropped: it is still a database, but not a contracts
        // file.
        QVERIFY(QFile::copy(defaultFile(), other));
        QVERIFY(runSql(other, {"DROP TABLE contrato"}));
        // An empty name stands for a cancelled dialog. The Ok answers the message that follows
        // either way.
        prompt->answerFile(cancelled ? QString() : other);
        prompt->answer(PromptAnswer::Ok);

        commands->openFile();
        QCOMPARE(prompt->asked().first().text, QStringLiteral("Abrir arquivo do Vadrel"));
        QCOMPARE(prompt->asked().first().folder, contractsFolder());
        QCOMPARE(prompt->last().text, text.contains(u'%') ? text.arg(other) : text);
        QCOMPARE(prompt->last().title, title);
        QCOMPARE(prompt->last().icon, PromptIcon::Question);
        // In both cases the controls stay on the default file, yet the tabs still return to 0.
        QCOMPARE(boundPath(), defaultFile());
        QCOMPARE(tabs->currentIndex(), 0);
    }

    void openShowsTheChosenFile()
    {
        const QString other = inContracts("outro.mdb");
        QVERIFY(QFile::copy(defaultFile(), other));
        // Only the other file has this row, so reading it from the current contract proves the
        // controls moved there.
        QVERIFY(runSql(other, {"INSERT INTO contrato (empresa) VALUES ('Só no outro')"}));
        prompt->answerFile(other);

        commands->openFile();
        QCOMPARE(boundPath(), other);
        QCOMPARE(data.contracts->control()->value("empresa").toString(),
                 QStringLiteral("Só no outro"));
        QCOMPARE(window->windowTitle(), QStringLiteral(" Vadrel: ") + other);
        QCOMPARE(tabs->currentIndex(), 0);
    }

    void refreshReturnsOnTheSheet()
    {
        // This row is written through a separate connection while the controls are open. The
        // reload must pick it up without asking anything.
        QVERIFY(runSql(defaultFile(), {"INSERT INTO contrato (empresa) VALUES ('Lá fora')"}));
        tabs->setCurrentIndex(2);
        commands->reload();
        QVERIFY(prompt->asked().isEmpty());
        QCOMPARE(boundPath(), defaultFile());
        QCOMPARE(data.contracts->control()->recordCount(), 1);
        QCOMPARE(window->windowTitle(), QStringLiteral(" Vadrel: ") + defaultFile());
        // After a reload the tabs show the second page, &Cadastro, not the welcome page.
        QCOMPARE(tabs->currentIndex(), 1);
    }
};

} // namespace tst_contract_file_commands

SERVENTA_TEST_WIDGETS_MAIN(tst_contract_file_commands, TestContractFileCommands)
#include "tst_contract_file_commands.moc"
