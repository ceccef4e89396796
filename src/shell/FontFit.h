#pragma once

#include <QFont>

#include <functional>

class QLabel;

namespace shell {

// The largest size, from `font`'s own down in half points to 5 points, at which `fits` holds;
// the smallest one tried when none does. Texts keep the size the window gives them on any
// machine's fonts this way, without the window growing.
QFont largestFittingFont(QFont font, const std::function<bool(const QFont&)>& fits);

// Gives the label the largest font, from `designed` down, in which its text fits its contents
// rectangle (broken between words when it wraps); its tip holds the whole text in case even
// the smallest does not.
void fitLabelFont(QLabel& label, const QFont& designed);

} // namespace shell
