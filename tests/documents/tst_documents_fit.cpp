#include "SqlFixture.h"
#include "SuiteFixture.h"
#include "TestMain.h"
#include "WindowFit.h"
#include "documents/DocumentKinds.h"
#include "documents/DocumentWindows.h"
#include "documents/DocumentsHome.h"
#include "shell/WindowKinds.h"

#include <QFile>
#include <QTest>

namespace tst_documents_fit {

namespace {

// Entries with long values in the tree's, the flow's and the viewer's columns.
const QStringList registerRows = {
    "INSERT INTO Docs (setor, grupo, nossonum, codigo, titulodoc, datadoc, local) VALUES "
    "('Estruturas e fundações', 'Projeto executivo', 'NN-0001', 'EST-001-R02', "
    "'Planta de formas do pavimento tipo', '2024-03-05', 'www.obra.com.br/plantas')",
    "INSERT INTO Docs (setor, grupo, titulodoc, datadoc) VALUES "
    "('Instalações', 'Hidráulica', 'Prumadas de água fria', '2024-03-15')",
};

} // namespace

// The register's windows with a register open and entries in it, at their default size on the
// screen the test runs on (CTest runs it on a 1366x768 and on a 1920x1080 screen): their
// headings and strips are set up by that load, and every text shows whole.
class DocumentsFitTest : public QObject {
    Q_OBJECT
  private slots:
    void initTestCase() { QLocale::setDefault(QLocale(QLocale::Portuguese, QLocale::Brazil)); }
    void registerWindowsWithAFileShowEveryTextWhole();
};

void DocumentsFitTest::registerWindowsWithAFileShowEveryTextWhole()
{
    SuiteFixture fixture([](shell::Suite& suite) {
        shell::registerShellWindows(suite);
        documents::registerDocumentWindows(suite);
    });
    QVERIFY(fixture.isValid());
    const QString path = fixture.folder().path(QStringLiteral("Morvik/obra.mdb"));
    QVERIFY(QFile::copy(fixture.folder().path(QStringLiteral("Bancos_Dados/000.mdb")), path));
    QVERIFY(QFile::setPermissions(path, QFile::ReadOwner | QFile::WriteOwner));
    QVERIFY(runSql(path, registerRows));
    auto* home = fixture.windows().window<documents::DocumentsHome>(shell::kinds::DocumentsHome);
    QVERIFY(home);
    home->show();
    fixture.prompt().answerFile(path);
    home->onOpenClicked();
    home->onMainButtonClicked();
    const QWidget* sheet = fixture.windows().loaded(shell::kinds::DocumentsSheet);
    QVERIFY(sheet && sheet->windowTitle().endsWith(QStringLiteral("obra.mdb")));
    const QStringList covered = {shell::kinds::DocumentsSheet, documents::kinds::FlowAnalysis,
                                 documents::kinds::FileViewer, documents::kinds::Styles};
    QStringList cuts;
    for (const QString& kind : covered) {
        fixture.windows().show(kind);
        QWidget* window = fixture.windows().loaded(kind);
        QVERIFY2(window, qPrintable(kind));
        cuts << cutsOf(*window, kind);
    }
    verifyNothingCut(covered, cuts);
    if (QTest::currentTestFailed())
        return;
    fixture.windows().closeAll();
    QCOMPARE(fixture.prompt().pending(), 0);
}

} // namespace tst_documents_fit

SERVENTA_TEST_WIDGETS_MAIN(tst_documents_fit, DocumentsFitTest)
#include "tst_documents_fit.moc"
