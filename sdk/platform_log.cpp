/*
 * Copies the engine's captured log lines into a bounded list on each call of Collect. A line is
 * shortened, stamped and appended by Keep, which evicts from the front and holds bytes_ equal to
 * the summed entry sizes. Lines cut or dropped for size lead to a single warning.
 */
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

std::string PlatformLog::Shorten(std::string_view message) {
  if (message.size() <= kMaxLineBytes) return std::string(message);
  size_t cut = kMaxLineBytes;
  // Back to the first byte of a character, never into the middle of one.
  while (cut > 0 && (static_cast<unsigned char>(message[cut]) & 0xC0) == 0x80) --cut;
  // The note comes on top of the limit: 5000 ASCII bytes keep 4096 and end in "(+904 bytes)".
  return fmt::format("{}…(+{} bytes)", message.substr(0, cut), message.size() - cut);
}

bool PlatformLog::Keep(std::string entry) {
  bytes_ += entry.size();
  logList_.push_back(std::move(entry));
  auto dropOldest = [this] {
    bytes_ -= logList_.front().size();
    logList_.pop_front();
  };
  while (logList_.size() > kMaxLines) dropOldest();
  bool overBytes = false;
  // Collect shortens entries to little over 4 KiB, so this stops long before the newest one would
  // go.
  while (bytes_ > kMaxBytes) {
    overBytes = true;
    dropOldest();
  }
  return overBytes;
}

void PlatformLog::Collect() {
  std::vector<eng::LogLine> lines = capture_->TakeLines();
  if (lines.empty()) return;
  eng::DateTime now = eng::GetClock().LocalNow();
  bool bounded = false;
  for (const auto& line : lines) {
    const bool cut = line.text.size() > kMaxLineBytes;
    const bool dropped = Keep(Format(now.Hour(), now.Minute(), now.Second(), Shorten(line.text)));
    bounded = bounded || cut || dropped;
  }
  // Logged after the copy is updated: the notice itself arrives with the
  // next frame's lines.
  if (bounded && !announced_) {
    // Set before warning, so the warning, itself collected later, cannot cause another.
    announced_ = true;
    eng::LogWarning(fmt::format("log copy: lines are cut to {} bytes and only the newest {} KiB are kept",
                                kMaxLineBytes, kMaxBytes / 1024));
  }
  if (onChanged) onChanged(logList_.size());
}

}  // namespace game
