#pragma once

#include <QFont>
#include <QStringList>

#include <functional>

class QLabel;
class QPushButton;

namespace shell {

// The largest size, from `font`'s own down in half points to 5 points, at which `fits` holds;
// the smallest one tried when none does. Texts keep the size the window gives them on any
// machine's fonts this way, without the window growing.
QFont largestFittingFont(QFont font, const std::function<bool(const QFont&)>& fits);

// Gives the label the largest font, from `designed` down, in which its text fits its contents
// rectangle (broken between words when it wraps); its tip holds the whole text in case even
// the smallest does not.
void fitLabelFont(QLabel& label, const QFont& designed);

// Whether each of `captions` fits the button's contents, drawn in `font`.
bool textFitsButton(const QPushButton& button, const QFont& font, const QStringList& captions);

} // namespace shell
