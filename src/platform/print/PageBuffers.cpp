#include "platform/print/PageBuffers.h"

#include <malloc.h>

namespace platform::print {

namespace {

// Blocks up to this size come from the program's heap rather than from the system one by one;
// the most the allocator allows.
constexpr int heapBlocksUpTo = 32 * 1024 * 1024;
// Freed memory at the heap's end the program keeps: the two page buffers and room to spare.
constexpr int keptAtTheEnd = 64 * 1024 * 1024;

} // namespace

void keepPageBuffers()
{
    mallopt(M_MMAP_THRESHOLD, heapBlocksUpTo);
    mallopt(M_TRIM_THRESHOLD, keptAtTheEnd);
}

} // namespace platform::print
