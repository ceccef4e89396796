/*
 * Checks the programming sheet's rules as plain functions with no window: RowRecompute on a
 * RowValues row built from the file's item fields, layoutFor on given window sizes, and the tips
 * table. Before any test the default locale is set to Brazilian Portuguese, so decimal commas and
 * dot grouping in the inputs are read as the sheet would read them. Each recompute test fills a
 * list as long as the file's column count, places values at the file's column indices, wraps it in
 * a RowValues and then reads the results back by field name.
 */
#include "TestMain.h"
#include "files/ProgrammingFile.h"
#include "platform/database/RowValues.h"
#include "programming/ProgrammingRules.h"
#include "programming/RowRecompute.h"

#include <QLocale>
#include <QTest>

namespace tst_programming_rules {

using platform::db::RowValues;
namespace file = files::programmingFile;

// The programming sheet's rules without a window: the recompute before a row is written, the
// layout on resize and the tips.
class ProgrammingRulesTest : public QObject {
    Q_OBJECT

  private slots:
    void initTestCase() { QLocale::setDefault(QLocale(QLocale::Portuguese, QLocale::Brazil)); }

    void recomputeBeforeWrite_data()
    {
        QTest::addColumn<QVariantList>("days"); // the first days of week 1, the rest empty
        QTest::addColumn<QVariant>("total");
        QTest::addColumn<QString>("kind");
        QTest::addColumn<double>("sum");
        QTest::addColumn<QVariant>("totalAfter");
        QTest::addColumn<QString>("kindAfter");
        const QVariant none;
        // 2 + 1,5 = 3,5; the "x" mark counts nothing, and a numeric total is kept.
        QTest::newRow("quantity, mark and decimal comma")
            << QVariantList{"2", "x", "1,5"} << QVariant("12") << "P" << 3.5 << QVariant("12")
            << "P";
        // An empty total becomes 0 and the sum is 0.
        QTest::newRow("every day empty")
            << QVariantList{} << none << "R" << 0.0 << QVariant(0) << "R";
        // A total that is not a number is left as it is, so the file's write refuses it.
        QTest::newRow("total no number stays for the file to refuse")
            << QVariantList{"."} << QVariant("abc") << "_" << 0.0 << QVariant("abc") << "_";
        // A total of blanks only counts as empty and becomes 0.
        QTest::newRow("total of blanks")
            << QVariantList{} << QVariant("  ") << "P" << 0.0 << QVariant(0) << "P";
        // "1.234,5" reads as 1234,5, " 2 " as 2 once trimmed, the stored 3.25 as itself, and "abc"
        // adds nothing: 1234,5 + 2 + 3,25 = 1239,75.
        QTest::newRow("grouped, padded and stored numbers")
            << QVariantList{"1.234,5", " 2 ", 3.25, "abc"} << QVariant(7.5) << "T" << 1239.75
            << QVariant(7.5) << "T";
        // A lone "p" or "r" is upper-cased; a leading blank or a second letter leaves the kind
        // untouched.
        QTest::newRow("lower-case planned")
            << QVariantList{} << QVariant(1) << "p" << 0.0 << QVariant(1) << "P";
        QTest::newRow("lower-case realized")
            << QVariantList{} << QVariant(1) << "r" << 0.0 << QVariant(1) << "R";
        QTest::newRow("blank before p")
            << QVariantList{} << QVariant(1) << " p" << 0.0 << QVariant(1) << " p";
        QTest::newRow("two letters")
            << QVariantList{} << QVariant(1) << "pr" << 0.0 << QVariant(1) << "pr";
    }
    void recomputeBeforeWrite()
    {
        QFETCH(QVariantList, days);
        QFETCH(QVariant, total);
        QFETCH(QString, kind);
        QFETCH(double, sum);
        QFETCH(QVariant, totalAfter);
        QFETCH(QString, kindAfter);
        QVariantList values(file::columnCount);
        for (int day = 0; day < days.size(); ++day)
            values[file::firstDay + day] = days[day];
        values[file::serviceTotal] = total;
        values[file::kind] = kind;
        // The day sum starts at 99, so a sum of 0 afterwards shows it was recomputed and not kept.
        values[file::daySum] = QStringLiteral("99");
        RowValues row(file::itemFields(), values);

        programming::RowRecompute(row);

        QCOMPARE(row.value("QuantTotal").toDouble(), sum);
        // Compared as text, so a 0 that comes back as a number matches the expected QVariant(0)
        // whatever its type.
        QCOMPARE(row.value("totss").toString(), totalAfter.toString());
        QCOMPARE(row.value("Un").toString(), kindAfter);
        // The day cells themselves are never rewritten, marks included.
        for (int day = 0; day < days.size(); ++day)
            QCOMPARE(row.values().at(file::firstDay + day), days[day]); // marks stay
    }

    // Each day of both weeks counts in the day total, the last one of each week included: a
    // figure alone in that day, then every day holding its own figure at once.
    void dayTotalCountsEveryDayOfBothWeeks_data()
    {
        QTest::addColumn<int>("onlyDay"); // -1: every day
        QTest::addColumn<double>("sum");
        // One row per day column, carrying its 1-based position as both the figure and the
        // expected sum; firstDay + 8, for example, is named "day 2 of week 2" and expects 9.
        for (int day = file::firstDay; day <= file::lastDay; ++day)
            QTest::addRow("day %d of week %d", (day - file::firstDay) % 7 + 1,
                          (day - file::firstDay) / 7 + 1)
                << day << double(day - file::firstDay + 1);
        // 1 + 2 + ... + 14
        QTest::newRow("every day") << -1 << 105.0;
    }
    void dayTotalCountsEveryDayOfBothWeeks()
    {
        QFETCH(int, onlyDay);
        QFETCH(double, sum);
        QVariantList values(file::columnCount);
        // Every day gets its position as text, or only the chosen day does.
        for (int day = file::firstDay; day <= file::lastDay; ++day)
            if (onlyDay < 0 || day == onlyDay)
                values[day] = QString::number(day - file::firstDay + 1);
        values[file::kind] = QStringLiteral("P");
        RowValues row(file::itemFields(), values);

        programming::RowRecompute(row);

        QCOMPARE(row.value("QuantTotal").toDouble(), sum);
    }

    void layoutOnResize_data()
    {
        QTest::addColumn<bool>("maximised");
        QTest::addColumn<bool>("notesShown");
        QTest::addColumn<int>("width");
        QTest::addColumn<int>("dayWidth");
        QTest::addColumn<int>("entryWidth");
        QTest::addColumn<int>("optionsLeft");
        QTest::addColumn<int>("optionsWidth");
        QTest::addColumn<int>("tipsWidth");
        // From width 20000 the grid takes 19650; the entry width, the options' left and width and
        // the tips width change with the maximised state and the notes.
        QTest::newRow("normal, notes shown")
            << false << true << 20000 << 500 << 19650 - 3700 << 60 + 10560 << 19650 - 10560 << 4335;
        QTest::newRow("normal, notes hidden")
            << false << false << 20000 << 620 << 15950 << 10620 << 9090 << 4335;
        QTest::newRow("maximised, notes shown")
            << true << true << 20000 << 570 << 19650 - 4600 << 60 + 10720 << 19650 - 10730 << 5635;
        QTest::newRow("maximised, notes hidden")
            << true << false << 20000 << 650 << 15050 << 10780 << 8920 << 5635;
        // At width 12000 the options keep their left of 10780 and shrink to 920.
        QTest::newRow("narrow, maximised")
            << true << true << 12000 << 570 << 7050 << 10780 << 920 << 5635;
    }
    void layoutOnResize()
    {
        QFETCH(bool, maximised);
        QFETCH(bool, notesShown);
        QFETCH(int, width);
        QFETCH(int, dayWidth);
        QFETCH(int, entryWidth);
        QFETCH(int, optionsLeft);
        QFETCH(int, optionsWidth);
        QFETCH(int, tipsWidth);
        const programming::ProgrammingLayout layout =
            programming::layoutFor({width, 9840, maximised, notesShown, 60, 1600});
        // The optional widths read -1 when layoutFor leaves them unset, which no row expects.
        QCOMPARE(layout.dayWidth.value_or(-1), dayWidth);
        QCOMPARE(layout.gridWidth.value_or(-1), width - 350);
        // 9840 - 4500 = 5340, the grid height used in the tops below.
        QCOMPARE(layout.gridHeight, 9840 - 4500);
        QCOMPARE(layout.headerWidth.value_or(-1), width - 400);
        QCOMPARE(layout.tipsWidth, tipsWidth);
        QCOMPARE(layout.notes.left, 60);
        // Notes sit 65 below the grid: 1600 + 5340 + 65 = 7005.
        QCOMPARE(layout.notes.top, 1600 + 5340 + 65);
        QCOMPARE(layout.notes.width.value_or(-1), width - 350);
        QCOMPARE(layout.entry.left, 60);
        // The entry row sits another 495 + 65 lower: 7005 + 560 = 7565.
        QCOMPARE(layout.entry.top, 1600 + 5340 + 65 + 495 + 65);
        QCOMPARE(layout.entry.width.value_or(-1), entryWidth);
        QCOMPARE(layout.options.top, layout.entry.top);
        QCOMPARE(layout.options.left, optionsLeft);
        QCOMPARE(layout.options.width.value_or(-1), optionsWidth);
    }

    void tipsRunToTheEndText()
    {
        const QMap<int, QString>& tips = programming::tips();
        // The table has exactly tipsReset entries, the last being the end text.
        QCOMPARE(tips.size(), programming::tipsReset);
        QCOMPARE(tips.value(programming::tipsReset),
                 QStringLiteral(" Final das dicas. Reiniciando..."));
        // The numbered tips 1 to 18 are stored under keys 2 to 19, one above their number.
        for (int number = 1; number <= 18; ++number)
            QVERIFY2(tips.value(number + 1).startsWith(QStringLiteral(" %1. ").arg(number)),
                     qPrintable(tips.value(number + 1)));
    }
};

} // namespace tst_programming_rules

SERVENTA_TEST_GUILESS_MAIN(tst_programming_rules, ProgrammingRulesTest)
#include "tst_programming_rules.moc"
