#pragma once
// Frame time as the game sees it. The raw frame time is clamped to MaxDelta so
// a stall (a debugger, a slow disk) never turns into one giant simulation
// step; the time scale applies to Delta only.
#include <cstdint>

namespace eng {

class Time {
 public:
  static constexpr double kMaxDelta = 1.0 / 3.0;

  // Starts a new frame that lasted rawSeconds of real time.
  void Advance(double rawSeconds);

  double Delta() const { return delta_; }
  double UnscaledDelta() const { return unscaledDelta_; }
  double TimeScale() const { return timeScale_; }
  void SetTimeScale(double scale) { timeScale_ = scale < 0 ? 0 : scale; }
  uint64_t FrameCount() const { return frameCount_; }
  double ScaledTime() const { return scaledTime_; }
  double UnscaledTime() const { return unscaledTime_; }

 private:
  double delta_ = 0;
  double unscaledDelta_ = 0;
  double timeScale_ = 1;
  uint64_t frameCount_ = 0;
  double scaledTime_ = 0;
  double unscaledTime_ = 0;
};

}  // namespace eng
