#pragma once

#include <QIcon>
#include <QImage>
#include <QString>

// The suite's own pictures, drawn in code: backgrounds, splash, menu and toolbar pictures.
namespace artwork {

inline constexpr int backgroundCount = 10;

// A city skyline under construction, in the colours of its position (1 to 10).
QImage backgroundPicture(int position);
QImage splashPicture();
// A small picture for menus, 1 to 53.
QImage menuPicture(int index);
// The picture of a main-window toolbar button, by the button's key.
QIcon toolbarIcon(const QString& key);
QIcon windowIcon();

} // namespace artwork
