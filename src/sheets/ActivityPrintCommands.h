#pragma once

#include "platform/report/ReportEngine.h"
#include "sheets/QuickExport.h"
#include "sheets/SheetPrinting.h"

#include <QList>
#include <QObject>
#include <QString>

namespace sheets {

class SheetView;

// What an activity sheet prints and exports: its reports, the sections its quick export takes
// and the item of its draft print.
struct ActivityPrintSetup {
    QList<SheetReport> reports;
    QuickExportChoice quickExport;
    QString draftItem; // empty: the sheet has no draft print
};

// The activity sheets' reports, quick export (`menu::QuickExport`) and draft print, hooked to
// their items by name.
class ActivityPrintCommands : public QObject {
    Q_OBJECT
  public:
    ActivityPrintCommands(SheetView& sheet, ActivityPrintSetup setup);

  private:
    void exportRows();
    void printGridDraft();

    SheetView& sheet;
    ActivityPrintSetup setup;
    platform::report::ReportEngine reportEngine;
};

} // namespace sheets
