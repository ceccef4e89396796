#pragma once

class QPrintPreviewDialog;

namespace platform::report {

// Every button of the preview's tools is reached by Tab, as its page and zoom boxes are, and
// Ctrl+P prints as the print button does: through the prompt's printer dialog, titled as the
// preview, so that a machine without a printer prints to a file. Call it once the tools hold
// every button.
void reachPreviewByKeys(QPrintPreviewDialog& dialog);

} // namespace platform::report
