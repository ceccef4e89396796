#include "contracts/ContractQueries.h"

#include "platform/database/DataControl.h"
#include "platform/database/Database.h"
#include "platform/database/TextMatch.h"

#include <array>

namespace contracts {

using platform::db::likeCondition;
using platform::db::likePattern;
using platform::db::orderTerm;
using platform::db::quoted;

bool readSource(platform::db::DataControl& control, const RecordSource& source)
{
    return control.setQuery(source.table, source.clause, source.params);
}

bool followSource(platform::db::DataControl& control, const RecordSource& source)
{
    return control.setQueryUnlessHeld(source.table, source.clause, source.params);
}

int nextOrderNumber(const platform::db::DataControl& contracts)
{
    platform::db::Database file = contracts.database();
    const std::vector<platform::db::Row> largest =
        file.select(QStringLiteral("SELECT MAX(nrordem) FROM contrato"));
    return largest.empty() ? 1 : int(largest.front().values.value(0).toLongLong()) + 1;
}

namespace queries {

namespace {

const QString contracts = QStringLiteral("contrato");
const QString inStoredOrder = QStringLiteral("ORDER BY rowid");

QString orderedBy(const QString& field)
{
    return QStringLiteral("ORDER BY %1, rowid").arg(orderTerm(field));
}

RecordSource fieldLike(const QString& table, const QString& field, const QString& pattern)
{
    return {table,
            QStringLiteral("WHERE ") + likeCondition(field) + QLatin1Char(' ') + inStoredOrder,
            {likePattern(pattern)}};
}

// Company and contract number equal, in any case; a field without a value never matches.
QString contractCondition()
{
    return likeCondition(QStringLiteral("empresa")) + QStringLiteral(" AND ") +
           likeCondition(QStringLiteral("nrcontr"));
}

QVariantList contractPatterns(const QString& company, const QString& number)
{
    return {platform::db::literalPattern(company), platform::db::literalPattern(number)};
}

} // namespace

RecordSource wholeTable(const QString& table)
{
    return {table, inStoredOrder, {}};
}

std::optional<RecordSource> contractFilter(const QString& kind, const QString& text)
{
    const QString contains = QLatin1Char('*') + text + QLatin1Char('*');
    struct Kind {
        const char* name;
        const char* field;
    };
    static const std::array<Kind, 5> containing = {{{"Empresas", "empresa"},
                                                    {"CNPJ", "cnpj"},
                                                    {"Cidade", "cidade"},
                                                    {"Ano", "ano"},
                                                    {"Recursos", "recursos"}}};
    for (const Kind& filter : containing) {
        if (kind == QLatin1String(filter.name))
            return fieldLike(contracts, QLatin1String(filter.field), contains);
    }
    if (kind == QLatin1String("Inicial(is)"))
        return fieldLike(contracts, QStringLiteral("empresa"), text + QLatin1Char('*'));
    return std::nullopt;
}

std::optional<RecordSource> contractSelection(const QString& entry)
{
    // Any non-zero mark reads as yes.
    if (entry == QLatin1String("Selecionadas"))
        return RecordSource{contracts, QStringLiteral("WHERE \"adt\" <> 0 ") + inStoredOrder, {}};
    if (entry == QStringLiteral("Não selecionadas"))
        return RecordSource{contracts, QStringLiteral("WHERE \"adt\" = 0 ") + inStoredOrder, {}};
    if (entry == QLatin1String("Valor=0"))
        return RecordSource{contracts, QStringLiteral("WHERE \"valor\" = 0 ") + inStoredOrder, {}};
    return std::nullopt;
}

RecordSource companyContains(const QString& table, const QString& text)
{
    return fieldLike(table, QStringLiteral("empresa"), QLatin1Char('*') + text + QLatin1Char('*'));
}

RecordSource ofContract(const QString& table, const QString& company, const QString& number)
{
    return {table, QStringLiteral("WHERE %1 %2").arg(contractCondition(), inStoredOrder),
            contractPatterns(company, number)};
}

RecordSource ofContractAmong(const QString& table, const QString& company, const QString& number,
                             const QList<qint64>& rowids)
{
    QStringList placeholders;
    QVariantList params;
    for (const qint64 rowid : rowids) {
        placeholders.append(QStringLiteral("?"));
        params.append(rowid);
    }
    return {table,
            QStringLiteral("WHERE rowid IN (%1) AND %2 %3")
                .arg(placeholders.join(QLatin1Char(',')), contractCondition(), inStoredOrder),
            params + contractPatterns(company, number)};
}

RecordSource byCompany(const QString& table)
{
    return {table, orderedBy(QStringLiteral("empresa")), {}};
}

RecordSource notesByTitle()
{
    return {QStringLiteral("Textos"), orderedBy(QStringLiteral("titulos")), {}};
}

} // namespace queries

} // namespace contracts
