/*
 * Lists the item and visibility fields of a programming file and gives the fields its three tables
 * must have for the file to open.
 */
#include "files/ProgrammingFile.h"

namespace files::programmingFile {

const QStringList& itemFields()
{
    // 24 names, in Column order: seg to dom are columns 7 to 13 (monday to sunday), seg2 to dom2
    // are 14 to 20, then conclu 21, bolea 22 and Observações 23.
    static const QStringList fields = {
        "i",    "Item", "Serviços", "um",   "totss", "QuantTotal", "Un",    "seg",
        "ter",  "qua",  "qui",      "sex",  "sab",   "dom",        "seg2",  "ter2",
        "qua2", "qui2", "sex2",     "sab2", "dom2",  "conclu",     "bolea", "Observações"};
    return fields;
}

const QStringList& visibilityFields()
{
    // 23 names for columns 1 to 23. Unlike the measurement file, these names do not follow the
    // item fields.
    static const QStringList fields = {
        "Item",  "Serviços", "Un",   "Perc",   "R$",     "QuantTotal", "PercTotal",  "qperc",
        "Medir", "preco",    "tots", "acumur", "saldor", "saldop",     "z1",         "z2",
        "z3",    "z4",       "z5",   "z6",     "z7",     "z8",         "Observações"};
    return fields;
}

QList<platform::db::TableRequirement> requirements()
{
    return {
        {itemTable, itemFields()},
        {headerTable, header::shared() << QStringList{header::saturdays, header::sundays}},
        {visibilityTable, visibilityFields()},
    };
}

} // namespace files::programmingFile
