#include "SqlFixture.h"
#include "TestMain.h"
#include "platform/binding/DataNavigator.h"
#include "platform/database/DataControl.h"

#include <QTemporaryDir>
#include <QTest>
#include <QToolButton>

namespace tst_data_navigator {

using namespace platform::db;

class TestDataNavigator : public QObject {
    Q_OBJECT

  private slots:
    void buttonsWriteTheEditWhereTheyCannotMove_data();
    void buttonsWriteTheEditWhereTheyCannotMove();
};

void TestDataNavigator::buttonsWriteTheEditWhereTheyCannotMove_data()
{
    QTest::addColumn<int>("rows");      // in the file
    QTest::addColumn<int>("editedRow"); // -1: a new row under the last
    QTest::addColumn<QString>("button");
    QTest::addColumn<int>("rowAfter");

    for (const char* button : {"First", "Previous", "Next", "Last"}) {
        QTest::addRow("one row, %s", button) << 1 << 0 << QString(button) << 0;
        QTest::addRow("a single new row, %s", button) << 0 << -1 << QString(button) << 0;
    }
    QTest::newRow("first row, First") << 3 << 0 << "First" << 0;
    QTest::newRow("first row, Previous") << 3 << 0 << "Previous" << 0;
    QTest::newRow("last row, Next") << 3 << 2 << "Next" << 2;
    QTest::newRow("last row, Last") << 3 << 2 << "Last" << 2;
    QTest::newRow("new last row, Next") << 3 << -1 << "Next" << 3;
    QTest::newRow("new last row, Last") << 3 << -1 << "Last" << 3;
    QTest::newRow("moving, as before") << 3 << 1 << "Next" << 2;
    QTest::newRow("moving to the first") << 3 << 2 << "First" << 0;
}

// What the user typed reaches the file, its rules applied, as soon as a button is pressed:
// read back through a connection of the test's own.
void TestDataNavigator::buttonsWriteTheEditWhereTheyCannotMove()
{
    QFETCH(int, rows);
    QFETCH(int, editedRow);
    QFETCH(QString, button);
    QFETCH(int, rowAfter);

    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("notas.mdb"));
    QStringList statements{QStringLiteral("CREATE TABLE Table2 (nome TEXT, regra TEXT)")};
    for (int row = 0; row < rows; ++row)
        statements.append(QStringLiteral("INSERT INTO Table2 (nome) VALUES ('nota %1')").arg(row));
    QVERIFY(runSql(path, statements));

    DataNavigator navigator(QStringLiteral("Data1"));
    DataControl* control = navigator.control();
    OpenError error;
    QVERIFY(control->setDatabase(Database::open(path, {}, &error)));
    QVERIFY2(control->setTable(QStringLiteral("Table2")), qPrintable(control->lastError()));
    int ruleRuns = 0;
    control->setWriteRule([&](RowValues& row) {
        ++ruleRuns;
        row.setValue(QStringLiteral("regra"), QStringLiteral("aplicada"));
    });
    navigator.show();
    QVERIFY(QTest::qWaitForWindowExposed(&navigator));

    if (editedRow < 0)
        control->addNew();
    else
        QVERIFY(control->moveTo(editedRow));
    const qint64 rowsBefore =
        querySingle(path, QStringLiteral("SELECT count(*) FROM Table2")).toLongLong();
    control->setValue(QStringLiteral("nome"), QStringLiteral("digitada"));
    auto* pressed = navigator.findChild<QToolButton*>(button);
    QVERIFY(pressed);
    QTest::mouseClick(pressed, Qt::LeftButton);

    QVERIFY(!control->isEditing());
    QCOMPARE(control->position(), rowAfter);
    QCOMPARE(ruleRuns, 1);
    QCOMPARE(querySingle(path, QStringLiteral("SELECT count(*) FROM Table2")).toLongLong(),
             rowsBefore + (editedRow < 0 ? 1 : 0));
    QCOMPARE(querySingle(path, QStringLiteral("SELECT regra FROM Table2 WHERE nome = 'digitada'"))
                 .toString(),
             QStringLiteral("aplicada"));
}

} // namespace tst_data_navigator

SERVENTA_TEST_WIDGETS_MAIN(tst_data_navigator, TestDataNavigator)
#include "tst_data_navigator.moc"
