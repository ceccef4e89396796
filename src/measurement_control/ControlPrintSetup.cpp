/*
 * Gives the control's print commands one report on the special paper item, a quick export of
 * section 0 under the stem "Controle", and the draft print item.
 */
#include "measurement_control/ControlPrintSetup.h"

#include "measurement_control/ControlMenuNames.h"

namespace measurement_control {

sheets::ActivityPrintSetup controlPrintSetup()
{
    return {.reports = {{menu::SpecialPaperPrint, QStringLiteral("medic18")}},
            .quickExport = {.sections = {0},
                            .fileStem = QStringLiteral("Controle"),
                            .typedNumberColumns = {}},
            .draftItem = menu::DraftPrint};
}

} // namespace measurement_control
