#pragma once

#include "files/DocumentDatabase.h"

#include <QDate>
#include <QList>
#include <QString>
#include <QStringList>
#include <QVariant>

#include <optional>

namespace platform::db {
class RowValues;
}

// The documents sheet's rules over one line of Docs: the empty date of the date columns, the
// sector taken from the file's identification, the slack days, and the lists the sheet offers.
namespace documents {

// The seven date columns of the sheet. The register keeps an empty date as 1900-01-01 and the
// sheet draws it in its pale cream.
const QList<int>& dateColumns();
bool isDateColumn(int column);
using files::documentDatabase::emptyDate;
inline const QString emptyDateText = QStringLiteral("01/01/1900");

// Whether a date column's value is an emptied cell (nothing, or blank text), which the register
// keeps as the empty date. Text that names no date is no emptied cell: the line keeps it as
// typed and the register refuses it with its date message.
bool isEmptiedDate(const QVariant& value);

// The slack of a line in days: n days from today to the need date, p to the expected delivery
// (an empty or unreadable delivery counts to 30 December 1899). With the delivery ahead and the
// need date not today, n - p; with equal counts 0; otherwise nothing, and the slack keeps its
// value. No need date, or one that is no date, gives nothing.
std::optional<int> slackDays(const QDate& today, const QVariant& need, const QVariant& delivery);

// Where an empty sector is filled from when a line is saved: the home page's "Setor" box, its
// identification choice and the custom identification text.
struct SectorSource {
    bool sectorShown = false;
    QString identification;
    QString customText;
};
// The sector a line gets, when it gets one: only an empty sector with "Setor" checked, from the
// custom text when the identification is customised and the text is not empty, otherwise from
// the identification choice.
std::optional<QString> filledSector(const QString& sector, const SectorSource& source);

// Every rule of a line save, in order, on the row being written: the empty date in each emptied
// date column (an untouched empty date stays empty), the sector fill, the slack.
void applyLineSaveRules(platform::db::RowValues& row, const QDate& today,
                        const SectorSource& sector);

// The search's field list: the items of each chosen column box in their order, then "*".
QStringList searchFieldChoices(const QList<bool>& chosenColumns);

// The date picker's code of a date column by its caption ("Data DOC" "gg1"); empty for a column
// that is no date column.
struct DateCode {
    QString caption;
    QString code;
    int column;
};
const QList<DateCode>& dateCodes();
QString dateCodeFor(const QString& caption);

} // namespace documents
