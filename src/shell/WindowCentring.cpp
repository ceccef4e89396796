#include "shell/WindowCentring.h"

#include "platform/window/FramePlacement.h"
#include "platform/window/MousePointer.h"
#include "platform/window/Twips.h"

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

namespace {

void centre(QWidget& form)
{
    const QScreen* screen = form.screen() ? form.screen() : QGuiApplication::primaryScreen();
    const int frameWidth = platform::toTwips(platform::frameRect(form).width());
    platform::placeFrame(form, centredFormPosition(screen->availableGeometry(), frameWidth));
}

} // namespace

void CentreForm(QWidget& form)
{
    platform::setProgramPointer(Qt::WaitCursor);
    centre(form);
    // Again with the frame's real size once the window manager has framed the window: the size
    // read now lacks the title bar and borders, or the window is resized before it shows.
    platform::whenFramed(form, centre);
    platform::setDefaultPointer();
}

} // namespace shell
