#pragma once

#include <QHash>
#include <QList>
#include <QString>

namespace platform::db {
class DataControl;
}

namespace contracts {

// The rows a data control holds of a contracts file's table ("contrato", "adt" or "med"), by
// the contract they belong to: company and contract number equal in any case, as
// queries::ofContract() selects them. A row whose company or number holds no value belongs to
// no contract, and a pending new row is left out.
class ContractIndex {
  public:
    ContractIndex() = default;
    explicit ContractIndex(const platform::db::DataControl& rows);

    // The rows' positions in the control, in its order.
    QList<int> rowsOf(const QString& company, const QString& number) const;

  private:
    QHash<QString, QList<int>> rows;
};

} // namespace contracts
