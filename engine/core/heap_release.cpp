#include "engine/core/heap_release.h"

#include <cstdio>
#include <cstdlib>  // defines __GLIBC__ where the C library is glibc

#if defined(__GLIBC__)
#include <malloc.h>
#endif
#if defined(__linux__)
#include <unistd.h>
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

double ResidentMegabytes() {
#if defined(__linux__)
  long pages = 0, resident = 0;
  FILE* f = std::fopen("/proc/self/statm", "r");
  if (!f) return 0;
  const int read = std::fscanf(f, "%ld %ld", &pages, &resident);
  std::fclose(f);
  const long pageSize = ::sysconf(_SC_PAGESIZE);
  if (read != 2 || resident < 0 || pageSize <= 0) return 0;
  return static_cast<double>(resident) * static_cast<double>(pageSize) / (1024.0 * 1024.0);
#else
  return 0;
#endif
}

}  // namespace eng
