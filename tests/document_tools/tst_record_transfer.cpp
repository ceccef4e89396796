#include "GridDriver.h"
#include "KeyWalk.h"
#include "SheetCells.h"
#include "SuiteFixture.h"
#include "TestMain.h"
#include "TextFit.h"
#include "ZipFixture.h"
#include "document_tools/RecordTransferWindow.h"
#include "document_tools/TransferColumns.h"
#include "files/DocumentDatabase.h"
#include "platform/binding/DataNavigator.h"
#include "platform/database/Database.h"
#include "platform/grid/DataGrid.h"
#include "platform/workbook/NewWorkbook.h"
#include "platform/workbook/SheetNavigator.h"
#include "platform/workbook/Workbook.h"

#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>
#include <QtTest>

namespace tst_record_transfer {

// The sanitizer build holds freed memory in quarantine, up to 256 MB, before it reuses it.
#if defined(__SANITIZE_ADDRESS__)
constexpr qint64 quarantineMegabytes = 256;
#else
constexpr qint64 quarantineMegabytes = 0;
#endif

using platform::db::Database;
using platform::grid::DataGrid;
namespace file = files::documentDatabase;

namespace {

const QString title = QStringLiteral(" Quintara: Serventa");
const QString notOpened = QStringLiteral("O arquivo não foi aberto.");

void registerWindows(shell::Suite& suite)
{
    shell::registerShellWindows(suite);
    document_tools::registerTransferWindows(suite);
}

// The most memory the process held at once since the last reset of that figure, in kB.
qint64 statusFigure(const char* name)
{
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly))
        return -1;
    for (const QByteArray& line : status.readAll().split('\n'))
        if (line.startsWith(name))
            return line.mid(qsizetype(qstrlen(name))).trimmed().split(' ').value(0).toLongLong();
    return -1;
}

void resetPeakMemory()
{
    QFile refs(QStringLiteral("/proc/self/clear_refs"));
    if (refs.open(QIODevice::WriteOnly))
        refs.write("5");
}

// A register's rows, each a list of (field, value).
using Rows = QList<platform::db::FieldValues>;

} // namespace

class RecordTransferTest : public QObject {
    Q_OBJECT

    std::unique_ptr<SuiteFixture> fixture;
    QTemporaryDir files;

    ScriptedPrompt& prompt() const { return fixture->prompt(); }
    QWidget* show(const QString& kind) const
    {
        fixture->windows().show(kind);
        return fixture->windows().window(kind);
    }
    template <typename Widget> Widget* control(QWidget* window, const QString& name) const
    {
        return window->findChild<Widget*>(name);
    }
    QString registerWith(const QString& name, const Rows& rows) const
    {
        const QString path = files.filePath(name);
        QFile::remove(path);
        if (!QFile::copy(fixture->folder().path(QStringLiteral("Bancos_Dados/000.mdb")), path))
            return {};
        QFile::setPermissions(path, QFile::ReadOwner | QFile::WriteOwner);
        Database database = Database::open(path, {}, nullptr);
        for (const auto& row : rows)
            if (!database.insertRow(file::documentsTable, row))
                return {};
        return path;
    }
    // The register's rows in stored order, by field.
    static QList<QVariantMap> docs(const QString& path)
    {
        Database database = Database::open(path, {}, nullptr);
        QStringList names;
        QList<QVariantMap> rows;
        for (const auto& row : database.select(QStringLiteral("SELECT * FROM Docs ORDER BY rowid"),
                                               {}, false, &names)) {
            QVariantMap byField;
            for (int at = 0; at < names.size(); ++at)
                byField.insert(names[at], row.values.value(at));
            rows.append(byField);
        }
        return rows;
    }
    QString workbookWith(const QString& name, const QString& sheet, const QStringList& names,
                         const QList<QVariantList>& rows) const
    {
        platform::workbook::NewWorkbook book;
        const int other = book.addSheet(QStringLiteral("Leia-me"));
        book.setCell(other, u"A1", QStringLiteral("Instruções"));
        const int at = book.addSheet(sheet);
        for (int column = 0; column < names.size(); ++column)
            book.setCell(at, {0, column}, names[column]);
        for (int row = 0; row < rows.size(); ++row)
            for (int column = 0; column < rows[row].size(); ++column)
                book.setCell(at, {row + 1, column}, rows[row][column]);
        const QString path = files.filePath(name);
        return book.save(path, nullptr) ? path : QString();
    }
    void open(QWidget* window, const QString& button, const QString& path) const
    {
        prompt().answerFile(path);
        QTest::mouseClick(control<QPushButton>(window, button), Qt::LeftButton);
    }
    // Drags row `row` of the upper grid onto the lower grid's first row.
    void dragOnto(QWidget* window, const QString& upperGrid, const QString& lowerGrid, int row)
    {
        auto* upper = control<DataGrid>(window, upperGrid);
        auto* lower = control<DataGrid>(window, lowerGrid);
        QWidget* rows = GridDriver::sectionTable(*lower, 0)->viewport();
        GridDriver::dragCell(*upper, 0, row, 1, *rows, {10, 6});
    }
    // Tab to the upper grid, then the arrows to the row, as a user without a pointer does;
    // true when the row is the current one with the focus in the grid.
    static bool focusUpperRow(QWidget* window, const char* upperGrid, int row)
    {
        window->activateWindow();
        if (!QTest::qWaitForWindowActive(window))
            return false;
        auto* upper = window->findChild<DataGrid*>(QLatin1String(upperGrid));
        if (!tabTo(GridDriver::sectionTable(*upper, 0)))
            return false;
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Home, Qt::ControlModifier);
        for (int down = 0; down < row; ++down)
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Down);
        return upper->currentRow() == row;
    }
    QString caption(QWidget* window, const QString& data) const
    {
        if (auto* sheet = control<platform::workbook::SheetNavigator>(window, data))
            return sheet->caption();
        return control<platform::db::DataNavigator>(window, data)->caption();
    }

  private slots:
    void init()
    {
        fixture = std::make_unique<SuiteFixture>(registerWindows);
        QVERIFY(fixture->isValid());
    }
    void cleanup() { fixture.reset(); }

    void dropRules_data();
    void dropRules();
    void openFailuresLeaveTheSide_data();
    void openFailuresLeaveTheSide();
    void importTakesTheElevenByName();
    void failingImportAddsNoRow_data();
    void failingImportAddsNoRow();
    void cellsWithoutAValueAreNamed_data();
    void cellsWithoutAValueAreNamed();
    void exportAppendsARowAndLeavesTheRest();
    void dropsInARowLeaveASoundWorkbook_data();
    void dropsInARowLeaveASoundWorkbook();
    void readOnlyWorkbookSaysSo();
    void databaseImportCopiesEveryField();
    void upperHeaderSortFlipsAcrossColumns();
    void tipCycles_data();
    void tipCycles();
    void hostileWorkbooksAreRefusedAtOnce_data();
    void hostileWorkbooksAreRefusedAtOnce();
};

void RecordTransferTest::dropRules_data()
{
    QTest::addColumn<bool>("targetLoaded");
    QTest::addColumn<int>("drops");
    QTest::addColumn<int>("rowsAfter"); // in the target, which starts with two
    QTest::addColumn<bool>("byKeys");   // Ctrl+Down on the upper row instead of a drag
    for (const bool keys : {false, true}) {
        const char* way = keys ? ", Ctrl+Down" : ", dragged";
        QTest::addRow("no target%s", way) << false << 1 << 2 << keys;
        QTest::addRow("over the first lower row: at the end%s", way) << true << 1 << 3 << keys;
        QTest::addRow("one row twice%s", way) << true << 2 << 4 << keys;
    }
}

void RecordTransferTest::dropRules()
{
    QFETCH(bool, targetLoaded);
    QFETCH(int, drops);
    QFETCH(int, rowsAfter);
    QFETCH(bool, byKeys);
    const QString source =
        registerWith("fonte.mdb", {{{"titulodoc", "Planta baixa"}}, {{"titulodoc", "Corte AA"}}});
    const QString target =
        registerWith("destino.mdb", {{{"titulodoc", "Primeira"}}, {{"titulodoc", "Segunda"}}});
    QWidget* window = show("Form100");
    open(window, "Command1", source);
    if (targetLoaded)
        open(window, "Command3", target);
    prompt().clear();
    if (byKeys)
        QVERIFY(focusUpperRow(window, "TDBGrid1", 1));
    for (int drop = 0; drop < drops; ++drop) {
        if (!targetLoaded)
            prompt().answer(platform::PromptAnswer::Ok);
        if (byKeys)
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Down, Qt::ControlModifier);
        else
            dragOnto(window, "TDBGrid1", "TDBGrid2", 1);
    }
    const auto rows = docs(target);
    QCOMPARE(int(rows.size()), rowsAfter);
    auto* lower = control<DataGrid>(window, "TDBGrid2");
    if (!targetLoaded) {
        QCOMPARE(prompt().asked().size(), 1);
        QCOMPARE(prompt().last().text,
                 "Não foi carregado nenhum arquivo para receber os dados. Clique no botão "
                 "'Abrir arquivo...' abaixo.");
        QCOMPARE(prompt().last().title, title);
        QCOMPARE(prompt().last().icon, platform::PromptIcon::Question);
        // A drag's feedback stays until the pointer moves over the upper grid; keys show none.
        QCOMPARE(control<DataGrid>(window, "TDBGrid1")->marqueeStyle(),
                 byKeys ? platform::grid::MarqueeStyle::SolidCellBorder
                        : platform::grid::MarqueeStyle::HighlightCell);
        QVERIFY(caption(window, "Data1").isEmpty());
        return;
    }
    QVERIFY(prompt().asked().isEmpty());
    QCOMPARE(rows.last().value(QStringLiteral("titulodoc")).toString(), "Corte AA");
    QCOMPARE(lower->currentRow(), rowsAfter - 1);
    QCOMPARE(caption(window, "Data1"), "Anotação transferida");
    QCOMPARE(cutTexts(*window), QStringList());
    QCOMPARE(lower->marqueeStyle(), platform::grid::MarqueeStyle::SolidCellBorder);
}

void RecordTransferTest::openFailuresLeaveTheSide_data()
{
    QTest::addColumn<QString>("kind");
    QTest::addColumn<QString>("button");
    QTest::addColumn<QString>("file"); // empty: the dialog is cancelled
    QTest::addColumn<QString>("text");
    QTest::newRow("cancel") << "Excel10"
                            << "Command1"
                            << "" << notOpened;
    QTest::newRow("not a zip") << "Excel10"
                               << "Command1"
                               << "not a zip"
                               << "";
    QTest::newRow("no Importa sheet") << "Excel10"
                                      << "Command1"
                                      << "only Exporta"
                                      << "";
    QTest::newRow("register on the workbook side") << "Excel2"
                                                   << "Command1"
                                                   << "register"
                                                   << "";
    QTest::newRow("workbook on the register side") << "Excel10"
                                                   << "Command3"
                                                   << "workbook"
                                                   << "";
}

// The side keeps the file it had: its rows and its grid stay.
void RecordTransferTest::openFailuresLeaveTheSide()
{
    QFETCH(QString, kind);
    QFETCH(QString, button);
    QFETCH(QString, file);
    QFETCH(QString, text);
    const QString importa = workbookWith("importa.xlsx", "Importa", {"titulodoc"}, {{"Memorial"}});
    const QString exporta = workbookWith("exporta.xlsx", "Exporta", {"titulodoc"}, {{"Memorial"}});
    const QString source = registerWith("fonte.mdb", {{{"titulodoc", "Planta"}}});
    QWidget* window = show(kind);
    // Command1 opens the workbook in both workbook windows.
    const bool workbookSide = button == "Command1";
    open(window, button, workbookSide ? (kind == "Excel10" ? importa : exporta) : source);
    QVERIFY(prompt().asked().size() == 1);
    prompt().clear();
    QString chosen;
    if (file == "not a zip") {
        chosen = files.filePath("texto.xlsx");
        QFile out(chosen);
        QVERIFY(out.open(QIODevice::WriteOnly));
        out.write("apenas texto");
    } else if (file == "only Exporta") {
        chosen = exporta;
    } else if (file == "register") {
        chosen = source;
    } else if (file == "workbook") {
        chosen = importa;
    }
    prompt().answerFile(chosen);
    prompt().answer(platform::PromptAnswer::Ok);
    QTest::mouseClick(control<QPushButton>(window, button), Qt::LeftButton);
    QCOMPARE(prompt().asked().size(), 2);
    const auto message = prompt().last();
    if (text.isEmpty())
        QVERIFY2(message.text.startsWith(notOpened + "\r\n") && message.text.size() > 30,
                 qPrintable(message.text));
    else
        QCOMPARE(message.text, text);
    QCOMPARE(message.title, title);
    QCOMPARE(message.icon, platform::PromptIcon::Question);
    auto* shown = control<DataGrid>(window, workbookSide ? "TDBGrid1" : "TDBGrid2");
    QCOMPARE(shown->rowCount(), 1);
    QCOMPARE(shown->cellText(0, 4), workbookSide ? "Memorial" : "Planta");
}

void RecordTransferTest::importTakesTheElevenByName()
{
    const QStringList names = {"xyz",        "emitido",  "datadoc",   "titulodoc",
                               "formato",    "tipodoc",  "numcopias", "codigo",
                               "revisaonum", "nossonum", "grupo",     "setor"};
    const QString book = workbookWith(
        "importa.xlsx", "Importa", names,
        {{"ignorado", "Sim", QDate(2024, 3, 5), "Planta de situação", "A1", "Desenho", 3.0,
          "DE-001", "R2", "0042", "Arquitetura", "Projetos"},
         {"", "", "06/04/2024", "Memorial", "A4", "Texto", 1.0, "MD-2", "R0", "7", "", ""}});
    const QString target = registerWith("destino.mdb", {});
    QWidget* window = show("Excel10");
    open(window, "Command1", book);
    open(window, "Command3", target);
    dragOnto(window, "TDBGrid1", "TDBGrid2", 0);
    dragOnto(window, "TDBGrid1", "TDBGrid2", 1);
    const auto rows = docs(target);
    QCOMPARE(int(rows.size()), 2);
    const QList<QPair<QString, QVariant>> expected = {{"setor", "Projetos"},
                                                      {"grupo", "Arquitetura"},
                                                      {"nossonum", "0042"},
                                                      {"codigo", "DE-001"},
                                                      {"titulodoc", "Planta de situação"},
                                                      {"revisaonum", "R2"},
                                                      {"datadoc", "2024-03-05"},
                                                      {"numcopias", 3.0},
                                                      {"tipodoc", "Desenho"},
                                                      {"formato", "A1"},
                                                      {"emitido", "Sim"}};
    for (const auto& [field, value] : expected)
        QCOMPARE(rows[0].value(field), value);
    QCOMPARE(rows[1].value("datadoc").toString(), "2024-04-06");
    for (const QString& field : file::documentFields())
        if (!file::documentFields().isEmpty() &&
            std::none_of(expected.begin(), expected.end(),
                         [&](const auto& pair) { return pair.first == field; }))
            QVERIFY2(rows[0].value(field).isNull() || field == "arec", qPrintable(field));
    QCOMPARE(rows[0].value("arec").toInt(), 0);
    QVERIFY(prompt().asked().size() == 2);
}

void RecordTransferTest::failingImportAddsNoRow_data()
{
    QTest::addColumn<QString>("field");
    QTest::addColumn<QVariant>("value");
    QTest::newRow("a date that is none") << "datadoc" << QVariant("abc");
    QTest::newRow("copies that are no number") << "numcopias" << QVariant("abc");
}

void RecordTransferTest::failingImportAddsNoRow()
{
    QFETCH(QString, field);
    QFETCH(QVariant, value);
    const QString book =
        workbookWith("importa.xlsx", "Importa", {"titulodoc", field}, {{"Planta", value}});
    const QString target = registerWith("destino.mdb", {{{"titulodoc", "Primeira"}}});
    QWidget* window = show("Excel10");
    open(window, "Command1", book);
    open(window, "Command3", target);
    prompt().clear();
    prompt().answer(platform::PromptAnswer::Ok);
    dragOnto(window, "TDBGrid1", "TDBGrid2", 0);
    QCOMPARE(int(docs(target).size()), 1);
    QCOMPARE(prompt().asked().size(), 1);
    QVERIFY(prompt().last().text.startsWith("A anotação não foi transferida.\r\n"));
    QVERIFY2(prompt().last().text.contains(field), qPrintable(prompt().last().text));
    QVERIFY(caption(window, "Data1").isEmpty());
}

void RecordTransferTest::cellsWithoutAValueAreNamed_data()
{
    QTest::addColumn<QByteArray>("cells"); // of row 2, beside "Planta" in E2
    QTest::addColumn<QString>("why");      // empty: the entry is imported
    const QString error = "A célula G2 (datadoc) tem o erro #DIV/0! em vez de um valor.";
    const QString formula = "A célula H2 (numcopias) tem uma fórmula gravada sem o seu resultado: "
                            "abra a pasta de trabalho no programa de planilhas e salve-a, para "
                            "que o resultado seja gravado.";
    QTest::newRow("error") << QByteArray("<c r=\"G2\" t=\"e\"><f>1/0</f><v>#DIV/0!</v></c>")
                           << error;
    QTest::newRow("formula without its result")
        << QByteArray("<c r=\"H2\"><f>B2*2</f></c>") << formula;
    QTest::newRow("formula with an empty result")
        << QByteArray("<c r=\"H2\"><f>B2*2</f><v></v></c>") << formula;
    QTest::newRow("both") << QByteArray("<c r=\"G2\" t=\"e\"><f>1/0</f><v>#DIV/0!</v></c>"
                                        "<c r=\"H2\"><f>B2*2</f></c>")
                          << error + "\r\n" + formula;
    QTest::newRow("formula with its result")
        << QByteArray("<c r=\"H2\"><f>1+2</f><v>3</v></c>") << QString();
}

// The shipped workbook with its sheet "Importa" as a spreadsheet program saves it: an error or a
// formula without its result is named, and the entry is not imported.
void RecordTransferTest::cellsWithoutAValueAreNamed()
{
    QFETCH(QByteArray, cells);
    QFETCH(QString, why);
    const QString book = files.filePath("importa.xlsx");
    QFile::remove(book);
    QVERIFY(QFile::copy(fixture->folder().path("Morvik/Importar do Excel.xlsx"), book));
    QFile::setPermissions(book, QFile::ReadOwner | QFile::WriteOwner);
    QString error;
    QCOMPARE(platform::workbook::Workbook::open(book, &error)->sheetNames().value(0), "Importa");
    QByteArray names;
    for (const QString& field : document_tools::workbookTransferFields())
        names += "<c t=\"inlineStr\"><is><t>" + field.toUtf8() + "</t></is></c>";
    const QByteArray sheet =
        "<?xml version=\"1.0\" encoding=\"UTF-8\"?><worksheet xmlns=\"http://schemas."
        "openxmlformats.org/spreadsheetml/2006/main\"><sheetData><row r=\"1\">" +
        names + "</row><row r=\"2\"><c r=\"E2\" t=\"inlineStr\"><is><t>Planta</t></is></c>" +
        cells + "</row></sheetData></worksheet>";
    ZipEntries entries = readZip(book);
    for (auto& entry : entries)
        if (entry.first == "xl/worksheets/sheet1.xml")
            entry.second = sheet;
    QVERIFY(writeZip(book, entries));
    const QString target = registerWith("destino.mdb", {});
    QWidget* window = show("Excel10");
    open(window, "Command1", book);
    open(window, "Command3", target);
    prompt().clear();
    if (!why.isEmpty())
        prompt().answer(platform::PromptAnswer::Ok);
    dragOnto(window, "TDBGrid1", "TDBGrid2", 0);
    const auto rows = docs(target);
    if (why.isEmpty()) {
        QVERIFY(prompt().asked().isEmpty());
        QCOMPARE(int(rows.size()), 1);
        QCOMPARE(rows[0].value("titulodoc"), QVariant("Planta"));
        QCOMPARE(rows[0].value("numcopias"), QVariant(3.0));
        return;
    }
    QVERIFY(rows.isEmpty());
    QCOMPARE(prompt().asked().size(), 1);
    QCOMPARE(prompt().last().text, "A anotação não foi transferida.\r\n" + why);
    QCOMPARE(prompt().last().title, title);
    QCOMPARE(prompt().last().icon, platform::PromptIcon::Exclamation);
}

void RecordTransferTest::exportAppendsARowAndLeavesTheRest()
{
    const QString source = registerWith("fonte.mdb", {{{"setor", "Obras"},
                                                       {"titulodoc", "=1+1"},
                                                       {"datadoc", "2024-02-29"},
                                                       {"numcopias", 2},
                                                       {"observa", "não vai"}}});
    // No "emitido" column: that value is left out in silence.
    const QString book =
        workbookWith("exporta.xlsx", "Exporta",
                     {"observa", "datadoc", "titulodoc", "setor", "numcopias"}, {{"já estava"}});
    const QByteArray otherSheet = zipEntry(book, "xl/worksheets/sheet1.xml");
    QWidget* window = show("Excel2");
    open(window, "Command3", source);
    open(window, "Command1", book);
    dragOnto(window, "TDBGrid2", "TDBGrid1", 0);
    dragOnto(window, "TDBGrid2", "TDBGrid1", 0);
    QCOMPARE(prompt().asked().size(), 2);
    QString error;
    const auto workbook = platform::workbook::Workbook::open(book, &error);
    QVERIFY2(workbook, qPrintable(error));
    const auto table = workbook->readSheet("Exporta", &error);
    QVERIFY2(table, qPrintable(error));
    QCOMPARE(table->recordCount(), 3);
    for (int row = 1; row <= 2; ++row) {
        const QVariantList& record = table->record(row);
        QCOMPARE(record[0], QVariant());
        QCOMPARE(record[1], QVariant(QDate(2024, 2, 29)));
        QCOMPARE(record[2], QVariant("=1+1"));
        QCOMPARE(record[3], QVariant("Obras"));
        QCOMPARE(record[4], QVariant(2.0));
    }
    QCOMPARE(zipEntry(book, "xl/worksheets/sheet1.xml"), otherSheet);
    QCOMPARE(caption(window, "Data2"), "Anotação transferida");
    QCOMPARE(cutTexts(*window), QStringList());
}

void RecordTransferTest::dropsInARowLeaveASoundWorkbook_data()
{
    QTest::addColumn<bool>("writtenBetween"); // by another program, after the second drop
    QTest::newRow("four drops") << false;
    QTest::newRow("another program writes between them") << true;
}

// Each drop's row lands below the sheet's last one, the workbook read by minizip and
// QXmlStreamReader alone after the drops: another program's row written between drops included.
void RecordTransferTest::dropsInARowLeaveASoundWorkbook()
{
    QFETCH(bool, writtenBetween);
    const QList<QVariantList> dropped = {
        {"A Planta & corte", 1.0}, {"B Memorial <descritivo>", 2.0}, {"C Orçamento", 3.0}};
    Rows rows;
    for (const QVariantList& row : dropped)
        rows.append({{"titulodoc", row[0]}, {"numcopias", row[1]}});
    const QString source = registerWith("fonte.mdb", rows);
    const QString book =
        workbookWith("exporta.xlsx", "Exporta", {"titulodoc", "numcopias"}, {{"já estava", 9}});
    const QString part = "xl/worksheets/sheet2.xml";
    QWidget* window = show("Excel2");
    open(window, "Command3", source);
    open(window, "Command1", book);
    prompt().clear();
    QList<QVariantList> expected = {{"titulodoc", "numcopias"}, {"já estava", 9.0}};
    for (int drop = 0; drop < 4; ++drop) {
        if (writtenBetween && drop == 2) {
            ZipEntries entries = readZip(book);
            for (auto& [name, content] : entries)
                if (name == part)
                    content.replace("</sheetData>", "<row r=\"5\"><c r=\"A5\" t=\"inlineStr\"><is>"
                                                    "<t>de fora</t></is></c></row></sheetData>");
            QVERIFY(writeZip(book, entries));
            expected.append({"de fora", QVariant()});
        }
        dragOnto(window, "TDBGrid2", "TDBGrid1", drop % 3);
        expected.append(dropped[drop % 3]);
    }
    QCOMPARE(prompt().asked().size(), 0);

    const SheetCells sheet = readSheetCells(book, part);
    QVERIFY(sheet.sound);
    QCOMPARE(sheet.dimension, QStringLiteral("A1:B%1").arg(expected.size()));
    QList<int> numbers;
    for (int row = 1; row <= expected.size(); ++row)
        numbers.append(row);
    QCOMPARE(sheet.rows, numbers);
    int cellCount = 0;
    for (int row = 0; row < expected.size(); ++row) {
        for (int column = 0; column < 2; ++column) {
            const QString name = QStringLiteral("%1%2").arg(QChar(u'A' + column)).arg(row + 1);
            QCOMPARE(sheet.cells.value(name), expected[row][column]);
            cellCount += sheet.cells.contains(name);
        }
    }
    QCOMPARE(sheet.cells.size(), cellCount);
}

void RecordTransferTest::readOnlyWorkbookSaysSo()
{
    const QString source = registerWith("fonte.mdb", {{{"titulodoc", "Planta"}}});
    const QString book = workbookWith("exporta.xlsx", "Exporta", {"titulodoc"}, {});
    QWidget* window = show("Excel2");
    open(window, "Command3", source);
    open(window, "Command1", book);
    const QByteArray before = [&] {
        QFile in(book);
        return in.open(QIODevice::ReadOnly) ? in.readAll() : QByteArray();
    }();
    QVERIFY(QFile::setPermissions(book, QFile::ReadOwner));
    prompt().clear();
    prompt().answer(platform::PromptAnswer::Ok);
    dragOnto(window, "TDBGrid2", "TDBGrid1", 0);
    QFile::setPermissions(book, QFile::ReadOwner | QFile::WriteOwner);
    QCOMPARE(prompt().asked().size(), 1);
    QVERIFY(prompt().last().text.startsWith("A anotação não foi transferida.\r\n"));
    QVERIFY(caption(window, "Data2").isEmpty());
    QFile in(book);
    QVERIFY(in.open(QIODevice::ReadOnly));
    QCOMPARE(in.readAll(), before);
}

void RecordTransferTest::databaseImportCopiesEveryField()
{
    platform::db::FieldValues full;
    for (const QString& field : file::documentFields()) {
        if (field == "numcopias")
            full.append({field, 4.0});
        else if (field == "arec")
            full.append({field, -1});
        else if (field.contains("data"))
            full.append({field, "2023-11-0" + QString::number(full.size() % 9 + 1)});
        else
            full.append({field, field + " valor"});
    }
    const QString source = registerWith("fonte.mdb", {full});
    const QString target = registerWith("destino.mdb", {});
    QWidget* window = show("Form100");
    open(window, "Command1", source);
    open(window, "Command3", target);
    dragOnto(window, "TDBGrid1", "TDBGrid2", 0);
    const auto copied = docs(target);
    QCOMPARE(int(copied.size()), 1);
    const auto original = docs(source);
    for (const QString& field : file::documentFields())
        QCOMPARE(copied[0].value(field), original[0].value(field));
}

void RecordTransferTest::upperHeaderSortFlipsAcrossColumns()
{
    const QString source = registerWith("fonte.mdb", {{{"setor", "B"}, {"grupo", "z"}},
                                                      {{"setor", "C"}, {"grupo", "x"}},
                                                      {{"setor", "A"}, {"grupo", "y"}}});
    QWidget* window = show("Form100");
    auto* upper = control<DataGrid>(window, "TDBGrid1");
    auto* state = control<QLineEdit>(window, "Text18");
    GridDriver::clickHeader(*upper, 0, 1); // setor, before loading
    QCOMPARE(state->text(), "1");
    open(window, "Command1", source);
    const auto column = [&](int at) {
        QStringList shown;
        for (int row = 0; row < upper->rowCount(); ++row)
            shown.append(upper->cellText(row, at));
        return shown.join("");
    };
    GridDriver::clickHeader(*upper, 0, 1);
    QCOMPARE(column(1), "CBA");
    GridDriver::clickHeader(*upper, 0, 2); // grupo
    QCOMPARE(column(2), "xyz");
    GridDriver::clickHeader(*upper, 0, 1);
    QCOMPARE(column(1), "CBA");
    // Another file above keeps the order.
    open(window, "Command1", source);
    QCOMPARE(column(1), "CBA");
    auto* lower = control<DataGrid>(window, "TDBGrid2");
    GridDriver::clickHeader(*lower, 0, 1);
    QCOMPARE(state->text(), "2");
}

void RecordTransferTest::tipCycles_data()
{
    QTest::addColumn<QString>("kind");
    QTest::addColumn<int>("cycle");
    QTest::addColumn<QString>("heading");
    QTest::addColumn<QString>("endLine");
    QTest::newRow("Excel10") << "Excel10" << 8
                             << " Roteiro do Importar Dados do Excel (em 5 passos)."
                             << "    FINAL DO ROTEIRO";
    QTest::newRow("Excel2") << "Excel2" << 8
                            << " Roteiro do Exportar Dados para o Excel (em 5 passos)."
                            << "    FINAL DO ROTEIRO";
    QTest::newRow("Form100") << "Form100" << 7 << " Exibindo 4 dicas do Importar Dados."
                             << "    FINAL DAS DICAS";
}

void RecordTransferTest::tipCycles()
{
    QFETCH(QString, kind);
    QFETCH(int, cycle);
    QFETCH(QString, heading);
    QFETCH(QString, endLine);
    QWidget* window = show(kind);
    auto* label = control<QLabel>(window, "Label3(0)");
    auto* picture = control<QLabel>(window, "Image9");
    const QFrame::Shape first = picture->frameShape();
    for (int click = 1; click <= cycle + 1; ++click) {
        QTest::mouseClick(picture, Qt::LeftButton);
        QCOMPARE(picture->frameShape() == first, click % 2 == 0);
        if (click == 1 || click == cycle + 1)
            QCOMPARE(label->text(), heading);
        if (click == cycle - 1 || click == cycle)
            QCOMPARE(label->text(), endLine);
    }
}

void RecordTransferTest::hostileWorkbooksAreRefusedAtOnce_data()
{
    QTest::addColumn<QString>("kind");
    QTest::addColumn<QString>("sheet");
    QTest::addColumn<QString>("part"); // the part made hostile
    QTest::addColumn<QByteArray>("head");
    QTest::addColumn<QByteArray>("body"); // repeated until the part unpacks to 2 GB
    QTest::addColumn<QByteArray>("tail");
    QTest::addColumn<QString>("reason");
    const QByteArray sheetHead =
        "<?xml version=\"1.0\" encoding=\"UTF-8\"?><worksheet xmlns=\"http://schemas."
        "openxmlformats.org/spreadsheetml/2006/main\"><sheetData><row r=\"1\"><c r=\"A1\" "
        "t=\"inlineStr\"><is><t>titulodoc</t></is></c></row>";
    const QByteArray row = "<row><c t=\"inlineStr\"><is><t>Memorial</t></is></c></row>";
    const QString inflation = "o seu conteúdo descompactado passa de 250 vezes o tamanho "
                              "compactado.";
    for (const QString kind : {"Excel10", "Excel2"}) {
        const QString sheet = kind == "Excel10" ? "Importa" : "Exporta";
        const QString sheetPart = "xl/worksheets/sheet2.xml";
        QTest::addRow("%s: a sheet of 2 GB", qPrintable(kind))
            << kind << sheet << sheetPart << sheetHead << row.repeated(1024 * 1024 / row.size())
            << QByteArray("</sheetData></worksheet>") << inflation;
        QTest::addRow("%s: one cell of 2 GB", qPrintable(kind))
            << kind << sheet << sheetPart
            << sheetHead + "<row r=\"2\"><c r=\"A2\" t=\"inlineStr\"><is><t>"
            << QByteArray(1024 * 1024, 'a')
            << QByteArray("</t></is></c></row></sheetData></worksheet>")
            << "um elemento do seu conteúdo, como o texto de uma célula, passa de 1 MB.";
        QTest::addRow("%s: shared strings of 2 GB", qPrintable(kind))
            << kind << sheet << "xl/sharedStrings.xml"
            << QByteArray("<?xml version=\"1.0\" encoding=\"UTF-8\"?><sst xmlns=\"http://"
                          "schemas.openxmlformats.org/spreadsheetml/2006/main\">")
            << QByteArray("<si><t>Memorial</t></si>").repeated(40000) << QByteArray("</sst>")
            << inflation;
    }
}

// A workbook of a few megabytes whose part unpacks to gigabytes is refused without taking the
// memory, with the reason; the side keeps the workbook it showed.
void RecordTransferTest::hostileWorkbooksAreRefusedAtOnce()
{
    QFETCH(QString, kind);
    QFETCH(QString, sheet);
    QFETCH(QString, part);
    QFETCH(QByteArray, head);
    QFETCH(QByteArray, body);
    QFETCH(QByteArray, tail);
    QFETCH(QString, reason);
    const QString shown = workbookWith("shown.xlsx", sheet, {"titulodoc"}, {{"Planta"}});
    const QString made = workbookWith("made.xlsx", sheet, {"titulodoc"}, {{"Memorial"}});
    ZipEntries kept;
    bool replaced = false;
    for (const auto& entry : readZip(made)) {
        if (entry.first == part)
            replaced = true;
        else
            kept.append(entry);
    }
    QVERIFY(replaced);
    const QString hostile = files.filePath("hostile.xlsx");
    const qint64 twoGigabytes = qint64(2) * 1024 * 1024 * 1024;
    QVERIFY(writeZip(hostile, kept, {part, head, body, twoGigabytes / body.size(), tail}));
    QVERIFY(QFileInfo(hostile).size() < 8 * 1024 * 1024);

    QWidget* window = show(kind);
    open(window, "Command1", shown);
    QCOMPARE(prompt().asked().size(), 1); // the file dialog alone
    prompt().clear();
    prompt().answerFile(hostile);
    prompt().answer(platform::PromptAnswer::Ok);
    const qint64 before = statusFigure("VmRSS:");
    resetPeakMemory();
    QTest::mouseClick(control<QPushButton>(window, "Command1"), Qt::LeftButton);
    const qint64 grown = statusFigure("VmHWM:") - before;
    QCOMPARE(prompt().asked().size(), 2);
    QCOMPARE(prompt().last().text, notOpened + "\r\nA planilha \"" + sheet +
                                       "\" da pasta de trabalho \"" + hostile +
                                       "\" é grande demais para ser lida: " + reason);
    QCOMPARE(prompt().last().title, title);
    QVERIFY2(grown < (200 + quarantineMegabytes) * 1024, qPrintable(QString::number(grown)));
    auto* grid = control<DataGrid>(window, "TDBGrid1");
    QCOMPARE(grid->rowCount(), 1);
    QCOMPARE(grid->cellText(0, 4), "Planta");
}

} // namespace tst_record_transfer

SERVENTA_TEST_WIDGETS_MAIN(tst_record_transfer, RecordTransferTest)
#include "tst_record_transfer.moc"
