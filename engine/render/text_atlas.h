#pragma once
// Rendered text runs kept in a few atlas textures. A run (one face, size,
// weight and outline width, one stretch of text) is shaped and rasterised
// by SDL_ttf once, in white, and tinted when drawn, so colours cost nothing
// and a steady frame only looks runs up. A page keeps only coverage (one
// byte a pixel, GlTexture::CreateCoverage).
//
// When the pages are full the run that does not fit is skipped for the
// frame, and the next frame starts from empty pages (drawing the same frame
// twice never shows a half-overwritten page). A run not drawn for a while
// is forgotten by DropIdle (its rectangle comes back at the next emptying);
// the entries of forgotten runs are kept for new ones (up to a couple of
// thousand), so a text that changes as the game plays costs no allocation once
// the atlas has seen as many runs at a time.
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "engine/render/font_library.h"
#include "engine/render/gl_texture.h"
#include "engine/render/ui_batcher.h"

namespace eng {

struct TextRunKey {
  int face = 0;
  int pixelSize = 0;
  bool bold = false;
  int outline = 0;
  bool operator==(const TextRunKey&) const = default;
};

struct AtlasRun {
  int page = -1;
  // Pixels in the page, rows from the top.
  int x = 0, y = 0, w = 0, h = 0;
  UvRect uv;
};

struct TextAtlasStats {
  size_t runs = 0;
  int pages = 0;
  uint64_t rendered = 0;  // runs rasterised since start
  uint64_t flushes = 0;
};

class TextAtlas {
 public:
  static constexpr int kPageSize = 1024;
  static constexpr int kMaxPages = 4;

  // Called once per frame before any Get: empties the pages if the last
  // frame filled them.
  void BeginFrame();
  // The run's place, rendering it on first use; null for an empty or
  // unrenderable run, or when the pages are full this frame.
  const AtlasRun* Get(FontLibrary& fonts, const TextRunKey& key, std::string_view text);
  const GlTexture& Page(int page) const { return *pages_[static_cast<size_t>(page)].texture; }
  TextAtlasStats Stats() const;
  void Clear();
  // Forgets the runs not asked for (Get) in more than idleFrames frames.
  void DropIdle(uint64_t idleFrames);
  // Calls f(key, frames since it was last asked for) for every run kept.
  template <class F>
  void ForEachKey(F&& f) const {
    for (const auto& [hash, entry] : entries_) f(entry.key, frame_ - entry.lastUsed);
  }

 private:
  struct Entry {
    AtlasRun run;
    TextRunKey key;
    std::string text;
    uint64_t lastUsed = 0;
  };
  struct Shelf {
    int y, height, used;
  };
  struct AtlasPage {
    std::unique_ptr<GlTexture> texture;
    std::vector<Shelf> shelves;
    int nextY = 0;
  };
  using EntryMap = std::unordered_map<uint64_t, Entry>;
  // An entry for a new run: a forgotten one, or a new one when none is kept.
  EntryMap::node_type SpareEntry();
  void Forget(EntryMap::iterator it);
  static uint64_t Hash(const TextRunKey& key, std::string_view text);
  bool Place(int w, int h, AtlasRun& out);
  bool PlaceOnPage(size_t page, int w, int h, AtlasRun& out);

  EntryMap entries_;
  std::vector<EntryMap::node_type> spare_;  // forgotten entries, their text's room kept
  std::vector<AtlasPage> pages_;
  std::vector<uint8_t> upload_;
  bool full_ = false;
  uint64_t frame_ = 0;
  uint64_t rendered_ = 0;
  uint64_t flushes_ = 0;
};

}  // namespace eng
