#include "shell/ShrinkAndUnload.h"

#include "platform/window/MousePointer.h"
#include "platform/window/Pace.h"
#include "platform/window/Twips.h"
#include "shell/TwipsGeometry.h"

#include <QCoreApplication>
#include <QGuiApplication>
#include <QLayout>
#include <QScreen>
#include <QThread>
#include <QWidget>
#include <limits>

namespace shell {

namespace {

constexpr int step = 220;

void setHeightCentred(QWidget& form, int heightTwips)
{
    const QScreen* screen = form.screen() ? form.screen() : QGuiApplication::primaryScreen();
    setOuterSizeTwips(form, outerSizeTwips(form).width(), heightTwips);
    const int screenHeight = platform::toTwips(screen->geometry().height());
    const int heightNow = outerSizeTwips(form).height();
    form.move(form.frameGeometry().x(),
              screen->geometry().y() + platform::twips((screenHeight - heightNow) / 2));
}

} // namespace

void ShrinkAndUnloadForm(QWidget& form)
{
    if (form.isMaximized() || form.isMinimized())
        form.showNormal();
    // The window's layout would otherwise stop the shrinking at its own minimum height.
    if (form.layout())
        form.layout()->setSizeConstraint(QLayout::SetNoConstraint);
    form.setMinimumSize(0, 0);
    const int heightTwips = outerSizeTwips(form).height();
    if (heightTwips >= step) {
        platform::setProgramPointer(Qt::WaitCursor);
        if (heightTwips <= std::numeric_limits<qint16>::max()) {
            int h = heightTwips;
            do {
                QCoreApplication::processEvents();
                h -= step;
                setHeightCentred(form, h);
                QThread::msleep(static_cast<unsigned long>(platform::paced(8)));
            } while (h > step);
        } else {
            // Too tall for the step count: one re-centring, then straight to closing.
            setHeightCentred(form, heightTwips);
        }
    }
    platform::setDefaultPointer();
    form.close();
}

} // namespace shell
