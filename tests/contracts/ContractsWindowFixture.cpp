/*
 * Provides a test harness for the contracts window. A SuiteFixture member registers the shell,
 * contract and register windows, and a clock is pinned to a chosen day. Helpers write rows by SQL
 * into the contracts database of the program folder's copy, open the window through the window
 * registry and read stored columns back. Tests that need another day call setToday before opening
 * the window. The destructor closes every window in the registry while the suite fixture still
 * exists.
 */
#include "ContractsWindowFixture.h"

#include "SqlFixture.h"
#include "contracts/ClientRegisterWindow.h"
#include "contracts/ContractsWindow.h"

#include <QTest>

// The lambda is handed to the SuiteFixture member, which gives it the suite to register window
// kinds on: the shell's windows first, then the contract windows, then the register window.
ContractsWindowFixture::ContractsWindowFixture()
    : fixture([](shell::Suite& suite) {
          shell::registerShellWindows(suite);
          contracts::registerContractWindows(suite);
          contracts::registerRegisterWindow(suite);
      })
{
    // The clock is pinned in the constructor, so a test that never calls setToday still sees
    // defaultToday.
    setToday(defaultToday);
}

void ContractsWindowFixture::setToday(const QDate& date)
{
    // The lambda captures the date by value and always answers noon of that day. A later call
    // replaces the whole function instead of changing a shared date.
    fixture.suite().clock.now = [date] { return QDateTime(date, QTime(12, 0)); };
}

ContractsWindowFixture::~ContractsWindowFixture()
{
    // This body runs before the fixture member is destroyed, so the registry that closeAll goes
    // through is still alive.
    fixture.windows().closeAll();
}

QString ContractsWindowFixture::contractsFile() const
{
    return programFile(QStringLiteral("Contratos/contratos.mdb"));
}

QString ContractsWindowFixture::programFile(const QString& relative) const
{
    return fixture.folder().path(relative);
}

// Each row becomes its own INSERT, so a row must be a complete value list in the column order
// listed here. An empty list passes an empty statement list to runSql.
bool ContractsWindowFixture::addContracts(const QStringList& rows)
{
    QStringList statements;
    for (const QString& row : rows)
        statements.append(
            QStringLiteral("INSERT INTO contrato (nrordem, empresa, nrcontr, valor, data, "
                           "prazo, cidade, ano, cnpj, adt) VALUES (%1)")
                .arg(row));
    return runSql(contractsFile(), statements);
}

const QString ContractsWindowFixture::longestCnpj = QStringLiteral("00.000.000/0000-00");

// The && means the remaining statements run only when the contract was inserted. The UPDATEs have
// no WHERE, so they change every row of contrato and empresa. The empresa update changes nothing
// unless that table already holds a row.
bool ContractsWindowFixture::addLongValues()
{
    return addContracts({"12, 'Alfa Obras Ltda', 'CT-2024/001', 1234567.89, '2024-12-31', 365, "
                         "'Ouro Preto / MG', '2024', '" +
                         longestCnpj + "', -1"}) &&
           runSql(contractsFile(),
                  {QStringLiteral(
                       "UPDATE contrato SET ender = 'Rua das Flores, 120', tipo2 = 'Reforma', "
                       "tipo = 'Concorrência Pública', objeto = 'Reforma da escola', "
                       "recursos = 'Recursos próprios', ordem = 'OC-118/2024', art = '1420', "
                       "conclu = '2025-12-31', diasu = 261"),
                   QStringLiteral(
                       "INSERT INTO adt (nrcontr, empresa, nr, data, valor, ref, pr, obs) VALUES "
                       "('CT-2024/001', 'Alfa Obras Ltda', '2', '2024-12-31', 308641.97, "
                       "'Reajuste', 90, 'Prazo e valor')"),
                   QStringLiteral("INSERT INTO med (nrcontr, empresa, nr, ref, data, valor, obs) "
                                  "VALUES ('CT-2024/001', 'Alfa Obras Ltda', '12', 'Dez/2024', "
                                  "'2024-12-31', 1234567.89, 'Medição final')"),
                   QStringLiteral("UPDATE empresa SET nome = 'Alfa Obras Ltda', cnpj = '%1', "
                                  "data = '2024-12-31', cconvite = 150000, tomada = 1500000, "
                                  "concorre = 1500000, limite4 = 1500000, l1 = 25, l2 = 25, "
                                  "l3 = 25, l4 = 25, dd = 30")
                       .arg(longestCnpj),
                   QStringLiteral("INSERT INTO Cadastro (C1, C2, C3, C4, C6, C9) VALUES ('0012', "
                                  "'Alfa Obras Ltda', '31/12/2024', 'Rua das Flores, 120', "
                                  "'Ouro Preto', '%1')")
                       .arg(longestCnpj)});
}

contracts::ContractsWindow* ContractsWindowFixture::open()
{
    windows().show(shell::kinds::Contracts);
    auto* shown = window();
    // A window that did not load comes back null, and so does one that loaded but was never
    // exposed. Callers cannot tell these two cases apart.
    if (shown && !QTest::qWaitForWindowExposed(shown))
        return nullptr;
    return shown;
}

contracts::ContractsWindow* ContractsWindowFixture::window() const
{
    // Asks the registry for the already loaded window of the Contracts kind, typed as
    // ContractsWindow. It does not show the window.
    return fixture.windows().loaded<contracts::ContractsWindow>(shell::kinds::Contracts);
}

QStringList ContractsWindowFixture::storedField(const QString& field) const
{
    // The field name is spliced unquoted into the SQL. The column is joined with '|' in rowid
    // order, with 'null' for NULLs, and then split again. SkipEmptyParts drops empty texts, a
    // value holding '|' becomes several entries, and an empty table gives an empty list.
    return querySingle(contractsFile(),
                       QStringLiteral("SELECT group_concat(ifnull(%1, 'null'), '|') FROM "
                                      "(SELECT %1 FROM contrato ORDER BY rowid)")
                           .arg(field))
        .toString()
        .split(QLatin1Char('|'), Qt::SkipEmptyParts);
}
