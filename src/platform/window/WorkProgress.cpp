#include "platform/window/WorkProgress.h"

#include <QApplication>
#include <QProgressDialog>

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
    dialog->setCancelButtonText(QStringLiteral("Cancelar"));
    if (held)
        dialog->setCancelButton(nullptr);
    dialog->setAutoReset(false);
    dialog->setAutoClose(false);
    dialog->setMinimumDuration(0);
    dialog->show();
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
