#include "GridDriver.h"
#include "SqlFixture.h"
#include "SuiteFixture.h"
#include "TestMain.h"
#include "document_tools/RecordTransferWindow.h"
#include "documents/DocumentWindows.h"
#include "documents/DocumentsHome.h"
#include "documents/DocumentsSheet.h"
#include "platform/grid/DataGrid.h"
#include "platform/workbook/Workbook.h"
#include "shell/WindowKinds.h"

#include <QApplication>
#include <QFile>
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>
#include <QTest>

namespace tst_register_export {

using documents::DocumentsHome;
using documents::DocumentsSheet;
using platform::grid::DataGrid;

namespace {

// Two entries with every exported field given; the dates are changed in the sheet.
const QString twoEntries = QStringLiteral(
    "INSERT INTO Docs (setor, grupo, nossonum, codigo, titulodoc, revisaonum, datadoc, numcopias, "
    "tipodoc, formato, emitido) VALUES "
    "('Obras', 'Arquitetura', '0041', 'AR-01', 'Planta antiga', 'R0', '2024-03-05', 2, "
    "'Desenho', 'A1', 'Sim'), "
    "('Obras', 'Estrutura', '0042', 'ES-07', 'Memorial', 'R3', '2024-03-06', 5, "
    "'Texto', 'A4', 'Não')");

} // namespace

// A register's entries exported through the export window after the user changed their dates
// in the documents sheet, the workbook read back through the workbook layer.
class RegisterExportTest : public QObject {
    Q_OBJECT

    std::unique_ptr<SuiteFixture> fixture;
    DocumentsHome* home = nullptr;

    QString registerFile(const QStringList& statements) const
    {
        const QString file = fixture->folder().path(QStringLiteral("Morvik/obra.mdb"));
        if (!QFile::copy(fixture->folder().path(QStringLiteral("Bancos_Dados/000.mdb")), file) ||
            !QFile::setPermissions(file, QFile::ReadOwner | QFile::WriteOwner) ||
            !runSql(file, statements))
            return {};
        return file;
    }
    // Clicks a date cell of the sheet, opens its editor, empties it and types `typed` key by
    // key into whatever has the focus, then confirms with Enter.
    void retypeDate(DocumentsSheet& sheet, int row, const QString& typed)
    {
        sheet.activateWindow(); // focus moves only inside the active window
        QVERIFY(QTest::qWaitForWindowActive(&sheet));
        GridDriver::clickCell(sheet.grid(), 1, row, 6);
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_F2);
        QVERIFY(qobject_cast<QLineEdit*>(QApplication::focusWidget()));
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_A, Qt::ControlModifier);
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Backspace);
        for (const QChar c : typed)
            QTest::keyClick(QApplication::focusWidget(), c.toLatin1());
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    }

  private slots:
    void initTestCase() { QLocale::setDefault(QLocale(QLocale::Portuguese, QLocale::Brazil)); }
    void init()
    {
        fixture = std::make_unique<SuiteFixture>([](shell::Suite& suite) {
            shell::registerShellWindows(suite);
            documents::registerDocumentWindows(suite);
            document_tools::registerTransferWindows(suite);
        });
        QVERIFY(fixture->isValid());
        fixture->suite().clock.now = [] { return QDateTime(QDate(2024, 3, 15), QTime(12, 0)); };
        home = fixture->windows().window<DocumentsHome>(shell::kinds::DocumentsHome);
        QVERIFY(home);
        home->show();
    }
    void cleanup()
    {
        fixture->windows().closeAll();
        QCOMPARE(fixture->prompt().pending(), 0);
        fixture.reset();
        home = nullptr;
    }

    // A cleared date goes out as an empty cell and a date before March 1900 as its text; the
    // other ten values of each entry are written all the same.
    void everyValueOfAnEntryIsWritten()
    {
        const QString path =
            registerFile({twoEntries, "UPDATE itentific SET cb8 = -1, cb7 = -1, cb19 = -1"});
        QVERIFY(!path.isEmpty());
        fixture->prompt().answerFile(path);
        home->onOpenClicked();
        home->onMainButtonClicked();
        auto* sheet = fixture->windows().loaded<DocumentsSheet>(shell::kinds::DocumentsSheet);
        QVERIFY(sheet);
        retypeDate(*sheet, 0, "15/03/1850");
        retypeDate(*sheet, 1, "");
        GridDriver::clickCell(sheet->grid(), 1, 0, 4); // leaves the second line
        QCOMPARE(querySingle(path, "SELECT group_concat(datadoc, '|') FROM Docs").toString(),
                 QString("1850-03-15|1900-01-01"));

        const QString book =
            fixture->folder().path(QStringLiteral("Morvik/Importar do Excel.xlsx"));
        const qsizetype asked = fixture->prompt().asked().size();
        fixture->windows().show("Excel2");
        QWidget* window = fixture->windows().window("Excel2");
        fixture->prompt().answerFile(path);
        QTest::mouseClick(window->findChild<QPushButton*>("Command3"), Qt::LeftButton);
        fixture->prompt().answerFile(book);
        QTest::mouseClick(window->findChild<QPushButton*>("Command1"), Qt::LeftButton);
        auto* upper = window->findChild<DataGrid*>("TDBGrid2");
        auto* lower = window->findChild<DataGrid*>("TDBGrid1");
        for (int row = 0; row < 2; ++row)
            GridDriver::dragCell(*upper, 0, row, 1,
                                 *GridDriver::sectionTable(*lower, 0)->viewport(), {10, 6});
        QCOMPARE(fixture->prompt().asked().size(), asked + 2); // the two file dialogs

        QString error;
        const auto workbook = platform::workbook::Workbook::open(book, &error);
        QVERIFY2(workbook, qPrintable(error));
        const auto table = workbook->readSheet("Exporta", &error);
        QVERIFY2(table, qPrintable(error));
        QCOMPARE(table->fields,
                 QStringList({"setor", "grupo", "nossonum", "codigo", "titulodoc", "revisaonum",
                              "datadoc", "numcopias", "tipodoc", "formato", "emitido"}));
        QCOMPARE(table->recordCount(), 2);
        const QList<QVariantList> expected = {
            {"Obras", "Arquitetura", "0041", "AR-01", "Planta antiga", "R0", "15/03/1850", 2.0,
             "Desenho", "A1", "Sim"},
            {"Obras", "Estrutura", "0042", "ES-07", "Memorial", "R3", QVariant(), 5.0, "Texto",
             "A4", "Não"},
        };
        for (int record = 0; record < 2; ++record)
            for (int field = 0; field < table->fields.size(); ++field) {
                const QVariant value = table->value(record, field);
                const QVariant& wanted = expected[record][field];
                QCOMPARE(value.typeId(), wanted.typeId());
                QCOMPARE(value, wanted);
            }
    }
};

} // namespace tst_register_export

SERVENTA_TEST_WIDGETS_MAIN(tst_register_export, RegisterExportTest)
#include "tst_register_export.moc"
