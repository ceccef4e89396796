#include "GridDriver.h"
#include "SqlFixture.h"
#include "SuiteFixture.h"
#include "TestMain.h"
#include "documents/DocumentKinds.h"
#include "documents/DocumentToolWindows.h"
#include "documents/FlowAnalysisWindow.h"
#include "documents/FlowFieldTable.h"
#include "platform/grid/DataGrid.h"

#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QTableView>
#include <QTest>

namespace tst_flow_analysis {

using documents::FlowAnalysisWindow;
using platform::grid::DataGrid;
namespace flow = documents::flow;

namespace {

const QColor sheetStrip(241, 226, 139);

// Four entries: two sharing a sector with quotes in it, dates with and without a time, one
// entry without a sector; and one row of the analysis's own table.
const QStringList registerRows = {
    "DELETE FROM Docs",
    "DELETE FROM copiadoc",
    "INSERT INTO Docs (setor, grupo, titulodoc, datadoc, remrevisao, datanes2) VALUES "
    "('Obra \"A\" d''água', 'G1', 'um', '2024-03-05', 'R1', '2024-07-01')",
    "INSERT INTO Docs (setor, grupo, titulodoc, datadoc, remrevisao, datanes2) VALUES "
    "('Obra \"A\" d''água', 'G2', 'dois', '2024-03-05 10:30:00', 'R2', '2024-08-01')",
    "INSERT INTO Docs (setor, grupo, titulodoc, datadoc, remrevisao, datanes2) VALUES "
    "('Outra', 'G1', 'três', '2024-03-15', 'R1', '2024-07-01')",
    "INSERT INTO Docs (setor, grupo, titulodoc, datadoc, remrevisao, datanes2) VALUES "
    "(NULL, 'G1', 'quatro', '2024-03-05', NULL, NULL)",
    "INSERT INTO copiadoc (titulodoc) VALUES ('cópia')",
};

int upperColumn(const QString& caption)
{
    const auto field = flow::flowFieldTable(caption);
    return field ? field->lowerColumn : -1;
}

} // namespace

// The flow analysis driven offscreen on a register made from the shipped template.
class FlowAnalysisTest : public QObject {
    Q_OBJECT

    std::unique_ptr<SuiteFixture> fixture;
    FlowAnalysisWindow* window = nullptr;
    QString path;

    template <typename Control = QWidget> Control* control(const QString& name) const
    {
        auto* found = window->findChild<Control*>(name);
        if (!found)
            qFatal("no control %s", qPrintable(name));
        return found;
    }
    DataGrid* grid(const QString& name) const { return control<DataGrid>(name); }
    DataGrid* lower(int view) const { return grid(flow::flowViews()[size_t(view)].gridName); }
    QStringList lowerTitles(int view) const
    {
        QStringList titles;
        for (int row = 0; row < lower(view)->rowCount(); ++row)
            titles << lower(view)->cellText(row, 4);
        return titles;
    }
    void chooseView(int view)
    {
        QTest::mouseClick(control(flow::flowViews()[size_t(view)].optionName), Qt::LeftButton);
    }
    // The cell button of the upper column under `caption`, on `row`, as the user clicks it.
    void clickUpper(const QString& caption, int row)
    {
        const int column = upperColumn(caption);
        const int section = flow::flowColumns()[size_t(column)].upperSection;
        GridDriver::clickCell(*grid(QStringLiteral("TDBGrid1")), section, row, column);
        GridDriver::clickCellButton(*grid(QStringLiteral("TDBGrid1")), section, row, column);
    }
    // Column k marked in every lower grid, every other column in its view's colour and plain;
    // the tree's columns hidden but k, and each view's range hidden.
    void verifyMarked(int k) const
    {
        for (int view = 0; view < int(flow::flowViews().size()); ++view) {
            const flow::FlowView& each = flow::flowViews()[size_t(view)];
            DataGrid* shown = lower(view);
            for (int column = 0; column < flow::flowColumnCount; ++column) {
                const bool marked = column == k;
                const QString where = QStringLiteral("%1 column %2").arg(each.gridName).arg(column);
                QCOMPARE_EQ(shown->columnBackColor(column),
                            marked ? flow::markedBackColour : each.colour);
                platform::grid::CellStyle style;
                shown->rowStyleHandler()(0, 0, column, style);
                QVERIFY2(style.bold == marked, qPrintable(where));
                QCOMPARE(style.foreColor, marked ? flow::markedTextColour : QColor(Qt::black));
                const bool visible =
                    !each.hiddenColumns.contains(column) && (column > 2 || marked || k < 0);
                QVERIFY2(shown->isColumnVisible(column) == visible, qPrintable(where));
            }
        }
    }

  private slots:
    void init()
    {
        fixture = std::make_unique<SuiteFixture>([this](shell::Suite& suite) {
            shell::registerShellWindows(suite);
            documents::registerDocumentToolWindows(suite, [this] {
                return documents::RegisterSheetState{path, sheetStrip};
            });
        });
        QVERIFY(fixture->isValid());
        path = fixture->folder().path(QStringLiteral("Morvik/fluxo.mdb"));
        QVERIFY(QFile::copy(fixture->folder().path(QStringLiteral("Bancos_Dados/000.mdb")), path));
        QVERIFY(QFile::setPermissions(path, QFile::ReadOwner | QFile::WriteOwner));
        QVERIFY(runSql(path, registerRows));
        window = fixture->windows().window<FlowAnalysisWindow>(documents::kinds::FlowAnalysis);
        QVERIFY(window);
        window->show();
    }
    void cleanup()
    {
        QCOMPARE(fixture->prompt().pending(), 0);
        QVERIFY(fixture->prompt().asked().isEmpty());
        fixture.reset();
        window = nullptr;
    }

    void loadsInTheReceivingView()
    {
        QCOMPARE(window->windowTitle(), QStringLiteral(" Morvik: Análise de Fluxo"));
        QCOMPARE(control(QStringLiteral("Picture1"))->palette().color(QPalette::Window),
                 sheetStrip);
        QVERIFY(control<QRadioButton>(QStringLiteral("Option1"))->isChecked());
        QCOMPARE(control<QLineEdit>(QStringLiteral("caixa"))->text(), QStringLiteral("0"));
        DataGrid* upper = grid(QStringLiteral("TDBGrid1"));
        QCOMPARE(upper->caption(), QStringLiteral("Análise de Fluxo"));
        QCOMPARE(upper->rowCount(), 4);
        QCOMPARE(upper->sectionCount(), 5);
        QCOMPARE(upper->sectionWeight(2), 600);
        QCOMPARE(upper->sectionWeight(3), 0);
        QCOMPARE(upper->sectionWeight(4), 0);
        QCOMPARE(upper->columnBackColor(0, 0), QColor(227, 226, 255));
        QCOMPARE(upper->columnBackColor(10, 3), QColor(204, 255, 230));
        QVERIFY(upper->isColumnVisible(10, 3) && !upper->isColumnVisible(10, 2));
        QCOMPARE(upper->column(16).caption, QStringLiteral("Data Neces."));
        QCOMPARE(lower(0)->column(16).caption, QStringLiteral("Data Neces II"));
        QVERIFY(lower(0)->isVisible() && !lower(1)->isVisible() && !lower(2)->isVisible());
        QCOMPARE(lower(1)->headBackColor(), QColor(204, 255, 230));
        for (int view = 0; view < 3; ++view)
            QCOMPARE(lowerTitles(view), QStringList{QStringLiteral("cópia")});
        verifyMarked(-1);
    }

    void analysisListsTheSameValue_data()
    {
        QTest::addColumn<int>("view");
        QTest::addColumn<QString>("caption");
        QTest::addColumn<int>("row");
        QTest::addColumn<QStringList>("titles");
        QTest::addColumn<QString>("dateText");
        QTest::newRow("sector with quotes")
            << 0 << "Setor" << 0 << QStringList{"um", "dois"} << QString();
        QTest::newRow("group") << 0 << "Grupo" << 0 << QStringList{"um", "três", "quatro"}
                               << QString();
        QTest::newRow("document date with a time")
            << 0 << "Data DOC" << 1 << QStringList{"um", "dois", "quatro"} << "05/03/2024";
        QTest::newRow("needed date queries datanes2")
            << 2 << "Data Neces." << 0 << QStringList{"um", "três"} << "01/07/2024";
        QTest::newRow("dispatch guide")
            << 1 << "Guia (remessa)" << 0 << QStringList{"um", "três"} << QString();
    }
    void analysisListsTheSameValue()
    {
        QFETCH(int, view);
        QFETCH(QString, caption);
        QFETCH(int, row);
        QFETCH(QStringList, titles);
        QFETCH(QString, dateText);
        chooseView(view);
        clickUpper(caption, row);
        for (int each = 0; each < 3; ++each)
            QCOMPARE(lowerTitles(each), titles);
        QCOMPARE(window->markedColumn(), upperColumn(caption));
        verifyMarked(upperColumn(caption));
        QCOMPARE(control<QLineEdit>(QStringLiteral("Text2"))->text(), dateText);
    }

    // A cleared date, kept as 1 January 1900, shows blank in the upper and the lower grids.
    void emptyDatesShowBlank()
    {
        QVERIFY(runSql(path, {"UPDATE Docs SET datadoc = '1900-01-01', datanes2 = '1900-01-01 "
                              "00:00:00' WHERE titulodoc = 'quatro'"}));
        fixture->windows().close(documents::kinds::FlowAnalysis);
        window = fixture->windows().window<FlowAnalysisWindow>(documents::kinds::FlowAnalysis);
        QVERIFY(window);
        window->show();
        DataGrid* upper = grid(QStringLiteral("TDBGrid1"));
        const int date = upperColumn(QStringLiteral("Data DOC"));
        const int needed = upperColumn(QStringLiteral("Data Neces."));
        QStringList shown;
        for (int row = 0; row < upper->rowCount(); ++row)
            shown << upper->cellText(row, date) + "|" + upper->cellText(row, needed);
        QCOMPARE(shown, (QStringList{"05/03/2024|01/07/2024", "05/03/2024|01/08/2024",
                                     "15/03/2024|01/07/2024", "|"}));
        clickUpper(QStringLiteral("Grupo"), 0);
        QCOMPARE(lowerTitles(0), (QStringList{"um", "três", "quatro"}));
        QCOMPARE(lower(0)->cellText(2, date), QString());
        QCOMPARE(lower(0)->cellText(0, date), QStringLiteral("05/03/2024"));
    }

    // A second click resets the first mark; an empty cell only clears the marks.
    void laterClicksResetTheMarks()
    {
        clickUpper(QStringLiteral("Setor"), 0);
        clickUpper(QStringLiteral("Grupo"), 1);
        QCOMPARE(lowerTitles(0), QStringList{QStringLiteral("dois")});
        verifyMarked(1);
        clickUpper(QStringLiteral("Setor"), 3);
        QCOMPARE(lowerTitles(0), QStringList{QStringLiteral("dois")});
        QCOMPARE(window->markedColumn(), -1);
        verifyMarked(-1);
    }

    // Views keep the rows and the mark; a view hides the other views' columns above too.
    void viewsKeepRowsAndMarks()
    {
        DataGrid* upper = grid(QStringLiteral("TDBGrid1"));
        chooseView(1);
        QCOMPARE(upper->sectionWeight(3), 600);
        QCOMPARE(upper->sectionWeight(2), 0);
        QVERIFY(!GridDriver::sectionTable(*upper, 2)->isVisible());
        QVERIFY(lower(1)->isVisible() && !lower(0)->isVisible());
        clickUpper(QStringLiteral("Guia (remessa)"), 0);
        chooseView(0);
        QVERIFY(lower(0)->isVisible() && !lower(1)->isVisible());
        QCOMPARE(lowerTitles(0), (QStringList{"um", "três"}));
        QVERIFY(!lower(0)->isColumnVisible(10));
        chooseView(1);
        QVERIFY(lower(1)->isColumnVisible(10));
        QCOMPARE(lower(1)->columnBackColor(10), flow::markedBackColour);
    }

    void tipsCycleInSixClicks()
    {
        auto* picture = control<QLabel>(QStringLiteral("Image9"));
        auto* caption = control<QLabel>(QStringLiteral("Label3(0)"));
        const QStringList expected = {
            " Exibindo 2 dicas para Análise do Fluxo dos documentos.",
            " 1. Crie relatórios por data, por prioridade, por responsável, e muitos outros...",
            " 2. Os dados de uma Matéria, são também exibidos nas demais, podendo ter utilidade.",
            "    FINAL DAS DICAS",
            "",
            "",
            " Exibindo 2 dicas para Análise do Fluxo dos documentos.",
        };
        for (int click = 0; click < expected.size(); ++click) {
            const bool bordered = picture->frameShape() != QFrame::NoFrame;
            QTest::mouseClick(picture, Qt::LeftButton);
            QCOMPARE(caption->text(), expected[click]);
            QCOMPARE(picture->frameShape() != QFrame::NoFrame, !bordered);
        }
        QCOMPARE(control<QLineEdit>(QStringLiteral("caixa"))->text(), QStringLiteral("1"));
    }

    // Without a register open in the sheet the grids are empty and nothing is said.
    void noRegisterLeavesTheGridsEmpty()
    {
        window->close();
        path.clear();
        window = fixture->windows().window<FlowAnalysisWindow>(documents::kinds::FlowAnalysis);
        QCOMPARE(grid(QStringLiteral("TDBGrid1"))->rowCount(), 0);
        QCOMPARE(lower(0)->rowCount(), 0);
    }
};

} // namespace tst_flow_analysis

SERVENTA_TEST_WIDGETS_MAIN(tst_flow_analysis, FlowAnalysisTest)
#include "tst_flow_analysis.moc"
