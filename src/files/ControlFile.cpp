/*
 * Builds the control file's item fields from eight fixed names, then a quantity and value pair per
 * period, then two closing names, and gives the fields each table must have for a file to open.
 */
#include "files/ControlFile.h"

namespace files::controlFile {

const QStringList& itemFields()
{
    // Built once on first call, in a fixed order: 8 fixed names, then q1, v1 up to q18, v18 (36
    // names), then bolea and Observações, 46 in all, equal to columnCount. So period 1 lands at 8
    // and 9, and period k at 2k + 6 and 2k + 7.
    static const QStringList fields = [] {
        QStringList names = {"i", "Item", "Serviços", "um", "prunit", "totss", "QuantTotal", "Un"};
        for (int period = 1; period <= periodCount; ++period)
            names << QStringLiteral("q%1").arg(period) << QStringLiteral("v%1").arg(period);
        names << QStringLiteral("bolea") << QStringLiteral("Observações");
        return names;
    }();
    return fields;
}

QList<platform::db::TableRequirement> requirements()
{
    return {
        {itemTable, itemFields()},
        {headerTable, header::shared() << QStringList{header::highlight, header::title,
                                                      header::periods, header::periodUnit}},
        {visibilityTable, {}},
    };
}

} // namespace files::controlFile
