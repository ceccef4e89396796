/*
 * Drives the documents home page through the registered shell, document and transfer windows and
 * checks which windows open, which file they read and what the reports print. Each test builds a
 * fresh SuiteFixture in init with the report writer sending every report to one PDF path.
 * registerWith copies the template database into a register with chosen entries, and open feeds
 * that path to the home page's file dialog. Scripted prompt answers are queued before each
 * command, and cleanup requires none to be left over. CloseLog watches the register's windows as
 * they close, recording their order and how many prompts had been asked by then.
 */
#include "PdfText.h"
#include "SqlFixture.h"
#include "SuiteFixture.h"
#include "TestMain.h"
#include "document_tools/RecordTransferWindow.h"
#include "documents/DocumentKinds.h"
#include "documents/DocumentWindows.h"
#include "documents/DocumentsHome.h"
#include "documents/DocumentsSheet.h"
#include "platform/database/DataControl.h"
#include "platform/report/ReportEngine.h"
#include "shell/Theme.h"
#include "shell/WindowKinds.h"

#include <QAction>
#include <QFile>
#include <QPushButton>
#include <QTest>

namespace tst_register_wiring {

using documents::DocumentsHome;
using documents::DocumentsSheet;
using platform::PromptAnswer;

namespace {

// Records, in order, the windows that close and how many boxes had been asked by then.
class CloseLog : public QObject {
  public:
    // Keeps a reference to the prompt, so the prompt must outlive the log; the counts are read at
    // each close, not copied up front.
    explicit CloseLog(const ScriptedPrompt& prompt) : prompt(prompt) {}
    void watch(QWidget& window) { window.installEventFilter(this); }
    QStringList closed;
    QList<int> askedBefore;

  protected:
    // Returns false, so the close goes ahead after it is recorded; only QEvent::Close is logged,
    // under the window's objectName.
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::Close) {
            closed.append(watched->objectName());
            // Counting at close time lets a test tell whether a prompt came before or after the
            // windows closed.
            askedBefore.append(int(prompt.asked().size()));
        }
        return false;
    }

  private:
    const ScriptedPrompt& prompt;
};

} // namespace

// The register's windows reached from the home page and the sheet, on registers made from the
// shipped template; the reports are written as PDF.
class RegisterWiringTest : public QObject {
    Q_OBJECT

    std::unique_ptr<SuiteFixture> fixture;
    // Set in init and cleared in cleanup, so no test reuses a page from an earlier fixture.
    DocumentsHome* home = nullptr;
    // The one file every report is written to; tests read it back with pdfText or check that it
    // was never written.
    QString pdf;

    QString morvik(const QString& name) const
    {
        // Registers live in the fixture folder's Morvik directory.
        return fixture->folder().path(QStringLiteral("Morvik/") + name);
    }
    // A register with the titles as its entries, each with an empty address, which the file
    // viewer lists.
    QString registerWith(const QString& name, const QStringList& titles) const
    {
        // The owner read/write permissions are set after the copy so the SQL inserts can write to
        // it; a failed copy or permission change returns an empty path.
        const QString path = morvik(name);
        if (!QFile::copy(fixture->folder().path(QStringLiteral("Bancos_Dados/000.mdb")), path) ||
            !QFile::setPermissions(path, QFile::ReadOwner | QFile::WriteOwner))
            return {};
        // One row per title, each dated 2024-03-05 with an empty local field; with no titles
        // runSql is skipped and the bare copy is returned.
        QStringList statements;
        for (const QString& title : titles)
            statements.append(
                QStringLiteral(
                    "INSERT INTO Docs (titulodoc, datadoc, local) VALUES ('%1', '2024-03-05', '')")
                    .arg(title));
        return statements.isEmpty() || runSql(path, statements) ? path : QString();
    }
    void open(const QString& path)
    {
        // The answer is queued before the click because the page asks for the file while handling
        // it.
        fixture->prompt().answerFile(path);
        home->onOpenClicked();
    }
    DocumentsSheet* manage()
    {
        // Command2 on the home page shows the sheet; the result is null if the sheet did not load.
        home->findChild<QPushButton*>(QStringLiteral("Command2"))->click();
        return fixture->windows().loaded<DocumentsSheet>(shell::kinds::DocumentsSheet);
    }
    QAction* menuItem(const QString& name) const { return home->findChild<QAction*>(name); }

  private slots:
    void init()
    {
        // The document windows get a report callback that writes to the pdf member, read when a
        // report runs, so the path set after construction is still the one used.
        fixture = std::make_unique<SuiteFixture>([this](shell::Suite& suite) {
            shell::registerShellWindows(suite);
            documents::registerDocumentWindows(suite, [this](platform::report::ReportEngine& engine,
                                                             const QString& dataFile,
                                                             const QString& templatePath) {
                return engine.writePdf(dataFile, templatePath, pdf);
            });
            document_tools::registerTransferWindows(suite);
        });
        // The fixture can fail to build its windows; the later steps need a valid fixture.
        QVERIFY(fixture->isValid());
        pdf = fixture->folder().path(QStringLiteral("relatorio.pdf"));
        home = fixture->windows().window<DocumentsHome>(shell::kinds::DocumentsHome);
        QVERIFY(home);
        home->show();
    }
    void cleanup()
    {
        // Every scripted answer must have been used, so a command that asked fewer questions than
        // the test expected fails here.
        QCOMPARE(fixture->prompt().pending(), 0);
        fixture.reset();
        home = nullptr;
    }

    // The flow analysis and the file viewer read the sheet's file and its top strip's colour.
    void sheetButtonsOpenTheToolsOnItsFile_data()
    {
        QTest::addColumn<QString>("button");
        QTest::addColumn<QString>("kind");
        QTest::addColumn<QString>("strip");
        // Each row names the sheet button, the tool window kind it should load and the strip on
        // that tool that should copy the sheet's colour.
        QTest::newRow("Análise do Fluxo")
            << "Command5" << documents::kinds::FlowAnalysis << "Picture1";
        QTest::newRow("Arquivos Virtuais")
            << "Command1" << documents::kinds::FileViewer << "Picture2";
    }
    void sheetButtonsOpenTheToolsOnItsFile()
    {
        QFETCH(QString, button);
        QFETCH(QString, kind);
        QFETCH(QString, strip);
        const QString path = registerWith(QStringLiteral("obra.mdb"), {"Memorial", "Planta"});
        open(path);
        DocumentsSheet* sheet = manage();
        QVERIFY(sheet && sheet->isVisible());
        // An arbitrary colour is painted on the sheet's Picture1 so that the tool's strip can only
        // match it by copying it.
        const QColor sheetStrip(12, 34, 56);
        shell::setBackColour(*sheet->findChild<QWidget*>(QStringLiteral("Picture1")), sheetStrip);

        sheet->findChild<QPushButton*>(button)->click();
        QWidget* tool = fixture->windows().loaded(kind);
        QVERIFY(tool && tool->isVisible());
        int listed = 0;
        // Every data control on the tool must point at the register; the largest record count must
        // equal the two titles inserted.
        for (const auto* control : tool->findChildren<platform::db::DataControl*>()) {
            QCOMPARE(control->database().path(), path);
            listed = std::max(listed, control->recordCount());
        }
        QCOMPARE(listed, 2);
        QCOMPARE(shell::backColour(*tool->findChild<QWidget*>(strip)), sheetStrip);
    }

    // Every report prints what the sheet shows: its pending line is written first.
    void reportsPrintTheSheetsLines_data()
    {
        QTest::addColumn<QString>("item");
        QTest::newRow("Recebimentos") << "mnurecebe";
        QTest::newRow("Remessas") << "mnuremessas";
        QTest::newRow("Desenvolvimento") << "mnudesenvolv";
        QTest::newRow("Exportar") << "mnuexport";
    }
    void reportsPrintTheSheetsLines()
    {
        QFETCH(QString, item);
        const QString path = registerWith(QStringLiteral("obra.mdb"), {"Memorial", "Planta"});
        open(path);
        DocumentsSheet* sheet = manage();
        QVERIFY(sheet);
        // The first line is edited but not saved, so the report must commit it before it prints.
        sheet->rows().moveFirst();
        sheet->rows().setValue(QStringLiteral("titulodoc"), QStringLiteral("Memorial revisto"));
        QVERIFY(sheet->rows().isEditing());
        // Earlier prompts are dropped so that only prompts raised by the report count.
        fixture->prompt().clear();

        menuItem(item)->trigger();
        // On failure the message is the text of the last prompt.
        QVERIFY2(fixture->prompt().asked().isEmpty(), qPrintable(fixture->prompt().last().text));
        // The sheet leaving editing shows the pending line was written before the report ran.
        QVERIFY(!sheet->rows().isEditing());
        const QString text = pdfText(pdf);
        QVERIFY2(text.contains(QStringLiteral("Memorial revisto")) && text.contains("Planta"),
                 qPrintable(text));
        // With its layout present, Exportar prints a PDF like the others instead of opening the
        // export window.
        QVERIFY(!fixture->windows().loaded(documents::kinds::WorkbookExport));
    }

    // Printing before the sheet was opened loads it hidden on the home page's file; the empty
    // register is refused, and without its layout the export opens the export window.
    void reportsWithoutTheSheet()
    {
        // The register has no entries, so the receipts report has nothing to print.
        const QString path = registerWith(QStringLiteral("vazio.mdb"), {});
        open(path);
        // This Ok answers the refusal message.
        fixture->prompt().answer(PromptAnswer::Ok);
        menuItem(QStringLiteral("mnurecebe"))->trigger();
        QCOMPARE(fixture->prompt().last().text,
                 QStringLiteral("Não há anotações a serem impressas."));
        auto* sheet = fixture->windows().loaded<DocumentsSheet>(shell::kinds::DocumentsSheet);
        QVERIFY(sheet && !sheet->isVisible());
        // The hidden sheet is bound to the file opened on the home page.
        QCOMPARE(sheet->rows().database().path(), path);
        QVERIFY(!QFile::exists(pdf));

        // Removing the Exportar layout makes the export command open the export window instead of
        // printing.
        QVERIFY(QFile::remove(
            fixture->folder().path(QStringLiteral("PlanilhasServenta/Exportar.rpt"))));
        fixture->prompt().clear();
        menuItem(QStringLiteral("mnuexport"))->trigger();
        QVERIFY(fixture->prompt().asked().isEmpty());
        QWidget* exporter = fixture->windows().loaded(documents::kinds::WorkbookExport);
        QVERIFY(exporter && exporter->isVisible());
        // Manage shows the sheet already loaded by the report instead of loading a second one.
        QCOMPARE(manage(), sheet);
    }

    void importsShowTheirWindows_data()
    {
        QTest::addColumn<QString>("item");
        QTest::addColumn<QString>("kind");
        QTest::newRow("Do Excel") << "mnuexcel" << documents::kinds::WorkbookImport;
        QTest::newRow("BD Existente") << "mnuoutro" << documents::kinds::DatabaseImport;
    }
    void importsShowTheirWindows()
    {
        QFETCH(QString, item);
        QFETCH(QString, kind);
        // An empty register is enough, since only the import windows are checked.
        open(registerWith(QStringLiteral("obra.mdb"), {}));
        menuItem(item)->trigger();
        QWidget* window = fixture->windows().loaded(kind);
        QVERIFY(window && window->isVisible());
    }

    // New and open close the register's other windows before their dialog, save as once a
    // name is chosen; a command cancelled after that leaves them closed.
    void fileSwitchClosesTheOtherWindowsInOrder_data()
    {
        // chosen empty means the file dialog is cancelled; askedBefore is the prompt count each
        // close must see, and -1 means no window may close; switches says whether the session
        // moves to the chosen file.
        QTest::addColumn<QString>("command");
        QTest::addColumn<QString>("chosen");
        QTest::addColumn<int>("askedBefore");
        QTest::addColumn<bool>("switches");
        // Novo asks one question before closing the windows and Abrir none; Salvar como closes
        // them only after its file dialog is answered.
        QTest::newRow("Novo") << "mnunov"
                              << "novo.mdb" << 1 << true;
        QTest::newRow("Novo, cancelado") << "mnunov"
                                         << "" << 1 << false;
        QTest::newRow("Abrir") << "mnuabr"
                               << "outro.mdb" << 0 << true;
        QTest::newRow("Salvar como...") << "mnusalv"
                                        << "copia.mdb" << 1 << true;
        QTest::newRow("Salvar como..., cancelado") << "mnusalv"
                                                   << "" << -1 << false;
    }
    void fileSwitchClosesTheOtherWindowsInOrder()
    {
        QFETCH(QString, command);
        QFETCH(QString, chosen);
        QFETCH(int, askedBefore);
        QFETCH(bool, switches);
        const QString first = registerWith(QStringLiteral("obra.mdb"), {"Memorial"});
        // Abrir picks outro.mdb, so it must exist beforehand.
        QVERIFY(!registerWith(QStringLiteral("outro.mdb"), {}).isEmpty());
        open(first);
        DocumentsSheet* sheet = manage();
        QVERIFY(sheet);
        // Command5 and Command1 load the flow analysis and the file viewer from the sheet, so they
        // hold the register too.
        sheet->findChild<QPushButton*>(QStringLiteral("Command5"))->click();
        sheet->findChild<QPushButton*>(QStringLiteral("Command1"))->click();
        // Listed in the order the windows are expected to close.
        const QStringList holders = {
            shell::kinds::ModulesHelp,        documents::kinds::WorkbookImport,
            documents::kinds::WorkbookExport, documents::kinds::DatabaseImport,
            documents::kinds::FlowAnalysis,   shell::kinds::DocumentsSheet,
            documents::kinds::FileViewer};
        CloseLog log(fixture->prompt());
        for (const QString& kind : holders) {
            fixture->windows().show(kind);
            QWidget* window = fixture->windows().loaded(kind);
            QVERIFY2(window && window->isVisible(), qPrintable(kind));
            log.watch(*window);
        }
        // Clearing here makes askedBefore count only the prompts raised by the command.
        fixture->prompt().clear();

        // Answers go in the order the command asks: Novo's first Ok, the file dialog (an empty
        // path cancels it), then Novo's second Ok, queued only when the switch goes through.
        if (command == QLatin1String("mnunov"))
            fixture->prompt().answer(PromptAnswer::Ok);
        fixture->prompt().answerFile(chosen.isEmpty() ? QString() : morvik(chosen));
        if (command == QLatin1String("mnunov") && switches)
            fixture->prompt().answer(PromptAnswer::Ok);
        menuItem(command)->trigger();

        // A cancelled command leaves the session on the first register.
        QCOMPARE(home->fileSession().path(), switches ? morvik(chosen) : first);
        // A cancelled save-as closes nothing, since its dialog comes before the closing.
        if (askedBefore < 0) {
            QVERIFY(log.closed.isEmpty());
            return;
        }
        QCOMPARE(log.closed, holders);
        // The same count at every close means all the windows closed at one point in the command.
        QCOMPARE(log.askedBefore, QList<int>(holders.size(), askedBefore));
        // Closed windows are also unloaded, not just hidden.
        for (const QString& kind : holders)
            QVERIFY2(!fixture->windows().loaded(kind), qPrintable(kind));
    }
};

} // namespace tst_register_wiring

SERVENTA_TEST_WIDGETS_MAIN(tst_register_wiring, RegisterWiringTest)
#include "tst_register_wiring.moc"
