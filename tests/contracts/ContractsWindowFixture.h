#pragma once

#include "SuiteFixture.h"
#include "shell/WindowKinds.h"

#include <QDate>
#include <QPoint>
#include <QStringList>

class QHeaderView;
class QLineEdit;
class QTableView;

namespace contracts {
class Demonstrat;
}
namespace platform::grid {
class DataGrid;
}

// The contracts window on a private copy of the program folder, its boxes answered by a
// scripted prompt, with the shell's windows (the date picker, the modules' help) beside it.
class ContractsWindowFixture {
  public:
    ContractsWindowFixture();
    ~ContractsWindowFixture();

    QString contractsFile() const;
    QString programFile(const QString& relative) const; // a file of the program folder's copy
    // The date the window takes for today.
    void setToday(const QDate& date);
    // Rows for table contrato, each the SQL values of (nrordem, empresa, nrcontr, valor, data,
    // prazo, cidade, ano, cnpj, adt); false when they could not be written.
    bool addContracts(const QStringList& rows);

    contracts::Demonstrat* open(); // shows it and waits until it is on screen
    contracts::Demonstrat* window() const;
    template <typename Widget> Widget* find(const QString& name) const
    {
        return reinterpret_cast<QObject*>(window())->findChild<Widget*>(name);
    }

    ScriptedPrompt& prompt() { return fixture.prompt(); }
    platform::WindowRegistry& windows() { return fixture.windows(); }

    // Grid handling, as a user does it.
    static QTableView* sectionTable(platform::grid::DataGrid& grid, int section);
    static void clickHeader(platform::grid::DataGrid& grid, int section, int column);
    static void clickCell(platform::grid::DataGrid& grid, int section, int row, int column);
    static void clickCellButton(platform::grid::DataGrid& grid, int section, int row, int column);
    // Types into a cell as a user does (a key opens the editor) and confirms with Enter.
    static void typeIntoCell(platform::grid::DataGrid& grid, int section, int row, int column,
                             const QString& text);
    // The same, leaving the editor open with the text in it.
    static void startTypingIntoCell(platform::grid::DataGrid& grid, int section, int row,
                                    int column, const QString& text);
    static void retype(QLineEdit& box, const QString& text);

    // The values of one field of table contrato, in stored order, as text ("null" for none).
    QStringList storedField(const QString& field) const;

  private:
    SuiteFixture fixture;
};
