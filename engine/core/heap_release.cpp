#include "engine/core/heap_release.h"

#include <cstdlib>  // defines __GLIBC__ where the C library is glibc

#if defined(__GLIBC__)
#include <malloc.h>
#endif

namespace eng {

namespace {

// Above this a block has its own mapping: a texture of 128x256 pixels, an
// atlas page, a render target; below it the heap's free lists serve.
constexpr int kOwnMappingBytes = 128 * 1024;
constexpr int kTrimMarginBytes = 512 * 1024;

}  // namespace

void ConfigureHeapRelease() {
#if defined(__GLIBC__)
  // Setting either value fixes both: the dynamic raise is off from here on.
  mallopt(M_MMAP_THRESHOLD, kOwnMappingBytes);
  mallopt(M_TRIM_THRESHOLD, kTrimMarginBytes);
#endif
}

void ReleaseFreeHeap() {
#if defined(__GLIBC__)
  malloc_trim(0);
#endif
}

}  // namespace eng
