#include "shell/WindowCentring.h"

#include "platform/window/MousePointer.h"
#include "platform/window/Twips.h"
#include "shell/TwipsGeometry.h"

#include <QGuiApplication>
#include <QScreen>
#include <QWidget>

namespace shell {

QPoint centredFormPosition(const QRect& workArea, int frameWidthTwips)
{
    const float workWidth = static_cast<float>(platform::toTwips(workArea.width()));
    const float formWidth = static_cast<float>(frameWidthTwips);
    const float left = workWidth / 2 - formWidth / 2;
    return {workArea.x() + platform::twips(left), workArea.y() + platform::twips(50)};
}

void CentreForm(QWidget& form)
{
    platform::setProgramPointer(Qt::WaitCursor);
    const QScreen* screen = form.screen() ? form.screen() : QGuiApplication::primaryScreen();
    form.move(centredFormPosition(screen->availableGeometry(), outerSizeTwips(form).width()));
    platform::setDefaultPointer();
}

} // namespace shell
