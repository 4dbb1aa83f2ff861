#include "engine/render/text_atlas.h"

#include <SDL.h>

#include <iterator>


namespace eng {

namespace {

constexpr int kPadding = 1;  // keeps neighbours out of the linear filter's reach
// Forgotten entries kept for new runs: more than the pages hold of the
// game's runs, the list's room taken once (32 KB).
constexpr size_t kMaxSpare = 2048;
// Room for a run's text in a new entry, so most runs that later take the
// entry over fit in it (a line of UI text, CJK included).
constexpr size_t kRunTextRoom = 64;
// Shelves a page makes room for at once (runs are 8 pixels high or more).
constexpr size_t kShelvesPerPage = TextAtlas::kPageSize / 8;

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

TextAtlas::EntryMap::node_type TextAtlas::SpareEntry() {
  if (spare_.empty()) {
    EntryMap one;
    one.emplace(0, Entry{});
    EntryMap::node_type node = one.extract(one.begin());
    node.mapped().text.reserve(kRunTextRoom);
    return node;
  }
  EntryMap::node_type node = std::move(spare_.back());
  spare_.pop_back();
  return node;
}

void TextAtlas::Forget(EntryMap::iterator it) {
  EntryMap::node_type node = entries_.extract(it);
  if (spare_.capacity() == 0) spare_.reserve(kMaxSpare);
  if (spare_.size() < kMaxSpare) spare_.push_back(std::move(node));
}

void TextAtlas::Clear() {
  while (!entries_.empty()) Forget(entries_.begin());
  for (AtlasPage& p : pages_) {
    p.shelves.clear();
    p.nextY = 0;
    // Stale pixels are harmless: every new run overwrites its own rectangle.
  }
  full_ = false;
}

void TextAtlas::DropIdle(uint64_t idleFrames) {
  for (auto it = entries_.begin(); it != entries_.end();) {
    const auto next = std::next(it);
    if (frame_ - it->second.lastUsed > idleFrames) Forget(it);
    it = next;
  }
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
  page.shelves.reserve(kShelvesPerPage);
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
  EntryMap::node_type node = SpareEntry();
  node.key() = hash;
  Entry& entry = node.mapped();
  entry.run = {};
  entry.key = key;
  entry.text.assign(text);  // in the room a forgotten run's text left
  entry.lastUsed = frame_;
  SDL_Surface* surface = TTF_RenderUTF8_Blended(font, entry.text.c_str(), SDL_Color{255, 255, 255, 255});
  if (surface) {
    SDL_Surface* rgba = ConvertToRgba(surface);
    SDL_FreeSurface(surface);
    if (rgba && !Place(rgba->w, rgba->h, entry.run)) {
      full_ = true;
      SDL_FreeSurface(rgba);
      if (spare_.size() < kMaxSpare) spare_.push_back(std::move(node));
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
  // A run of the same hash but another text gives way to this one.
  if (it != entries_.end()) Forget(it);
  const auto slot = entries_.insert(std::move(node)).position;
  return slot->second.run.page >= 0 ? &slot->second.run : nullptr;
}

}  // namespace eng
