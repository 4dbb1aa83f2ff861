#pragma once
// What a tween animates. The tween owns the clock (delay, duration, loops,
// ease); a track only reads its start value when the tween starts and applies
// shaped progress afterwards. Tracks are made once when a tween is created, so
// stepping them never allocates; their memory comes from a pool of blocks
// kept for reuse, so a game that starts tweens all the time (a pop-in per
// product) stops allocating once the pool has its size.
#include <cstddef>
#include <functional>
#include <utility>

namespace eng {

class TweenTrack {
 public:
  virtual ~TweenTrack() = default;
  // Tracks up to kPooledTrackSize bytes live in reused blocks (main thread
  // only, as all tweens); larger ones go to the heap.
  static constexpr size_t kPooledTrackSize = 192;
  static void* operator new(size_t size);
  static void operator delete(void* block, size_t size);
  // Blocks made so far, in use or waiting.
  static size_t PooledBlocks();
  // Called once, when the tween's delay has run out: read the start value and,
  // for a relative tween, turn the given change into the end value.
  virtual void Begin(bool relative) = 0;
  // Applies shaped progress p: 0 is the start, 1 the end. Back and Elastic
  // eases take p a little outside [0, 1].
  virtual void Apply(float p) = 0;
};

// A value read and written through a getter and a setter: the building block
// of every binding. T is float or a glm vector.
template <class T>
class ValueTrack final : public TweenTrack {
 public:
  ValueTrack(std::function<T()> get, std::function<void(const T&)> set, T end)
      : get_(std::move(get)), set_(std::move(set)), end_(end) {}

  void Begin(bool relative) override {
    start_ = get_();
    if (relative) end_ = start_ + end_;
  }
  void Apply(float p) override { set_(start_ + (end_ - start_) * p); }

 private:
  std::function<T()> get_;
  std::function<void(const T&)> set_;
  T start_{};
  T end_;
};

}  // namespace eng
