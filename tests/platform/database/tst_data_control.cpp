/*
 * Tests DataControl, which holds the rows of a table or query read from a Database file, a
 * position among them, and a pending edit of the current row that is written when the row is left.
 * init gives each test a new file in a temporary directory with the tables med (three rows), itens
 * (three identical rows) and vazia (empty), and a control on med at its first row; cleanup drops
 * the control. runSql writes to the file as another program would, and querySingle reads values
 * straight from the file. Tests use these helpers both to change the file behind the control and
 * to check what the control wrote. Further controls on the same file show how one control's writes
 * reach the rows another holds.
 */
#include "ExclusiveLock.h"
#include "ScriptedPrompt.h"
#include "SqlFixture.h"
#include "TestMain.h"
#include "platform/database/DataControl.h"

#include <QFileInfo>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <QWidget>
#include <algorithm>
#include <memory>
#include <optional>
#include <utility>

namespace tst_data_control {

using namespace platform::db;

namespace {

// A window whose own close handling still changes its row.
class ClosingWindow : public QWidget {
  public:
    // Keeps the control without owning it; in the test that uses it, the window is a local and the
    // control outlives it.
    explicit ClosingWindow(DataControl* control) : control(control) {}

  protected:
    void closeEvent(QCloseEvent* event) override
    {
        // Sets empresa before the base close handling, so a control that writes on close must also
        // take this late value; the test expects "fechado" in the file.
        control->setValue(QStringLiteral("empresa"), QStringLiteral("fechado"));
        QWidget::closeEvent(event);
    }

  private:
    DataControl* control;
};

} // namespace

// One file and one control per test: init makes both anew, so no test sees another's writes.
class TestDataControl : public QObject {
    Q_OBJECT

    std::unique_ptr<QTemporaryDir> dir;
    QString path;
    // The control under test, reset in cleanup before the next init replaces the directory and its
    // file.
    std::unique_ptr<DataControl> control;

    // Reads one value from the file itself, not from the control, so a check sees what was written
    // rather than what the control holds.
    QVariant stored(const QString& sql) const { return querySingle(path, sql); }
    // Activities by item and kind, in no order, empty and accented items among them.
    bool makeActivities() const
    {
        // Un is declared with no type, so it can take the number that orderIsTheOneAReadGives
        // appends. Item "01" appears three times, twice with kind "P", to make ties; the NULL and
        // empty items and "Ágora" beside "agora" test where empty and accented values sort.
        return runSql(path, {QStringLiteral("CREATE TABLE ativ (Item TEXT, Un, nome TEXT)"),
                             QStringLiteral("INSERT INTO ativ VALUES ('02', 'P', 'a'), "
                                            "('01', 'R', 'b'), ('01', 'P', 'c'), ('1', NULL, 'd'), "
                                            "('01', 'P', 'e'), ('', 'P', 'f'), (NULL, 'R', 'g'), "
                                            "('Ágora', 'p', 'h'), ('agora', 'P', 'i'), "
                                            "('ação', '_', 'j')")});
    }
    // The control's rows are those a read of the activities with `clause` gives, in its order.
    void compareWithRead(const QString& clause) const
    {
        // A fresh control on the same Database reads the clause, giving the rows as the engine
        // orders them. Count, rowid and each value must match, so a wrong order or a lost or stale
        // row shows.
        DataControl read;
        QVERIFY(read.setDatabase(control->database()));
        QVERIFY(read.setQuery(QStringLiteral("ativ"), clause));
        QCOMPARE(control->recordCount(), read.recordCount());
        for (int row = 0; row < read.recordCount(); ++row) {
            QCOMPARE(control->rowidAt(row), read.rowidAt(row));
            for (int column = 0; column < read.fieldCount(); ++column)
                QCOMPARE(control->valueAt(row, column), read.valueAt(row, column));
        }
    }

  private slots:
    void init()
    {
        dir = std::make_unique<QTemporaryDir>();
        path = dir->filePath(QStringLiteral("contratos.mdb"));
        // nr is NOT NULL, so an empty nr is the file's refusal that several tests rely on. adt
        // defaults to 0, which new rows read back after insertion. valor values end up rounded to
        // four decimals.
        QVERIFY(
            runSql(path, {QStringLiteral("CREATE TABLE med (nr TEXT NOT NULL, empresa TEXT, "
                                         "valor CURRENCY, adt INTEGER DEFAULT 0)"),
                          QStringLiteral("INSERT INTO med VALUES ('1', 'Alfa Ltda', 269.34, -1), "
                                         "('2', 'Beta', 558.49, 0), ('3', 'O''Brien', 162.17, 0)"),
                          QStringLiteral("CREATE TABLE itens (nome TEXT, qtd REAL)"),
                          QStringLiteral("INSERT INTO itens VALUES ('a', 1), ('a', 1), ('a', 1)"),
                          QStringLiteral("CREATE TABLE vazia (nome TEXT)")}));
        OpenError error;
        // error.detail tells why the file did not open.
        const Database database = Database::open(path, {}, &error);
        QVERIFY2(database.isOpen(), qPrintable(error.detail));
        control = std::make_unique<DataControl>();
        QVERIFY(control->setDatabase(database));
        // The control starts at row 0 of med, with rowids 1 to 3 in insertion order.
        QVERIFY(control->setTable(QStringLiteral("med")));
    }

    void cleanup() { control.reset(); }

    void movesStopAtTheEnds()
    {
        // Fields come in the table's declared order.
        QCOMPARE(control->fields(), (QStringList{"nr", "empresa", "valor", "adt"}));
        // Field names match without regard to case: "EMPRESA" finds index 1.
        QCOMPARE(control->fieldIndex(QStringLiteral("EMPRESA")), 1);
        QCOMPARE(control->recordCount(), 3);
        QCOMPARE(control->position(), 0);
        QVERIFY(!control->isBof() && !control->isEof());

        // Stepping back from row 0 fails but still leaves the row: position becomes -1, BOF is set
        // and values read as invalid.
        QVERIFY(!control->movePrevious());
        QVERIFY(control->isBof());
        QCOMPARE(control->position(), -1);
        QCOMPARE(control->value(QStringLiteral("nr")), QVariant());
        // A second step back at BOF also fails and stays at -1; from BOF, moveNext lands on the
        // first row.
        QVERIFY(!control->movePrevious());
        QVERIFY(control->moveNext());
        QCOMPARE(control->value(QStringLiteral("nr")).toString(), QStringLiteral("1"));
        QVERIFY(control->moveLast());
        // Past the last row, moveNext fails and sets EOF; a further moveNext fails too, and
        // movePrevious returns to the last row, position 2.
        QVERIFY(!control->moveNext());
        QVERIFY(control->isEof());
        QVERIFY(!control->moveNext());
        QVERIFY(control->movePrevious());
        QCOMPARE(control->position(), 2);
        // moveTo outside 0..2 fails and, unlike movePrevious at row 0, keeps the position.
        QVERIFY(!control->moveTo(3));
        QCOMPARE(control->position(), 2);

        // In an empty table BOF and EOF hold at once and position is -1; moveFirst has no row to
        // go to.
        QVERIFY(control->setTable(QStringLiteral("vazia")));
        QVERIFY(control->isBof() && control->isEof());
        QVERIFY(!control->moveFirst());
        QCOMPARE(control->position(), -1);
    }

    void identicalRowsAreWrittenByRowid()
    {
        // The three itens rows are equal in every field, so only the rowid tells the control which
        // one to write.
        QVERIFY(control->setTable(QStringLiteral("itens")));
        const qint64 middle = control->rowidAt(1);
        // Editing a row by index makes it the current row, position 1.
        control->setValueAt(1, control->fieldIndex(QStringLiteral("qtd")), 9);
        QCOMPARE(control->position(), 1);
        QVERIFY(control->update());
        // Only the middle row takes 9; a write that matched rows on their values would have hit
        // another row too.
        QCOMPARE(stored(QStringLiteral("SELECT group_concat(qtd) FROM itens")).toString(),
                 QStringLiteral("1.0,9.0,1.0"));

        QVERIFY(control->moveFirst());
        // Deleting row 0 keeps position 0, which now holds the former middle row.
        QVERIFY(control->deleteCurrent());
        QCOMPARE(control->position(), 0);
        QCOMPARE(control->rowidAt(0), middle);
        QCOMPARE(stored(QStringLiteral("SELECT group_concat(qtd) FROM itens")).toString(),
                 QStringLiteral("9.0,1.0"));
        QVERIFY(control->moveLast());
        // Deleting the last row leaves the control at EOF; the middle row, found again by its
        // rowid, is the only row left in the control and in the file.
        QVERIFY(control->deleteCurrent());
        QVERIFY(control->isEof());
        QCOMPARE(control->rowOf(middle), 0);
        QCOMPARE(stored(QStringLiteral("SELECT group_concat(rowid) FROM itens")).toLongLong(),
                 middle);
    }

    void pendingEditIsWrittenWhenTheRowIsLeft()
    {
        // setValue only starts an edit; the file keeps the old value until the row is left.
        control->setValue(QStringLiteral("empresa"), QStringLiteral("Alfa S.A."));
        QVERIFY(control->isEditing());
        QCOMPARE(stored(QStringLiteral("SELECT empresa FROM med WHERE nr = '1'")).toString(),
                 QStringLiteral("Alfa Ltda"));
        QVERIFY(control->moveNext());
        QVERIFY(!control->isEditing());
        QCOMPARE(stored(QStringLiteral("SELECT empresa FROM med WHERE nr = '1'")).toString(),
                 QStringLiteral("Alfa S.A."));
    }

    void pendingEditIsWrittenWhenTheWindowCloses()
    {
        ClosingWindow window(control.get());
        // The control watches this window's close to write its pending edit.
        control->writePendingOnClose(&window);
        window.show();
        control->setValue(QStringLiteral("valor"), 1000.123456);
        // Minimizing, hiding and showing again are not closes, so the edit stays pending.
        window.showMinimized();
        window.hide();
        window.show();
        QVERIFY(control->isEditing());
        // Closing writes the edit together with the value ClosingWindow sets during its own close;
        // valor is rounded to four decimals, 1000.123456 to 1000.1235, both in the file and in the
        // control.
        QVERIFY(window.close());
        QVERIFY(!control->isEditing());
        QCOMPARE(stored(QStringLiteral("SELECT valor || ' ' || empresa FROM med WHERE nr = '1'"))
                     .toString(),
                 QStringLiteral("1000.1235 fechado"));
        QCOMPARE(control->value(QStringLiteral("valor")).toDouble(), 1000.1235);
    }

    // The two ways a write fails here: the row itself is refused (an empty nr although it is NOT
    // NULL), or an ExclusiveLock holds the whole file.
    void failedWriteKeepsTheEdit_data()
    {
        QTest::addColumn<bool>("lockedByAnotherProgram");
        QTest::newRow("row the file refuses") << false;
        QTest::newRow("file locked by another program") << true;
    }

    void failedWriteKeepsTheEdit()
    {
        QFETCH(bool, lockedByAnotherProgram);
        QSignalSpy failures(control.get(), &DataControl::failed);
        QSignalSpy moves(control.get(), &DataControl::repositioned);
        // With the lock, the edit is a valid "1A", so only the lock stops it; without the lock,
        // the empty nr is the refusal.
        const QVariant edit = lockedByAnotherProgram ? QVariant(QStringLiteral("1A")) : QVariant();
        control->setValue(QStringLiteral("nr"), edit);
        {
            // The lock lasts only until the end of this block.
            std::optional<ExclusiveLock> lock;
            if (lockedByAnotherProgram)
                lock.emplace(path);
            // The failed move reports once through failed(), with the same text as lastError,
            // emits no repositioned and leaves the control on row 0 with the edit as typed.
            QVERIFY(!control->moveNext());
            QCOMPARE(failures.size(), 1);
            QCOMPARE(failures.first().first().toString(), control->lastError());
            QVERIFY(!control->lastError().isEmpty());
            QCOMPARE(moves.size(), 0);
            QCOMPARE(control->position(), 0);
            QVERIFY(control->isEditing());
            QCOMPARE(control->value(QStringLiteral("nr")), edit);
            // update() fails the same way while the cause remains.
            QVERIFY(!control->update());
        }
        // Once the lock is gone the edit is still "1A"; in the refused case the value is mended
        // here.
        if (!lockedByAnotherProgram)
            control->setValue(QStringLiteral("nr"), QStringLiteral("1A"));
        // The next move writes "1A" to the first row and clears lastError.
        QVERIFY(control->moveNext());
        QVERIFY(control->lastError().isEmpty());
        QCOMPARE(stored(QStringLiteral("SELECT nr FROM med WHERE rowid = 1")).toString(),
                 QStringLiteral("1A"));
    }

    void newRowIsInsertedOrCancelled()
    {
        QVERIFY(control->moveTo(1));
        // addNew shows the new row at the end before it is written: four rows, position 3.
        control->addNew();
        QVERIFY(control->isAddingNew());
        QCOMPARE(control->recordCount(), 4);
        QCOMPARE(control->position(), 3);
        // Cancelling drops the new row and returns to the row that was left, position 1.
        control->cancelUpdate();
        QCOMPARE(control->recordCount(), 3);
        QCOMPARE(control->position(), 1);

        control->addNew();
        control->setValue(QStringLiteral("nr"), QStringLiteral("4"));
        // Leaving the new row inserts it; it gets rowid 4 and reads back adt's default 0.
        QVERIFY(control->moveFirst());
        QCOMPARE(stored(QStringLiteral("SELECT count(*) FROM med")).toInt(), 4);
        QCOMPARE(control->rowidAt(3), 4);
        QCOMPARE(control->valueAt(3, control->fieldIndex(QStringLiteral("adt"))), QVariant(0));

        control->addNew();
        // A new row with no nr is refused, and the control stays on it, still adding.
        QVERIFY(!control->update());
        QVERIFY(control->isAddingNew());
        // Deleting a new row that was never written succeeds and only drops it: the count is back
        // to 4, at position 0.
        QVERIFY(control->deleteCurrent());
        QCOMPARE(control->recordCount(), 4);
        QCOMPARE(control->position(), 0);
    }

    void readAsTakesTheSourceAndRowsOfAnotherControl()
    {
        // Rows with valor over 200, by nr descending: nr "2" (558.49), then nr "1" (269.34); nr
        // "3", at 162.17, is left out.
        QVERIFY(control->setQuery(QStringLiteral("med"),
                                  QStringLiteral("WHERE valor > ? ORDER BY nr DESC"), {200}));
        // The source control's unwritten new row is not taken: copy holds 2 rows, not 3.
        control->addNew();
        DataControl copy;
        QVERIFY(copy.setDatabase(control->database()));
        QSignalSpy moves(&copy, &DataControl::repositioned);
        QVERIFY(copy.readAs(*control));
        QCOMPARE(copy.recordCount(), 2);
        QCOMPARE(copy.position(), 0);
        QCOMPARE(copy.value(QStringLiteral("nr")), QVariant(QStringLiteral("2")));
        QCOMPARE(copy.rowidAt(1), 1);
        // readAs goes to the first row and announces the move once.
        QCOMPARE(moves.count(), 1);
        control->cancelUpdate();
        // With row 3's valor now 1000, copy's refresh, still bound to 200, gives three rows
        // without the source control taking part.
        QVERIFY(runSql(path, {QStringLiteral("UPDATE med SET valor = 1000 WHERE rowid = 3")}));
        QVERIFY(copy.refresh()); // the copied source reads on its own afterwards
        QCOMPARE(copy.recordCount(), 3);

        DataControl elsewhere;
        // A control with no database cannot take another's rows and holds none.
        QVERIFY(!elsewhere.readAs(*control));
        QCOMPARE(elsewhere.recordCount(), 0);
    }

    void heldSourceIsReadAgainOnlyWhenItOrTheFileChanged_data()
    {
        QTest::addColumn<QString>("change");
        QTest::addColumn<double>("over");   // the value bound the second time
        QTest::addColumn<int>("reads");     // of the record source
        QTest::addColumn<QString>("first"); // the first row's company afterwards
        // Worked cases: binding 300 instead of 200 leaves only Beta (558.49), which becomes the
        // first row. A row added and dropped still costs one read, though the file is unchanged,
        // and the first row stays "Alfa Ltda".
        QTest::newRow("nothing") << "" << 200.0 << 0 << "Alfa Ltda";
        QTest::newRow("another value bound") << "" << 300.0 << 1 << "Beta";
        QTest::newRow("another program wrote") << "program" << 200.0 << 1 << "Alfa Nova";
        QTest::newRow("another control wrote") << "control" << 200.0 << 1 << "Alfa Nova";
        QTest::newRow("a pending edit, written first") << "edit" << 200.0 << 1 << "Alfa Nova";
        QTest::newRow("a row added and dropped") << "added" << 200.0 << 1 << "Alfa Ltda";
    }

    // A source pointed at again reads nothing while the rows held are what it gives, and goes
    // to the first row as a read does.
    void heldSourceIsReadAgainOnlyWhenItOrTheFileChanged()
    {
        QFETCH(QString, change);
        QFETCH(double, over);
        QFETCH(int, reads);
        QFETCH(QString, first);
        const QString table = QStringLiteral("med");
        const QString clause = QStringLiteral("WHERE valor > ? ORDER BY rowid");
        // The first call reads the rows; only the second, below, is counted.
        QVERIFY(control->setQueryUnlessHeld(table, clause, {200.0}));
        // Moving to the last row shows that the second call returns to row 0 even when it reads
        // nothing.
        QVERIFY(control->moveLast());
        const QString renamed = QStringLiteral("Alfa Nova");
        DataControl other;
        if (change == QLatin1String("program")) {
            QVERIFY(runSql(path, {QStringLiteral("UPDATE med SET empresa = 'Alfa Nova' "
                                                 "WHERE rowid = 1")}));
        } else if (change == QLatin1String("control")) {
            // other starts at its first row, rowid 1, and writes it through its own update.
            QVERIFY(other.setDatabase(control->database()));
            QVERIFY(other.setTable(table));
            other.setValue(QStringLiteral("empresa"), renamed);
            QVERIFY(other.update());
        } else if (change == QLatin1String("edit")) {
            // "edit" leaves a pending edit of row 0, which the second call must write before it
            // decides whether to read.
            control->setValueAt(0, control->fieldIndex(QStringLiteral("empresa")), renamed);
        } else if (change == QLatin1String("added")) {
            control->addNew();
            control->cancelUpdate();
        }
        // Statements run on the control's connection from here on are recorded; those holding the
        // clause text are reads of the held source.
        const EngineReads engine(control->database().connection());
        QSignalSpy moves(control.get(), &DataControl::repositioned);
        QVERIFY(control->setQueryUnlessHeld(table, clause, {over}));
        QCOMPARE(engine.statements().filter(clause).size(), reads);
        // One repositioned in every case, whether the rows were read again or not.
        QCOMPARE(moves.count(), 1);
        QCOMPARE(control->position(), 0);
        QCOMPARE(control->value(QStringLiteral("empresa")).toString(), first);
        QVERIFY(!control->isEditing());
        // The file holds the rename after each change except "nothing" and "added", the pending
        // edit included.
        QCOMPARE(stored(QStringLiteral("SELECT empresa FROM med WHERE rowid = 1")).toString(),
                 change.isEmpty() || change == QLatin1String("added") ? QStringLiteral("Alfa Ltda")
                                                                      : renamed);
    }

    void heldSourceInAStepAsksTheFileOnce_data()
    {
        QTest::addColumn<bool>("written");   // by another program before the step
        QTest::addColumn<bool>("readFirst"); // another control reads in the step first
        QTest::addColumn<int>("reads");      // of the held source
        QTest::addColumn<int>("looks");      // statements that only ask whether the file changed
        QTest::newRow("nothing written, nothing read before") << false << false << 0 << 1;
        QTest::newRow("nothing written, a read before") << false << true << 0 << 0;
        QTest::newRow("written, nothing read before") << true << false << 1 << 1;
        QTest::newRow("written, a read before") << true << true << 1 << 0;
    }

    // In one step (a move and what follows it) a held source learns whether the file changed
    // from a read the step already made, and asks the file itself only when none did.
    void heldSourceInAStepAsksTheFileOnce()
    {
        QFETCH(bool, written);
        QFETCH(bool, readFirst);
        QFETCH(int, reads);
        QFETCH(int, looks);
        const QString table = QStringLiteral("med");
        const QString clause = QStringLiteral("WHERE valor > ? ORDER BY rowid");
        QVERIFY(control->setQueryUnlessHeld(table, clause, {200.0}));
        if (written)
            QVERIFY(runSql(path, {QStringLiteral("UPDATE med SET empresa = 'Alfa Nova' "
                                                 "WHERE rowid = 1")}));
        DataControl first;
        QVERIFY(first.setDatabase(control->database()));
        const EngineReads engine(control->database().connection());
        {
            // The step lasts to the end of this block; the reads inside it share what they learned
            // about the file.
            const Database::Step step(control->database());
            if (readFirst)
                QVERIFY(first.setTable(QStringLiteral("med")));
            // Two calls with the same source inside the step make at most one look and one read
            // between them.
            QVERIFY(control->setQueryUnlessHeld(table, clause, {200.0}));
            // Asked again in the same step, the file is not asked again.
            QVERIFY(control->setQueryUnlessHeld(table, clause, {200.0}));
        }
        QCOMPARE(engine.statements().filter(clause).size(), reads);
        QCOMPARE(engine.statements().filter(QStringLiteral("PRAGMA")).size(), looks);
        // The control shows the other program's write when there was one.
        QCOMPARE(control->value(QStringLiteral("empresa")).toString(),
                 written ? QStringLiteral("Alfa Nova") : QStringLiteral("Alfa Ltda"));
    }

    // After rows are appended, edited or filtered, the rows put in order by item and kind are
    // those a read ordered so gives, ties in stored order, empty values first.
    void orderIsTheOneAReadGives_data()
    {
        QTest::addColumn<QString>("clause");
        QTest::addColumn<QString>("editedItem");
        QTest::addColumn<QVariant>("appendedKind");
        QTest::newRow("rows appended to rows in order")
            << orderClause({"Item", "Un"}) << QString() << QVariant("P");
        QTest::newRow("an item edited out of order")
            << orderClause({"Item", "Un"}) << "zz" << QVariant("R");
        // An item of 70,000 characters edited into the current row.
        QTest::newRow("an item longer than the rows keep as bytes")
            << orderClause({"Item", "Un"}) << QString(70000, QLatin1Char('b')) << QVariant("P");
        QTest::newRow("stored order") << "ORDER BY rowid" << QString() << QVariant();
        QTest::newRow("filtered rows")
            << "WHERE Un = 'P' ORDER BY rowid" << QString() << QVariant("P");
        // A number appended as a kind, among kinds that are texts, in the untyped Un column.
        QTest::newRow("a number among the kinds")
            << orderClause({"Item", "Un"}) << QString() << QVariant(5);
    }

    void orderIsTheOneAReadGives()
    {
        QFETCH(QString, clause);
        QFETCH(QString, editedItem);
        QFETCH(QVariant, appendedKind);
        QVERIFY(makeActivities());
        // The ten activity rows are read under the row's clause before the changes.
        QVERIFY(control->setQuery(QStringLiteral("ativ"), clause));
        // The edit stays pending on the first row until setOrder runs.
        if (!editedItem.isEmpty())
            control->setValue(QStringLiteral("Item"), editedItem);
        // Three rows are appended: another item "01", one with no item, and an "agora" beside the
        // "Ágora" and "agora" already there.
        QVERIFY(control->appendRows({{{"Item", "01"}, {"Un", appendedKind}},
                                     {{"Item", QVariant()}, {"Un", "_"}},
                                     {{"Item", "agora"}, {"Un", "P"}}}));
        QSignalSpy resets(control.get(), &DataControl::rowsReset);
        // setOrder rearranges with one rowsReset and returns to row 0; afterwards the clause is
        // the order clause alone, whatever filter each row of the data began with.
        QVERIFY(control->setOrder({"Item", "Un"}));
        QCOMPARE(resets.size(), 1);
        QCOMPARE(control->position(), 0);
        QCOMPARE(control->clause(), orderClause({"Item", "Un"}));

        // So the count is the whole table: ten activity rows plus three appended, 13.
        QCOMPARE(control->recordCount(), 13);
        compareWithRead(orderClause({"Item", "Un"}));
    }

    // Rows in item order put back in stored order are those a read in stored order gives, the
    // rowids close together as a table's are or far apart.
    void storedOrderIsTheOneAReadGives_data()
    {
        QTest::addColumn<QString>("rowsFarApart");
        QTest::newRow("rowids close together") << QString();
        // Rowids 1000000 and -5 lie far outside the 1 to 10 of the other rows.
        QTest::newRow("rowids far apart")
            << "INSERT INTO ativ (rowid, Item, Un, nome) VALUES (1000000, '03', 'P', 'k'), "
               "(-5, '00', 'R', 'l')";
    }

    void storedOrderIsTheOneAReadGives()
    {
        QFETCH(QString, rowsFarApart);
        QVERIFY(makeActivities());
        if (!rowsFarApart.isEmpty())
            QVERIFY(runSql(path, {rowsFarApart}));
        QVERIFY(control->setQuery(QStringLiteral("ativ"), orderClause({"Item", "Un"})));
        QVERIFY(control->appendRows({{{"Item", "01"}, {"Un", "R"}}}));
        // An empty field list means stored order, which the clause shows as ORDER BY rowid.
        QVERIFY(control->setOrder({}));
        QCOMPARE(control->clause(), QStringLiteral("ORDER BY rowid"));
        compareWithRead(QStringLiteral("ORDER BY rowid"));
    }

    // Rows switched from stored order to item order and back again and again, with a change of
    // the rows before each switch made in one of the two orders, are each time those a read in
    // that order gives.
    void switchedOrdersAreThoseAReadGives_data()
    {
        QTest::addColumn<QString>("change");
        QTest::addColumn<bool>("inItemOrder"); // else in stored order
        QTest::newRow("nothing") << QString() << false;
        for (const bool inItems : {false, true}) {
            const char* order = inItems ? "in item order" : "in stored order";
            // Each change is made once while the rows are in item order and once while they are in
            // stored order.
            QTest::addRow("rows appended %s", order) << "append" << inItems;
            QTest::addRow("a new row written %s", order) << "new" << inItems;
            QTest::addRow("rows deleted %s", order) << "delete" << inItems;
            // The last row is deleted and a row appended; the new row gets that rowid again, as
            // checked in the test.
            QTest::addRow("the last row deleted, its rowid given again %s", order)
                << "reuse" << inItems;
            QTest::addRow("a name changed %s", order) << "name" << inItems;
            QTest::addRow("most rows deleted %s", order) << "most" << inItems;
        }
        QTest::newRow("an item renamed") << "rename" << false;
        QTest::newRow("a kind changed in a batch") << "batch" << false;
        QTest::newRow("an item renamed by another control") << "other" << false;
    }

    void switchedOrdersAreThoseAReadGives()
    {
        QFETCH(QString, change);
        QFETCH(bool, inItemOrder);
        QVERIFY(makeActivities());
        QVERIFY(control->setTable(QStringLiteral("ativ")));
        DataControl other;
        QVERIFY(other.setDatabase(control->database()));
        QVERIFY(other.setTable(QStringLiteral("ativ")));
        // Each step's item text is two digits counting down: step 0 gives "05", step 1 "04", step
        // 5 "00", so each new item sorts before the previous one.
        const auto changeRows = [&](int step) {
            const QString text = QStringLiteral("%1").arg(5 - step, 2, 10, QLatin1Char('0'));
            if (change == QLatin1String("append")) {
                QVERIFY(control->appendRows({{{"Item", text}, {"Un", "R"}},
                                             {{"Item", "agora"}, {"Un", "_"}},
                                             {{"Item", QVariant()}, {"Un", "P"}}}));
            } else if (change == QLatin1String("new")) {
                control->addNew();
                control->setValue(QStringLiteral("Item"), text);
                QVERIFY(control->update());
            } else if (change == QLatin1String("delete")) {
                // Whether a row goes through the control or through the file depends on step / 2.
                // Changes run at steps 1, 3, 5 in one case and 0, 2, 4 in the other, so each case
                // deletes through the control, then the file (with forgetRows telling the
                // control), then the control again.
                QVERIFY(control->moveTo(step % 3));
                if (step / 2 % 2 == 0) {
                    QVERIFY(control->deleteCurrent());
                } else {
                    Database file = control->database();
                    const qint64 gone = control->rowidAt(step % 3);
                    QVERIFY(file.inTransaction([&] { return file.deleteRow("ativ", gone); }));
                    control->forgetRows({gone});
                }
            } else if (change == QLatin1String("most")) {
                QList<qint64> going;
                // Rows 1 up to 6 go, fewer when fewer are held; row 0 stays.
                for (int row = 1; row < std::min(control->recordCount(), 7); ++row)
                    going.append(control->rowidAt(row));
                Database file = control->database();
                QVERIFY(file.inTransaction([&] {
                    return std::all_of(going.cbegin(), going.cend(),
                                       [&](qint64 rowid) { return file.deleteRow("ativ", rowid); });
                }));
                control->forgetRows(going);
            } else if (change == QLatin1String("reuse")) {
                // The largest rowid, read from the file, is the table's last row.
                const qint64 last = querySingle(path, "SELECT max(rowid) FROM ativ").toLongLong();
                QVERIFY(control->moveTo(control->rowOf(last)));
                QVERIFY(control->deleteCurrent());
                QVERIFY(control->appendRows({{{"Item", text}, {"Un", "P"}}}));
                // The appended row reuses that rowid, and the control must not take it for the
                // deleted row.
                QCOMPARE(querySingle(path, "SELECT max(rowid) FROM ativ").toLongLong(), last);
            } else if (change == QLatin1String("rename")) {
                QVERIFY(control->moveTo(step));
                control->setValue(QStringLiteral("Item"), text);
                QVERIFY(control->update());
            } else if (change == QLatin1String("batch")) {
                // Two rows in one batch: row step gets the step's text as kind and row step + 2
                // gets "A".
                QVERIFY(control->writeRows({{step, {{"Un", text}}}, {step + 2, {{"Un", "A"}}}}));
            } else if (change == QLatin1String("other")) {
                // The rename comes through other, a second control on the same table, so this
                // control learns of it only from other's write.
                QVERIFY(other.moveTo(step + 1));
                other.setValue(QStringLiteral("Item"), text);
                QVERIFY(other.update());
            } else if (change == QLatin1String("name")) {
                QVERIFY(control->moveTo(step));
                control->setValue(QStringLiteral("nome"), text);
                QVERIFY(control->update());
            }
        };
        const QString byItem = orderClause({"Item", "Un"});
        const QString stored = QStringLiteral("ORDER BY rowid");
        // Six switches, to item order on even steps and to stored order on odd ones; each
        // comparison checks the rows right after a switch.
        for (int step = 0; step < 6; ++step) {
            const bool toItems = step % 2 == 0;
            if (inItemOrder != toItems)
                changeRows(step);
            // A failed QVERIFY inside changeRows returns only from the lambda, so the loop checks
            // for it and stops.
            if (QTest::currentTestFailed())
                return;
            QVERIFY(control->setOrder(toItems ? QStringList{"Item", "Un"} : QStringList()));
            compareWithRead(toItems ? byItem : stored);
        }
    }

    // Rows added through the control (appended, or a new row written) and rows deleted in a
    // batch and forgotten show after refreshInPlace() as a read of the record source shows them,
    // whatever the source and whatever was written meanwhile, announced as one re-read at most,
    // at the first row.
    void rowsInPlaceAreThoseAReadGives_data()
    {
        QTest::addColumn<QString>("clause");
        QTest::addColumn<QString>("editedField"); // written in the fourth row first
        QTest::addColumn<QVariant>("edit");
        QTest::addColumn<bool>("forget"); // two rows deleted and forgotten
        const QString byItem = orderClause({"Item", "Un"});
        QTest::newRow("rows in order") << byItem << QString() << QVariant() << false;
        // editedField and edit make a pending edit of row 3 before the new row; forget deletes
        // rowids 2 and 9 from the file and tells the control.
        QTest::newRow("a name edited") << byItem << "nome" << QVariant("z") << false;
        QTest::newRow("an item edited out of order") << byItem << "Item" << QVariant("zz") << false;
        QTest::newRow("rows forgotten") << byItem << QString() << QVariant() << true;
        QTest::newRow("stored order") << "ORDER BY rowid"
                                      << "Item" << QVariant("zz") << true;
        QTest::newRow("descending order")
            << "ORDER BY " + orderTerm("Item", true) << QString() << QVariant() << false;
        QTest::newRow("filtered rows") << "WHERE Un = 'P' ORDER BY rowid"
                                       << "Un" << QVariant("R") << true;
    }

    void rowsInPlaceAreThoseAReadGives()
    {
        QFETCH(QString, clause);
        QFETCH(QString, editedField);
        QFETCH(QVariant, edit);
        QFETCH(bool, forget);
        QVERIFY(makeActivities());
        QVERIFY(control->setQuery(QStringLiteral("ativ"), clause));
        if (!editedField.isEmpty()) {
            // This edit is written when addNew leaves row 3.
            QVERIFY(control->moveTo(3));
            control->setValue(editedField, edit);
        }
        control->addNew();
        control->setValue(QStringLiteral("Item"), QStringLiteral("01"));
        control->setValue(QStringLiteral("Un"), QStringLiteral("P"));
        QVERIFY(control->update());
        QVERIFY(control->appendRows({{{"Item", "01"}, {"Un", "R"}},
                                     {{"Item", QVariant()}, {"Un", "_"}},
                                     {{"Item", "agora"}, {"Un", "P"}}}));
        if (forget) {
            Database file = control->database();
            QVERIFY(file.inTransaction(
                [&] { return file.deleteRow("ativ", 2) && file.deleteRow("ativ", 9); }));
            // Rowid 99 is neither in the table nor among the rows held, and forgetRows is given it
            // with the others.
            control->forgetRows({2, 9, 99});
        }
        QSignalSpy resets(control.get(), &DataControl::rowsReset);
        // refreshInPlace keeps the clause and lands on row 0 with at most one reset, whatever was
        // written before it.
        QVERIFY(control->refreshInPlace());
        QVERIFY(resets.size() <= 1);
        QCOMPARE(control->position(), 0);
        QCOMPARE(control->clause(), clause);

        compareWithRead(clause);
    }

    void rowSignalsBracketEachChange()
    {
        QStringList log;
        // Each entry records the signal, its row and the count at the moment of emitting, so the
        // log shows whether the count changed before or after the signal.
        const auto record = [&](const char* name) {
            return [&, name](int row) {
                log.append(
                    QStringLiteral("%1 %2 of %3").arg(name).arg(row).arg(control->recordCount()));
            };
        };
        connect(control.get(), &DataControl::rowAboutToBeInserted, this, record("inserting"));
        connect(control.get(), &DataControl::rowInserted, this, record("inserted"));
        connect(control.get(), &DataControl::rowAboutToBeRemoved, this, record("removing"));
        connect(control.get(), &DataControl::rowRemoved, this, record("removed"));
        connect(control.get(), &DataControl::rowChanged, this, record("changed"));
        connect(control.get(), &DataControl::rowsAboutToBeReset, this,
                [&] { log.append(QStringLiteral("resetting")); });
        connect(control.get(), &DataControl::rowsReset, this,
                [&] { log.append(QStringLiteral("reset")); });

        // Traced: addNew emits inserting at row 3 while 3 rows are held, then inserted with 4.
        // setValue and update each emit changed for row 3. Deleting emits removing with 4 and
        // removed with 3, and refresh brackets its re-read with resetting and reset.
        control->addNew();
        control->setValue(QStringLiteral("nr"), QStringLiteral("4"));
        QVERIFY(control->update());
        QVERIFY(control->deleteCurrent());
        QVERIFY(control->refresh());
        QCOMPARE(log, (QStringList{"inserting 3 of 3", "inserted 3 of 4", "changed 3 of 4",
                                   "changed 3 of 4", "removing 3 of 4", "removed 3 of 3",
                                   "resetting", "reset"}));
    }

    void repositionedIsNeverReentered_data()
    {
        QTest::addColumn<bool>("pingPong");
        QTest::addColumn<int>("finalPosition");
        QTest::addColumn<int>("deliveries");
        // Worked: from row 0, valor 269.34 > 200 moves to row 1, 558.49 > 200 moves to row 2, and
        // 162.17 stops, giving three deliveries and row 2. Ping-pong never stops on its own; the
        // control gives up after 17 deliveries, with the warning, at row 1.
        QTest::newRow("slot skips rows") << false << 2 << 3;
        QTest::newRow("slot moves back and forth for ever") << true << 1 << 17;
    }

    void repositionedIsNeverReentered()
    {
        QFETCH(bool, pingPong);
        QFETCH(int, finalPosition);
        QFETCH(int, deliveries);
        // Starting at the last row makes moveFirst a real move.
        QVERIFY(control->moveLast());
        int depth = 0;
        int deepest = 0;
        int delivered = 0;
        // depth counts nested runs of the slot; deepest staying 1 shows that a move asked from
        // inside the slot is delivered after the slot returns, not within it.
        connect(control.get(), &DataControl::repositioned, this, [&] {
            deepest = std::max(deepest, ++depth);
            ++delivered;
            if (pingPong)
                control->moveTo(control->position() == 0 ? 1 : 0);
            else if (control->value(QStringLiteral("valor")).toDouble() > 200)
                control->moveNext();
            --depth;
        });
        if (pingPong)
            QTest::ignoreMessage(QtWarningMsg,
                                 "DataControl : slots of repositioned() keep moving it");
        control->moveFirst();
        QCOMPARE(deepest, 1);
        QCOMPARE(delivered, deliveries);
        QCOMPARE(control->position(), finalPosition);
    }

    void filterBindsTheUsersText_data()
    {
        QTest::addColumn<QString>("pattern");
        QTest::addColumn<QStringList>("numbers");
        // * is the wildcard: "*a*" finds Alfa Ltda and Beta but not O'Brien. "o'*" matches O'Brien
        // despite the case and the quote, which reaches the statement as a bound value.
        QTest::newRow("contains") << "*a*" << QStringList{"1", "2"};
        QTest::newRow("initials") << "o'*" << QStringList{"3"};
        QTest::newRow("nothing") << "Gama" << QStringList{};
    }

    void filterBindsTheUsersText()
    {
        QFETCH(QString, pattern);
        QFETCH(QStringList, numbers);
        QVERIFY(control->setQuery(QStringLiteral("med"),
                                  QStringLiteral("WHERE ") +
                                      likeCondition(QStringLiteral("empresa")) +
                                      QStringLiteral(" ORDER BY empresa COLLATE NOCASE"),
                                  {likePattern(pattern)}));
        // A refresh reruns the same bound pattern and gives the same rows; no match leaves
        // position -1.
        QVERIFY(control->refresh());
        QStringList found;
        for (int row = 0; row < control->recordCount(); ++row)
            found.append(control->valueAt(row, 0).toString());
        QCOMPARE(found, numbers);
        QCOMPARE(control->position(), numbers.isEmpty() ? -1 : 0);
    }

    void failedQueryKeepsTheRows()
    {
        QVERIFY(control->moveLast());
        QSignalSpy failures(control.get(), &DataControl::failed);
        // An unknown column and then an unknown table each fail with one failed(); the three rows
        // and position 2 stay.
        QVERIFY(!control->setQuery(QStringLiteral("med"), QStringLiteral("WHERE nada = ?"), {1}));
        QVERIFY(!control->setTable(QStringLiteral("aditivos")));
        QCOMPARE(failures.size(), 2);
        QCOMPARE(control->recordCount(), 3);
        QCOMPARE(control->position(), 2);
        // refresh still reads the source set before the failed calls, and returns to row 0.
        QVERIFY(control->refresh());
        QCOMPARE(control->position(), 0);
    }

    void moneyTotalIsExact()
    {
        QVERIFY(control->moveLast());
        const std::optional<double> total = control->moneyTotal(QStringLiteral("valor"));
        // 269.34 + 558.49 + 162.17 is exactly 990.0, compared with == so no rounding slack is
        // allowed; totalling does not move the control.
        QVERIFY(total && *total == 990.0);
        QCOMPARE(control->position(), 2);
        // The total counts the current row's pending edit: text or an empty valor there gives no
        // total at all.
        control->setValue(QStringLiteral("valor"), QStringLiteral("abc"));
        QVERIFY(!control->moneyTotal(QStringLiteral("valor")));
        control->setValue(QStringLiteral("valor"), QVariant());
        QVERIFY(!control->moneyTotal(QStringLiteral("valor")));
    }

    // Every way of leaving a row passes the door: what an open editor holds goes in at the
    // announcement, the write rule sees it and what the rule sets is written with it.
    void everyWriteGoesThroughTheDoor_data()
    {
        QTest::addColumn<QString>("how");
        // The ways: moving, refreshing, filtering, adding, updating, deleting another row,
        // switching file and closing the window.
        for (const char* how :
             {"move", "refresh", "filter", "add", "update", "delete other", "file switch", "close"})
            QTest::newRow(how) << QString::fromLatin1(how);
    }

    void everyWriteGoesThroughTheDoor()
    {
        QFETCH(QString, how);
        // An editor holding typed text that the control has not seen yet; it closes once it
        // has given its text.
        const QString typed = QStringLiteral("Construtora Beta");
        bool editorOpen = true;
        // No edit is pending before the action: the typed text reaches the control only from this
        // slot, so each way must announce aboutToWriteRow before deciding whether the row needs
        // writing. std::exchange lets the text in once; after that the editor counts as closed.
        connect(control.get(), &DataControl::aboutToWriteRow, this, [&, typed] {
            if (std::exchange(editorOpen, false))
                control->setValue(QStringLiteral("empresa"), typed);
        });
        int ruleRuns = 0;
        // The rule copies empresa into nr, so the file shows the typed text in both only if the
        // rule ran after the editor's text went in.
        control->setWriteRule([&ruleRuns](RowValues& row) {
            ++ruleRuns;
            row.setValue(QStringLiteral("nr"), row.value(QStringLiteral("empresa")).toString());
        });
        QWidget window;
        control->writePendingOnClose(&window);
        window.show();

        if (how == QLatin1String("move"))
            QVERIFY(control->moveNext());
        else if (how == QLatin1String("refresh"))
            QVERIFY(control->refresh());
        else if (how == QLatin1String("filter"))
            QVERIFY(control->setQuery(QStringLiteral("med"), QStringLiteral("WHERE nr <> ?"),
                                      {QStringLiteral("2")}));
        else if (how == QLatin1String("add"))
            control->addNew();
        else if (how == QLatin1String("update"))
            QVERIFY(control->update());
        else if (how == QLatin1String("delete other")) {
            // update writes the edit first; row 1 is then deleted, and moveFirst back to the
            // written row must not write it again.
            QVERIFY(control->update());
            QVERIFY(control->moveTo(1));
            QVERIFY(control->deleteCurrent());
            QVERIFY(control->moveFirst());
        } else if (how == QLatin1String("file switch")) {
            const QString otherPath = dir->filePath(QStringLiteral("outro.mdb"));
            QVERIFY(runSql(otherPath, {QStringLiteral("CREATE TABLE med (nr TEXT)")}));
            // The pending edit goes to the old file before the switch; stored() still reads that
            // file.
            QVERIFY(control->setDatabase(Database::open(otherPath, {}, nullptr)));
        } else if (how == QLatin1String("close"))
            QVERIFY(window.close());
        // Disconnected so the slot, which captures locals, cannot run after the test returns.
        control->disconnect(this);

        QCOMPARE(stored(QStringLiteral("SELECT nr || '|' || empresa FROM med WHERE rowid = 1"))
                     .toString(),
                 typed + QLatin1Char('|') + typed);
        // The rule ran once, so none of the ways writes the row twice.
        QCOMPARE(ruleRuns, 1);
    }

    void closeIsRefusedWhileTheFileRefusesTheRow()
    {
        QWidget window;
        control->writePendingOnClose(&window);
        window.show();
        // An empty nr, which the file refuses.
        control->setValue(QStringLiteral("nr"), QVariant());
        QSignalSpy failures(control.get(), &DataControl::failed);
        // The close is refused: the window stays shown, one failure is reported and the edit is
        // kept.
        QVERIFY(!window.close());
        QVERIFY(window.isVisible());
        QCOMPARE(failures.size(), 1);
        QVERIFY(control->isEditing());
        // With nr mended, the same close goes through and writes.
        control->setValue(QStringLiteral("nr"), QStringLiteral("1B"));
        QVERIFY(window.close());
        QCOMPARE(stored(QStringLiteral("SELECT nr FROM med WHERE rowid = 1")).toString(),
                 QStringLiteral("1B"));
    }

    // A write rule may refuse the row, or have another row of the table written with it: both
    // rows in one transaction, taken by this control and by another that holds the other row,
    // or neither, the edit kept, when the file refuses the other row's value or the rule the
    // row.
    void writeRuleWritesOtherRowsWithTheRow_data()
    {
        QTest::addColumn<QString>("otherValor"); // written to the third row
        QTest::addColumn<QString>("refusal");    // the rule's
        QTest::addColumn<QString>("inFile");     // empresa|valor of the first and third rows
        // Traced: "written together" gives the first row the new empresa and the third row the
        // same empresa with valor 12.5. "doze" is text in a money field, so the file refuses it;
        // that, like the rule's refusal, leaves both rows as init stored them.
        QTest::newRow("written together")
            << "12.5" << QString() << "Alfa S.A.|269.34;Alfa S.A.|12.5";
        QTest::newRow("the other row's value refused")
            << "doze" << QString() << "Alfa Ltda|269.34;O'Brien|162.17";
        QTest::newRow("refused by the rule") << "12.5"
                                             << "Não."
                                             << "Alfa Ltda|269.34;O'Brien|162.17";
    }
    void writeRuleWritesOtherRowsWithTheRow()
    {
        QFETCH(QString, otherValor);
        QFETCH(QString, refusal);
        QFETCH(QString, inFile);
        const qint64 third = control->rowidAt(2);
        control->setWriteRule([&](RowValues& row) {
            // The rule sees the row being written: the first row's rowid, and the file's empresa
            // before the edit, looked up under a name in other case.
            QCOMPARE(row.rowid(), control->rowidAt(0));
            QCOMPARE(row.storedValue(QStringLiteral("EMPRESA")).toString(),
                     QStringLiteral("Alfa Ltda"));
            row.writeWith({third,
                           {{QStringLiteral("empresa"), row.value(QStringLiteral("empresa"))},
                            {QStringLiteral("valor"), otherValor}},
                           {{QStringLiteral("empresa"), QStringLiteral("O'Brien")}}});
            // A refusal after writeWith drops both rows.
            if (!refusal.isEmpty())
                row.refuse(refusal);
        });
        // thirdOnly holds only the third row, to show that another control takes the row written
        // with it.
        DataControl thirdOnly;
        QVERIFY(thirdOnly.setDatabase(control->database()));
        QVERIFY(thirdOnly.setQuery(QStringLiteral("med"), QStringLiteral("WHERE nr = '3'")));
        QSignalSpy failures(control.get(), &DataControl::failed);
        control->setValue(QStringLiteral("empresa"), QStringLiteral("Alfa S.A."));

        // update writes both rows in one transaction, or neither.
        const bool written = control->update();

        const QString read = stored("SELECT group_concat(empresa || '|' || valor, ';') FROM med "
                                    "WHERE nr <> '2'")
                                 .toString();
        QCOMPARE(read, inFile);
        // Here a failure is reported exactly when nothing was written, and the edit stays pending
        // then.
        QCOMPARE(written, failures.isEmpty());
        QCOMPARE(control->isEditing(), !written);
        if (!refusal.isEmpty())
            QCOMPARE(failures.value(0).value(0).toString(), refusal);
        // The third row, as this control and thirdOnly hold it, matches the file whether or not it
        // was written.
        QCOMPARE(control->valueAt(2, 1).toString() + u'|' + control->valueAt(2, 2).toString(),
                 inFile.section(u';', 1));
        QCOMPARE(thirdOnly.valueAt(0, 1).toString() + u'|' + thirdOnly.valueAt(0, 2).toString(),
                 inFile.section(u';', 1));
    }

    // The rule's refusal of a value it names is the user's to keep or leave, as the file's
    // refusal of one is; a refusal that names no value (a read that failed) asks nothing.
    void ruleRefusalIsKeptOrLeftByChoice_data()
    {
        QTest::addColumn<QString>("field"); // the rule names
        QTest::addColumn<int>("answer");    // to "Descartar as alterações?"; -1: not asked
        // -1 means no question is expected, so no answer is scripted.
        QTest::newRow("named, kept") << "empresa" << int(platform::PromptAnswer::No);
        QTest::newRow("named, left") << "empresa" << int(platform::PromptAnswer::Yes);
        QTest::newRow("no value named") << QString() << -1;
    }
    void ruleRefusalIsKeptOrLeftByChoice()
    {
        QFETCH(QString, field);
        QFETCH(int, answer);
        // In the last data row field is empty, so the refusal names no value.
        control->setWriteRule(
            [&](RowValues& row) { row.refuse(QStringLiteral("Empresa repetida."), field); });
        QSignalSpy mends(control.get(), &DataControl::mendInBox);
        ScriptedPrompt prompt;
        if (answer >= 0)
            prompt.answer(platform::PromptAnswer(answer));
        control->setValue(QStringLiteral("empresa"), QStringLiteral("Alfa S.A."));

        // writeOrLeave is true only when the user answers Yes and the edit is dropped; otherwise
        // the edit stays pending.
        const bool left = control->writeOrLeave();

        const bool leaves = answer == int(platform::PromptAnswer::Yes);
        QCOMPARE(left, leaves);
        QCOMPARE(prompt.asked().size(), answer >= 0 ? 1 : 0);
        if (answer >= 0) {
            QCOMPARE(prompt.last().text, QStringLiteral("Descartar as alterações?"));
            QCOMPARE(prompt.last().defaultButton, platform::keepsDataOnEnter);
        }
        // Answering No keeps the edit and emits mendInBox with the refused field; Yes, or no
        // question at all, emits nothing.
        QCOMPARE(mends.size(), answer == int(platform::PromptAnswer::No) ? 1 : 0);
        if (!mends.isEmpty())
            QCOMPARE(mends.value(0).value(0).toString(), field);
        QCOMPARE(control->isEditing(), !leaves);
        // The file never gets the edit, since the rule refused it in each case.
        QCOMPARE(stored(QStringLiteral("SELECT empresa FROM med WHERE rowid = 1")).toString(),
                 QStringLiteral("Alfa Ltda"));
    }

    void moveRequestedWhileWritingWaits()
    {
        bool moved = true;
        // The rule asks to move while the control is writing; that request fails and the control
        // stays on row 0 after the write.
        control->setWriteRule([&](RowValues&) { moved = control->moveNext(); });
        control->setValue(QStringLiteral("empresa"), QStringLiteral("Alfa S.A."));
        QVERIFY(control->update());
        QVERIFY(!moved);
        QCOMPARE(control->position(), 0);
    }

    void batchWritesAreAllOrNothing()
    {
        QVERIFY(control->moveTo(1));
        QSignalSpy moves(control.get(), &DataControl::repositioned);
        // writeRows takes row indexes and field values; rows 0 and 2 are written without leaving
        // row 1 or announcing a move.
        QVERIFY(control->writeRows({{0, {{QStringLiteral("empresa"), QStringLiteral("A")}}},
                                    {2, {{QStringLiteral("empresa"), QStringLiteral("C")}}}}));
        QCOMPARE(moves.size(), 0);
        QCOMPARE(control->position(), 1);
        QCOMPARE(control->valueAt(2, 1).toString(), QStringLiteral("C"));
        QCOMPARE(stored(QStringLiteral("SELECT group_concat(empresa, ',') FROM med")).toString(),
                 QStringLiteral("A,Beta,C"));

        // The second row refuses its value: the first is not written either.
        QVERIFY(!control->writeRows({{0, {{QStringLiteral("empresa"), QStringLiteral("X")}}},
                                     {1, {{QStringLiteral("nr"), QVariant()}}}}));
        QVERIFY(!control->lastError().isEmpty());
        // Appending holds to the same rule: the valid first row is not appended when the second is
        // refused.
        QVERIFY(!control->appendRows(
            {{{QStringLiteral("nr"), QStringLiteral("4")}}, {{QStringLiteral("nr"), QVariant()}}}));
        QCOMPARE(control->recordCount(), 3);
        QCOMPARE(stored(QStringLiteral("SELECT group_concat(empresa, ',') FROM med")).toString(),
                 QStringLiteral("A,Beta,C"));

        // A valid single row appends, with valor 1.5, at index 3.
        QVERIFY(control->appendRows(
            {{{QStringLiteral("nr"), QStringLiteral("4")}, {QStringLiteral("valor"), 1.5}}}));
        QCOMPARE(control->recordCount(), 4);
        QCOMPARE(control->valueAt(3, 2).toDouble(), 1.5);
        QCOMPARE(stored(QStringLiteral("SELECT count(*) FROM med")).toInt(), 4);
    }

    void batchStoresEachValueAsItsFieldKeepsIt_data()
    {
        QTest::addColumn<QString>("field");
        QTest::addColumn<QVariantList>("values");
        QTest::addColumn<QString>("stored");
        // "B" written after the long text must store "B" alone; an empty QString is stored as ''
        // but a null QString as NULL.
        QTest::newRow("texts, longer before shorter")
            << QStringLiteral("empresa")
            << QVariantList{QStringLiteral("Construtora Ação Longa"), QStringLiteral("B"),
                            QString(QLatin1String("")), QString(), QVariant()}
            << QStringLiteral("'Construtora Ação Longa','B','',NULL,NULL");
        // Numbers in a text field are stored as their text, and true as '-1'.
        QTest::newRow("numbers and yes/no in a text field")
            << QStringLiteral("empresa") << QVariantList{2.5, qint64(7), true}
            << QStringLiteral("'2.5','7','-1'");
        // valor rounds 1.23456 to 1.2346, trims " 2.5 " to 2.5 and stores blank text as NULL.
        QTest::newRow("money rounded, blank text as nothing")
            << QStringLiteral("valor")
            << QVariantList{1.23456, QStringLiteral(" 2.5 "), QStringLiteral("  "), qint64(3)}
            << QStringLiteral("1.2346,2.5,NULL,3");
        // adt stores true as -1, false as 0, 4.0 as 4 and "12" as 12.
        QTest::newRow("whole numbers and yes/no")
            << QStringLiteral("adt")
            << QVariantList{true, false, 4.0, QStringLiteral("12"), QVariant()}
            << QStringLiteral("-1,0,4,12,NULL");
    }
    // Rows of one batch share the statement and its bound texts: each row stores its own.
    void batchStoresEachValueAsItsFieldKeepsIt()
    {
        QFETCH(QString, field);
        QFETCH(QVariantList, values);
        QFETCH(QString, stored);
        QList<FieldValues> rows;
        for (const QVariant& value : values)
            rows.append({{QStringLiteral("nr"), QStringLiteral("9")}, {field, value}});
        QVERIFY2(control->appendRows(rows), qPrintable(control->lastError()));
        // quote() shows text in quotes, numbers bare and no value as NULL; rowids above 3 are the
        // appended rows.
        QCOMPARE(this->stored(QStringLiteral("SELECT group_concat(quote(%1), ',') FROM med "
                                             "WHERE rowid > 3")
                                  .arg(field))
                     .toString(),
                 stored);
    }

    void anotherFileGetsTheEditFirst()
    {
        control->setValue(QStringLiteral("empresa"), QStringLiteral("Alfa S.A."));
        const QString otherPath = dir->filePath(QStringLiteral("outro.mdb"));
        QVERIFY(runSql(otherPath, {QStringLiteral("CREATE TABLE med (nr TEXT)"),
                                   QStringLiteral("INSERT INTO med VALUES ('9')")}));
        // Switching file first writes the pending edit to the old file, as stored() on the old
        // path shows.
        QVERIFY(control->setDatabase(Database::open(otherPath, {}, nullptr)));
        QCOMPARE(stored(QStringLiteral("SELECT empresa FROM med WHERE rowid = 1")).toString(),
                 QStringLiteral("Alfa S.A."));
        // The switch reads no rows from the new file: the count is zero until refresh reads the
        // "9" stored there.
        QCOMPARE(control->recordCount(), 0);
        QVERIFY(control->refresh());
        QCOMPARE(control->value(QStringLiteral("nr")).toString(), QStringLiteral("9"));
    }

    // Two users on one file: B read the row before another program A wrote it. B's write of the
    // same field finds it changed and writes nothing; B either keeps the edit or takes the row as
    // A left it. A field A left alone is written, A's value kept beside it.
    void rowWrittenByAnotherUserAfterTheReadIsNotReplaced_data()
    {
        QTest::addColumn<QString>("otherField"); // the field A wrote
        QTest::addColumn<bool>("reload");
        QTest::newRow("same field, edit kept") << "empresa" << false;
        QTest::newRow("same field, row read again") << "empresa" << true;
        QTest::newRow("another field: both kept") << "valor" << false;
    }

    void rowWrittenByAnotherUserAfterTheReadIsNotReplaced()
    {
        QFETCH(QString, otherField);
        QFETCH(bool, reload);
        const QString conflict =
            QStringLiteral("O registro foi alterado por outro usuário depois de lido.");
        // The other program writes valor 999.5 or empresa "Alfa de A" to row 1 after the control
        // read it.
        const QVariant othersValue = otherField == QLatin1String("valor")
                                         ? QVariant(999.5)
                                         : QVariant(QStringLiteral("Alfa de A"));
        // Another program: its own connection to the file.
        QVERIFY(runSql(path, {QStringLiteral("UPDATE med SET %1 = '%2' WHERE rowid = 1")
                                  .arg(otherField, othersValue.toString())}));

        ScriptedPrompt prompt;
        control->setValue(QStringLiteral("empresa"), QStringLiteral("Alfa de B"));
        // A different field: leaving the row writes empresa, keeps the other program's valor
        // beside it, takes that value into the control, and asks nothing.
        if (otherField != QLatin1String("empresa")) {
            QVERIFY(control->moveNext());
            QCOMPARE(
                stored(QStringLiteral("SELECT empresa || ' ' || valor FROM med WHERE rowid = 1"))
                    .toString(),
                QStringLiteral("Alfa de B 999.5"));
            QCOMPARE(control->valueAt(0, control->fieldIndex(otherField)), othersValue);
            QVERIFY(prompt.asked().isEmpty());
            return;
        }
        prompt.answer(reload ? platform::PromptAnswer::Yes : platform::PromptAnswer::No);
        // Same field: the move fails, and the user is asked once whether to drop the edit and read
        // the row again.
        QVERIFY(!control->moveNext());
        QCOMPARE(prompt.asked().size(), 1);
        QCOMPARE(prompt.last().text,
                 conflict + QStringLiteral("\r\nDescartar a sua alteração e ler o registro como "
                                           "está agora no arquivo?"));
        QCOMPARE(prompt.last().buttons, platform::PromptButtons::YesNo);
        QCOMPARE(prompt.last().defaultButton, 1); // "Não": Enter keeps the edit
        QCOMPARE(control->lastError(), conflict);
        QCOMPARE(control->position(), 0);
        // The file keeps the other program's value either way.
        QCOMPARE(stored(QStringLiteral("SELECT %1 FROM med WHERE rowid = 1").arg(otherField)),
                 othersValue);
        // Yes reads the row again and ends editing; No keeps the edit as typed.
        QCOMPARE(control->isEditing(), !reload);
        QCOMPARE(control->value(QStringLiteral("empresa")).toString(),
                 reload ? othersValue.toString() : QStringLiteral("Alfa de B"));
        if (reload) {
            // Read again, the row is written as the user now edits it.
            control->setValue(QStringLiteral("adt"), 0);
            // After the re-read, the row's stored values are the file's, so the new edit of adt is
            // written without another conflict.
            QVERIFY(control->moveNext());
            QCOMPARE(stored(QStringLiteral("SELECT adt FROM med WHERE rowid = 1")).toInt(), 0);
        }
        // Every scripted answer was used.
        QCOMPARE(prompt.pending(), 0);
    }

    // Two windows of this program on one file (a dialog on a sheet's header): what one writes,
    // the other holds at once, its own pending edit kept over it, so its later write asks no
    // question and the later write of a field wins. A control of another file, or of another
    // table, takes nothing.
    void rowAnotherControlWritesIsTakenAtOnce_data()
    {
        QTest::addColumn<QString>("othersField");
        QTest::addColumn<QVariant>("othersValue");
        QTest::addColumn<QString>("expected"); // empresa and valor of row 1 after both writes
        // After the other control writes valor, the file holds "Alfa de B 999.5". When both write
        // empresa, this control's later "Alfa de B" wins and valor keeps init's 269.34.
        QTest::newRow("another field") << "valor" << QVariant(999.5) << "Alfa de B 999.5";
        QTest::newRow("the same field: the later write wins")
            << "empresa" << QVariant(QStringLiteral("Alfa de A")) << "Alfa de B 269.34";
    }

    void rowAnotherControlWritesIsTakenAtOnce()
    {
        QFETCH(QString, othersField);
        QFETCH(QVariant, othersValue);
        QFETCH(QString, expected);
        ScriptedPrompt prompt;
        DataControl other;
        // other opens the same path on its own, yet its writes still reach this control.
        QVERIFY(other.setDatabase(Database::open(path, {}, nullptr)));
        QVERIFY(other.setTable(QStringLiteral("med")));
        // items holds another table of the same file and must not be told of a med row.
        DataControl items; // the same file, another table
        QVERIFY(items.setDatabase(other.database()));
        QVERIFY(items.setTable(QStringLiteral("itens")));

        control->setValue(QStringLiteral("empresa"), QStringLiteral("Alfa de B"));
        QSignalSpy changed(control.get(), &DataControl::rowChanged);
        QSignalSpy itemsChanged(&items, &DataControl::rowChanged);
        other.setValue(othersField, othersValue);
        QVERIFY(other.update());
        // other's write emits rowChanged once for row 0 here, keeps this control's pending empresa
        // over it and takes the rest, such as valor, from the file.
        QCOMPARE(changed.size(), 1);
        QCOMPARE(changed.first().first().toInt(), 0);
        QCOMPARE(itemsChanged.size(), 0);
        QCOMPARE(control->value(QStringLiteral("empresa")).toString(), QStringLiteral("Alfa de B"));
        QVERIFY(control->isEditing());
        QCOMPARE(control->value(QStringLiteral("valor")),
                 stored(QStringLiteral("SELECT valor FROM med WHERE rowid = 1")));

        // Leaving the row writes with no conflict question, since the control already took other's
        // write as the row it read.
        QVERIFY(control->moveNext());
        QVERIFY(prompt.asked().isEmpty());
        QCOMPARE(stored(QStringLiteral("SELECT empresa || ' ' || valor FROM med WHERE rowid = 1"))
                     .toString(),
                 expected);
        // And back: the first control's write reaches the other, which writes again unasked.
        QCOMPARE(other.value(QStringLiteral("empresa")).toString(), QStringLiteral("Alfa de B"));
        // other took this control's write too, so its next write also asks nothing and reaches row
        // 0 here.
        other.setValue(QStringLiteral("empresa"), QStringLiteral("Alfa de A, de novo"));
        QVERIFY(other.update());
        QVERIFY(prompt.asked().isEmpty());
        QCOMPARE(control->valueAt(0, 1).toString(), QStringLiteral("Alfa de A, de novo"));
    }

    // A batch that one control writes reaches the rows another holds in another order, in one
    // pass; a row the other does not hold is left alone.
    void batchAnotherControlWritesIsTaken()
    {
        DataControl other;
        QVERIFY(other.setDatabase(Database::open(path, {}, nullptr)));
        // other holds rowids 3 and 2 in that order, so its rows 0 and 1 are this control's rows 2
        // and 1.
        QVERIFY(other.setQuery(QStringLiteral("med"),
                               QStringLiteral("WHERE rowid > 1 ORDER BY rowid DESC")));
        QVERIFY(other.writeRows({{0, {{QStringLiteral("empresa"), QStringLiteral("Gama")}}},
                                 {1, {{QStringLiteral("empresa"), QStringLiteral("Delta")}}}}));
        const int empresa = control->fieldIndex(QStringLiteral("empresa"));
        // Rowid 1, which other does not hold, keeps Alfa Ltda.
        QCOMPARE(control->valueAt(0, empresa).toString(), QStringLiteral("Alfa Ltda"));
        QCOMPARE(control->valueAt(1, empresa).toString(), QStringLiteral("Delta"));
        QCOMPARE(control->valueAt(2, empresa).toString(), QStringLiteral("Gama"));
        ScriptedPrompt prompt;
        // Writing rowid 2 back asks nothing and reaches other's row 1.
        QVERIFY(control->writeRows({{1, {{QStringLiteral("empresa"), QStringLiteral("Beta")}}}}));
        QVERIFY(prompt.asked().isEmpty());
        QCOMPARE(other.valueAt(1, empresa).toString(), QStringLiteral("Beta"));
    }

    // A field that already holds what the write stores loses nothing: a dialog and its window
    // both write the same header.
    void valueAnotherUserWroteAlikeIsNoConflict()
    {
        QVERIFY(runSql(path, {QStringLiteral("UPDATE med SET valor = 300 WHERE rowid = 1")}));
        ScriptedPrompt prompt;
        // The edit is the text "300" and the file already holds 300 from another program; equal
        // values are no conflict, so the move writes and asks nothing.
        control->setValue(QStringLiteral("valor"), QStringLiteral("300"));
        QVERIFY(control->moveNext());
        QVERIFY(prompt.asked().isEmpty());
        QCOMPARE(control->valueAt(0, control->fieldIndex(QStringLiteral("valor"))).toDouble(),
                 300.0);
    }

    void batchWriteOverAChangedRowWritesNothing()
    {
        QVERIFY(runSql(path, {QStringLiteral("UPDATE med SET empresa = 'Gama' WHERE rowid = 3")}));
        // Rowid 3 changed behind the control and the batch includes its row, so the batch fails
        // with the conflict text and row 0 is not written either.
        QVERIFY(!control->writeRows({{0, {{QStringLiteral("empresa"), QStringLiteral("A")}}},
                                     {2, {{QStringLiteral("empresa"), QStringLiteral("C")}}}}));
        QCOMPARE(control->lastError(),
                 QStringLiteral("O registro foi alterado por outro usuário depois de lido."));
        QCOMPARE(stored(QStringLiteral("SELECT group_concat(empresa, ',') FROM med")).toString(),
                 QStringLiteral("Alfa Ltda,Beta,Gama"));
    }

    // A batch as large as an exchange copies: one refused row anywhere writes nothing and says
    // why; without it every row is written and read back as stored.
    void largeBatchIsAllOrNothing_data()
    {
        QTest::addColumn<int>("refusedRow");
        QTest::addColumn<QString>("field");
        QTest::addColumn<QVariant>("value");
        QTest::addColumn<QString>("reason");
        // refusedRow is the bad row's index among 5000, near the start, middle or end; reason is
        // the exact lastError text.
        QTest::newRow("text in a money field")
            << 2500 << "valor" << QVariant(QStringLiteral("abc"))
            << QStringLiteral("O campo valor aceita apenas números, não \"abc\".");
        QTest::newRow("fraction in a whole-number field")
            << 0 << "adt" << QVariant(1.5)
            << QStringLiteral("O campo adt aceita apenas números, não \"1.5\".");
        QTest::newRow("empty required field, refused by the file")
            << 4999 << "nr" << QVariant()
            << QStringLiteral("O campo nr da tabela med não pode ficar vazio.");
        QTest::newRow("field the table lacks")
            << 10 << "nada" << QVariant(1)
            << QStringLiteral("O campo nada não existe na tabela med.");
    }

    void largeBatchIsAllOrNothing()
    {
        QFETCH(int, refusedRow);
        QFETCH(QString, field);
        QFETCH(QVariant, value);
        QFETCH(QString, reason);
        QList<FieldValues> rows;
        for (int row = 0; row < 5000; ++row)
            rows.append(
                {{QStringLiteral("nr"), QString::number(row)},
                 {QStringLiteral("empresa"), QStringLiteral("Construtora Ação %1").arg(row)},
                 {QStringLiteral("valor"), row * 0.01}});
        // refused copies the good rows and adds the bad field to one row; for nr, that row's own
        // nr pair, its first, is removed, so the empty nr added takes its place.
        QList<FieldValues> refused = rows;
        refused[refusedRow].append({field, value});
        if (field == QLatin1String("nr"))
            refused[refusedRow].removeFirst();

        QSignalSpy inserted(control.get(), &DataControl::rowInserted);
        // A refused batch inserts nothing and emits no rowInserted.
        QVERIFY(!control->appendRows(refused));
        QCOMPARE(control->lastError(), reason);
        QCOMPARE(inserted.size(), 0);
        QCOMPARE(control->recordCount(), 3);
        QCOMPARE(stored(QStringLiteral("SELECT count(*) FROM med")).toInt(), 3);

        // Without the bad row all 5000 are appended. The valor total is then 990 plus 0.01 × (0 +
        // 1 + … + 4999) = 0.01 × 12,497,500 = 124,975, giving 125,965.
        QVERIFY(control->appendRows(rows));
        // One change for the whole batch: a grid takes thousands of rows in one go.
        QCOMPARE(inserted.size(), 1);
        // One rowInserted covers the first and last new rows, 3 and 5002.
        QCOMPARE(inserted.at(0), (QVariantList{3, 5002}));
        QCOMPARE(control->recordCount(), 5003);
        QCOMPARE(control->position(), 0);
        QCOMPARE(stored(QStringLiteral("SELECT count(*) FROM med")).toInt(), 5003);
        const int last = 5002;
        QCOMPARE(control->valueAt(last, 1), QVariant(QStringLiteral("Construtora Ação 4999")));
        // adt was not given, so each new row gets the field's default, 0.
        QCOMPARE(control->valueAt(last, 3), QVariant(qint64(0))); // the field's default
        QCOMPARE(control->rowidAt(last),
                 stored(QStringLiteral("SELECT max(rowid) FROM med")).toLongLong());
        // 990,00 already there and 0,01 + 0,02 + ... + 49,99, to the ten-thousandth.
        QCOMPARE(control->moneyTotal(QStringLiteral("valor")), std::optional<double>(125965.0));
    }

    // The same batch with its fields named once for every row: a refused value anywhere, a field
    // the table lacks or a row short of a value writes nothing and says why; mended, every row
    // is stored as the field keeps it.
    void batchWithFieldsNamedOnceIsAllOrNothing_data()
    {
        QTest::addColumn<QString>("field"); // the third field, after nr and empresa
        QTest::addColumn<int>("refusedRow");
        QTest::addColumn<QVariant>("value"); // the refused row's third value; none: left out
        QTest::addColumn<QString>("reason");
        QTest::addColumn<QVariant>("lastStored"); // the last row's third value as read back
        // lastStored is the last row's third value, its index 4999, read back as 4999.0 in valor
        // and as the whole number 4999 in adt; an invalid lastStored means the good batch is not
        // tried.
        QTest::newRow("text in a money field")
            << "valor" << 2500 << QVariant(QStringLiteral("abc"))
            << QStringLiteral("O campo valor aceita apenas números, não \"abc\".")
            << QVariant(4999.0);
        QTest::newRow("fraction in a whole-number field")
            << "adt" << 0 << QVariant(1.5)
            << QStringLiteral("O campo adt aceita apenas números, não \"1.5\".")
            << QVariant(qint64(4999));
        QTest::newRow("row short of a value")
            << "valor" << 4999 << QVariant()
            << QStringLiteral("O comando de dados não recebeu o número de valores que pede.")
            << QVariant(4999.0);
        QTest::newRow("field the table lacks")
            << "nada" << -1 << QVariant()
            << QStringLiteral("O campo nada não existe na tabela med.") << QVariant();
    }

    void batchWithFieldsNamedOnceIsAllOrNothing()
    {
        QFETCH(QString, field);
        QFETCH(int, refusedRow);
        QFETCH(QVariant, value);
        QFETCH(QString, reason);
        QFETCH(QVariant, lastStored);
        // One list of three field names serves every row; each row gives its values in that order.
        const QStringList fields{QStringLiteral("nr"), QStringLiteral("empresa"), field};
        QList<QVariantList> rows;
        for (int row = 0; row < 5000; ++row)
            rows.append(
                {QString::number(row), QStringLiteral("Construtora Ação %1").arg(row), row});
        QList<QVariantList> refused = rows;
        // A refused value replaces the row's third value; with none given, the third value is
        // dropped and the row is one value short. For the unknown field no row is bad (-1), and
        // the field alone refuses the batch.
        if (refusedRow >= 0 && value.isValid())
            refused[refusedRow][2] = value;
        else if (refusedRow >= 0)
            refused[refusedRow].removeLast();

        QSignalSpy inserted(control.get(), &DataControl::rowInserted);
        QVERIFY(!control->appendRows(fields, refused));
        QCOMPARE(control->lastError(), reason);
        QCOMPARE(inserted.size(), 0);
        QCOMPARE(control->recordCount(), 3);
        QCOMPARE(stored(QStringLiteral("SELECT count(*) FROM med")).toInt(), 3);
        // A field the table lacks can never succeed, so the good batch is not run for it.
        if (!lastStored.isValid())
            return;

        QVERIFY2(control->appendRows(fields, rows), qPrintable(control->lastError()));
        // One rowInserted covers the whole good batch.
        QCOMPARE(inserted.size(), 1);
        QCOMPARE(control->recordCount(), 5003);
        QCOMPARE(stored(QStringLiteral("SELECT count(*) FROM med")).toInt(), 5003);
        QCOMPARE(control->valueAt(5002, 1), QVariant(QStringLiteral("Construtora Ação 4999")));
        QCOMPARE(control->valueAt(5002, control->fieldIndex(field)), lastStored);
        QCOMPARE(control->rowidAt(5002),
                 stored(QStringLiteral("SELECT max(rowid) FROM med")).toLongLong());
    }

    // The old file refuses the pending edit: the control stays on it, rows and edit kept.
    void anotherFileWaitsForTheEditTheOldOneRefuses()
    {
        control->setValue(QStringLiteral("nr"), QVariant());
        const QString otherPath = dir->filePath(QStringLiteral("outro.mdb"));
        QVERIFY(runSql(otherPath, {QStringLiteral("CREATE TABLE med (nr TEXT)")}));
        // The old file refuses the empty nr, so setDatabase fails and the control keeps the old
        // file (its path made absolute), its three rows and its edit.
        QVERIFY(!control->setDatabase(Database::open(otherPath, {}, nullptr)));
        QCOMPARE(control->database().path(), QFileInfo(path).absoluteFilePath());
        QCOMPARE(control->recordCount(), 3);
        QVERIFY(control->isEditing());
        QVERIFY(!control->lastError().isEmpty());
    }
};

} // namespace tst_data_control

SERVENTA_TEST_WIDGETS_MAIN(tst_data_control, TestDataControl)
#include "tst_data_control.moc"
