#include "GridDriver.h"
#include "SuiteFixture.h"
#include "TestMain.h"
#include "documents/DocumentWindows.h"
#include "documents/DocumentsHome.h"
#include "documents/DocumentsSheet.h"
#include "platform/grid/DataGrid.h"
#include "shell/WindowKinds.h"

#include <QFile>
#include <QPushButton>
#include <QTest>

namespace tst_documents_widths {

using documents::DocumentsHome;
using documents::DocumentsSheet;

// A date typed into a new line of the documents sheet, at the sheet's own size on the screen the
// test runs on (CTest runs it on a 1366x768 and on a 1920x1080 screen), shows whole with its
// four-digit year, beside the cell button of the current line.
class DocumentsWidthsTest : public QObject {
    Q_OBJECT
  private slots:
    void initTestCase() { QLocale::setDefault(QLocale(QLocale::Portuguese, QLocale::Brazil)); }

    void datesShowWhole_data()
    {
        QTest::addColumn<int>("section");
        QTest::addColumn<int>("column");
        QTest::newRow("Data DOC") << 1 << 6;
    }
    void datesShowWhole()
    {
        QFETCH(int, section);
        QFETCH(int, column);
        SuiteFixture fixture([](shell::Suite& suite) {
            shell::registerShellWindows(suite);
            documents::registerDocumentWindows(suite);
        });
        QVERIFY(fixture.isValid());
        const QString path = fixture.folder().path(QStringLiteral("Morvik/obra.mdb"));
        QVERIFY(QFile::copy(fixture.folder().path(QStringLiteral("Bancos_Dados/000.mdb")), path));
        QVERIFY(QFile::setPermissions(path, QFile::ReadOwner | QFile::WriteOwner));
        auto* home = fixture.windows().window<DocumentsHome>(shell::kinds::DocumentsHome);
        QVERIFY(home);
        home->show();
        fixture.prompt().answerFile(path);
        home->onOpenClicked();
        home->onMainButtonClicked();
        auto* sheet = fixture.windows().loaded<DocumentsSheet>(shell::kinds::DocumentsSheet);
        QVERIFY(sheet);
        QVERIFY(QTest::qWaitForWindowExposed(sheet));

        auto* newLine = sheet->findChild<QPushButton*>(QStringLiteral("Command6"));
        QVERIFY(newLine);
        QTest::mouseClick(newLine, Qt::LeftButton);
        platform::grid::DataGrid& grid = sheet->grid();
        GridDriver::typeIntoCell(grid, section, 0, column, QStringLiteral("05/03/2024"));
        QCOMPARE(grid.currentRow(), 0);
        const QString fault = GridDriver::wholeValueFault(grid, section, 0, column, "05/03/2024");
        QVERIFY2(fault.isEmpty(), qPrintable(fault));
        fixture.windows().closeAll();
        QCOMPARE(fixture.prompt().pending(), 0);
    }
};

} // namespace tst_documents_widths

SERVENTA_TEST_WIDGETS_MAIN(tst_documents_widths, DocumentsWidthsTest)
#include "tst_documents_widths.moc"
