#pragma once

#include "measurement/SheetMode.h"
#include "sheets/SheetViewCommands.h"

// What the measurement sheet gives the family's view commands.
namespace measurement {

// "&Modelo simplificado", "&A4 / Leter" and "&Ofício", in menu order.
const QList<sheets::SheetReport>& sheetReports();

// The four sections, the three reports, the tips, title rows by their unit, "Item" merged in
// the first section, the two rearrangements, the quick export of every section and the sort by
// the clicked heading.
sheets::ViewCommandsSetup viewCommandsSetup(SheetMode mode);

} // namespace measurement
