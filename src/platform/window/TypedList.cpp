#include "platform/window/TypedList.h"

#include <QComboBox>

namespace platform {

void storeWhatIsTyped(QComboBox& list)
{
    // No completer and no insert policy: Enter leaves the typed text alone.
    list.setCompleter(nullptr);
    list.setInsertPolicy(QComboBox::NoInsert);
}

} // namespace platform
