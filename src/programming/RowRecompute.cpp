#include "programming/RowRecompute.h"

#include "files/ProgrammingFile.h"
#include "platform/database/RowValues.h"
#include "platform/locale/Numbers.h"
#include "sheets/ActivityRows.h"

namespace programming {

namespace file = files::programmingFile;

namespace {

std::optional<double> numberIn(const QVariant& value)
{
    if (value.isNull())
        return std::nullopt;
    if (platform::holdsNumber(value))
        return value.toDouble();
    return platform::readNumber(value.toString());
}

} // namespace

void RowRecompute(platform::db::RowValues& row)
{
    double sum = 0;
    for (int day = file::firstDay; day <= file::lastDay; ++day)
        sum += numberIn(row.value(file::field(file::Column(day)))).value_or(0);
    const QString total = file::field(file::serviceTotal);
    if (!numberIn(row.value(total)))
        row.setValue(total, 0);
    row.setValue(file::field(file::daySum), sum);
    const QString kind = file::field(file::kind);
    row.setValue(kind, sheets::storedKind(row.value(kind).toString()));
}

} // namespace programming
