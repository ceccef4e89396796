/*
 * Checks that two lookups of a contract's rows by company and contract number agree with the query
 * the file itself runs. One lookup is an index built over a control that read a whole table. The
 * other is a stored index read back for a table, whose rowids feed a query limited to those
 * candidates. init writes hard cases into a temporary database: case, accents, LIKE wildcards,
 * NULLs, empty texts, letters beyond the first plane and raw bytes. It also copies them into a
 * table with no declared types. A last test checks that the file's write mark changes whenever the
 * file is written.
 */
#include "SqlFixture.h"
#include "TestMain.h"
#include "contracts/ContractIndex.h"
#include "contracts/ContractQueries.h"
#include "platform/database/DataControl.h"
#include "platform/database/Database.h"

#include <QTemporaryDir>
#include <QTest>

#include <algorithm>
#include <iterator>
#include <memory>

namespace tst_contract_index {

using platform::db::DataControl;

// The contracts of one company and number found by key among rows already read must be the
// rows the file's own matching finds: a contract found by the one and not the other would show
// another contract's addenda, measurements and balance.
class ContractIndexTest : public QObject {
    Q_OBJECT
  private slots:
    void init();
    void cleanup() { dir.reset(); }
    void findsWhatTheFileMatches_data();
    void findsWhatTheFileMatches();
    void storedRowsFindWhatTheFileMatches_data();
    void storedRowsFindWhatTheFileMatches();
    void writesGiveAnotherMark();

  private:
    // Maps row positions in the control to SQLite rowids, so results can be compared with the
    // expected rowid lists.
    QList<qint64> rowidsOf(const DataControl& control, const QList<int>& rows) const
    {
        QList<qint64> rowids;
        for (const int row : rows)
            rowids.append(control.rowidAt(row));
        return rowids;
    }
    QList<qint64> allRowids(const DataControl& control) const
    {
        QList<qint64> rowids;
        for (int row = 0; row < control.recordCount(); ++row)
            rowids.append(control.rowidAt(row));
        return rowids;
    }

    std::unique_ptr<QTemporaryDir> dir;
    platform::db::Database file;
};

void ContractIndexTest::init()
{
    dir = std::make_unique<QTemporaryDir>();
    const QString path = dir->filePath(QStringLiteral("contratos.mdb"));
    // Rowids follow insertion order from 1, so ('Alfa', 'C-1') is 1 and the cast row is 15. med
    // declares no types, so 1.5 stays a real number. Its first fifteen rows are copied from
    // contrato and are expected to carry the same rowids.
    QVERIFY(runSql(path, {QStringLiteral("CREATE TABLE contrato (empresa TEXT, nrcontr TEXT)"),
                          QStringLiteral("INSERT INTO contrato VALUES "
                                         "('Alfa', 'C-1'), ('ALFA', 'c-1'), ('Alfa', 'C-10'), "
                                         "('Ação Ltda', 'x'), ('AÇÃO LTDA', 'X'), "
                                         "('Acao Ltda', 'x'), (NULL, 'C-1'), ('Alfa', NULL), "
                                         "('', ''), ('50%_off', 'a\\b'), ('50x-off', 'a\\b'), "
                                         "('Épsilon', 'e-5'), ('𐐀-x', 'N'), "
                                         "('𐐨-X', 'n'), "
                                         "(CAST(x'436166E9' AS TEXT), 'n')"),
                          // The same rows, and a number kept as a number where no type is
                          // declared.
                          QStringLiteral("CREATE TABLE med (empresa, nrcontr)"),
                          QStringLiteral("INSERT INTO med SELECT * FROM contrato"),
                          QStringLiteral("INSERT INTO med VALUES ('Num', 1.5)")}));
    file = platform::db::Database::open(path, {}, nullptr);
    QVERIFY(file.isOpen());
}

void ContractIndexTest::findsWhatTheFileMatches_data()
{
    QTest::addColumn<QString>("company");
    QTest::addColumn<QString>("number");
    QTest::addColumn<QList<qint64>>("rowids");

    // Row 3 ('C-10') is left out because the number must match whole, not as a prefix. Row 7 has
    // no company.
    QTest::newRow("any case") << "alfa"
                              << "C-1" << QList<qint64>{1, 2};
    QTest::newRow("accented capitals") << "ação ltda"
                                       << "x" << QList<qint64>{4, 5};
    // Unaccented 'Acao' finds only row 6: case is folded, but accents are not.
    QTest::newRow("accents count") << "Acao Ltda"
                                   << "X" << QList<qint64>{6};
    // Row 11 ('50x-off') must not match, so % and _ are compared as plain characters, and so is
    // the backslash.
    QTest::newRow("wildcards are letters") << "50%_off"
                                           << "a\\b" << QList<qint64>{10};
    // The empty texts match only row 9 and never the NULL rows 7 and 8.
    QTest::newRow("empty texts") << ""
                                 << "" << QList<qint64>{9};
    QTest::newRow("accented first letter") << "ÉPSILON"
                                           << "E-5" << QList<qint64>{12};
    // Rows 13 and 14 differ only in letter case, including a letter outside the Basic Multilingual
    // Plane, so folding must reach such letters too.
    QTest::newRow("letters past the first plane")
        << QString::fromUcs4(U"\U00010428-x") << "n" << QList<qint64>{13, 14};
    QTest::newRow("bytes that are not UTF-8")
        << QString::fromUtf8("Caf\xE9") << "N" << QList<qint64>{15};
    // 'AlfaC' followed by '-1' joins to the same text as row 1's two fields, yet must find
    // nothing.
    QTest::newRow("company and number kept apart") << "AlfaC"
                                                   << "-1" << QList<qint64>{};
    QTest::newRow("no such contract") << "Alfa"
                                      << "C-2" << QList<qint64>{};
}

void ContractIndexTest::findsWhatTheFileMatches()
{
    QFETCH(QString, company);
    QFETCH(QString, number);
    QFETCH(QList<qint64>, rowids);
    const QString table = QStringLiteral("contrato");

    DataControl scanned;
    QVERIFY(scanned.setDatabase(file));
    // The file's own matching is the reference that every other lookup is compared with.
    QVERIFY(contracts::readSource(scanned, contracts::queries::ofContract(table, company, number)));
    QCOMPARE(allRowids(scanned), rowids);

    DataControl whole;
    QVERIFY(whole.setDatabase(file));
    QVERIFY(whole.setTable(table));
    const contracts::ContractIndex index(whole);
    // rowsOf returns positions within whole, which are mapped to rowids before comparing.
    QCOMPARE(rowidsOf(whole, index.rowsOf(company, number)), rowids);

    // Rows read by rowid, the match still applied to them.
    const QList<qint64> candidates = {1, 2, 4, 9, 12};
    DataControl looked;
    QVERIFY(looked.setDatabase(file));
    QVERIFY(contracts::readSource(
        looked, contracts::queries::ofContractAmong(table, company, number, candidates)));
    QList<qint64> among;
    // The expected result is the full match kept only where the rowid is a candidate. For
    // 'accented capitals', {4, 5} becomes {4}.
    std::copy_if(rowids.begin(), rowids.end(), std::back_inserter(among),
                 [&candidates](qint64 rowid) { return candidates.contains(rowid); });
    QCOMPARE(allRowids(looked), among);
}

void ContractIndexTest::storedRowsFindWhatTheFileMatches_data()
{
    // Reuses every row of the other test and adds one that only med holds.
    findsWhatTheFileMatches_data();
    QTest::newRow("a number as its text") << "NUM"
                                          << "1.5" << QList<qint64>{16};
}

void ContractIndexTest::storedRowsFindWhatTheFileMatches()
{
    QFETCH(QString, company);
    QFETCH(QString, number);
    QFETCH(QList<qint64>, rowids);
    const QString table = QStringLiteral("med");

    DataControl scanned;
    QVERIFY(scanned.setDatabase(file));
    QVERIFY(contracts::readSource(scanned, contracts::queries::ofContract(table, company, number)));
    QCOMPARE(allRowids(scanned), rowids);

    const std::optional<contracts::StoredContractIndex> index =
        contracts::StoredContractIndex::read(file, table);
    QVERIFY(index);
    DataControl looked;
    QVERIFY(looked.setDatabase(file));
    // The stored index only supplies candidate rowids. The query still applies the match, so the
    // result must equal the full scan.
    QVERIFY(contracts::readSource(
        looked, contracts::queries::ofContractAmong(table, company, number,
                                                    index->rowidsOf(company, number))));
    QCOMPARE(allRowids(looked), rowids);
}

// Rows read by contract stand only as long as the file is not written.
void ContractIndexTest::writesGiveAnotherMark()
{
    // A mark exists outside a transaction and stays the same while nothing is written.
    const auto before = file.writeMark();
    QVERIFY(before);
    QCOMPARE(file.writeMark(), before);
    QVERIFY(file.exec(QStringLiteral("UPDATE med SET empresa = 'Beta' WHERE rowid = 1")));
    const auto written = file.writeMark();
    QVERIFY(written);
    QVERIFY(*written != *before);

    QVERIFY(file.beginTransaction());
    // Inside an open transaction there is no mark at all.
    QVERIFY(!file.writeMark());
    QVERIFY(file.rollback());

    // Another connection's write.
    QVERIFY(runSql(dir->filePath(QStringLiteral("contratos.mdb")),
                   {QStringLiteral("DELETE FROM med WHERE rowid = 2")}));
    const auto othersWritten = file.writeMark();
    QVERIFY(othersWritten);
    // A write through a separate connection must change the mark as well.
    QVERIFY(*othersWritten != *written);
}

} // namespace tst_contract_index

SERVENTA_TEST_GUILESS_MAIN(tst_contract_index, ContractIndexTest)
#include "tst_contract_index.moc"
