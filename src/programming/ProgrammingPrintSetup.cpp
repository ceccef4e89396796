#include "programming/ProgrammingPrintSetup.h"

#include "files/ProgrammingFile.h"

namespace programming {

namespace file = files::programmingFile;

namespace {

// The days keep their quantities as typed, beside their marks.
QList<int> typedNumberColumns()
{
    QList<int> columns;
    for (int day = file::firstDay; day <= file::lastDay; ++day)
        columns.append(day);
    return columns;
}

} // namespace

sheets::ActivityPrintSetup programmingPrintSetup()
{
    return {.reports = {{QStringLiteral("mnuquinzenalimp"), QStringLiteral("programacao15")},
                        {QStringLiteral("mnusemanalimp"), QStringLiteral("programacao7")}},
            .quickExport = {.sections = {0},
                            .fileStem = QStringLiteral("Programação"),
                            .typedNumberColumns = typedNumberColumns()},
            .draftItem = {}};
}

} // namespace programming
