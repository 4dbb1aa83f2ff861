/*
 * Finds a sprite's size without decoding the image. SpriteSize resolves a logical path, reads the
 * start of the file and hands it to SpriteSizeFromData, which tries the fixed PNG header first and
 * then searches the text for an SVG root tag. Whatever comes out, including no size, is remembered
 * for the next call.
 */
#include "engine/ui/sprite_info.h"

#include <charconv>
#include <fstream>
#include <map>
#include <string>

#include "engine/content/content.h"
#include "engine/core/parse_number.h"

namespace eng {

namespace {

// The caller must make sure that four bytes exist from at onwards. The bytes 00 00 01 40 give 320.
uint32_t BigEndian32(std::string_view d, size_t at) {
  uint32_t v = 0;
  // Without the unsigned cast, a byte of 0x80 or more could be sign-extended and overwrite the
  // higher bits.
  for (size_t i = 0; i < 4; ++i) v = (v << 8) | static_cast<unsigned char>(d[at + i]);
  return v;
}

std::optional<glm::vec2> PngSize(std::string_view d) {
  static constexpr std::string_view kSignature("\x89PNG\r\n\x1a\n", 8);
  // The 24 bytes are the signature (8), the chunk length (4), the chunk type (4), then width and
  // height (4 each), so both reads below stay in range.
  if (d.size() < 24 || d.substr(0, 8) != kSignature || d.substr(12, 4) != "IHDR") return std::nullopt;
  const uint32_t w = BigEndian32(d, 16);
  const uint32_t h = BigEndian32(d, 20);
  if (w == 0 || h == 0) return std::nullopt;
  return glm::vec2(static_cast<float>(w), static_cast<float>(h));
}

// The value of attr="..." inside the tag.
std::optional<std::string_view> Attribute(std::string_view tag, std::string_view attr) {
  size_t at = 0;
  while ((at = tag.find(attr, at)) != std::string_view::npos) {
    // The name must follow white space, so a search for width does not stop at stroke-width.
    const bool starts = at > 0 && (tag[at - 1] == ' ' || tag[at - 1] == '\n' || tag[at - 1] == '\t' || tag[at - 1] == '\r');
    size_t p = at + attr.size();
    // Moved on before any of the checks, so that each continue resumes the search past this match.
    at = p;
    if (!starts) continue;
    while (p < tag.size() && tag[p] == ' ') ++p;
    if (p >= tag.size() || tag[p] != '=') continue;
    ++p;
    while (p < tag.size() && tag[p] == ' ') ++p;
    if (p >= tag.size() || (tag[p] != '"' && tag[p] != '\'')) continue;
    const char quote = tag[p];
    const size_t end = tag.find(quote, p + 1);
    if (end == std::string_view::npos) return std::nullopt;
    return tag.substr(p + 1, end - p - 1);
  }
  return std::nullopt;
}

// A leading number ("64", "64px", "12.5"); nothing for percentages.
std::optional<float> Length(std::string_view text) {
  while (!text.empty() && text.front() == ' ') text.remove_prefix(1);
  float v = 0;
  auto [ptr, ec] = eng::FromChars(text.data(), text.data() + text.size(), v);
  if (ec != std::errc() || v <= 0) return std::nullopt;
  std::string_view unit(ptr, static_cast<size_t>(text.data() + text.size() - ptr));
  // A percentage has no size of its own; returning nothing lets SvgSize fall back to the viewBox.
  if (!unit.empty() && unit.front() == '%') return std::nullopt;
  return v;
}

std::optional<glm::vec2> SvgSize(std::string_view d) {
  const size_t open = d.find("<svg");
  if (open == std::string_view::npos) return std::nullopt;
  const size_t close = d.find('>', open);
  if (close == std::string_view::npos) return std::nullopt;
  const std::string_view tag = d.substr(open, close - open);
  auto w = Attribute(tag, "width");
  auto h = Attribute(tag, "height");
  // Both lengths must be usable; a width without a height is not combined with the viewBox.
  if (w && h) {
    auto wl = Length(*w);
    auto hl = Length(*h);
    if (wl && hl) return glm::vec2(*wl, *hl);
  }
  if (auto box = Attribute(tag, "viewBox")) {
    float v[4];
    std::string_view rest = *box;
    for (float& x : v) {
      while (!rest.empty() && (rest.front() == ' ' || rest.front() == ',')) rest.remove_prefix(1);
      auto [ptr, ec] = eng::FromChars(rest.data(), rest.data() + rest.size(), x);
      if (ec != std::errc()) return std::nullopt;
      rest.remove_prefix(static_cast<size_t>(ptr - rest.data()));
    }
    // The last two of the four numbers are width and height: "0 0 48 24" gives 48 by 24.
    if (v[2] > 0 && v[3] > 0) return glm::vec2(v[2], v[3]);
  }
  return std::nullopt;
}

}  // namespace

std::optional<glm::vec2> SpriteSizeFromData(std::string_view data) {
  if (auto png = PngSize(data)) return png;
  return SvgSize(data);
}

std::optional<glm::vec2> SpriteSize(std::string_view logical) {
  static std::map<std::string, std::optional<glm::vec2>, std::less<>> cache;
  // The root is part of the key so that the same logical path under another content root gets its
  // own entry.
  const std::string key = GetContent().Root().string() + "|" + std::string(logical);
  if (auto it = cache.find(key); it != cache.end()) return it->second;
  std::optional<glm::vec2> size;
  if (auto file = GetContent().Resolve(logical, AssetKind::Sprite)) {
    std::ifstream in(*file, std::ios::binary);
    // An SVG root tag has to end within these 64 KiB to be found.
    std::string head(64 * 1024, '\0');
    in.read(head.data(), static_cast<std::streamsize>(head.size()));
    // A shorter file fills only part of the buffer, so it is cut to the bytes read; a file that
    // did not open leaves it empty.
    head.resize(static_cast<size_t>(in.gcount()));
    size = SpriteSizeFromData(head);
  }
  // Failures are stored too, so a file that turns up or changes later keeps its first answer while
  // the program runs.
  cache.emplace(key, size);
  return size;
}

}  // namespace eng
