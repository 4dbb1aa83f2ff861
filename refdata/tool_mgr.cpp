/*
 * Turns amounts and times into screen text and offers small helpers for colours, random picks,
 * delayed calls and rotation. An amount takes one of two paths, chosen by the scientific notation
 * setting at each call: repeated division by 1000 with a suffix from the units table, or a
 * mantissa with a power of ten. Amounts below the limit and those that are not finite leave either
 * path early, since the division loop and the logarithm need finite input. The methods keep no
 * state of their own, but suffixes appear only once the units table is loaded.
 */
#include "refdata/tool_mgr.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <numbers>

#include <fmt/format.h>

#include "core/co_delegator.h"
#include "core/number_format.h"
#include "core/settings_mgr.h"
#include "engine/core/log.h"
#include "engine/core/random.h"
#include "refdata/ref_economy.h"

namespace game {
namespace {

// Divides by 1000 while num is at least limit; returns the division count.
// num is finite here, so the loop ends (a positive limit is always reached,
// and a limit that underflowed to 0 stops at num == 0).
int32_t DivideThousands(double& num, double limit, bool atLeastOnce) {
  // num is the caller's variable and is left divided. With limit 1000, 1234567 becomes 1234.567
  // and then 1.234567, and the result is 2.
  int32_t n = 0;
  if (atLeastOnce) {
    num /= 1000.0;
    ++n;
  }
  while (num >= limit && num > 0) {
    num /= 1000.0;
    ++n;
  }
  return n;
}

double Limit(int32_t unitCount) { return std::pow(10.0, unitCount); }

// "12.50" -> "12.5", "2.00" -> "2"; the first character always stays.
void StripTrailingZeros(std::string& text) {
  while (text.size() > 1 && text.back() == '0') text.pop_back();
  if (text.size() > 1 && (text.back() < '0' || text.back() > '9')) text.pop_back();
}

// Picks fewer decimals for larger numbers: 12.345 gets two, 123.456 gets one, and 123.04 gets none
// because its first decimal is 0.
std::string_view DividedPattern(double num) {
  if (num < 100) return "#0.00";
  double whole = std::trunc(num);
  int firstDecimal = static_cast<int>((num - whole) * 10);
  return firstDecimal > 0 ? "#0.0" : "#0";
}

std::string TwoDigits(int32_t value, bool padded) {
  std::string out;
  if (padded) out.push_back('0');
  out += std::to_string(value);
  return out;
}

// Both parameters are taken by value, so they live in the coroutine's frame; references could
// dangle by the time the wait is over.
eng::Routine DelayRoutine(std::function<void()> callBack, float delayTime) {
  co_await eng::WaitSeconds{delayTime};
  if (callBack) callBack();
}

// "1.23e15": size and sign of a finite num with 1 <= |num|. The exponent
// comes from log10 and is corrected when the mantissa rounds to 10.
std::string ScientificText(double num) {
  const double size = std::fabs(num);
  int32_t exponent = static_cast<int32_t>(std::floor(std::log10(size)));
  std::string mantissa = FormatNumber(size / std::pow(10.0, exponent), "#0.00");
  // For 9999 the exponent is 3 and 9.999 is rounded to "10.00"; with exponent 4 the mantissa
  // becomes "1.00", and the result is "1e4".
  if (mantissa.size() > 1 && mantissa.compare(0, 2, "10") == 0) {
    ++exponent;
    mantissa = FormatNumber(size / std::pow(10.0, exponent), "#0.00");
  } else if (mantissa.compare(0, 1, "0") == 0) {
    --exponent;  // log10 a hair above a power of ten
    mantissa = FormatNumber(size / std::pow(10.0, exponent), "#0.00");
  }
  StripTrailingZeros(mantissa);
  return fmt::format("{0}{1}e{2}", num < 0 ? "-" : "", mantissa, exponent);
}

}  // namespace

std::string ToolMgr::Scientific(double num, bool getFloat, int32_t unitCount) const {
  const double size = std::fabs(num);
  // The test against 1 matters when unitCount is negative: the limit is then below 1, but
  // ScientificText needs a size of at least 1.
  if (!std::isfinite(num) || size < Limit(unitCount) || size < 1) return FormatNumber(num, getFloat ? "#0.0" : "#0");
  return ScientificText(num);
}

std::string ToolMgr::ACNum(double num, bool getFloat, int32_t unitCount) const {
  if (SettingsMgr::Instance().ScientificNotation()) return Scientific(num, getFloat, unitCount);
  double limit = Limit(unitCount);
  if (!std::isfinite(num) || num < limit) return FormatNumber(num, getFloat ? "#0.0" : "#0");
  int32_t n = DivideThousands(num, limit, true);
  std::string_view pattern = DividedPattern(num);
  std::string text = FormatNumber(num, pattern);
  // Whole numbers must keep their zeros, or "120" would turn into "12".
  if (pattern != "#0") StripTrailingZeros(text);
  return text + GetUnit(n);
}

std::string ToolMgr::ACNumToRound(double num, int32_t unitCount) const {
  if (SettingsMgr::Instance().ScientificNotation()) return Scientific(num, false, unitCount);
  if (!std::isfinite(num)) return FormatNumber(num, "0");
  int32_t n = DivideThousands(num, Limit(unitCount), false);
  return FormatNumber(num, "0") + GetUnit(n);
}

std::string ToolMgr::GetUnit(int32_t Units) const {
  if (Units <= 0) return {};
  if (static_cast<size_t>(Units) >= RefUnits::cacheMap.size()) return {};
  const RefUnits* row = RefUnits::GetRef(Units - 1);
  return row != nullptr ? row->Part : std::string{};
}

std::string ToolMgr::GetTimeDesc(float _second, bool containZero) const {
  if (_second == 0 && !containZero) return "--:--";
  // Negative remainders (a timer that overshot) and NaN read as 0; the cap
  // keeps the conversion to int defined for absurd values.
  double clamped = std::isnan(_second) ? 0.0 : std::clamp<double>(_second, 0.0, std::numeric_limits<int32_t>::max());
  int32_t s = static_cast<int32_t>(clamped);
  int32_t minutes = s / 60;
  int32_t seconds = s % 60;
  // Fractions are cut off, so 65.9 s shows "01:05". Below 600 s the minutes have a single digit
  // and need the padding zero.
  return TwoDigits(minutes, s < 600) + ":" + TwoDigits(seconds, seconds < 10);
}

eng::Color ToolMgr::HexToColor(std::string_view hex) const {
  if (auto color = eng::ParseHexColor(hex)) return *color;
  eng::LogError("Hex " + std::string(hex) + " To Color Failed!");
  return eng::Color::Clear();
}

int32_t ToolMgr::RangeWithMax(int32_t min, int32_t max) const {
  return eng::GetRandom().RangeInclusive(min, max);
}

bool ToolMgr::RangeTrueOrFalse() const { return eng::GetRandom().Value01() >= 0.5f; }

eng::RoutineHandle ToolMgr::DelayCallBack(std::function<void()> callBack, float delayTime) const {
  return CoDelegator::Start(DelayRoutine(std::move(callBack), delayTime));
}

Vector3 ToolMgr::GetRotPos(const Vector3& pos, const Vector3& centerPos, float angle, bool yAxis) const {
  float rad = angle * std::numbers::pi_v<float> / 180.0f;
  float c = std::cos(rad);
  float s = std::sin(rad);
  float dx = pos.x - centerPos.x;
  float d2 = yAxis ? pos.z - centerPos.z : pos.y - centerPos.y;
  Vector3 out = centerPos;
  out.x = centerPos.x + dx * c - d2 * s;
  // other refers into out and already holds the centre's coordinate, so the turned offset is added
  // to it. At 90 degrees a point one unit along x from the centre ends one unit along the second
  // axis.
  float& other = yAxis ? out.z : out.y;
  other += d2 * c + dx * s;
  return out;
}

}  // namespace game
