/*
 * Names the fields of table med as constants, so the formula and totals code refers to each stored
 * field by a readable identifier.
 */
#pragma once

#include <QString>

// The fields of table med that the row formulas and the totals read or write.
namespace measurement::rowFields {

inline const QString table = QStringLiteral("med");

inline const QString item = QStringLiteral("item");
inline const QString service = QStringLiteral("serviços");
inline const QString unitPrice = QStringLiteral("prunit");
inline const QString contractedQuantity = QStringLiteral("qcontrato");
inline const QString contractedValue = QStringLiteral("vcontrato");
// Earlier fields hold what periods before the current one measured.
inline const QString earlierQuantity = QStringLiteral("medidoq");
inline const QString earlierValue = QStringLiteral("medidov");
inline const QString quantityLeftBefore = QStringLiteral("amedirq");
inline const QString valueLeftBefore = QStringLiteral("amedirr");
// The current period's quantity, its share of the contracted quantity and its value.
inline const QString periodQuantity = QStringLiteral("medq");
inline const QString periodShare = QStringLiteral("medperc");
inline const QString periodValue = QStringLiteral("medv");
// Accumulated values are the earlier ones plus the current period's.
inline const QString accumulatedQuantity = QStringLiteral("acumulq");
inline const QString accumulatedValue = QStringLiteral("acumulv");
// The open share is followed by the quantity and value still left open.
inline const QString openShare = QStringLiteral("saldop");
inline const QString openQuantity = QStringLiteral("saldoq");
inline const QString openValue = QStringLiteral("saldov");

} // namespace measurement::rowFields
