#pragma once

#include <QIcon>
#include <QImage>
#include <QString>

// The suite's own pictures, drawn in code: backgrounds, splash and the window icon (the
// commands' pictures are in CommandPictures.h).
namespace artwork {

inline constexpr int backgroundCount = 10;

// A city skyline under construction, in the colours of its position (1 to 10), as the build
// drew it (PictureBaker.cpp).
QImage backgroundPicture(int position);
// The start-up splash and the programs' window icon, as the build drew them.
QImage splashPicture();
QIcon windowIcon();
// Drawn now (library artwork_painting): what the build draws.
QImage paintedBackground(int position);
QImage paintedSplash();
QImage paintedWindowIcon();

} // namespace artwork
