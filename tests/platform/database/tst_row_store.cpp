#include "SqlFixture.h"
#include "TestMain.h"
#include "platform/database/Database.h"
#include "platform/database/RowStore.h"

#include <QDate>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QTest>
#include <algorithm>
#include <bit>
#include <memory>
#include <numeric>

namespace tst_row_store {

using namespace platform::db;

namespace {

void compareValues(const QVariant& actual, const QVariant& expected)
{
    QCOMPARE(actual.typeId(), expected.typeId());
    QCOMPARE(actual.isNull(), expected.isNull());
    QCOMPARE(actual, expected);
    QCOMPARE(actual.toString(), expected.toString());
    if (expected.typeId() == QMetaType::Double) // to the bit: 0.0 == -0.0 for doubles
        QCOMPARE(std::bit_cast<quint64>(actual.toDouble()),
                 std::bit_cast<quint64>(expected.toDouble()));
}

// The edit set in the row, or without one the row removed, in the store and in the column
// expected alike.
void editOrRemove(RowStore& rows, QVariantList& column, int row, const QVariant& edit)
{
    if (edit.isValid()) {
        rows.setValue(row, 0, edit);
        column[row] = edit;
    } else {
        rows.removeRow(row);
        column.removeAt(row);
    }
}

// "FIRST FIRST+1 ... LAST-1".
QString rowsFrom(int first, int last)
{
    QStringList rows;
    for (int row = first; row < last; ++row)
        rows.append(QString::number(row));
    return rows.join(QLatin1Char(' '));
}

// A long column: every third value a zero, the last thousand all zeros, so that the store keeps
// no place for them; the rowids from 1000 up.
struct ManyRows {
    RowStore rows{1};
    QVariantList column;
    QList<qint64> rowids;

    explicit ManyRows(int rowCount)
    {
        for (int row = 0; row < rowCount; ++row) {
            const QVariant value(row % 3 == 0 || row >= rowCount - 1000 ? 0.0 : row * 0.5);
            rows.appendRow(1000 + row, {value});
            column.append(value);
            rowids.append(1000 + row);
        }
        rows.squeeze();
    }

    void compare() const
    {
        QCOMPARE(rows.rowCount(), int(column.size()));
        for (int row = 0; row < column.size(); ++row) {
            QCOMPARE(rows.rowid(row), rowids[row]);
            compareValues(rows.value(row, 0), column[row]);
        }
    }
};

// A store of numbers and texts with the same rows kept beside it in lists, changed alike by each
// step of a script: "odd first" (the rows at odd places first, as a sheet's item-and-kind order
// takes about half of them), "reverse", "by rowid", "edit ROW" (a text in the numbers), "wide
// ROW", "append COUNT", "remove ROW...", "place" (the last two rows to places 10 and 5000),
// "copy" (a copy taken then and its lists, read back at the end), "squeeze".
struct ScriptedRows {
    RowStore rows{2};
    QVariantList numbers;
    QVariantList texts;
    QList<qint64> rowids;
    qint64 nextRowid = 1000;
    std::vector<ScriptedRows> copies;

    ScriptedRows() = default;
    explicit ScriptedRows(int rowCount) { append(rowCount); }

    void append(int count)
    {
        for (int added = 0; added < count; ++added) {
            const qint64 rowid = nextRowid++;
            const QVariant number(rowid % 3 == 0 ? 0.0 : double(rowid) * 0.25);
            const QVariant text = rowid % 5 == 0
                                      ? QVariant(QMetaType::fromType<QString>())
                                      : QVariant(QStringLiteral("Serviço %1").arg(rowid));
            rows.appendRow(rowid, {number, text});
            numbers.append(number);
            texts.append(text);
            rowids.append(rowid);
        }
    }

    void reorder(QList<int> order)
    {
        rows = rows.reordered({order.cbegin(), order.cend()});
        const ScriptedRows before = *this;
        for (int row = 0; row < order.size(); ++row) {
            numbers[row] = before.numbers[order[row]];
            texts[row] = before.texts[order[row]];
            rowids[row] = before.rowids[order[row]];
        }
    }

    void set(int row, int column, const QVariant& value)
    {
        rows.setValue(row, column, value);
        (column == 0 ? numbers : texts)[row] = value;
    }

    void run(const QString& step)
    {
        QStringList words = step.split(QLatin1Char(' '));
        const QString verb = words.takeFirst();
        const int count = int(rowids.size());
        QList<int> order(count);
        std::iota(order.begin(), order.end(), 0);
        if (verb == QLatin1String("odd")) {
            std::stable_partition(order.begin(), order.end(), [](int row) { return row % 2; });
            reorder(order);
        } else if (verb == QLatin1String("reverse")) {
            std::reverse(order.begin(), order.end());
            reorder(order);
        } else if (verb == QLatin1String("by")) {
            std::sort(order.begin(), order.end(),
                      [this](int left, int right) { return rowids[left] < rowids[right]; });
            reorder(order);
        } else if (verb == QLatin1String("edit")) {
            const int row = words.front().toInt();
            set(row, 0, QStringLiteral("editado %1").arg(row));
            set(row, 1, QStringLiteral("texto %1").arg(row));
        } else if (verb == QLatin1String("wide")) {
            set(words.front().toInt(), 0, 0.1 + 0.2);
        } else if (verb == QLatin1String("append")) {
            append(words.front().toInt());
        } else if (verb == QLatin1String("remove")) {
            std::vector<int> going;
            for (const QString& word : words)
                going.push_back(word.toInt());
            rows.removeRows(going);
            for (auto row = going.crbegin(); row != going.crend(); ++row) {
                numbers.removeAt(*row);
                texts.removeAt(*row);
                rowids.removeAt(*row);
            }
        } else if (verb == QLatin1String("place")) {
            rows.placeTail({size_t(count - 1), size_t(count - 2)}, {10, 5000});
            numbers.move(count - 1, 10);
            texts.move(count - 1, 10);
            rowids.move(count - 1, 10);
            numbers.move(count - 1, 5000);
            texts.move(count - 1, 5000);
            rowids.move(count - 1, 5000);
        } else if (verb == QLatin1String("copy")) {
            copies.push_back(*this);
            copies.back().copies.clear();
        } else if (verb == QLatin1String("squeeze")) {
            rows.squeeze();
        } else {
            QFAIL(qPrintable(step));
        }
    }

    void compare() const
    {
        QCOMPARE(rows.rowCount(), int(rowids.size()));
        for (int row = 0; row < rowids.size(); ++row) {
            QCOMPARE(rows.rowid(row), rowids[row]);
            compareValues(rows.value(row, 0), numbers[row]);
            compareValues(rows.value(row, 1), texts[row]);
            QCOMPARE(rows.hasValue(row, 1), true);
        }
        QCOMPARE(rows.rowOf(rowids.back()), int(rowids.size()) - 1);
        const QList<qint64> wanted = {rowids[7], rowids.front(), 1};
        QCOMPARE(rows.rowsOf(wanted), (std::vector<int>{0, 7}));
    }

    // The rows whose text ends in each digit, ascending, found by a walk down the texts and by
    // one that reads their tags first: a tag the texts ending in every fourth digit share. In the
    // column of numbers, neither finds any.
    void compareTextSearches() const
    {
        const auto lastByteMod4 = [](QByteArrayView text) {
            return quint8(text.isEmpty() ? 0 : text.back() % 4);
        };
        const auto any = [](QByteArrayView) { return true; };
        QVERIFY(!rows.textRowsWhere(0, any));
        QVERIFY(!rows.taggedTextRowsWhere(0, lastByteMod4, 0, any));
        for (char digit = '0'; digit <= '9'; ++digit) {
            QList<int> expected;
            for (int row = 0; row < texts.size(); ++row)
                if (texts[row].toString().endsWith(QLatin1Char(digit)))
                    expected.append(row);
            const auto endsInDigit = [digit](QByteArrayView text) { return text.endsWith(digit); };
            for (const std::optional<std::vector<int>>& found :
                 {rows.textRowsWhere(1, endsInDigit),
                  rows.taggedTextRowsWhere(1, lastByteMod4, quint8(digit % 4), endsInDigit)}) {
                QVERIFY(found);
                QCOMPARE(QList<int>(found->cbegin(), found->cend()), expected);
            }
        }
    }
};

} // namespace

// The rows a data control keeps read back exactly as the engine's statement gives each value
// (the QVariant reader is the reference), whatever the value's type and size.
class TestRowStore : public QObject {
    Q_OBJECT

    std::unique_ptr<QTemporaryDir> dir;
    QString path;
    Database database;

    RowStore rowsOf(const QString& expression)
    {
        if (!database.exec(QStringLiteral("DELETE FROM valores")) ||
            !database.exec(
                QStringLiteral("INSERT INTO valores VALUES ('antes', %1, 7)").arg(expression)))
            return RowStore();
        return database.selectRows(QStringLiteral("SELECT rowid, * FROM valores"));
    }
    QVariant engineValue(const QString& sql)
    {
        const std::vector<Row> rows = database.select(sql);
        return rows.empty() ? QVariant() : rows.front().values.value(0);
    }

  private slots:
    void init()
    {
        dir = std::make_unique<QTemporaryDir>();
        path = dir->filePath(QStringLiteral("valores.mdb"));
        QVERIFY(runSql(path, {QStringLiteral("CREATE TABLE valores (nome TEXT, v, n INTEGER)")}));
        OpenError error;
        database = Database::open(path, {}, &error);
        QVERIFY2(database.isOpen(), qPrintable(error.detail));
    }

    void cleanup() { database = Database(); }

    void valuesReadAsTheEngineGivesThem_data()
    {
        QTest::addColumn<QString>("expression");
        QTest::addColumn<int>("type");
        QTest::newRow("null") << "NULL" << int(QMetaType::QString);
        QTest::newRow("whole") << "42" << int(QMetaType::LongLong);
        QTest::newRow("yes") << "-1" << int(QMetaType::LongLong);
        QTest::newRow("smallest whole") << "-9223372036854775807 - 1" << int(QMetaType::LongLong);
        QTest::newRow("real") << "269.34" << int(QMetaType::Double);
        QTest::newRow("tiny real") << "-1.5e-300" << int(QMetaType::Double);
        QTest::newRow("round real") << "100.0" << int(QMetaType::Double);
        QTest::newRow("negative money") << "-1500.2575" << int(QMetaType::Double);
        QTest::newRow("real of many places") << "0.1 + 0.2" << int(QMetaType::Double);
        QTest::newRow("largest kept in 32 bits") << "214748.3646" << int(QMetaType::Double);
        QTest::newRow("past 32 bits") << "214748.3648" << int(QMetaType::Double);
        QTest::newRow("past ten-thousandths") << "0.00005" << int(QMetaType::Double);
        QTest::newRow("text") << "'Alfa Ltda'" << int(QMetaType::QString);
        QTest::newRow("empty text") << "''" << int(QMetaType::QString);
        QTest::newRow("accented text") << "'Ação à Álvaro — ç ✓ 😀'" << int(QMetaType::QString);
        QTest::newRow("text holding a nul") << "'a' || char(0) || 'b'" << int(QMetaType::QString);
        QTest::newRow("date") << "'2026-12-13 10:30:00'" << int(QMetaType::QString);
        QTest::newRow("text at the kept limit")
            << "hex(zeroblob(32768))" << int(QMetaType::QString);
        QTest::newRow("text past the kept limit")
            << "replace(hex(zeroblob(40000)), '0', 'á')" << int(QMetaType::QString);
        QTest::newRow("bytes") << "X'00FF10'" << int(QMetaType::QByteArray);
        QTest::newRow("no bytes") << "X''" << int(QMetaType::QByteArray);
        QTest::newRow("picture") << "zeroblob(100000)" << int(QMetaType::QByteArray);
    }

    void valuesReadAsTheEngineGivesThem()
    {
        QFETCH(QString, expression);
        QFETCH(int, type);
        const RowStore rows = rowsOf(expression);
        QCOMPARE(rows.rowCount(), 1);
        QCOMPARE(rows.columnCount(), 3);
        QCOMPARE(rows.rowid(0),
                 engineValue(QStringLiteral("SELECT rowid FROM valores")).toLongLong());
        const QVariant expected = engineValue(QStringLiteral("SELECT v FROM valores"));
        QCOMPARE(expected.typeId(), type);
        compareValues(rows.value(0, 1), expected);
        // Text read as its bytes, without a QString, is the same text; nothing else reads so.
        const std::optional<QByteArrayView> bytes = rows.textAt(0, 1);
        if (type != QMetaType::QString || expected.isNull())
            QVERIFY(!bytes);
        if (bytes)
            QCOMPARE(QString::fromUtf8(*bytes), expected.toString());
        QVERIFY(!rows.textAt(0, 3) && !rows.textAt(1, 0));
        // Its neighbours keep their own values.
        compareValues(rows.value(0, 0), QVariant(QStringLiteral("antes")));
        compareValues(rows.value(0, 2), QVariant(qint64(7)));
        QVERIFY(!rows.value(0, 3).isValid());
        QVERIFY(!rows.value(1, 0).isValid());
    }

    void moneyReadsAsItsTenThousandths_data()
    {
        QTest::addColumn<QString>("expression");
        QTest::addColumn<std::optional<qint64>>("tenThousandths");
        QTest::newRow("money") << "269.34" << std::optional<qint64>(2693400);
        QTest::newRow("negative money") << "-1500.2575" << std::optional<qint64>(-15002575);
        QTest::newRow("whole") << "42" << std::optional<qint64>(420000);
        QTest::newRow("negative whole") << "-7" << std::optional<qint64>(-70000);
        QTest::newRow("largest whole within 32 bits")
            << "2147483647" << std::optional<qint64>(21474836470000);
        QTest::newRow("whole past 32 bits") << "2147483648" << std::optional<qint64>();
        QTest::newRow("real of many places") << "0.1 + 0.2" << std::optional<qint64>();
        QTest::newRow("past ten-thousandths") << "0.00005" << std::optional<qint64>();
        QTest::newRow("text of a number") << "'12'" << std::optional<qint64>();
        QTest::newRow("null") << "NULL" << std::optional<qint64>();
    }

    // Read without a QVariant, as much as the value's money is: what moneyOf() makes of it.
    void moneyReadsAsItsTenThousandths()
    {
        QFETCH(QString, expression);
        QFETCH(std::optional<qint64>, tenThousandths);
        const RowStore rows = rowsOf(expression);
        QCOMPARE(rows.tenThousandthsAt(0, 1), tenThousandths);
        if (tenThousandths)
            QCOMPARE(platform::db::moneyOf(rows.value(0, 1)), tenThousandths);
        QVERIFY(!rows.tenThousandthsAt(0, 0) && !rows.tenThousandthsAt(1, 1));
    }

    void valuesSetReadBackAsSet_data()
    {
        QTest::addColumn<QVariant>("value");
        QTest::newRow("no value") << QVariant();
        QTest::newRow("null as read") << QVariant(QMetaType::fromType<QString>());
        QTest::newRow("null text") << QVariant(QString());
        QTest::newRow("empty text") << QVariant(QStringLiteral(""));
        QTest::newRow("text") << QVariant(QStringLiteral("Beta çã"));
        QTest::newRow("long text") << QVariant(QString(70000, QLatin1Char('x')));
        QTest::newRow("whole") << QVariant(qint64(-5));
        QTest::newRow("int") << QVariant(5);
        QTest::newRow("real") << QVariant(558.49);
        QTest::newRow("yes") << QVariant(true);
        QTest::newRow("date") << QVariant(QDate(2026, 12, 13));
        QTest::newRow("null bytes") << QVariant(QByteArray());
        QTest::newRow("empty bytes") << QVariant(QByteArray(""));
        QTest::newRow("bytes") << QVariant(QByteArray("\x00\x01", 2));
    }

    void valuesSetReadBackAsSet()
    {
        QFETCH(QVariant, value);
        RowStore rows = rowsOf(QStringLiteral("'lido'"));
        const RowStore copy = rows;
        rows.setValue(0, 1, value);
        compareValues(rows.value(0, 1), value);
        compareValues(rows.value(0, 0), QVariant(QStringLiteral("antes")));
        // A copy taken before keeps what was read.
        compareValues(copy.value(0, 1), QVariant(QStringLiteral("lido")));

        // Another store takes the row as it now is.
        RowStore other(3);
        other.appendRow(rows, 0);
        other.appendRow(99, {QStringLiteral("x")});
        other.replaceRow(1, rows, 0);
        for (int row = 0; row < other.rowCount(); ++row)
            compareValues(other.value(row, 1), value);
        QCOMPARE(other.rowid(1), qint64(99));
    }

    void rowsAreRemovedAndFoundByRowid()
    {
        RowStore rows(2);
        for (int row = 0; row < 4; ++row)
            rows.appendRow(10 + row, {QString::number(row), row * 1.5});
        rows.removeRow(1);
        QCOMPARE(rows.rowCount(), 3);
        QCOMPARE(rows.rowOf(12), 1);
        QCOMPARE(rows.rowOf(11), -1);
        compareValues(rows.value(1, 0), QVariant(QStringLiteral("2")));
        compareValues(rows.value(1, 1), QVariant(3.0));
        // A row appended with fewer values holds nothing in the others, as a new row does.
        rows.appendRow(0);
        QVERIFY(!rows.value(3, 0).isValid());
        QVERIFY(!rows.value(3, 1).isValid());
    }

    // Zeros and NULLs take no place in the store: the values around them, and edits among
    // them, read back as they are.
    void zerosAndNullsAmongValues_data()
    {
        const QVariant null(QMetaType::fromType<QString>());
        QTest::addColumn<QVariantList>("column"); // the values appended, one row each
        QTest::addColumn<int>("editedRow");
        QTest::addColumn<QVariant>("edit"); // set in the edited row; none: the row removed
        QTest::newRow("value set after zeros")
            << QVariantList{0.0, null, qint64(0)} << 2 << QVariant(5.5);
        QTest::newRow("zero set among values") << QVariantList{1.5, 2.5, 3.5} << 1 << QVariant(0.0);
        QTest::newRow("text set past the values")
            << QVariantList{1.5, null, null} << 2 << QVariant(QStringLiteral("x"));
        QTest::newRow("NULL set past the values")
            << QVariantList{qint64(7), null, null} << 2 << null;
        QTest::newRow("row removed among zeros")
            << QVariantList{1.5, 0.0, null, qint64(-3)} << 1 << QVariant();
        QTest::newRow("row removed before zeros") << QVariantList{1.5, 2.0, 0.0} << 0 << QVariant();
        QTest::newRow("negative zero kept") << QVariantList{null, -0.0} << 0 << QVariant(2.0);
        QTest::newRow("text set in a column of numbers")
            << QVariantList{1.5, 2.5, 3.5} << 1 << QVariant(QStringLiteral("x"));
        QTest::newRow("wide value set among narrow ones")
            << QVariantList{1.5, 2.25, qint64(-1), 3.5} << 3 << QVariant(0.1 + 0.2);
        QTest::newRow("row removed from a widened column")
            << QVariantList{1.5, 1e300, 0.0, 2.5} << 0 << QVariant();
        QTest::newRow("narrow value set in a widened column")
            << QVariantList{1e300, null, 7.25} << 1 << QVariant(qint64(3));
    }

    void zerosAndNullsAmongValues()
    {
        QFETCH(QVariantList, column);
        QFETCH(int, editedRow);
        QFETCH(QVariant, edit);
        RowStore rows(1);
        for (int row = 0; row < column.size(); ++row)
            rows.appendRow(row + 1, {column[row]});
        editOrRemove(rows, column, editedRow, edit);
        QCOMPARE(rows.rowCount(), int(column.size()));
        for (int row = 0; row < column.size(); ++row)
            compareValues(rows.value(row, 0), column[row]);
    }

    // Long columns, edited anywhere: a removed row, a value set past the values kept, a column
    // made wide or of mixed kinds after thousands of rows, and a row found by its rowid all keep
    // every other row's value and rowid.
    void editsAmongManyRows_data()
    {
        QTest::addColumn<int>("rowCount");
        QTest::addColumn<int>("editedRow");
        QTest::addColumn<QVariant>("edit"); // set in the edited row; none: the row removed
        QTest::newRow("first row removed") << 9000 << 0 << QVariant();
        QTest::newRow("row removed where a block ends") << 9000 << 4095 << QVariant();
        QTest::newRow("last row removed") << 8193 << 8192 << QVariant();
        QTest::newRow("value set in the trailing zeros") << 9000 << 8999 << QVariant(2.5);
        QTest::newRow("wide value set late") << 9000 << 8500 << QVariant(0.1 + 0.2);
        QTest::newRow("text set late") << 5000 << 4100 << QVariant(QStringLiteral("x"));
    }
    void editsAmongManyRows()
    {
        QFETCH(int, rowCount);
        QFETCH(int, editedRow);
        QFETCH(QVariant, edit);
        ManyRows many(rowCount);
        editOrRemove(many.rows, many.column, editedRow, edit);
        if (!edit.isValid())
            many.rowids.removeAt(editedRow);
        many.compare();
        QCOMPARE(many.rows.rowOf(many.rowids.back()), int(many.rowids.size()) - 1);
        QCOMPARE(many.rows.rowOf(999), -1);
    }

    // Rows appended last taken to their places at once among many rows: next to each other or
    // apart, over blocks' ends, out of the trailing zeros and into them, in any order of the
    // appended rows. Each keeps its values and rowid; the others keep their order.
    void rowsPlacedAtOnceAmongManyRows_data()
    {
        QTest::addColumn<QList<int>>("places");
        QTest::addColumn<bool>("lastFirst"); // the last appended row takes the first place
        QTest::addColumn<QVariant>("edit");  // set in the last row first; none: nothing set
        QTest::newRow("a pair in the middle") << QList<int>{4500, 4501} << false << QVariant();
        QTest::newRow("three apart, over blocks' ends")
            << QList<int>{0, 4095, 8192} << true << QVariant(2.5);
        QTest::newRow("a value into the trailing zeros")
            << QList<int>{8500, 8998} << false << QVariant(7.25);
        QTest::newRow("a value out of the trailing zeros")
            << QList<int>{10, 11} << true << QVariant(7.25);
        QTest::newRow("among the trailing zeros") << QList<int>{8100, 8101} << false << QVariant();
        QTest::newRow("in a wide column") << QList<int>{7000, 8999} << true << QVariant(0.1 + 0.2);
        QTest::newRow("in a column of mixed kinds")
            << QList<int>{20, 5000} << false << QVariant(QStringLiteral("x"));
    }
    void rowsPlacedAtOnceAmongManyRows()
    {
        QFETCH(QList<int>, places);
        QFETCH(bool, lastFirst);
        QFETCH(QVariant, edit);
        ManyRows many(9000);
        if (edit.isValid())
            editOrRemove(many.rows, many.column, 8999, edit);
        std::vector<size_t> sources;
        for (int appended = 0; appended < places.size(); ++appended)
            sources.push_back(size_t(9000 - places.size() + appended));
        if (lastFirst)
            std::reverse(sources.begin(), sources.end());
        many.rows.placeTail(sources, {places.cbegin(), places.cend()});

        QVariantList values;
        QList<qint64> rowids;
        for (const size_t source : sources) {
            values.append(many.column[qsizetype(source)]);
            rowids.append(many.rowids[qsizetype(source)]);
        }
        many.column.resize(9000 - places.size());
        many.rowids.resize(9000 - places.size());
        for (int placed = 0; placed < places.size(); ++placed) {
            many.column.insert(places[placed], values[placed]);
            many.rowids.insert(places[placed], rowids[placed]);
        }
        many.compare();
    }

    // Rows taken out at once among many rows, in any column, keep the others in their order
    // with their values and rowids, as taking them out one by one does.
    void rowsRemovedAtOnceAmongManyRows_data()
    {
        QTest::addColumn<QList<int>>("going");
        QTest::addColumn<QVariant>("edit"); // set in row 50 first; none: nothing set
        QTest::newRow("one row") << QList<int>{4500} << QVariant();
        QTest::newRow("the first and the last") << QList<int>{0, 8999} << QVariant();
        QTest::newRow("around blocks' ends")
            << QList<int>{4095, 4096, 4097, 8191, 8192} << QVariant();
        QTest::newRow("among the trailing zeros and before")
            << QList<int>{100, 7999, 8000, 8500} << QVariant();
        QTest::newRow("in a wide column") << QList<int>{10, 50, 7000} << QVariant(0.1 + 0.2);
        QTest::newRow("in a column of mixed kinds")
            << QList<int>{20, 21, 5000} << QVariant(QStringLiteral("x"));
    }
    void rowsRemovedAtOnceAmongManyRows()
    {
        QFETCH(QList<int>, going);
        QFETCH(QVariant, edit);
        ManyRows many(9000);
        if (edit.isValid())
            editOrRemove(many.rows, many.column, 50, edit);
        many.rows.removeRows({going.cbegin(), going.cend()});
        for (auto row = going.crbegin(); row != going.crend(); ++row) {
            many.column.removeAt(*row);
            many.rowids.removeAt(*row);
        }
        many.compare();
    }

    // The rows in another order, as a read in that order gives them: a few rows moved among
    // many (`moving` to `places`, the others keeping their order), or every row (reversed).
    void rowsReordered_data()
    {
        QTest::addColumn<QList<int>>("moving");
        QTest::addColumn<QList<int>>("places"); // in the new order, by the rows of `moving`
        QTest::addColumn<bool>("reversed");
        QTest::addColumn<QVariant>("edit"); // set in row 50 first; none: nothing set
        QTest::newRow("a pair back to the end")
            << QList<int>{4500, 4501} << QList<int>{8998, 8999} << false << QVariant();
        QTest::newRow("a pair from the end to the middle")
            << QList<int>{8998, 8999} << QList<int>{4500, 4501} << false << QVariant();
        QTest::newRow("rows crossing, over blocks' ends")
            << QList<int>{10, 8192, 8193} << QList<int>{8190, 0, 4096} << false << QVariant();
        QTest::newRow("out of the trailing zeros and into them")
            << QList<int>{8500, 20} << QList<int>{10, 8600} << false << QVariant();
        QTest::newRow("in a wide column")
            << QList<int>{50, 7000} << QList<int>{8999, 3} << false << QVariant(0.1 + 0.2);
        QTest::newRow("in a column of mixed kinds") << QList<int>{50, 51} << QList<int>{6000, 6001}
                                                    << false << QVariant(QStringLiteral("x"));
        QTest::newRow("every row in its place")
            << QList<int>{} << QList<int>{} << false << QVariant();
        QTest::newRow("every row moving")
            << QList<int>{} << QList<int>{} << true << QVariant(QStringLiteral("x"));
    }
    void rowsReordered()
    {
        QFETCH(QList<int>, moving);
        QFETCH(QList<int>, places);
        QFETCH(bool, reversed);
        QFETCH(QVariant, edit);
        constexpr int count = 9000;
        ManyRows many(count);
        if (edit.isValid())
            editOrRemove(many.rows, many.column, 50, edit);
        // The order: the rows that stay, then each moving row inserted at its place.
        QList<int> order;
        for (int row = 0; row < count; ++row)
            if (!moving.contains(row))
                order.append(row);
        QList<int> byPlace(moving.size());
        std::iota(byPlace.begin(), byPlace.end(), 0);
        std::sort(byPlace.begin(), byPlace.end(),
                  [&](int left, int right) { return places[left] < places[right]; });
        for (const int index : byPlace)
            order.insert(places[index], moving[index]);
        if (reversed)
            std::reverse(order.begin(), order.end());
        many.rows = many.rows.reordered({order.cbegin(), order.cend()});

        QVariantList column;
        QList<qint64> rowids;
        for (const int row : order) {
            column.append(many.column[row]);
            rowids.append(many.rowids[row]);
        }
        many.column = column;
        many.rowids = rowids;
        many.compare();
    }

    // Rows put in other orders, edited, appended to, taken out and placed in any sequence read
    // back as lists changed alike do, and so do copies taken along the way; a text search
    // finds the rows of the texts sought, ascending, before and after each step, and in the
    // copies.
    void rowsChangedInOtherOrders_data()
    {
        QTest::addColumn<QStringList>("script");
        QTest::newRow("edited after a reorder")
            << QStringList{"odd first", "edit 0", "edit 4095", "wide 8999", "edit 4500"};
        QTest::newRow("appended to after a reorder") << QStringList{"odd first", "append 3"};
        QTest::newRow("rows taken out after a reorder, then back in stored order")
            << QStringList{"odd first", "remove 0 1 4096 8999", "by rowid"};
        QTest::newRow("rows added, placed and taken out, over and over") << QStringList{
            "append 2",  "odd first",        "place",    "remove 3 4 5 6", "by rowid", "append 2",
            "odd first", "remove 8000 8001", "by rowid", "append 2",       "place",    "by rowid"};
        QTest::newRow("placed in a store read in order") << QStringList{"append 2", "place"};
        QTest::newRow("rows taken out of a store read in order")
            << QStringList{"remove 5 4095 4096", "edit 5", "append 1"};
        QTest::newRow("the last rows taken out") << QStringList{"remove 8998 8999", "append 1"};
        QTest::newRow("reordered again and again")
            << QStringList{"odd first", "reverse", "odd first", "wide 17", "by rowid"};
        QTest::newRow("most rows taken out") << QStringList{
            "odd first", "remove " + rowsFrom(0, 5000), "edit 3", "append 2", "by rowid"};
        QTest::newRow("squeezed with rows taken out")
            << QStringList{"odd first", "remove 10 20 30", "squeeze", "append 2", "edit 1"};
        QTest::newRow("copies kept apart")
            << QStringList{"copy",     "odd first", "copy",     "edit 2", "remove 3 4", "copy",
                           "by rowid", "wide 5",    "append 1", "copy",   "reverse",    "edit 6"};
    }
    void rowsChangedInOtherOrders()
    {
        QFETCH(QStringList, script);
        ScriptedRows scripted(9000);
        scripted.compareTextSearches();
        for (const QString& step : script) {
            scripted.run(step);
            scripted.compareTextSearches();
        }
        scripted.compare();
        for (const ScriptedRows& copy : scripted.copies) {
            copy.compare();
            copy.compareTextSearches();
        }
    }

    // A sheet's rows switched between two orders over and over, with rows added and taken out
    // at each switch: the store holds no more than three times what the same rows hold read
    // afresh, however many switches there were.
    void manySwitchesOfOrderHoldLittle()
    {
        ScriptedRows scripted(300);
        for (int round = 0; round < 400; ++round) {
            scripted.run(QStringLiteral("append 4"));
            scripted.run(QStringLiteral("odd first"));
            scripted.run(QStringLiteral("remove 1 2 3 4"));
            scripted.run(QStringLiteral("by rowid"));
        }
        scripted.compare();
        RowStore afresh(2);
        for (int row = 0; row < scripted.rows.rowCount(); ++row)
            afresh.appendRow(scripted.rowids[row], {scripted.numbers[row], scripted.texts[row]});
        afresh.squeeze();
        QVERIFY2(scripted.rows.memoryUse() < 3 * afresh.memoryUse(),
                 qPrintable(QStringLiteral("%1 bytes held for rows that hold %2 afresh")
                                .arg(scripted.rows.memoryUse())
                                .arg(afresh.memoryUse())));
    }

    // A sheet's rows: most of their columns empty or zero. The store holds less than three
    // times what the file holds.
    void mostlyEmptyRowsStayCompact()
    {
        QStringList fields;
        for (int field = 0; field < 22; ++field)
            fields.append(QStringLiteral("c%1").arg(field));
        QVERIFY(database.exec(QStringLiteral("CREATE TABLE folha (%1)").arg(fields.join(','))));
        QVERIFY(database.exec(QStringLiteral(
            "WITH RECURSIVE n(x) AS (SELECT 1 UNION ALL SELECT x + 1 FROM n WHERE x < 20000) "
            "INSERT INTO folha (c0, c1, c2, c3, c4, c5, c6, c7, c8, c9) SELECT x, 'Serviço ' || "
            "x, 'm2', 10.5 + x % 7, 100.0, 1050.0, 25.0, 0.25, 0, 'obs ' || x FROM n")));
        database = Database();
        database = Database::open(path, {}, nullptr);
        const RowStore rows =
            database.selectRows(QStringLiteral("SELECT rowid, * FROM folha ORDER BY rowid"));
        QCOMPARE(rows.rowCount(), 20000);
        compareValues(rows.value(19999, 1), QVariant(QStringLiteral("Serviço 20000")));
        compareValues(rows.value(19999, 8), QVariant(qint64(0)));
        QVERIFY(rows.value(19999, 21).isNull());
        QVERIFY2(rows.memoryUse() < 3 * QFileInfo(path).size(),
                 qPrintable(QStringLiteral("%1 bytes held for a file of %2")
                                .arg(rows.memoryUse())
                                .arg(QFileInfo(path).size())));
    }

    // Once a read ends, the store holds its texts with no room to spare, whatever part of its
    // last chunk they fill, and still takes rows after it: old and new read back whole.
    void squeezedStoreHoldsItsTextsAndTakesMore_data()
    {
        QTest::addColumn<int>("rowCount");
        QTest::newRow("one row") << 1;
        QTest::newRow("a chunk and a bit") << 400;
        QTest::newRow("a sheet's rows") << 5000;
    }
    void squeezedStoreHoldsItsTextsAndTakesMore()
    {
        QFETCH(int, rowCount);
        const auto textOf = [](int row) { return QStringLiteral("Serviço %1").arg(row); };
        RowStore rows(1);
        qsizetype textBytes = 0;
        for (int row = 0; row < rowCount; ++row) {
            rows.appendRow(row + 1, {textOf(row)});
            textBytes += textOf(row).toUtf8().size();
        }
        rows.squeeze();
        const qsizetype perRow = sizeof(qint64) + 1 + sizeof(quint64); // rowid, kind, place
        QVERIFY2(rows.memoryUse() <= textBytes + rowCount * perRow,
                 qPrintable(QStringLiteral("%1 bytes held for %2 bytes of text in %3 rows")
                                .arg(rows.memoryUse())
                                .arg(textBytes)
                                .arg(rowCount)));
        for (int row = rowCount; row < rowCount + 50; ++row)
            rows.appendRow(row + 1, {textOf(row)});
        for (int row = 0; row < rows.rowCount(); ++row)
            QCOMPARE(rows.value(row, 0).toString(), textOf(row));
    }

    // Many rows of text of every length fill many chunks: each reads back whole, and the store
    // holds no more than three times the file's size.
    void manyRowsReadBackWholeAndCompact()
    {
        QVERIFY(database.exec(QStringLiteral(
            "WITH RECURSIVE n(x) AS (SELECT 1 UNION ALL SELECT x + 1 FROM n WHERE x < 20000) "
            "INSERT INTO valores SELECT 'Obra ' || x, substr(hex(randomblob(x % 300)), 1, x % "
            "600), "
            "CASE WHEN x % 7 = 0 THEN NULL ELSE x * 3 END FROM n")));
        const QString sql = QStringLiteral("SELECT rowid, * FROM valores ORDER BY rowid");
        const RowStore rows = database.selectRows(sql);
        const std::vector<Row> expected = database.select(sql, {}, true);
        QCOMPARE(rows.rowCount(), int(expected.size()));
        for (int row = 0; row < rows.rowCount(); ++row) {
            QCOMPARE(rows.rowid(row), expected[row].rowid);
            for (int column = 0; column < rows.columnCount(); ++column) {
                const QVariant value = rows.value(row, column);
                const QVariant reference = expected[row].values.at(column);
                if (value != reference || value.typeId() != reference.typeId())
                    QFAIL(qPrintable(QStringLiteral("row %1, column %2: %3 read as %4")
                                         .arg(row)
                                         .arg(column)
                                         .arg(reference.toString(), value.toString())));
            }
        }
        QVERIFY(rows.memoryUse() < 3 * QFileInfo(path).size());
    }
};

} // namespace tst_row_store

SERVENTA_TEST_GUILESS_MAIN(tst_row_store, TestRowStore)
#include "tst_row_store.moc"
