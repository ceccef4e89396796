/*
 * Checks the GUI-free rules of files::measurementFile: which unit texts mark a title row, and how
 * the item fields, the visibility fields and each column's home section line up by column index.
 */
#include "TestMain.h"
#include "files/MeasurementFile.h"

#include <QTest>

namespace tst_measurement_file {

namespace file = files::measurementFile;

class MeasurementFileTest : public QObject {
    Q_OBJECT

  private slots:
    void titleRowsEndTheirUnitWithADashOrAnUnderscore_data()
    {
        QTest::addColumn<QString>("unit");
        QTest::addColumn<bool>("title");
        QTest::newRow("m-") << "m-" << true;
        QTest::newRow("Etapa_") << "Etapa_" << true;
        // Only a unit ending in "-" or "_" counts: "-m" and "m-2" do not, a lone "-" does, and an
        // empty unit does not.
        QTest::newRow("m") << "m" << false;
        QTest::newRow("-m") << "-m" << false;
        QTest::newRow("m-2") << "m-2" << false;
        QTest::newRow("empty") << "" << false;
        QTest::newRow("dash alone") << "-" << true;
    }

    void titleRowsEndTheirUnitWithADashOrAnUnderscore()
    {
        QFETCH(QString, unit);
        QFETCH(bool, title);
        QCOMPARE(file::isTitleUnit(unit), title);
    }

    // Column 10 is amedirr in the rows and amedirv in the visibility row; the rest match.
    void visibilityFieldsFollowTheColumns()
    {
        // Both lists have columnCount entries, so the loop below indexes them in range.
        QCOMPARE(file::itemFields().size(), file::columnCount);
        QCOMPARE(file::visibilityFields().size(), file::columnCount);
        for (int column = 0; column < file::columnCount; ++column) {
            if (column != file::amedirr)
                QCOMPARE(file::visibilityFields().at(column), file::itemFields().at(column));
        }
        QCOMPARE(file::itemFields().at(file::amedirr), QString("amedirr"));
        QCOMPARE(file::visibilityFields().at(file::amedirr), QString("amedirv"));
        // homeSection maps a column constant to the section that column belongs to.
        QCOMPARE(file::homeSection(file::prunit), file::description);
        QCOMPARE(file::homeSection(file::qcontrato), file::history);
        QCOMPARE(file::homeSection(file::sn1), file::thisMeasurement);
        QCOMPARE(file::homeSection(file::saldop), file::balance);
    }
};

} // namespace tst_measurement_file

SERVENTA_TEST_GUILESS_MAIN(tst_measurement_file, MeasurementFileTest)
#include "tst_measurement_file.moc"
