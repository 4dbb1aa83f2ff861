#pragma once
// Every "now" of the game comes from a Clock, so tests and the simulator can
// run on a fake one. Local dates come from the C library's time zone (TZ).
#include <cstdint>
#include <memory>

#include "engine/core/date_time.h"

namespace eng {

class Clock {
 public:
  virtual ~Clock() = default;
  // The current UTC instant.
  virtual DateTime UtcNow() const = 0;
  DateTime LocalNow() const { return ToLocal(UtcNow()); }
  DateTime LocalToday() const { return LocalNow().Date(); }

  // UTC instant to the local civil time of the process's time zone.
  static DateTime ToLocal(const DateTime& utc);
  // Local civil time to the UTC instant (the first one, across a DST fold).
  static DateTime ToUtc(const DateTime& local);
};

class SystemClock final : public Clock {
 public:
  DateTime UtcNow() const override;
};

class FakeClock final : public Clock {
 public:
  explicit FakeClock(DateTime utcStart = DateTime::FromCivil(2026, 3, 7, 12, 0, 0)) : now_(utcStart) {}
  DateTime UtcNow() const override { return now_; }
  void Set(const DateTime& utc) { now_ = utc; }
  void Advance(double seconds) { now_ = now_.AddSeconds(seconds); }

 private:
  DateTime now_;
};

// The process's clock; a SystemClock until something else is installed.
Clock& GetClock();
void SetClock(std::shared_ptr<Clock> clock);

}  // namespace eng
