#pragma once

#include "SuiteFixture.h"
#include "measurement/SheetMode.h"

#include <QStringList>

class QTableView;

namespace measurement {
class MeasurementSheet;
} // namespace measurement
namespace platform::grid {
class DataGrid;
}
namespace sheets {
class ColumnChooser;
}

// A measurement sheet on a private copy of the program folder, its boxes answered by a scripted
// prompt, with measurement files that the tests make from the shipped template.
class MeasurementSheetFixture {
  public:
    MeasurementSheetFixture();
    ~MeasurementSheetFixture();

    // A copy of the template under the measurement folder, shaped by the statements; empty when
    // it could not be made.
    QString makeFile(const QString& name, const QStringList& statements = {});

    measurement::MeasurementSheet* open(measurement::SheetMode mode); // shown and exposed
    measurement::MeasurementSheet* sheet(measurement::SheetMode mode) const;
    sheets::ColumnChooser* chooser(measurement::SheetMode mode) const;
    // "&Abrir" with the path answered in the open dialog (empty: cancelled).
    void openFile(measurement::MeasurementSheet& sheet, const QString& path);
    static void trigger(QWidget& window, const QString& action);

    ScriptedPrompt& prompt() { return fixture.prompt(); }
    platform::WindowRegistry& windows() { return fixture.windows(); }

    static QTableView* sectionTable(platform::grid::DataGrid& grid, int section);
    static void clickCell(platform::grid::DataGrid& grid, int section, int row, int column);
    // Types into a cell as a user does and leaves the editor open with the text in it.
    static void startTypingIntoCell(platform::grid::DataGrid& grid, int section, int row,
                                    int column, const QString& text);
    // The same, confirmed with Enter.
    static void typeIntoCell(platform::grid::DataGrid& grid, int section, int row, int column,
                             const QString& text);

  private:
    SuiteFixture fixture;
};
