#pragma once

namespace platform::print {

// Qt's PDF engine, behind every PDF written and every page sent to a printer, compresses each
// page through two fresh buffers of ten megabytes. The C library's allocator hands such blocks
// back to the system as soon as they are freed and asks for them again on the next page, which
// costs the system far more than the page's own drawing. While one of these lives, freed memory
// of that size stays with the program for the next page; when the last one goes, the memory the
// pages freed is given back to the system, so that a session does not keep the pages of its
// largest print. Every report and grid print holds one while it makes its pages.
class PageBuffers {
  public:
    PageBuffers();
    ~PageBuffers();
    PageBuffers(const PageBuffers&) = delete;
    PageBuffers& operator=(const PageBuffers&) = delete;
};

} // namespace platform::print
