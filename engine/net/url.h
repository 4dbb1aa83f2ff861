#pragma once
// Building request addresses from parts. Values that come from outside (a
// launch option, a player id) are percent-encoded so that they can never add
// a parameter or change the path of the request.
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace eng {

using QueryParams = std::vector<std::pair<std::string, std::string>>;

// Every byte except the unreserved A-Z a-z 0-9 - . _ ~ becomes %XX (upper
// case); a space is %20, never '+'.
std::string PercentEncode(std::string_view text);

// base + "/" + path + "?" + key=value&... with exactly one '/' between base
// and path (either may bring it) and no '/' added for an empty path. The base
// is used as given (a setting: scheme, host, port and maybe a folder); the
// path is raw text, encoded except for its '/' separators; keys and values
// are encoded whole. When the base already holds a query, the pairs follow
// with '&'.
std::string BuildUrl(std::string_view base, std::string_view path, const QueryParams& query = {});

}  // namespace eng
