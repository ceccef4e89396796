#include "MeasurementSheetFixture.h"
#include "PdfText.h"
#include "SqlFixture.h"
#include "TestMain.h"
#include "files/MeasurementFile.h"
#include "measurement/MeasurementSheet.h"
#include "platform/grid/DataGrid.h"
#include "platform/grid/GridPrint.h"
#include "platform/report/ReportEngine.h"
#include "sheets/SheetPrinting.h"

#include <QLocale>
#include <QPdfWriter>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>

#include <algorithm>
#include <array>
#include <limits>

namespace tst_printed_money {

using measurement::MeasurementSheet;
using measurement::SheetMode;
namespace file = files::measurementFile;

namespace {

// The money of a line as the Boletim prints it, in its columns' order.
enum Money { contract, before, measured, accumulated, balance, moneyCount };
using LineMoney = std::array<QString, moneyCount>;

// A service typed as a user types it, its products falling on half cents, and what it prints,
// worked out by hand to the cent, halves away from zero: each value is the price times its
// quantity (the accumulated quantity for the accumulated value), what this period measures the
// accumulated value less the earlier one, the balance the contract less the accumulated value.
struct Line {
    QString item;
    QString price;
    QString contracted;
    QString earlier;
    QString now;
    LineMoney printed;
};
const QList<Line> lines = {
    // 0,0855; 0,0285; 0,057.
    {"1.1", "0,0114", "7,5", "2,5", "2,5", {"R$ 0,09", "R$ 0,03", "R$ 0,03", "R$ 0,06", "R$ 0,03"}},
    // 28,5; 0,285; 0,57: the period's 0,285 is what 0,57 adds to 0,29.
    {"1.2", "0,285", "100", "1", "1", {"R$ 28,50", "R$ 0,29", "R$ 0,28", "R$ 0,57", "R$ 27,93"}},
    // 40,7385; 1,543125; 35,491875.
    {"1.3",
     "12,345",
     "3,3",
     "0,125",
     "2,75",
     {"R$ 40,74", "R$ 1,54", "R$ 33,95", "R$ 35,49", "R$ 5,25"}},
    // 1.178.354,2243626; 9.592,39335; 33.477,930025.
    {"1.4",
     "95,4467",
     "12345,678",
     "100,5",
     "250,25",
     {"R$ 1.178.354,22", "R$ 9.592,39", "R$ 23.885,54", "R$ 33.477,93", "R$ 1.144.876,29"}},
    // 0,045; 0,015; 0,03.
    {"1.5", "0,015", "3", "1", "1", {"R$ 0,05", "R$ 0,02", "R$ 0,01", "R$ 0,03", "R$ 0,02"}},
    // 10,5525; 0,5025; 2,01.
    {"1.6",
     "1,005",
     "10,5",
     "0,5",
     "1,5",
     {"R$ 10,55", "R$ 0,50", "R$ 1,51", "R$ 2,01", "R$ 8,54"}},
};
// Their sum, within 1% of which the header's contract value lies.
const QString contractValue = QStringLiteral("1178434,15");

// A printed amount in cents: "R$ 1.178.354,22" is 117835422.
qint64 centsOf(const QString& printed)
{
    QString digits = printed;
    digits.remove(QStringLiteral("R$ ")).remove(u'.').remove(u',');
    bool ok = false;
    const qint64 cents = digits.toLongLong(&ok);
    return ok ? cents : std::numeric_limits<qint64>::min();
}

// The amounts printed on a line, from left to right.
QStringList amountsOn(const QList<PdfWord>& line)
{
    QStringList amounts;
    for (const PdfWord& word : line) {
        if (word.text.startsWith(QStringLiteral("R$ ")))
            amounts << word.text;
    }
    return amounts;
}

// What on a line of money, printed or added, does not add up: anterior + medido = acumulado and
// contrato - acumulado = saldo.
QString lineFault(const QString& name, const QStringList& money)
{
    if (money.size() != moneyCount)
        return name + ": " + money.join(u' ');
    if (centsOf(money[before]) + centsOf(money[measured]) != centsOf(money[accumulated]) ||
        centsOf(money[contract]) - centsOf(money[accumulated]) != centsOf(money[balance]))
        return name + " does not add up: " + money.join(u' ');
    return {};
}

} // namespace

// A measurement whose lines fall on half cents, typed through the sheet and printed to PDF:
// every line and every total of the Boletim adds up as printed, each total is the sum of the
// lines printed above it, and the sheet's footers show the same totals.
class PrintedMoneyTest : public QObject {
    Q_OBJECT

  private slots:
    void init()
    {
        fixture = std::make_unique<MeasurementSheetFixture>();
        pdf = output.filePath(QStringLiteral("boletim.pdf"));
        QFile::remove(pdf);
        sheets::installPrintOutput({[this](platform::report::ReportEngine& engine,
                                           const QString& dataFile, const QString& templatePath) {
                                        return engine.writePdf(dataFile, templatePath, pdf);
                                    },
                                    [this](platform::grid::DataGrid& grid) {
                                        QPdfWriter writer(pdf);
                                        writer.setPageSize(QPageSize(QPageSize::A3));
                                        writer.setPageOrientation(QPageLayout::Landscape);
                                        platform::grid::printGrid(grid, writer);
                                    }});
    }
    void cleanup()
    {
        sheets::installPrintOutput({});
        fixture.reset();
    }

    void everyTotalIsTheSumOfItsPrintedLines_data();
    void everyTotalIsTheSumOfItsPrintedLines();
    void theSheetsFootersAreTheSameSums();
    void aFileWrittenBeforeOpensAndTakesCentsWhenRecomputed();

  private:
    // A file of the services' names, the prices and quantities typed into the sheet.
    MeasurementSheet* typedMeasurement()
    {
        QStringList rows{"('1', 'SERVIÇOS', 'Etapa_')"};
        for (const Line& line : lines)
            rows << QStringLiteral("('%1', 'Serviço %1', 'm2')").arg(line.item);
        const QString path = fixture->makeFile(
            QStringLiteral("centavos.mdb"),
            {QStringLiteral("DELETE FROM med"),
             "INSERT INTO med (item, \"serviços\", un) VALUES " + rows.join(u','),
             "UPDATE Dados SET TotalMedido = " + QString(contractValue).replace(u',', u'.')});
        MeasurementSheet* sheet = fixture->open(SheetMode::Quantity);
        if (!sheet)
            return nullptr;
        fixture->openFile(*sheet, path);
        for (int row = 1; row <= int(lines.size()); ++row) {
            const Line& line = lines[row - 1];
            const std::pair<int, QString> typed[] = {{file::prunit, line.price},
                                                     {file::qcontrato, line.contracted},
                                                     {file::medidoq, line.earlier},
                                                     {file::medq, line.now}};
            for (const auto& [column, text] : typed)
                MeasurementSheetFixture::typeIntoCell(sheet->grid(), file::homeSection(column), row,
                                                      column, text);
        }
        fixture->prompt().clear();
        return sheet;
    }

    std::unique_ptr<MeasurementSheetFixture> fixture;
    QTemporaryDir output;
    QString pdf;
};

void PrintedMoneyTest::everyTotalIsTheSumOfItsPrintedLines_data()
{
    QTest::addColumn<QString>("menuItem");
    QTest::addColumn<QString>("totalsCaption");
    QTest::addColumn<QList<int>>("columns"); // the money each line prints, after its price
    const QList<int> all = {contract, before, measured, accumulated, balance};
    QTest::newRow("Ofício") << "mnuoficio"
                            << "Totais" << all;
    QTest::newRow("A4") << "mnua4"
                        << "Totais" << all;
    QTest::newRow("simplified") << "mnusimplific"
                                << "Total" << QList<int>{measured};
}

void PrintedMoneyTest::everyTotalIsTheSumOfItsPrintedLines()
{
    QFETCH(QString, menuItem);
    QFETCH(QString, totalsCaption);
    QFETCH(QList<int>, columns);
    MeasurementSheet* sheet = typedMeasurement();
    QVERIFY(sheet);
    MeasurementSheetFixture::trigger(*sheet, menuItem);
    QVERIFY(fixture->prompt().asked().isEmpty());

    QList<qint64> added(columns.size(), 0);
    QStringList totals;
    int linesRead = 0;
    for (const QList<PdfWord>& printed : pdfLines(moneyJoined(pdfWords(pdf)))) {
        const QStringList amounts = amountsOn(printed);
        if (printed.first().text == totalsCaption) {
            totals = amounts;
            continue;
        }
        // The service's name ends in its item: every report prints that.
        const auto line = std::find_if(lines.begin(), lines.end(), [&](const Line& typed) {
            return std::any_of(printed.begin(), printed.end(),
                               [&](const PdfWord& word) { return word.text == typed.item; });
        });
        if (line == lines.end())
            continue;
        ++linesRead;
        QCOMPARE(amounts.size(), columns.size() + 1);
        QCOMPARE(centsOf(amounts.first()), centsOf("R$ " + line->price));
        QStringList money;
        for (int at = 0; at < columns.size(); ++at) {
            QCOMPARE(amounts[at + 1], line->printed[columns[at]]);
            added[at] += centsOf(amounts[at + 1]);
            money << amounts[at + 1];
        }
        if (columns.size() == moneyCount)
            QVERIFY2(lineFault(line->item, money).isEmpty(),
                     qPrintable(lineFault(line->item, money)));
    }
    QCOMPARE(linesRead, int(lines.size()));
    QCOMPARE(totals.size(), columns.size());
    for (int at = 0; at < columns.size(); ++at)
        QCOMPARE(centsOf(totals[at]), added[at]);
    if (columns.size() == moneyCount) {
        QVERIFY2(lineFault(totalsCaption, totals).isEmpty(),
                 qPrintable(lineFault(totalsCaption, totals)));
        // The sentence under the table gives the same sums.
        const QString sentence = QStringLiteral("Valor desta medição: %1; acumulado: %2; saldo a "
                                                "medir: %3.")
                                     .arg(totals[measured], totals[accumulated], totals[balance]);
        QVERIFY2(pdfText(pdf).simplified().contains(sentence), qPrintable(pdfText(pdf)));
    }
}

// "Totalizar" shows in the footers the sums the Boletim prints, and the table print prints them
// under the lines they add.
void PrintedMoneyTest::theSheetsFootersAreTheSameSums()
{
    MeasurementSheet* sheet = typedMeasurement();
    QVERIFY(sheet);
    QTest::mouseClick(sheet->findChild<QPushButton*>(QStringLiteral("SSCommand5")), Qt::LeftButton);
    QVERIFY(fixture->prompt().asked().isEmpty());
    const std::pair<file::Column, Money> footers[] = {{file::vcontrato, contract},
                                                      {file::medidov, before},
                                                      {file::medv, measured},
                                                      {file::acumulv, accumulated},
                                                      {file::saldov, balance}};
    for (const auto& [column, money] : footers) {
        qint64 sum = 0;
        for (const Line& line : lines)
            sum += centsOf(line.printed[money]);
        const QString shown = sheet->grid().columnFooterText(column, file::homeSection(column));
        QCOMPARE(centsOf(shown), sum);
    }
    // Every decimal of the price shows, as the Boletim prints it.
    QCOMPARE(sheet->grid().cellText(4, file::prunit), QStringLiteral("R$ 95,4467"));

    // The table print: each footer printed is the sum of the amounts printed above it in its
    // column (figures stand to the right of their cells, so a column's figures end where its
    // footer ends).
    MeasurementSheetFixture::trigger(*sheet, QStringLiteral("mnuimprimir"));
    QVERIFY(fixture->prompt().asked().isEmpty());
    const QList<QList<PdfWord>> printed = pdfLines(moneyJoined(pdfWords(pdf)));
    const auto footerLine = std::find_if(printed.rbegin(), printed.rend(), [](const auto& line) {
        return !amountsOn(line).isEmpty();
    });
    QVERIFY(footerLine != printed.rend());
    int footersAdded = 0;
    for (const PdfWord& footer : *footerLine) {
        if (!footer.text.startsWith(QStringLiteral("R$ ")))
            continue;
        qint64 sum = 0;
        int figures = 0;
        for (const QList<PdfWord>& line : printed) {
            if (&line == &*footerLine)
                break;
            for (const PdfWord& word : line) {
                if (word.page == footer.page && word.text.startsWith(QStringLiteral("R$ ")) &&
                    qAbs(word.box.right() - footer.box.right()) < 1) {
                    sum += centsOf(word.text);
                    ++figures;
                }
            }
        }
        QCOMPARE(figures, int(lines.size()));
        QCOMPARE(centsOf(footer.text), sum);
        ++footersAdded;
    }
    QVERIFY2(footersAdded >= 5, qPrintable(pdfText(pdf)));
}

// A file the earlier formulas wrote keeps every decimal of its products. It opens as it is,
// opening writes nothing, and its Boletim's totals are the sums of the lines as printed; a line
// edited takes cents and adds up.
void PrintedMoneyTest::aFileWrittenBeforeOpensAndTakesCentsWhenRecomputed()
{
    // 0,285 x 100 contracted, 1 before, 1 now, every value unrounded.
    const QString path = fixture->makeFile(
        QStringLiteral("antiga.mdb"),
        {QStringLiteral("DELETE FROM med"),
         QStringLiteral(
             "INSERT INTO med (item, \"serviços\", un, prunit, qcontrato, vcontrato, "
             "medidoq, medidov, amedirq, amedirr, medq, medperc, medv, acumulq, acumulv, "
             "saldop, saldoq, saldov) VALUES "
             "('1.1', 'Serviço', 'm2', 0.285, 100, 28.5, 1, 0.285, 99, 28.215, 1, 0.01, "
             "0.285, 2, 0.57, 0, 98, 27.93), "
             "('1.2', 'Serviço', 'm2', 0.0114, 7.5, 0.0855, 2.5, 0.0285, 5, 0.057, 2.5, "
             "0.3333, 0.0285, 5, 0.057, 0, 2.5, 0.0285)")});
    const QMap<QString, QString> stored = storedValues(path);
    MeasurementSheet* sheet = fixture->open(SheetMode::Quantity);
    QVERIFY(sheet);
    fixture->openFile(*sheet, path);
    QCOMPARE(sheet->items().recordCount(), 2);
    QCOMPARE(storedValues(path), stored);

    fixture->prompt().clear();
    MeasurementSheetFixture::trigger(*sheet, QStringLiteral("mnuoficio"));
    QVERIFY(fixture->prompt().asked().isEmpty());
    QList<qint64> added(moneyCount, 0);
    QStringList totals;
    for (const QList<PdfWord>& printed : pdfLines(moneyJoined(pdfWords(pdf)))) {
        const QStringList amounts = amountsOn(printed);
        if (printed.first().text == QStringLiteral("Totais"))
            totals = amounts;
        else if (printed.first().text.startsWith(QStringLiteral("1.")) &&
                 amounts.size() == moneyCount + 1) {
            for (int money = 0; money < moneyCount; ++money)
                added[money] += centsOf(amounts[money + 1]);
        }
    }
    QCOMPARE(totals.size(), int(moneyCount));
    for (int money = 0; money < moneyCount; ++money)
        QCOMPARE(centsOf(totals[money]), added[money]);

    // An edit of the first line's notes recomputes it.
    MeasurementSheetFixture::typeIntoCell(sheet->grid(), file::homeSection(file::obs), 0, file::obs,
                                          QStringLiteral("revisto"));
    MeasurementSheetFixture::clickCell(sheet->grid(), file::description, 1, file::item);
    const auto storedMoney = [&path](const char* field) {
        return querySingle(path, QStringLiteral("SELECT %1 FROM med WHERE item = '1.1'")
                                     .arg(QLatin1String(field)))
            .toDouble();
    };
    QCOMPARE(storedMoney("vcontrato"), 28.5);
    QCOMPARE(storedMoney("medidov"), 0.29);
    QCOMPARE(storedMoney("medv"), 0.28);
    QCOMPARE(storedMoney("acumulv"), 0.57);
    QCOMPARE(storedMoney("saldov"), 27.93);
    QCOMPARE(storedMoney("amedirr"), 28.21);
}

} // namespace tst_printed_money

SERVENTA_TEST_WIDGETS_MAIN(tst_printed_money, PrintedMoneyTest)
#include "tst_printed_money.moc"
