#include "programming/ProgrammingPrintSetup.h"

namespace programming {

sheets::ActivityPrintSetup programmingPrintSetup()
{
    return {{{QStringLiteral("mnuquinzenalimp"), QStringLiteral("programacao15")},
             {QStringLiteral("mnusemanalimp"), QStringLiteral("programacao7")}},
            {{0}, QStringLiteral("Programação")},
            true,
            {}};
}

} // namespace programming
