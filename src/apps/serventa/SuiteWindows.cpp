/*
 * Makes the suite's windows known in one fixed sequence: the shell's own first, then contracts
 * with the client register, measurement, measurement exchange, programming, measurement control,
 * documents and the document tools.
 */
#include "apps/serventa/SuiteWindows.h"

#include "contracts/ClientRegisterWindow.h"
#include "contracts/ContractsWindow.h"
#include "document_tools/RecordTransferWindow.h"
#include "documents/DocumentWindows.h"
#include "measurement/MeasurementWindows.h"
#include "measurement_control/ControlWindows.h"
#include "measurement_exchange/MeasurementExchangeWindow.h"
#include "programming/ProgrammingWindows.h"
#include "shell/ShellWindows.h"
#include "shell/Suite.h"

namespace serventa {

void registerSuiteWindows(shell::Suite& suite)
{
    // Every call below is handed the same suite, so each module adds its windows to that one
    // suite.
    shell::registerShellWindows(suite);
    contracts::registerContractWindows(suite);
    contracts::registerRegisterWindow(suite);
    measurement::registerMeasurementWindows(suite);
    measurement_exchange::registerExchangeWindow(suite);
    programming::registerProgrammingWindows(suite);
    measurement_control::registerControlWindows(suite);
    documents::registerDocumentWindows(suite);
    document_tools::registerTransferWindows(suite);
}

} // namespace serventa
