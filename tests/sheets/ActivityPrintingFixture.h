#pragma once

#include "ActivitySheetFixture.h"
#include "platform/workbook/Workbook.h"

#include <QString>
#include <QStringList>
#include <QTemporaryDir>

#include <optional>

// A test of an activity sheet's reports and exports. While the outputs are caught, the sheet's
// reports are written to `pdf` instead of the print preview, and the files it would open on the
// desktop (its quick exports) are listed in `opened` instead; releasing the outputs removes
// those files. The test class calls catchOutputs() in init() after showSheet(), and
// releaseOutputs() in cleanup() before closeSheet().
class ActivityPrintingFixture : public ActivitySheetFixture {
  protected:
    using ActivitySheetFixture::ActivitySheetFixture;

    void catchOutputs();
    void releaseOutputs();
    // The first sheet of the first file the sheet opened; nothing, and why in `error`, when it
    // does not read.
    std::optional<platform::workbook::SheetTable> firstExport(QString& error) const;

    QTemporaryDir output; // the test's own folder: the reports' PDF and prints to a file
    QString pdf;
    QStringList opened;
};
