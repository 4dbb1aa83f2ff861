#pragma once
// Civil date and time without a time-zone mark, as the game keeps local dates
// ("today at midnight") and UTC instants alike. Resolution: microseconds.
// Text form is always the "en-US" one: "3/7/2026 12:00:00 AM".
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace eng {

class DateTime {
 public:
  static constexpr int64_t kMicrosPerSecond = 1'000'000;
  static constexpr int64_t kMicrosPerDay = 86'400 * kMicrosPerSecond;

  DateTime() = default;
  static DateTime FromCivil(int year, int month, int day, int hour = 0, int minute = 0, int second = 0,
                            int micro = 0);
  // Microseconds since 1970-01-01 00:00:00 of the same (unmarked) calendar.
  static DateTime FromUnixMicros(int64_t micros) { return DateTime(micros); }
  int64_t UnixMicros() const { return micros_; }

  int Year() const;
  int Month() const;
  int Day() const;
  int Hour() const;
  int Minute() const;
  int Second() const;
  DateTime Date() const;  // the same day at midnight

  DateTime AddDays(int64_t days) const { return DateTime(micros_ + days * kMicrosPerDay); }
  DateTime AddSeconds(double seconds) const;
  // this minus other, in microseconds.
  int64_t MicrosSince(const DateTime& other) const { return micros_ - other.micros_; }

  // "M/d/yyyy h:mm:ss tt", e.g. "3/7/2026 12:00:00 AM".
  std::string ToEnUsString() const;
  // Reads the form above; the time part may be left out (midnight).
  static std::optional<DateTime> ParseEnUs(std::string_view text);

  friend bool operator==(const DateTime&, const DateTime&) = default;
  friend auto operator<=>(const DateTime&, const DateTime&) = default;

 private:
  explicit DateTime(int64_t micros) : micros_(micros) {}
  struct Civil {
    int year, month, day, hour, minute, second;
  };
  Civil ToCivil() const;
  int64_t micros_ = 0;
};

// A duration as "hh:mm:ss" (hours 00-23, the day part dropped), the way the
// daily countdowns show it; negative durations show their absolute value with
// a leading '-'.
std::string FormatHhMmSs(int64_t micros);

}  // namespace eng
