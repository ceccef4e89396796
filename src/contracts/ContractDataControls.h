#pragma once

namespace platform::db {
class DataNavigator;
}

namespace contracts {

// The contracts window's eight data controls, all on the open contracts file. The window makes
// them; the tabs that show a control's bar put it in place.
struct ContractDataControls {
    platform::db::DataNavigator* contractChoices;      // Data1: the sheet's drop-down lists
    platform::db::DataNavigator* measurements;         // Data2
    platform::db::DataNavigator* addenda;              // Data3
    platform::db::DataNavigator* firm;                 // Data4: the firm and its alert settings
    platform::db::DataNavigator* notes;                // Data5
    platform::db::DataNavigator* contracts;            // Data6: the contract sheet's view
    platform::db::DataNavigator* addendaContracts;     // Data7: the addenda tab's contract list
    platform::db::DataNavigator* measurementContracts; // Data8: the measurements tab's list
};

} // namespace contracts
