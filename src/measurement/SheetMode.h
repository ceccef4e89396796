#pragma once

namespace measurement {

// The two twin sheets over one measurement file: by quantity the user types this period's
// quantity and its share is derived, by percentage the share is typed and the quantity derived.
enum class SheetMode { Quantity, Percentage };

} // namespace measurement
