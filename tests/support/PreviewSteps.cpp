/*
 * Schedules one look at the event loop's next pass, after the caller's command has opened its
 * modal window, so the steps run inside that window's own loop; the title is written before the
 * steps run.
 */
#include "PreviewSteps.h"

#include <QApplication>
#include <QPrintPreviewDialog>
#include <QTest>
#include <QTimer>

void inNextPreview(QObject* context, QString& title,
                   const std::function<void(QPrintPreviewDialog&)>& steps)
{
    QTimer::singleShot(0, context, [&title, steps] {
        QWidget* shown = QApplication::activeModalWidget();
        auto* preview = qobject_cast<QPrintPreviewDialog*>(shown);
        if (!preview) {
            if (shown)
                shown->close();
            return;
        }
        title = preview->windowTitle();
        QApplication::setActiveWindow(preview);
        // The steps are skipped when the preview never becomes active, but it is still rejected
        // below.
        if (QTest::qWaitForWindowActive(preview))
            steps(*preview);
        if (preview->isVisible())
            preview->reject();
    });
}
