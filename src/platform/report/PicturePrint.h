#pragma once

class QPixmap;
class QPrinter;

namespace platform::report {

// Prints `picture` `copies` times, one page each, as large as the page allows with its
// proportions kept. The printer's own copy count is set to 1 first, so a printer that makes
// copies by itself does not multiply them. False when the printer cannot be started.
bool printPicture(QPrinter& printer, const QPixmap& picture, int copies);

} // namespace platform::report
