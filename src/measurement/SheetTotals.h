#pragma once

#include "files/MeasurementFile.h"
#include "platform/prompt/Prompt.h"

#include <QList>
#include <QString>
#include <QVariant>

#include <array>
#include <functional>
#include <optional>

namespace measurement {

// The columns "Totalizar" sums, in the order their footers are written.
inline constexpr std::array<files::measurementFile::Column, 7> totalledColumns = {
    files::measurementFile::vcontrato, files::measurementFile::medidov,
    files::measurementFile::amedirr,   files::measurementFile::medv,
    files::measurementFile::acumulv,   files::measurementFile::saldop,
    files::measurementFile::saldov};

// One column's total. Money is summed exactly, each line to the cent as the sheet shows it, so
// 269,34 + 558,49 + 162,17 is 990,00 and a total reads as the sum of its lines; only a sum
// beyond what the money type holds falls back to a plain double.
struct ColumnTotal {
    double value = 0;
    std::optional<qint64> tenThousandths = 0; // nothing once the exact sum overflowed
};

// The totals in the order of totalledColumns.
struct SheetTotals {
    std::array<ColumnTotal, totalledColumns.size()> columns;
    const ColumnTotal& contracted() const { return columns[0]; }
};

// The stored value of a row's field, by row and column of the sheet (Column), as the sheet's
// rows hold them once written: not the grid's text.
using StoredValue = std::function<QVariant(int row, files::measurementFile::Column column)>;

// A stored value that the rows keep as a whole number of ten-thousandths (most money), read as
// that number without a QVariant (DataControl::tenThousandthsAt()); nothing for any other value.
using StoredTenThousandths =
    std::function<std::optional<qint64>(int row, files::measurementFile::Column column)>;

// Sums the stored rows (every row, title rows included): a value that is empty or not a
// number is left out of its own total only; the open share adds each row's saldop x 100.
// `tenThousandths`, when given, is asked first, and `value` only where it gives nothing.
SheetTotals sumRows(int rowCount, const StoredValue& value,
                    const StoredTenThousandths& tenThousandths = {});

// Where a total goes: the footer of its column in one section of the grid.
struct FooterText {
    files::measurementFile::Section section;
    files::measurementFile::Column column;
    QString text;
};

// A column's display format, as its grid column has it ("Currency", "0.00%", empty).
using ColumnFormat = std::function<QString(files::measurementFile::Column column)>;

// The fourteen footers, in the order they are written: each total in its column's home section
// ("Histórico", "Esta Medição" or "Saldo"), then all seven again in "Descrição". Each text is
// the total as its column shows its cells ("R$ 51.768,07", "37,50%"); a column without a format
// shows up to 15 significant digits, no grouping ("1234567,89").
QList<FooterText> footerTexts(const SheetTotals& totals, const ColumnFormat& formatOf);

// "Totalizar" on a sheet without rows: the message instead of the totals.
platform::MessageRequest nothingToTotalMessage();

// Whether the contracted-value total strays more than 1% from the contract value typed in the
// header box: outside the bounds 99% and 101% of it, both bounds passing, compared exactly. An
// empty or non-numeric box counts as 0; a negative value is compared against the lower and the
// upper of its two bounds.
bool contractValueDiffers(const ColumnTotal& contracted, const QString& contractValueText);

// The message shown when it does.
platform::MessageRequest contractValueDiffersMessage();

} // namespace measurement
