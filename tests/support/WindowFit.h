#pragma once

#include <QStringList>

class QWidget;

// The cuts of a window as it shows (cutTexts, and its title in a title bar as wide as the window),
// once per page of each of its visible tab widgets, each line led by `name` and the page's
// caption; "never shown" when it does not show.
QStringList cutsOf(QWidget& window, const QString& name);
// The headings, rows and footers of the window's grids that, after a click on the arrow of a
// grid's horizontal scroll bar, show on the screen other than a fresh paint of them would: text
// left over from before the scroll. Each grid is scrolled back after.
QStringList staleAfterAScroll(QWidget& window, const QString& name);
// Lists the screen, the windows covered and each cut, and fails the running test when there is
// a cut.
void verifyNothingCut(const QStringList& covered, const QStringList& cuts);
