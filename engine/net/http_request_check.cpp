#include "engine/net/http_request_check.h"

#include <fmt/format.h>

#include <algorithm>
#include <string_view>

namespace eng {
namespace {

bool IsTokenChar(char c) {
  auto u = static_cast<unsigned char>(c);
  return u > 0x20 && u < 0x7F && std::string_view("()<>@,;:\\\"/[]?={}").find(c) == std::string_view::npos;
}

}  // namespace

// Checked here because a backend would send a line break in a header as it is.
std::string CheckHttpRequest(const HttpRequest& request) {
  if (request.url.empty()) return "bad address: empty";
  for (const auto& [name, value] : request.headers) {
    if (name.empty() || !std::all_of(name.begin(), name.end(), IsTokenChar))
      return fmt::format("bad header name '{}'", name);
    if (value.find_first_of(std::string_view("\r\n\0", 3)) != std::string::npos)
      return fmt::format("bad header value for '{}': line break or NUL", name);
  }
  return {};
}

}  // namespace eng
