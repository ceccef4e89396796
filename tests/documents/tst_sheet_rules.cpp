/*
 * Checks the documents sheet's pure rules with no windows: the slack in days between two dates,
 * when a date cell counts as emptied, the changes made to a line on save, the search field list,
 * the date codes and the sheet shape built from setup options. Today is fixed at 2024-03-15 and
 * the default locale is Brazilian Portuguese, so the results do not depend on the machine. Helpers
 * build a Docs row with only some fields set, column flags from a list of indexes, setup options
 * whose group flags follow the chosen columns, and the list of visible columns in a section. Each
 * table row is traced against the function under test.
 */
#include "TestMain.h"
#include "documents/SheetRowRules.h"
#include "documents/SheetSetupRules.h"
#include "files/DocumentDatabase.h"
#include "platform/database/RowValues.h"

#include <QTest>

namespace tst_sheet_rules {

using documents::SectionShape;
using documents::SetupOptions;
using documents::SheetShape;

namespace {

// Fixed so that inDays and the slack expectations do not move with the real date.
const QDate today(2024, 3, 15);
namespace file = files::documentDatabase;

// Returns ISO text, not a QDate, the way a stored cell holds it; inDays(10) gives "2024-03-25".
QVariant inDays(int days)
{
    return today.addDays(days).toString(Qt::ISODate);
}

// A line of Docs with the given fields set, every other one empty.
platform::db::RowValues line(const QVariantMap& set)
{
    // Values follow documentFields order, and fields missing from the map stay null QVariants.
    QVariantList values;
    for (const QString& field : file::documentFields())
        values.append(set.value(field));
    return platform::db::RowValues(file::documentFields(), values);
}

QList<bool> columnsChosen(const QList<int>& chosen)
{
    // One flag per sheet column, true only at the given indexes.
    QList<bool> columns(documents::columnCount, false);
    for (const int column : chosen)
        columns[column] = true;
    return columns;
}

SetupOptions optionsWith(const QList<int>& chosen, bool oneSection = false)
{
    SetupOptions options;
    options.headerChoice = QStringLiteral("Toda Empresa");
    options.columns = columnsChosen(chosen);
    // Each of the five groups is flagged when at least one chosen column lies in it by
    // sectionOfColumn, so with nothing chosen all flags are false.
    for (const int group : {0, 1, 2, 3, 4}) {
        bool any = false;
        for (const int column : chosen)
            any = any || documents::sectionOfColumn(column) == group;
        options.groupFlags.append(any);
    }
    // Four empty spare captions; tests that need them overwrite the list.
    options.spareTexts = QStringList(4, QString());
    options.oneSection = oneSection;
    return options;
}

QList<int> shownIn(const SheetShape& shape, int section)
{
    QList<int> columns;
    // Columns come out in increasing index order, so expectations are written sorted.
    for (int column = 0; column < documents::columnCount; ++column) {
        if (shape.visible.at(section).at(column))
            columns.append(column);
    }
    return columns;
}

} // namespace

// The documents sheet's rules over a line and its setup from the display options, with today
// fixed.
class SheetRulesTest : public QObject {
    Q_OBJECT

  private slots:
    // Date text such as "05/03/2024" is read in the Brazilian day/month order.
    void initTestCase() { QLocale::setDefault(QLocale(QLocale::Portuguese, QLocale::Brazil)); }

    void slack_data()
    {
        QTest::addColumn<QVariant>("need");
        QTest::addColumn<QVariant>("delivery");
        // An expected value that is null means slackDays must return no value.
        QTest::addColumn<QVariant>("slack"); // null: unchanged
        const QVariant unchanged;
        // The stored empty date, which counts as a real date in the subtraction.
        const QVariant empty = QStringLiteral("1900-01-01");
        // Slack is need minus delivery: 10 minus 4 days gives 6, and a later delivery gives a
        // negative number.
        QTest::newRow("+10/+4") << inDays(10) << inDays(4) << QVariant(6);
        QTest::newRow("+4/+10") << inDays(4) << inDays(10) << QVariant(-6);
        QTest::newRow("+5/+5") << inDays(5) << inDays(5) << QVariant(0);
        QTest::newRow("both 1900") << empty << empty << QVariant(0);
        // A delivery today, in the past, empty or equal to the empty date gives no slack, nor does
        // a need that is today, empty or not a date.
        QTest::newRow("delivery today") << inDays(10) << inDays(0) << unchanged;
        QTest::newRow("delivery past") << inDays(10) << inDays(-2) << unchanged;
        QTest::newRow("delivery 1900") << inDays(10) << empty << unchanged;
        QTest::newRow("delivery empty") << inDays(10) << QVariant() << unchanged;
        QTest::newRow("need today") << inDays(0) << inDays(10) << unchanged;
        QTest::newRow("need empty") << QVariant() << inDays(10) << unchanged;
        QTest::newRow("need no date") << QVariant("abc") << inDays(10) << unchanged;
        // A past need with a delivery ahead still counts: -3 minus 10 gives -13.
        QTest::newRow("need past, delivery ahead: late")
            << inDays(-3) << inDays(10) << QVariant(-13);
        // QDate values are taken like ISO text: 7 minus 2 gives 5.
        QTest::newRow("dates as date values")
            << QVariant(today.addDays(7)) << QVariant(today.addDays(2)) << QVariant(5);
    }
    void slack()
    {
        QFETCH(QVariant, need);
        QFETCH(QVariant, delivery);
        QFETCH(QVariant, slack);
        const std::optional<int> days = documents::slackDays(today, need, delivery);
        // Having a value must match whether one was expected, before the number itself is
        // compared.
        QCOMPARE(days.has_value(), !slack.isNull());
        if (days)
            QCOMPARE(*days, slack.toInt());
    }

    void onlyAnEmptiedDateCellIsTheEmptyDate_data()
    {
        QTest::addColumn<QVariant>("entered");
        QTest::addColumn<bool>("emptied");
        // Only null, empty or whitespace-only input counts as emptied; any other text, even an
        // impossible date like 31 February, or a real date does not.
        QTest::newRow("emptied") << QVariant() << true;
        QTest::newRow("empty text") << QVariant("") << true;
        QTest::newRow("blank") << QVariant("   ") << true;
        QTest::newRow("text naming no date") << QVariant("abc") << false;
        QTest::newRow("31 February") << QVariant("31/02/2024") << false;
        QTest::newRow("short date") << QVariant("05/03/2024") << false;
        QTest::newRow("stored text") << QVariant("2024-03-05") << false;
        QTest::newRow("date value") << QVariant(QDate(2024, 3, 5)) << false;
    }
    void onlyAnEmptiedDateCellIsTheEmptyDate()
    {
        QFETCH(QVariant, entered);
        QFETCH(bool, emptied);
        QCOMPARE(documents::isEmptiedDate(entered), emptied);
    }

    void lineSave_data()
    {
        QTest::addColumn<QVariantMap>("set");
        QTest::addColumn<bool>("sectorShown");
        QTest::addColumn<QString>("identification");
        QTest::addColumn<QString>("customText");
        // Lists only the fields the rules change; every other field must come back as it was set.
        QTest::addColumn<QVariantMap>("expected"); // the fields the rules change
        const QString custom = QStringLiteral("personalizar...");
        // With Setor shown and no sector on the line, the sector is copied from the chosen
        // identification.
        QTest::newRow("sector from the identification")
            << QVariantMap{} << true << "Sistemas / Setores"
            << "" << QVariantMap{{"setor", "Sistemas / Setores"}};
        // The custom choice takes the typed text as the sector; the same save also stores the
        // slack as text, 10 minus 4 giving "6".
        QTest::newRow("sector from the custom text, slack too")
            << QVariantMap{{"datanes2", inDays(10)}, {"remprevdata", inDays(4)}} << true << custom
            << "Obra Norte" << QVariantMap{{"setor", "Obra Norte"}, {"folga", "6"}};
        // A custom choice with nothing typed stores the choice's own text.
        QTest::newRow("custom text empty: the choice itself")
            << QVariantMap{} << true << custom << "" << QVariantMap{{"setor", custom}};
        // With Setor hidden, or a sector already on the line, the sector is left as it was.
        QTest::newRow("Setor unchecked") << QVariantMap{} << false << "Projetos"
                                         << "" << QVariantMap{};
        QTest::newRow("sector kept") << QVariantMap{{"setor", "Compras"}} << true << "Projetos"
                                     << "" << QVariantMap{};
        // A blank date cell becomes the QDate 1900-01-01, while a null cell stays null.
        QTest::newRow("a blank date cell, an untouched one empty")
            << QVariantMap{{"datadoc", "  "}} << false << ""
            << "" << QVariantMap{{"datadoc", QDate(1900, 1, 1)}};
        // Kept as typed, for the register to refuse.
        QTest::newRow("a date cell holding text naming no date")
            << QVariantMap{{"datadoc", "abc"}, {"datanes", "31/02/2024"}} << false << ""
            << "" << QVariantMap{};
        // The emptied delivery is turned into 1900-01-01 before the slack is worked out, so both
        // dates are the empty date and the slack is "0".
        QTest::newRow("the empty date before the slack")
            << QVariantMap{{"datanes2", "1900-01-01"}, {"remprevdata", ""}} << false << ""
            << "" << QVariantMap{{"remprevdata", QDate(1900, 1, 1)}, {"folga", "0"}};
    }
    void lineSave()
    {
        QFETCH(QVariantMap, set);
        QFETCH(bool, sectorShown);
        QFETCH(QString, identification);
        QFETCH(QString, customText);
        QFETCH(QVariantMap, expected);
        platform::db::RowValues row = line(set);
        // The braced options are, in order: whether Setor is shown, the identification choice and
        // the custom text.
        documents::applyLineSaveRules(row, today, {sectorShown, identification, customText});
        for (const QString& field : file::documentFields()) {
            const QVariant want =
                expected.contains(field) ? expected.value(field) : set.value(field);
            QVERIFY2(row.value(field) == want, qPrintable(field));
        }
    }

    void searchFieldList_data()
    {
        QTest::addColumn<QList<int>>("chosen");
        QTest::addColumn<QStringList>("list");
        // "*" always ends the list, even when nothing is checked.
        QTest::newRow("nothing checked") << QList<int>{} << QStringList{"*"};
        // Column 4 alone gives two entries, the title and its initials.
        QTest::newRow("title only")
            << QList<int>{4} << QStringList{"Título", "Inicial(is) do título", "*"};
        // Seven checked columns give five entries: Setor comes first though its column index is
        // 39, so the order is the list's, and columns the list does not name add nothing.
        QTest::newRow("in the list's order, unlisted boxes left out")
            << QList<int>{39, 0, 2, 3, 5, 33, 34}
            << QStringList{"Setor",           "Número DOC",  "Nosso Número",
                           "Data Necessária", "Responsável", "*"};
    }
    void searchFieldList()
    {
        QFETCH(QList<int>, chosen);
        QFETCH(QStringList, list);
        QCOMPARE(documents::searchFieldChoices(columnsChosen(chosen)), list);
    }

    void dateCodesGoByCaption()
    {
        // Codes are looked up by caption text; a caption with no code, like Folga, gives an empty
        // string.
        QCOMPARE(documents::dateCodeFor("Data DOC"), QString("gg1"));
        QCOMPARE(documents::dateCodeFor("Data Neces II"), QString("gg3"));
        QCOMPARE(documents::dateCodeFor("Data Necess."), QString("gg7"));
        QCOMPARE(documents::dateCodeFor("Folga"), QString());
        // Every listed code must point at a column that isDateColumn accepts.
        for (const documents::DateCode& code : documents::dateCodes())
            QVERIFY(documents::isDateColumn(code.column));
    }

    void setupCaption_data()
    {
        QTest::addColumn<QString>("choice");
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("styleOn");
        QTest::addColumn<QString>("caption");
        const QString prefix =
            QStringLiteral("Gerenciamento Eletrônico de Projetos e Documentos: ");
        // A listed or typed header follows the fixed prefix, and the header text is ignored unless
        // the choice is custom.
        QTest::newRow("a listed header") << "Minha Obra"
                                         << "ignorado" << false << prefix + "Minha Obra";
        QTest::newRow("a typed header") << "Obra 12"
                                        << "" << false << prefix + "Obra 12";
        QTest::newRow("custom") << "personalizar..."
                                << "Bloco B" << false << prefix + "Bloco B";
        // A custom choice with no text leaves the prefix alone.
        QTest::newRow("custom, empty") << "personalizar..."
                                       << "" << false << prefix;
        // Without a header the caption is empty, unless a stored style is on, in which case the
        // header text stands alone.
        QTest::newRow("no header") << "Sem cabeçalho"
                                   << "Bloco B" << false << "";
        QTest::newRow("a stored style: the text alone") << "Sem cabeçalho"
                                                        << "Bloco B" << true << "Bloco B";
    }
    void setupCaption()
    {
        QFETCH(QString, choice);
        QFETCH(QString, text);
        QFETCH(bool, styleOn);
        QFETCH(QString, caption);
        SetupOptions options = optionsWith({0});
        options.headerChoice = choice;
        options.headerText = text;
        options.styleStoredOn = styleOn;
        QCOMPARE(documents::setupShape(options).caption, caption);
    }

    void setupSpareCaptions()
    {
        // Columns 15 and 29 are chosen; the spare texts apply to chosen spare columns.
        SetupOptions options = optionsWith({15, 29});
        options.spareTexts = {"", "Fiscal", "Lote", "Extra"};
        const SheetShape shape = documents::setupShape(options);
        // A chosen spare column whose caption box is empty gets an empty caption.
        QCOMPARE(shape.spareCaptions.value(15), QString()); // checked with an empty caption box
        // Unchosen spare columns keep their default captions, as 23 and 40 show, even when a text
        // was given.
        QCOMPARE(shape.spareCaptions.value(23), QString("vaga"));
        QCOMPARE(shape.spareCaptions.value(29), QString("Lote"));
        QCOMPARE(shape.spareCaptions.value(40), QString("vaga4"));
    }

    void setupSections_data()
    {
        QTest::addColumn<SetupOptions>("options");
        QTest::addColumn<QList<SectionShape>>("sections");
        // For each of the five sections, the columns it leaves visible.
        QTest::addColumn<QList<QList<int>>>("shown"); // by section
        // hidden and group are the section shapes expected for a section with no chosen column and
        // one with some.
        const SectionShape hidden{0, false, false};
        const SectionShape group{597, false, true};
        QList<int> everyColumn;
        for (int column = 0; column < 42; ++column)
            everyColumn.append(column);
        // With nothing chosen, only the first section keeps a shape and every section keeps all of
        // its columns, 0-2, 3-16, 17-24, 25-30 and 31-41.
        QTest::newRow("nothing chosen")
            << optionsWith({})
            << QList<SectionShape>{{0, true, false}, hidden, hidden, hidden, hidden}
            << QList<QList<int>>{{0, 1, 2},
                                 everyColumn.mid(3, 14),
                                 everyColumn.mid(17, 8),
                                 everyColumn.mid(25, 6),
                                 everyColumn.mid(31)};
        // One chosen column in the first section gives 1400 as its first value and two give 2400;
        // sections with a chosen column show only those columns and take the group shape.
        QTest::newRow("one tree column, Documento with only Responsável")
            << optionsWith({2, 12})
            << QList<SectionShape>{{1400, true, true}, group, hidden, hidden, hidden}
            << QList<QList<int>>{
                   {2}, {12}, everyColumn.mid(17, 8), everyColumn.mid(25, 6), everyColumn.mid(31)};
        QTest::newRow("two tree columns and two groups")
            << optionsWith({0, 1, 17, 40})
            << QList<SectionShape>{{2400, true, true}, hidden, group, hidden, group}
            << QList<QList<int>>{
                   {0, 1}, everyColumn.mid(3, 14), {17}, everyColumn.mid(25, 6), {40}};
        // In one-section mode the first section gets 11415 as its first value and every other
        // section is hidden.
        QTest::newRow("one section, nothing chosen: the tree shows, nothing entered")
            << optionsWith({}, true)
            << QList<SectionShape>{{11415, true, false}, hidden, hidden, hidden, hidden}
            << QList<QList<int>>{{0, 1, 2},
                                 everyColumn.mid(3, 14),
                                 everyColumn.mid(17, 8),
                                 everyColumn.mid(25, 6),
                                 everyColumn.mid(31)};
        // In one-section mode the first section shows every chosen column across all groups, while
        // the other sections still list their own chosen ones.
        QTest::newRow("one section, one tree column and two groups")
            << optionsWith({1, 12, 30, 33}, true)
            << QList<SectionShape>{{11415, true, true}, hidden, hidden, hidden, hidden}
            << QList<QList<int>>{{1, 12, 30, 33}, {12}, everyColumn.mid(17, 8), {30}, {33}};
    }
    void setupSections()
    {
        QFETCH(SetupOptions, options);
        QFETCH(QList<SectionShape>, sections);
        QFETCH(QList<QList<int>>, shown);
        const SheetShape shape = documents::setupShape(options);
        QCOMPARE(shape.sections, sections);
        // All five sections are compared, hidden ones included.
        for (int section = 0; section < 5; ++section)
            QCOMPARE(shownIn(shape, section), shown.at(section));
        QCOMPARE(shape.oneSection, options.oneSection);
        // One-section mode colours columns 16, 17, 30 and 31, which lie on both sides of two
        // section boundaries; otherwise column 0 gets no valid colour.
        if (options.oneSection) {
            QCOMPARE(shape.backColors.at(16), QColor(227, 226, 255));
            QCOMPARE(shape.backColors.at(17), QColor(255, 236, 245));
            QCOMPARE(shape.backColors.at(30), QColor(204, 255, 230));
            QCOMPARE(shape.backColors.at(31), QColor(255, 235, 215));
        } else {
            QVERIFY(!shape.backColors.at(0).isValid());
        }
    }

    void theDesignIsWhatARerunStartsFrom()
    {
        const SheetShape design = documents::designShape();
        QCOMPARE(design.caption, QString("Gerenciamento Eletrônico de Documentos e Projetos"));
        // The design has 2400 and 597 as the first values of its first and last sections, and
        // shows columns 25-30 in section 3.
        QCOMPARE(design.sections.at(0), (SectionShape{2400, true, true}));
        QCOMPARE(design.sections.at(4), (SectionShape{597, false, true}));
        QCOMPARE(shownIn(design, 3), (QList<int>{25, 26, 27, 28, 29, 30}));
        // A run shapes from the design, never from an earlier run's result.
        const SheetShape first = documents::setupShape(optionsWith({12}));
        const SheetShape again = documents::setupShape(optionsWith({12, 13}));
        // The second run shows both 12 and 13, which it could not do if it started from the first
        // run's result, where section 1 shows only 12.
        QCOMPARE(shownIn(first, 1), QList<int>{12});
        QCOMPARE(shownIn(again, 1), (QList<int>{12, 13}));
    }
};

} // namespace tst_sheet_rules

// Runs without a GUI, since these rules create no widgets.
SERVENTA_TEST_GUILESS_MAIN(tst_sheet_rules, SheetRulesTest)
#include "tst_sheet_rules.moc"
