#pragma once

#include "GridDriver.h"
#include "SuiteFixture.h"
#include "shell/WindowKinds.h"

#include <QDate>
#include <QStringList>

namespace contracts {
class ContractsWindow;
}

// The contracts window on a private copy of the program folder, its boxes answered by a
// scripted prompt, with the shell's windows (the date picker, the modules' help) and the
// register of clients and suppliers beside it.
class ContractsWindowFixture : public GridDriver {
  public:
    ContractsWindowFixture();
    ~ContractsWindowFixture();

    QString contractsFile() const;
    QString programFile(const QString& relative) const; // a file of the program folder's copy
    // The date the window takes for today: defaultToday, set before every contract the tests
    // write so that no due-date alert shows, unless a test moves it.
    void setToday(const QDate& date);
    static inline const QDate defaultToday{2000, 1, 1};
    // Rows for table contrato, each the SQL values of (nrordem, empresa, nrcontr, valor, data,
    // prazo, cidade, ano, cnpj, adt); false when they could not be written.
    bool addContracts(const QStringList& rows);
    // One contract with values as long as a user's usually are and the longest CNPJ, with an
    // addendum, a measurement, the firm's settings and a register entry; false when not written.
    bool addLongValues();
    static const QString longestCnpj;

    contracts::ContractsWindow* open(); // shows it and waits until it is on screen
    contracts::ContractsWindow* window() const;
    template <typename Widget> Widget* find(const QString& name) const
    {
        return reinterpret_cast<QObject*>(window())->findChild<Widget*>(name);
    }

    ScriptedPrompt& prompt() { return fixture.prompt(); }
    platform::WindowRegistry& windows() { return fixture.windows(); }

    // The values of one field of table contrato, in stored order, as text ("null" for none).
    QStringList storedField(const QString& field) const;

  private:
    SuiteFixture fixture;
};
