#pragma once

#include <QColor>

namespace documents {

// The register's own colours: its pages' light blue and the sheet's cream.
inline const QColor lightBlue(217, 236, 255);
inline const QColor cream(253, 248, 217);

} // namespace documents
