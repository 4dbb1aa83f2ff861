#pragma once
// Text helpers shared by the table parser and the cell readers: white-space
// trimming (the same set of characters a .tsv exported from a spreadsheet may
// carry, including no-break and ideographic spaces), and the number syntax
// that table cells use.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace game {

// Removes white space at both ends: ASCII tab, line feed, vertical tab, form
// feed, carriage return and space, and the Unicode spaces U+0085, U+00A0,
// U+1680, U+2000..U+200A, U+2028, U+2029, U+202F, U+205F and U+3000 (UTF-8).
std::string_view TrimWhite(std::string_view text);

// Optional sign and decimal digits, surrounding white space allowed; nullopt
// for anything else and for values outside the 32-bit range.
std::optional<int32_t> ParseCellInt(std::string_view text);

// Optional sign, digits with an optional decimal point and fraction, and an
// optional exponent ("1.5", "-.25", "3e2"); surrounding white space allowed.
// No infinities, NaN or thousands separators; nullopt when the value does not
// fit a finite float.
std::optional<float> ParseCellFloat(std::string_view text);

// ASCII letters compared without case; every other byte must match exactly.
bool EqualsIgnoreCase(std::string_view a, std::string_view b);

// Whether the text is well-formed UTF-8 (no overlongs, surrogates or values
// above U+10FFFF).
bool IsValidUtf8(std::string_view text);

// A cell as a message quotes it: whole when it is short, else its first
// kQuotedCellBytes bytes (never half a UTF-8 character) followed by
// "…(N bytes)", so one bad cell cannot make a message of megabytes.
inline constexpr size_t kQuotedCellBytes = 80;
std::string QuotedCell(std::string_view cell);

}  // namespace game
