/*
 * Turns text into a double in stages. The trimmed text is first tried as a named value; otherwise
 * it is checked against the number syntax, rewritten without commas, and only then converted by
 * the C library. Both failures end in one helper that zeroes the result and logs. The one object
 * kept between calls is a locale handle.
 */
#include "core/util.h"

#include <locale.h>

#include <cerrno>
#include <cmath>
#include <cstdlib>
#include <limits>
#include <string>

#include "engine/core/log.h"

namespace game::Util {
namespace {

constexpr std::string_view kBadFormat = "Input string was not in a correct format.";
constexpr std::string_view kOverflow = "Value was either too large or too small for a Double.";

bool IsWhite(char c) { return c == ' ' || (c >= '\t' && c <= '\r'); }
bool IsDigit(char c) { return c >= '0' && c <= '9'; }

std::string_view Trim(std::string_view s) {
  while (!s.empty() && IsWhite(s.front())) s.remove_prefix(1);
  while (!s.empty() && IsWhite(s.back())) s.remove_suffix(1);
  return s;
}

bool EqualsNoCase(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (size_t i = 0; i < a.size(); ++i) {
    char x = a[i] >= 'A' && a[i] <= 'Z' ? static_cast<char>(a[i] - 'A' + 'a') : a[i];
    char y = b[i] >= 'A' && b[i] <= 'Z' ? static_cast<char>(b[i] - 'A' + 'a') : b[i];
    if (x != y) return false;
  }
  return true;
}

bool ParseSymbol(std::string_view s, double& out) {
  bool negative = !s.empty() && s.front() == '-';
  // The view is passed by value, so dropping the sign here leaves the caller's text whole for
  // CleanNumber when no name matches.
  if (!s.empty() && (s.front() == '-' || s.front() == '+')) s.remove_prefix(1);
  if (EqualsNoCase(s, "infinity")) {
    out = negative ? -std::numeric_limits<double>::infinity()
                   : std::numeric_limits<double>::infinity();
    return true;
  }
  if (EqualsNoCase(s, "nan")) {
    // The sign is ignored here: "-nan" stores the same value as "nan".
    out = std::numeric_limits<double>::quiet_NaN();
    return true;
  }
  return false;
}

// Checks the syntax and copies the number without group separators, in the
// form strtod reads. Empty result on bad syntax.
std::string CleanNumber(std::string_view s) {
  std::string clean;
  size_t i = 0;
  if (i < s.size() && (s[i] == '+' || s[i] == '-')) clean.push_back(s[i++]);
  bool digits = false;
  // A comma counts only after a digit, and group sizes are not checked: "1,234" and "12,34" both
  // become "1234", while ",5" stops here and is rejected.
  for (; i < s.size() && (IsDigit(s[i]) || (s[i] == ',' && digits)); ++i) {
    if (s[i] != ',') clean.push_back(s[i]);
    digits = true;
  }
  if (i < s.size() && s[i] == '.') {
    clean.push_back(s[i++]);
    for (; i < s.size() && IsDigit(s[i]); ++i) {
      clean.push_back(s[i]);
      digits = true;
    }
  }
  // One digit on either side of the point is enough, so "5." and ".5" pass but "." and "-" do not.
  if (!digits) return {};
  if (i < s.size() && (s[i] == 'e' || s[i] == 'E')) {
    size_t j = i + 1;
    if (j < s.size() && (s[j] == '+' || s[j] == '-')) ++j;
    // An exponent needs at least one digit, so "1e" and "1e+" fail as a whole instead of being
    // read as 1.
    if (j >= s.size() || !IsDigit(s[j])) return {};
    clean.append(s.substr(i, j - i));
    for (; j < s.size() && IsDigit(s[j]); ++j) clean.push_back(s[j]);
    i = j;
  }
  // Leftover characters make the whole text invalid. This also keeps out forms strtod itself would
  // take, such as "0x10".
  return i == s.size() ? clean : std::string{};
}

// strtod in the "C" locale, so a process locale with ',' decimals cannot
// change what a saved amount means.
double ReadInvariant(const std::string& clean, bool& overflow) {
  static locale_t c_locale = newlocale(LC_ALL_MASK, "C", locale_t{});
  // strtod sets errno on a range error but does not clear it on success, so an old ERANGE must be
  // wiped first.
  errno = 0;
  double v = strtod_l(clean.c_str(), nullptr, c_locale);
  // ERANGE can also report a number too close to zero. The infinity test separates the two:
  // "1e400" is an overflow, "1e-400" is accepted as a tiny or zero value.
  overflow = errno == ERANGE && std::isinf(v);
  return v;
}

// Returns false so that a caller can store 0, log and leave in one statement.
bool Fail(std::string_view str, std::string_view reason, double& value) {
  value = 0;
  eng::LogError(std::string(str) + " Error:" + std::string(reason));
  return false;
}

}  // namespace

bool TryDoubleParse(std::string_view str, double& value) {
  std::string_view s = Trim(str);
  if (ParseSymbol(s, value)) return true;
  std::string clean = CleanNumber(s);
  if (clean.empty()) return Fail(str, kBadFormat, value);
  bool overflow = false;
  double v = ReadInvariant(clean, overflow);
  if (overflow) return Fail(str, kOverflow, value);
  value = v;
  return true;
}

}  // namespace game::Util
