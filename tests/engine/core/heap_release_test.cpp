// Freed memory goes back to the system: free holes between blocks still in
// use once ReleaseFreeHeap has run (glibc's free only shrinks the heap's top).
#include "engine/core/heap_release.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <vector>

namespace eng {
namespace {

#if defined(__SANITIZE_ADDRESS__)
constexpr bool kOwnAllocator = true;  // the sanitizer's allocator, not the C library's
#else
constexpr bool kOwnAllocator = false;
#endif

// Blocks of one size with a block kept between each two (so the heap cannot
// simply shrink from its top), every page written.
struct Scattered {
  std::vector<void*> blocks, keepers;
  Scattered(size_t count, size_t bytes, size_t keeperBytes) {
    for (size_t i = 0; i < count; ++i) {
      blocks.push_back(std::malloc(bytes));
      std::memset(blocks.back(), 1, bytes);
      keepers.push_back(std::malloc(keeperBytes));
    }
  }
  void FreeBlocks() {
    for (void*& b : blocks) std::free(b);
    blocks.clear();
  }
  ~Scattered() {
    FreeBlocks();
    for (void* k : keepers) std::free(k);
  }
};

class HeapReleaseTest : public ::testing::Test {
 protected:
  void SetUp() override {
    if (kOwnAllocator || ResidentMegabytes() <= 0) GTEST_SKIP() << "needs the C library's allocator and /proc";
    ConfigureHeapRelease();
  }
};

TEST_F(HeapReleaseTest, HolesBetweenBlocksInUseGoBackOnRelease) {
  Scattered s(600, 64 << 10, 64);  // below the own-mapping size: in the heap
  const double used = ResidentMegabytes();
  s.FreeBlocks();
  ReleaseFreeHeap();
  EXPECT_LT(ResidentMegabytes(), used - 25) << "about 37 MB of holes between kept blocks";
}

}  // namespace
}  // namespace eng
