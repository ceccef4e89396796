/*
 * Lists the item and visibility fields of a measurement file, maps each sheet column to its
 * section, and gives the fields each table must have for the file to open.
 */
#include "files/MeasurementFile.h"

namespace files::measurementFile {

const QStringList& itemFields()
{
    // 22 names; each name's index equals its Column value, so itemFields().at(medq) is "medq".
    static const QStringList fields = {
        "item",    "cod",     "serviços", "un",     "prunit", "qcontrato", "vcontrato", "medidoq",
        "medidov", "amedirq", "amedirr",  "sn1",    "medq",   "medperc",   "medv",      "acumulq",
        "acumulv", "saldop",  "saldoq",   "saldov", "sn2",    "obs"};
    return fields;
}

const QStringList& visibilityFields()
{
    static const QStringList fields = [] {
        QStringList names = itemFields();
        // In exibb only column 10 (amedirr) is named differently. Every other name is copied from
        // the item fields.
        names[amedirr] = QStringLiteral("amedirv");
        return names;
    }();
    return fields;
}

Section homeSection(int column)
{
    // Columns 0 to 4 are description, 5 to 10 history, 11 to 16 this measurement and 17 to 21
    // balance. For example, medperc (13) passes the first two tests and stops at the third.
    if (column <= prunit)
        return description;
    if (column <= amedirr)
        return history;
    if (column <= acumulv)
        return thisMeasurement;
    return balance;
}

QList<platform::db::TableRequirement> requirements()
{
    return {
        {itemTable, itemFields()},
        {headerTable,
         {header::work, header::company, header::client, header::logo, header::contract,
          header::date, header::contractValue, header::start, header::end, header::madeBy,
          header::number, header::name, header::period, header::reference, header::notes}},
        {visibilityTable, visibilityFields()},
    };
}

bool isTitleUnit(const QString& unit)
{
    // Only the last character counts, so an empty unit is never a title.
    return unit.endsWith(QLatin1Char('-')) || unit.endsWith(QLatin1Char('_'));
}

} // namespace files::measurementFile
