#pragma once

#include "platform/database/Database.h"

#include <QDate>
#include <QList>
#include <QString>
#include <QStringList>

// The register of clients and suppliers: table "Cadastro" of the default contracts file, its
// nineteen text fields C1 to C19, the lists its boxes offer, the first values of a new entry and
// the digit masks of its postcode and telephone boxes.
namespace contracts::entries {

inline const QString table = QStringLiteral("Cadastro");

// "C1" to "C19", in grid order.
QStringList fields();
// What the register reads and writes: a file without them opens on nothing.
QList<platform::db::TableRequirement> requirements();

// The classifications of an entry, in the order offered.
QStringList kinds();
// The 27 state codes, in the order offered.
QStringList stateCodes();

// The entry's date, which the register keeps as text in the locale's short form, and which is
// refused when it reads as no date.
inline const QString dateField = QStringLiteral("C3");
// The date of an entry as the register keeps it: text in the locale's short form.
QString dateText(const QDate& date);
// The values a new entry is written with: the date of the day it was made, nothing else.
platform::db::FieldValues newEntryValues(const QDate& today);

// A digit mask: "#" stands for one digit, any other character is shown as it stands.
inline const QString postcodeMask = QStringLiteral("#####-###");
inline const QString telephoneMask = QStringLiteral("(###) ####-####");
// The blank a box shows (and keeps) in a digit place not yet typed.
inline constexpr QChar maskBlank = QLatin1Char('_');

// The mask as a line edit takes it, with required digits and the blank.
QString inputMaskOf(const QString& mask);

enum class MaskFill { Empty, Partial, Complete };
// How much of the mask the shown text fills (a text of another shape counts as partial).
MaskFill maskFill(const QString& mask, const QString& shown);
// What a masked box keeps in its field: nothing while no digit is typed, otherwise the text as
// shown, blanks and all, so a partial entry reads back as it was left.
QString maskedValue(const QString& mask, const QString& shown);
// Whether the box can show a stored value under its mask without changing it: nothing, the
// mask's shape with digits or blanks in its places, or just the digits of every place. A value
// that does not fit is shown as it is stored.
bool fitsMask(const QString& mask, const QString& stored);
// Where typing goes on in the shown text: the first digit place not yet typed, or the end.
int firstBlank(const QString& mask, const QString& shown);

} // namespace contracts::entries
