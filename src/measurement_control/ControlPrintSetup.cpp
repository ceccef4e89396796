#include "measurement_control/ControlPrintSetup.h"

namespace measurement_control {

sheets::ActivityPrintSetup controlPrintSetup()
{
    return {.reports = {{QStringLiteral("mnu18"), QStringLiteral("medic18")}},
            .quickExport = {.sections = {0},
                            .fileStem = QStringLiteral("Controle"),
                            .typedNumberColumns = {}},
            .draftItem = QStringLiteral("mnurascunho")};
}

} // namespace measurement_control
