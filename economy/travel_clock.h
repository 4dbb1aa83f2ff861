#pragma once
// The shared travel clock of one floor's products. Every product a floor
// sends out moves by the same step each frame (frame time times the
// conveyor and boost speed), so while that step stays the same, how far a
// product has come depends only on how many frames it has been on its way.
// The clock sums the step frame by frame once, exactly as a product's own
// timer would (the same float additions from 0), and keeps every sum up to
// the arrival; the products read their travelled time from it instead of
// each adding the step every frame.
#include <cstddef>
#include <cstdint>
#include <vector>

namespace game {

class TravelClock {
 public:
  // Longest way the clock keeps, in frames (3 s at a quarter of 1/60 s);
  // a slower step leaves the products to their own timers.
  static constexpr int64_t MAX_FRAMES = 720;

  // Sums step up to moveTime. False (and the clock stopped) when the step is
  // not a positive number or the way would take more than MAX_FRAMES frames.
  // The first start takes room for the longest way, so a later start under
  // another step (the speed boost ending) does not allocate.
  bool Start(float step, float moveTime);
  void Stop() { running_ = false; }
  bool Running() const { return running_; }
  float Step() const { return step_; }
  float MoveTime() const { return moveTime_; }
  // Frames from the start of a product's way to its arrival: the first
  // frame at which the summed steps reach moveTime.
  int64_t ArrivalFrames() const { return static_cast<int64_t>(times_.size()) - 1; }
  // Travelled time after the given number of frames (0 at the start; the
  // arrival's time from ArrivalFrames on).
  float TimeAfter(int64_t frames) const {
    if (frames <= 0) return 0;
    const int64_t last = ArrivalFrames();
    return times_[static_cast<size_t>(frames < last ? frames : last)];
  }

 private:
  std::vector<float> times_;
  float step_ = 0;
  float moveTime_ = 0;
  bool running_ = false;
};

}  // namespace game
