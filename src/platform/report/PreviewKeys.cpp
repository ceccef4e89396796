/*
 * Makes the preview's tools reachable by keys and sends Qt's print button through the installed
 * prompt's printer dialog.
 */
#include "platform/report/PreviewKeys.h"

#include "platform/prompt/Prompt.h"
#include "platform/window/ToolbarFocus.h"

#include <QAction>
#include <QKeySequence>
#include <QPrintPreviewDialog>
#include <QPrintPreviewWidget>
#include <QToolBar>

namespace platform::report {

void reachPreviewByKeys(QPrintPreviewDialog& dialog)
{
    auto* tools = dialog.findChild<QToolBar*>();
    auto* pages = dialog.findChild<QPrintPreviewWidget*>();
    if (!tools || !pages)
        return;
    reachToolbarByTab(*tools);
    for (QAction* command : tools->actions()) {
        // Qt's own print command asks through a printer dialog of its own.
        if (!QObject::disconnect(command, SIGNAL(triggered(bool)), &dialog, SLOT(_q_print())))
            continue;
        command->setShortcut(QKeySequence::Print);
        QObject::connect(command, &QAction::triggered, &dialog, [&dialog, pages] {
            // A cancelled dialog, or a prompt without one, leaves the preview open; after printing
            // it closes as accepted.
            if (!prompt().printer(*dialog.printer(), {dialog.windowTitle()}))
                return;
            pages->print();
            dialog.accept();
        });
    }
}

} // namespace platform::report
