/*
 * Checks three functions that build data for the measurement sheet: the field values of a newly
 * inserted row, derived from the current row count, and the message requests shown when a service
 * is to be deleted or when there is nothing to delete. Each of the first two tests takes its cases
 * from the matching _data function.
 */
#include "TestMain.h"
#include "measurement/RowInsertion.h"

#include <QTest>

namespace tst_row_insertion {

class RowInsertionTest : public QObject {
    Q_OBJECT
  private slots:
    void insertedRowTakesTheRowCount_data();
    void insertedRowTakesTheRowCount();
    void deleteQuestionNamesTheService_data();
    void deleteQuestionNamesTheService();
    void nothingToDelete();
};

void RowInsertionTest::insertedRowTakesTheRowCount_data()
{
    QTest::addColumn<int>("rowCount");
    QTest::addColumn<QString>("item");
    QTest::addColumn<QString>("service");
    // With a row count of 0 the new row gets item "0" and service "Atividade0", so both values use
    // the count itself and not the count plus one.
    QTest::newRow("empty sheet") << 0 << "0"
                                 << "Atividade0";
    QTest::newRow("seven rows") << 7 << "7"
                                << "Atividade7";
    QTest::newRow("then eight") << 8 << "8"
                                << "Atividade8";
}

void RowInsertionTest::insertedRowTakesTheRowCount()
{
    QFETCH(int, rowCount);
    QFETCH(QString, item);
    QFETCH(QString, service);
    // The whole FieldValues is compared, so any extra field returned by insertedRowValues fails
    // the test.
    const platform::db::FieldValues expected = {{"item", item}, {"serviços", service}};
    QCOMPARE(measurement::insertedRowValues(rowCount), expected);
}

void RowInsertionTest::deleteQuestionNamesTheService_data()
{
    QTest::addColumn<QVariant>("service");
    QTest::addColumn<QString>("question");
    QTest::newRow("named") << QVariant("Alvenaria") << " Excluir o Serviço Alvenaria?";
    // An empty string and a null QVariant give the same question, with nothing left between
    // "Serviço " and "?".
    QTest::newRow("empty") << QVariant("") << " Excluir o Serviço ?";
    QTest::newRow("null") << QVariant() << " Excluir o Serviço ?";
}

void RowInsertionTest::deleteQuestionNamesTheService()
{
    QFETCH(QVariant, service);
    QFETCH(QString, question);
    const platform::MessageRequest request = measurement::deleteQuestion(service);
    QCOMPARE(request.text, question);
    // The title keeps its leading space, as the question does.
    QCOMPARE(request.title, QString(" Quintara: Serventa"));
    QCOMPARE(request.icon, platform::PromptIcon::Question);
    QCOMPARE(request.buttons, platform::PromptButtons::OkCancel);
}

void RowInsertionTest::nothingToDelete()
{
    const platform::MessageRequest request = measurement::nothingToDeleteMessage();
    QCOMPARE(request.text, QString("Não há serviço a ser excluído"));
    QVERIFY(request.title.isEmpty()); // the program's title
    // Unlike the delete question, this one is a plain notice with no icon and only an Ok button.
    QCOMPARE(request.icon, platform::PromptIcon::None);
    QCOMPARE(request.buttons, platform::PromptButtons::Ok);
}

} // namespace tst_row_insertion

SERVENTA_TEST_GUILESS_MAIN(tst_row_insertion, RowInsertionTest)
#include "tst_row_insertion.moc"
