#pragma once
// How a window's frames are spaced after each present: on the desktop a 60 fps cap for when vsync
// is off or not honoured (some X servers return at once); in the browser nothing, since the page's
// animation frames already pace the loop and a wait there would only busy-spin (web/).
#include <chrono>

namespace eng {

class FramePacer {
 public:
  // Called right after a window's frame is shown.
  void FramePresented();

 private:
  [[maybe_unused]] std::chrono::steady_clock::time_point lastPresent_{};  // the desktop cap's clock
};

}  // namespace eng
