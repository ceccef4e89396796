#pragma once

class QComboBox;

namespace platform {

// An editable list stores what the user types: no item completes the text as it is typed, and
// Enter neither adds the text to the list nor swaps it for an item that reads alike. An item
// goes into the box only when the user picks it from the list, by the arrows or the pointer.
// Call it once the list is editable.
void storeWhatIsTyped(QComboBox& list);

} // namespace platform
