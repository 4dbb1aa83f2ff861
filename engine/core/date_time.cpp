/*
 * Converts between a count of microseconds since 1970 and civil dates, and writes and reads the US
 * text form. Both directions pass through a day number, with DaysFromCivil and CivilFromDays as
 * inverses. Divisions round down, so times before 1970 land on the right day. FromCivil checks no
 * ranges; ParseEnUs does so before calling it.
 */
#include "engine/core/date_time.h"

#include <fmt/format.h>

#include <cctype>
#include <charconv>
#include <cmath>

namespace eng {
namespace {

// Days since 1970-01-01 of a proleptic Gregorian date (H. Hinnant's algorithm).
int64_t DaysFromCivil(int64_t y, unsigned m, unsigned d) {
  // Years are counted from March, which puts the leap day last; January and February belong to the
  // year before.
  y -= m <= 2;
  const int64_t era = (y >= 0 ? y : y - 399) / 400;
  const unsigned yoe = static_cast<unsigned>(y - era * 400);
  // Day of the March-based year, from 0: March 1 gives 0 and April 1 gives 155 / 5 = 31.
  const unsigned doy = (153 * (m + (m > 2 ? -3 : 9)) + 2) / 5 + d - 1;
  const unsigned doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
  return era * 146097 + static_cast<int64_t>(doe) - 719468;
}

void CivilFromDays(int64_t z, int& y, int& m, int& d) {
  z += 719468;
  const int64_t era = (z >= 0 ? z : z - 146096) / 146097;
  const unsigned doe = static_cast<unsigned>(z - era * 146097);
  // The corrections take out leap days before dividing. Day 1460, the leap day ending the fourth
  // year, gives 1459 / 365 = 3; uncorrected it would give 4.
  const unsigned yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
  const int64_t yy = static_cast<int64_t>(yoe) + era * 400;
  const unsigned doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
  // Inverts the month formula, with March as 0: day 31 gives 157 / 153 = 1, April.
  const unsigned mp = (5 * doy + 2) / 153;
  d = static_cast<int>(doy - (153 * mp + 2) / 5 + 1);
  m = static_cast<int>(mp < 10 ? mp + 3 : mp - 9);
  y = static_cast<int>(yy + (m <= 2));
}

// Plain division rounds toward zero, so 1 is taken off when the signs differ and something
// remains: -1 / 10 gives -1, while -10 / 5 stays -2.
int64_t FloorDiv(int64_t a, int64_t b) { return a / b - ((a % b != 0) && ((a < 0) != (b < 0))); }

bool DaysInMonthOk(int y, int m, int d) {
  static const int kDays[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
  // The month must be checked before it indexes the table.
  if (m < 1 || m > 12 || d < 1) return false;
  bool leap = (y % 4 == 0 && y % 100 != 0) || y % 400 == 0;
  int max = kDays[m - 1] + (m == 2 && leap ? 1 : 0);
  return d <= max;
}

// A tiny cursor over the text for the fixed date form.
struct Reader {
  std::string_view s;
  size_t pos = 0;
  void SkipSpaces() {
    while (pos < s.size() && std::isspace(static_cast<unsigned char>(s[pos]))) ++pos;
  }
  // Stops after maxDigits even if more digits follow, so the caller's next Char or Done rejects a
  // longer number. Without a digit, out is left as it was.
  bool Number(int& out, int maxDigits) {
    size_t start = pos;
    while (pos < s.size() && pos - start < static_cast<size_t>(maxDigits) &&
           std::isdigit(static_cast<unsigned char>(s[pos])))
      ++pos;
    if (pos == start) return false;
    std::from_chars(s.data() + start, s.data() + pos, out);
    return true;
  }
  bool Char(char c) {
    if (pos < s.size() && s[pos] == c) {
      ++pos;
      return true;
    }
    return false;
  }
  bool Done() {
    SkipSpaces();
    return pos == s.size();
  }
};

}  // namespace

DateTime DateTime::FromCivil(int year, int month, int day, int hour, int minute, int second, int micro) {
  int64_t days = DaysFromCivil(year, static_cast<unsigned>(month), static_cast<unsigned>(day));
  int64_t secs = days * 86400 + hour * 3600 + minute * 60 + second;
  return DateTime(secs * kMicrosPerSecond + micro);
}

DateTime::Civil DateTime::ToCivil() const {
  int64_t days = FloorDiv(micros_, kMicrosPerDay);
  // Never negative, because days was rounded down; the fraction of a second is dropped.
  int64_t rest = (micros_ - days * kMicrosPerDay) / kMicrosPerSecond;
  Civil c{};
  CivilFromDays(days, c.year, c.month, c.day);
  c.hour = static_cast<int>(rest / 3600);
  c.minute = static_cast<int>(rest / 60 % 60);
  c.second = static_cast<int>(rest % 60);
  return c;
}

int DateTime::Year() const { return ToCivil().year; }
int DateTime::Month() const { return ToCivil().month; }
int DateTime::Day() const { return ToCivil().day; }
int DateTime::Hour() const { return ToCivil().hour; }
int DateTime::Minute() const { return ToCivil().minute; }
int DateTime::Second() const { return ToCivil().second; }

DateTime DateTime::Date() const { return DateTime(FloorDiv(micros_, kMicrosPerDay) * kMicrosPerDay); }

DateTime DateTime::AddSeconds(double seconds) const {
  return DateTime(micros_ + static_cast<int64_t>(std::llround(seconds * kMicrosPerSecond)));
}

std::string DateTime::ToEnUsString() const {
  Civil c = ToCivil();
  // Hours 0 and 12 both show as 12, and 13 shows as 1.
  int h12 = c.hour % 12 == 0 ? 12 : c.hour % 12;
  return fmt::format("{}/{}/{} {}:{:02}:{:02} {}", c.month, c.day, c.year, h12, c.minute, c.second,
                     c.hour < 12 ? "AM" : "PM");
}

std::optional<DateTime> DateTime::ParseEnUs(std::string_view text) {
  Reader r{text};
  int month = 0, day = 0, year = 0, hour = 0, minute = 0, second = 0;
  r.SkipSpaces();
  if (!r.Number(month, 2) || !r.Char('/') || !r.Number(day, 2) || !r.Char('/') || !r.Number(year, 4))
    return std::nullopt;
  // The year is taken literally: "1/2/26" means year 26.
  if (!DaysInMonthOk(year, month, day) || year < 1) return std::nullopt;
  // A date alone means midnight.
  if (r.Done()) return FromCivil(year, month, day);
  r.SkipSpaces();
  if (!r.Number(hour, 2) || !r.Char(':') || !r.Number(minute, 2)) return std::nullopt;
  // Seconds are optional and stay 0 without a second colon, but a colon with no digits after it
  // fails.
  if (r.Char(':') && !r.Number(second, 2)) return std::nullopt;
  r.SkipSpaces();
  if (r.Char('A') || r.Char('a')) {
    if (!(r.Char('M') || r.Char('m')) || hour < 1 || hour > 12) return std::nullopt;
    // 12 AM becomes hour 0; below, 12 PM becomes 0 + 12 = 12.
    hour %= 12;
  } else if (r.Char('P') || r.Char('p')) {
    if (!(r.Char('M') || r.Char('m')) || hour < 1 || hour > 12) return std::nullopt;
    hour = hour % 12 + 12;
  }
  // Without AM or PM the hour is read on the 24-hour clock, so 13:05 passes and 24:00 does not.
  if (!r.Done() || hour > 23 || minute > 59 || second > 59) return std::nullopt;
  return FromCivil(year, month, day, hour, minute, second);
}

std::string FormatHhMmSs(int64_t micros) {
  bool negative = micros < 0;
  int64_t secs = (negative ? -micros : micros) / DateTime::kMicrosPerSecond;
  // Whole days drop out: 25 hours print as 01:00:00.
  return fmt::format("{}{:02}:{:02}:{:02}", negative ? "-" : "", secs / 3600 % 24, secs / 60 % 60, secs % 60);
}

}  // namespace eng
