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
    const QString total = file::field(file::serviceTotal);
    if (!platform::heldOrTypedNumber(row.value(total)))
        row.setValue(total, 0);
    row.setValue(file::field(file::daySum), sum);
    const QString kind = file::field(file::kind);
    row.setValue(kind, sheets::storedKind(row.value(kind).toString()));
}

} // namespace programming
