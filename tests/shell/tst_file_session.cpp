/*
 * Exercises FileSession as it moves a window's data controls between database files: binding,
 * creating a file from a template, opening, saving as and reloading, plus the proposal of numbered
 * file names. Every test starts from init's fixture: a temporary folder holding a template and an
 * old file with three customers and two orders, and a window owning three controls bound through
 * the session. One control carries a city filter, and the orders sit on their second row. A
 * ScriptedPrompt queues the answers each call needs, in the order the session asks for them, and
 * records every question, so tests check both the dialogs shown and the files left on disk.
 * verifyOldFileKept is the shared proof that a refused or failed call left the old binding
 * working, and cleanup fails any test that queued an answer the session never asked for.
 */
#include "FileFaults.h"
#include "ScriptedPrompt.h"
#include "SqlFixture.h"
#include "TestMain.h"
#include "platform/database/DataControl.h"
#include "shell/FileSession.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>
#include <QWidget>

#include <map>
#include <memory>
#include <optional>

namespace tst_file_session {

using platform::PromptAnswer;
using platform::PromptIcon;
using platform::db::DataControl;
using shell::FileSession;
using Outcome = shell::FileSession::Outcome;

namespace {

// Shared by the template, the old file and the files tests build to open; the valor column of
// pedido is the one the requirements and edits use.
const QStringList schema = {QStringLiteral("CREATE TABLE cliente (nome TEXT, cidade TEXT)"),
                            QStringLiteral("CREATE TABLE pedido (numero INTEGER, valor CURRENCY)")};

// Returns an empty array when the file cannot be opened, so a missing file compares equal to an
// empty one; tests use it to prove bytes were not touched.
QByteArray contentsOf(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// Hidden files are listed too, sorted by name, so any stray file the session leaves in the folder,
// hidden or not, breaks the before-and-after comparisons.
QStringList entriesOf(const QString& folder)
{
    return QDir(folder).entryList(QDir::Files | QDir::Hidden | QDir::NoDotAndDotDot, QDir::Name);
}

// True only when the file opened and every byte was written; used for placeholder files whose
// contents never matter.
bool writeText(const QString& path, const QByteArray& text)
{
    QFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(text) == text.size();
}

// Collects table names one query at a time, raising the OFFSET until querySingle gives an invalid
// value, so the list is in name order and an empty schema yields an empty list.
QStringList tablesOf(const QString& path)
{
    QStringList tables;
    for (int index = 0;; ++index) {
        const QVariant name = querySingle(
            path, QStringLiteral("SELECT name FROM sqlite_master WHERE type = 'table' ORDER BY "
                                 "name LIMIT 1 OFFSET %1")
                      .arg(index));
        if (!name.isValid())
            return tables;
        tables.append(name.toString());
    }
}

} // namespace

// A small module of two tables, customers and orders, over three data controls: the orders,
// the customers of one city, and all customers.
class TestFileSession : public QObject {
    Q_OBJECT

    std::unique_ptr<QTemporaryDir> dir;
    // Holds the answers each test queues and the record of what was asked; cleanup checks it is
    // drained.
    std::unique_ptr<ScriptedPrompt> prompt;
    std::unique_ptr<QWidget> window;
    // Refers to the window, which is why cleanup resets it before the window.
    std::unique_ptr<FileSession> session;
    // Raw pointers: the window is their parent and deletes them when it is reset.
    DataControl* orders = nullptr;
    DataControl* cityClients = nullptr;
    DataControl* allClients = nullptr;
    // Filled by the hooks set in init, so a test can check that both ran, in which order and on
    // which path.
    QStringList hookCalls;

    QString folder() const { return dir->filePath(QStringLiteral("Pedidos")); }
    QString templatePath() const { return dir->filePath(QStringLiteral("modelo.kvt")); }
    // The file bound in init; its unnumbered name is not one firstFreeName counts, so with
    // pedidos1.mdb present the proposal is pedidos2.mdb.
    QString oldPath() const { return folder() + QStringLiteral("/pedidos.mdb"); }
    QString inFolder(const QString& name) const { return folder() + QLatin1Char('/') + name; }

    shell::FileKind kind() const
    {
        // Built anew for each session: numbered names in the folder, the template to copy, the
        // tables and fields a file must hold, a row required in cliente, and the texts of every
        // dialog and message the tests compare against.
        shell::FileKind kind;
        kind.newNames = {folder(), QStringLiteral("pedidos"), QStringLiteral(".mdb"), {}};
        kind.templatePath = templatePath();
        // The city filter reads a field the check does not ask for.
        kind.requirements = {
            {QStringLiteral("cliente"), {QStringLiteral("nome")}},
            {QStringLiteral("pedido"), {QStringLiteral("numero"), QStringLiteral("valor")}}};
        kind.filter = QStringLiteral("Bancos-de-dados *.mdb (*.mdb)");
        kind.messageTitle = QStringLiteral(" Pedidos");
        kind.captionPrefix = QStringLiteral(" Pedidos: ");
        kind.openFolder = folder();
        // Rejects a file whose cliente table has no rows, with the reason the open test expects
        // for its no customer row.
        kind.contentCheck = shell::rowRequired(QStringLiteral("cliente"));
        kind.newFile = {QStringLiteral(" Criando novo arquivo. Continuar?"),
                        QStringLiteral("Criar arquivo"), QStringLiteral("Já existe."),
                        QStringLiteral("O arquivo não foi criado.")};
        // Unlike the other two entries this one names an icon, and the open failure message is
        // expected with the Question icon while the others show Exclamation.
        kind.openFile = {{},
                         QStringLiteral("Abrir arquivo"),
                         {},
                         QStringLiteral("O arquivo não foi aberto."),
                         PromptIcon::Question,
                         true};
        kind.saveAs = {{},
                       QStringLiteral("Salvar como"),
                       QStringLiteral("Já existe; delete-o."),
                       QStringLiteral("O arquivo não foi salvo.")};
        return kind;
    }

    // The controls' files, which must all be one.
    QString boundPath() const
    {
        // A mismatch returns a string that no path equals, so a QCOMPARE against a path fails and
        // prints it.
        const QString path = orders->database().path();
        if (cityClients->database().path() != path || allClients->database().path() != path)
            return QStringLiteral("controls on different files");
        return path;
    }

    // The old file stays bound and usable: its controls on their sources, an edit written.
    void verifyOldFileKept()
    {
        // The title must still be the one init set, since only a completed change rewrites it with
        // the caption prefix; the two Bel% rows are Bruno and Bia, and position 1 is order number
        // 2, which is why the edit is read back under numero = 2.
        QCOMPARE(boundPath(), oldPath());
        QCOMPARE(session->path(), oldPath());
        QCOMPARE(window->windowTitle(), QStringLiteral("Início"));
        QCOMPARE(cityClients->recordCount(), 2);
        QCOMPARE(cityClients->params(), QVariantList{QStringLiteral("Bel%")});
        QCOMPARE(orders->position(), 1);
        // Edits and writes through the control itself, proving it still reaches the old file
        // rather than a half-switched one.
        orders->setValue(QStringLiteral("valor"), 99.5);
        QVERIFY(orders->update());
        QCOMPARE(querySingle(oldPath(), QStringLiteral("SELECT valor FROM pedido WHERE numero = 2"))
                     .toDouble(),
                 99.5);
    }

  private slots:
    void init()
    {
        // A fresh temporary folder per test, so files made by one test never reach the next.
        dir = std::make_unique<QTemporaryDir>();
        QVERIFY(QDir(dir->path()).mkdir(QStringLiteral("Pedidos")));
        // One customer and no orders, which newFileIsTheTemplatesCopy expects to find in the copy.
        QVERIFY(runSql(templatePath(),
                       schema + QStringList{QStringLiteral(
                                    "INSERT INTO cliente VALUES ('Modelo', 'Recife')")}));
        // Two of the three customers are in Belém, so the Bel% filter set below shows two rows.
        QVERIFY(runSql(oldPath(),
                       schema + QStringList{QStringLiteral("INSERT INTO cliente VALUES ('Ana', "
                                                           "'Natal'), ('Bruno', 'Belém'), "
                                                           "('Bia', 'Belém')"),
                                            QStringLiteral("INSERT INTO pedido VALUES (1, 10.5), "
                                                           "(2, 20)")}));
        prompt = std::make_unique<ScriptedPrompt>();
        window = std::make_unique<QWidget>();
        window->setWindowTitle(QStringLiteral("Início"));
        orders = new DataControl(window.get());
        cityClients = new DataControl(window.get());
        allClients = new DataControl(window.get());
        // The session must exist before controls are added to it; it takes the window by
        // reference.
        session = std::make_unique<FileSession>(*window, kind());
        session->addControl(*orders, QStringLiteral("pedido"));
        // Two controls share the cliente table, so each must be moved and given its source on its
        // own.
        session->addControl(*cityClients, QStringLiteral("cliente"));
        session->addControl(*allClients, QStringLiteral("cliente"));
        hookCalls.clear();
        // As a window keeps a size in a bound box before it leaves a file.
        session->setHooks({[this] {
                               // The leaving hook edits the current row of allClients, so a test
                               // can see whether that edit reached the old file before it was
                               // left; the entering hook only records the path.
                               hookCalls << QStringLiteral("leaving ") + session->path();
                               allClients->setValue(QStringLiteral("cidade"),
                                                    QStringLiteral("Guardada"));
                           },
                           [this] { hookCalls << QStringLiteral("entered ") + session->path(); }});
        // Binding here runs neither hook, as the check below shows; failureReason is printed if
        // the bind fails.
        QVERIFY2(session->bindFile(oldPath()), qPrintable(session->failureReason()));
        // Unquoted: the engine would read a quoted field that a file lacks as text.
        QVERIFY(cityClients->setQuery(QStringLiteral("cliente"),
                                      QStringLiteral("WHERE cidade LIKE ? ORDER BY rowid"),
                                      {QStringLiteral("Bel%")}));
        // The second order, numero 2, which verifyOldFileKept expects to find still current.
        QVERIFY(orders->moveTo(1));
        QVERIFY(hookCalls.isEmpty());
    }

    void cleanup()
    {
        // Session first, then the window that owns the controls, then the prompt, and last the
        // folder with every file made.
        session.reset();
        window.reset();
        // Fails any test whose script queued answers the session never asked for.
        QCOMPARE(prompt->pending(), 0);
        prompt.reset();
        dir.reset();
    }

    void firstFreeName_data()
    {
        QTest::addColumn<QStringList>("present");
        // lastNumber caps the list: with 1 and 3 taken under a cap of 3 the gap 2 is proposed, and
        // with all three taken the proposal stays at the cap, pedidos3.mdb, instead of going past
        // it; past ten expects 11 once 1 to 10 all exist.
        QTest::addColumn<int>("lastNumber"); // 0: no last number
        QTest::addColumn<QString>("proposed");
        QTest::newRow("none") << QStringList{} << 0 << "pedidos1.mdb";
        QTest::newRow("one to three") << QStringList{"1", "2", "3"} << 0 << "pedidos4.mdb";
        QTest::newRow("a gap first") << QStringList{"1", "3"} << 0 << "pedidos2.mdb";
        QTest::newRow("past ten") << QStringList{"1", "2", "3", "4", "5", "6", "7", "8", "9", "10"}
                                  << 0 << "pedidos11.mdb";
        QTest::newRow("fixed list, a gap") << QStringList{"1", "3"} << 3 << "pedidos2.mdb";
        QTest::newRow("fixed list, all taken") << QStringList{"1", "2", "3"} << 3 << "pedidos3.mdb";
    }
    void firstFreeName()
    {
        QFETCH(QStringList, present);
        QFETCH(int, lastNumber);
        QFETCH(QString, proposed);
        for (const QString& number : present)
            QVERIFY(writeText(inFolder("pedidos" + number + ".mdb"), "x"));
        shell::NumberedNames names{folder(), QStringLiteral("pedidos"), QStringLiteral(".mdb"), {}};
        // Zero in the data leaves the field as constructed.
        if (lastNumber)
            names.lastNumber = lastNumber;
        QCOMPARE(shell::firstFreeName(names), inFolder(proposed));
    }

    void missingFolderProposesOne()
    {
        // A folder that does not exist yet still gets the first number rather than no proposal.
        const shell::NumberedNames names{dir->filePath("Ausente"), "pedidos", ".mdb", {}};
        QCOMPARE(shell::firstFreeName(names), dir->filePath("Ausente/pedidos1.mdb"));
    }

    // A no, a cancelled dialog or an existing target change nothing at all.
    void newFileChangesNothing_data()
    {
        QTest::addColumn<bool>("agreed");
        QTest::addColumn<QString>("chosen");
        QTest::addColumn<int>("outcome");
        QTest::newRow("question refused") << false << QString() << int(Outcome::Cancelled);
        QTest::newRow("dialog cancelled") << true << QString() << int(Outcome::Cancelled);
        // pedidos1.mdb is made before each row, so choosing it is refused as an existing file; the
        // open file itself is refused the same way.
        QTest::newRow("existing target") << true << "pedidos1.mdb" << int(Outcome::Refused);
        QTest::newRow("the open file") << true << "pedidos.mdb" << int(Outcome::Refused);
    }
    void newFileChangesNothing()
    {
        QFETCH(bool, agreed);
        QFETCH(QString, chosen);
        QFETCH(int, outcome);
        // Takes the first number, so the dialog's proposal must be pedidos2.mdb.
        QVERIFY(writeText(inFolder("pedidos1.mdb"), "x"));
        const QStringList before = entriesOf(folder());
        const QByteArray oldBytes = contentsOf(oldPath());
        // Answers are queued in asking order: the confirming question, then the save dialog when
        // agreed, then the acknowledgement of the refusal message.
        prompt->answer(agreed ? PromptAnswer::Ok : PromptAnswer::Cancel);
        if (agreed)
            prompt->answerFile(chosen.isEmpty() ? QString() : inFolder(chosen));
        if (outcome == int(Outcome::Refused))
            prompt->answer(PromptAnswer::Ok);

        QCOMPARE(int(session->newFile()), outcome);
        const auto& asked = prompt->asked();
        QCOMPARE(asked.first().text, QStringLiteral(" Criando novo arquivo. Continuar?"));
        QCOMPARE(asked.first().title, QStringLiteral(" Pedidos"));
        QCOMPARE(asked.first().icon, PromptIcon::Question);
        QCOMPARE(asked.first().buttons, platform::PromptButtons::OkCancel);
        if (agreed) {
            const ScriptedPrompt::Record dialog = asked.at(1);
            QCOMPARE(dialog.kind, ScriptedPrompt::Kind::SaveFile);
            QCOMPARE(dialog.text, QStringLiteral("Criar arquivo"));
            QCOMPARE(dialog.folder, folder());
            QCOMPARE(dialog.proposed, QStringLiteral("pedidos2.mdb"));
            QCOMPARE(dialog.filter, QStringLiteral("Bancos-de-dados *.mdb (*.mdb)"));
        }
        if (outcome == int(Outcome::Refused)) {
            QCOMPARE(asked.size(), 3);
            QCOMPARE(prompt->last().text, QStringLiteral("Já existe."));
            QCOMPARE(prompt->last().title, QStringLiteral(" Pedidos"));
            QCOMPARE(prompt->last().icon, PromptIcon::Exclamation);
        } else {
            QCOMPARE(asked.size(), agreed ? 2 : 1);
        }
        // No file appeared, the old bytes are untouched, and since no hook ran the window never
        // left the file.
        QCOMPARE(entriesOf(folder()), before);
        QCOMPARE(contentsOf(oldPath()), oldBytes);
        QVERIFY(hookCalls.isEmpty());
        verifyOldFileKept();
    }

    void newFileIsTheTemplatesCopy()
    {
        const QByteArray templateBytes = contentsOf(templatePath());
        // Checked below against the old file after the switch.
        orders->setValue(QStringLiteral("valor"), 25.25); // pending on the old file
        const QString target = inFolder("novo.mdb");
        prompt->answer(PromptAnswer::Ok);
        prompt->answerFile(target);

        QCOMPARE(session->newFile(), Outcome::Done);
        QCOMPARE(contentsOf(templatePath()), templateBytes);
        // Same tables and rows as the template while the template's bytes stay unchanged, so the
        // new file is a copy and not the template moved.
        QCOMPARE(tablesOf(target), tablesOf(templatePath()));
        QCOMPARE(querySingle(target, "SELECT group_concat(nome) FROM cliente").toString(),
                 QStringLiteral("Modelo"));
        QCOMPARE(querySingle(target, "SELECT count(*) FROM pedido").toInt(), 0);
        // The old file took its pending edits, and what the window kept as it left.
        QCOMPARE(querySingle(oldPath(), "SELECT valor FROM pedido WHERE numero = 2").toDouble(),
                 25.25);
        QCOMPARE(querySingle(oldPath(), "SELECT cidade FROM cliente WHERE nome = 'Ana'").toString(),
                 QStringLiteral("Guardada"));
        QCOMPARE(hookCalls, QStringList({"leaving " + oldPath(), "entered " + target}));
        // Every control on the new file's whole table.
        QCOMPARE(boundPath(), target);
        // A new file drops the city filter: the control is back on its whole table in rowid order,
        // showing the template's single customer.
        QCOMPARE(cityClients->clause(), QStringLiteral("ORDER BY rowid"));
        QCOMPARE(cityClients->recordCount(), 1);
        QCOMPARE(allClients->value("nome").toString(), QStringLiteral("Modelo"));
        QCOMPARE(orders->recordCount(), 0);
        QCOMPARE(window->windowTitle(), QStringLiteral(" Pedidos: ") + target);
        QCOMPARE(entriesOf(folder()), QStringList({"novo.mdb", "pedidos.mdb"}));
    }

    // The copy fails part way, or makes a file the module cannot use: no file is left behind.
    void failedNewFileLeavesNoFile_data()
    {
        QTest::addColumn<QString>("templateDamage");
        QTest::addColumn<QString>("reason");
        QTest::newRow("template cut short") << "cut"
                                            << "O arquivo %1 está danificado.";
        // The copy is checked as it takes its name: the new file is the one named.
        QTest::newRow("template without orders") << "drop"
                                                 << "O arquivo %2 não contém a tabela pedido.";
    }
    void failedNewFileLeavesNoFile()
    {
        QFETCH(QString, templateDamage);
        QFETCH(QString, reason);
        // Reasons name paths with native separators; %1 stands for the template and %2 for the new
        // file, matching the two rows.
        reason.replace(QStringLiteral("%1"), QDir::toNativeSeparators(templatePath()))
            .replace(QStringLiteral("%2"), QDir::toNativeSeparators(inFolder("novo.mdb")));
        if (templateDamage == QLatin1String("drop")) {
            QVERIFY(runSql(templatePath(), {"DROP TABLE pedido"}));
        } else {
            // Rows over many pages, one of them spoilt; the first page, which the open reads,
            // stays whole.
            QVERIFY(runSql(templatePath(),
                           {"WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n "
                            "WHERE i < 2000) INSERT INTO cliente SELECT printf('%0100d', i), "
                            "'x' FROM n"}));
            // 2000 rows of 100-character names spread cliente over many pages, so 8192 bytes of
            // 0xff written at the midpoint land in row data far from the first page.
            QFile file(templatePath());
            QVERIFY(file.open(QIODevice::ReadWrite));
            QVERIFY(file.seek(file.size() / 2));
            QVERIFY(file.write(QByteArray(8192, '\xff')) == 8192);
        }
        const QStringList before = entriesOf(folder());
        prompt->answer(PromptAnswer::Ok);
        prompt->answerFile(inFolder("novo.mdb"));
        // The third answer acknowledges the failure message.
        prompt->answer(PromptAnswer::Ok);

        QCOMPARE(session->newFile(), Outcome::Failed);
        // The message is the file kind's failure text, a CRLF, then the reason failureReason also
        // gives.
        QCOMPARE(prompt->last().text, "O arquivo não foi criado.\r\n" + reason);
        QCOMPARE(prompt->last().icon, PromptIcon::Exclamation);
        QCOMPARE(session->failureReason(), reason);
        // No partial copy is left under the new name or any other.
        QCOMPARE(entriesOf(folder()), before);
        verifyOldFileKept();
    }

    void saveAsCarriesThePendingEdit()
    {
        const QString target = inFolder("copia.mdb");
        orders->setValue(QStringLiteral("valor"), 33.75);
        // Save as asks no confirming question, so only the dialog's answer is queued.
        prompt->answerFile(target);

        QCOMPARE(session->saveAs(), Outcome::Done);
        const ScriptedPrompt::Record dialog = prompt->asked().first();
        QCOMPARE(dialog.kind, ScriptedPrompt::Kind::SaveFile);
        QCOMPARE(dialog.text, QStringLiteral("Salvar como"));
        QCOMPARE(dialog.proposed, QString());
        // The pending edit reached both files: it was written to the old file before the copy was
        // made.
        for (const QString& path : {target, oldPath()})
            QCOMPARE(querySingle(path, "SELECT valor FROM pedido WHERE numero = 2").toDouble(),
                     33.75);
        QCOMPARE(querySingle(target, "SELECT count(*) FROM cliente").toInt(), 3);
        QCOMPARE(boundPath(), target);
        // The Bel% filter is dropped on the copy, so the city control shows all three customers.
        QCOMPARE(cityClients->recordCount(), 3); // whole tables on the copy
        QCOMPARE(window->windowTitle(), QStringLiteral(" Pedidos: ") + target);
        QCOMPARE(entriesOf(folder()), QStringList({"copia.mdb", "pedidos.mdb"}));
    }

    void saveAsRefusesAnExistingFile()
    {
        prompt->answerFile(oldPath());
        // The old file exists already; the Ok acknowledges the refusal message.
        prompt->answer(PromptAnswer::Ok);
        QCOMPARE(session->saveAs(), Outcome::Refused);
        QCOMPARE(prompt->last().text, QStringLiteral("Já existe; delete-o."));
        QCOMPARE(prompt->last().icon, PromptIcon::Exclamation);
        verifyOldFileKept();
    }

    // A file that fails the check, or that one control cannot read, leaves every control on
    // the old file, its sources and rows, its pending edit still pending.
    void openFailureKeepsTheOldFile_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<QString>("reason");
        QTest::newRow("cancelled") << "cancel" << QString();
        QTest::newRow("missing") << "missing"
                                 << "O arquivo %1 não foi encontrado.";
        QTest::newRow("a folder") << "folder"
                                  << "%1 é uma pasta, não um arquivo.";
        QTest::newRow("unreadable")
            << "unreadable"
            << "O arquivo %1 não pode ser lido: não há permissão de leitura.";
        QTest::newRow("read-only") << "read-only"
                                   << "O arquivo %1 é somente leitura: ele não pode ser gravado.";
        QTest::newRow("locked") << "locked"
                                << "O arquivo %1 está em uso por outro programa.";
        QTest::newRow("not a database") << "text"
                                        << "O arquivo %1 não é um banco de dados válido.";
        QTest::newRow("empty") << "empty"
                               << "O arquivo %1 não contém a tabela cliente.";
        QTest::newRow("damaged") << "damaged"
                                 << "O arquivo %1 está danificado.";
        QTest::newRow("without orders") << "no orders"
                                        << "O arquivo %1 não contém a tabela pedido.";
        QTest::newRow("without a value")
            << "no value"
            << "A tabela pedido do arquivo %1 não contém o campo valor.";
        QTest::newRow("without a customer")
            << "no customer"
            << "A tabela cliente do arquivo %1 não tem nenhuma linha.";
        // Passes the check; the city list's own query fails on it after the orders moved.
        QTest::newRow("without a city")
            << "no city"
            << "O campo cidade não existe na tabela cliente do arquivo %1.";
    }
    void openFailureKeepsTheOldFile()
    {
        QFETCH(QString, kind);
        QFETCH(QString, reason);
        const QString chosen = inFolder("outro.mdb");
        // Builds the chosen file for the kinds that need a real database with a given flaw.
        if (kind == QLatin1String("text"))
            QVERIFY(writeText(chosen, "apenas texto, nenhum banco de dados"));
        else if (kind == QLatin1String("no orders"))
            QVERIFY(runSql(chosen, {schema.first()}));
        else if (kind == QLatin1String("no value"))
            QVERIFY(runSql(chosen, {schema.first(), "CREATE TABLE pedido (numero INTEGER)"}));
        else if (kind == QLatin1String("no city"))
            QVERIFY(runSql(chosen, {"CREATE TABLE cliente (nome TEXT)", schema.last(),
                                    "INSERT INTO cliente VALUES ('Eva')",
                                    "INSERT INTO pedido VALUES (7, 1)"}));
        else if (kind == QLatin1String("no customer"))
            QVERIFY(runSql(chosen, schema));
        // These kinds start from a valid file with one customer, then FaultyFile spoils it on
        // cliente; the last check asks that it be left as it was spoilt.
        const std::map<QString, FileFault> faults = {
            {"missing", FileFault::Missing},       {"folder", FileFault::Folder},
            {"unreadable", FileFault::Unreadable}, {"read-only", FileFault::ReadOnly},
            {"locked", FileFault::Locked},         {"empty", FileFault::Empty},
            {"damaged", FileFault::Damaged}};
        std::optional<FaultyFile> faulty;
        if (const auto fault = faults.find(kind); fault != faults.end()) {
            QVERIFY(runSql(chosen, schema + QStringList{"INSERT INTO cliente VALUES ('Caio', "
                                                        "'Belo Horizonte')"}));
            faulty.emplace(chosen, fault->second, QStringLiteral("cliente"));
            QVERIFY(faulty->isMade());
        }
        // A pending edit on the old file that must stay pending when the open fails before
        // anything is written.
        allClients->setValue(QStringLiteral("cidade"), QStringLiteral("Pendente"));
        prompt->answerFile(kind == QLatin1String("cancel") ? QString() : chosen);
        // Even a cancelled dialog is followed by the failure message, so there are two records and
        // one acknowledgement in every row.
        prompt->answer(PromptAnswer::Ok);

        QCOMPARE(session->openFile(),
                 kind == QLatin1String("cancel") ? Outcome::Cancelled : Outcome::Failed);
        const ScriptedPrompt::Record dialog = prompt->asked().first();
        QCOMPARE(dialog.kind, ScriptedPrompt::Kind::OpenFile);
        QCOMPARE(dialog.text, QStringLiteral("Abrir arquivo"));
        QCOMPARE(dialog.folder, folder());
        QCOMPARE(prompt->asked().size(), 2);
        // Here the reason takes the chosen path as given, without converting separators.
        QCOMPARE(prompt->last().text, reason.isEmpty() ? QStringLiteral("O arquivo não foi aberto.")
                                                       : "O arquivo não foi aberto.\r\n" +
                                                             QString(reason).replace("%1", chosen));
        QCOMPARE(prompt->last().icon, PromptIcon::Question);
        // In the no city case the check passed and controls had started to move, so the pending
        // edit and the hook's write are not checked; only the restored binding is.
        if (kind != QLatin1String("no city")) {
            // Checked before anything was written.
            QVERIFY(allClients->isEditing());
            QCOMPARE(
                querySingle(oldPath(), "SELECT cidade FROM cliente WHERE nome = 'Ana'").toString(),
                QStringLiteral("Natal"));
        }
        verifyOldFileKept();
        QVERIFY(!faulty || faulty->isUnchanged());
    }

    void openRereadsEachSource()
    {
        const QString chosen = inFolder("outro.mdb");
        QVERIFY(runSql(chosen, schema + QStringList{"INSERT INTO cliente VALUES ('Caio', "
                                                    "'Belo Horizonte'), ('Dora', 'Natal')"}));
        // A successful open shows no message, so only the dialog's answer is queued.
        prompt->answerFile(chosen);
        QCOMPARE(session->openFile(), Outcome::Done);
        QCOMPARE(boundPath(), chosen);
        // Unlike a new file, an open keeps the city filter: of Caio in Belo Horizonte and Dora in
        // Natal only Caio matches Bel%.
        QCOMPARE(cityClients->recordCount(), 1);
        QCOMPARE(cityClients->value("nome").toString(), QStringLiteral("Caio"));
        QCOMPARE(allClients->recordCount(), 2);
        QCOMPARE(window->windowTitle(), QStringLiteral(" Pedidos: ") + chosen);
        QCOMPARE(hookCalls, QStringList({"leaving " + oldPath(), "entered " + chosen}));
    }

    // A control with an order of its own reads its rows in it at once, whatever record source
    // it held: on every entry, or only when the user opens a file, a bound file showing its rows
    // in stored order.
    void orderedControlReadsItsRowsInOrder_data()
    {
        QTest::addColumn<FileSession::OrderedOn>("orderedOn");
        QTest::addColumn<QStringList>("bound");
        QTest::newRow("on every entry")
            << FileSession::OrderedOn::EveryEntry << QStringList{"Ana", "Bia", "Bruno"};
        QTest::newRow("on open") << FileSession::OrderedOn::Open
                                 << QStringList{"Ana", "Bruno", "Bia"};
    }
    void orderedControlReadsItsRowsInOrder()
    {
        QFETCH(FileSession::OrderedOn, orderedOn);
        const QString byName = platform::db::orderClause({QStringLiteral("nome")});
        QWidget sheet;
        DataControl clients;
        // A session of its own with one control, declared after the control so it is destroyed
        // before it.
        FileSession ordered(sheet, kind());
        ordered.addControl(clients, QStringLiteral("cliente"), byName, orderedOn);
        const auto names = [&clients] {
            QStringList shown;
            for (int row = 0; row < clients.recordCount(); ++row)
                shown.append(clients.valueAt(row, 0).toString());
            return shown;
        };
        QVERIFY(ordered.bindFile(oldPath()));
        // EveryEntry sorts on the first binding already; Open leaves the bound file in stored
        // order, Ana, Bruno, Bia, as inserted.
        QTEST(names(), "bound");

        const QString chosen = inFolder("outro.mdb");
        QVERIFY(runSql(chosen, schema + QStringList{"INSERT INTO cliente VALUES ('Dora', "
                                                    "'Natal'), ('Caio', 'Belém')"}));
        // A filter set by hand that the open replaces with the control's own order: only Dora is
        // in Natal, yet both customers come back sorted by name.
        QVERIFY(clients.setQuery(QStringLiteral("cliente"),
                                 QStringLiteral("WHERE cidade = 'Natal' ORDER BY rowid")));
        prompt->answerFile(chosen);
        QCOMPARE(ordered.openFile(), Outcome::Done);
        QCOMPARE(names(), (QStringList{"Caio", "Dora"}));
        QCOMPARE(clients.clause(), byName);
    }

    // A following control holds what the window reads into it once another control has moved,
    // on every file the session enters; the session writes its edit before leaving a file and
    // reads nothing into it itself.
    void followingControlHoldsWhatTheWindowReads()
    {
        QWidget sheet;
        DataControl clients;
        DataControl clientOrders;
        FileSession withOrders(sheet, kind());
        withOrders.addFollowingControl(clientOrders);
        withOrders.addControl(clients, QStringLiteral("cliente"));
        const QString ofClient = QStringLiteral("WHERE numero = ? ORDER BY rowid");
        // The window's reaction: each move of clients reads the orders whose numero is one past
        // its position; a negative position reads nothing.
        connect(&clients, &DataControl::repositioned, &sheet, [&] {
            if (clients.position() >= 0)
                clientOrders.setQuery(QStringLiteral("pedido"), ofClient, {clients.position() + 1});
        });
        // The rows it holds after each reset: emptied as it changes file, then each read.
        QList<int> reads;
        connect(&clientOrders, &DataControl::rowsReset, &sheet,
                [&] { reads.append(clientOrders.recordCount()); });
        QVERIFY(withOrders.bindFile(oldPath()));
        QCOMPARE(clientOrders.database().path(), oldPath());
        // On bind: emptied as it changes file (0), then the read made as clients lands on row 0,
        // numero 1, giving one order worth 10.5.
        QCOMPARE(reads, (QList<int>{0, 1}));
        QCOMPARE(clientOrders.clause(), ofClient);
        QCOMPARE(clientOrders.value("valor").toDouble(), 10.5);

        // An edit pending on the following control, which the session must write to the old file
        // before leaving it.
        clientOrders.setValue(QStringLiteral("valor"), 12.25);
        const QString chosen = inFolder("outro.mdb");
        QVERIFY(runSql(chosen, schema + QStringList{"INSERT INTO cliente VALUES ('Dora', 'Natal')",
                                                    "INSERT INTO pedido VALUES (2, 5), (1, 6), "
                                                    "(1, 7)"}));
        reads.clear();
        prompt->answerFile(chosen);
        QCOMPARE(withOrders.openFile(), Outcome::Done);
        QCOMPARE(querySingle(oldPath(), "SELECT valor FROM pedido WHERE numero = 1").toDouble(),
                 12.25);
        QCOMPARE(clientOrders.database().path(), chosen);
        // On the new file row 0 again reads numero 1, now two orders, 6 and 7; 6 comes first in
        // rowid order.
        QCOMPARE(reads, (QList<int>{0, 2}));
        QCOMPARE(clientOrders.value("valor").toDouble(), 6.0);
    }

    void reloadReadsWholeTablesAgain()
    {
        // Added directly to the file, so only a real reread shows three orders.
        QVERIFY(runSql(oldPath(), {"INSERT INTO pedido VALUES (3, 30)"}));
        orders->setValue(QStringLiteral("valor"), 21.0);
        // A reload asks nothing, writes the pending 21.0, rereads every control and resets the
        // orders to their first row.
        QCOMPARE(session->reload(), Outcome::Done);
        QVERIFY(prompt->asked().isEmpty());
        QCOMPARE(boundPath(), oldPath());
        QCOMPARE(orders->recordCount(), 3);
        QCOMPARE(orders->position(), 0);
        QCOMPARE(cityClients->recordCount(), 3);
        QCOMPARE(querySingle(oldPath(), "SELECT valor FROM pedido WHERE numero = 2").toDouble(),
                 21.0);
        // The title gains the caption even though the file did not change.
        QCOMPARE(window->windowTitle(), QStringLiteral(" Pedidos: ") + oldPath());
    }
};

} // namespace tst_file_session

// The moc output included after this provides the meta-object code that Q_OBJECT and the private
// slots need, which is how QTest finds the test functions.
SERVENTA_TEST_WIDGETS_MAIN(tst_file_session, TestFileSession)
#include "tst_file_session.moc"
