#pragma once
// Sprites by logical path ("Atlas/UI/coin_02"), found through the content
// loader, as textures. An SVG (simple shapes and paths: SDL2_image's
// nanosvg does no text or filters) is rasterised at the size it is drawn,
// rounded up to a few pixels so that small size changes reuse one texture;
// a PNG is loaded once at its own size. A missing or unreadable sprite is
// drawn as nothing and logged once.
//
// A sprite may say how it stretches when drawn sliced: the root element's
// attribute data-slice="left bottom right top" (pixels of its own size, or
// one number for all four). Without it the corners take a third of the
// smaller side.
#include <cstdint>
#include <glm/vec2.hpp>
#include <glm/vec4.hpp>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "engine/render/gl_texture.h"

namespace eng {

struct SpriteInfo {
  glm::vec2 nativeSize{0.0f};
  glm::vec4 border{0.0f};  // left, bottom, right, top, in native pixels
};

struct SpriteCacheStats {
  size_t sprites = 0;
  size_t textures = 0;
  size_t bytes = 0;
  uint64_t rasterised = 0;
};

class SpriteCache {
 public:
  // Textures not drawn for this many frames are freed at EndFrame.
  static constexpr uint64_t kIdleFrames = 600;

  // Native size and slice border; null when the sprite is missing.
  const SpriteInfo* Info(std::string_view logical);
  // The sprite at (about) this many pixels; {0, 0}: its own size. Null
  // when missing.
  const GlTexture* Get(std::string_view logical, glm::ivec2 pixels);
  void EndFrame();
  // Forgets every sprite (a new content root).
  void Clear();
  SpriteCacheStats Stats() const;

  // The size an SVG is rasterised at for a wanted size: each side rounded
  // up to a step that grows with the size.
  static glm::ivec2 Bucket(glm::ivec2 pixels);
  // Parses data-slice from an SVG's root element; nullopt when absent or malformed.
  static std::optional<glm::vec4> SliceAttribute(std::string_view svg);

 private:
  struct Raster {
    glm::ivec2 size;
    std::unique_ptr<GlTexture> texture;
    uint64_t lastUsed;
  };
  struct Entry {
    bool found = false;
    bool svg = false;
    std::string data;  // the SVG text, kept for rasterising at new sizes
    SpriteInfo info;
    std::vector<Raster> rasters;
  };
  struct Hash {
    using is_transparent = void;
    size_t operator()(std::string_view s) const { return std::hash<std::string_view>()(s); }
  };
  Entry& Lookup(std::string_view logical);
  void LoadEntry(std::string_view logical, Entry& e);
  std::unique_ptr<GlTexture> Rasterise(const Entry& e, glm::ivec2 size);

  std::unordered_map<std::string, Entry, Hash, std::equal_to<>> entries_;
  uint64_t frame_ = 0;
  uint64_t rasterised_ = 0;
};

}  // namespace eng
