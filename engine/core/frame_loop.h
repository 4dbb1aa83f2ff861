#pragma once
// The frame loop: one fixed order of phases per frame, so every service knows
// what has already happened when it runs.
//
//   1. Time       the frame's time is measured, clamped and scaled
//   2. Dispatch   work posted from other threads runs on the main thread
//   3. Input      the window backend or the script driver feeds input
//   4. Update     scene components and the game's per-frame managers
//   5. Routines   routine hosts resume their waiting routines
//   6. Late       work that must see the whole frame (camera follow, layout)
//   7. Commit     the preferences store writes the frame's changes
//   8. Render     the frame is drawn (nothing headless)
//
// Steps of one phase run in the order they were added.
//
// An unpaced loop (headless runs, scripts: frames of a fixed length, as fast
// as the machine goes) first waits, in real time, for the results other
// threads are expected to post (see MainThreadDispatcher::Expect), so a
// download lands in the same frame however slow the machine or the server.
// The wait is bounded by each request's own time-out; `limit` only guards
// against work that never reports back.
#include <chrono>
#include <functional>
#include <string>
#include <vector>

#include "engine/core/time.h"

namespace eng {

enum class Phase { Dispatch, Input, Update, Routines, Late, Commit, Render };

class FrameLoop {
 public:
  using Step = std::function<void(const Time&)>;

  void AddStep(Phase phase, std::string name, Step step);
  // Runs one whole frame that lasted rawSeconds of real time.
  void RunFrame(double rawSeconds);

  void SetUnpaced(bool unpaced, std::chrono::milliseconds limit = std::chrono::seconds(60)) {
    unpaced_ = unpaced;
    waitLimit_ = limit;
  }
  bool Unpaced() const { return unpaced_; }

  Time& GetTime() { return time_; }
  const Time& GetTime() const { return time_; }

  void RequestQuit() { quit_ = true; }
  bool QuitRequested() const { return quit_; }

 private:
  struct Entry {
    Phase phase;
    std::string name;
    Step step;
  };
  std::vector<Entry> steps_;
  Time time_;
  bool quit_ = false;
  bool unpaced_ = false;
  std::chrono::milliseconds waitLimit_{0};
  bool gaveUp_ = false;
};

}  // namespace eng
