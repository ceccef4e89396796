#pragma once

#include <QList>
#include <QString>

#include <optional>
#include <utility>
#include <vector>

namespace platform::db {
class DataControl;
class Database;
} // namespace platform::db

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

// The rowids of a contracts file's table ("adt" or "med") by contract, read from the file once:
// a move finds its contract's rows by key instead of matching every row's company and number.
// A lookup gives every row queries::ofContract() selects as the file stood when read, and may
// give rows of another contract whose key shares the hash: read them with that query's
// condition (queries::ofContractAmong()).
class StoredContractIndex {
  public:
    static std::optional<StoredContractIndex> read(platform::db::Database& file,
                                                   const QString& table);

    QList<qint64> rowidsOf(const QString& company, const QString& number) const;

  private:
    std::vector<std::pair<size_t, qint64>> rowidsByKey;
};

} // namespace contracts
