#pragma once

#include <QPixmap>
#include <QSize>

namespace programming {

// The flowchart of the programming and control activities: black text in pale yellow boxes
// joined by arrows under its title, drawn to fill `size`.
QPixmap flowchartPicture(QSize size);

} // namespace programming
