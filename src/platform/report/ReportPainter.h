#pragma once

#include "platform/report/ReportData.h"
#include "platform/report/ReportTemplate.h"

class QPagedPaintDevice;

namespace platform {
class WorkProgress;
}

namespace platform::report {

// The template's paper on the device, the whole sheet drawable (the template keeps its own
// margins). A printer must be in full-page mode.
void applyPageLayout(const ReportTemplate& report, QPagedPaintDevice& device);

// Lays the report out on the device's pages, counting them first so every page can say
// "de N", and paints it, telling the progress each page of both passes. False when the device
// refuses to be painted or the progress stopped the work: a stop while counting leaves the
// device untouched.
bool paintReport(const ReportTemplate& report, const ReportData& data, QPagedPaintDevice& device,
                 WorkProgress& progress);

// The cells of tables whose text has been measured since the program started; for tests.
int cellsMeasured();

} // namespace platform::report
