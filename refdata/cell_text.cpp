/*
 * Cleans, checks and converts the text of table cells. The two number parsers trim first, then
 * check the syntax themselves, and only then call a from_chars style conversion, so partly numeric
 * text is refused instead of being read up to the first bad character. The remaining functions
 * compare, validate or shorten text byte by byte, without using the locale.
 */
#include "refdata/cell_text.h"

#include <array>
#include <charconv>
#include <cmath>

#include <fmt/format.h>

#include "engine/core/parse_number.h"

namespace game {

namespace {

bool IsAsciiWhite(unsigned char c) { return c == ' ' || (c >= '\t' && c <= '\r'); }

// UTF-8 encodings of the non-ASCII white-space characters.
constexpr std::array<std::string_view, 17> kWideWhite = {
    "\xC2\x85",     "\xC2\xA0",     "\xE1\x9A\x80", "\xE2\x80\x80", "\xE2\x80\x81", "\xE2\x80\x82",
    "\xE2\x80\x83", "\xE2\x80\x84", "\xE2\x80\x85", "\xE2\x80\x86", "\xE2\x80\x87", "\xE2\x80\x88",
    "\xE2\x80\x89", "\xE2\x80\x8A", "\xE2\x80\xA8", "\xE2\x80\xA9", "\xE2\x80\xAF"};
constexpr std::array<std::string_view, 2> kWideWhiteMore = {"\xE2\x81\x9F", "\xE3\x80\x80"};

// Every wide space starts with a byte above 0x7F, so plain text never pays
// for the list.
size_t WideWhitePrefix(std::string_view text) {
  // front() needs a non-empty text, which the loop in TrimWhite ensures.
  if (static_cast<unsigned char>(text.front()) < 0x80) return 0;
  for (auto w : kWideWhite)
    if (text.starts_with(w)) return w.size();
  for (auto w : kWideWhiteMore)
    if (text.starts_with(w)) return w.size();
  return 0;
}

size_t WideWhiteSuffix(std::string_view text) {
  // Each listed encoding also ends in a byte above 0x7F, so the same shortcut works from the back.
  if (static_cast<unsigned char>(text.back()) < 0x80) return 0;
  for (auto w : kWideWhite)
    if (text.ends_with(w)) return w.size();
  for (auto w : kWideWhiteMore)
    if (text.ends_with(w)) return w.size();
  return 0;
}

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

// Length of a run of decimal digits starting at pos.
size_t DigitRun(std::string_view s, size_t pos) {
  size_t n = 0;
  while (pos + n < s.size() && IsDigit(s[pos + n])) ++n;
  return n;
}

// Checks the decimal-number syntax before from_chars sees it, so that
// "inf", "nan" and hexadecimal floats are refused.
bool IsDecimalSyntax(std::string_view s) {
  size_t i = 0;
  if (i < s.size() && (s[i] == '+' || s[i] == '-')) ++i;
  size_t whole = DigitRun(s, i);
  i += whole;
  size_t fraction = 0;
  if (i < s.size() && s[i] == '.') {
    ++i;
    fraction = DigitRun(s, i);
    i += fraction;
  }
  // One digit on either side of the point is enough: "5." and ".5" pass, while "." and "-" fail.
  if (whole + fraction == 0) return false;
  if (i < s.size() && (s[i] == 'e' || s[i] == 'E')) {
    ++i;
    if (i < s.size() && (s[i] == '+' || s[i] == '-')) ++i;
    size_t exponent = DigitRun(s, i);
    // An exponent mark needs digits after it, so "3e" and "3e+" are refused.
    if (exponent == 0) return false;
    i += exponent;
  }
  return i == s.size();
}

}  // namespace

std::string_view TrimWhite(std::string_view text) {
  // One character goes per pass, so ASCII and wide spaces may be mixed in any order.
  while (!text.empty()) {
    if (IsAsciiWhite(static_cast<unsigned char>(text.front()))) {
      text.remove_prefix(1);
    } else if (size_t n = WideWhitePrefix(text)) {
      text.remove_prefix(n);
    } else {
      break;
    }
  }
  while (!text.empty()) {
    if (IsAsciiWhite(static_cast<unsigned char>(text.back()))) {
      text.remove_suffix(1);
    } else if (size_t n = WideWhiteSuffix(text)) {
      text.remove_suffix(n);
    } else {
      break;
    }
  }
  return text;
}

std::optional<int32_t> ParseCellInt(std::string_view text) {
  text = TrimWhite(text);
  if (!text.empty() && text.front() == '+') {
    text.remove_prefix(1);
    // from_chars takes a minus but no plus, hence the plus is removed by hand. Without this test
    // "+-5" would then be read as -5.
    if (!text.empty() && text.front() == '-') return std::nullopt;
  }
  if (text.empty()) return std::nullopt;
  size_t digitsFrom = text.front() == '-' ? 1 : 0;
  // For "-12" the digits start at 1 and the run of 2 equals 3 - 1. The second condition refuses a
  // lone "-", whose run of 0 would also match.
  if (DigitRun(text, digitsFrom) != text.size() - digitsFrom || text.size() == digitsFrom) return std::nullopt;
  int32_t value = 0;
  auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
  // Too many digits show up here: "2147483648" passes the syntax check but is out of range for
  // int32_t.
  if (ec != std::errc{} || end != text.data() + text.size()) return std::nullopt;
  return value;
}

std::optional<float> ParseCellFloat(std::string_view text) {
  text = TrimWhite(text);
  if (!IsDecimalSyntax(text)) return std::nullopt;
  // The syntax check has found a digit, so the text is not empty, and it allows one sign, so no
  // minus can follow this plus.
  if (text.front() == '+') text.remove_prefix(1);
  float value = 0;
  auto [end, ec] = eng::FromChars(text.data(), text.data() + text.size(), value);
  // Out of range (beyond the float range, or so small it would lose all
  // precision) counts as not a number, which the readers turn into 0.
  if (ec != std::errc{} || end != text.data() + text.size() || !std::isfinite(value)) return std::nullopt;
  return value;
}

bool EqualsIgnoreCase(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (size_t i = 0; i < a.size(); ++i) {
    unsigned char x = static_cast<unsigned char>(a[i]);
    unsigned char y = static_cast<unsigned char>(b[i]);
    if (x >= 'A' && x <= 'Z') x = static_cast<unsigned char>(x - 'A' + 'a');
    if (y >= 'A' && y <= 'Z') y = static_cast<unsigned char>(y - 'A' + 'a');
    if (x != y) return false;
  }
  return true;
}

bool IsValidUtf8(std::string_view text) {
  size_t i = 0;
  while (i < text.size()) {
    unsigned char c = static_cast<unsigned char>(text[i]);
    // The leading bits give the length; 0 marks a byte that cannot start a character, such as a
    // stray continuation byte.
    size_t len = c < 0x80 ? 1 : (c >> 5) == 0x6 ? 2 : (c >> 4) == 0xE ? 3 : (c >> 3) == 0x1E ? 4 : 0;
    if (len == 0 || i + len > text.size()) return false;
    uint32_t cp = len == 1 ? c : len == 2 ? (c & 0x1Fu) : len == 3 ? (c & 0x0Fu) : (c & 0x07u);
    for (size_t k = 1; k < len; ++k) {
      unsigned char cc = static_cast<unsigned char>(text[i + k]);
      if ((cc >> 6) != 0x2) return false;
      cp = (cp << 6) | (cc & 0x3Fu);
    }
    static constexpr uint32_t kMinForLength[5] = {0, 0, 0x80, 0x800, 0x10000};
    // The bytes C0 AF decode to 0x2F, below the 0x80 minimum for two bytes, so that longer
    // spelling of "/" is refused.
    if (cp < kMinForLength[len] || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) return false;
    i += len;
  }
  return true;
}

std::string QuotedCell(std::string_view cell) {
  if (cell.size() <= kQuotedCellBytes) return std::string(cell);
  // cell[cut] exists because the cell is longer than the limit. If a three-byte character fills
  // bytes 79 to 81, cut moves from 80 to 79 and the whole character is left out.
  size_t cut = kQuotedCellBytes;
  // Back up over continuation bytes to the start of the character that would be cut.
  while (cut > 0 && (static_cast<unsigned char>(cell[cut]) & 0xC0) == 0x80) --cut;
  return fmt::format("{0}…({1} bytes)", cell.substr(0, cut), cell.size());
}

}  // namespace game
