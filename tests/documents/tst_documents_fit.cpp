#include "GridDriver.h"
#include "SqlFixture.h"
#include "SuiteFixture.h"
#include "TestMain.h"
#include "WindowFit.h"
#include "documents/DocumentKinds.h"
#include "documents/DocumentWindows.h"
#include "documents/DocumentsHome.h"
#include "platform/grid/DataGrid.h"
#include "shell/WindowKinds.h"

#include <QFile>
#include <QImage>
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

// The register's windows, with the entries above in the register the home page opened and its
// sheet showing them.
class OpenRegister {
  public:
    OpenRegister()
        : fixture([](shell::Suite& suite) {
              shell::registerShellWindows(suite);
              documents::registerDocumentWindows(suite);
          })
    {
    }

    bool open()
    {
        const QString path = fixture.folder().path(QStringLiteral("Morvik/obra.mdb"));
        if (!fixture.isValid() ||
            !QFile::copy(fixture.folder().path(QStringLiteral("Bancos_Dados/000.mdb")), path) ||
            !QFile::setPermissions(path, QFile::ReadOwner | QFile::WriteOwner) ||
            !runSql(path, registerRows))
            return false;
        auto* home =
            fixture.windows().window<documents::DocumentsHome>(shell::kinds::DocumentsHome);
        if (!home)
            return false;
        home->show();
        fixture.prompt().answerFile(path);
        home->onOpenClicked();
        home->onMainButtonClicked();
        const QWidget* sheet = fixture.windows().loaded(shell::kinds::DocumentsSheet);
        return sheet && sheet->windowTitle().endsWith(QStringLiteral("obra.mdb"));
    }

    SuiteFixture fixture;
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
    void flowAnalysisLowerGridsDrawNoCellButtons();
};

void DocumentsFitTest::registerWindowsWithAFileShowEveryTextWhole()
{
    OpenRegister registerFile;
    QVERIFY(registerFile.open());
    SuiteFixture& fixture = registerFile.fixture;
    const QStringList covered = {shell::kinds::DocumentsHome, shell::kinds::DocumentsSheet,
                                 documents::kinds::FlowAnalysis, documents::kinds::FileViewer,
                                 documents::kinds::Styles};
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

// After a click on the button of the upper grid's "Setor" cell, the lower grid lists the entries
// of that sector; its cells have no buttons, so its current row's empty cells show nothing but
// their colour.
void DocumentsFitTest::flowAnalysisLowerGridsDrawNoCellButtons()
{
    OpenRegister registerFile;
    QVERIFY(registerFile.open());
    SuiteFixture& fixture = registerFile.fixture;
    fixture.windows().show(documents::kinds::FlowAnalysis);
    QWidget* flow = fixture.windows().loaded(documents::kinds::FlowAnalysis);
    QVERIFY(flow);
    auto* upper = flow->findChild<platform::grid::DataGrid*>(QStringLiteral("TDBGrid1"));
    auto* lower = flow->findChild<platform::grid::DataGrid*>(QStringLiteral("TDBGrid3"));
    QVERIFY(upper && lower && lower->isVisible());
    QCOMPARE(upper->cellText(0, 0), QStringLiteral("Estruturas e fundações"));
    GridDriver::clickCellButton(*upper, 0, 0, 0);
    QCOMPARE(lower->rowCount(), 1);
    QCOMPARE(lower->currentRow(), 0);
    const QImage shown = lower->grab().toImage();
    const QWidget* rows = GridDriver::sectionTable(*lower, 0)->viewport();
    const QRect rowsArea(rows->mapTo(lower, QPoint()), rows->size());
    int emptyCells = 0;
    for (int column = 0; column < lower->columnCount(); ++column) {
        const QRect cell = lower->cellRect(0, column) & rowsArea;
        if (!lower->isColumnVisible(column) || cell.isEmpty() ||
            !lower->cellText(0, column).isEmpty())
            continue;
        ++emptyCells;
        // Inside the cell's lines and its current-cell frame.
        const QRect inside = cell.adjusted(3, 3, -4, -4);
        const QRgb colour = shown.pixel(inside.topLeft());
        for (int y = inside.top(); y <= inside.bottom(); ++y)
            for (int x = inside.left(); x <= inside.right(); ++x)
                QVERIFY2(
                    shown.pixel(x, y) == colour,
                    qPrintable(QStringLiteral("column %1 at %2,%3").arg(column).arg(x).arg(y)));
    }
    QVERIFY(emptyCells > 0);
    fixture.windows().closeAll();
    QCOMPARE(fixture.prompt().pending(), 0);
}

} // namespace tst_documents_fit

SERVENTA_TEST_WIDGETS_MAIN(tst_documents_fit, DocumentsFitTest)
#include "tst_documents_fit.moc"
