#pragma once

#include <QList>
#include <QString>

#include <utility>
#include <vector>

namespace platform::db {
class DataControl;
}

namespace contracts {

// The rows a data control holds of a contracts file's table ("contrato", "adt" or "med"), by
// the contract they belong to: company and contract number equal in any case, as
// queries::ofContract() selects them. A row whose company or number holds no value belongs to
// no contract, and a pending new row is left out. The index reads the control's rows when asked,
// so the control must outlive it.
class ContractIndex {
  public:
    ContractIndex() = default;
    explicit ContractIndex(const platform::db::DataControl& rows);

    // The rows' positions in the control, in its order.
    QList<int> rowsOf(const QString& company, const QString& number) const;

  private:
    bool belongsTo(int row, QStringView company, QStringView number) const;

    const platform::db::DataControl* control = nullptr;
    int companyColumn = -1;
    int numberColumn = -1;
    // Each row under a hash of its folded key, ordered by hash then row: a lookup costs what
    // the contract's rows cost, and the index no list or text per row.
    std::vector<std::pair<size_t, int>> rowsByKey;
};

} // namespace contracts
