/*
 * Sends each line through one spdlog logger to two sinks: a coloured stderr console and a fan-out
 * that copies the line into every live LogCapture. SetLogLevel filters only the console, so
 * captures keep receiving what the console hides. A capture registers itself on construction and
 * leaves on destruction; its own mutex guards its lines, while the sink's captures_mutex_ guards
 * the list of captures.
 */
#include "engine/core/log.h"

#include <spdlog/sinks/base_sink.h>
#include <spdlog/sinks/stdout_color_sinks.h>
#include <spdlog/spdlog.h>

#include <algorithm>
#include <memory>

namespace eng {
namespace {

// Folds spdlog's levels into three: critical counts as Error, and trace and debug count as Info.
LogLevel ToLevel(spdlog::level::level_enum l) {
  switch (l) {
    case spdlog::level::warn: return LogLevel::Warning;
    case spdlog::level::err:
    case spdlog::level::critical: return LogLevel::Error;
    default: return LogLevel::Info;
  }
}

spdlog::level::level_enum ToSpd(LogLevel l) {
  switch (l) {
    case LogLevel::Info: return spdlog::level::info;
    case LogLevel::Warning: return spdlog::level::warn;
    case LogLevel::Error: return spdlog::level::err;
    case LogLevel::Off: return spdlog::level::off;
  }
  return spdlog::level::info;
}

// Forwards every line to the captures that are alive.
class CaptureSink final : public spdlog::sinks::base_sink<std::mutex> {
 public:
  void Add(LogCapture* c) {
    std::lock_guard lock(captures_mutex_);
    captures_.push_back(c);
  }
  void Remove(LogCapture* c) {
    std::lock_guard lock(captures_mutex_);
    captures_.erase(std::remove(captures_.begin(), captures_.end(), c), captures_.end());
  }

 protected:
  void sink_it_(const spdlog::details::log_msg& msg) override {
    std::string_view text(msg.payload.data(), msg.payload.size());
    // Held through the Append calls, so a capture being destroyed waits in Remove until no thread
    // is writing into it. Code under Append must therefore not log or create a capture.
    std::lock_guard lock(captures_mutex_);
    for (LogCapture* c : captures_) c->Append(ToLevel(msg.level), text);
  }
  void flush_() override {}

 private:
  std::mutex captures_mutex_;
  std::vector<LogCapture*> captures_;
};

struct Logger {
  std::shared_ptr<CaptureSink> capture = std::make_shared<CaptureSink>();
  std::shared_ptr<spdlog::sinks::stderr_color_sink_mt> console =
      std::make_shared<spdlog::sinks::stderr_color_sink_mt>();
  std::shared_ptr<spdlog::logger> logger;

  Logger() {
    console->set_pattern("[%H:%M:%S.%e] [%^%l%$] %v");
    console->set_level(spdlog::level::info);
    capture->set_level(spdlog::level::trace);
    logger = std::make_shared<spdlog::logger>("factory", spdlog::sinks_init_list{console, capture});
    // The logger itself lets all levels through; each sink then applies its own.
    logger->set_level(spdlog::level::trace);
    logger->flush_on(spdlog::level::warn);
  }
};

Logger& TheLogger() {
  static Logger instance;
  return instance;
}

}  // namespace

void Log(LogLevel level, std::string_view text) {
  // Off is a threshold for the console, not a level a line can have.
  if (level == LogLevel::Off) return;
  // The text goes in as an argument, so braces in it are not read as format fields.
  TheLogger().logger->log(ToSpd(level), "{}", text);
}
void LogInfo(std::string_view text) { Log(LogLevel::Info, text); }
void LogWarning(std::string_view text) { Log(LogLevel::Warning, text); }
void LogError(std::string_view text) { Log(LogLevel::Error, text); }

void SetLogLevel(LogLevel level) { TheLogger().console->set_level(ToSpd(level)); }

// The match is case-sensitive; on false, out keeps its old value.
bool ParseLogLevel(std::string_view text, LogLevel& out) {
  if (text == "info") out = LogLevel::Info;
  else if (text == "warning") out = LogLevel::Warning;
  else if (text == "error") out = LogLevel::Error;
  else if (text == "off") out = LogLevel::Off;
  else return false;
  return true;
}

// This call builds the logger if needed, so a static capture is destroyed before it and can still
// unregister.
LogCapture::LogCapture() { TheLogger().capture->Add(this); }
LogCapture::~LogCapture() { TheLogger().capture->Remove(this); }

void LogCapture::Append(LogLevel level, std::string_view text) {
  std::lock_guard lock(mutex_);
  lines_.push_back({level, std::string(text)});
}

std::vector<LogLine> LogCapture::Lines() const {
  std::lock_guard lock(mutex_);
  return lines_;
}

std::vector<std::string> LogCapture::Texts(LogLevel level) const {
  std::lock_guard lock(mutex_);
  std::vector<std::string> out;
  for (const auto& l : lines_)
    if (l.level == level) out.push_back(l.text);
  return out;
}

size_t LogCapture::Count(LogLevel level, std::string_view text) const {
  std::lock_guard lock(mutex_);
  return static_cast<size_t>(std::count_if(lines_.begin(), lines_.end(), [&](const LogLine& l) {
    return l.level == level && l.text == text;
  }));
}

bool LogCapture::Contains(LogLevel level, std::string_view text) const { return Count(level, text) > 0; }

// An empty part matches every line of the level.
bool LogCapture::ContainsSubstring(LogLevel level, std::string_view part) const {
  std::lock_guard lock(mutex_);
  return std::any_of(lines_.begin(), lines_.end(), [&](const LogLine& l) {
    return l.level == level && l.text.find(part) != std::string::npos;
  });
}

// Swaps under one lock, where Lines followed by Clear would leave a gap for another thread's line.
std::vector<LogLine> LogCapture::TakeLines() {
  std::lock_guard lock(mutex_);
  std::vector<LogLine> out;
  out.swap(lines_);
  return out;
}

void LogCapture::Clear() {
  std::lock_guard lock(mutex_);
  lines_.clear();
}

}  // namespace eng
