/*
 * Centres a window horizontally on its screen, or on the primary screen when it has none, keeping
 * its top edge.
 */
#include "diary/Centring.h"

#include "platform/window/MousePointer.h"
#include "platform/window/Twips.h"
#include "shell/TwipsGeometry.h"

#include <QGuiApplication>
#include <QScreen>
#include <QWidget>

namespace diary {

void CentreFormHorizontally(QWidget& form)
{
    const platform::BusyPointer busy;
    const QScreen* screen = form.screen() ? form.screen() : QGuiApplication::primaryScreen();
    const QRect screenArea = screen->geometry();
    const int screenWidth = platform::toTwips(screenArea.width());
    const int formWidth = shell::outerSizeTwips(form).width();
    // Screen and form widths are taken in twips, halved and turned back to pixels; a 19200-twip
    // screen and a 6000-twip form give a left edge at 6600 twips.
    form.move(screenArea.x() + platform::twips(screenWidth / 2.0 - formWidth / 2.0), form.y());
}

} // namespace diary
