#pragma once

#include <QMap>
#include <QString>

namespace contracts {

// The contracts window's operating hints, by the value of its tips counter: the intro at 1,
// twelve tips, the end text at 14; at 15 the counter starts again.
QMap<int, QString> contractTips();
inline constexpr int contractTipsReset = 15;

} // namespace contracts
