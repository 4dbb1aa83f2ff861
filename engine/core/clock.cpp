/*
 * Holds the process's clock and converts between UTC and local civil time through the C library.
 * That library counts whole seconds, so both conversions split off the microseconds first and add
 * them back at the end.
 */
#include "engine/core/clock.h"

#include <chrono>
#include <ctime>

namespace eng {
namespace {

std::shared_ptr<Clock>& Installed() {
  static std::shared_ptr<Clock> clock = std::make_shared<SystemClock>();
  return clock;
}

// Rounds down, so the remainder is never negative: -1 microsecond gives second -1 and leaves
// 999999.
int64_t FloorDivSecond(int64_t micros) {
  int64_t q = micros / DateTime::kMicrosPerSecond;
  return (micros % DateTime::kMicrosPerSecond < 0) ? q - 1 : q;
}

}  // namespace

DateTime SystemClock::UtcNow() const {
  auto now = std::chrono::system_clock::now().time_since_epoch();
  return DateTime::FromUnixMicros(std::chrono::duration_cast<std::chrono::microseconds>(now).count());
}

DateTime Clock::ToLocal(const DateTime& utc) {
  int64_t secs = FloorDivSecond(utc.UnixMicros());
  int64_t micro = utc.UnixMicros() - secs * DateTime::kMicrosPerSecond;
  std::time_t t = static_cast<std::time_t>(secs);
  std::tm tm{};
  tzset();
  localtime_r(&t, &tm);
  return DateTime::FromCivil(tm.tm_year + 1900, tm.tm_mon + 1, tm.tm_mday, tm.tm_hour, tm.tm_min, tm.tm_sec,
                             static_cast<int>(micro));
}

DateTime Clock::ToUtc(const DateTime& local) {
  int64_t secs = FloorDivSecond(local.UnixMicros());
  int64_t micro = local.UnixMicros() - secs * DateTime::kMicrosPerSecond;
  DateTime whole = DateTime::FromUnixMicros(secs * DateTime::kMicrosPerSecond);
  std::tm tm{};
  tm.tm_year = whole.Year() - 1900;
  tm.tm_mon = whole.Month() - 1;
  tm.tm_mday = whole.Day();
  tm.tm_hour = whole.Hour();
  tm.tm_min = whole.Minute();
  tm.tm_sec = whole.Second();
  // A negative value makes mktime work out itself whether daylight saving applies.
  tm.tm_isdst = -1;
  tzset();
  std::time_t t = mktime(&tm);
  return DateTime::FromUnixMicros(static_cast<int64_t>(t) * DateTime::kMicrosPerSecond + micro);
}

Clock& GetClock() { return *Installed(); }
// Null puts a SystemClock back. The old clock may be destroyed here, so a reference from GetClock
// must not be kept across this call.
void SetClock(std::shared_ptr<Clock> clock) { Installed() = clock ? std::move(clock) : std::make_shared<SystemClock>(); }

}  // namespace eng
