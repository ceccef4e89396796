#pragma once

#include <QString>
#include <QVariantList>

#include <optional>

namespace platform::db {
class DataControl;
}

namespace contracts {

// What a data control of the contracts window reads: a table, and the clause that follows
// "SELECT rowid, * FROM table", with its values bound. A user's text never enters the clause.
struct RecordSource {
    QString table;
    QString clause;
    QVariantList params;

    bool operator==(const RecordSource&) const = default;
};

// Points the control at the source and reads it; false with the control's error.
bool readSource(platform::db::DataControl& control, const RecordSource& source);
// As readSource(), reading nothing when the control holds what the source gives the file as it
// is (DataControl::setQueryUnlessHeld()): the reads that follow the current contract.
bool followSource(platform::db::DataControl& control, const RecordSource& source);

// The order number a new contract takes: one past the largest the file's contracts hold, 1 in
// a file without one. The rows a filter hides count too.
int nextOrderNumber(const platform::db::DataControl& contracts);

// The queries of a contracts file. Patterns take "*" and "?" as wildcards; matching ignores
// the case of every letter, and a field that holds no value never matches. Text is ordered
// without regard to case, rows of equal value in stored order.
namespace queries {

// A whole table in stored order.
RecordSource wholeTable(const QString& table);

// The contract sheet's filters by kind ("Empresas", "Inicial(is)", "CNPJ", "Cidade", "Ano",
// "Recursos"; compared exactly) on the filter text as typed; nothing for any other kind.
std::optional<RecordSource> contractFilter(const QString& kind, const QString& text);
// The selections of the filter list ("Selecionadas", "Não selecionadas", "Valor=0");
// nothing for any other entry.
std::optional<RecordSource> contractSelection(const QString& entry);

// Contracts, addenda or measurements whose company contains the text (its own wildcards act).
RecordSource companyContains(const QString& table, const QString& text);
// The rows of `table` ("contrato", "adt" or "med") that belong to one contract: company and
// contract number equal, in any case.
RecordSource ofContract(const QString& table, const QString& company, const QString& number);
// As ofContract(), looking only at the rows of the given rowids: the rows of a contract already
// found, read by key instead of matched against every row.
RecordSource ofContractAmong(const QString& table, const QString& company, const QString& number,
                             const QList<qint64>& rowids);
// A whole table ordered by company.
RecordSource byCompany(const QString& table);
// The notes in title order.
RecordSource notesByTitle();

} // namespace queries

} // namespace contracts
