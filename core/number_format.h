#pragma once
// The game's one number formatter. Every amount, percentage and placeholder
// text goes through here so that all screens agree on rounding and layout.
//
// Always culture-independent: '.' as decimal point, ',' as group separator,
// '-' as minus sign.
//
// Rounding follows the .NET-style runtime the numbers were tuned on: a double
// is first reduced to its 15-significant-digit decimal form (a float to 7),
// and that decimal text is then rounded half away from zero to the pattern's
// decimals. So 1.005 with "0.00" gives "1.01" although the binary value is a
// little below 1.005, 0.045 gives "0.05" and 12.5 with "0" gives "13".
//
// Decisions where runtimes disagree:
// - A value that rounds to zero shows no minus sign: -0.4 with "0" gives "0",
//   -0.0 gives "0" in every form. A "-0" on a price or a timer only confuses.
// - Values that are not finite show as "Infinity", "-Infinity" and "NaN",
//   whatever the pattern, with no '%' or other pattern text around them.
#include <fmt/format.h>

#include <any>
#include <string>
#include <string_view>
#include <vector>

#include "core/objs.h"

namespace game {

// Custom numeric pattern: optional literal text, then digit placeholders —
// '#' (digit if needed) and '0' (digit always) for the integer part, a ','
// between them for groups of three (',' right before the '.' or at the end of
// the placeholders divides by 1000 instead), optional '.' with '0'/'#'
// decimals — then optional literal text. A '%' anywhere multiplies by 100 and
// shows as '%'. Examples: "#0", "#0.0", "#0.00", "0", "0.00", "0.0%", "0%".
// An empty pattern gives the default form. Sections (';') and quoted
// literals are not used by the game and are copied as literal text.
std::string FormatNumber(double value, std::string_view pattern);
// The same appended to a buffer that keeps up to a whole double's digits in
// place (a saved amount of 10^300 is 301 of them), for texts that are
// written and dropped every few seconds.
using NumberText = fmt::basic_memory_buffer<char, 352>;
void FormatNumberTo(NumberText& out, double value, std::string_view pattern);
// The same for a 32-bit float, which is reduced to 7 significant digits.
std::string FormatNumberSingle(float value, std::string_view pattern);
// The same for an integer: its digits are exact, no 15-digit reduction.
std::string FormatNumberInteger(long long value, std::string_view pattern);

// Default text of a double: its 15-significant-digit form without trailing
// zeros (3.0 / 7 gives "0.428571428571429", 0.1 gives "0.1"); exponent form
// "1E+15" / "1E-05" (at least two exponent digits) when the decimal exponent
// is 15 or more, or below -4.
std::string FormatDefault(double value);
// Default text of a float: the same with at most 7 significant digits
// (1.2f * 3 gives "3.6"); exponent form from 1E+07 up.
std::string FormatDefault(float value);

// Composite formatting: "{index[,alignment][:pattern]}" items are replaced by
// the argument formatted with the pattern (or its default text), padded to
// the alignment's width (right-aligned when positive, left when negative).
// "{{" and "}}" stand for single braces. Arguments may be int32, int64,
// uint32, uint64, float, double, bool ("True"/"False"), std::string,
// std::string_view or const char*. An item whose index has no argument, an
// argument of another type, or an item that is not well formed is left in
// the text as it stands, so a bad language text never crashes the game.
std::string FormatComposite(std::string_view format, const Objs& args);

}  // namespace game
