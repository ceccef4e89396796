#pragma once

#include "platform/workbook/CellAddress.h"

#include <QList>
#include <QString>
#include <QVariant>
#include <QVariantList>
#include <functional>
#include <map>

namespace platform::workbook {

// A new .xlsx workbook built in memory and written in one go by save(). Values go in as
// cellKind() says: text always as text, so "=1+1" stays the text "=1+1"; numbers as numbers;
// a cell set empty is written as a blank cell (in row 1 it gives the sheet an unnamed column).
class NewWorkbook {
  public:
    // Adds a sheet at the end and returns its index. A workbook saved without sheets gets one
    // named "Planilha1".
    int addSheet(const QString& name);

    // Sets a cell of the sheet at `sheet` (an index addSheet gave); a later value replaces an
    // earlier one. False for a sheet or cell that doesn't exist.
    bool setCell(int sheet, CellAddress address, const QVariant& value);
    // The same by an A1-style address ("C12", "AB3").
    bool setCell(int sheet, QStringView cellName, const QVariant& value);

    // Writes the workbook to a temporary file beside `path`, renamed over `path` once complete;
    // on failure nothing is left under `path` and `error` says why, naming the file.
    bool save(const QString& path, QString* error) const;

  private:
    struct Sheet {
        QString name;
        std::map<std::pair<int, int>, QVariant> cells;
    };
    QList<Sheet> sheets;
};

// A new workbook of one sheet named `sheetName`, written row by row: `rowAt(row)` gives the
// values of each row from the first (row 0 is the sheet's row 1), from column A, each taken as
// setCell() takes it, and each row is let go before the next is asked for, so the writing
// holds a row's worth of cells whatever the sheet's size. Text goes into its cell rather than
// into a table the workbook shares. Written, and failing, as save() writes and fails.
bool writeRowByRow(const QString& path, const QString& sheetName, int rowCount,
                   const std::function<QVariantList(int row)>& rowAt, QString* error);

} // namespace platform::workbook
