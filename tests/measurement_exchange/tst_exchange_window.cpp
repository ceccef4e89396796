#include "GridDriver.h"
#include "SheetCells.h"
#include "SqlFixture.h"
#include "SuiteFixture.h"
#include "TestMain.h"
#include "TextFit.h"
#include "WriteProtection.h"
#include "ZipFixture.h"
#include "measurement_exchange/MeasurementExchangeWindow.h"
#include "platform/binding/DataNavigator.h"
#include "platform/database/DataControl.h"
#include "platform/grid/DataGrid.h"
#include "platform/window/MousePointer.h"
#include "platform/window/Twips.h"
#include "platform/workbook/Workbook.h"
#include "shell/HelpWindow.h"
#include "shell/Theme.h"
#include "shell/WindowKinds.h"

#include <QAbstractItemModelTester>
#include <QComboBox>
#include <QCryptographicHash>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QTableView>
#include <QTest>

#include <memory>

namespace tst_exchange_window {

using measurement_exchange::MeasurementExchangeWindow;
using platform::PromptAnswer;
using platform::PromptButtons;
using platform::PromptIcon;
using platform::twips;
using platform::grid::DataGrid;

namespace {

const QString confirmTitle = QStringLiteral("  Vadrel-Medic");
const QColor quantitySheetColour(12, 34, 56);
const QString workbookName = QStringLiteral("Office/Exportar dados.xlsx");

// The exchange window with the shell's windows and a stand-in for the quantity sheet, whose
// colour the window takes.
void registration(shell::Suite& suite)
{
    shell::registerShellWindows(suite);
    measurement_exchange::registerExchangeWindow(suite);
    suite.windows.add(shell::kinds::QuantitySheet, [] {
        auto* sheet = new QWidget;
        sheet->setObjectName(shell::kinds::QuantitySheet);
        shell::setBackColour(*sheet, quantitySheetColour);
        return sheet;
    });
}

QString item(int number)
{
    return QStringLiteral("('%1', 'Serviço %1', %2)").arg(number).arg(number * 1.5);
}

} // namespace

// The exchange window driven as a user drives it: its load, its measurement file commands and
// the four copies between the workbook's sheet and the file.
class ExchangeWindowTest : public QObject {
    Q_OBJECT

    std::unique_ptr<SuiteFixture> fixture;

    ScriptedPrompt& prompt() const { return fixture->prompt(); }
    QString workbook() const { return fixture->folder().path(workbookName); }
    MeasurementExchangeWindow* window() const
    {
        return fixture->windows().loaded<MeasurementExchangeWindow>(shell::kinds::Exchange);
    }
    MeasurementExchangeWindow* open() const
    {
        fixture->windows().show(shell::kinds::Exchange);
        MeasurementExchangeWindow* shown = window();
        return shown && QTest::qWaitForWindowExposed(shown) ? shown : nullptr;
    }
    template <typename Widget> Widget* control(const QString& name) const
    {
        return window()->findChild<Widget*>(name);
    }
    DataGrid* grid(const char* name) const { return control<DataGrid>(QLatin1String(name)); }
    platform::db::DataControl* fileRows() const
    {
        return control<platform::db::DataNavigator>(QStringLiteral("Data2"))->control();
    }
    void click(const char* button) const
    {
        QTest::mouseClick(control<QPushButton>(QLatin1String(button)), Qt::LeftButton);
    }
    // A measurement file in the test's folder, made from the template, with rows of
    // (item, serviços, prunit).
    QString measurementFile(const QString& name, const QStringList& rows) const
    {
        const QString path = QDir(fixture->folder().root()).filePath(name);
        if (!QFile::copy(fixture->folder().path(QStringLiteral("sistema/medicao.kvt")), path))
            return {};
        // One statement: one write of the file whatever the number of rows.
        const QString insert =
            QStringLiteral("INSERT INTO med (item, \"serviços\", prunit) VALUES ") +
            rows.join(QStringLiteral(", "));
        return rows.isEmpty() || runSql(path, {insert}) ? path : QString();
    }
    bool openFile(const QString& path) const
    {
        prompt().answerFile(path);
        click("Command6");
        prompt().clear(); // the boxes of the copy that follows are counted from here
        return grid("DBGrid2")->caption() == QStringLiteral("Medição: ") + path;
    }
    void appendToSheet(const QString& sheet, const QList<QVariantList>& records) const
    {
        QString error;
        auto book = platform::workbook::Workbook::open(workbook(), &error);
        QVERIFY2(book, qPrintable(error));
        QVERIFY2(book->appendRecords(sheet, records, &error), qPrintable(error));
        QVERIFY2(book->save(&error), qPrintable(error));
    }
    platform::workbook::SheetTable readSheet(const QString& sheet) const
    {
        QString error;
        auto book = platform::workbook::Workbook::open(workbook(), &error);
        auto table = book ? book->readSheet(sheet, &error) : std::nullopt;
        return table.value_or(platform::workbook::SheetTable{});
    }
    void expectMessage(const QString& text, const QString& title = {}) const
    {
        QCOMPARE(prompt().last().text, text);
        QCOMPARE(prompt().last().title, title);
    }
    void expectConfirmation(int at, const QString& text) const
    {
        const ScriptedPrompt::Record asked = prompt().asked().at(at);
        QCOMPARE(asked.text, text);
        QCOMPARE(asked.title, confirmTitle);
        QCOMPARE(asked.icon, PromptIcon::Question);
        QCOMPARE(asked.buttons, PromptButtons::OkCancel);
        QCOMPARE(asked.defaultButton, 1);
    }
    QStringList progressOf(const std::function<void()>& copy) const
    {
        QStringList shown;
        const auto connection =
            connect(window(), &MeasurementExchangeWindow::progressShown, window(),
                    [&shown](const QString& text) { shown.append(text); });
        copy();
        disconnect(connection);
        return shown;
    }

  private slots:
    void init()
    {
        fixture = std::make_unique<SuiteFixture>(registration);
        QVERIFY(fixture->isValid());
    }
    void cleanup()
    {
        QCOMPARE(prompt().pending(), 0);
        fixture.reset();
    }

    void loadsTheShippedWorkbook()
    {
        QVERIFY(open());
        QCOMPARE(window()->windowTitle(), QStringLiteral("Transações de Medições com o Excel"));
        QCOMPARE(control<QLineEdit>(QStringLiteral("Text2"))->text(), workbook());
        auto* driver = control<QComboBox>(QStringLiteral("Combo1"));
        QCOMPARE(driver->currentText(), QStringLiteral("Excel 8.0;"));
        QVERIFY(!driver->isVisible());
        auto* sheets = control<QComboBox>(QStringLiteral("Combo2"));
        QCOMPARE(sheets->currentText(), QStringLiteral("Kvt1"));
        QCOMPARE(sheets->count(), 7);
        QCOMPARE(sheets->itemText(6), QStringLiteral("Kvt7"));
        QCOMPARE(grid("DBGrid2")->caption(), QStringLiteral("Medição (não carregada)"));
        QCOMPARE(grid("DBGrid1")->rowCount(), 0);
        QCOMPARE(grid("DBGrid1")->columnCount(), 23);
        QCOMPARE(grid("DBGrid1")->column(22).dataField, QStringLiteral("F23"));
        QCOMPARE(control<QWidget>(QStringLiteral("Data1"))
                     ->findChild<QLabel*>(QStringLiteral("caption"))
                     ->text(),
                 QStringLiteral("0 anotações"));
        QVERIFY(prompt().asked().isEmpty());
        // The strips take the quantity sheet's colour; asking for it loaded that window hidden.
        QCOMPARE(window()->stripColour(), quantitySheetColour);
        QWidget* quantitySheet = fixture->windows().loaded(shell::kinds::QuantitySheet);
        QVERIFY(quantitySheet && !quantitySheet->isVisible());
        QCOMPARE(shell::backColour(*control<QWidget>(QStringLiteral("Picture1"))),
                 quantitySheetColour);
    }

    void loadsWithoutTheWorkbook()
    {
        QVERIFY(QFile::remove(workbook()));
        prompt().answer(PromptAnswer::Ok);
        QVERIFY(open());
        QCOMPARE(prompt().asked().size(), 1);
        expectMessage(QStringLiteral("O arquivo de importação e exportação de dados não foi "
                                     "encontrado no diretório do Vadrel."));
        QCOMPARE(grid("DBGrid1")->rowCount(), 0);
    }

    void choosingASheetShowsIt()
    {
        appendToSheet(QStringLiteral("Kvt3"),
                      {{QStringLiteral("1"), {}, QStringLiteral("Aterro")}});
        QVERIFY(open());
        auto* sheets = control<QComboBox>(QStringLiteral("Combo2"));
        sheets->setEditText(QStringLiteral("Kvt3"));
        QCOMPARE(grid("DBGrid1")->rowCount(), 0); // typing alone reopens nothing
        sheets->setCurrentIndex(2);
        emit sheets->activated(2);
        QCOMPARE(grid("DBGrid1")->rowCount(), 1);
        QCOMPARE(grid("DBGrid1")->cellValue(0, 2), QVariant(QStringLiteral("Aterro")));
    }

    // "...": the chosen workbook's sheet named in the list is shown; a file that cannot give
    // that sheet says so, keeps the chosen path in the box and the caption, and shows no rows
    // (neither its own nor the previous workbook's); a cancelled dialog changes nothing.
    void choosingAnotherWorkbook_data()
    {
        QTest::addColumn<QString>("chosen");
        QTest::addColumn<int>("rows");
        QTest::addColumn<bool>("refused");
        QTest::addColumn<QString>("reason"); // after " O arquivo não foi carregado.\r\n"
        const QString again = QStringLiteral("\r\nTente novamente.");
        const QString notAWorkbook = QStringLiteral("O arquivo \"%1\" não é uma pasta de trabalho "
                                                    ".xlsx válida ou está danificado.") +
                                     again;
        QTest::newRow("a copy of the exchange workbook")
            << QStringLiteral("outra.xlsx") << 2 << false << QString();
        QTest::newRow("missing") << QStringLiteral("sumida.xlsx") << 0 << true
                                 << QStringLiteral("O arquivo \"%1\" não foi encontrado.") + again;
        QTest::newRow("a folder") << QStringLiteral("pasta.xlsx") << 0 << true
                                  << QStringLiteral("\"%1\" é uma pasta, não um arquivo.") + again;
        QTest::newRow("unreadable")
            << QStringLiteral("ilegivel.xlsx") << 0 << true
            << QStringLiteral("O arquivo \"%1\" não pode ser lido: não há permissão de leitura.") +
                   again;
        QTest::newRow("a text file") << QStringLiteral("notas.xlsx") << 0 << true << notAWorkbook;
        QTest::newRow("an empty file") << QStringLiteral("vazia.xlsx") << 0 << true << notAWorkbook;
        QTest::newRow("a zip that is no workbook")
            << QStringLiteral("pacote.xlsx") << 0 << true << notAWorkbook;
        QTest::newRow("a workbook without Kvt1")
            << QStringLiteral("alheia.xlsx") << 0 << true
            << QStringLiteral("A pasta de trabalho \"%1\" não tem a planilha \"Kvt1\".") + again;
        QTest::newRow("a sheet past the reader's rows")
            << QStringLiteral("longa.xlsx") << 0 << true
            << QStringLiteral("A planilha \"Kvt1\" da pasta de trabalho \"%1\" é grande demais "
                              "para ser lida: são lidas até 500.000 linhas e 4.000.000 células, "
                              "contadas da A1 até a última preenchida.");
        QTest::newRow("cancelled") << QString() << 1 << false << QString();
    }
    void choosingAnotherWorkbook()
    {
        QFETCH(QString, chosen);
        QFETCH(int, rows);
        QFETCH(bool, refused);
        QFETCH(QString, reason);
        const QDir root(fixture->folder().root());
        const QString copy = root.filePath(QStringLiteral("outra.xlsx"));
        QVERIFY(QFile::copy(workbook(), copy));
        appendToSheet(QStringLiteral("Kvt1"),
                      {{QStringLiteral("1"), {}, QStringLiteral("Aterro")}});
        QVERIFY(root.mkdir(QStringLiteral("pasta.xlsx")));
        const QString unreadable = root.filePath(QStringLiteral("ilegivel.xlsx"));
        QVERIFY(QFile::copy(workbook(), unreadable));
        const ReadProtection unreadableProtection(unreadable);
        QFile empty(root.filePath(QStringLiteral("vazia.xlsx")));
        QVERIFY(empty.open(QIODevice::WriteOnly));
        empty.close();
        {
            QString error;
            auto other = platform::workbook::Workbook::open(copy, &error);
            QVERIFY2(other, qPrintable(error));
            QVERIFY(other->appendRecords(QStringLiteral("Kvt1"),
                                         {{QStringLiteral("1"), {}, QStringLiteral("Forro")},
                                          {QStringLiteral("2"), {}, QStringLiteral("Piso")}},
                                         &error));
            QVERIFY2(other->save(&error), qPrintable(error));
        }
        QFile text(root.filePath(QStringLiteral("notas.xlsx")));
        QVERIFY(text.open(QIODevice::WriteOnly));
        text.write("Item;Serviços\n1;Aterro\n");
        text.close();
        QVERIFY(writeZip(root.filePath(QStringLiteral("pacote.xlsx")),
                         {{QStringLiteral("leia.txt"), QByteArray("nada")}}));
        QVERIFY(writeZip(root.filePath(QStringLiteral("alheia.xlsx")),
                         minimalWorkbook({"<worksheet xmlns=\"http://schemas.openxmlformats.org/"
                                          "spreadsheetml/2006/main\"><sheetData><row r=\"1\"><c "
                                          "r=\"A1\" t=\"inlineStr\"><is><t>item</t></is></c></"
                                          "row></sheetData></worksheet>"})));
        {
            // The exchange workbook with one value a row past the most the reader takes.
            const QString longer = root.filePath(QStringLiteral("longa.xlsx"));
            QVERIFY(QFile::copy(workbook(), longer));
            QString error;
            auto book = platform::workbook::Workbook::open(longer, &error);
            QVERIFY2(book, qPrintable(error));
            QVERIFY(book->setCell(QStringLiteral("Kvt1"), {500000, 0}, 1.0, &error));
            QVERIFY2(book->save(&error), qPrintable(error));
        }

        QVERIFY(open());
        QCOMPARE(grid("DBGrid1")->rowCount(), 1);
        const QString path = chosen.isEmpty() ? QString() : root.filePath(chosen);
        prompt().answerFile(path);
        if (refused)
            prompt().answer(PromptAnswer::Ok);
        click("Command2");

        const ScriptedPrompt::Record dialog = prompt().asked().at(0);
        QCOMPARE(dialog.kind, ScriptedPrompt::Kind::OpenFile);
        QCOMPARE(dialog.text, QStringLiteral("Carregar arquivo de dados"));
        QCOMPARE(dialog.filter, QStringLiteral("Arquivos preparados do Excel xlsx (*.xlsx)"));
        QCOMPARE(QDir(dialog.folder), QDir(fixture->folder().folder())); // the user's folder
        QVERIFY(dialog.proposed.isEmpty());
        QCOMPARE(prompt().asked().size(), refused ? 2 : 1);
        if (refused) {
            expectMessage(QStringLiteral(" O arquivo não foi carregado.\r\n") +
                          reason.arg(QDir::toNativeSeparators(path)));
            QCOMPARE(prompt().last().buttons, PromptButtons::Ok);
        }
        QCOMPARE(control<QLineEdit>(QStringLiteral("Text2"))->text(),
                 path.isEmpty() ? workbook() : path);
        QCOMPARE(window()->windowTitle(), path.isEmpty()
                                              ? QStringLiteral("Transações de Medições com o Excel")
                                              : QStringLiteral("Importar anotação do ") + path);
        QCOMPARE(grid("DBGrid1")->rowCount(), rows);
        QCOMPARE(control<QWidget>(QStringLiteral("Data1"))
                     ->findChild<QLabel*>(QStringLiteral("caption"))
                     ->text(),
                 QString::number(rows) + QStringLiteral(" anotações"));
        if (rows == 2)
            QCOMPARE(grid("DBGrid1")->cellValue(1, 2), QVariant(QStringLiteral("Piso")));
        QCOMPARE(platform::programPointer(), Qt::ArrowCursor);
    }

    void resizesTheFileSide()
    {
        QVERIFY(open());
        window()->resize(twips(8000), twips(6000));
        QCOMPARE(grid("DBGrid2")->width(), twips(1800));
        QCOMPARE(control<QWidget>(QStringLiteral("Data2"))->width(), twips(1740));
        QCOMPARE(grid("DBGrid1")->height(), twips(6000 - 2900));
        QCOMPARE(grid("DBGrid1")->width(), twips(5655));
    }

    void helpByF1InAGrid()
    {
        QVERIFY(open());
        auto* rows = grid("DBGrid1")->findChild<QTableView*>();
        QVERIFY(rows);
        QTest::keyClick(rows, Qt::Key_F1);
        QWidget* help = fixture->windows().loaded(shell::kinds::ModulesHelp);
        QVERIFY(help && help->isVisible());
        QCOMPARE(help->pos(), window()->pos());
    }

    void noFileMessages_data()
    {
        QTest::addColumn<QString>("button");
        QTest::addColumn<QString>("message");
        QTest::newRow("all file rows")
            << QStringLiteral("SSCommand1")
            << QStringLiteral(
                   "É necessário ter uma medição carregada para iniciar esta operação.\r\nCrie uma "
                   "nova ou carregue uma existente e tente novamente.");
        QTest::newRow("all sheet rows")
            << QStringLiteral("SSCommand2")
            << QStringLiteral(
                   "É necessário ter uma medição carregado para iniciar esta operação.\r\nCrie uma "
                   "nova ou carregue uma existente e tente novamente.");
        QTest::newRow("current file row")
            << QStringLiteral("SSCommand3")
            << QStringLiteral(
                   "É necessário ter uma medição carregada para iniciar esta operação.\r\nCrie uma "
                   "novo ou carregue uma existente e tente novamente.");
        QTest::newRow("current sheet row")
            << QStringLiteral("SSCommand5")
            << QStringLiteral("É necessário carregar uma medição na planilha à direita para "
                              "efetuar esta operação.");
    }
    void noFileMessages()
    {
        QFETCH(QString, button);
        QFETCH(QString, message);
        appendToSheet(QStringLiteral("Kvt1"),
                      {{QStringLiteral("1"), {}, QStringLiteral("Aterro")}});
        const QByteArray before = zipEntry(workbook(), QStringLiteral("xl/worksheets/sheet1.xml"));
        QVERIFY(open());
        prompt().answer(PromptAnswer::Ok);
        click(button.toLatin1().constData());
        QCOMPARE(prompt().asked().size(), 1);
        expectMessage(message);
        QCOMPARE(zipEntry(workbook(), QStringLiteral("xl/worksheets/sheet1.xml")), before);
    }

    void newFileProposal_data()
    {
        QTest::addColumn<int>("existing");
        QTest::addColumn<QString>("proposed");
        QTest::newRow("none") << 0 << QStringLiteral("Medição1.mdb");
        QTest::newRow("two") << 2 << QStringLiteral("Medição3.mdb");
        QTest::newRow("nineteen") << 19 << QStringLiteral("Medição20.mdb");
        QTest::newRow("all twenty") << 20 << QStringLiteral("Medição20.mdb");
    }
    void newFileProposal()
    {
        QFETCH(int, existing);
        QFETCH(QString, proposed);
        for (int number = 1; number <= existing; ++number) {
            QFile file(fixture->folder().path(QStringLiteral("Medição%1.mdb").arg(number)));
            QVERIFY(file.open(QIODevice::WriteOnly));
        }
        QVERIFY(open());
        prompt().answer(PromptAnswer::Ok);
        prompt().answerFile({});
        click("Command3");
        QCOMPARE(prompt().asked().size(), 2);
        const ScriptedPrompt::Record question = prompt().asked().at(0);
        QCOMPARE(question.text,
                 QStringLiteral(" Criando nova Medição sem nenhum item.\r\nContinuar?"));
        QCOMPARE(question.title, confirmTitle);
        QCOMPARE(question.defaultButton, 0);
        const ScriptedPrompt::Record dialog = prompt().asked().at(1);
        QCOMPARE(dialog.text, QStringLiteral("Criar nova medição de serviços"));
        QCOMPARE(dialog.proposed, proposed);
        QCOMPARE(QDir(dialog.folder), QDir(fixture->folder().folder()));
        QCOMPARE(grid("DBGrid2")->caption(), QStringLiteral("Medição (não carregada)"));
    }

    void newFileRefusesAnExistingName()
    {
        const QString taken = fixture->folder().path(QStringLiteral("Medição1.mdb"));
        QFile file(taken);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.close();
        QVERIFY(open());
        prompt().answer(PromptAnswer::Ok);
        prompt().answerFile(taken);
        prompt().answer(PromptAnswer::Ok);
        click("Command3");
        QCOMPARE(prompt().last().text,
                 QStringLiteral("Este arquivo já existe.\r\nEscolha outro nome ou diretório."));
        QCOMPARE(QFileInfo(taken).size(), 0);
    }

    // A new file from the template, which has no rows, holds its first row.
    void newFileHoldsAFirstRow()
    {
        QVERIFY(open());
        const QString path = fixture->folder().path(QStringLiteral("Medição1.mdb"));
        prompt().answer(PromptAnswer::Ok);
        prompt().answerFile(path);
        click("Command3");
        QCOMPARE(grid("DBGrid2")->caption(), QStringLiteral("Medição: ") + path);
        QCOMPARE(querySingle(path, QStringLiteral("SELECT count(*) FROM med")).toInt(), 1);
        QCOMPARE(querySingle(path, QStringLiteral("SELECT \"serviços\" FROM med")).toString(),
                 QStringLiteral("Anotação inicial"));
        QCOMPARE(control<platform::db::DataNavigator>(QStringLiteral("Data2"))->caption(),
                 QStringLiteral("Anotação 0"));
        // The path, longer than the side is wide, shows its start and its file's name; its
        // caption's tip gives it whole.
        QCOMPARE(cutTexts(*window()), QStringList());
        const auto* caption = grid("DBGrid2")->findChild<QLabel*>(QStringLiteral("caption"));
        QVERIFY(caption->text().startsWith(QStringLiteral("Medição: ")));
        QVERIFY(caption->text().endsWith(QStringLiteral("/Medição1.mdb")));
        QCOMPARE(caption->toolTip(), QStringLiteral("Medição: ") + path);
    }

    void openCancelled()
    {
        QVERIFY(open());
        prompt().answerFile({});
        prompt().answer(PromptAnswer::Ok);
        click("Command6");
        QCOMPARE(prompt().asked().at(0).text, QStringLiteral("Abrir outra Medição"));
        expectMessage(QStringLiteral("O arquivo não foi aberto."));
        QCOMPARE(grid("DBGrid2")->caption(), QStringLiteral("Medição (não carregada)"));
    }

    // Opened files are ordered by item as text, then by description; so are files made after.
    void openOrdersTheRows()
    {
        const QString path = measurementFile(QStringLiteral("ordem.mdb"), {item(2), item(10)});
        QVERIFY(open());
        QVERIFY(openFile(path));
        QCOMPARE(fileRows()->value(QStringLiteral("item")), QVariant(QStringLiteral("10")));
        const QString made = fixture->folder().path(QStringLiteral("Medição1.mdb"));
        prompt().answer(PromptAnswer::Ok);
        prompt().answerFile(made);
        click("Command3");
        QVERIFY(fileRows()->clause().startsWith(QStringLiteral("ORDER BY")));
        QVERIFY(fileRows()->clause().contains(QStringLiteral("item")));
    }

    // Three file rows into the sheet: the progress counts up, the values follow the rules, and
    // the workbook's other sheets stay as they were.
    void allFileRowsIntoTheSheet()
    {
        const QString path =
            measurementFile(QStringLiteral("tres.mdb"),
                            {item(1), QStringLiteral("('2', 'Sem preço', NULL)"), item(3)});
        QList<QByteArray> others;
        for (int sheet = 2; sheet <= 7; ++sheet)
            others.append(
                zipEntry(workbook(), QStringLiteral("xl/worksheets/sheet%1.xml").arg(sheet)));
        QVERIFY(open());
        QVERIFY(openFile(path));
        prompt().answer(PromptAnswer::Ok);
        prompt().answer(PromptAnswer::Ok);
        const QStringList progress = progressOf([this] { click("SSCommand1"); });
        QCOMPARE(progress, (QStringList{QStringLiteral("33%"), QStringLiteral("66%"),
                                        QStringLiteral("100%")}));
        expectConfirmation(0, QStringLiteral("    Exportando dados para o Excel.\r\nContinuar?"));
        expectMessage(QStringLiteral("Anotações transferidas para o arquivo ") + workbook());
        QVERIFY(!control<QProgressBar>(QStringLiteral("ProgressBar1"))->isVisible());
        QCOMPARE(control<QLabel>(QStringLiteral("Label3"))->text(), QStringLiteral("100%"));
        QCOMPARE(grid("DBGrid1")->rowCount(), 3);

        const platform::workbook::SheetTable sheet = readSheet(QStringLiteral("Kvt1"));
        QCOMPARE(sheet.recordCount(), 3);
        const QVariantList priceless = sheet.record(1);
        QCOMPARE(priceless.at(2), QVariant(QStringLiteral("Sem preço")));
        QCOMPARE(priceless.at(4), QVariant(0.0)); // prunit: empty to 0
        QVERIFY(!priceless.at(11).isValid());     // medv: as read
        QCOMPARE(sheet.fields.at(21), QStringLiteral("salsoq"));
        for (int sheetNumber = 2; sheetNumber <= 7; ++sheetNumber)
            QCOMPARE(
                zipEntry(workbook(), QStringLiteral("xl/worksheets/sheet%1.xml").arg(sheetNumber)),
                others.at(sheetNumber - 2));
    }

    // Five sheet rows into the file, the second without a description: four arrive.
    void allSheetRowsIntoTheFile()
    {
        QList<QVariantList> rows;
        for (int number = 1; number <= 5; ++number) {
            QVariantList row(23);
            row[0] = QString::number(number);
            row[2] = number == 2 ? QString() : QStringLiteral("Serviço %1").arg(number);
            row[5] = number == 1 ? QVariant(QStringLiteral("muito")) : QVariant(number * 2.0);
            row[16] = QStringLiteral("nota");
            row[21] = 7.5;
            rows.append(row);
        }
        appendToSheet(QStringLiteral("Kvt1"), rows);
        const QString path = measurementFile(QStringLiteral("alvo.mdb"), {item(9)});
        QVERIFY(open());
        QVERIFY(openFile(path));
        prompt().answer(PromptAnswer::Ok);
        prompt().answer(PromptAnswer::Ok);
        const QStringList progress = progressOf([this] { click("SSCommand2"); });
        QCOMPARE(progress,
                 (QStringList{QStringLiteral("4"), QStringLiteral("3"), QStringLiteral("2"),
                              QStringLiteral("1"), QStringLiteral("0")}));
        expectConfirmation(
            0,
            QStringLiteral("    Copiando todas as anotações da Planilha para o Medição à direita"));
        expectMessage(QStringLiteral("Anotações transferidas.\r\nLembre-se de ir ao formulário "
                                     "principal para reclassificá-las."));
        QVERIFY(control<QLabel>(QStringLiteral("Label3"))->text().isEmpty());
        QCOMPARE(querySingle(path, QStringLiteral("SELECT count(*) FROM med")).toInt(), 5);
        QCOMPARE(querySingle(path, QStringLiteral("SELECT qcontrato FROM med WHERE item = '1'")),
                 QVariant(0.0));
        QCOMPARE(querySingle(path, QStringLiteral("SELECT saldoq FROM med WHERE item = '4'")),
                 QVariant(7.5));
        QVERIFY(querySingle(path, QStringLiteral("SELECT obs FROM med WHERE item = '4'")).isNull());
        QCOMPARE(fileRows()->recordCount(), 5);
    }

    // One sheet row among hundreds holds a value its file field refuses: no row is copied and
    // the reason is told, naming the field by the heading of the measurement grid's column where
    // it has one.
    void sheetRowTheFileRefuses_data()
    {
        QTest::addColumn<int>("column");
        QTest::addColumn<QVariant>("value");
        QTest::addColumn<QString>("reason");
        QTest::newRow("money beyond its limit")
            << 4 << QVariant(1e16)
            << QStringLiteral("O campo Pr. Unit aceita valores de até 922.337.203.685.477, não "
                              "\"1e+16\".");
        QTest::newRow("fraction in a yes/no field")
            << 9 << QVariant(0.5)
            << QStringLiteral("O campo sn1 aceita apenas números, não \"0.5\".");
    }

    void sheetRowTheFileRefuses()
    {
        QFETCH(int, column);
        QFETCH(QVariant, value);
        QFETCH(QString, reason);
        QList<QVariantList> rows;
        for (int number = 1; number <= 300; ++number) {
            QVariantList row(23);
            row[0] = QString::number(number);
            row[2] = QStringLiteral("Serviço %1").arg(number);
            row[4] = 1.5;
            if (number == 200)
                row[column] = value;
            rows.append(row);
        }
        appendToSheet(QStringLiteral("Kvt1"), rows);
        const QString path = measurementFile(QStringLiteral("alvo.mdb"), {item(9)});
        QVERIFY(open());
        QVERIFY(openFile(path));
        prompt().answer(PromptAnswer::Ok);
        prompt().answer(PromptAnswer::Ok);
        click("SSCommand2");
        expectMessage(QStringLiteral("As anotações não foram transferidas.\r\n") + reason);
        QCOMPARE(querySingle(path, QStringLiteral("SELECT count(*) FROM med")).toInt(), 1);
        QCOMPARE(fileRows()->recordCount(), 1);
    }

    void allSheetRowsIntoAnEmptiedFile()
    {
        const QString path = measurementFile(QStringLiteral("vazio.mdb"), {item(1)});
        QVERIFY(open());
        QVERIFY(openFile(path));
        QVERIFY(fileRows()->deleteCurrent());
        prompt().answer(PromptAnswer::Ok);
        click("SSCommand2");
        expectMessage(QStringLiteral(
            "O banco de dados que irá receber os dados precisa ter ao menos uma anotação.\r\nCrie "
            "uma anotação no mesmo e tente novamente. Depois exclua a anotação criada."));
    }

    // A file row to the sheet and back: the same values, the note as text.
    void currentRowThereAndBack()
    {
        const QString path = measurementFile(QStringLiteral("ida.mdb"), {});
        QVERIFY(runSql(path, {QStringLiteral(
                                 "INSERT INTO med (item, cod, \"serviços\", un, prunit, qcontrato, "
                                 "vcontrato, saldoq, sn1, obs) VALUES ('1.1', 'C-9', 'Forro', "
                                 "'m2', 12.5, 4, 50, 3, -1, '=soma')")}));
        QVERIFY(open());
        QVERIFY(openFile(path));
        prompt().answer(PromptAnswer::Ok);
        click("SSCommand3");
        expectConfirmation(
            0, QStringLiteral(
                   "    Exportando a anotação selecionada para a planilha do Excel. Continuar?"));
        QCOMPARE(prompt().asked().size(), 1);
        QCOMPARE(readSheet(QStringLiteral("Kvt1")).recordCount(), 1);
        QCOMPARE(readSheet(QStringLiteral("Kvt1")).record(0).at(16),
                 QVariant(QStringLiteral("=soma")));

        prompt().clear();
        prompt().answer(PromptAnswer::Ok);
        prompt().answer(PromptAnswer::Ok);
        click("SSCommand5");
        expectConfirmation(
            0, QStringLiteral(
                   "    Copiando a anotação selecionada da Planilha para a Medição à direita"));
        expectMessage(QStringLiteral("Anotação transferida.\r\nLembre-se de ir ao formulário "
                                     "principal para melhor reclassificá-lo."));
        const QString copied = QStringLiteral(
            "SELECT count(*) FROM med WHERE item = '1.1' AND cod = 'C-9' AND \"serviços\" = "
            "'Forro' AND un = 'm2' AND prunit = 12.5 AND qcontrato = 4 AND vcontrato = 50 AND "
            "saldoq = 3 AND sn1 = -1 AND obs = '=soma' AND medv = 0");
        QCOMPARE(querySingle(path, copied).toInt(), 1);
        QCOMPARE(querySingle(path, QStringLiteral("SELECT count(*) FROM med")).toInt(), 2);
    }

    // Each copy of the current row reads the sheet again and appends the row below the last:
    // the workbook read by minizip and QXmlStreamReader alone holds both.
    void currentRowTwiceIntoTheSheet()
    {
        const QString path = measurementFile(QStringLiteral("duas.mdb"), {item(1), item(2)});
        QVERIFY(open());
        QVERIFY(openFile(path));
        for (int row = 0; row < 2; ++row) {
            QVERIFY(row == 0 || fileRows()->moveNext());
            prompt().answer(PromptAnswer::Ok);
            click("SSCommand3");
        }
        QCOMPARE(prompt().asked().size(), 2);
        const SheetCells sheet = readSheetCells(workbook(), "xl/worksheets/sheet1.xml");
        QVERIFY(sheet.sound);
        QCOMPARE(sheet.rows.size(), 3);
        QCOMPARE(sheet.cells.value("A2"), QVariant("1"));
        QCOMPARE(sheet.cells.value("C2"), QVariant("Serviço 1"));
        QCOMPARE(sheet.cells.value("A3"), QVariant("2"));
        QCOMPARE(sheet.cells.value("C3"), QVariant("Serviço 2"));
    }

    // The row exported goes above the sheet grid's new-row line, announced where it lies.
    void exportedRowGoesAboveTheSheetsNewRowLine()
    {
        const QString path = measurementFile(QStringLiteral("linha.mdb"), {item(1)});
        QVERIFY(open());
        QVERIFY(openFile(path));
        DataGrid* sheetRows = grid("DBGrid1");
        QVERIFY(sheetRows->isAddNewRow(0));
        QAbstractItemModelTester tester(GridDriver::sectionTable(*sheetRows, 0)->model(),
                                        QAbstractItemModelTester::FailureReportingMode::QtTest);
        prompt().answer(PromptAnswer::Ok);
        click("SSCommand3");
        QCOMPARE(sheetRows->cellText(0, 0), QStringLiteral("1"));
        QVERIFY(sheetRows->isAddNewRow(1));
    }

    void currentSheetRowWithoutDescription()
    {
        appendToSheet(QStringLiteral("Kvt1"), {{QStringLiteral("1"), QStringLiteral("C")}});
        const QString path = measurementFile(QStringLiteral("inc.mdb"), {item(1)});
        QVERIFY(open());
        QVERIFY(openFile(path));
        prompt().answer(PromptAnswer::Ok);
        prompt().answer(PromptAnswer::Ok);
        click("SSCommand5");
        expectMessage(
            QStringLiteral("O conjunto selecionado está incompleto.\r\nTente novamente."));
        QCOMPARE(querySingle(path, QStringLiteral("SELECT count(*) FROM med")).toInt(), 1);
    }

    void unknownSheetIsAnInvalidFile()
    {
        const QString path = measurementFile(QStringLiteral("um.mdb"), {item(1)});
        const QByteArray before =
            readZip(workbook()).isEmpty()
                ? QByteArray()
                : zipEntry(workbook(), QStringLiteral("xl/worksheets/sheet1.xml"));
        QVERIFY(open());
        QVERIFY(openFile(path));
        control<QComboBox>(QStringLiteral("Combo2"))->setEditText(QStringLiteral("Kvt9"));
        prompt().answer(PromptAnswer::Ok);
        click("SSCommand3");
        QCOMPARE(prompt().asked().size(), 1);
        expectMessage(QStringLiteral(
            "O arquivo é inválido. Certifique-se que você escolheu corretamente sua versão e "
            "digitou o nome da planilha a ser carregada nas caixas de texto e tente novamente."));
        QCOMPARE(zipEntry(workbook(), QStringLiteral("xl/worksheets/sheet1.xml")), before);
    }

    // A few hundred rows out to the sheet and back into the file.
    void severalHundredRowsBothWays()
    {
        QStringList rows;
        for (int number = 1; number <= 300; ++number)
            rows.append(item(number));
        const QString path = measurementFile(QStringLiteral("grande.mdb"), rows);
        QVERIFY(open());
        QVERIFY(openFile(path));
        for (int answer = 0; answer < 4; ++answer)
            prompt().answer(PromptAnswer::Ok);
        click("SSCommand1");
        QCOMPARE(readSheet(QStringLiteral("Kvt1")).recordCount(), 300);
        click("SSCommand2");
        QCOMPARE(querySingle(path, QStringLiteral("SELECT count(*) FROM med")).toInt(), 600);
        QCOMPARE(querySingle(path, QStringLiteral("SELECT sum(prunit) FROM med")).toDouble(),
                 2 * 1.5 * 300 * 301 / 2);
    }

    // A workbook the exchange may not write is refused with its reason, its bytes and its
    // mode as they were.
    void refusedWorkbook_data()
    {
        QTest::addColumn<QString>("refusal");
        QTest::addColumn<QString>("message"); // %1: the workbook
        QTest::newRow("read-only") << "read-only"
                                   << "A pasta de trabalho \"%1\" é somente leitura e não foi "
                                      "alterada.";
        QTest::newRow("open in another program")
            << "lock file"
            << "A pasta de trabalho está aberta em outro programa. Feche-a e tente de novo.";
    }
    void refusedWorkbook()
    {
        QFETCH(QString, refusal);
        QFETCH(QString, message);
        const QString path = measurementFile(QStringLiteral("recusa.mdb"), {item(1), item(2)});
        const auto fileMode = QFile::ReadOwner | QFile::ReadGroup | QFile::ReadOther;
        if (refusal == "read-only") {
            QVERIFY(QFile::setPermissions(workbook(), fileMode));
        } else {
            QFile lock(QFileInfo(workbook()).dir().filePath(".~lock.Exportar dados.xlsx#"));
            QVERIFY(lock.open(QIODevice::WriteOnly));
        }
        const auto modeBefore = QFile::permissions(workbook());
        const auto md5 = [this] {
            QFile file(workbook());
            return file.open(QIODevice::ReadOnly)
                       ? QCryptographicHash::hash(file.readAll(), QCryptographicHash::Md5)
                       : QByteArray();
        };
        const QByteArray before = md5();
        QVERIFY(open());
        QVERIFY(openFile(path));
        for (const char* button : {"SSCommand1", "SSCommand3"}) {
            prompt().clear();
            prompt().answer(PromptAnswer::Ok);
            prompt().answer(PromptAnswer::Ok);
            click(button);
            QCOMPARE(prompt().asked().size(), 2);
            expectMessage(message.arg(workbook()));
        }
        QCOMPARE(md5(), before);
        QCOMPARE(QFile::permissions(workbook()), modeBefore);
        QCOMPARE(readSheet(QStringLiteral("Kvt1")).recordCount(), 0);
        QVERIFY(!control<QProgressBar>(QStringLiteral("ProgressBar1"))->isVisible());
        QFile::setPermissions(workbook(), modeBefore | QFile::WriteOwner);
    }

    // What the grid hands over is text; in an empty cell a number goes in as a number.
    void typedIntoAnEmptyCell_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QVariant>("stored");
        QTest::newRow("number") << "12,5" << QVariant(12.5);
        QTest::newRow("grouped money") << "R$ 1.500,25" << QVariant(1500.25);
        QTest::newRow("negative") << "-3" << QVariant(-3.0);
        QTest::newRow("word") << "Alvenaria" << QVariant("Alvenaria");
        QTest::newRow("item code") << "1.1" << QVariant("1.1");
    }
    void typedIntoAnEmptyCell()
    {
        QFETCH(QString, typed);
        QFETCH(QVariant, stored);
        appendToSheet(QStringLiteral("Kvt1"),
                      {{QStringLiteral("1"), {}, QStringLiteral("Aterro")}});
        QVERIFY(open());
        DataGrid* sheetGrid = grid("DBGrid1");
        sheetGrid->setCurrentCell(0, 4);
        QTableView* table = nullptr;
        for (QTableView* view : sheetGrid->findChildren<QTableView*>())
            if (view->isVisible() && view->model()->columnCount() > 4)
                table = view;
        QVERIFY(table);
        table->setCurrentIndex(table->model()->index(0, 4));
        table->edit(table->currentIndex());
        auto* editor = table->findChild<QLineEdit*>();
        QVERIFY(editor);
        editor->selectAll();
        QTest::keyClicks(editor, typed);
        QTest::keyClick(editor, Qt::Key_Return);
        QVERIFY(sheetGrid->commitRow());
        const auto records = readSheet(QStringLiteral("Kvt1")).records();
        QCOMPARE(records.size(), 1);
        QCOMPARE(records[0].value(4), stored);
        QCOMPARE(records[0].value(2), QVariant("Aterro"));
    }

    // A long sheet shows its reading on the progress bar and the label, which are as they were
    // once it is shown.
    void readingTheSheetShowsProgress()
    {
        QList<QVariantList> rows;
        for (int number = 1; number <= 20000; ++number)
            rows.append({QString::number(number), {}, QStringLiteral("Serviço %1").arg(number)});
        appendToSheet(QStringLiteral("Kvt2"), rows);
        QVERIFY(open());
        auto* label = control<QLabel>(QStringLiteral("Label3"));
        label->setText(QStringLiteral("100%"));
        QList<int> told;
        QStringList labelTexts;
        connect(window(), &MeasurementExchangeWindow::sheetReadProgress, window(),
                [&](int percent) {
                    told.append(percent);
                    labelTexts.append(label->text());
                    QVERIFY(control<QProgressBar>(QStringLiteral("ProgressBar1"))->isVisible());
                });
        auto* sheets = control<QComboBox>(QStringLiteral("Combo2"));
        sheets->setCurrentIndex(1);
        emit sheets->activated(1);
        QCOMPARE(grid("DBGrid1")->rowCount(), 20000);
        QVERIFY2(told.size() >= 3, qPrintable(QString::number(told.size())));
        QCOMPARE(told.first(), 0);
        QCOMPARE(told.last(), 100);
        QVERIFY(std::is_sorted(told.cbegin(), told.cend()));
        QCOMPARE(labelTexts.last(), QStringLiteral("Lendo a planilha: 100%"));
        QCOMPARE(label->text(), QStringLiteral("100%"));
        QVERIFY(!control<QProgressBar>(QStringLiteral("ProgressBar1"))->isVisible());
    }
};

} // namespace tst_exchange_window

SERVENTA_TEST_WIDGETS_MAIN(tst_exchange_window, ExchangeWindowTest)
#include "tst_exchange_window.moc"
