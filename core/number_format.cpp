#include "core/number_format.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <optional>

namespace game {
namespace {

// A non-negative decimal 0.d1d2d3... × 10^scale. No leading or trailing
// zeros in digits; an empty digits string is zero.
struct Decimal {
  std::string digits;
  int scale = 0;

  bool IsZero() const { return digits.empty(); }
};

void Normalize(Decimal& d) {
  size_t end = d.digits.find_last_not_of('0');
  d.digits.resize(end == std::string::npos ? 0 : end + 1);
  if (d.digits.empty()) d.scale = 0;
}

// The digits and the exponent of the C library's "%e" text, read into a
// buffer on the stack: the guard digits and the exact expansion never reach
// the heap, only the digits that are kept do.
struct ScientificDigits {
  char digits[800];
  size_t count = 0;
  int scale = 0;

  ScientificDigits() = default;
  explicit ScientificDigits(const char* text) {
    const char* p = text;
    for (; *p != 'e' && *p != '\0'; ++p) {
      if (*p >= '0' && *p <= '9' && count < sizeof digits) digits[count++] = *p;
    }
    scale = ((*p == 'e') ? std::atoi(p + 1) : 0) + 1;
  }

  size_t Significant() const {
    size_t n = count;
    while (n > 0 && digits[n - 1] == '0') --n;
    return n;
  }

  // Keeps `kept` digits, the rest rounded half away from zero.
  Decimal RoundedTo(size_t kept) {
    if (kept < count) {
      bool up = digits[kept] >= '5';
      count = kept;
      if (up) {
        size_t i = kept;
        for (; i > 0 && digits[i - 1] == '9'; --i) digits[i - 1] = '0';
        if (i > 0) {
          ++digits[i - 1];
        } else {
          digits[0] = '1';  // 9.99… became 10.0…: a one, zeros after it
          if (count == 0) count = 1;
          ++scale;
        }
      }
    }
    Decimal d;
    d.digits.assign(digits, count);
    d.scale = scale;
    Normalize(d);
    return d;
  }
};

// The magnitude of a finite value rounded to `precision` significant
// digits, halves away from zero, as the runtime's number formatting sees it.
// Printed with two guard digits, the value rounds the same from those
// unless they read "50": then it may be an exact half (which the C library
// alone would take to the even side) or a hair below one, and the exact
// expansion (767 significant digits at most) settles it.
Decimal FromFloating(double magnitude, int precision) {
  if (precision < 0) return Decimal{};
  const auto at = static_cast<size_t>(precision);
  char buf[64];
  std::snprintf(buf, sizeof buf, "%.*e", precision + 1, magnitude);
  ScientificDigits guarded(buf);
  if (guarded.Significant() == at + 1 && guarded.digits[at] == '5') {
    char exact[800];
    std::snprintf(exact, sizeof exact, "%.*e", 770, magnitude);
    ScientificDigits full(exact);
    return full.RoundedTo(at);
  }
  return guarded.RoundedTo(at);
}

// The exact digits of a whole finite magnitude, rounded to `precision`
// significant digits halves away from zero: the same as FromFloating, by
// multiplying the binary mantissa out in base 10^9 instead of asking the C
// library (large saved amounts are whole numbers, saved every few seconds).
Decimal FromWhole(double magnitude, int precision) {
  if (precision < 0) return Decimal{};
  int exponent = 0;
  const double fraction = std::frexp(magnitude, &exponent);
  auto mantissa = static_cast<uint64_t>(std::ldexp(fraction, 53));
  exponent -= 53;
  // A whole number: the bits below the binary point are zeros.
  for (; exponent < 0 && mantissa != 0; ++exponent) mantissa >>= 1;
  constexpr uint64_t kBase = 1000000000;
  // 2^1024 < 10^309: 35 limbs of nine digits.
  uint32_t limbs[36];
  size_t used = 0;
  for (; mantissa != 0; mantissa /= kBase) limbs[used++] = static_cast<uint32_t>(mantissa % kBase);
  while (exponent > 0) {
    // A limb is below 2^30: shifted by 29 and carried it stays below 2^60.
    const int shift = exponent < 29 ? exponent : 29;
    exponent -= shift;
    uint64_t carry = 0;
    for (size_t i = 0; i < used; ++i) {
      const uint64_t v = (static_cast<uint64_t>(limbs[i]) << shift) + carry;
      limbs[i] = static_cast<uint32_t>(v % kBase);
      carry = v / kBase;
    }
    for (; carry != 0 && used < sizeof limbs / sizeof limbs[0]; carry /= kBase)
      limbs[used++] = static_cast<uint32_t>(carry % kBase);
  }
  ScientificDigits exact;
  for (size_t i = used; i-- > 0;) {
    char group[9];
    uint32_t v = limbs[i];
    for (int k = 8; k >= 0; --k, v /= 10) group[k] = static_cast<char>('0' + v % 10);
    int from = 0;
    if (exact.count == 0)
      while (from < 8 && group[from] == '0') ++from;
    for (int k = from; k < 9; ++k) exact.digits[exact.count++] = group[k];
  }
  exact.scale = static_cast<int>(exact.count);
  return exact.RoundedTo(static_cast<size_t>(precision));
}

Decimal FromInteger(uint64_t magnitude) {
  Decimal d;
  d.digits = std::to_string(magnitude);
  d.scale = static_cast<int>(d.digits.size());
  Normalize(d);
  return d;
}

// Keeps `kept` digits and rounds the rest half away from zero (the value is
// a magnitude, so "up" is away from zero).
void RoundTo(Decimal& d, int kept) {
  if (kept < 0) {
    d = Decimal{};
    return;
  }
  if (static_cast<size_t>(kept) >= d.digits.size()) return;
  bool up = d.digits[static_cast<size_t>(kept)] >= '5';
  d.digits.resize(static_cast<size_t>(kept));
  if (up) {
    int i = kept - 1;
    for (; i >= 0 && d.digits[static_cast<size_t>(i)] == '9'; --i) {
      d.digits[static_cast<size_t>(i)] = '0';
    }
    if (i >= 0) {
      ++d.digits[static_cast<size_t>(i)];
    } else {
      d.digits.insert(d.digits.begin(), '1');
      ++d.scale;
    }
  }
  Normalize(d);
}

std::optional<std::string> NonFinite(double value) {
  if (std::isnan(value)) return std::string("NaN");
  if (std::isinf(value)) return std::string(value < 0 ? "-Infinity" : "Infinity");
  return std::nullopt;
}

// ---- custom patterns -------------------------------------------------------

struct Pattern {
  std::string_view prefix;  // within the pattern text
  std::string_view suffix;
  int minInt = 0;      // integer digits always shown
  int maxDec = 0;      // decimals shown at most
  int minDec = 0;      // decimals always shown
  bool grouping = false;
  int shift = 0;       // power of ten applied before rounding ('%', scaling ',')
};

bool IsPlaceholder(char c) { return c == '#' || c == '0' || c == '.' || c == ','; }

// Reads the placeholder run "[#0,]*(.[#0,]*)?" starting at `i`.
void ReadPlaceholders(std::string_view s, size_t& i, Pattern& p) {
  bool inFraction = false;
  bool seenZero = false;
  int pendingCommas = 0;  // commas not yet known to be grouping or scaling
  int decimals = 0;
  for (; i < s.size() && IsPlaceholder(s[i]); ++i) {
    char c = s[i];
    if (c == '.') {
      if (!inFraction) p.shift -= 3 * pendingCommas;
      pendingCommas = 0;
      inFraction = true;
    } else if (c == ',') {
      if (!inFraction) ++pendingCommas;
    } else if (inFraction) {
      ++decimals;
      if (c == '0') p.minDec = decimals;
    } else {
      if (pendingCommas > 0) p.grouping = true;
      pendingCommas = 0;
      if (c == '0') seenZero = true;
      if (seenZero) ++p.minInt;
    }
  }
  if (!inFraction) p.shift -= 3 * pendingCommas;
  p.maxDec = decimals;
}

Pattern ParsePattern(std::string_view s) {
  Pattern p;
  size_t i = 0;
  while (i < s.size() && (s[i] == ',' || !IsPlaceholder(s[i]))) ++i;
  p.prefix = s.substr(0, i);
  ReadPlaceholders(s, i, p);
  p.suffix = s.substr(i);
  for (char c : p.prefix) p.shift += (c == '%') ? 2 : 0;
  for (char c : p.suffix) p.shift += (c == '%') ? 2 : 0;
  return p;
}

// The integer digits, zero-padded to the pattern's minimum and grouped.
void AppendIntegerText(NumberText& out, const Decimal& d, const Pattern& p) {
  const size_t digits = d.scale > 0 ? static_cast<size_t>(d.scale) : 0;
  const size_t width = std::max(digits, static_cast<size_t>(std::max(p.minInt, 0)));
  for (size_t i = 0; i < width; ++i) {
    if (p.grouping && i > 0 && (width - i) % 3 == 0) out.push_back(',');
    const size_t at = i - (width - digits);  // wraps below the first digit: a padding zero
    out.push_back(i >= width - digits && at < d.digits.size() ? d.digits[at] : '0');
  }
}

// The decimals up to the pattern's maximum, trailing zeros beyond its
// minimum left off; with a '.' before them when there are any.
void AppendFractionText(NumberText& out, const Decimal& d, const Pattern& p) {
  int shown = p.maxDec;
  auto digitAt = [&](int i) {
    const int at = d.scale + i;
    return at >= 0 && static_cast<size_t>(at) < d.digits.size() ? d.digits[static_cast<size_t>(at)] : '0';
  };
  while (shown > p.minDec && digitAt(shown - 1) == '0') --shown;
  if (shown <= 0) return;
  out.push_back('.');
  for (int i = 0; i < shown; ++i) out.push_back(digitAt(i));
}

void ApplyPattern(NumberText& out, Decimal d, bool negative, std::string_view pattern) {
  const Pattern p = ParsePattern(pattern);
  if (!d.IsZero()) d.scale += p.shift;
  RoundTo(d, d.scale + p.maxDec);
  if (negative && !d.IsZero()) out.push_back('-');
  out.append(p.prefix);
  AppendIntegerText(out, d, p);
  AppendFractionText(out, d, p);
  out.append(p.suffix);
}

std::string ApplyPattern(Decimal d, bool negative, std::string_view pattern) {
  NumberText out;
  ApplyPattern(out, std::move(d), negative, pattern);
  return fmt::to_string(out);
}

// ---- default form ----------------------------------------------------------

std::string GeneralText(double value, int precision) {
  if (auto text = NonFinite(value)) return *text;
  Decimal d = FromFloating(std::fabs(value), precision);
  if (d.IsZero()) return "0";
  // Appended piece by piece: g++ 12 at -O2 takes "literal" + a temporary
  // for an overlapping copy (a false -Wrestrict).
  std::string out;
  if (value < 0) out.push_back('-');
  int exponent = d.scale - 1;
  if (exponent >= precision || exponent < -4) {
    out.push_back(d.digits[0]);
    if (d.digits.size() > 1) {
      out.push_back('.');
      out.append(d.digits, 1, std::string::npos);
    }
    char exp[16];
    std::snprintf(exp, sizeof exp, "E%c%02d", exponent < 0 ? '-' : '+', std::abs(exponent));
    out += exp;
    return out;
  }
  if (d.scale <= 0) {
    out += "0.";
    out.append(static_cast<size_t>(-d.scale), '0');
    out += d.digits;
    return out;
  }
  size_t intDigits = static_cast<size_t>(d.scale);
  if (intDigits >= d.digits.size()) {
    out += d.digits;
    out.append(intDigits - d.digits.size(), '0');
    return out;
  }
  out.append(d.digits, 0, intDigits);
  out.push_back('.');
  out.append(d.digits, intDigits, std::string::npos);
  return out;
}

// ---- composite -------------------------------------------------------------

struct Item {
  size_t index = 0;
  long width = 0;
  std::string_view pattern;
  size_t end = 0;  // one past the closing brace
};

constexpr long kMaxItemNumber = 1000000;

bool ReadNumber(std::string_view s, size_t& i, long& out) {
  size_t start = i;
  out = 0;
  while (i < s.size() && s[i] >= '0' && s[i] <= '9') {
    out = out * 10 + (s[i] - '0');
    if (out >= kMaxItemNumber) return false;
    ++i;
  }
  return i > start;
}

void SkipSpaces(std::string_view s, size_t& i) {
  while (i < s.size() && s[i] == ' ') ++i;
}

// Parses "{index[,alignment][:pattern]}" with `open` at the '{'.
std::optional<Item> ParseItem(std::string_view s, size_t open) {
  Item item;
  size_t i = open + 1;
  long index = 0;
  if (!ReadNumber(s, i, index)) return std::nullopt;
  item.index = static_cast<size_t>(index);
  SkipSpaces(s, i);
  if (i < s.size() && s[i] == ',') {
    ++i;
    SkipSpaces(s, i);
    bool left = i < s.size() && s[i] == '-';
    if (left) ++i;
    if (!ReadNumber(s, i, item.width)) return std::nullopt;
    if (left) item.width = -item.width;
    SkipSpaces(s, i);
  }
  if (i < s.size() && s[i] == ':') {
    size_t close = s.find_first_of("{}", i + 1);
    if (close == std::string_view::npos || s[close] != '}') return std::nullopt;
    item.pattern = s.substr(i + 1, close - i - 1);
    i = close;
  }
  if (i >= s.size() || s[i] != '}') return std::nullopt;
  item.end = i + 1;
  return item;
}

template <class T>
const T* As(const std::any& a) {
  return std::any_cast<T>(&a);
}

std::optional<std::string> FormatSigned(long long v, std::string_view pattern) {
  return pattern.empty() ? std::to_string(v) : FormatNumberInteger(v, pattern);
}

std::optional<std::string> FormatUnsigned(unsigned long long v, std::string_view pattern) {
  if (pattern.empty()) return std::to_string(v);
  return ApplyPattern(FromInteger(v), false, pattern);
}

std::optional<std::string> FormatArg(const std::any& a, std::string_view pattern) {
  if (auto v = As<int>(a)) return FormatSigned(*v, pattern);
  if (auto v = As<long>(a)) return FormatSigned(*v, pattern);
  if (auto v = As<long long>(a)) return FormatSigned(*v, pattern);
  if (auto v = As<unsigned>(a)) return FormatUnsigned(*v, pattern);
  if (auto v = As<unsigned long>(a)) return FormatUnsigned(*v, pattern);
  if (auto v = As<unsigned long long>(a)) return FormatUnsigned(*v, pattern);
  if (auto v = As<double>(a)) return pattern.empty() ? FormatDefault(*v) : FormatNumber(*v, pattern);
  if (auto v = As<float>(a)) {
    return pattern.empty() ? FormatDefault(*v) : FormatNumberSingle(*v, pattern);
  }
  if (auto v = As<bool>(a)) return std::string(*v ? "True" : "False");
  if (auto v = As<std::string>(a)) return *v;
  if (auto v = As<std::string_view>(a)) return std::string(*v);
  if (auto v = As<const char*>(a)) return std::string(*v ? *v : "");
  if (auto v = As<char*>(a)) return std::string(*v ? *v : "");
  return std::nullopt;
}

void AppendAligned(std::string& out, const std::string& text, long width) {
  size_t w = static_cast<size_t>(width < 0 ? -width : width);
  size_t pad = text.size() < w ? w - text.size() : 0;
  if (width > 0) out.append(pad, ' ');
  out += text;
  if (width < 0) out.append(pad, ' ');
}

}  // namespace

void FormatNumberTo(NumberText& out, double value, std::string_view pattern) {
  if (auto text = NonFinite(value)) {
    out.append(std::string_view(*text));
    return;
  }
  if (pattern.empty()) {
    out.append(std::string_view(FormatDefault(value)));  // at most 24 characters: in place
    return;
  }
  // A whole number below 10^15 has at most 15 significant digits, so its
  // 15-digit form is exact: the integer's digits, without the C library's
  // decimal conversion (stored amounts are whole numbers, saved every few
  // seconds).
  constexpr double kExactWhole = 1e15;
  if (std::fabs(value) < kExactWhole && value == std::trunc(value))
    ApplyPattern(out, FromInteger(static_cast<uint64_t>(std::fabs(value))), std::signbit(value), pattern);
  else if (value == std::trunc(value))
    ApplyPattern(out, FromWhole(std::fabs(value), 15), std::signbit(value), pattern);
  else
    ApplyPattern(out, FromFloating(std::fabs(value), 15), std::signbit(value), pattern);
}

std::string FormatNumber(double value, std::string_view pattern) {
  NumberText out;
  FormatNumberTo(out, value, pattern);
  return fmt::to_string(out);
}

std::string FormatNumberSingle(float value, std::string_view pattern) {
  if (auto text = NonFinite(value)) return *text;
  if (pattern.empty()) return FormatDefault(value);
  return ApplyPattern(FromFloating(std::fabs(static_cast<double>(value)), 7), std::signbit(value),
                      pattern);
}

std::string FormatNumberInteger(long long value, std::string_view pattern) {
  if (pattern.empty()) return std::to_string(value);
  // Negate in unsigned arithmetic so the most negative value is safe.
  uint64_t magnitude = value < 0 ? 0 - static_cast<uint64_t>(value) : static_cast<uint64_t>(value);
  return ApplyPattern(FromInteger(magnitude), value < 0, pattern);
}

std::string FormatDefault(double value) { return GeneralText(value, 15); }

std::string FormatDefault(float value) { return GeneralText(static_cast<double>(value), 7); }

std::string FormatComposite(std::string_view format, const Objs& args) {
  std::string out;
  out.reserve(format.size());
  size_t i = 0;
  while (i < format.size()) {
    char c = format[i];
    bool doubled = i + 1 < format.size() && format[i + 1] == c;
    if ((c == '{' || c == '}') && doubled) {
      out.push_back(c);
      i += 2;
      continue;
    }
    std::optional<Item> item = c == '{' ? ParseItem(format, i) : std::nullopt;
    std::optional<std::string> text;
    if (item && item->index < args.size()) text = FormatArg(args[item->index], item->pattern);
    if (!text) {
      // Not an item we can fill: keep the text as written.
      size_t end = item ? item->end : i + 1;
      out.append(format.substr(i, end - i));
      i = end;
      continue;
    }
    AppendAligned(out, *text, item->width);
    i = item->end;
  }
  return out;
}

}  // namespace game
