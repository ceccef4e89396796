#pragma once

#include "GridDriver.h"
#include "SuiteFixture.h"
#include "measurement/SheetMode.h"

#include <QStringList>

namespace measurement {
class MeasurementSheet;
} // namespace measurement
namespace sheets {
class ColumnChooser;
}

// A measurement sheet on a private copy of the program folder, its boxes answered by a scripted
// prompt, with measurement files that the tests make from the shipped template.
class MeasurementSheetFixture : public GridDriver {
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

  private:
    SuiteFixture fixture;
};
