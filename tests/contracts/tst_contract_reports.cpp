/*
 * Checks the contract reports end to end. Each test seeds a fresh program folder's data file with
 * SQL, points a DataControl at its contrato table, runs a template through
 * contracts::PrintReportTemplateToPdf and searches the PDF's extracted text. A
 * ContractReportSource carries three things: the data file, a callback that writes the sheet's
 * pending edit, and the sheet itself. Through it the tests show that the edit is saved once and
 * before the report reads. The rows also cover which template each menu item uses, what each
 * lists, how shares are computed and printed in Brazilian format, how empty fields drop out of
 * acceptance terms, the missing-template message, and which file a report reads.
 */
#include "PdfText.h"
#include "ProgramFolderFixture.h"
#include "ScriptedPrompt.h"
#include "SqlFixture.h"
#include "TestMain.h"
#include "contracts/ContractReports.h"
#include "platform/database/DataControl.h"
#include "platform/report/PrintReportTemplate.h"
#include "platform/report/ReportEngine.h"

#include <QDir>
#include <QFile>
#include <QLocale>
#include <QTest>

namespace tst_contract_reports {

using contracts::ContractReportSource;

namespace {

// One contract of each kind the reports pick out, and one of a kind no report lists; an
// addendum of a quarter of the first and a measurement of the second.
const QStringList seed = {
    QStringLiteral("UPDATE empresa SET nome = 'Construtora Horizonte Ltda', "
                   "cnpj = '11.222.333/0001-81'"),
    QStringLiteral(
        "INSERT INTO contrato (empresa, tipo, nrcontr, data, objeto, valor, prazo) VALUES "
        "('Alfa Engenharia', 'Carta Convite', 'CC-01/2024', '2024-03-05', 'Reforma da escola', "
        "269.34, 90), "
        "('Beta Obras', 'Concorrência Pública', 'CP-02/2024', '2024-04-01', 'Ponte', 558.49, 0), "
        "('Gama Serviços', 'investimento próprio', 'IP-03', '2024-05-01', 'Galpão', 162.17, 0), "
        "('Delta Saneamento', 'Convênio', 'CV-04', '2024-06-01', 'Rede', 1000, 0), "
        "('Épsilon Remates', 'Leilão', 'LE-05', '2024-07-01', 'Sucata', 2000, 0), "
        "('Zeta Tomadas', 'Tomada de Preços', 'TP-06', '2024-08-01', 'Praça', 3000, 0)"),
    QStringLiteral("INSERT INTO adt (empresa, nrcontr, nr, data, valor, pr) VALUES "
                   "('Alfa Engenharia', 'CC-01/2024', '1', '2024-05-05', 67.335, 30)"),
    QStringLiteral("INSERT INTO med (empresa, nrcontr, nr, data, valor) VALUES "
                   "('Beta Obras', 'CP-02/2024', '1', '2024-05-10', 100)"),
};

} // namespace

// Each test gets its own folder, data file, database and sheet from init, while the report engine
// is one member kept across tests.
class ContractReportsTest : public QObject {
    Q_OBJECT

  private slots:
    // Seeds the file before opening it, then opens a DataControl on contrato; the comparison pins
    // the sheet's current record to the first contract, CC-01/2024, which the acceptance terms
    // print.
    void init()
    {
        folder = std::make_unique<ProgramFolderFixture>();
        QVERIFY(folder->isValid());
        dataFile = folder->path(QStringLiteral("Contratos/contratos.mdb"));
        QVERIFY(runSql(dataFile, seed));
        platform::db::OpenError error;
        database = platform::db::Database::open(dataFile, {}, &error);
        QVERIFY(database.isOpen());
        sheet = std::make_unique<platform::db::DataControl>();
        QVERIFY(sheet->setDatabase(database));
        QVERIFY(sheet->setTable(QStringLiteral("contrato")));
        QCOMPARE(sheet->value(QStringLiteral("empresa")).toString(),
                 QStringLiteral("Alfa Engenharia"));
        pdf = QDir(folder->root()).filePath(QStringLiteral("relatorio.pdf"));
    }

    // Releases the sheet, then the database, then the folder, the reverse of init, so nothing
    // still holds the data file when the folder goes.
    void cleanup()
    {
        sheet.reset();
        database = {};
        folder.reset();
    }

    // Each menu item's template is the shipped file of its name, and it lists what its name
    // says, under the firm of the file, once the pending edit is written.
    void everyReportRunsItsFile_data()
    {
        QTest::addColumn<QString>("menuItem");
        QTest::addColumn<QString>("fileName");
        QTest::addColumn<QStringList>("shown");
        QTest::addColumn<QString>("notShown");

        // The total is the sum of all six seeded values: 269,34 + 558,49 + 162,17 + 1000 + 2000 +
        // 3000 = 6.990,00.
        QTest::newRow("all") << "mnutodoscont"
                             << "Contratos.rpt"
                             << QStringList{"Relação Geral de Contratos", "Alfa Engenharia",
                                            "Zeta Tomadas", "Total dos contratos R$ 6.990,00"}
                             << "Nenhum contrato";
        QTest::newRow("invitation")
            << "mnucarta"
            << "Carta Convite.rpt" << QStringList{"Alfa Engenharia", "R$ 269,34"} << "Beta Obras";
        QTest::newRow("public tender")
            << "mnupublicas"
            << "Concorrencia Publica.rpt" << QStringList{"Beta Obras"} << "Alfa Engenharia";
        QTest::newRow("own investment")
            << "mnuproprios"
            << "Investimento Próprio.rpt" << QStringList{"Gama Serviços"} << "Beta Obras";
        QTest::newRow("agreements")
            << "mnuconvenio"
            << "Convênios.rpt" << QStringList{"Delta Saneamento"} << "Alfa Engenharia";
        QTest::newRow("auctions") << "mnuleila"
                                  << "Leilões.rpt" << QStringList{"Épsilon Remates"}
                                  << "Zeta Tomadas";
        // The seeded addendum is 67,335 on a 269,34 contract: it prints rounded to R$ 67,34, and
        // 67,335 / 269,34 gives 25,00%.
        QTest::newRow("addenda") << "mnuadt"
                                 << "Aditivos.rpt"
                                 << QStringList{"Alfa Engenharia", "R$ 67,34", "25,00%"}
                                 << "Beta Obras";
        // The measurement is 100 on Beta's 558,49 contract; 100 / 558,49 is about 17,905%, printed
        // as 17,91%.
        QTest::newRow("measurements")
            << "mnumed"
            << "Medicoes.rpt" << QStringList{"Beta Obras", "R$ 100,00", "17,91%"}
            << "Alfa Engenharia";
        // The term prints the sheet's current record, the first contract, including the objeto set
        // on the sheet just before the run.
        QTest::newRow("provisional acceptance")
            << "mnuprov"
            << "Provisorio.rpt"
            << QStringList{"Termo de Recebimento Provisório", "RECEBIDO PROVISORIAMENTE",
                           "Contrato nº CC-01/2024, de 05/03/2024", "Reforma da escola"}
            << "Beta Obras";
        QTest::newRow("final acceptance")
            << "mnudefin"
            << "Definitivo.rpt"
            << QStringList{"Termo de Recebimento Definitivo", "RECEBIDO DEFINITIVAMENTE",
                           "Alfa Engenharia", "Aditivos: R$ 67,34"}
            << "Beta Obras";
    }

    void everyReportRunsItsFile()
    {
        QFETCH(QString, menuItem);
        QFETCH(QString, fileName);
        QFETCH(QStringList, shown);
        QFETCH(QString, notShown);

        const auto& reports = contracts::contractReports();
        // Looks the report up by menu item in the shared list, so a menu item with no entry fails
        // here rather than later.
        const auto report = std::find_if(reports.begin(), reports.end(),
                                         [&](const auto& r) { return r.menuItem == menuItem; });
        QVERIFY(report != reports.end());
        // The template name must resolve to the named .rpt under PlanilhasServenta in the fixture
        // folder, and that file must exist, so a renamed shipped file fails its row.
        const QString templatePath = platform::report::reportTemplatePath(report->templateName);
        QCOMPARE(templatePath, folder->path(QStringLiteral("PlanilhasServenta/") + fileName));
        QVERIFY(QFile::exists(templatePath));

        // Leaves an unsaved edit on the sheet so the run has a pending change to write.
        sheet->setValue(QStringLiteral("objeto"), QStringLiteral("Reforma da escola"));
        int writes = 0;
        // The callback counts its calls and returns the sheet's update result through the comma
        // operator; the count checked after the run shows the edit was written once, not skipped
        // or repeated.
        const ContractReportSource source{dataFile, [&] { return ++writes, sheet->update(); },
                                          sheet.get()};
        // Keeps a ScriptedPrompt alive through the run so any message the report raises goes to
        // it, as the missing-template test relies on.
        ScriptedPrompt prompt;
        QVERIFY(contracts::PrintReportTemplateToPdf(engine, source, report->templateName, pdf));
        QCOMPARE(writes, 1);
        const QString text = pdfText(pdf).simplified();
        // Every report is headed by the firm that the seed set in the empresa table.
        QVERIFY2(text.contains(QStringLiteral("Construtora Horizonte Ltda")), qPrintable(text));
        for (const QString& expected : shown)
            QVERIFY2(text.contains(expected), qPrintable(expected + QStringLiteral(" in ") + text));
        // The firm that must be absent shows that the template filters by its kind rather than
        // listing every contract.
        QVERIFY2(!text.contains(notShown), qPrintable(text));
    }

    // A share of whole amounts, which the file keeps as integers, keeps its fraction.
    void sharesOfWholeAmounts_data()
    {
        QTest::addColumn<QString>("templateName");
        QTest::addColumn<QString>("table");
        QTest::addColumn<double>("amount");
        QTest::newRow("addenda") << "Aditivos"
                                 << "adt" << 125000.0;
        QTest::newRow("measurements") << "Medicoes"
                                      << "med" << 625000.0;
    }

    void sharesOfWholeAmounts()
    {
        QFETCH(QString, templateName);
        QFETCH(QString, table);
        QFETCH(double, amount);
        // Both rows' amounts divide this value evenly: 125000 is 5,00% and 625000 is 25,00%. Taken
        // with integer division, the share would be 0 and print 0,00%.
        const double contractValue = 2500000;
        QVERIFY(runSql(
            dataFile,
            {QStringLiteral("INSERT INTO contrato (empresa, nrcontr, valor) VALUES ('Ômega Obras', "
                            "'OM-07', %1)")
                 .arg(contractValue),
             QStringLiteral("INSERT INTO %1 (empresa, nrcontr, nr, data, valor) VALUES ('Ômega "
                            "Obras', 'OM-07', '1', '2024-09-02', %2)")
                 .arg(table)
                 .arg(amount)}));
        // SQLite's typeof confirms the inserted values were stored as integers, so the report
        // really gets whole numbers to divide.
        QCOMPARE(querySingle(dataFile, QStringLiteral("SELECT typeof(valor) FROM %1 WHERE "
                                                      "nrcontr = 'OM-07'")
                                           .arg(table))
                     .toString(),
                 QStringLiteral("integer"));
        ScriptedPrompt prompt;
        // With no save callback, the new contract is read straight from the file and the sheet's
        // state plays no part.
        QVERIFY(contracts::PrintReportTemplateToPdf(engine, {dataFile, {}, sheet.get()},
                                                    templateName, pdf));
        // Builds the expected text with pt-BR formatting, for example R$ 125.000,00 5,00%, so the
        // amount and its share must print side by side with one space between.
        const QLocale brazil(QLocale::Portuguese, QLocale::Brazil);
        const QString expected =
            QStringLiteral("R$ ") + brazil.toString(amount, 'f', 2) + QLatin1Char(' ') +
            brazil.toString(100 * amount / contractValue, 'f', 2) + QLatin1Char('%');
        const QString text = pdfText(pdf).simplified();
        QVERIFY2(text.contains(expected), qPrintable(expected + QStringLiteral(" in ") + text));
    }

    // The pending edit is in the file before the report reads it.
    void pendingEditIsWrittenFirst()
    {
        // The value exists only on the sheet, not in the file, so it can reach the PDF only if the
        // callback writes it before the template reads the contract.
        sheet->setValue(QStringLiteral("objeto"), QStringLiteral("Objeto ainda não gravado"));
        const ContractReportSource source{dataFile, [&] { return sheet->update(); }, sheet.get()};
        ScriptedPrompt prompt;
        QVERIFY(
            contracts::PrintReportTemplateToPdf(engine, source, QStringLiteral("Provisorio"), pdf));
        QVERIFY(pdfText(pdf).simplified().contains(
            QStringLiteral("Objeto: Objeto ainda não gravado.")));
    }

    // An empty field of the contract leaves out its separator or its whole sentence.
    void acceptanceTermsKeepNoDanglingPunctuation_data()
    {
        QTest::addColumn<QString>("templateName");
        QTest::addColumn<QString>("filled");
        QTest::addColumn<QStringList>("shown");
        QTest::addColumn<QStringList>("notShown");
        // These fragments appear only when a separator or label is printed next to an empty field,
        // such as a CNPJ comma with no number after it.
        const QStringList dangling = {
            "CNPJ ,", ", ,", "ART: .", "Recursos: .", "Ordem de compra: .", "em .", ", ."};
        // Each acceptance term gets two rows: the seeded contract with those fields unset, and the
        // same contract after an UPDATE fills them.
        for (const QString& name : {QStringLiteral("Provisorio"), QStringLiteral("Definitivo")}) {
            QTest::addRow("%s, fields empty", qPrintable(name))
                << name << QString()
                << QStringList{"Contratada: Alfa Engenharia.", "Prazo: 90 dias",
                               "Contrato nº CC-01/2024, de 05/03/2024 — Carta Convite"}
                << (dangling + QStringList{"ART:", "Recursos:", "Término previsto"});
            // The date 2024-06-03 must print as 03/06/2024, and the address, with its own comma,
            // still reads as one clause closed by a full stop.
            QTest::addRow("%s, fields filled", qPrintable(name))
                << name
                << "cnpj = '12.345.678/0001-95', ender = 'Rua A, 10', cidade = 'Mariana', "
                   "art = '123', recursos = 'Próprios', ordem = 'OC-9', conclu = '2024-06-03'"
                << QStringList{"Contratada: Alfa Engenharia, CNPJ 12.345.678/0001-95, Rua A, "
                               "10, Mariana.",
                               "Término previsto em 03/06/2024.", "Recursos: Próprios.",
                               "Ordem de compra: OC-9.", "ART: 123."}
                << dangling;
        }
    }

    void acceptanceTermsKeepNoDanglingPunctuation()
    {
        QFETCH(QString, templateName);
        QFETCH(QString, filled);
        QFETCH(QStringList, shown);
        QFETCH(QStringList, notShown);
        // Empty rows run no SQL, so the seed's blank fields reach the report.
        if (!filled.isEmpty())
            QVERIFY(runSql(dataFile, {QStringLiteral("UPDATE contrato SET %1 WHERE nrcontr = "
                                                     "'CC-01/2024'")
                                          .arg(filled)}));
        // The callback writes nothing and reports success, so the report reads only what the SQL
        // put in the file.
        const ContractReportSource source{dataFile, [] { return true; }, sheet.get()};
        ScriptedPrompt prompt;
        QVERIFY(contracts::PrintReportTemplateToPdf(engine, source, templateName, pdf));
        const QString text = pdfText(pdf).simplified();
        for (const QString& expected : shown)
            QVERIFY2(text.contains(expected), qPrintable(expected + QStringLiteral(" in ") + text));
        for (const QString& absent : notShown)
            QVERIFY2(!text.contains(absent), qPrintable(absent + QStringLiteral(" in ") + text));
    }

    // Deletes the measurements template and expects the run to fail. It must show one Ok-only
    // message with no title and no icon, giving the path in native separators, and leave no PDF
    // behind.
    void missingTemplateShowsTheEnginesText()
    {
        const QString templatePath = folder->path(QStringLiteral("PlanilhasServenta/Medicoes.rpt"));
        QVERIFY(QFile::remove(templatePath));
        ScriptedPrompt prompt;
        prompt.answer(platform::PromptAnswer::Ok);
        const ContractReportSource source{dataFile, {}, sheet.get()};
        QVERIFY(
            !contracts::PrintReportTemplateToPdf(engine, source, QStringLiteral("Medicoes"), pdf));
        QCOMPARE(prompt.asked().size(), 1);
        QCOMPARE(prompt.last().text,
                 QStringLiteral("O modelo de relatório \"%1\" não foi encontrado.")
                     .arg(QDir::toNativeSeparators(templatePath)));
        QCOMPARE(prompt.last().title, QString());
        QCOMPARE(prompt.last().icon, platform::PromptIcon::None);
        QCOMPARE(prompt.last().buttons, platform::PromptButtons::Ok);
        QVERIFY(!QFile::exists(pdf));
    }

    // A report runs on the file it is given, not on the default one.
    void reportRunsOnTheGivenFile()
    {
        // The second file is copied from sistema/vadrel.kvt rather than from the seeded file, so
        // the only contract added to it is the one below.
        const QString other = folder->path(QStringLiteral("Contratos/outro.mdb"));
        QVERIFY(QFile::copy(folder->path(QStringLiteral("sistema/vadrel.kvt")), other));
        QVERIFY(runSql(other, {QStringLiteral("UPDATE empresa SET nome = 'Firma do Outro'"),
                               QStringLiteral("INSERT INTO contrato (empresa, valor) VALUES "
                                              "('Somente Neste Arquivo', 5)")}));
        ScriptedPrompt prompt;
        // With no save callback and a null sheet, only the path can tell the report where to read,
        // so the firm and the contract must both come from that file.
        QVERIFY(contracts::PrintReportTemplateToPdf(engine, {other, {}, nullptr},
                                                    QStringLiteral("Contratos"), pdf));
        const QString text = pdfText(pdf).simplified();
        QVERIFY2(text.contains(QStringLiteral("Somente Neste Arquivo")), qPrintable(text));
        QVERIFY(text.contains(QStringLiteral("Firma do Outro")));
        QVERIFY(!text.contains(QStringLiteral("Alfa Engenharia")));
    }

  private:
    // Owns the temporary program folder and is reset last in cleanup.
    std::unique_ptr<ProgramFolderFixture> folder;
    QString dataFile;
    QString pdf;
    // Opened on dataFile in init and handed to the sheet.
    platform::db::Database database;
    std::unique_ptr<platform::db::DataControl> sheet;
    // One engine serves every test and is not rebuilt by init.
    platform::report::ReportEngine engine;
};

} // namespace tst_contract_reports

SERVENTA_TEST_WIDGETS_MAIN(tst_contract_reports, ContractReportsTest)
#include "tst_contract_reports.moc"
