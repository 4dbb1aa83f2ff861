#pragma once
// The production timer of one floor, told ahead. A floor adds the same step
// (frame time times the speed boost) to its timer every frame and makes a
// product on the first frame the sum reaches its production time; while step
// and production time stay the same, the frame of that product follows from
// the timer's value at the start. The clock sums the steps once when it
// starts (exactly the floor's float additions), so the floor can sit out the
// frames before the product and still tell its timer at any of them.
#include <cstdint>

namespace game {

class ProductionClock {
 public:
  // Longest cycle the clock tells, in frames (18 min at 1/60 s); a slower
  // production leaves the floor to add its timer every frame.
  static constexpr int64_t MAX_FRAMES = int64_t{1} << 16;

  // Starts at frame count frame with the timer at start. False (and the
  // clock stopped) when the step is not a positive number or the product
  // would take more than MAX_FRAMES frames. A start from 0 under the step
  // and target of the last start from 0 reuses its sums.
  bool Start(float start, float step, float target, int64_t frame);
  void Stop() { running_ = false; }
  bool Running() const { return running_; }
  float Step() const { return step_; }
  float Target() const { return target_; }
  // The frame count after the frame that makes the product: the timer
  // reaches the target with that frame's step.
  int64_t DueFrame() const { return dueFrame_; }
  // The timer before the due frame's step.
  float BeforeDue() const { return beforeDue_; }
  // The timer after the frames up to frame count frame (the start's value
  // at or before the start; never past the frame before the due one),
  // summed again step by step.
  float TimeAt(int64_t frame) const;

 private:
  // Frames from start until the sum reaches target, and the sum before.
  static bool Cycle(float start, float step, float target, int64_t& frames, float& before);

  float start_ = 0;
  float step_ = 0;
  float target_ = 0;
  int64_t startFrame_ = 0;
  int64_t dueFrame_ = 0;
  float beforeDue_ = 0;
  bool running_ = false;
  // The cycle from 0 under zeroStep_ and zeroTarget_.
  bool zeroKnown_ = false;
  float zeroStep_ = 0;
  float zeroTarget_ = 0;
  int64_t zeroFrames_ = 0;
  float zeroBefore_ = 0;
};

}  // namespace game
