#pragma once
// Small shared helpers of the game. Text parsing lives here; the UI helpers
// (binding texts to language keys, sprites) join this namespace from ui/.
#include <string_view>

namespace game::Util {

// Parses decimal number text the way saved amounts are written: optional
// white space around it, an optional leading '+' or '-', digits with ','
// group separators allowed in the integer part, an optional '.' and
// fraction, an optional exponent ("1.5e3", "2E-05"); "Infinity",
// "-Infinity" and "NaN" (any letter case) are accepted too. Always the
// invariant form, whatever the process locale.
// On failure stores 0, logs "<str> Error:<reason>" and returns false; the
// reason is "Input string was not in a correct format." for bad syntax and
// "Value was either too large or too small for a Double." when the number is
// beyond the range of a double (never turned into an infinite amount).
bool TryDoubleParse(std::string_view str, double& value);

}  // namespace game::Util
