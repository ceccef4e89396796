/*
 * Runs a modal print preview whose painting and PDF export call the caller's PreviewedPages
 * callbacks. While either runs, ToolsWaiting keeps the preview's actions disabled.
 */
#include "platform/report/PrintPreview.h"

#include "platform/report/PdfExport.h"
#include "platform/report/PreviewKeys.h"
#include "platform/window/ModalRun.h"

#include <QAction>
#include <QList>
#include <QPointer>
#include <QPrintPreviewDialog>

namespace platform::report {

namespace {

// The preview's tools disabled while this lives, those that were enabled enabled again after.
// The work under way shows its progress and answers events meanwhile.
class ToolsWaiting {
  public:
    // Only the actions enabled now are recorded, so those already disabled stay disabled
    // afterwards.
    explicit ToolsWaiting(QWidget& preview)
    {
        for (QAction* tool : preview.findChildren<QAction*>()) {
            if (!tool->isEnabled())
                continue;
            tool->setEnabled(false);
            waiting.append(tool);
        }
    }
    ~ToolsWaiting()
    {
        for (const QPointer<QAction>& tool : waiting)
            if (tool)
                tool->setEnabled(true);
    }
    ToolsWaiting(const ToolsWaiting&) = delete;
    ToolsWaiting& operator=(const ToolsWaiting&) = delete;

  private:
    // QPointer lets the destructor skip an action deleted in the meantime.
    QList<QPointer<QAction>> waiting;
};

} // namespace

void showPrintPreview(QPrinter& printer, QWidget* parent, const PreviewedPages& pages)
{
    ModalDialog<QPrintPreviewDialog> dialog(&printer, parent);
    QPrintPreviewDialog* preview = dialog.get();
    preview->setWindowTitle(pages.title);
    QObject::connect(preview, &QPrintPreviewDialog::paintRequested, preview,
                     [preview, &pages](QPrinter* target) {
                         // The first paint request comes before the preview is shown.
                         const bool firstPass = !preview->isVisible();
                         const ToolsWaiting waiting(*preview);
                         // The reject is queued so that it runs from the event loop after this
                         // handler has returned.
                         if (!pages.paint(*target, firstPass) && firstPass)
                             QMetaObject::invokeMethod(preview, &QDialog::reject,
                                                       Qt::QueuedConnection);
                     });
    addPdfExport(*preview, pages.documentName, [preview, &pages](const QString& path) {
        const ToolsWaiting waiting(*preview);
        return pages.exportPdf(path);
    });
    // This comes after addPdfExport so that the export button is already among the tools, as
    // reachPreviewByKeys requires.
    reachPreviewByKeys(*preview);
    dialog.exec();
}

} // namespace platform::report
