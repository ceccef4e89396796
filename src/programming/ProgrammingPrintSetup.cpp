/*
 * Describes the programming sheet's print commands. Each of two report menu items is bound to a
 * report name. A quick export takes section 0 under the stem "Programação", with the day columns
 * exported as typed.
 */
#include "programming/ProgrammingPrintSetup.h"

#include "files/ProgrammingFile.h"
#include "programming/ProgrammingMenuNames.h"

namespace programming {

namespace file = files::programmingFile;

namespace {

// The days keep their quantities as typed, beside their marks.
QList<int> typedNumberColumns()
{
    QList<int> columns;
    // Every day column from the first to the last, inclusive, in column order.
    for (int day = file::firstDay; day <= file::lastDay; ++day)
        columns.append(day);
    return columns;
}

} // namespace

sheets::ActivityPrintSetup programmingPrintSetup()
{
    // Each report is keyed by the given name of its menu item.
    return {.reports = {{menu::FortnightPrint, QStringLiteral("programacao15")},
                        {menu::WeekPrint, QStringLiteral("programacao7")}},
            .quickExport = {.sections = {0},
                            .fileStem = QStringLiteral("Programação"),
                            .typedNumberColumns = typedNumberColumns()},
            .draftItem = {}};
}

} // namespace programming
