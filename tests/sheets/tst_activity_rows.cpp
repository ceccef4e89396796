/*
 * Checks, without a window, the rules behind the activity sheets' row toolbar: the pair rule that
 * keeps an activity's planned and realized rows alike, the entry mode read from a button's
 * caption, which kinds are titles, the rows each insertion appends, the proposed entry, the
 * toolbar's state table, and how an item's rows are found in an open file. The pure rules are fed
 * built values and compared as strings through the helpers in the anonymous namespace. The search
 * tests write a small med table with runSql() into a temporary folder, read it through a
 * DataControl with readSheetRows() and compare the rowids that itemRowids() returns.
 */
#include "SqlFixture.h"
#include "TestMain.h"
#include "platform/database/DataControl.h"
#include "programming/ProgrammingRules.h"
#include "sheets/ActivityPairs.h"
#include "sheets/ActivityRows.h"

#include <QTemporaryDir>
#include <QTest>

namespace tst_activity_rows {

using namespace sheets;
using platform::db::FieldValues;

namespace {

// A row as "item|service|kind" (box rows add "|unit|flag").
QString described(const FieldValues& row)
{
    QStringList parts;
    // Only the values are kept, in the order the row iterates its fields, so each expected string
    // depends on that order; a null value reads as empty text.
    for (const auto& [field, value] : row)
        parts.append(value.toString());
    return parts.join(u'|');
}

// One string per row, in the order the insertion appends them.
QStringList described(const Insertion& insertion)
{
    QStringList rows;
    for (const FieldValues& row : insertion.rows)
        rows.append(described(row));
    return rows;
}

// The activities of the file at `path` as the sheet reads them with `clause`.
bool readSheetRows(const QString& path, const QString& clause, platform::db::Database& file,
                   platform::db::DataControl& rows)
{
    platform::db::OpenError error;
    // The open error is filled but not read: isOpen() alone decides.
    file = platform::db::Database::open(path, {}, &error);
    // This short-circuits, so the DataControl is only given an open file; it reads the med table
    // through `clause`, as the sheet's own query does.
    return file.isOpen() && rows.setDatabase(file) && rows.setQuery(QStringLiteral("med"), clause);
}

// "~" for a value the file holds none of.
QVariant cellValue(const QString& text)
{
    // Lets a table tell a null from an empty string: the "~" in "01.01|Forma|~|P" is a missing
    // unit, while the empty part of "2|01.01|Forma||R" is a unit of empty text.
    return text == QLatin1String("~") ? QVariant() : QVariant(text);
}

// Item, Serviços, Um and Un of a row, as "item|service|unit|kind".
QVariantList cellValues(const QString& row)
{
    QVariantList values;
    // Empty parts are kept, so a trailing "|" yields an empty last value; pairRule() relies on
    // this to give the stored row an empty day.
    for (const QString& text : row.split(u'|'))
        values.append(cellValue(text));
    return values;
}

// What the pair rule asks of a write: "refused: <why>", or each other row written as
// "<rowid>: <field>=<value> (<as read>)", joined by "; ".
QString pairWriteOf(const platform::db::RowValues& row)
{
    // A refusal is reported alone, without any writes.
    if (!row.refused().isEmpty())
        return QStringLiteral("refused: ") + row.refused();
    QStringList writes;
    for (const platform::db::RowValues::OtherRow& other : row.otherRows()) {
        QStringList fields;
        // values and asRead are walked by one index: a field as written and the same field as it
        // was read from that row.
        for (qsizetype at = 0; at < other.values.size(); ++at)
            fields.append(other.values.at(at).first + u'=' + other.values.at(at).second.toString() +
                          QStringLiteral(" (") + other.asRead.at(at).second.toString() + u')');
        // With fields Item and Um on rowid 2 this gives "2: Item=01.03 (01.01),Um=m3 (m2)". Fields
        // are joined by a bare comma, rows by "; ".
        writes.append(QString::number(other.rowid) + QStringLiteral(": ") + fields.join(u','));
    }
    return writes.join(QStringLiteral("; "));
}

} // namespace

// The row toolbar's rules of the activity sheets, with the programming sheet's values.
class ActivityRowsTest : public QObject {
    Q_OBJECT

    const ActivityRowParameters parameters = programming::rowParameters();

  private slots:
    // A stored row (rowid 1) written with new values: what the other rows of its item and of
    // its new item (rowid first) ask of the write.
    void pairRule_data()
    {
        QTest::addColumn<QString>("stored");  // item|service|unit|kind
        QTest::addColumn<QString>("written"); // item|service|unit|kind, then the first day
        QTest::addColumn<QStringList>("others");
        QTest::addColumn<bool>("readsRows"); // whether the rule needs the rows of its items
        QTest::addColumn<QString>("asked");
        // Each other row is "rowid|item|service|unit|kind": rowid 2 is the realized row of item
        // 01.01, and rowid 3 is a title row of item 01 with no unit.
        const QStringList forma{"2|01.01|Forma|m2|R", "3|01|Estrutura|~|_"};
        // Only the service changes, so rowid 2 is asked to take the new service; "(Forma)" is the
        // value it was read with.
        QTest::newRow("service") << "01.01|Forma|m2|P"
                                 << "01.01|Forma de viga|m2|P|" << forma << true
                                 << "2: Serviços=Forma de viga (Forma)";
        // The written row is the realized one here, so the planned row 2 follows both changed
        // fields.
        QTest::newRow("item and unit, on the realized row")
            << "01.01|Forma|m2|R"
            << "01.03|Forma|m3|R|" << QStringList{"2|01.01|Forma|m2|P"} << true
            << "2: Item=01.03 (01.01),Um=m3 (m2)";
        // The stored null unit and the other row's empty unit count as the same, so row 2 still
        // belongs to the activity and takes "kg".
        QTest::newRow("an empty unit and none are alike")
            << "01.01|Forma|~|P"
            << "01.01|Forma|kg|P|" << QStringList{"2|01.01|Forma||R"} << true << "2: Um=kg ()";
        // The item still moves row 2, but its service, which already differed from the stored one,
        // is not asked to change.
        QTest::newRow("a service the other row does not share")
            << "01.01|Forma|m2|P"
            << "01.02|Forma de viga|m2|P|" << QStringList{"2|01.01|Forma de pilar|m2|R"} << true
            << "2: Item=01.02 (01.01)";
        // The last part sets the day field alone. No item, service or unit changed, so the rule
        // reads no rows and asks nothing.
        QTest::newRow("a day") << "01.01|Forma|m2|P"
                               << "01.01|Forma|m2|P|3" << forma << false << "";
        // A title row ("_") has no other row to keep in step, even when its item changes.
        QTest::newRow("a title row") << "01|Estrutura|~|_"
                                     << "01.01|Fundação|~|_|" << forma << false << "";
        // Item 01.01 has no realized row among the others, so nothing is asked of any row.
        QTest::newRow("an item without its other row")
            << "01.01|Forma|m2|P"
            << "01.02|Forma|m2|P|" << QStringList{"3|01|Estrutura|~|_"} << true << "";
        // Two realized rows under item 01.01 leave no single row to follow, so nothing is asked.
        QTest::newRow("an item with two realized rows")
            << "01.01|Forma|m2|P"
            << "01.01|Forma de viga|m2|P|"
            << QStringList{"2|01.01|Forma|m2|R", "4|01.01|Forma|m2|R"} << true << "";
        // Moving to the item of a title row is no clash with another activity: row 2 follows.
        QTest::newRow("the item of a title row")
            << "01.01|Forma|m2|P"
            << "01|Forma|m2|P|" << forma << true << "2: Item=01 (01.01)";
        // Item 01.01 is already held by rows 5 and 6, so the write is refused and nothing else is
        // asked.
        QTest::newRow("the item of another activity")
            << "01.02|Armação|kg|R"
            << "01.01|Armação|kg|R|"
            << QStringList{"2|01.02|Armação|kg|P", "5|01.01|Forma|m2|P", "6|01.01|Forma|m2|R"}
            << true << "refused: O Item 01.01 já pertence a outra atividade.";
        // A single row of another activity is enough to refuse.
        QTest::newRow("the item of another activity's lone row")
            << "01.02|Armação|kg|P"
            << "01.01|Armação|kg|P|" << QStringList{"6|01.01|Forma|m2|R"} << true
            << "refused: O Item 01.01 já pertence a outra atividade.";
    }
    void pairRule()
    {
        QFETCH(QString, stored);
        QFETCH(QString, written);
        QFETCH(QStringList, others);
        QFETCH(QString, asked);
        const QStringList fields{"Item", "Serviços", "um", "Un", "seg"};
        // Built from `stored` with an empty fifth value for the day, and rowid 1 as the data
        // comments name it; the written values are set over it next.
        platform::db::RowValues row(fields, cellValues(stored + u'|'), 1,
                                    cellValues(stored + u'|'));
        const QVariantList values = cellValues(written);
        // Every field is set, unchanged ones too; the "a day" case shows that values equal to the
        // stored ones do not make the rule read rows.
        for (qsizetype field = 0; field < fields.size(); ++field)
            row.setValue(fields.at(field), values.at(field));
        QList<StoredActivityRow> itemRows;
        for (const QString& other : others) {
            const QVariantList cells = cellValues(other);
            // Columns 1 to 3 become the other row's Item, Serviços and Um; column 0 is its rowid
            // and column 4 its kind.
            itemRows.append(
                {cells.at(0).toLongLong(),
                 cells.at(4).toString(),
                 {{"Item", cells.at(1)}, {"Serviços", cells.at(2)}, {"Um", cells.at(3)}}});
        }

        // Whether the rule needs the rows of its items is asked of the row alone, before
        // keepActivityPair() runs. The other rows are passed even when it does not need them, and
        // nothing is then asked.
        QTEST(!pairItemsOf(row).isEmpty(), "readsRows");
        keepActivityPair(row, itemRows);

        QCOMPARE(pairWriteOf(row), asked);
    }

    void modeFromTheButtonsCaption_data()
    {
        QTest::addColumn<QString>("caption");
        QTest::addColumn<bool>("boxes");
        // Only the exact caption picks box entry. A "&" mnemonic or a trailing blank is not
        // stripped, and any other caption means direct entry.
        QTest::newRow("box entry") << "Editar títulos diretamente na planilha" << true;
        QTest::newRow("direct") << "Bloquear títulos da planilha" << false;
        QTest::newRow("initial caption") << "Editar &títulos diretamente na planilha" << false;
        QTest::newRow("trailing blank") << "Editar títulos diretamente na planilha " << false;
    }
    void modeFromTheButtonsCaption()
    {
        QFETCH(QString, caption);
        QFETCH(bool, boxes);
        QCOMPARE(entryModeOf(caption) == EntryMode::Boxes, boxes);
    }

    // Each insertion under the three kinds of caption: the rows appended, in order.
    void titleKindsByTheirLastCharacter_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<bool>("title");
        // A title is a kind whose last character is "_", "-", "T" or "G", whatever comes before
        // it. "t", "g", a trailing blank or a digit after the letter do not count.
        for (const char* kind : {"_", "-", "T", "G", "Etapa_", "xG"})
            QTest::newRow(kind) << kind << true;
        for (const char* kind : {"", "P", "R", "t", "g", "_ ", "T1"})
            QTest::newRow(*kind ? kind : "empty") << kind << false;
    }
    void titleKindsByTheirLastCharacter()
    {
        QFETCH(QString, kind);
        QFETCH(bool, title);
        QCOMPARE(sheets::isTitleKind(kind), title);
    }

    void insertions_data()
    {
        QTest::addColumn<QString>("caption");
        QTest::addColumn<bool>("pair");
        QTest::addColumn<int>("rowCount");
        QTest::addColumn<bool>("firstEntry");
        QTest::addColumn<QStringList>("rows");
        const EntryBoxes typed{"7", "Escavação d'água", "m³", "p", true};
        for (const char* caption :
             {"Bloquear títulos da planilha", "Editar &títulos diretamente na planilha"}) {
            // Both captions mean direct entry, which ignores the typed boxes: with 3 rows the item
            // is "03" and the service "Nova atividade3". On an empty sheet a pair also brings its
            // title row first and counts as the first entry.
            QTest::addRow("%s: pair, empty sheet", caption)
                << caption << true << 0 << true
                << QStringList{"00|Atividade_Título|_", "00|Nova atividade0|P",
                               "00|Nova atividade0|R"};
            // A title on an empty sheet brings a realized and a planned row after it, the realized
            // one first.
            QTest::addRow("%s: title, empty sheet", caption)
                << caption << false << 0 << true
                << QStringList{"00|Atividade_Título0|_", "00|Atividade|R", "00|Atividade|P"};
            QTest::addRow("%s: pair, 3 rows", caption)
                << caption << true << 3 << false
                << QStringList{"03|Nova atividade3|P", "03|Nova atividade3|R"};
            QTest::addRow("%s: title, 5 rows", caption)
                << caption << false << 5 << false << QStringList{"05|Atividade_Título5|_"};
            QTest::addRow("%s: pair, 12 rows", caption)
                << caption << true << 12 << false
                << QStringList{"12|Nova atividade12|P", "12|Nova atividade12|R"};
        }
        const char* boxes = "Editar títulos diretamente na planilha";
        // In box entry the typed boxes are taken whatever the row count: item 7, its unit, and the
        // true flag stored as -1. No title row is added and there is no first entry, even on an
        // empty sheet.
        QTest::newRow("boxes: pair, item 7 typed")
            << boxes << true << 9 << false
            << QStringList{"7|Escavação d'água|m³|P|-1", "7|Escavação d'água|m³|R|-1"};
        QTest::newRow("boxes: pair, empty sheet")
            << boxes << true << 0 << false
            << QStringList{"7|Escavação d'água|m³|P|-1", "7|Escavação d'água|m³|R|-1"};
        // A title from the boxes is a single row whose kind is the typed "p", upper-cased.
        QTest::newRow("boxes: title takes the kind box, upper-cased")
            << boxes << false << 12 << false << QStringList{"7|Escavação d'água|m³|P|-1"};
    }
    void insertions()
    {
        QFETCH(QString, caption);
        QFETCH(bool, pair);
        QFETCH(int, rowCount);
        QFETCH(bool, firstEntry);
        QFETCH(QStringList, rows);
        const EntryBoxes typed{"7", "Escavação d'água", "m³", "p", true};
        const EntryMode mode = entryModeOf(caption);
        // Only the title rule takes the programming sheet's parameters.
        const Insertion insertion = pair ? activityPair(mode, rowCount, typed)
                                         : titleRow(mode, rowCount, typed, parameters);
        QCOMPARE(insertion.firstEntry, firstEntry);
        QCOMPARE(described(insertion), rows);
    }

    void entryProposal_data()
    {
        QTest::addColumn<int>("rowCount");
        QTest::addColumn<QString>("item");
        // The proposed item is the row count plus one, in at least two digits: 9 rows give "10", 4
        // give "05", and none give "01".
        QTest::newRow("nine rows") << 9 << "10";
        QTest::newRow("four rows") << 4 << "05";
        QTest::newRow("empty sheet") << 0 << "01";
    }
    void entryProposal()
    {
        QFETCH(int, rowCount);
        QFETCH(QString, item);
        const EntryBoxes boxes = proposedEntry(rowCount, true);
        QCOMPARE(boxes.item, item);
        QCOMPARE(boxes.service, "Nova atividade" + item);
        QCOMPARE(boxes.unit, QStringLiteral("Un"));
        QCOMPARE(boxes.kind, QStringLiteral("_"));
        QVERIFY(boxes.flag);
    }

    // What each event sets, from the state after a file is open with rows.
    void stateTable_data()
    {
        QTest::addColumn<QList<int>>("events");
        QTest::addColumn<QString>("enabled"); // buttons 1, 3, 4, 5, 6, 8
        QTest::addColumn<bool>("pressed");
        QTest::addColumn<bool>("updating");
        QTest::addColumn<bool>("grid");
        QTest::addColumn<bool>("entryBoxes");
        QTest::addColumn<bool>("rowBoxes");
        using E = RowEvent;
        // Each string gives buttons 1, 3, 4, 5, 6 and 8 in that order, so "100110" after "start
        // entry" leaves 1, 5 and 6 enabled and 3, 4 and 8 disabled.
        QTest::newRow("start entry") << QList<int>{int(E::StartEntry)} << "100110" << true << false
                                     << false << true << false;
        QTest::newRow("pair from the boxes")
            << QList<int>{int(E::StartEntry), int(E::BoxPairAdded)} << "111001" << false << false
            << true << false << false;
        QTest::newRow("title from the boxes")
            << QList<int>{int(E::StartEntry), int(E::BoxTitleAdded)} << "111001" << false << false
            << true << false << false;
        QTest::newRow("direct pair leaves the buttons")
            << QList<int>{int(E::StartEntry), int(E::DirectPairAdded)} << "100110" << false << false
            << true << true << false;
        QTest::newRow("update on")
            << QList<int>{int(E::UpdateOn)} << "100001" << false << true << false << false << true;
        // UpdateOff leaves the buttons as UpdateOn set them; it turns updating and the row boxes
        // off and the grid back on.
        QTest::newRow("update off enables nothing")
            << QList<int>{int(E::UpdateOn), int(E::UpdateOff)} << "100001" << false << false << true
            << false << false;
        QTest::newRow("a grid click after a direct pair shows the bound boxes")
            << QList<int>{int(E::StartEntry), int(E::DirectPairAdded), int(E::GridClicked)}
            << "100110" << false << false << true << false << false;
        QTest::newRow("update on during an entry edits the bound boxes")
            << QList<int>{int(E::StartEntry), int(E::UpdateOn)} << "100000" << true << true << false
            << false << true;
        QTest::newRow("deletion releases Incluir")
            << QList<int>{int(E::StartEntry), int(E::Deleted)} << "100110" << false << false
            << false << true << false;
    }
    void stateTable()
    {
        QFETCH(QList<int>, events);
        QFETCH(QString, enabled);
        QFETCH(bool, pressed);
        QFETCH(bool, updating);
        QFETCH(bool, grid);
        QFETCH(bool, entryBoxes);
        QFETCH(bool, rowBoxes);
        RowToolbarState state;
        // Starting with every button enabled, the events are applied in order, each to the state
        // the one before it left.
        state.enabled.fill(true);
        for (const int event : events)
            state = nextState(state, RowEvent(event), parameters);
        QString shown;
        for (const int button : {1, 3, 4, 5, 6, 8})
            shown += state.enabled.at(std::size_t(button)) ? u'1' : u'0';
        QCOMPARE(shown, enabled);
        QCOMPARE(state.entryPressed, pressed);
        QCOMPARE(state.updating, updating);
        QCOMPARE(state.gridEnabled, grid);
        QCOMPARE(state.entryBoxesShown, entryBoxes);
        QCOMPARE(state.rowBoxesEnabled, rowBoxes);
    }

    // The rows of an item are found by equal text, in any case, never as a pattern, the same
    // whether the sheet holds the whole table, shows a part of it, or holds a number there.
    void itemRowsAreFoundByText_data()
    {
        QTest::addColumn<QString>("clause");
        QTest::addColumn<QString>("numberRow");
        QTest::newRow("whole table") << "ORDER BY rowid"
                                     << "";
        QTest::newRow("planned rows shown") << "WHERE Un LIKE 'P' ORDER BY rowid"
                                            << "";
        QTest::newRow("a number item") << "ORDER BY rowid"
                                       << "(1, 'P')";
    }
    void itemRowsAreFoundByText()
    {
        QFETCH(QString, clause);
        QFETCH(QString, numberRow);
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("p.mdb"));
        // These rows get rowids 1 to 7, and the optional number row gets rowid 8. Rowid 6 has a
        // trailing blank and rowid 7 no item.
        QString rows = QStringLiteral("('a1', 'P'), ('A_', 'P'), ('A1', 'R'), ('a%', 'P'), "
                                      "('a1', '_'), ('A1 ', 'P'), (NULL, 'P')");
        if (!numberRow.isEmpty())
            rows += QStringLiteral(", ") + numberRow;
        QVERIFY(runSql(path, {"CREATE TABLE med (Item TEXT, Un TEXT)",
                              QStringLiteral("INSERT INTO med VALUES ") + rows}));
        platform::db::Database file;
        platform::db::DataControl sheetRows;
        QVERIFY(readSheetRows(path, clause, file, sheetRows));
        QString why;
        // Case is folded but the whole text must match: "A1" finds rowids 1, 3 and 5 and not "A1 "
        // or the null item. With only the planned rows in view it still finds 3 and 5, kinds R and
        // _, so the search reaches past the rows the query shows.
        QCOMPARE(itemRowids(sheetRows, "A1", &why), (QList<qint64>{1, 3, 5}));
        // "_" and "%" match only themselves: "a_" finds rowid 2 and not "a1".
        QCOMPARE(itemRowids(sheetRows, "a_", &why), (QList<qint64>{2}));
        QCOMPARE(itemRowids(sheetRows, "a%", &why), (QList<qint64>{4}));
        // The item "1" is found only when the table holds the number row.
        QCOMPARE(itemRowids(sheetRows, "1", &why),
                 numberRow.isEmpty() ? QList<qint64>{} : QList<qint64>{8});
        QVERIFY(why.isEmpty());
        // After rows 1 and 5 go, the rowids below 7 are 2, 3, 4 and 6; the bound keeps out the
        // null row and the number row.
        QVERIFY(deleteRowids(file, "med", {1, 5}, &why));
        QCOMPARE(
            querySingle(path, "SELECT group_concat(rowid) FROM med WHERE rowid < 7").toString(),
            QStringLiteral("2,3,4,6"));
        // The question starts with a blank and breaks its line with CR LF.
        QCOMPARE(deleteItemQuestion("01", 4),
                 " Excluir as anotações do Item 01?\r\nSerão excluídas 4 linhas.");
    }

    // Items told apart by case, accents, wildcard characters and length, found alike in the rows
    // the sheet holds and in the file behind a filter.
    void itemRowsAreFoundByFoldedText_data()
    {
        QTest::addColumn<QString>("clause");
        QTest::addColumn<QString>("item");
        QTest::addColumn<QList<qint64>>("rowids");
        // The rows below get rowids 1 "ção", 2 "ÇÃO", 3 "cao", 4 "Çao", 5 Kelvin "K1", 6 "k1", 7
        // "", 8 NULL, 9 "k1%", 10 "K_1", 11 "k11" and 12 "ção ". So "ção" finds 1 and 2 but not 4,
        // whose "a" has no tilde, and "" finds 7 but not the NULL in 8.
        const QList<std::tuple<const char*, QString, QList<qint64>>> searches{
            {"accents kept, case folded", QStringLiteral("ção"), {1, 2}},
            {"no accent finds none", QStringLiteral("CAO"), {3}},
            {"a letter that folds into plain text", QStringLiteral("K1"), {5, 6}},
            {"empty text, never NULL", QString(), {7}},
            {"percent sign as typed", QStringLiteral("k1%"), {9}},
            {"underscore as typed", QStringLiteral("k_1"), {10}},
            {"longer text", QStringLiteral("K11"), {11}},
            {"trailing blank", QStringLiteral("ção "), {12}},
        };
        // Every row is planned, so both clauses show the same rows and share the expected rowids;
        // they differ only in whether the sheet's query filters.
        for (const char* clause : {"ORDER BY rowid", "WHERE Un LIKE 'P' ORDER BY rowid"}) {
            for (const auto& [name, item, rowids] : searches)
                QTest::addRow("%s, %s", clause, name)
                    << QString::fromLatin1(clause) << item << rowids;
        }
    }
    void itemRowsAreFoundByFoldedText()
    {
        QFETCH(QString, clause);
        QFETCH(QString, item);
        QFETCH(QList<qint64>, rowids);
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("p.mdb"));
        // U+212A, the Kelvin sign, folds to a plain "k".
        QVERIFY(runSql(path, {"CREATE TABLE med (Item TEXT, Un TEXT)",
                              "INSERT INTO med VALUES ('ção', 'P'), ('ÇÃO', 'P'), ('cao', 'P'), "
                              "('Çao', 'P'), ('\u212a1', 'P'), ('k1', 'P'), ('', 'P'), "
                              "(NULL, 'P'), ('k1%', 'P'), ('K_1', 'P'), ('k11', 'P'), "
                              "('ção ', 'P')"}));
        platform::db::Database file;
        platform::db::DataControl sheetRows;
        QVERIFY(readSheetRows(path, clause, file, sheetRows));
        QString why;
        QCOMPARE(itemRowids(sheetRows, item, &why), rowids);
        QVERIFY(why.isEmpty());
    }

    // A search, then the rows changed through each door a sheet uses: an item edited into the
    // one sought and another out of it, rows added, a row deleted, the rows put in another
    // order and back; each search after finds the rows the file holds then.
    void itemRowsAreFoundAfterTheRowsChange()
    {
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("p.mdb"));
        QVERIFY(runSql(path, {"CREATE TABLE med (Item TEXT, Un TEXT)",
                              "INSERT INTO med VALUES ('ção', 'P'), ('ÇÃO', 'P'), ('cao', 'P'), "
                              "('Çao', 'P'), ('k1', 'P'), ('x', 'P')"}));
        platform::db::Database file;
        platform::db::DataControl sheetRows;
        QVERIFY(readSheetRows(path, QStringLiteral("ORDER BY rowid"), file, sheetRows));
        const QString item = QStringLiteral("Ção");
        QString why;
        // The rowids are 1 "ção", 2 "ÇÃO", 3 "cao", 4 "Çao", 5 "k1" and 6 "x"; "Ção" finds 1 and
        // 2.
        QCOMPARE(itemRowids(sheetRows, item, &why), (QList<qint64>{1, 2}));

        // Each edit moves to the row, sets its Item and writes it through the DataControl.
        const auto edit = [&](qint64 rowid, const QVariant& value) {
            QVERIFY(sheetRows.moveTo(sheetRows.rowOf(rowid)));
            sheetRows.setValue(QStringLiteral("Item"), value);
            QVERIFY(sheetRows.update());
        };
        edit(3, QStringLiteral("çÃo"));
        edit(6, QStringLiteral("ÇãO"));
        // A null string writes NULL, taking row 1 out of the item.
        edit(1, QVariant(QMetaType::fromType<QString>()));
        // Rows 3 and 6 now match by case-folded text, and row 1 no longer does.
        QCOMPARE(itemRowids(sheetRows, item, &why), (QList<qint64>{2, 3, 6}));
        QVERIFY(sheetRows.appendRows({{{QStringLiteral("Item"), QStringLiteral("ção")},
                                       {QStringLiteral("Un"), QStringLiteral("R")}},
                                      {{QStringLiteral("Item"), QStringLiteral("çao")},
                                       {QStringLiteral("Un"), QStringLiteral("R")}}}));
        // The appended rows get rowids 7 and 8; only 7 matches, since "çao" lacks the tilde.
        QCOMPARE(itemRowids(sheetRows, item, &why), (QList<qint64>{2, 3, 6, 7}));
        QVERIFY(sheetRows.moveTo(sheetRows.rowOf(2)));
        QVERIFY(sheetRows.deleteCurrent());
        QVERIFY(sheetRows.setOrder({QStringLiteral("Item"), QStringLiteral("Un")}));
        // After the deletion and under the new order, the rowids still come back ascending: 3, 6,
        // 7.
        QCOMPARE(itemRowids(sheetRows, item, &why), (QList<qint64>{3, 6, 7}));
        edit(7, QStringLiteral("k1"));
        QVERIFY(sheetRows.setOrder({}));
        // Row 7, edited while the rows were sorted, has left the item; "K1" now finds 5 and the
        // edited 7.
        QCOMPARE(itemRowids(sheetRows, item, &why), (QList<qint64>{3, 6}));
        QCOMPARE(itemRowids(sheetRows, QStringLiteral("K1"), &why), (QList<qint64>{5, 7}));
        // A text longer than the rows keep beside the others.
        const QString longItem(70000, u'k');
        edit(5, longItem);
        // Row 5 now holds the long text, so "K1" finds 7 alone and the upper-cased long text finds
        // 5.
        QCOMPARE(itemRowids(sheetRows, QStringLiteral("K1"), &why), (QList<qint64>{7}));
        QCOMPARE(itemRowids(sheetRows, longItem.toUpper(), &why), (QList<qint64>{5}));
        QCOMPARE(itemRowids(sheetRows, item, &why), (QList<qint64>{3, 6}));
        QVERIFY(why.isEmpty());
    }
};

} // namespace tst_activity_rows

SERVENTA_TEST_GUILESS_MAIN(tst_activity_rows, ActivityRowsTest)
#include "tst_activity_rows.moc"
