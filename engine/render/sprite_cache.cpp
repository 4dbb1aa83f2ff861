/*
 * Loads sprite files by logical name and hands out GL textures of them at the sizes asked for. The
 * first Info or Get reads the file into an entry that keeps the raw bytes; Get then rasterises
 * from those bytes and keeps each result. SVGs get one raster per size bucket, other images a
 * single one. EndFrame advances the clock that ages rasters, so it belongs once at the end of each
 * frame, after the textures were drawn.
 */
#include "engine/render/sprite_cache.h"

#include <SDL.h>
#include <SDL_image.h>
#include <fmt/format.h>

#include <algorithm>
#include <charconv>
#include <cmath>
#include <fstream>
#include <sstream>

#include "engine/content/content.h"
#include "engine/core/log.h"
#include "engine/ui/sprite_info.h"
#include "engine/core/parse_number.h"

namespace eng {

namespace {

std::string ReadFile(const std::filesystem::path& file, bool& ok) {
  std::ifstream in(file, std::ios::binary);
  std::ostringstream s;
  s << in.rdbuf();
  // Tests the input stream only. A file that cannot be opened gives false, while an empty one
  // counts as read and is left to the size check.
  ok = static_cast<bool>(in) || in.eof();
  return s.str();
}

int RoundUpTo(int v, int step) { return (v + step - 1) / step * step; }

}  // namespace

// Rounds each side up on a grid that coarsens with size, so a sprite that grows smoothly reuses
// rasters: 70 becomes 72, 300 becomes 320, 1100 becomes 1152. Sides stay between 4 and 4096.
glm::ivec2 SpriteCache::Bucket(glm::ivec2 pixels) {
  auto side = [](int v) {
    v = std::max(v, 1);
    if (v <= 64) return RoundUpTo(v, 4);
    if (v <= 256) return RoundUpTo(v, 8);
    if (v <= 1024) return RoundUpTo(v, 32);
    return std::min(RoundUpTo(v, 64), 4096);
  };
  return {side(pixels.x), side(pixels.y)};
}

// Looks only inside the opening svg tag. One number sets all four borders and four set them one by
// one; any other count, a negative or a malformed number gives nullopt, and the caller keeps its
// default.
std::optional<glm::vec4> SpriteCache::SliceAttribute(std::string_view svg) {
  const size_t open = svg.find("<svg");
  if (open == std::string_view::npos) return std::nullopt;
  const size_t close = svg.find('>', open);
  const std::string_view tag = svg.substr(open, close == std::string_view::npos ? svg.size() - open : close - open);
  const size_t at = tag.find("data-slice=");
  // The attribute name with its equals sign is 11 characters, so the quote sits at offset 11 and
  // the value starts at 12.
  if (at == std::string_view::npos || at + 12 > tag.size()) return std::nullopt;
  const char quote = tag[at + 11];
  if (quote != '"' && quote != '\'') return std::nullopt;
  const size_t end = tag.find(quote, at + 12);
  if (end == std::string_view::npos) return std::nullopt;
  std::string_view rest = tag.substr(at + 12, end - at - 12);
  std::vector<float> v;
  while (!rest.empty()) {
    while (!rest.empty() && (rest.front() == ' ' || rest.front() == ',')) rest.remove_prefix(1);
    if (rest.empty()) break;
    float x = 0;
    auto [ptr, ec] = eng::FromChars(rest.data(), rest.data() + rest.size(), x);
    if (ec != std::errc() || x < 0) return std::nullopt;
    v.push_back(x);
    rest.remove_prefix(static_cast<size_t>(ptr - rest.data()));
  }
  if (v.size() == 1) return glm::vec4(v[0]);
  if (v.size() == 4) return glm::vec4(v[0], v[1], v[2], v[3]);
  return std::nullopt;
}

SpriteCache::Entry& SpriteCache::Lookup(std::string_view logical) {
  if (auto it = entries_.find(logical); it != entries_.end()) return it->second;
  // The entry is stored before loading and stays even if that fails, so a missing sprite is
  // searched for and logged once, not every frame.
  Entry& e = entries_.emplace(std::string(logical), Entry{}).first->second;
  LoadEntry(logical, e);
  return e;
}

void SpriteCache::LoadEntry(std::string_view logical, Entry& e) {
  auto file = GetContent().Resolve(logical, AssetKind::Sprite);
  if (!file) {
    LogWarning(fmt::format("Sprite not found: {}", logical));
    return;
  }
  bool ok = false;
  std::string data = ReadFile(*file, ok);
  auto size = ok ? SpriteSizeFromData(data) : std::nullopt;
  if (!size) {
    LogWarning(fmt::format("Sprite unreadable: {} ({})", logical, file->string()));
    return;
  }
  e.svg = file->extension() == ".svg";
  e.info.nativeSize = *size;
  // The default border is a third of the shorter side, rounded down: 64 by 100 gives 21. An SVG's
  // own slice attribute replaces it.
  const float third = std::floor(std::min(size->x, size->y) / 3.0f);
  e.info.border = glm::vec4(third);
  if (e.svg)
    if (auto slice = SliceAttribute(data)) e.info.border = *slice;
  e.data = std::move(data);
  // Set last, so each early return above leaves the entry marked as not found.
  e.found = true;
}

std::unique_ptr<GlTexture> SpriteCache::Rasterise(const Entry& e, glm::ivec2 size) {
  // The stream reads e.data in place without copying, so the bytes must stay put until it is
  // closed. Neither loader call closes it, hence the explicit close.
  SDL_RWops* rw = SDL_RWFromConstMem(e.data.data(), static_cast<int>(e.data.size()));
  SDL_Surface* surface = e.svg ? IMG_LoadSizedSVG_RW(rw, size.x, size.y) : IMG_Load_RW(rw, 0);
  SDL_RWclose(rw);
  if (!surface) return nullptr;
  auto texture = std::make_unique<GlTexture>();
  const bool ok = texture->CreateFromSurface(surface);
  SDL_FreeSurface(surface);
  if (!ok) return nullptr;
  ++rasterised_;
  return texture;
}

const SpriteInfo* SpriteCache::Info(std::string_view logical) {
  Entry& e = Lookup(logical);
  return e.found ? &e.info : nullptr;
}

const GlTexture* SpriteCache::Get(std::string_view logical, glm::ivec2 pixels) {
  Entry& e = Lookup(logical);
  if (!e.found) return nullptr;
  // Other images keep 0 by 0 as their key, so every requested size shares one texture.
  glm::ivec2 want{0, 0};
  if (e.svg) {
    // Rasterised to cover the wanted size on both axes (the loader keeps the
    // sprite's proportions; the GPU stretches the other axis).
    const glm::vec2 native = glm::max(e.info.nativeSize, glm::vec2(1));
    glm::vec2 target = pixels.x > 0 && pixels.y > 0 ? glm::vec2(pixels) : native;
    // The larger ratio covers both axes. A 100 by 50 sprite asked for at 200 by 200 gets scale 4,
    // so 400 by 200, bucketed to 416 by 200.
    const float scale = std::max(target.x / native.x, target.y / native.y);
    want = Bucket(glm::ivec2(glm::ceil(native * scale)));
  }
  for (Raster& r : e.rasters) {
    if (r.size == want) {
      r.lastUsed = frame_;
      return r.texture.get();
    }
  }
  auto texture = Rasterise(e, want);
  if (!texture) {
    LogWarning(fmt::format("Sprite unreadable: {}: {}", logical, IMG_GetError()));
    // Later calls then return null at once, without another decode or warning.
    e.found = false;
    e.rasters.clear();
    return nullptr;
  }
  e.rasters.push_back({want, std::move(texture), frame_});
  return e.rasters.back().texture.get();
}

void SpriteCache::EndFrame() {
  ++frame_;
  if (frame_ % 120 != 0) return;
  for (auto& [name, e] : entries_) {
    // Only textures go; the entry and its bytes stay, so a later Get rasterises again without
    // reading the file.
    std::erase_if(e.rasters, [this](const Raster& r) { return frame_ - r.lastUsed > kIdleFrames; });
  }
}

// Also forgets failed lookups, so the next request tries the file again.
void SpriteCache::Clear() { entries_.clear(); }

SpriteCacheStats SpriteCache::Stats() const {
  SpriteCacheStats s;
  s.sprites = entries_.size();
  // A running total of successful rasterisations, unlike textures and bytes, which count what is
  // held now at 4 bytes per pixel.
  s.rasterised = rasterised_;
  for (const auto& [name, e] : entries_) {
    s.textures += e.rasters.size();
    for (const Raster& r : e.rasters)
      s.bytes += static_cast<size_t>(r.texture->Width()) * static_cast<size_t>(r.texture->Height()) * 4;
  }
  return s;
}

}  // namespace eng
