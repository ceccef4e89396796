#pragma once

namespace platform::print {

// Qt's PDF engine, behind every PDF written and every page sent to a printer, compresses each
// page through two fresh buffers of ten megabytes. The C library's allocator hands such blocks
// back to the system as soon as they are freed and asks for them again on the next page, which
// costs the system far more than the page's own drawing. Called before pages are made, it lets
// the program keep freed memory of that size for the next page. Calling it again changes
// nothing. Every report and grid print calls it.
void keepPageBuffers();

} // namespace platform::print
