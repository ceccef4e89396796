#include "ContractsWindowFixture.h"

#include "SqlFixture.h"
#include "contracts/ContractsWindow.h"

#include <QTest>

ContractsWindowFixture::ContractsWindowFixture()
    : fixture([](shell::Suite& suite) {
          shell::registerShellWindows(suite);
          contracts::registerContractWindows(suite);
      })
{
    // Before every contract the tests write, so no due-date alert shows unless a test moves it.
    setToday(QDate(2000, 1, 1));
}

void ContractsWindowFixture::setToday(const QDate& date)
{
    fixture.suite().today = [date] { return date; };
}

ContractsWindowFixture::~ContractsWindowFixture()
{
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

contracts::ContractsWindow* ContractsWindowFixture::open()
{
    windows().show(shell::kinds::Contracts);
    auto* shown = window();
    if (shown && !QTest::qWaitForWindowExposed(shown))
        return nullptr;
    return shown;
}

contracts::ContractsWindow* ContractsWindowFixture::window() const
{
    return fixture.windows().loaded<contracts::ContractsWindow>(shell::kinds::Contracts);
}

QStringList ContractsWindowFixture::storedField(const QString& field) const
{
    return querySingle(contractsFile(),
                       QStringLiteral("SELECT group_concat(ifnull(%1, 'null'), '|') FROM "
                                      "(SELECT %1 FROM contrato ORDER BY rowid)")
                           .arg(field))
        .toString()
        .split(QLatin1Char('|'), Qt::SkipEmptyParts);
}
