#pragma once
// A JSON reader for hand-edited documents (the remote ad strategy and its
// kin). Beyond standard JSON it accepts strings and object keys in single
// quotes ('say "hi"' keeps its double quotes), \' as an escape in either
// kind of string, and a leading UTF-8 byte-order mark. Everything else is
// strict: no trailing commas, no bare keys, nothing after the document but
// white space. Of repeated keys in one object the last wins.
//
// The text may come from any server, so the reader never trusts it: nesting
// is limited (the reader recurses), every string is checked to be valid UTF-8
// (nlohmann::json's dump() throws on anything else), and an error names the
// line and column where reading stopped.
#include <cstddef>
#include <nlohmann/json.hpp>
#include <string>
#include <string_view>

namespace eng {

struct JsonReadOptions {
  // Arrays and objects nested deeper than this are refused.
  int maxDepth = 64;
};

struct JsonReadResult {
  bool ok = false;
  nlohmann::json value;    // null unless ok
  std::string error;       // "line 3, column 9: expected ':' after the key"; empty when ok
  size_t errorOffset = 0;  // byte offset where reading stopped
};

JsonReadResult ReadLenientJson(std::string_view text, const JsonReadOptions& options = {});

// Removes every '#' and the rest of its line, keeping the line break so that
// reader errors still point at the right line. It does not look at quotes: a
// '#' inside a string cuts that string too, which is how the strategy
// documents define their comments.
std::string StripHashComments(std::string_view text);

}  // namespace eng
