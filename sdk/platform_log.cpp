#include "sdk/platform_log.h"

#include <fmt/format.h>

#include "engine/core/clock.h"
#include "engine/core/log.h"

namespace game {

PlatformLog::PlatformLog() : capture_(std::make_unique<eng::LogCapture>()) {}
PlatformLog::~PlatformLog() = default;

std::string PlatformLog::Format(int hour, int minute, int second, const std::string& message) {
  return fmt::format("[{:02}:{:02}:{:02}]:{}\n{}", hour, minute, second, message, "");
}

void PlatformLog::Collect() {
  std::vector<eng::LogLine> lines = capture_->TakeLines();
  if (lines.empty()) return;
  eng::DateTime now = eng::GetClock().LocalNow();
  for (const auto& line : lines) logList_.push_back(Format(now.Hour(), now.Minute(), now.Second(), line.text));
  while (logList_.size() > kMaxLines) logList_.pop_front();
  if (onChanged) onChanged(logList_.size());
}

}  // namespace game
