#include "programming/RowRecompute.h"

#include "files/ProgrammingFile.h"
#include "platform/database/RowValues.h"
#include "platform/locale/Numbers.h"
#include "sheets/ActivityRows.h"

namespace programming {

namespace file = files::programmingFile;

void RowRecompute(platform::db::RowValues& row)
{
    double sum = 0;
    for (int day = file::firstDay; day <= file::lastDay; ++day)
        sum += platform::heldOrTypedNumber(row.value(file::field(file::Column(day)))).value_or(0);
    // An empty total is 0; text that is no number stays, for the file to refuse.
    const QString total = file::field(file::serviceTotal);
    if (platform::isBlank(row.value(total)))
        row.setValue(total, 0);
    row.setValue(file::field(file::daySum), sum);
    const QString kind = file::field(file::kind);
    row.setValue(kind, sheets::storedKind(row.value(kind).toString()));
}

} // namespace programming
