#include "ScriptedPrompt.h"
#include "SqlFixture.h"
#include "TestMain.h"
#include "platform/database/DataControl.h"

#include <QTemporaryDir>
#include <QTest>

#include <memory>

namespace tst_refused_values_before_write {

using platform::ValueKind;
using namespace platform::db;

// What a data control says of an edit before it writes it: the value a field of numbers or dates
// refuses, and the one a text field kept for numbers or dates refuses, both named as the user
// knows the field and said as the write says it; the edit, refused, is kept and nothing written.
class RefusedValuesBeforeWriteTest : public QObject {
    Q_OBJECT

    std::unique_ptr<QTemporaryDir> dir;
    QString path;
    std::unique_ptr<DataControl> control;

  private slots:
    void init()
    {
        dir = std::make_unique<QTemporaryDir>();
        path = dir->filePath(QStringLiteral("cadastro.mdb"));
        QVERIFY(runSql(path, {QStringLiteral("CREATE TABLE entrada (nome TEXT, dia TEXT, "
                                             "quando DATE, valor CURRENCY, qtd REAL)"),
                              QStringLiteral("INSERT INTO entrada VALUES ('Alfa', '01/02/2024', "
                                             "'2024-02-01', 10, 2)")}));
        OpenError error;
        const Database database = Database::open(path, {}, &error);
        QVERIFY2(database.isOpen(), qPrintable(error.detail));
        control = std::make_unique<DataControl>();
        QVERIFY(control->setDatabase(database));
        QVERIFY(control->setTable(QStringLiteral("entrada")));
        control->setFieldHolds(QStringLiteral("dia"), ValueKind::Date);
        control->setFieldCaption(QStringLiteral("dia"), QStringLiteral("Data"));
        control->setFieldCaption(QStringLiteral("valor"), QStringLiteral("Valor"));
    }

    void cleanup() { control.reset(); }

    void aValueItsFieldCannotTakeIsRefusedBeforeTheWrite_data()
    {
        QTest::addColumn<QString>("field");
        QTest::addColumn<QVariant>("value");
        QTest::addColumn<QString>("refusal"); // empty: taken
        QTest::newRow("a text field kept for dates, no date")
            << "dia" << QVariant(QStringLiteral("ontem"))
            << QStringLiteral("O campo Data aceita apenas datas, não \"ontem\".");
        QTest::newRow("a text field kept for dates, a day past the month")
            << "dia" << QVariant(QStringLiteral("31/02/2024"))
            << QStringLiteral("O campo Data aceita apenas datas, não \"31/02/2024\".");
        QTest::newRow("a text field kept for dates, a date")
            << "dia" << QVariant(QStringLiteral("05/03/2024")) << QString();
        QTest::newRow("a text field kept for dates, emptied")
            << "dia" << QVariant(QString()) << QString();
        QTest::newRow("a date field, no date")
            << "quando" << QVariant(QStringLiteral("15/13/2026"))
            << QStringLiteral("O campo quando aceita apenas datas, não \"15/13/2026\".");
        QTest::newRow("a money field, a unit")
            << "valor" << QVariant(QStringLiteral("m3"))
            << QStringLiteral("O campo Valor aceita apenas números, não \"m3\".");
        QTest::newRow("a number field, words")
            << "qtd" << QVariant(QStringLiteral("12 mil"))
            << QStringLiteral("O campo qtd aceita apenas números, não \"12 mil\".");
        QTest::newRow("a number field, a number") << "qtd" << QVariant(12.5) << QString();
        QTest::newRow("a text field, anything")
            << "nome" << QVariant(QStringLiteral("31/02/2024")) << QString();
    }

    void aValueItsFieldCannotTakeIsRefusedBeforeTheWrite()
    {
        QFETCH(QString, field);
        QFETCH(QVariant, value);
        QFETCH(QString, refusal);
        const QMap<QString, QString> before = storedValues(path);
        QCOMPARE(control->refusal(field), QString()); // no edit yet
        control->setValue(field, value);
        QCOMPARE(control->refusal(field), refusal);
        ScriptedPrompt prompt;
        QCOMPARE(control->update(), refusal.isEmpty());
        if (refusal.isEmpty())
            return;
        QCOMPARE(control->lastError(), refusal);
        QCOMPARE(control->value(field), value);
        QCOMPARE(storedValues(path), before);
        // The value the file holds stays readable beside the edit.
        QCOMPARE(control->storedValue(field).toString(), before.value("entrada/1/" + field));
    }
};

} // namespace tst_refused_values_before_write

SERVENTA_TEST_WIDGETS_MAIN(tst_refused_values_before_write, RefusedValuesBeforeWriteTest)
#include "tst_refused_values_before_write.moc"
