/*
 * Tests the platform::db Database wrapper against a SQLite data file that init() rebuilds in a
 * fresh temporary folder before every test function and data row. Tests open the file through
 * openData() or Database::open(), then check the results in three ways: against the Qt SQL driver
 * on the same connection, against runSql()/querySingle() on the file from outside, and against the
 * folder listing. Each data-driven test pairs a _data function, which adds rows with
 * QTest::newRow, with a test that QFETCHes them. The areas covered are opening failures,
 * connection sharing, reading and stopping reads, error text in the user's words, value conversion
 * on write, money arithmetic, Portuguese ordering and LIKE patterns, transactions, and compacted
 * copies.
 */
#include "ExclusiveLock.h"
#include "SqlFixture.h"
#include "TestMain.h"
#include "WriteProtection.h"
#include "platform/database/Database.h"
#include "platform/database/TextMatch.h"

#include <QDate>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLocale>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QTemporaryDir>
#include <QTest>
#include <algorithm>
#include <memory>
#include <optional>

namespace tst_database {

using namespace platform::db;

namespace {

// Returns the whole file, or an empty array when it cannot be opened. In the missing-file case,
// "before" and "after" are then both empty, so the comparison still holds only if the open did not
// create the file.
QByteArray contentsOf(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// Hidden files are included so that leftover dot-named temporary copies and engine side files
// (-journal, -wal, -shm) show up in the comparisons. Entries are sorted by name, so two listings
// of the same folder compare equal.
QStringList entriesOf(const QString& folder)
{
    return QDir(folder).entryList(QDir::Files | QDir::Hidden | QDir::NoDotAndDotDot, QDir::Name);
}

// Gives the first column of the first row, or an invalid QVariant when the query returns no rows
// or fails.
QVariant firstValue(Database& database, const QString& sql, const QVariantList& params = {})
{
    const std::vector<Row> rows = database.select(sql, params);
    return rows.empty() ? QVariant() : rows.front().values.value(0);
}

// Truncates any existing file. Returns true only when every byte was written.
bool writeText(const QString& path, const QByteArray& text)
{
    QFile file(path);
    return file.open(QIODevice::WriteOnly | QIODevice::Truncate) && file.write(text) == text.size();
}

// Tells openFailureLeavesTheFileAsItWas how to prepare the file or folder before the failing open.
enum class Setup { NoFile, TextFile, LockedFile, DataFile, ReadOnlyFile, ReadOnlyFolder };

// Moves the modification time back by the given number of hours; for example, hours = 2 gives 7200
// seconds before now. The file is opened ReadWrite because setFileTime works on an open device.
void makeOld(const QString& path, int hours)
{
    QFile file(path);
    QVERIFY(file.open(QIODevice::ReadWrite));
    QVERIFY(file.setFileTime(QDateTime::currentDateTime().addSecs(-hours * 3600),
                             QFileDevice::FileModificationTime));
}

} // namespace

// Every test gets its own QTemporaryDir from init(), so no test can see files or rows left by
// another.
class TestDatabase : public QObject {
    Q_OBJECT

    std::unique_ptr<QTemporaryDir> dir;
    // Points inside dir, so it changes with each init().
    QString path; // a data file with three contracts

    // Returns the Database even when it failed to open, after logging the OpenError detail. The
    // caller's isOpen() check or query then fails with that text already in the log. Default
    // options mean no table requirements and the other flags at their defaults.
    Database openData(const OpenOptions& options = {})
    {
        OpenError error;
        Database database = Database::open(path, options, &error);
        if (!database.isOpen())
            qWarning("%s", qPrintable(error.detail));
        return database;
    }

  private slots:
    // Runs once before all tests. The expected messages write thousands with dots and the refusal
    // tests type dates day first; both expectations are written for this Brazilian Portuguese
    // default locale.
    void initTestCase() { QLocale::setDefault(QLocale(QLocale::Portuguese, QLocale::Brazil)); }

    // Runs before every test function and every data row. The rows get rowids 1, 2 and 3. Their
    // taxa values sum to 0.5 + 0 + 1 = 1.5, which compactedCopyIsPreparedBeforeItTakesItsName
    // checks later. Only rowid 1 has a date; rows 2 and 3 store NULL there.
    void init()
    {
        dir = std::make_unique<QTemporaryDir>();
        path = dir->filePath(QStringLiteral("contratos.mdb"));
        QVERIFY(
            runSql(path, {QStringLiteral("CREATE TABLE contrato (empresa TEXT, valor CURRENCY, "
                                         "taxa REAL, adt INTEGER, data DATE TEXT)"),
                          QStringLiteral("INSERT INTO contrato VALUES ('Alfa', 269.34, 0.5, -1, "
                                         "'2024-01-31'), ('Beta', 558.49, 0, 0, NULL), "
                                         "('Alfa', 162.17, 1, 0, NULL)")}));
    }

    // Each row gives the setup, the table requirements, the expected OpenFailure and the expected
    // detail. An empty detail means the detail is not compared. In the detail text, %1 is the
    // file's native path and %2 is its folder.
    void openFailureLeavesTheFileAsItWas_data()
    {
        QTest::addColumn<Setup>("setup");
        QTest::addColumn<QList<TableRequirement>>("requirements");
        QTest::addColumn<OpenFailure>("failure");
        QTest::addColumn<QString>("detail");
        const QList<TableRequirement> none;
        QTest::newRow("missing file") << Setup::NoFile << none << OpenFailure::Missing << "";
        QTest::newRow("text file") << Setup::TextFile << none << OpenFailure::NotADatabase << "";
        QTest::newRow("locked") << Setup::LockedFile << none << OpenFailure::Locked << "";
        QTest::newRow("read-only file") << Setup::ReadOnlyFile << none << OpenFailure::ReadOnly
                                        << "O arquivo %1 é somente leitura: ele não pode ser "
                                           "gravado.";
        QTest::newRow("read-only folder")
            << Setup::ReadOnlyFolder << none << OpenFailure::ReadOnly
            << "O arquivo %1 não pode ser gravado: a pasta %2 é somente leitura.";
        // contrato with no listed fields is satisfied, so the failure comes from the second table,
        // adt, and the detail names only it.
        QTest::newRow("missing table")
            << Setup::DataFile << QList<TableRequirement>{{"contrato", {}}, {"adt", {"nr"}}}
            << OpenFailure::MissingTable << "adt";
        // The table and the first field are written in a different case from the schema. The
        // expected failure still names only cnpj, so names are matched without regard to case.
        QTest::newRow("missing field")
            << Setup::DataFile << QList<TableRequirement>{{"CONTRATO", {"Empresa", "cnpj"}}}
            << OpenFailure::MissingField << "cnpj";
    }

    // Records the file bytes, the folder entries and the registered Qt connection names before the
    // open. After the failure, all three must be unchanged: a failed open must not create or alter
    // a file and must not leave a connection registered.
    void openFailureLeavesTheFileAsItWas()
    {
        QFETCH(Setup, setup);
        QFETCH(QList<TableRequirement>, requirements);
        QFETCH(OpenFailure, failure);
        QFETCH(QString, detail);
        // The init() file is removed so that the open meets no file at all.
        if (setup == Setup::NoFile)
            QVERIFY(QFile::remove(path));
        // Plain text in place of the database, to give the NotADatabase failure.
        if (setup == Setup::TextFile)
            QVERIFY(writeText(path, "Contratos de 2024\nAlfa;269,34\n"));
        const QByteArray before = contentsOf(path);
        const QStringList entriesBefore = entriesOf(dir->path());
        const QStringList connectionsBefore = QSqlDatabase::connectionNames();

        OpenError error;
        {
            std::optional<ExclusiveLock> lock;
            if (setup == Setup::LockedFile) {
                lock.emplace(path);
                QVERIFY(lock->isHeld());
            }
            std::optional<WriteProtection> protection;
            if (setup == Setup::ReadOnlyFile || setup == Setup::ReadOnlyFolder)
                protection.emplace(setup == Setup::ReadOnlyFile ? path : dir->path());
            // The second member is the flag that connectionSettings calls userPicked; the third,
            // used just below, asks for a read-only open. The file stays write-protected in that
            // call, so the read-only open succeeds where the writable one failed.
            const Database database = Database::open(path, {requirements, true}, &error);
            QVERIFY(!database.isOpen());
            // Only to be read, it opens.
            if (protection)
                QVERIFY(Database::open(path, {requirements, true, true}, nullptr).isOpen());
        }

        QCOMPARE(error.failure, failure);
        // QString::arg() fills %1 with the file and %2 with the folder. The two read-only rows use
        // different placeholders.
        if (!detail.isEmpty())
            QCOMPARE(error.detail, QString(detail).arg(QDir::toNativeSeparators(path),
                                                       QDir::toNativeSeparators(dir->path())));
        // The failed open must leave the connection list as it found it.
        QCOMPARE(QSqlDatabase::connectionNames(), connectionsBefore);
        QCOMPARE(entriesOf(dir->path()), entriesBefore);
        QCOMPARE(contentsOf(path), before);
    }

    // Two opens of the same file, spelled differently ("/./") and with different options, share
    // one named Qt connection. The connection is removed once both Database objects are gone, and
    // a later open registers it under a new name.
    void oneConnectionPerFile()
    {
        QString connectionName;
        {
            const Database first = openData();
            const Database second = Database::open(dir->path() + QStringLiteral("/./contratos.mdb"),
                                                   {{{"contrato", {"valor"}}}, false}, nullptr);
            QVERIFY(second.isOpen());
            connectionName = first.connection().connectionName();
            QCOMPARE(second.connection().connectionName(), connectionName);
            QVERIFY(QSqlDatabase::contains(connectionName));
        }
        QVERIFY(!QSqlDatabase::contains(connectionName));
        QVERIFY(openData().connection().connectionName() != connectionName);
    }

    // A file the user picked is opened with trusted_schema 0; the file shipped with the program is
    // opened with 1.
    void connectionSettings_data()
    {
        QTest::addColumn<bool>("userPicked");
        QTest::addColumn<int>("trustedSchema");
        QTest::newRow("shipped file") << false << 1;
        QTest::newRow("file the user picked") << true << 0;
    }

    // The file is first switched to WAL from outside. Opening through Database must read back
    // journal_mode delete, synchronous 2 (FULL) and the trusted_schema of the row. Once the
    // database is closed, only the data file may remain in the folder: no -wal or -shm files.
    void connectionSettings()
    {
        QFETCH(bool, userPicked);
        QFETCH(int, trustedSchema);
        QVERIFY(runSql(path, {QStringLiteral("PRAGMA journal_mode = WAL")}));
        {
            Database database = openData({{}, userPicked});
            QCOMPARE(firstValue(database, QStringLiteral("PRAGMA journal_mode")).toString(),
                     QStringLiteral("delete"));
            QCOMPARE(firstValue(database, QStringLiteral("PRAGMA synchronous")).toInt(), 2);
            QCOMPARE(firstValue(database, QStringLiteral("PRAGMA trusted_schema")).toInt(),
                     trustedSchema);
        }
        QCOMPARE(entriesOf(dir->path()), QStringList{QStringLiteral("contratos.mdb")});
    }

    // With the third argument true, the leading rowid column goes into Row::rowid and is removed
    // from both values and column names. Row 2 (Beta) is filtered out, so the second row read is
    // rowid 3. The outside insert uses busy_timeout 0, so it fails at once if the select still
    // holds a lock. The count of 4 shows that this connection then sees the write.
    void selectFetchesEverythingAndLetsOthersWrite()
    {
        Database database = openData();
        QStringList columns;
        const std::vector<Row> rows =
            database.select(QStringLiteral("SELECT rowid, empresa, valor FROM contrato WHERE "
                                           "empresa = ? ORDER BY rowid"),
                            {QStringLiteral("Alfa")}, true, &columns);
        QCOMPARE(columns, (QStringList{QStringLiteral("empresa"), QStringLiteral("valor")}));
        QCOMPARE(rows.size(), size_t(2));
        QCOMPARE(rows[1].rowid, 3);
        QCOMPARE(rows[1].values, (QVariantList{QStringLiteral("Alfa"), 162.17}));

        QVERIFY(runSql(path, {QStringLiteral("PRAGMA busy_timeout = 0"),
                              QStringLiteral("INSERT INTO contrato (empresa) VALUES ('Gama')")}));
        QCOMPARE(firstValue(database, QStringLiteral("SELECT count(*) FROM contrato")).toInt(), 4);
    }

    // Rows are read on the engine's own interface; each value keeps the type the Qt driver
    // gives it, and a bound value is stored as the driver binds it.
    void selectReadsValuesAsTheDriverDoes_data()
    {
        QTest::addColumn<QString>("sql");
        QTest::addColumn<QVariant>("param");
        const QVariant none;
        QTest::newRow("null") << "SELECT NULL AS nada" << none;
        QTest::newRow("whole number") << "SELECT 9007199254740993" << none;
        QTest::newRow("real") << "SELECT 2.5" << none;
        QTest::newRow("text") << "SELECT 'ação' AS \"a\"\"b\"" << none;
        QTest::newRow("empty text") << "SELECT ''" << none;
        QTest::newRow("blob") << "SELECT x'00ff10'" << none;
        QTest::newRow("money") << "SELECT valor FROM contrato WHERE rowid = 1" << none;
        QTest::newRow("yes") << "SELECT adt FROM contrato WHERE rowid = 1" << none;
        QTest::newRow("date") << "SELECT data FROM contrato WHERE rowid = 1" << none;
        QTest::newRow("empty date") << "SELECT data FROM contrato WHERE rowid = 2" << none;
        QTest::newRow("bound nothing") << "SELECT ?" << QVariant();
        QTest::newRow("bound null text") << "SELECT ?" << QVariant(QString());
        QTest::newRow("bound yes") << "SELECT ?" << QVariant(true);
        QTest::newRow("bound whole number") << "SELECT ?" << QVariant(qint64(1) << 40);
        QTest::newRow("bound real") << "SELECT ?" << QVariant(0.1);
        QTest::newRow("bound bytes") << "SELECT ?" << QVariant(QByteArray("\x01\x00\x02", 3));
        QTest::newRow("bound date") << "SELECT ?" << QVariant(QDate(2024, 3, 5));
        QTest::newRow("bound date and time")
            << "SELECT ?" << QVariant(QDateTime(QDate(2024, 3, 5), QTime(14, 7, 9)));
    }

    // Runs the same SQL with the Qt driver on the same connection and keeps its value and field
    // name. finish() ends that statement before the wrapper reads. The comparison covers the type
    // id, the null flag and the value itself.
    void selectReadsValuesAsTheDriverDoes()
    {
        QFETCH(QString, sql);
        QFETCH(QVariant, param);
        Database database = openData();
        // Only rows whose SQL has a "?" bind a parameter; the literal-SQL rows pass none, even
        // though their param column holds an invalid variant.
        const QVariantList params =
            sql.contains(QLatin1Char('?')) ? QVariantList{param} : QVariantList();
        QSqlQuery driver(database.connection());
        QVERIFY(driver.prepare(sql));
        for (const QVariant& value : params)
            driver.addBindValue(value);
        QVERIFY(driver.exec() && driver.next());
        const QVariant expected = driver.value(0);
        const QString expectedName = driver.record().fieldName(0);
        driver.finish();

        QStringList columns;
        const std::vector<Row> rows = database.select(sql, params, false, &columns);
        QCOMPARE(rows.size(), size_t(1));
        const QVariant read = rows.front().values.value(0);
        QCOMPARE(read.typeId(), expected.typeId());
        QCOMPARE(read.isNull(), expected.isNull());
        QCOMPARE(read, expected);
        // The driver renames a bare "?" column ":0"; the engine keeps the text as written.
        if (params.isEmpty())
            QCOMPARE(columns, QStringList{expectedName});
    }

    // Each row is handed over as the engine steps it: its rowid, then every other column as
    // the engine's text, a NULL as nothing; a failed read says why.
    void eachTextRowHandsTheRowsAsText()
    {
        Database database = openData();
        QVERIFY(
            database.exec(QStringLiteral("INSERT INTO contrato (empresa) VALUES (''), ('Ação')")));
        QStringList read;
        // Builds one line per row: the rowid, then each cell in brackets, or "nothing" for NULL.
        // An empty string therefore shows as "[]", distinct from NULL. Views are turned into
        // QString inside the callback.
        const auto take = [&read](qint64 rowid, const Database::TextCells& cells) {
            QStringList row{QString::number(rowid)};
            for (const std::optional<QByteArrayView>& cell : cells)
                row.append(cell ? QLatin1Char('[') + QString::fromUtf8(*cell) + QLatin1Char(']')
                                : QStringLiteral("nothing"));
            read.append(row.join(QLatin1Char(' ')));
        };
        // The bound 2 excludes Beta. Rows 4 and 5 are the two rows inserted above. Money is shown
        // as the engine's text, for example 269.34.
        QVERIFY(database.eachTextRow(QStringLiteral("SELECT rowid, empresa, valor, data FROM "
                                                    "contrato WHERE rowid <> ? ORDER BY rowid"),
                                     {2}, take));
        QCOMPARE(read, (QStringList{"1 [Alfa] [269.34] [2024-01-31]", "3 [Alfa] [162.17] nothing",
                                    "4 [] nothing nothing", "5 [Ação] nothing nothing"}));
        QVERIFY(database.lastError().isEmpty());

        read.clear();
        // Fails because the column nada does not exist. eachTextRow returns false, lastError names
        // the column and the callback never runs.
        QVERIFY(
            !database.eachTextRow(QStringLiteral("SELECT rowid, nada FROM contrato"), {}, take));
        QVERIFY(database.lastError().contains(QStringLiteral("nada")));
        QVERIFY(read.isEmpty());
    }

    // A select tells the rows read so far after each row; told to stop, it reads no further and
    // gives no rows, saying so, and the next read starts afresh.
    void selectStopsWhenToldTo()
    {
        // The first callback returns rowsRead < 2. After row 1 it returns true; after row 2 it
        // returns false, so reading stops with told = {1, 2} and no rows returned. The second call
        // always returns true, reads all three rows and clears lastError.
        Database database = openData();
        const QString sql = QStringLiteral("SELECT empresa FROM contrato ORDER BY rowid");
        QList<qsizetype> told;
        const std::vector<Row> stopped =
            database.select(sql, {}, false, nullptr, [&told](qsizetype rowsRead) {
                told.append(rowsRead);
                return rowsRead < 2;
            });
        QVERIFY(stopped.empty());
        QCOMPARE(told, (QList<qsizetype>{1, 2}));
        QCOMPARE(database.lastError(),
                 QStringLiteral("A leitura do arquivo de dados foi interrompida."));

        told.clear();
        const std::vector<Row> whole =
            database.select(sql, {}, false, nullptr, [&told](qsizetype rowsRead) {
                told.append(rowsRead);
                return true;
            });
        QCOMPARE(whole.size(), size_t(3));
        QCOMPARE(told, (QList<qsizetype>{1, 2, 3}));
        QVERIFY(database.lastError().isEmpty());
    }

    // The same check runs through select() and through selectRows(), which fills a RowStore.
    void keptStatementsNameTheColumnsTheyRead_data()
    {
        QTest::addColumn<bool>("intoStore");
        QTest::newRow("select") << false;
        QTest::newRow("select into a store") << true;
    }

    // A read kept prepared runs again after another connection dropped one column and added
    // another: the names it gives are those of the values it read.
    void keptStatementsNameTheColumnsTheyRead()
    {
        // Both read paths strip the leading rowid, so the returned names start at empresa. After
        // the outside ALTERs drop taxa and add obs with default 'Nota', the same SQL on the same
        // connection must return the new column set, with names that match the values.
        QFETCH(bool, intoStore);
        Database database = openData();
        const QString sql = QStringLiteral("SELECT rowid, * FROM contrato WHERE rowid = ?");
        const auto read = [&](QStringList& names) {
            QVariantList values;
            if (intoStore) {
                const RowStore rows = database.selectRows(sql, {1}, &names);
                // The rowCount() == 1 guard makes an empty store give an empty list.
                for (int column = 0; rows.rowCount() == 1 && column < rows.columnCount(); ++column)
                    values.append(rows.value(0, column));
            } else {
                const std::vector<Row> rows = database.select(sql, {1}, true, &names);
                if (!rows.empty())
                    values = rows.front().values;
            }
            return values;
        };
        QStringList names;
        QCOMPARE(read(names), (QVariantList{"Alfa", 269.34, 0.5, -1, "2024-01-31"}));
        QCOMPARE(names, (QStringList{"empresa", "valor", "taxa", "adt", "data"}));

        QVERIFY(runSql(path, {QStringLiteral("ALTER TABLE contrato DROP COLUMN taxa"),
                              QStringLiteral("ALTER TABLE contrato ADD COLUMN obs TEXT DEFAULT "
                                             "'Nota'")}));
        QCOMPARE(read(names), (QVariantList{"Alfa", 269.34, -1, "2024-01-31", "Nota"}));
        QCOMPARE(names, (QStringList{"empresa", "valor", "adt", "data", "obs"}));
        QVERIFY(database.lastError().isEmpty());
    }

    // Each failure leaves the engine's text in lastError, naming the unknown table or field. An
    // update of a rowid that does not exist (99) also returns false. The final successful exec
    // clears lastError.
    void failuresGiveTheEngineText()
    {
        Database database = openData();
        QVERIFY(!database.exec(QStringLiteral("INSERT INTO aditivo VALUES (?)"), {1}));
        QVERIFY(database.lastError().contains(QStringLiteral("aditivo")));
        QVERIFY(database.select(QStringLiteral("SELECT nada FROM contrato")).empty());
        QVERIFY(!database.lastError().isEmpty());
        QVERIFY(!database.updateRow(QStringLiteral("contrato"), 1, {{"cnpj", 1}}));
        QVERIFY(database.lastError().contains(QStringLiteral("cnpj")));
        QVERIFY(!database.updateRow(QStringLiteral("contrato"), 99, {{"valor", 1}}));
        QVERIFY(database.exec(QStringLiteral("UPDATE contrato SET taxa = ?"), {2}));
        QVERIFY(database.lastError().isEmpty());
    }

    // Each row gives the SQL, whether the file is opened read-only, and the exact message
    // expected; %1 is the native path of the file. The engine's errors for a missing field (table
    // quoted or not), a missing table, a NOT NULL field, a UNIQUE field and a write to a read-only
    // open each become one fixed sentence.
    void failuresAreToldInTheUsersWords_data()
    {
        QTest::addColumn<QString>("sql");
        QTest::addColumn<bool>("readOnly");
        QTest::addColumn<QString>("expected");
        QTest::newRow("no such field") << "SELECT rowid, * FROM \"contrato\" ORDER BY pr" << false
                                       << "O campo pr não existe na tabela contrato.";
        QTest::newRow("no such field, table unquoted")
            << "UPDATE contrato SET pr = 1" << false << "O campo pr não existe na tabela contrato.";
        QTest::newRow("no such table") << "INSERT INTO aditivo VALUES (1)" << false
                                       << "A tabela aditivo não existe no arquivo %1.";
        QTest::newRow("empty field that must be filled")
            << "INSERT INTO exigente (nr) VALUES (NULL)" << false
            << "O campo nr da tabela exigente não pode ficar vazio.";
        QTest::newRow("repeated value")
            << "INSERT INTO exigente (nr, codigo) VALUES ('1', 'A')" << false
            << "O valor do campo codigo já existe em outro registro da tabela exigente.";
        QTest::newRow("file that can only be read")
            << "UPDATE contrato SET taxa = 2" << true
            << "O arquivo %1 não pode ser gravado: ele é somente leitura ou está numa pasta em "
               "que não se pode gravar.";
    }

    // exigente has nr NOT NULL, codigo UNIQUE and one row with codigo 'A', so inserting 'A' again
    // breaks the unique rule. SELECT rows go through select() and the rest through exec(); either
    // way, lastError must equal the message exactly.
    void failuresAreToldInTheUsersWords()
    {
        QFETCH(QString, sql);
        QFETCH(bool, readOnly);
        QFETCH(QString, expected);
        QVERIFY(runSql(path, {QStringLiteral("CREATE TABLE exigente (nr TEXT NOT NULL, codigo TEXT "
                                             "UNIQUE)"),
                              QStringLiteral("INSERT INTO exigente VALUES ('0', 'A')")}));
        Database database = Database::open(path, {{}, false, readOnly}, nullptr);
        QVERIFY(database.isOpen());
        const QString text = QString(expected).arg(QDir::toNativeSeparators(path));
        if (sql.startsWith(QLatin1String("SELECT"))) {
            QVERIFY(database.select(sql).empty());
        } else {
            QVERIFY(!database.exec(sql));
        }
        QCOMPARE(database.lastError(), text);
    }

    // An invalid stored value means the write must be refused. Money is kept to four decimals,
    // rounded half away from zero: 10.123456 gives 10.1235, 0.00145 gives 0.0015 and -2.00005
    // gives -2.0001. Text with a decimal point counts as a number. Booleans become -1 and 0. Dates
    // are kept as yyyy-MM-dd (plus " HH:mm:ss" when they carry a time), and a blank text is stored
    // as an empty string. taxa is a REAL field and is not rounded.
    void valuesAreStoredAsTheFileKeepsThem_data()
    {
        QTest::addColumn<QString>("field");
        QTest::addColumn<QVariant>("value");
        QTest::addColumn<QVariant>("stored");
        QTest::newRow("money to four decimals")
            << "valor" << QVariant(10.123456) << QVariant(10.1235);
        QTest::newRow("money half away from zero")
            << "valor" << QVariant(0.00145) << QVariant(0.0015);
        QTest::newRow("negative money half") << "valor" << QVariant(-2.00005) << QVariant(-2.0001);
        QTest::newRow("money written as text")
            << "valor" << QVariant("7.00005") << QVariant(7.0001);
        QTest::newRow("money that is no number is refused")
            << "valor" << QVariant("abc") << QVariant();
        QTest::newRow("largest money")
            << "valor" << QVariant(-922337203685477.0) << QVariant(-922337203685477.0);
        QTest::newRow("money beyond what the type holds is refused")
            << "valor" << QVariant(1e15) << QVariant();
        QTest::newRow("whole number field refuses a fraction")
            << "adt" << QVariant(2.5) << QVariant();
        QTest::newRow("whole number written as text") << "adt" << QVariant(" 7 ") << QVariant(7);
        QTest::newRow("other numbers unrounded")
            << "taxa" << QVariant(0.123456) << QVariant(0.123456);
        QTest::newRow("yes") << "adt" << QVariant(true) << QVariant(-1);
        QTest::newRow("no") << "adt" << QVariant(false) << QVariant(0);
        QTest::newRow("date") << "data" << QVariant(QDate(2024, 3, 5)) << QVariant("2024-03-05");
        QTest::newRow("date and time")
            << "data" << QVariant(QDateTime(QDate(2024, 3, 5), QTime(14, 7, 9)))
            << QVariant("2024-03-05 14:07:09");
        QTest::newRow("date typed the Brazilian way")
            << "data" << QVariant("13/12/2026") << QVariant("2026-12-13");
        QTest::newRow("date as the file keeps it")
            << "data" << QVariant(" 2026-12-13 ") << QVariant("2026-12-13");
        QTest::newRow("empty date stored empty") << "data" << QVariant("  ") << QVariant("");
        QTest::newRow("text that is no date is refused")
            << "data" << QVariant("amanhã") << QVariant();
        QTest::newRow("no such day is refused") << "data" << QVariant("31/02/2026") << QVariant();
    }

    // The message names the field and quotes the refused text. The money limit is printed with
    // dots for thousands.
    void refusalSaysWhatTheFieldTakes_data()
    {
        QTest::addColumn<QString>("field");
        QTest::addColumn<QString>("value");
        QTest::addColumn<QString>("message");
        QTest::newRow("number") << "valor"
                                << "abc"
                                << "O campo valor aceita apenas números, não \"abc\".";
        QTest::newRow("date") << "data"
                              << "amanhã"
                              << "O campo data aceita apenas datas, não \"amanhã\".";
        QTest::newRow("money too large")
            << "valor"
            << "1e18"
            << "O campo valor aceita valores de até 922.337.203.685.477, não \"1e18\".";
    }

    // Every value reaches updateRow as a QString, so "1e18" is refused as text that is too large,
    // not as a double.
    void refusalSaysWhatTheFieldTakes()
    {
        QFETCH(QString, field);
        QFETCH(QString, value);
        QFETCH(QString, message);
        Database database = openData();
        QVERIFY(!database.updateRow(QStringLiteral("contrato"), 1, {{field, value}}));
        QCOMPARE(database.lastError(), message);
    }

    // orderTerm() gives the ORDER BY term for the column and direction. NULL reads back as "", so
    // it comes first going up and last going down. Symbols and digits sort before letters. At the
    // same letters, lower case comes before upper, and plain before accented. The descending order
    // is the exact reverse, so no two names compare equal.
    void textIsOrderedThePortugueseWay()
    {
        QVERIFY(runSql(path, {QStringLiteral("CREATE TABLE nomes (nome TEXT)"),
                              QStringLiteral("INSERT INTO nomes VALUES ('Zeta'), ('Álvaro'), "
                                             "('ÉDEN'), ('alvaro'), ('Éden'), ('_base'), "
                                             "('-traço'), ('Eva'), (NULL), ('10')")}));
        Database database = openData();
        for (const bool descending : {false, true}) {
            QStringList order;
            for (const Row& row :
                 database.select(QStringLiteral("SELECT nome FROM nomes ORDER BY ") +
                                 orderTerm(QStringLiteral("nome"), descending)))
                order.append(row.values.value(0).toString());
            QStringList expected{"",       "-traço", "10",   "_base", "alvaro",
                                 "Álvaro", "Éden",   "ÉDEN", "Eva",   "Zeta"};
            if (descending)
                std::reverse(expected.begin(), expected.end());
            QCOMPARE(order, expected);
        }
    }

    // The engine's collation and comparePortuguese() read their texts apart (plain ASCII
    // straight from the engine's bytes): both give the same order.
    void collationAgreesWithComparePortuguese_data()
    {
        QTest::addColumn<QString>("left");
        QTest::addColumn<QString>("right");
        QTest::addColumn<int>("order");
        QTest::newRow("case only") << "abc"
                                   << "ABC" << -1;
        QTest::newRow("case later") << "Abc"
                                    << "AbC" << -1;
        QTest::newRow("letters before case") << "ABC"
                                             << "abd" << -1;
        QTest::newRow("prefix") << "Item"
                                << "item 2" << -1;
        QTest::newRow("same") << "P"
                              << "P" << 0;
        QTest::newRow("underscore after digits") << "_"
                                                 << "9" << 1;
        QTest::newRow("blank before letters") << " z"
                                              << "a" << -1;
        QTest::newRow("accent after plain") << "ação"
                                            << "acao" << 1;
        QTest::newRow("accent beside its letter") << "Água"
                                                  << "agz" << -1;
        QTest::newRow("accented upper case") << "ÉDEN"
                                             << "Éden" << 1;
        QTest::newRow("ascii against accented") << "cedula"
                                                << "Çedula" << -1;
        QTest::newRow("beyond the western letters") << "Ωmega"
                                                    << "ωmega" << 1;
        QTest::newRow("empty") << ""
                               << "a" << -1;
    }

    void collationAgreesWithComparePortuguese()
    {
        QFETCH(QString, left);
        QFETCH(QString, right);
        QFETCH(int, order);
        // Reduces any int to -1, 0 or 1; for example, -7 gives 0 - 1 = -1.
        const auto sign = [](int value) { return (value > 0) - (value < 0); };
        // Both argument orders are checked, so the comparison must be antisymmetric. The same
        // pairs then go through the engine's PORTUGUESE collation, with numbered parameters ?1 and
        // ?2 so each value is bound once.
        QCOMPARE(sign(comparePortuguese(left, right)), order);
        QCOMPARE(sign(comparePortuguese(right, left)), -order);
        Database database = openData();
        const QString compared = QStringLiteral(
            "SELECT CASE WHEN ?1 = ?2 COLLATE PORTUGUESE THEN 0 WHEN ?1 < ?2 COLLATE PORTUGUESE "
            "THEN -1 ELSE 1 END");
        QCOMPARE(firstValue(database, compared, {left, right}).toInt(), order);
        QCOMPARE(firstValue(database, compared, {right, left}).toInt(), -order);
    }

    // On refusal, insertRow fails and lastError names the field. The updateRow that also sets
    // empresa to Gama must fail as a whole: the count stays 3 and row 2 still reads Beta. On
    // success, both the new row (its rowid reported by insertRow) and the updated row 2 read back
    // equal to stored, compared as text.
    void valuesAreStoredAsTheFileKeepsThem()
    {
        QFETCH(QString, field);
        QFETCH(QVariant, value);
        QFETCH(QVariant, stored);
        Database database = openData();
        qint64 rowid = 0;
        if (!stored.isValid()) {
            QVERIFY(!database.insertRow(QStringLiteral("contrato"), {{field, value}}, &rowid));
            QVERIFY(database.lastError().contains(field));
            QVERIFY(!database.updateRow(QStringLiteral("contrato"), 2,
                                        {{"empresa", "Gama"}, {field, value}}));
            QCOMPARE(firstValue(database, QStringLiteral("SELECT count(*) FROM contrato")), 3);
            QCOMPARE(firstValue(database,
                                QStringLiteral("SELECT empresa FROM contrato WHERE rowid = 2")),
                     QVariant("Beta"));
            return;
        }
        QVERIFY(database.insertRow(QStringLiteral("contrato"), {{field, value}}, &rowid));
        QVERIFY(database.updateRow(QStringLiteral("contrato"), 2, {{field, value}}));
        for (const qint64 written : {rowid, qint64(2)}) {
            const QVariant read = firstValue(
                database,
                QStringLiteral("SELECT %1 FROM contrato WHERE rowid = ?").arg(quoted(field)),
                {written});
            QCOMPARE(read.toString(), stored.toString());
        }
    }

    // toTenThousandths() rounds on the decimal digits, not on the binary double. So 0.00145 gives
    // 15 and -0.06445 gives -645, although their doubles lie just under the half, and 0.1 + 0.2
    // gives 3000.
    void moneyRoundsOnItsDecimalDigits_data()
    {
        QTest::addColumn<double>("value");
        QTest::addColumn<qint64>("tenThousandths");
        QTest::newRow("cents") << 269.34 << qint64(2693400);
        QTest::newRow("half") << 2.00005 << qint64(20001);
        QTest::newRow("half that scales to under a half") << 0.00145 << qint64(15);
        QTest::newRow("negative half that scales to under a half") << -0.06445 << qint64(-645);
        QTest::newRow("negative half") << -0.00005 << qint64(-1);
        QTest::newRow("under half") << 1.23454 << qint64(12345);
        QTest::newRow("large") << 123456789.12345 << qint64(1234567891235);
        QTest::newRow("binary sum") << 0.1 + 0.2 << qint64(3000);
    }

    void moneyRoundsOnItsDecimalDigits()
    {
        QFETCH(double, value);
        QFETCH(qint64, tenThousandths);
        QCOMPARE(toTenThousandths(value), tenThousandths);
        // The result is compared with == because QCOMPARE on doubles allows a small difference;
        // roundMoney must equal the converted integer exactly.
        QVERIFY(roundMoney(value) == fromTenThousandths(tenThousandths));
    }

    // Adding the three contract values as doubles does not give exactly 990.0. MoneySum adds
    // ten-thousandths instead: 2693400 + 5584900 + 1621700 = 9900000, which is exactly 990.0. An
    // invalid variant, comma text such as "269,34" (even under this locale) and an empty string
    // are refused and leave the sum unchanged. " 10 " is trimmed and accepted, which brings the
    // sum to 1000.0.
    void moneySumsExactly()
    {
        QVERIFY(269.34 + 558.49 + 162.17 != 990.0);
        MoneySum sum;
        for (const QVariant& amount : {QVariant(269.34), QVariant(558.49), QVariant(162.17)})
            QVERIFY(sum.add(amount));
        QVERIFY(sum.value() == 990.0);
        QCOMPARE(sum.tenThousandths(), qint64(9900000));
        QVERIFY(!sum.add(QVariant()));
        QVERIFY(!sum.add(QStringLiteral("269,34")));
        QVERIFY(!sum.add(QString()));
        QVERIFY(sum.add(QStringLiteral(" 10 ")));
        QVERIFY(sum.value() == 1000.0);
    }

    void moneyToTheCent_data()
    {
        QTest::addColumn<double>("value");
        QTest::addColumn<qint64>("cents");
        // centsOf() rounds half away from zero: 0.285 gives 29, -0.285 gives -29 and 0.1 + 0.2
        // gives 30.
        QTest::newRow("half up") << 0.285 << qint64(29);
        QTest::newRow("half of a negative down") << -0.285 << qint64(-29);
        QTest::newRow("under a half") << 1.0049 << qint64(100);
        QTest::newRow("a sum's noise") << 0.1 + 0.2 << qint64(30);
        QTest::newRow("large") << 1234567.985 << qint64(123456799);
        // Past what the money type holds: kept beyond it, with its sign, for the write to refuse.
        QTest::newRow("past the money type") << -1e40 << qint64(-100000000000000000);
    }

    void moneyToTheCent()
    {
        QFETCH(double, value);
        QFETCH(qint64, cents);
        QCOMPARE(centsOf(value), cents);
        // The cross-check with toTheCent applies only under 1e14, which leaves out the row past
        // the money type. fromCents must divide by 100 exactly.
        if (std::abs(value) < 1e14)
            QCOMPARE(toTheCent(toTenThousandths(value)), cents * 100);
        QVERIFY(fromCents(cents) == double(cents) / 100);
    }

    // Lines of 0,285, 0,285 and 0,004 read 0,29, 0,29 and 0,00: their total reads 0,58.
    void moneySumsLinesToTheCent()
    {
        // Each line is rounded to the cent before it is added, so the sum is 29 + 29 + 0 = 58
        // cents; "abc" is refused. The expected 3 matches 2.5 × 0.0114 = 0.0285, rounded to the
        // cent.
        MoneySum sum;
        for (const QVariant& line : {QVariant(0.285), QVariant(0.285), QVariant(0.004)})
            QVERIFY(sum.addToTheCent(line));
        QVERIFY(!sum.addToTheCent(QStringLiteral("abc")));
        QVERIFY(sum.value() == 0.58);
        QCOMPARE(valueInCents(2.5, 0.0114), qint64(3));
    }

    void likeMatchesTheUsersPattern_data()
    {
        QTest::addColumn<QString>("pattern");
        QTest::addColumn<QStringList>("matches");
        QTest::newRow("everything with a value")
            << "*" << QStringList{"Alfa Ltda", "alfa",     "50% off", "50 off",    "a_b",
                                  "axb",       "C:\\obra", "O'Brien", "CONSTRUÇÃO"};
        QTest::newRow("initials, any case") << "ALFA*" << QStringList{"Alfa Ltda", "alfa"};
        QTest::newRow("percent sign is itself") << "*0%*" << QStringList{"50% off"};
        QTest::newRow("underscore is itself") << "a_b" << QStringList{"a_b"};
        QTest::newRow("question mark is one character") << "a?b" << QStringList{"a_b", "axb"};
        QTest::newRow("backslash is itself") << "*\\o*" << QStringList{"C:\\obra"};
        QTest::newRow("apostrophe") << "*'B*" << QStringList{"O'Brien"};
        QTest::newRow("accented letters in any case") << "*ção*" << QStringList{"CONSTRUÇÃO"};
    }

    void likeMatchesTheUsersPattern()
    {
        QFETCH(QString, pattern);
        QFETCH(QStringList, matches);
        QVERIFY(
            runSql(path, {QStringLiteral("CREATE TABLE nomes (nome TEXT)"),
                          QStringLiteral("INSERT INTO nomes VALUES ('Alfa Ltda'), ('alfa'), "
                                         "('50% off'), ('50 off'), ('a_b'), ('axb'), "
                                         "('C:\\obra'), ('O''Brien'), ('CONSTRUÇÃO'), (NULL)")}));
        Database database = openData();
        QStringList found;
        // likeCondition() gives the WHERE fragment for the column, and likePattern() turns the
        // user's pattern into the single bound parameter.
        for (const Row& row : database.select(QStringLiteral("SELECT nome FROM nomes WHERE ") +
                                                  likeCondition(QStringLiteral("nome")),
                                              {likePattern(pattern)}))
            found.append(row.values.value(0).toString());
        QCOMPARE(found, matches);
    }

    void dateFieldsMatchTheirShortDate_data()
    {
        QTest::addColumn<QString>("pattern");
        QTest::addColumn<QStringList>("matches");
        QTest::newRow("every stored date")
            << "*/*/*" << QStringList{"2004-03-01", "2004-03-31 10:15:00", "2005-03-02"};
        QTest::newRow("one month")
            << "*/03/2004" << QStringList{"2004-03-01", "2004-03-31 10:15:00"};
        QTest::newRow("day first") << "02/*" << QStringList{"2005-03-02"};
        QTest::newRow("the stored form is not the shown one") << "2004*" << QStringList{};
    }

    void dateFieldsMatchTheirShortDate()
    {
        QFETCH(QString, pattern);
        QFETCH(QStringList, matches);
        QVERIFY(runSql(path, {QStringLiteral("CREATE TABLE datas (dia TEXT)"),
                              QStringLiteral("INSERT INTO datas VALUES ('2004-03-01'), "
                                             "('2004-03-31 10:15:00'), ('2005-03-02'), "
                                             "('março'), ('2004-3-1'), (''), (NULL)")}));
        Database database = openData();
        QStringList found;
        for (const Row& row :
             database.select(QStringLiteral("SELECT dia FROM datas WHERE ") +
                                 likeCondition(QStringLiteral("dia"), MatchedText::ShortDate),
                             {likePattern(pattern)}))
            found.append(row.values.value(0).toString());
        QCOMPARE(found, matches);
    }

    void transactionIsAllOrNothing()
    {
        // The first inTransaction fails on its second insert (no field cnpj), so the Gama insert
        // is undone as well. Inside an explicit beginTransaction, an inner inTransaction that
        // succeeds joins the outer transaction; an inner one that fails makes the outer commit
        // fail, and the count falls back to 3. A fresh inTransaction afterwards commits, which
        // gives 4.
        Database database = openData();
        const auto count = [&] {
            return firstValue(database, QStringLiteral("SELECT count(*) FROM contrato")).toInt();
        };
        QVERIFY(!database.inTransaction([&] {
            return database.insertRow(QStringLiteral("contrato"), {{"empresa", "Gama"}}) &&
                   database.insertRow(QStringLiteral("contrato"), {{"cnpj", "1"}});
        }));
        QVERIFY(database.lastError().contains(QStringLiteral("cnpj")));
        QCOMPARE(count(), 3);

        QVERIFY(database.beginTransaction());
        QVERIFY(database.insertRow(QStringLiteral("contrato"), {{"empresa", "Gama"}}));
        QVERIFY(database.inTransaction([&] {
            return database.insertRow(QStringLiteral("contrato"), {{"empresa", "Delta"}});
        }));
        QVERIFY(!database.inTransaction([] { return false; }));
        QVERIFY(!database.commit());
        QCOMPARE(count(), 3);

        QVERIFY(database.inTransaction([&] {
            return database.insertRow(QStringLiteral("contrato"), {{"empresa", "Gama"}});
        }));
        QCOMPARE(count(), 4);
    }

    void compactedCopyHoldsTheRows()
    {
        // The target name has an accent and spaces. Only the original and the copy may remain in
        // the folder. The copy opens with the contrato requirements, keeps valor as a money field
        // and holds the three rows. A later insert into the original does not reach the copy: 4
        // rows against 3.
        Database database = openData();
        const QString target = dir->filePath(QStringLiteral("cópia de contratos.mdb"));
        QString error;
        QVERIFY2(database.compactedCopy(target, &error), qPrintable(error));
        QCOMPARE(entriesOf(dir->path()), (QStringList{QStringLiteral("contratos.mdb"),
                                                      QStringLiteral("cópia de contratos.mdb")}));

        OpenError openError;
        Database copy =
            Database::open(target, {{{"contrato", {"empresa", "valor"}}}, true}, &openError);
        QVERIFY2(copy.isOpen(), qPrintable(openError.detail));
        QCOMPARE(firstValue(copy, QStringLiteral("SELECT group_concat(empresa) FROM contrato")),
                 QVariant(QStringLiteral("Alfa,Beta,Alfa")));
        QVERIFY(copy.isMoneyField(QStringLiteral("contrato"), QStringLiteral("valor")));

        QVERIFY(database.insertRow(QStringLiteral("contrato"), {{"empresa", "Gama"}}));
        QCOMPARE(firstValue(database, QStringLiteral("SELECT count(*) FROM contrato")).toInt(), 4);
        QCOMPARE(firstValue(copy, QStringLiteral("SELECT count(*) FROM contrato")).toInt(), 3);
    }

    // An existing target is not overwritten, and a target in a folder that does not exist is
    // refused.
    void compactedCopyRefuses_data()
    {
        QTest::addColumn<QString>("target");
        QTest::newRow("existing file") << "existe.mdb";
        QTest::newRow("missing folder") << "nao/existe.mdb";
    }

    void compactedCopyRefuses()
    {
        // After the refusal, the error text is set, the folder is unchanged, existe.mdb keeps its
        // bytes and the original still accepts writes.
        QFETCH(QString, target);
        QVERIFY(writeText(dir->filePath(QStringLiteral("existe.mdb")), "guardado"));
        const QStringList entriesBefore = entriesOf(dir->path());
        Database database = openData();
        QString error;
        QVERIFY(!database.compactedCopy(dir->filePath(target), &error));
        QVERIFY(!error.isEmpty());
        QCOMPARE(entriesOf(dir->path()), entriesBefore);
        QCOMPARE(contentsOf(dir->filePath(QStringLiteral("existe.mdb"))), QByteArray("guardado"));
        QVERIFY(database.exec(QStringLiteral("UPDATE contrato SET taxa = 3")));
    }

    // The step works on the copy before it takes its name: the name never holds a copy that was
    // not prepared, and a failed step leaves nothing behind.
    void compactedCopyIsPreparedBeforeItTakesItsName_data()
    {
        QTest::addColumn<bool>("stepSucceeds");
        QTest::newRow("step done") << true;
        QTest::newRow("step failed") << false;
    }

    void compactedCopyIsPreparedBeforeItTakesItsName()
    {
        // The step receives the copy as a Database and a why string for its failure text. It
        // records the copy's path and whether the target already existed. The temporary copy is
        // named ".periodo2.mdb." plus a suffix, and it is gone afterwards in both cases. On
        // failure, the step's text becomes the error and the target is never created. The
        // original's taxa sum stays at 1.5 either way.
        QFETCH(bool, stepSucceeds);
        Database database = openData();
        const QString target = dir->filePath(QStringLiteral("periodo2.mdb"));
        QString stepPath;
        bool targetExistedDuringStep = true;
        const Database::CopyStep step = [&](Database copy, QString& why) {
            stepPath = copy.path();
            targetExistedDuringStep = QFile::exists(target);
            if (!stepSucceeds) {
                why = QStringLiteral("A medição não pôde ser passada ao período seguinte.");
                return false;
            }
            return copy.exec(QStringLiteral("UPDATE contrato SET taxa = 0"));
        };
        QString error;
        QCOMPARE(database.compactedCopy(target, &error, false, step), stepSucceeds);
        QVERIFY(!targetExistedDuringStep);
        QVERIFY(QFileInfo(stepPath).fileName().startsWith(QLatin1String(".periodo2.mdb.")));
        QVERIFY(!QFile::exists(stepPath));
        if (stepSucceeds) {
            QVERIFY(error.isEmpty());
            QCOMPARE(querySingle(target, QStringLiteral("SELECT sum(taxa) FROM contrato")).toInt(),
                     0);
        } else {
            QCOMPARE(error, QStringLiteral("A medição não pôde ser passada ao período seguinte."));
            QVERIFY(!QFile::exists(target));
        }
        QCOMPARE(firstValue(database, QStringLiteral("SELECT sum(taxa) FROM contrato")).toDouble(),
                 1.5);
    }

    // Copies a crash interrupted are removed by the next copy into the folder; nothing else is.
    void staleTemporaryCopiesAreRemoved()
    {
        // The stale names have the form ".<name>.<twelve lowercase hex digits>.part". The kept
        // ones differ in age, lack the middle part, lack the leading dot, or use upper-case hex.
        const QStringList stale{QStringLiteral(".contratos2.mdb.0123456789ab.part"),
                                QStringLiteral(".outro arquivo.kvt.abcdef012345.part")};
        const QStringList kept{QStringLiteral(".contratos3.mdb.0123456789ab.part"), // fresh
                               QStringLiteral(".notas.part"), QStringLiteral("orcamento.part"),
                               QStringLiteral(".contratos2.mdb.0123456789AB.part")};
        for (const QString& name : stale + kept) {
            QVERIFY(writeText(dir->filePath(name), "parte"));
            // Every file except the fresh .contratos3 copy is aged two hours, so age alone sets
            // that one apart from the stale copies.
            if (!name.startsWith(QLatin1String(".contratos3")))
                makeOld(dir->filePath(name), 2);
        }
        Database database = openData();
        QString error;
        QVERIFY2(database.compactedCopy(dir->filePath(QStringLiteral("novo.mdb")), &error),
                 qPrintable(error));
        // Both lists are sorted with the same QStringList::sort before the comparison, so only
        // their contents matter.
        QStringList expected = kept;
        expected << QStringLiteral("contratos.mdb") << QStringLiteral("novo.mdb");
        expected.sort();
        QStringList entries = entriesOf(dir->path());
        entries.sort();
        QCOMPARE(entries, expected);
    }

    // The engine's files beside a copy a kill interrupted (the journal of the step run on it, a
    // side log and its index) go with it once none of them was written for an hour, and after
    // the copy itself went.
    void staleCopiesGoWithTheEnginesFiles_data()
    {
        // Each row gives the endings added to the copy's name (an empty ending is the copy
        // itself), the age of each file and whether all of them should go. A journal written just
        // now keeps an old copy too, and an old journal with no copy is removed.
        QTest::addColumn<QStringList>("endings");
        QTest::addColumn<QList<int>>("hoursOld");
        QTest::addColumn<bool>("removed");
        const QString journal = QStringLiteral("-journal");
        QTest::newRow("copy and journal, two hours")
            << QStringList{{}, journal} << QList{2, 2} << true;
        QTest::newRow("copy and journal, just written")
            << QStringList{{}, journal} << QList{0, 0} << false;
        QTest::newRow("old copy, journal just written")
            << QStringList{{}, journal} << QList{2, 0} << false;
        QTest::newRow("journal alone, two hours") << QStringList{journal} << QList{2} << true;
        QTest::newRow("journal alone, just written") << QStringList{journal} << QList{0} << false;
        QTest::newRow("side log and index, two hours")
            << QStringList{{}, QStringLiteral("-wal"), QStringLiteral("-shm")} << QList{2, 2, 2}
            << true;
    }
    void staleCopiesGoWithTheEnginesFiles()
    {
        QFETCH(QStringList, endings);
        QFETCH(QList<int>, hoursOld);
        QFETCH(bool, removed);
        const QString copy = QStringLiteral(".periodo2.mdb.0f1e2d3c4b5a.part");
        for (qsizetype index = 0; index < endings.size(); ++index) {
            const QString path = dir->filePath(copy + endings[index]);
            QVERIFY(writeText(path, "parte"));
            makeOld(path, hoursOld[index]);
        }
        // Taken before the open, so it lists the data file and the planted files. When they should
        // go, only the data file is expected to remain; in every case the new copy is added.
        QStringList left = entriesOf(dir->path());
        Database database = openData();
        QString error;
        QVERIFY2(database.compactedCopy(dir->filePath(QStringLiteral("novo.mdb")), &error),
                 qPrintable(error));
        if (removed)
            left = QStringList{QStringLiteral("contratos.mdb")};
        left.append(QStringLiteral("novo.mdb"));
        left.sort();
        QStringList entries = entriesOf(dir->path());
        entries.sort();
        QCOMPARE(entries, left);
    }

    void copyIntoAFolderThatCannotBeWrittenNamesTheTarget()
    {
        // The error names the target's native path and says that the folder is read-only. The
        // protected folder must stay empty, with no temporary copy left in it.
        Database database = openData();
        const QString folder = dir->filePath(QStringLiteral("protegida"));
        QVERIFY(QDir().mkpath(folder));
        const WriteProtection protection(folder);
        QString error;
        const QString target = folder + QStringLiteral("/copia.mdb");
        QVERIFY(!database.compactedCopy(target, &error));
        QCOMPARE(error, QStringLiteral("A cópia não pôde ser gravada em %1: a pasta é somente "
                                       "leitura.")
                            .arg(QDir::toNativeSeparators(target)));
        QVERIFY(entriesOf(folder).isEmpty());
    }

    // The data layer is used by rule tests and tools that have no windows: nothing it links
    // may bring Qt Widgets into the process.
    void theDataLayerLoadsNoWidgets()
    {
        // Lists the libraries mapped into this process on Linux. Requiring libQt6Sql shows that
        // the listing is complete before the absence of libQt6Widgets is trusted.
        QFile maps(QStringLiteral("/proc/self/maps"));
        QVERIFY(maps.open(QIODevice::ReadOnly));
        const QByteArray loaded = maps.readAll();
        QVERIFY(loaded.contains("libQt6Sql"));
        QVERIFY2(!loaded.contains("libQt6Widgets"), "the data layer links Qt Widgets");
    }
};

} // namespace tst_database

SERVENTA_TEST_GUILESS_MAIN(tst_database, TestDatabase)
#include "tst_database.moc"
