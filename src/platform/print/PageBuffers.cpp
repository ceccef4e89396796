#include "platform/print/PageBuffers.h"

#include <malloc.h>

namespace platform::print {

namespace {

// Blocks up to this size come from the program's heap rather than from the system one by one;
// the most the allocator allows.
constexpr int heapBlocksUpTo = 32 * 1024 * 1024;
// Freed memory at the heap's end the program keeps: the two page buffers and room to spare.
constexpr int keptAtTheEnd = 64 * 1024 * 1024;

// Prints under way: a print made while another lays out its pages gives nothing back.
int printsUnderWay = 0;

} // namespace

PageBuffers::PageBuffers()
{
    // Set once and left so between prints: setting the allocator's own starting values back
    // would also stop it from raising them itself as it sees large blocks freed.
    if (printsUnderWay++ == 0) {
        mallopt(M_MMAP_THRESHOLD, heapBlocksUpTo);
        mallopt(M_TRIM_THRESHOLD, keptAtTheEnd);
    }
}

PageBuffers::~PageBuffers()
{
    if (--printsUnderWay == 0)
        malloc_trim(0);
}

} // namespace platform::print
