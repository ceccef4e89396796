#include "ActivityPrintingFixture.h"
#include "GridDriver.h"
#include "PdfText.h"
#include "SqlFixture.h"
#include "TestMain.h"
#include "files/ControlFile.h"
#include "measurement_control/ControlWindows.h"
#include "platform/database/DataControl.h"
#include "platform/grid/DataGrid.h"

#include <QAction>
#include <QDir>
#include <QFile>
#include <QHeaderView>
#include <QLocale>
#include <QRegularExpression>
#include <QTableView>
#include <QTest>

namespace tst_control_printing {

using platform::PromptAnswer;
using platform::grid::GridTheme;
namespace file = files::controlFile;

namespace {

// Eighteen periods in use, a title and one activity planned and realized at a price with cents;
// the quantities are typed into the sheet (enterQuantities()), which computes the totals.
const QStringList sampleRows = {
    "UPDATE Dados SET Obra = 'Ponte do Ribeirão', periodocrono = '18', duracrono = 'Semanas'",
    "INSERT INTO med (Item, \"Serviços\", um, Un, prunit) VALUES "
    "('1', 'OBRAS DE ARTE', NULL, '_', NULL), "
    "('1.1', 'Concreto armado', 'm3', 'P', 450.5), "
    "('1.1', 'Concreto armado', 'm3', 'R', 450.5)"};

constexpr double price = 450.5;
// Typed by period into the planned and the realized row.
const QMap<int, QString> plannedTyped = {{1, "10"}, {18, "8,5"}};
const QMap<int, QString> realizedTyped = {{1, "12,5"}};

// Six monthly periods and a whole price, which the file keeps as an integer.
const QStringList sixPeriodRows = {
    "UPDATE Dados SET Obra = 'Ponte do Ribeirão', periodocrono = '6', duracrono = 'Meses'",
    "INSERT INTO med (Item, \"Serviços\", um, Un, prunit) VALUES "
    "('1', 'OBRAS DE ARTE', NULL, '_', NULL), "
    "('1.1', 'Concreto armado', 'm3', 'P', 450), "
    "('1.1', 'Concreto armado', 'm3', 'R', 450)"};
const QMap<int, QString> sixPlannedTyped = {{2, "3"}, {6, "0,125"}};
const QMap<int, QString> sixRealizedTyped = {{5, "0,001"}};

const QLocale brazil(QLocale::Portuguese, QLocale::Brazil);

QString money(double value)
{
    return "R$ " + brazil.toString(value, 'f', 2);
}

// A quantity with the decimals it holds.
QString quantity(double value)
{
    return brazil.toString(value, 'f', QLocale::FloatingPointShortest);
}

// The words of the line of the page's table headings, from "P/R" on, in their order.
QList<PdfWord> periodHeadings(const QList<PdfWord>& words)
{
    const auto kind = std::find_if(words.begin(), words.end(),
                                   [](const PdfWord& word) { return word.text == "P/R"; });
    QList<PdfWord> headings;
    if (kind == words.end())
        return headings;
    for (auto word = kind + 1; word != words.end(); ++word) {
        if (qAbs(word->box.center().y() - kind->box.center().y()) < 1)
            headings.append(*word);
    }
    return headings;
}

// The text of the heading whose column holds the word: the numbers stand right, as their
// headings do, so the heading's right edge is the nearest to the word's.
QString headingAbove(const QList<PdfWord>& headings, const PdfWord& word)
{
    const auto nearest =
        std::min_element(headings.begin(), headings.end(), [&](const PdfWord& a, const PdfWord& b) {
            return qAbs(a.box.right() - word.box.right()) < qAbs(b.box.right() - word.box.right());
        });
    return nearest == headings.end() ? QString() : nearest->text;
}

// The heading of the period that shows a typed quantity in the row of the kind: the rightmost
// of the row's words that show it, as "Quant.Total" may show the same figure further left.
QString headingOver(const QList<PdfWord>& words, const QList<PdfWord>& headings,
                    const QString& shown, const QString& kind)
{
    const PdfWord* rightmost = nullptr;
    for (const PdfWord& word : words) {
        const bool inRow = std::any_of(words.begin(), words.end(), [&](const PdfWord& w) {
            return w.text == kind && qAbs(w.box.center().y() - word.box.center().y()) < 1;
        });
        if (word.text == shown && inRow &&
            (!rightmost || word.box.right() > rightmost->box.right()))
            rightmost = &word;
    }
    return rightmost ? headingAbove(headings, *rightmost) : QString();
}

} // namespace

// The control sheet's special-paper report, draft print and quick export, driven offscreen.
class ControlPrintingTest : public QObject, public ActivityPrintingFixture {
    Q_OBJECT

  public:
    ControlPrintingTest()
        : ActivityPrintingFixture({measurement_control::registerControlWindows,
                                   QStringLiteral("medic"), QStringLiteral("sistema/medic.kvt"),
                                   QStringLiteral("ControleMedições/c.mdb")})
    {
    }

  private:
    // Types the sample's quantities into the rows grid, cell by cell, as a user does; the sheet
    // writes and recomputes each row as the cursor leaves it.
    void enterQuantities(const QMap<int, QString>& planned = plannedTyped,
                         const QMap<int, QString>& realized = realizedTyped)
    {
        platform::grid::DataGrid& grid = sheet->grid();
        for (const auto& [row, typed] : {std::pair{1, planned}, std::pair{2, realized}}) {
            for (auto period = typed.begin(); period != typed.end(); ++period)
                GridDriver::typeIntoCell(grid, period.key(), row,
                                         files::controlFile::quantityColumn(period.key()),
                                         period.value());
        }
        GridDriver::clickCell(grid, 0, 0, files::controlFile::item);
    }

  private slots:
    void init()
    {
        QVERIFY(showSheet());
        catchOutputs();
    }
    void cleanup()
    {
        releaseOutputs();
        QCOMPARE(closeSheet(), 0);
    }

    // Each activity row prints its quantity under "Quant.Total" and its money under "Valor
    // Total"; the planned and the realized money are totalled apart.
    void specialPaperReportHasEighteenPeriods()
    {
        const QString path = bindFile(sampleRows);
        QVERIFY(!path.isEmpty());
        enterQuantities();
        QCOMPARE(querySingle(path, "SELECT count(*) FROM med WHERE Un IN ('P', 'R') AND "
                                   "QuantTotal > 0")
                     .toInt(),
                 2);
        click("mnu18");
        QVERIFY(fixture->prompt().asked().isEmpty());
        const QString text = pdfText(pdf);
        for (const char* shown : {"Ponte do Ribeirão", "1 OBRAS DE ARTE", "Concreto armado",
                                  "R$ 450,50", "Página 1 de 1"})
            QVERIFY2(text.contains(QString::fromUtf8(shown)), shown);
        const QString headings = text.section("P/R", 1, 1).section('\n', 0, 0);
        QCOMPARE(headings.simplified(), QStringLiteral("1 2 3 4 5 6 7 8 9 10 11 12 13 14 15 16 17 "
                                                       "18"));
        // 10 + 8,5 planned and 12,5 realized, at R$ 450,50.
        const double planned = 10 + 8.5;
        const double realized = 12.5;
        const QStringList lines = text.split('\n');
        const auto lineOf = [&lines](const QString& kind) {
            for (const QString& line : lines) {
                const QStringList cells = line.simplified().split(' ');
                if (line.contains("Concreto armado") && cells.contains(kind))
                    return line.simplified();
            }
            return QString();
        };
        QVERIFY2(lineOf("P").contains(quantity(planned) + " " + money(price * planned) + " P"),
                 qPrintable(lineOf("P")));
        QVERIFY2(lineOf("R").contains(quantity(realized) + " " + money(price * realized) + " R"),
                 qPrintable(lineOf("R")));
        QVERIFY2(lineOf("P").endsWith("10 8,5"), qPrintable(lineOf("P")));
        const auto totalOf = [&text](const QString& label) {
            return text.section(label, 1, 1).section('\n', 0, 0).simplified();
        };
        QCOMPARE(totalOf("Total previsto"), money(price * planned));
        QCOMPARE(totalOf("Total realizado"), money(price * realized));
        QVERIFY(!text.contains("Totais"));
    }

    // Prices whose values fall on half cents: each period's value is kept to the cent, "Valor
    // Total" is the sum of the row's values, and each total is the sum of the lines printed
    // above it.
    void specialPaperTotalsAddThePrintedLines()
    {
        const QString path =
            bindFile({"UPDATE Dados SET periodocrono = '18', duracrono = 'Semanas'",
                      "INSERT INTO med (Item, \"Serviços\", um, Un, prunit) VALUES "
                      "('1', 'OBRAS', NULL, '_', NULL), ('1.1', 'Aço', 'kg', 'P', 0.0114), "
                      "('1.1', 'Aço', 'kg', 'R', 0.0114), ('1.2', 'Forma', 'm2', 'P', 0.285), "
                      "('1.2', 'Forma', 'm2', 'R', 0.285), ('1.3', 'Concreto', 'm3', 'P', 12.345), "
                      "('1.3', 'Concreto', 'm3', 'R', 12.345)"});
        QVERIFY(!path.isEmpty());
        // Row of the grid, period, quantity typed.
        const QList<std::tuple<int, int, QString>> typed = {
            {1, 1, "2,5"}, {1, 2, "2,5"}, {2, 1, "2,5"},   {3, 1, "1"},   {3, 2, "1"},
            {4, 1, "1"},   {5, 1, "3,3"}, {5, 2, "0,125"}, {6, 1, "2,75"}};
        platform::grid::DataGrid& grid = sheet->grid();
        for (const auto& [row, period, text] : typed)
            GridDriver::typeIntoCell(grid, period, row, files::controlFile::quantityColumn(period),
                                     text);
        GridDriver::clickCell(grid, 0, 0, files::controlFile::item);
        click("mnu18");
        QVERIFY(fixture->prompt().asked().isEmpty());
        // By hand: 0,0285 + 0,0285; 0,285 + 0,285; 40,7385 + 1,543125 planned; 0,0285; 0,285;
        // 33,94875 realized, each to the cent.
        const QMap<QString, QString> lineTotals = {
            {"Aço P", "R$ 0,06"}, {"Forma P", "R$ 0,58"}, {"Concreto P", "R$ 42,28"},
            {"Aço R", "R$ 0,03"}, {"Forma R", "R$ 0,29"}, {"Concreto R", "R$ 33,95"}};
        static const QRegularExpression amount(QStringLiteral("R\\$ -?[0-9.]+,[0-9]{2}"));
        const auto centsOf = [](const QString& printed) {
            return QString(printed)
                .remove(QStringLiteral("R$ "))
                .remove(u'.')
                .remove(u',')
                .toLongLong();
        };
        QMap<QString, qint64> added;
        QMap<QString, QString> totals;
        for (const QString& line : pdfText(pdf).split(u'\n')) {
            QStringList amounts;
            for (const QRegularExpressionMatch& match : amount.globalMatch(line))
                amounts << match.captured(0);
            const QStringList words = line.simplified().split(u' ');
            for (const QString& label :
                 {QStringLiteral("Total previsto"), QStringLiteral("Total realizado")}) {
                if (line.contains(label) && amounts.size() == 1)
                    totals.insert(label, amounts.first());
            }
            for (auto expected = lineTotals.begin(); expected != lineTotals.end(); ++expected) {
                const QStringList named = expected.key().split(u' ');
                if (!words.contains(named[0]) || !words.contains(named[1]))
                    continue;
                QCOMPARE(amounts.size(), 2); // the price, then the row's total
                QCOMPARE(amounts[1], expected.value());
                added[named[1]] += centsOf(amounts[1]);
            }
        }
        QCOMPARE(added.value("P"), 4292);
        QCOMPARE(added.value("R"), 3427);
        QCOMPARE(centsOf(totals.value("Total previsto")), added.value("P"));
        QCOMPARE(centsOf(totals.value("Total realizado")), added.value("R"));
    }

    // A control of six periods prints their six headings, each period's quantity under its own,
    // with every decimal it holds, and the whole price with its cents.
    void specialPaperReportHasTheFilesPeriods()
    {
        const QString path = bindFile(sixPeriodRows);
        QVERIFY(!path.isEmpty());
        QCOMPARE(querySingle(path, "SELECT typeof(prunit) FROM med WHERE Un = 'P'").toString(),
                 QStringLiteral("integer"));
        enterQuantities(sixPlannedTyped, sixRealizedTyped);
        click("mnu18");
        QVERIFY(fixture->prompt().asked().isEmpty());
        const QList<PdfWord> words = pdfWords(pdf);
        const QList<PdfWord> headings = periodHeadings(words);
        QStringList headingTexts;
        for (const PdfWord& heading : headings)
            headingTexts << heading.text;
        QCOMPARE(headingTexts, QStringList({"1", "2", "3", "4", "5", "6"}));
        const auto placed = [&](const QString& shown, const QString& kind) {
            return headingOver(words, headings, shown, kind);
        };
        QCOMPARE(placed(quantity(3), "P"), QStringLiteral("2"));
        QCOMPARE(placed(quantity(0.125), "P"), QStringLiteral("6"));
        QCOMPARE(placed(quantity(0.001), "R"), QStringLiteral("5"));
        const QString text = pdfText(pdf);
        const double wholePrice = 450;
        QVERIFY2(text.simplified().contains(money(wholePrice) + " " + quantity(3.125) + " " +
                                            money(wholePrice * 3.125)),
                 qPrintable(text));
        QCOMPARE(text.section("Total previsto", 1, 1).section('\n', 0, 0).simplified(),
                 money(wholePrice * 3.125));
        QCOMPARE(text.section("Total realizado", 1, 1).section('\n', 0, 0).simplified(),
                 money(wholePrice * 0.001));
    }

    // Every one of the eighteen periods prints its own quantity under its own heading: the
    // planned row takes a figure of its own in each, 1,5 more than the period's number.
    void specialPaperReportPlacesEveryPeriodUnderItsHeading()
    {
        QVERIFY(!bindFile(sampleRows).isEmpty());
        QMap<int, QString> planned;
        for (int period = 1; period <= 18; ++period)
            planned.insert(period, brazil.toString(period + 1.5, 'f', 1));
        enterQuantities(planned, {});
        click("mnu18");
        QVERIFY(fixture->prompt().asked().isEmpty());
        const QList<PdfWord> words = pdfWords(pdf);
        const QList<PdfWord> headings = periodHeadings(words);
        QCOMPARE(headings.size(), 18);
        for (int period = 1; period <= 18; ++period)
            QCOMPARE(headingOver(words, headings, planned.value(period), "P"),
                     QString::number(period));
    }

    // The headings are the periods the sheet lays out: the header's count, or all eighteen
    // while the count or the unit is not chosen.
    void specialPaperHeadingsFollowTheCount_data()
    {
        QTest::addColumn<QString>("count");
        QTest::addColumn<QString>("unit");
        QTest::addColumn<int>("periods");
        QTest::newRow("four months") << "4"
                                     << "Meses" << 4;
        QTest::newRow("count not chosen") << "Período..."
                                          << "Meses" << 18;
        QTest::newRow("unit not chosen") << "4"
                                         << "Duração..." << 18;
    }
    void specialPaperHeadingsFollowTheCount()
    {
        QFETCH(QString, count);
        QFETCH(QString, unit);
        QFETCH(int, periods);
        QVERIFY(!bindFile({QStringLiteral("UPDATE Dados SET periodocrono = '%1', duracrono = '%2'")
                               .arg(count, unit)})
                     .isEmpty());
        click("mnu18");
        QVERIFY(fixture->prompt().asked().isEmpty());
        QStringList expected;
        for (int period = 1; period <= periods; ++period)
            expected << QString::number(period);
        QStringList shown;
        for (const PdfWord& heading : periodHeadings(pdfWords(pdf)))
            shown << heading.text;
        QCOMPARE(shown, expected);
    }

    void aMissingTemplateGivesTheEnginesText()
    {
        QVERIFY(!bindFile(sampleRows).isEmpty());
        QVERIFY(QFile::remove(fixture->folder().path("PlanilhasServenta/medic18.rpt")));
        fixture->prompt().answer(PromptAnswer::Ok);
        click("mnu18");
        QCOMPARE(fixture->prompt().asked().size(), 1);
        QVERIFY(fixture->prompt().last().text.contains("medic18.rpt"));
        QVERIFY(!QFile::exists(pdf));
    }

    // Only the description section, A to G, and the export can be made again at once, into a
    // new workbook beside the first.
    void exportTakesTheDescription()
    {
        QVERIFY(!bindFile(sampleRows).isEmpty());
        const QDir exports(
            QDir(qEnvironmentVariable("XDG_DATA_HOME")).filePath("Quintara/Serventa2/Exportações"));
        const QStringList written = {exports.filePath("c.xlsx"), exports.filePath("c (2).xlsx")};
        for (int repeat = 1; repeat <= 2; ++repeat) {
            fixture->prompt().answer(PromptAnswer::Ok);
            click("mnuexcel");
            QCOMPARE(fixture->prompt().asked().size(), repeat);
            QCOMPARE(fixture->prompt().last().text,
                     "A planilha foi gravada em:\n" + written[repeat - 1]);
            QCOMPARE(opened, written.mid(0, repeat));
            QVERIFY(sheet->item("mnuexcel").isEnabled());
        }
        QString error;
        const auto table = firstExport(error);
        QVERIFY2(table, qPrintable(error));
        QCOMPARE(table->fields, QStringList({"Item", "Serviços", "Un", "$ Unit", "Quant.Total",
                                             "Valor Total", "P/R"}));
        QCOMPARE(table->recordCount(), 3);
        QCOMPARE(table->record(1).value(3), QVariant(450.5));
    }

    void exportTakesNumbersAsTheirFieldsHoldThem_data()
    {
        QTest::addColumn<QStringList>("typed"); // into the planned row's periods from the first
        QTest::addColumn<double>("quantity");
        QTest::addColumn<double>("value");
        // 2,5 + 2,499 sums to 4.9990000000000006 in binary; the price is 450,5, the values
        // 1126,25 and 1125,7995, to the cent 1125,80.
        QTest::newRow("a sum's binary noise") << QStringList{"2,5", "2,499"} << 4.999 << 2252.05;
        QTest::newRow("tenths that make no tenth") << QStringList{"0,1", "0,2"} << 0.3 << 135.15;
        // 556,14225 to the cent.
        QTest::newRow("a fourth decimal's half") << QStringList{"1,2345"} << 1.235 << 556.14;
        QTest::newRow("whole quantities") << QStringList{"3", "4"} << 7.0 << 3153.5;
    }

    // "Quant.Total" goes out to the three decimals of a quantity and "Valor Total" to the cent,
    // the sum of the row's values.
    void exportTakesNumbersAsTheirFieldsHoldThem()
    {
        QFETCH(QStringList, typed);
        QFETCH(double, quantity);
        QFETCH(double, value);
        QVERIFY(!bindFile(sampleRows).isEmpty());
        QMap<int, QString> planned;
        for (int period = 1; period <= typed.size(); ++period)
            planned.insert(period, typed[period - 1]);
        enterQuantities(planned, {});
        fixture->prompt().answer(PromptAnswer::Ok);
        click("mnuexcel");
        QString error;
        const auto table = firstExport(error);
        QVERIFY2(table, qPrintable(error));
        QCOMPARE(table->fields.mid(3, 3), QStringList({"$ Unit", "Quant.Total", "Valor Total"}));
        QCOMPARE(table->record(1).mid(3, 3), (QVariantList{price, quantity, value}));
    }

    // Quantities print grouped as the money beside them does.
    void draftPrintShowsTheGridsFormats()
    {
        QVERIFY(!bindFile(sampleRows).isEmpty());
        platform::grid::DataGrid& grid = sheet->grid();
        GridDriver::typeIntoCell(grid, 1, 1, files::controlFile::quantityColumn(1), "1181,71");
        GridDriver::clickCell(grid, 0, 0, files::controlFile::item);
        const QString target = output.filePath("rascunho.pdf");
        fixture->prompt().answerPrinter(target);
        click("mnurascunho");
        QCOMPARE(fixture->prompt().asked().size(), 1);
        // Qt's dialog proposes "c.pdf" for a print to a file, after the sheet's file c.mdb.
        QCOMPARE(fixture->prompt().last().proposed, QStringLiteral("c"));
        const QString text = pdfText(target);
        QCOMPARE(text.count("1.181,71"), 2); // period 1 and the total
        QVERIFY(!text.contains("1181,71"));
        QVERIFY(text.contains("450,50"));
    }

    // Six- and seven-figure money typed with its cents prints whole in every column it shows
    // in, the value column of period 1 too, which the user has dragged narrower than the seven
    // figures.
    void draftPrintShowsWholeNumbers()
    {
        QVERIFY(newFileWithActivities(fixture->folder().path("ControleMedições/Obra.mdb"), "6", 2));
        platform::grid::DataGrid& grid = sheet->grid();
        const QStringList prices = {"246913,58", "1598761,92", "1012345,66"};
        for (int row = 0; row < prices.size(); ++row) {
            GridDriver::typeIntoCell(grid, 0, row, file::unitPrice, prices[row]);
            GridDriver::typeIntoCell(grid, 1, row, file::quantityColumn(1), "1");
        }
        GridDriver::clickCell(grid, 0, 0, file::item);
        const QStringList figures = {"246.913,58", "1.598.761,92", "1.012.345,66"};
        QTableView* period = GridDriver::sectionTable(grid, 1);
        period->horizontalHeader()->resizeSection(file::valueColumn(1), 60);
        const int cellRoom = period->columnWidth(file::valueColumn(1)) - 2 * 3;
        QVERIFY(QFontMetrics(period->font()).horizontalAdvance(figures[1]) > cellRoom);

        const QString target = output.filePath("rascunho.pdf");
        fixture->prompt().clear();
        fixture->prompt().answerPrinter(target);
        click("mnurascunho");
        QCOMPARE(fixture->prompt().asked().size(), 1);
        const QString text = pdfText(target);
        // The price, the row's value total and its value in period 1.
        for (const QString& figure : figures)
            QVERIFY2(text.count(figure) == 3, qPrintable(figure + " in:\n" + text));
        // A figure cut at its cell's edge lies partly under the clip, over its neighbour's text.
        const QList<PdfWord> words = pdfWords(target);
        QStringList overlaps;
        for (const PdfWord& word : words) {
            if (!figures.contains(word.text))
                continue;
            for (const PdfWord& other : words)
                if (&other != &word && other.page == word.page && other.box.intersects(word.box))
                    overlaps << word.text + " over " + other.text;
        }
        QVERIFY2(overlaps.isEmpty(), qPrintable(overlaps.join('\n')));
    }

    void draftPrintGivesBackTheColours_data()
    {
        QTest::addColumn<QString>("printTo"); // under the output folder; empty: cancelled
        QTest::addColumn<bool>("failed");
        QTest::newRow("printed") << "rascunho.pdf" << false;
        QTest::newRow("printer error") << "sem pasta/rascunho.pdf" << true;
        QTest::newRow("cancelled") << "" << false;
    }
    void draftPrintGivesBackTheColours()
    {
        QFETCH(QString, printTo);
        QFETCH(bool, failed);
        QVERIFY(!bindFile(sampleRows).isEmpty());
        platform::grid::DataGrid& grid = sheet->grid();
        const GridTheme before = grid.theme();
        const QString target = printTo.isEmpty() ? QString() : output.filePath(printTo);
        fixture->prompt().answerPrinter(target);
        if (failed)
            fixture->prompt().answer(PromptAnswer::Ok);
        click("mnurascunho");
        QCOMPARE(fixture->prompt().asked().size(), 1 + int(failed));
        if (failed)
            QCOMPARE(fixture->prompt().last().text,
                     QStringLiteral("A planilha não pôde ser impressa."));
        QCOMPARE(!printTo.isEmpty() && !failed, QFile::exists(target));
        if (QFile::exists(target))
            QVERIFY(pdfText(target).contains("Concreto armado"));
        const GridTheme after = grid.theme();
        QCOMPARE(after.headBackColor, before.headBackColor);
        QCOMPARE(after.headForeColor, before.headForeColor);
        QCOMPARE(after.captionBackColor, before.captionBackColor);
        QCOMPARE(after.captionForeColor, before.captionForeColor);
        QCOMPARE(after.footerBackColor, before.footerBackColor);
        QCOMPARE(after.footerForeColor, before.footerForeColor);
    }
};

} // namespace tst_control_printing

SERVENTA_TEST_WIDGETS_MAIN(tst_control_printing, ControlPrintingTest)
#include "tst_control_printing.moc"
