#include "shell/WindowCentring.h"

#include "platform/window/MousePointer.h"
#include "platform/window/Twips.h"
#include "shell/TwipsGeometry.h"

#include <QGuiApplication>
#include <QScreen>
#include <QWidget>

namespace shell {

void CentreForm(QWidget& form)
{
    platform::setProgramPointer(Qt::WaitCursor);
    const QScreen* screen = form.screen() ? form.screen() : QGuiApplication::primaryScreen();
    const QRect screenArea = screen->geometry();
    const float screenWidth = static_cast<float>(platform::toTwips(screenArea.width()));
    const float formWidth = static_cast<float>(outerSizeTwips(form).width());
    const float left = screenWidth / 2 - formWidth / 2;
    form.move(screenArea.x() + platform::twips(left), screenArea.y() + platform::twips(50));
    platform::setDefaultPointer();
}

} // namespace shell
