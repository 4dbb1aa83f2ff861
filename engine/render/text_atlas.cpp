#include "engine/render/text_atlas.h"

#include <SDL.h>


namespace eng {

namespace {

constexpr int kPadding = 1;  // keeps neighbours out of the linear filter's reach

uint64_t Fnv(uint64_t h, const void* data, size_t n) {
  const auto* p = static_cast<const uint8_t*>(data);
  for (size_t i = 0; i < n; ++i) h = (h ^ p[i]) * 1099511628211ull;
  return h;
}

}  // namespace

uint64_t TextAtlas::Hash(const TextRunKey& key, std::string_view text) {
  const int32_t head[4] = {key.face, key.pixelSize, key.bold ? 1 : 0, key.outline};
  return Fnv(Fnv(14695981039346656037ull, head, sizeof head), text.data(), text.size());
}

void TextAtlas::BeginFrame() {
  ++frame_;
  if (!full_) return;
  Clear();
  ++flushes_;
}

void TextAtlas::Clear() {
  entries_.clear();
  for (AtlasPage& p : pages_) {
    p.shelves.clear();
    p.nextY = 0;
    // Stale pixels are harmless: every new run overwrites its own rectangle.
  }
  full_ = false;
}

void TextAtlas::DropIdle(uint64_t idleFrames) {
  std::erase_if(entries_, [&](const auto& kv) { return frame_ - kv.second.lastUsed > idleFrames; });
}

TextAtlasStats TextAtlas::Stats() const { return {entries_.size(), static_cast<int>(pages_.size()), rendered_, flushes_}; }

bool TextAtlas::PlaceOnPage(size_t page, int w, int h, AtlasRun& out) {
  AtlasPage& p = pages_[page];
  const int pw = w + kPadding, ph = h + kPadding;
  for (Shelf& s : p.shelves) {
    // A shelf much taller than the run would waste the page.
    if (s.height >= ph && s.height <= ph + ph / 2 + 4 && s.used + pw <= kPageSize) {
      out = {static_cast<int>(page), s.used, s.y, w, h, {}};
      s.used += pw;
      return true;
    }
  }
  if (p.nextY + ph > kPageSize || pw > kPageSize) return false;
  p.shelves.push_back({p.nextY, ph, pw});
  out = {static_cast<int>(page), 0, p.nextY, w, h, {}};
  p.nextY += ph;
  return true;
}

bool TextAtlas::Place(int w, int h, AtlasRun& out) {
  for (size_t i = 0; i < pages_.size(); ++i)
    if (PlaceOnPage(i, w, h, out)) return true;
  if (pages_.size() >= static_cast<size_t>(kMaxPages)) return false;
  AtlasPage page;
  page.texture = std::make_unique<GlTexture>();
  if (!page.texture->CreateCoverage(kPageSize, kPageSize)) return false;
  pages_.push_back(std::move(page));
  return PlaceOnPage(pages_.size() - 1, w, h, out);
}

const AtlasRun* TextAtlas::Get(FontLibrary& fonts, const TextRunKey& key, std::string_view text) {
  if (text.empty()) return nullptr;
  const uint64_t hash = Hash(key, text);
  auto it = entries_.find(hash);
  if (it != entries_.end() && it->second.key == key && it->second.text == text) {
    it->second.lastUsed = frame_;
    return it->second.run.page >= 0 ? &it->second.run : nullptr;
  }
  if (full_) return nullptr;
  TTF_Font* font = fonts.Font(key.face, key.pixelSize, key.bold, key.outline);
  if (!font) return nullptr;
  const std::string copy(text);
  SDL_Surface* surface = TTF_RenderUTF8_Blended(font, copy.c_str(), SDL_Color{255, 255, 255, 255});
  Entry entry{{}, key, copy, frame_};
  if (surface) {
    SDL_Surface* rgba = ConvertToRgba(surface);
    SDL_FreeSurface(surface);
    if (rgba && !Place(rgba->w, rgba->h, entry.run)) {
      full_ = true;
      SDL_FreeSurface(rgba);
      return nullptr;
    }
    if (rgba) {
      // The run is white: its alpha is all there is to keep.
      const size_t row = static_cast<size_t>(rgba->w);
      upload_.resize(row * static_cast<size_t>(rgba->h));
      for (int y = 0; y < rgba->h; ++y) {
        const uint8_t* in = static_cast<const uint8_t*>(rgba->pixels) + y * rgba->pitch;
        uint8_t* out = &upload_[row * static_cast<size_t>(y)];
        for (size_t x = 0; x < row; ++x) out[x] = in[x * 4 + 3];
      }
      AtlasRun& r = entry.run;
      pages_[static_cast<size_t>(r.page)].texture->UpdateCoverage(r.x, r.y, r.w, r.h, upload_.data(),
                                                                  static_cast<int>(row));
      const float s = 1.0f / static_cast<float>(kPageSize);
      r.uv = {static_cast<float>(r.x) * s, static_cast<float>(r.y) * s, static_cast<float>(r.x + r.w) * s,
              static_cast<float>(r.y + r.h) * s};
      SDL_FreeSurface(rgba);
      ++rendered_;
    }
  }
  // An unrenderable run is remembered too (page -1), so it is not retried every frame.
  auto [slot, inserted] = entries_.insert_or_assign(hash, std::move(entry));
  (void)inserted;
  return slot->second.run.page >= 0 ? &slot->second.run : nullptr;
}

}  // namespace eng
