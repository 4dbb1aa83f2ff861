#pragma once
// The platform layer's copy of the run's log, for the hidden log viewer:
// every line the engine logs, stamped with the local time it was collected.
#include <cstddef>
#include <deque>
#include <functional>
#include <memory>
#include <string>

namespace eng {
class LogCapture;
}

namespace game {

class PlatformLog {
 public:
  // Keeps the newest lines only, so a long session cannot grow without end.
  static constexpr size_t kMaxLines = 10000;

  PlatformLog();
  ~PlatformLog();
  PlatformLog(const PlatformLog&) = delete;
  PlatformLog& operator=(const PlatformLog&) = delete;

  // Takes the lines logged since the last call (once per frame).
  void Collect();
  const std::deque<std::string>& Lines() const { return logList_; }
  // Called with the new length when lines were added (an open viewer).
  std::function<void(size_t)> onChanged;

  // One entry as the viewer shows it: "[HH:mm:ss]:message\n" and the stack
  // trace (the engine's log has none).
  static std::string Format(int hour, int minute, int second, const std::string& message);

 private:
  std::unique_ptr<eng::LogCapture> capture_;
  std::deque<std::string> logList_;
};

}  // namespace game
