#include "DrawnText.h"
#include "GridDriver.h"
#include "SqlFixture.h"
#include "SuiteFixture.h"
#include "TestMain.h"
#include "WindowFit.h"
#include "documents/DocumentKinds.h"
#include "documents/DocumentWindows.h"
#include "documents/DocumentsHome.h"
#include "files/DocumentDatabase.h"
#include "platform/grid/DataGrid.h"
#include "shell/WindowKinds.h"

#include <QApplication>
#include <QFile>
#include <QHeaderView>
#include <QImage>
#include <QLabel>
#include <QTableView>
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

    // With every column the display options offer chosen, in the sectioned layout.
    bool open(bool everyColumn = false)
    {
        const QString path = fixture.folder().path(QStringLiteral("Morvik/obra.mdb"));
        if (!fixture.isValid() ||
            !QFile::copy(fixture.folder().path(QStringLiteral("Bancos_Dados/000.mdb")), path) ||
            !QFile::setPermissions(path, QFile::ReadOwner | QFile::WriteOwner) ||
            !runSql(path, registerRows))
            return false;
        namespace options = files::documentDatabase::options;
        QStringList chosen;
        for (const QString& field : options::columnFields())
            chosen << field + QStringLiteral(" = -1");
        if (everyColumn &&
            !runSql(path, {QStringLiteral("UPDATE %1 SET %2, %3 = 0")
                               .arg(files::documentDatabase::optionsTable,
                                    chosen.join(QStringLiteral(", ")), options::oneSection)}))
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

// The heading of a column partly in view in its section, or shown but not painted whole, and a
// section caption not painted whole; a section left with room its columns do not fill while
// another keeps a column out of view. `texts` is the sheet as painted.
QStringList headingFaults(platform::grid::DataGrid& grid, const QList<DrawnText>& texts)
{
    QStringList faults;
    const auto words = [](const QString& text) {
        QStringList split = text.split(u' ', Qt::SkipEmptyParts);
        split.sort();
        return split;
    };
    QStringList blank;
    bool someColumnHidden = false;
    for (int section = 0; section < grid.sectionCount(); ++section) {
        QTableView* rows = GridDriver::sectionTable(grid, section);
        if (!rows || !rows->isVisible())
            continue;
        const QString name = grid.sectionCaption(section);
        const auto* caption = grid.findChild<QWidget*>(QStringLiteral("section%1").arg(section))
                                  ->findChild<QLabel*>(QStringLiteral("sectionCaption"));
        if (paintedIn(texts, *caption, caption->rect()) != name)
            faults << QStringLiteral("caption \"%1\" shows \"%2\"")
                          .arg(name, paintedIn(texts, *caption, caption->rect()));
        QHeaderView* header = rows->horizontalHeader();
        const int room = rows->viewport()->width();
        for (int column = 0; column < grid.columnCount(); ++column) {
            if (!grid.isColumnVisible(column, section))
                continue;
            const int left = header->sectionViewportPosition(column);
            const int right = left + header->sectionSize(column);
            if (right <= 0 || left >= room) {
                someColumnHidden = true;
                continue;
            }
            const QString heading = grid.column(column).caption;
            if (left < 0 || right > room) {
                faults << QStringLiteral("\"%1\" of \"%2\" is partly in view").arg(heading, name);
                continue;
            }
            QStringList painted;
            const QRect area(left, 0, right - left, header->height());
            for (const DrawnText& drawn : paintedWithin(texts, *header->viewport(), area))
                painted << drawn.visible + (drawn.glyphCut ? QStringLiteral("[cut]") : QString());
            if (words(painted.join(u' ')) != words(heading))
                faults << QStringLiteral("\"%1\" of \"%2\" shows \"%3\"")
                              .arg(heading, name, painted.join(QStringLiteral(" / ")));
        }
        const int unfilled = room - header->length();
        if (unfilled > 0 && rows->width() > grid.sectionCaptionWidth(section))
            blank << QStringLiteral("\"%1\" leaves %2 px blank").arg(name).arg(unfilled);
    }
    if (someColumnHidden)
        faults << blank;
    return faults;
}

} // namespace

// The register's windows with a register open and entries in it, at their default size on the
// screen the test runs on (CTest runs it on a 1366x768 and on a 1920x1080 screen): their
// headings and strips are set up by that load, and every text shows whole.
class DocumentsFitTest : public QObject {
    Q_OBJECT
  private slots:
    void initTestCase() { QLocale::setDefault(QLocale(QLocale::Portuguese, QLocale::Brazil)); }
    void registerWindowsWithAFileShowEveryTextWhole();
    void sheetHeadingsReadWhole_data();
    void sheetHeadingsReadWhole();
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

void DocumentsFitTest::sheetHeadingsReadWhole_data()
{
    QTest::addColumn<bool>("maximised");
    QTest::addColumn<bool>("everyColumn");
    QTest::newRow("at its opening size") << false << false;
    QTest::newRow("maximised") << true << false;
    QTest::newRow("every column, at its opening size") << false << true;
    QTest::newRow("every column, maximised") << true << true;
}

// The documents sheet as "Gerenciar" shapes it, with the template's display options and with
// every column chosen, at its opening size and maximised: every section's
// caption and every heading in view painted whole, no column partly in view, and no section
// keeping room its columns leave blank while another keeps columns out of view.
void DocumentsFitTest::sheetHeadingsReadWhole()
{
    QFETCH(bool, maximised);
    QFETCH(bool, everyColumn);
    OpenRegister registerFile;
    QVERIFY(registerFile.open(everyColumn));
    QWidget* sheet = registerFile.fixture.windows().loaded(shell::kinds::DocumentsSheet);
    QVERIFY(QTest::qWaitForWindowExposed(sheet));
    if (maximised)
        sheet->showMaximized();
    QApplication::processEvents();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
    QApplication::processEvents();
    auto* grid = sheet->findChild<platform::grid::DataGrid*>(QStringLiteral("TDBGrid1"));
    QVERIFY(grid);
    const QStringList faults = headingFaults(*grid, drawnTexts(*sheet));
    QVERIFY2(faults.isEmpty(),
             qPrintable(QStringLiteral("%1x%2: ").arg(sheet->width()).arg(sheet->height()) +
                        faults.join(u'\n')));
    registerFile.fixture.windows().closeAll();
    QCOMPARE(registerFile.fixture.prompt().pending(), 0);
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
