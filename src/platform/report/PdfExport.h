#pragma once

#include <QString>

#include <functional>

class QPdfWriter;
class QPrintPreviewDialog;

namespace platform::report {

// Writes a PDF at `path` through a temporary file beside it that takes the path's place only
// once every page is painted and the whole is on the disk: a failure leaves what the path held
// and no temporary. `paintPages` lays the pages out on the writer, whose title and creator are
// set; false when it could not. A folder marked read-only is refused whoever runs the program.
// On failure `*error` reads "O arquivo "<path>" não pôde ser gravado: <reason>.", the reason
// being `unpainted` when the pages failed.
bool writePdfFile(const QString& path, const QString& title,
                  const std::function<bool(QPdfWriter& writer)>& paintPages,
                  const QString& unpainted, QString* error);

// "Exportar PDF" at the end of the preview's tools: the user picks the file (`name`.pdf in the
// home folder proposed), `exportTo` writes it and returns what to tell the user in a box, empty
// when it was written or the user stopped it.
void addPdfExport(QPrintPreviewDialog& dialog, const QString& name,
                  const std::function<QString(const QString& path)>& exportTo);

} // namespace platform::report
