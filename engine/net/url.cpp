/*
 * Assembles addresses by appending to one string, with a single encoder behind both public
 * functions. Its flag lets '/' through for paths and escapes it everywhere else.
 */
#include "engine/net/url.h"

namespace eng {
namespace {

bool IsUnreserved(char c) {
  return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '-' || c == '.' ||
         c == '_' || c == '~';
}

void AppendEncoded(std::string& out, std::string_view text, bool keepSlash) {
  static constexpr char kHex[] = "0123456789ABCDEF";
  for (char c : text) {
    if (IsUnreserved(c) || (keepSlash && c == '/')) {
      out += c;
    } else {
      // Where char is signed, a byte such as 0xE9 would be negative and index outside kHex;
      // unsigned, it gives %E9.
      auto u = static_cast<unsigned char>(c);
      out += '%';
      out += kHex[u >> 4];
      out += kHex[u & 0x0F];
    }
  }
}

}  // namespace

std::string PercentEncode(std::string_view text) {
  std::string out;
  out.reserve(text.size());
  AppendEncoded(out, text, false);
  return out;
}

std::string BuildUrl(std::string_view base, std::string_view path, const QueryParams& query) {
  std::string url(base);
  if (!path.empty()) {
    bool baseSlash = url.ends_with('/');
    bool pathSlash = path.starts_with('/');
    if (baseSlash && pathSlash) path.remove_prefix(1);
    if (!baseSlash && !pathSlash) url += '/';
    AppendEncoded(url, path, true);
  }
  // A '?' in the path is already %3F by now, so one found here came from the base.
  char separator = url.find('?') == std::string::npos ? '?' : '&';
  for (const auto& [key, value] : query) {
    url += separator;
    AppendEncoded(url, key, false);
    url += '=';
    AppendEncoded(url, value, false);
    separator = '&';
  }
  return url;
}

}  // namespace eng
