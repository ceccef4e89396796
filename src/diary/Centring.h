#pragma once

class QWidget;

namespace diary {

// Centres a window left to right on its screen as it loads; its top edge stays where it is.
void CentreFormHorizontally(QWidget& form);

} // namespace diary
