#include "platform/window/WorkProgress.h"

#include "platform/window/FramePlacement.h"

#include <QApplication>
#include <QProgressDialog>
#include <QPushButton>
#include <QScreen>

#include <algorithm>

namespace platform {

namespace {

std::chrono::milliseconds& delaySetting()
{
    static std::chrono::milliseconds delay{2000};
    return delay;
}

} // namespace

std::chrono::milliseconds progressDelay()
{
    return delaySetting();
}

void setProgressDelay(std::chrono::milliseconds delay)
{
    delaySetting() = delay;
}

BusyWork::BusyWork(QString title) : title(std::move(title))
{
    clock.start();
}

BusyWork::~BusyWork()
{
    delete dialog;
}

void BusyWork::show()
{
    dialog = new QProgressDialog(QApplication::activeWindow());
    dialog->setObjectName(QStringLiteral("progressoTrabalho"));
    dialog->setWindowTitle(title.isEmpty() ? QApplication::applicationName() : title);
    dialog->setWindowModality(Qt::ApplicationModal);
    QPushButton* cancel = held ? nullptr : new QPushButton(QStringLiteral("Cancelar"), dialog);
    dialog->setCancelButton(cancel);
    dialog->setAutoReset(false);
    dialog->setAutoClose(false);
    dialog->setMinimumDuration(0);
    const QRect screen = dialog->screen()->availableGeometry();
    dialog->setMinimumWidth(std::min(titleBarWidth(*dialog), screen.width()));
    dialog->show();
    // Space or Enter stops the work at once, whatever window the user was in: the window and
    // its button are all the program offers while it works.
    dialog->activateWindow();
    if (cancel)
        cancel->setFocus(Qt::ActiveWindowFocusReason);
}

bool BusyWork::rowsRead(int done)
{
    return progressed(QStringLiteral("Registros lidos: %1").arg(done), done, 0);
}

bool BusyWork::pagesLaidOut(int done, int total)
{
    return progressed(total > 0 ? QStringLiteral("Página %1 de %2").arg(done).arg(total)
                                : QStringLiteral("Páginas preparadas: %1").arg(done),
                      done, total);
}

bool BusyWork::progressed(const QString& label, int done, int total)
{
    if (!dialog && clock.elapsed() >= progressDelay().count())
        show();
    if (dialog) {
        dialog->setLabelText(label);
        dialog->setRange(0, total);
        dialog->setValue(total > 0 ? done : 0);
        QCoreApplication::processEvents();
        // The window it stands over may have closed meanwhile and taken it along: the work goes
        // on, its progress shown afresh at the next page.
        stopped = stopped || (dialog && !held && dialog->wasCanceled());
    }
    return !stopped;
}

void BusyWork::holdToTheEnd()
{
    held = true;
    if (dialog)
        dialog->setCancelButton(nullptr);
}

} // namespace platform
