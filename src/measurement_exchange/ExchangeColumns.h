#pragma once

#include <QString>
#include <QStringList>

// The columns the exchange window pairs between a sheet of the exchange workbook and the rows
// of a measurement file. Both of its grids hold them in this order, which is not the order of
// the measurement sheet's columns; the transfers address them by this index. Header only: the
// build's workbook generator writes the sheets' names row from it.
namespace measurement_exchange::columns {

enum Index {
    item,
    cod,
    servicos,
    un,
    prunit,
    qcontrato,
    vcontrato,
    medidov,
    amedirr,
    sn1,
    medperc,
    medv,
    acumulv,
    saldop,
    saldov,
    sn2,
    obs,
    medidoq,
    amedirq,
    medq,
    acumulq,
    saldoq,
    unnamed
};
// The columns a transfer carries; the last column of the sheet takes part in none.
inline constexpr int paired = 22;
inline constexpr int count = 23;

// The names in the sheet's first row; column 21 holds the file's saldoq under the name
// "salsoq", and the 23rd column has no name.
// Made once: a copy of thousands of rows asks for them at every row.
inline QStringList namedSheetColumns()
{
    static const QStringList names = {
        QStringLiteral("item"),      QStringLiteral("cod"),     QStringLiteral("serviços"),
        QStringLiteral("un"),        QStringLiteral("prunit"),  QStringLiteral("qcontrato"),
        QStringLiteral("vcontrato"), QStringLiteral("medidov"), QStringLiteral("amedirr"),
        QStringLiteral("sn1"),       QStringLiteral("medperc"), QStringLiteral("medv"),
        QStringLiteral("acumulv"),   QStringLiteral("saldop"),  QStringLiteral("saldov"),
        QStringLiteral("sn2"),       QStringLiteral("obs"),     QStringLiteral("medidoq"),
        QStringLiteral("amedirq"),   QStringLiteral("medq"),    QStringLiteral("acumulq"),
        QStringLiteral("salsoq")};
    return names;
}

// The sheet's fields as a table: the named ones, then the unnamed 23rd as the reader names it.
inline QStringList sheetFields()
{
    return namedSheetColumns() << QStringLiteral("F23");
}

// The measurement file's fields of the paired columns.
inline QStringList fileFields()
{
    static const QStringList fields = [] {
        QStringList named = namedSheetColumns();
        named[saldoq] = QStringLiteral("saldoq");
        return named;
    }();
    return fields;
}

} // namespace measurement_exchange::columns
