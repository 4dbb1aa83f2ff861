#pragma once
// The platform layer's copy of the run's log, for the hidden log viewer:
// every line the engine logs, stamped with the local time it was collected.
//
// The copy is bounded three ways, so neither a long session nor a huge
// logged text (a placement logs its whole downloaded strategy) can grow it
// without end: the newest kMaxLines entries at most, each message cut to
// kMaxLineBytes (on a character boundary, with the number of bytes cut
// noted), and kMaxBytes of entries in all. The first cut or drop for size
// is announced once in the log.
#include <cstddef>
#include <deque>
#include <functional>
#include <memory>
#include <string>
#include <string_view>

namespace eng {
class LogCapture;
}

namespace game {

class PlatformLog {
 public:
  static constexpr size_t kMaxLines = 10000;
  static constexpr size_t kMaxLineBytes = 4096;
  static constexpr size_t kMaxBytes = 4 * 1024 * 1024;

  PlatformLog();
  ~PlatformLog();
  PlatformLog(const PlatformLog&) = delete;
  PlatformLog& operator=(const PlatformLog&) = delete;

  // Takes the lines logged since the last call (once per frame).
  void Collect();
  const std::deque<std::string>& Lines() const { return logList_; }
  // Bytes of text the kept entries hold.
  size_t Bytes() const { return bytes_; }
  // Called with the new length when lines were added (an open viewer).
  std::function<void(size_t)> onChanged;

  // One entry as the viewer shows it: "[HH:mm:ss]:message\n" and the stack
  // trace (the engine's log has none).
  static std::string Format(int hour, int minute, int second, const std::string& message);
  // The message as kept: at most kMaxLineBytes of it, cut between UTF-8
  // characters, then a note of how many bytes were cut.
  static std::string Shorten(std::string_view message);

 private:
  // Appends an entry and drops the oldest beyond the bounds; true when the
  // byte bound dropped any.
  bool Keep(std::string entry);

  std::unique_ptr<eng::LogCapture> capture_;
  std::deque<std::string> logList_;
  size_t bytes_ = 0;
  bool announced_ = false;
};

}  // namespace game
