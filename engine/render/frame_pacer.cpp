/*
 * Sleeps away whatever is left of a 16,667 microsecond frame.
 */
#include "engine/render/frame_pacer.h"

#include <thread>

namespace eng {

void FramePacer::FramePresented() {
  constexpr auto kFrame = std::chrono::microseconds(16'667);
  const auto now = std::chrono::steady_clock::now();
  const auto due = lastPresent_ + kFrame;
  if (now < due) {
    std::this_thread::sleep_for(due - now);
    // Storing due, not the wake-up time, keeps oversleep from adding up.
    lastPresent_ = due;
  } else {
    lastPresent_ = now;
  }
}

}  // namespace eng
