#include "measurement_control/ControlPrintSetup.h"

namespace measurement_control {

sheets::ActivityPrintSetup controlPrintSetup()
{
    return {{{QStringLiteral("mnu18"), QStringLiteral("medic18")}},
            {{0}, QStringLiteral("Controle"), {}},
            false,
            QStringLiteral("mnurascunho")};
}

} // namespace measurement_control
