#pragma once

#include <QString>
#include <QVariant>

namespace sheets {

// The contract value as the header boxes show it: a number in money form ("1500" as
// "R$ 1.500,00", 0 as "R$ 0,00"), any other text as it stands.
QString contractValueForm(const QString& text);
// The box's text for the value the file holds: a number in money form, nothing for none.
QString contractValueShown(const QVariant& stored);

} // namespace sheets
