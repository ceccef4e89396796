#pragma once

#include <QString>

#include <functional>

class QPrinter;
class QWidget;

namespace platform::report {

// What a print preview shows and exports.
struct PreviewedPages {
    QString title;        // the preview's window title
    QString documentName; // the name its PDF export proposes, without ".pdf"
    // Paints the pages on `target` (the preview's pages, or the printer the user printed to).
    // `firstPass`: the pages painted before the preview shows. False when the user stopped it:
    // a first pass stopped closes the preview.
    std::function<bool(QPrinter& target, bool firstPass)> paint;
    // Writes the PDF the user chose; what to tell the user, empty when written or stopped.
    std::function<QString(const QString& path)> exportPdf;
};

// Shows the pages in a print preview on `printer`, modal over `parent`'s window, with a PDF export
// and every tool reached by keys; returns once it has closed, by the user or with its window.
// While pages are painted or exported the preview's tools wait, so that no new painting (another
// orientation) starts inside one under way.
void showPrintPreview(QPrinter& printer, QWidget* parent, const PreviewedPages& pages);

} // namespace platform::report
