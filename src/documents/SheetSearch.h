#pragma once

#include <QString>

class QComboBox;
class QLineEdit;
class QPushButton;

namespace platform::db {
class DataControl;
}
namespace platform::grid {
class DataGrid;
}

namespace documents {

// The documents sheet's rows narrowed by a search: the entries of Docs whose chosen field
// matches the criterion, or, when none does, the message and the entries whose field has a
// value. Drops any header sort. Nothing for an unknown field text or an empty criterion.
void searchDocuments(platform::db::DataControl& rows, const QString& choice,
                     const QString& criterion);

// The sheet's search bar and header sort wired to its rows: picking a field presets the
// criterion, "Ok" or Enter in the criterion searches, and a header click orders every entry by
// the column, its direction kept in `sortState`.
struct SheetSearchControls {
    QComboBox* fieldBox;       // Combo3
    QLineEdit* criterionBox;   // Text45
    QPushButton* searchButton; // Command3
    QLineEdit* sortState;      // Text1
};
void connectSheetSearch(const SheetSearchControls& controls, platform::grid::DataGrid& grid,
                        platform::db::DataControl& rows);

} // namespace documents
