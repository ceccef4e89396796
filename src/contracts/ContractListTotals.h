#pragma once

#include "contracts/ContractTotals.h"

#include <QObject>
#include <QString>

#include <map>
#include <set>
#include <utility>

namespace platform::db {
class DataControl;
}

namespace contracts {

// The column totals of the contracts window's lists, summed when a list's rows are read or
// change and kept until they change again: a move to another row costs nothing, however many
// rows the list holds.
class ListTotals : public QObject {
  public:
    using QObject::QObject;

    // sumColumn() over the field's values (a pending new row left out), an empty cell counting
    // as 0 without making the total invalid. The field must be one of the list's.
    ColumnTotal of(const platform::db::DataControl& list, const QString& field);
    // Totals are forgotten by slots of the list's signals: following a list before anything
    // else connects to it forgets them before any other slot can read them.
    void follow(const platform::db::DataControl& list);

  private:
    void forget(const platform::db::DataControl* list);

    std::map<std::pair<const platform::db::DataControl*, QString>, ColumnTotal> totals;
    std::set<const platform::db::DataControl*> followed;
};

// The same total over chosen rows of a control, as the list of those rows would give it.
ColumnTotal columnTotal(const platform::db::DataControl& rows, const QString& field,
                        const QList<int>& positions);

} // namespace contracts
