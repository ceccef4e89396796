#pragma once

#include "platform/report/ReportData.h"
#include "platform/report/ReportTemplate.h"

class QPagedPaintDevice;

namespace platform::report {

// The template's paper on the device, the whole sheet drawable (the template keeps its own
// margins). A printer must be in full-page mode.
void applyPageLayout(const ReportTemplate& report, QPagedPaintDevice& device);

// Lays the report out on the device's pages, counting them first so every page can say
// "de N", and paints it. False when the device refuses to be painted.
bool paintReport(const ReportTemplate& report, const ReportData& data, QPagedPaintDevice& device);

} // namespace platform::report
