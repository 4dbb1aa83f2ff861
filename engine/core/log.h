#pragma once
// One log for the whole process: three levels on spdlog sinks. Tests attach a
// LogCapture to read back exactly what was written.
#include <mutex>
#include <string>
#include <string_view>
#include <vector>

namespace eng {

enum class LogLevel { Info, Warning, Error, Off };

void LogInfo(std::string_view text);
void LogWarning(std::string_view text);
void LogError(std::string_view text);
void Log(LogLevel level, std::string_view text);

// Lowest level written to the console; captures always see every line.
void SetLogLevel(LogLevel level);
// "info", "warning", "error", "off"; false for anything else.
bool ParseLogLevel(std::string_view text, LogLevel& out);

struct LogLine {
  LogLevel level;
  std::string text;
};

// Collects every line logged while it is alive (thread-safe).
class LogCapture {
 public:
  LogCapture();
  ~LogCapture();
  LogCapture(const LogCapture&) = delete;
  LogCapture& operator=(const LogCapture&) = delete;

  std::vector<LogLine> Lines() const;
  // Lines of one level, text only.
  std::vector<std::string> Texts(LogLevel level) const;
  bool Contains(LogLevel level, std::string_view text) const;
  bool ContainsSubstring(LogLevel level, std::string_view part) const;
  size_t Count(LogLevel level, std::string_view text) const;
  void Clear();
  // Every line so far, and none kept: nothing logged meanwhile is lost.
  std::vector<LogLine> TakeLines();

  void Append(LogLevel level, std::string_view text);

 private:
  mutable std::mutex mutex_;
  std::vector<LogLine> lines_;
};

}  // namespace eng
