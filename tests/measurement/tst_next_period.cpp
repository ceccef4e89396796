#include "MeasurementSheetFixture.h"
#include "PdfText.h"
#include "SqlFixture.h"
#include "TestMain.h"
#include "UserInput.h"
#include "files/MeasurementFile.h"
#include "measurement/MeasurementSheet.h"
#include "measurement/NextPeriod.h"
#include "platform/database/DataControl.h"
#include "platform/grid/DataGrid.h"
#include "platform/process/ProgramFolder.h"
#include "platform/report/ReportEngine.h"
#include "sheets/SheetPrinting.h"

#include <QLineEdit>
#include <QLocale>
#include <QPushButton>
#include <QRegularExpression>
#include <QScopeGuard>
#include <QTemporaryDir>
#include <QTest>

#include <cmath>
#include <cstdlib>

namespace tst_next_period {

using measurement::MeasurementSheet;
using measurement::SheetMode;
using platform::PromptAnswer;
namespace file = files::measurementFile;

namespace {

platform::db::Database openFile(const QString& path)
{
    platform::db::OpenError error;
    return platform::db::Database::open(path, {}, &error);
}

QString rows(const QString& path)
{
    const auto shown = [](const char* field) {
        return QStringLiteral("CASE WHEN %1 IS NULL THEN '-' ELSE printf('%g', %1) END")
            .arg(QLatin1String(field));
    };
    QStringList fields;
    for (const char* field : {"medidoq", "medq", "medv", "saldop", "medperc", "acumulq", "medidov"})
        fields << shown(field);
    QStringList all;
    for (int row = 1;; ++row) {
        const QVariant item =
            querySingle(path, QStringLiteral("SELECT item || ':' || %1 FROM med WHERE rowid = %2")
                                  .arg(fields.join(QStringLiteral(" || ',' || ")))
                                  .arg(row));
        if (!item.isValid())
            return all.join(' ');
        all.append(item.toString());
    }
}

// The contract of the roll-over through the windows: a title row and three services, their
// prices and quantities typed as a user types them, with fractions of a cent in their products.
struct Service {
    QString unit;
    QString price;
    QString contracted;
};
const QList<Service> services = {
    {QStringLiteral("-"), {}, {}},
    {QStringLiteral("m3"), QStringLiteral("22,15"), QStringLiteral("2500,125")},
    {QStringLiteral("m2"), QStringLiteral("87,37"), QStringLiteral("1234,567")},
    {QStringLiteral("kg"), QStringLiteral("3,1416"), QStringLiteral("9876,5")}};
// Within 1% of what the services are worth, so the totals ask nothing.
const QString contractValue = QStringLiteral("194269,9");

// What each of seven periods measures of the services, row by row: the quantity typed in the
// quantity sheet, the share in the percentage sheet; empty when the row is not measured. The
// seventh measures one service and is printed.
const QList<QStringList> measuredQuantities = {{"373,634", "100,5", "1234,25"},
                                               {"250,125", "", "987,125"},
                                               {"", "200,333", "1500"},
                                               {"411,7", "50,05", ""},
                                               {"100", "100", "100,001"},
                                               {"", "", "2000,5"},
                                               {"173,68", "", ""}};
const QList<QStringList> measuredShares = {{"13%", "8,25%", "12,5%"}, {"10,01%", "", "9,99%"},
                                           {"", "16,2%", "15%"},      {"16,47%", "4,05%", ""},
                                           {"4%", "8,1%", "1,01%"},   {"", "", "20,26%"},
                                           {"6,95%", "", ""}};

double typedNumber(const QString& text)
{
    return QLocale(QLocale::Portuguese, QLocale::Brazil).toDouble(text);
}

// One row as the test follows it: its price and contracted quantity, what was measured before
// this period and what this period measures.
struct Followed {
    double price = 0;
    double contracted = 0;
    double before = 0;
    double now = 0;
};

// The quantity a typed figure measures in the row.
double measuredBy(const QString& typed, SheetMode mode, double contracted)
{
    if (mode == SheetMode::Quantity)
        return typedNumber(typed);
    return contracted * (typedNumber(QString(typed).remove(u'%')) / 100);
}

// A quantity's value at a price, in cents, worked out here in whole numbers: the price in
// ten-thousandths times the quantity in ten-millionths, halves away from zero.
qint64 valueInCents(double price, double quantity)
{
    const qint64 product = std::llround(price * 1e4) * std::llround(quantity * 1e7);
    const qint64 cents = (std::abs(product) + 500000000) / 1000000000;
    return product < 0 ? -cents : cents;
}

// Every formula field of a row right after a roll-over, worked out here: what was measured
// before is valued at the price, to the cent, nothing is measured yet, and the rest is what the
// contract holds less what was measured.
QMap<QString, double> rolledFields(const Followed& row, double contract)
{
    const qint64 value = valueInCents(row.price, row.contracted);
    const qint64 measuredValue = valueInCents(row.price, row.before);
    const double openValue = double(value - measuredValue) / 100;
    return {{"prunit", row.price},
            {"qcontrato", row.contracted},
            {"vcontrato", double(value) / 100},
            {"medidoq", row.before},
            {"medidov", double(measuredValue) / 100},
            {"amedirq", row.contracted - row.before},
            {"amedirr", openValue},
            {"medq", 0},
            {"medperc", 0},
            {"medv", 0},
            {"acumulq", row.before},
            {"acumulv", double(measuredValue) / 100},
            {"saldop", row.contracted == 0 ? 0 : openValue / contract},
            {"saldoq", row.contracted - row.before},
            {"saldov", openValue}};
}

const QStringList moneyFields = {"vcontrato", "medidov", "amedirr", "medv", "acumulv", "saldov"};

// The fields of the file's rows that differ from what the rows should hold: money to the cent;
// every field of a service a number. A title row's empty fields count as 0: the percentage sheet
// leaves the balances of a row without a contracted quantity as it finds them.
QStringList rowFaults(const QString& path, const QList<Followed>& followed, double contract)
{
    QStringList faults;
    for (int row = 0; row < followed.size(); ++row) {
        const QMap<QString, double> expected = rolledFields(followed[row], contract);
        for (auto field = expected.begin(); field != expected.end(); ++field) {
            const QVariant stored = querySingle(
                path, QStringLiteral("SELECT %1 FROM med ORDER BY rowid LIMIT 1 OFFSET %2")
                          .arg(field.key())
                          .arg(row));
            const double tolerance = moneyFields.contains(field.key())
                                         ? 1e-9
                                         : 1e-9 * std::max(1.0, std::abs(field.value()));
            const bool title = followed[row].contracted == 0;
            if ((stored.isNull() && !title) ||
                std::abs(stored.toDouble() - field.value()) > tolerance)
                faults << QStringLiteral("row %1 %2: %3, not %4")
                              .arg(row)
                              .arg(field.key(), stored.isNull() ? "NULL" : stored.toString())
                              .arg(field.value(), 0, 'f', 6);
        }
    }
    return faults;
}

// What was measured before, and in all, valued at the prices line by line, in cents.
qint64 valuedBefore(const QList<Followed>& followed)
{
    qint64 value = 0;
    for (const Followed& row : followed)
        value += valueInCents(row.price, row.before);
    return value;
}
qint64 valuedInAll(const QList<Followed>& followed)
{
    qint64 value = 0;
    for (const Followed& row : followed)
        value += valueInCents(row.price, row.before + row.now);
    return value;
}

QString money(qint64 cents)
{
    return "R$ " +
           QLocale(QLocale::Portuguese, QLocale::Brazil).toString(double(cents) / 100, 'f', 2);
}

// The money totals of the Boletim's "Totais" line, in the order of its columns.
QStringList printedTotals(const QString& pdf)
{
    const QStringList lines = pdfText(pdf).split(u'\n');
    for (const QString& line : lines) {
        if (!line.trimmed().startsWith(QStringLiteral("Totais")))
            continue;
        QStringList totals;
        static const QRegularExpression amount(QStringLiteral("R\\$\\s*(-?[0-9.]+,[0-9]{2})"));
        for (const QRegularExpressionMatch& match : amount.globalMatch(line))
            totals << "R$ " + match.captured(1);
        return totals;
    }
    return {};
}

} // namespace

class NextPeriodTest : public QObject {
    Q_OBJECT

  private slots:
    void everyRowMovesToTheNextPeriod_data();
    void everyRowMovesToTheNextPeriod();
    void aRowRefusedLeavesEveryRowAsItWas();
    void sixRollOversKeepEveryFigureAndTheBoletimAdds_data();
    void sixRollOversKeepEveryFigureAndTheBoletimAdds();
};

void NextPeriodTest::everyRowMovesToTheNextPeriod_data()
{
    QTest::addColumn<SheetMode>("mode");
    QTest::addColumn<QString>("contractValue");
    QTest::addColumn<QString>("values");
    QTest::addColumn<QString>("rolled"); // medidoq,medq,medv,saldop,medperc,acumulq,medidov
    // Price 10, contract 100, 30 before, 20 now (a share of 0.2), 50 in all.
    const QString measured = "('1', 10, 100, 30, 20, 200, 0.5, 0.2, 50)";
    QTest::newRow("measured in all 50")
        << SheetMode::Quantity << "0" << measured << "1:50,0,0,0,0,50,500";
    // The share of the closed period would measure it again.
    QTest::newRow("percentage: the share starts from zero")
        << SheetMode::Percentage << "0" << measured << "1:50,0,0,0,0,50,500";
    // 500 of the contract's 1000 open, of a contract of 2000.
    QTest::newRow("open share of the contract value")
        << SheetMode::Quantity << "2000" << measured << "1:50,0,0,0.25,0,50,500";
    QTest::newRow("percentage, open share")
        << SheetMode::Percentage << "2000" << measured << "1:50,0,0,0.25,0,50,500";
    QTest::newRow("a title row too") << SheetMode::Quantity << "2000"
                                     << "('Etapa', NULL, NULL, 1, 2, 3, 4, 5, 6)"
                                     << "Etapa:6,0,0,0,0,6,0";
    QTest::newRow("empty total counts as nothing measured")
        << SheetMode::Quantity << "0"
        << "('2', 10, 100, 30, 20, 200, 0.5, 0.25, NULL)"
        << "2:0,0,0,0,0,0,0";
    QTest::newRow("two rows, each its own")
        << SheetMode::Percentage << "0"
        << "('1', 1, 0, 1, 1, 1, 1, 1, 10), ('2', 2, 0, 1, 1, 1, 1, 1, 20)"
        << "1:10,0,0,0,0,10,10 2:20,0,0,0,0,20,40";
    // A file written before, its values unrounded: the roll-over gives them cents (5 x 0,0114
    // is 0,057).
    QTest::newRow("a file written before takes cents")
        << SheetMode::Quantity << "0"
        << "('1', 0.0114, 7.5, 2.5, 2.5, 0.0285, 0, 0.3333, 5)"
        << "1:5,0,0,0,0,5,0.06";
    QTest::newRow("no rows") << SheetMode::Quantity << "0"
                             << ""
                             << "";
}

void NextPeriodTest::everyRowMovesToTheNextPeriod()
{
    QFETCH(SheetMode, mode);
    QFETCH(QString, contractValue);
    QFETCH(QString, values);
    QFETCH(QString, rolled);
    MeasurementSheetFixture fixture;
    QStringList statements{QStringLiteral("DELETE FROM med"),
                           QStringLiteral("UPDATE Dados SET TotalMedido = ") + contractValue};
    if (!values.isEmpty())
        statements.append(QStringLiteral("INSERT INTO med (item, prunit, qcontrato, medidoq, "
                                         "medq, medv, saldop, medperc, acumulq) VALUES ") +
                          values);
    const QString path = fixture.makeFile(QStringLiteral("Obra.mdb"), statements);
    QString why;
    QVERIFY2(measurement::rollOverToNextPeriod(openFile(path), mode, why), qPrintable(why));
    QCOMPARE(rows(path), rolled);
}

// All rows or none: the second row refused takes the first one's roll-over back.
void NextPeriodTest::aRowRefusedLeavesEveryRowAsItWas()
{
    MeasurementSheetFixture fixture;
    const QString path = fixture.makeFile(
        QStringLiteral("Obra.mdb"),
        {QStringLiteral("DELETE FROM med"),
         QStringLiteral("INSERT INTO med (item, medidoq, medq, medv, saldop, medperc, acumulq) "
                        "VALUES ('1', 30, 20, 200, 0.5, 0.2, 50), ('x', 1, 2, 3, 4, 5, 6)"),
         QStringLiteral("CREATE TRIGGER refuse BEFORE UPDATE ON med WHEN old.item = 'x' "
                        "BEGIN SELECT RAISE(ABORT, 'recusado'); END")});
    const QString before = rows(path);
    QString why;
    QVERIFY(!measurement::rollOverToNextPeriod(openFile(path), SheetMode::Quantity, why));
    QVERIFY2(why.contains(QStringLiteral("recusado")), qPrintable(why));
    QCOMPARE(rows(path), before);
}

void NextPeriodTest::sixRollOversKeepEveryFigureAndTheBoletimAdds_data()
{
    QTest::addColumn<SheetMode>("mode");
    QTest::newRow("quantity") << SheetMode::Quantity;
    QTest::newRow("percentage") << SheetMode::Percentage;
}

// A contract typed into a new file, measured period after period and rolled over six times
// with "Salvar como...(período seguinte)": right after each roll-over, before any typing, every
// row holds what its formulas make of it, the totals and the Boletim's previous and accumulated
// values agree; in the seventh period, one service measured, the Boletim prints what the rows
// add up to.
void NextPeriodTest::sixRollOversKeepEveryFigureAndTheBoletimAdds()
{
    QFETCH(SheetMode, mode);
    QTemporaryDir output;
    const QString pdf = output.filePath(QStringLiteral("boletim.pdf"));
    sheets::installPrintOutput({[&pdf](platform::report::ReportEngine& engine,
                                       const QString& dataFile, const QString& templatePath) {
                                    return engine.writePdf(dataFile, templatePath, pdf);
                                },
                                {}});
    const auto printingOff = qScopeGuard([] { sheets::installPrintOutput({}); });
    MeasurementSheetFixture fixture;
    MeasurementSheet* sheet = fixture.open(mode);
    QVERIFY(sheet);
    fixture.prompt().answer(PromptAnswer::Ok);
    fixture.prompt().answerFile(platform::programPath(QStringLiteral("Medições/Periodo1.mdb")));
    MeasurementSheetFixture::trigger(*sheet, QStringLiteral("nova"));
    QVERIFY(!sheet->filePath().isEmpty());
    sheet->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(sheet));
    retypeFocused(*sheet->findChild<QLineEdit*>(QStringLiteral("Text41(0)")), contractValue);
    QList<Followed> followed;
    for (const Service& service : services) {
        MeasurementSheetFixture::trigger(*sheet, QStringLiteral("inserir"));
        const int row = int(followed.size());
        QCOMPARE(sheet->items().recordCount(), row + 1);
        const std::pair<int, QString> typed[] = {{file::un, service.unit},
                                                 {file::prunit, service.price},
                                                 {file::qcontrato, service.contracted}};
        for (const auto& [column, text] : typed) {
            if (!text.isEmpty())
                MeasurementSheetFixture::typeIntoCell(sheet->grid(), file::homeSection(column), row,
                                                      column, text);
        }
        followed.append({typedNumber(service.price), typedNumber(service.contracted), 0, 0});
    }
    const double contract = typedNumber(contractValue);
    const QList<QStringList>& measured =
        mode == SheetMode::Quantity ? measuredQuantities : measuredShares;
    const int typedColumn = mode == SheetMode::Quantity ? file::medq : file::medperc;
    const auto typeMeasurements = [&](int period) {
        const QStringList& typed = measured.at(period - 1);
        for (int service = 0; service < typed.size(); ++service) {
            if (typed[service].isEmpty())
                continue;
            Followed& row = followed[service + 1];
            MeasurementSheetFixture::typeIntoCell(sheet->grid(), file::homeSection(typedColumn),
                                                  service + 1, typedColumn, typed[service]);
            row.now = measuredBy(typed[service], mode, row.contracted);
        }
    };
    // Valor contrato, Valor anterior, Valor medido, Valor acumulado, Saldo a medir.
    const auto printBoletim = [&] {
        fixture.prompt().clear();
        MeasurementSheetFixture::trigger(*sheet, QStringLiteral("mnua4"));
        return fixture.prompt().asked().isEmpty() ? printedTotals(pdf) : QStringList();
    };
    typeMeasurements(1);
    for (int period = 2; period <= int(measured.size()); ++period) {
        const QString path =
            platform::programPath(QStringLiteral("Medições/Periodo%1.mdb").arg(period));
        fixture.prompt().clear();
        fixture.prompt().answer(PromptAnswer::Ok);
        fixture.prompt().answerFile(path);
        MeasurementSheetFixture::trigger(*sheet, QStringLiteral("mnuseguinte"));
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        sheet = fixture.sheet(mode);
        QVERIFY(sheet);
        QCOMPARE(sheet->filePath(), path);
        for (Followed& row : followed) {
            row.before += row.now;
            row.now = 0;
        }
        const QStringList faults = rowFaults(path, followed, contract);
        QVERIFY2(faults.isEmpty(),
                 qPrintable(QStringLiteral("period %1\n").arg(period) + faults.join('\n')));
        // The sheet's totals agree with the rows.
        const qsizetype asked = fixture.prompt().asked().size();
        QTest::mouseClick(sheet->findChild<QPushButton*>(QStringLiteral("SSCommand5")),
                          Qt::LeftButton);
        QCOMPARE(fixture.prompt().asked().size(), asked);
        const auto footer = [&sheet](int column) {
            return sheet->grid().columnFooterText(column, file::homeSection(column));
        };
        const QString before = money(valuedBefore(followed));
        QCOMPARE(footer(file::medidov), before);
        QCOMPARE(footer(file::medv), money(0));
        QCOMPARE(footer(file::acumulv), before);
        if (period == int(measured.size())) {
            // Before any typing the Boletim adds up to the cent.
            const QStringList totals = printBoletim();
            QCOMPARE(totals.size(), 5);
            QCOMPARE(totals.mid(1, 3), (QStringList{before, money(0), before}));
        }
        typeMeasurements(period);
    }

    // Previous and measured add up to the accumulated value, each line to the cent.
    const QStringList totals = printBoletim();
    QCOMPARE(totals.size(), 5);
    const qint64 before = valuedBefore(followed);
    const qint64 inAll = valuedInAll(followed);
    QCOMPARE(totals.mid(1, 3), (QStringList{money(before), money(inAll - before), money(inAll)}));
}

} // namespace tst_next_period

SERVENTA_TEST_WIDGETS_MAIN(tst_next_period, NextPeriodTest)
#include "tst_next_period.moc"
