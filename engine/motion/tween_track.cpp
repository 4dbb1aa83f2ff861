#include "engine/motion/tween_track.h"

#include <new>
#include <vector>

namespace eng {

namespace {

struct TrackBlocks {
  std::vector<void*> free;
  size_t made = 0;
};

// Never destroyed: tweens may still be freed while statics are torn down.
TrackBlocks& Blocks() {
  static TrackBlocks* blocks = new TrackBlocks;
  return *blocks;
}

}  // namespace

void* TweenTrack::operator new(size_t size) {
  if (size > kPooledTrackSize) return ::operator new(size);
  TrackBlocks& blocks = Blocks();
  if (!blocks.free.empty()) {
    void* b = blocks.free.back();
    blocks.free.pop_back();
    return b;
  }
  ++blocks.made;
  // The free list has room for every block ever made, so giving one back
  // never allocates.
  blocks.free.reserve(blocks.made);
  return ::operator new(kPooledTrackSize);
}

void TweenTrack::operator delete(void* block, size_t size) {
  if (!block) return;
  if (size > kPooledTrackSize) {
    ::operator delete(block);
    return;
  }
  Blocks().free.push_back(block);
}

size_t TweenTrack::PooledBlocks() { return Blocks().made; }

}  // namespace eng
