#include "engine/render/font_library.h"

#include <fmt/format.h>
#include <fmt/ranges.h>
#include <unicode/uchar.h>
#include <unicode/uscript.h>

#include <algorithm>
#include <cctype>

#include "engine/core/log.h"

namespace eng {

namespace {

std::string CjkFamily(CjkVariant v) { return "Noto Sans CJK " + ToString(v); }

// Characters that take the face of the text around them when it has them.
bool Neutral(char32_t c) {
  const auto u = static_cast<UChar32>(c);
  if (U_GET_GC_MASK(u) & U_GC_M_MASK) return true;  // combining marks
  UErrorCode status = U_ZERO_ERROR;
  const UScriptCode script = uscript_getScript(u, &status);
  return U_SUCCESS(status) && (script == USCRIPT_COMMON || script == USCRIPT_INHERITED);
}

}  // namespace

FontLibrary::~FontLibrary() { CloseAll(); }

void FontLibrary::CloseAll() {
  for (auto& [key, font] : fonts_) TTF_CloseFont(font);
  fonts_.clear();
  for (TTF_Font*& p : probe_) {
    if (p) TTF_CloseFont(p);
    p = nullptr;
  }
  if (ttfStarted_) TTF_Quit();
  ttfStarted_ = false;
}

bool FontLibrary::FindFaces(std::string& error) {
  const std::string families[kFaceCount] = {"Noto Sans", CjkFamily(variant_), "Noto Sans Thai"};
  std::vector<std::string> missing;
  for (int i = 0; i < kFaceCount; ++i) {
    auto regular = FindFontFace(families[i], false);
    if (!regular) {
      missing.push_back(families[i]);
      continue;
    }
    regular_[i] = *regular;
    auto bold = FindFontFace(families[i], true);
    hasBold_[i] = bold.has_value();
    bold_[i] = bold ? *bold : *regular;
  }
  if (!missing.empty()) {
    error = fmt::format("fonts missing: {} (install fonts-noto-core and fonts-noto-cjk)", fmt::join(missing, ", "));
    return false;
  }
  return true;
}

bool FontLibrary::Init(std::string& error, CjkVariant variant) {
  CloseAll();
  variant_ = variant;
  if (TTF_Init() != 0) {
    error = fmt::format("SDL_ttf does not start: {}", TTF_GetError());
    return false;
  }
  ttfStarted_ = true;
  if (!FindFaces(error)) return false;
  for (int i = 0; i < kFaceCount; ++i) {
    probe_[i] = TTF_OpenFontIndex(regular_[i].file.c_str(), 16, regular_[i].index);
    if (!probe_[i]) {
      error = fmt::format("font {} ({}) does not open: {}", regular_[i].family, regular_[i].file, TTF_GetError());
      return false;
    }
  }
  return true;
}

bool FontLibrary::SetCjkVariant(CjkVariant variant, std::string& error) {
  if (variant == variant_ && probe_[kCjk]) return true;
  auto regular = FindFontFace(CjkFamily(variant), false);
  if (!regular) {
    error = fmt::format("fonts missing: {}", CjkFamily(variant));
    return false;
  }
  TTF_Font* probe = TTF_OpenFontIndex(regular->file.c_str(), 16, regular->index);
  if (!probe) {
    error = fmt::format("font {} does not open: {}", regular->family, TTF_GetError());
    return false;
  }
  for (auto it = fonts_.begin(); it != fonts_.end();) {
    if (std::get<0>(it->first) != kCjk) {
      ++it;
      continue;
    }
    TTF_CloseFont(it->second);
    it = fonts_.erase(it);
  }
  if (probe_[kCjk]) TTF_CloseFont(probe_[kCjk]);
  probe_[kCjk] = probe;
  regular_[kCjk] = *regular;
  auto bold = FindFontFace(CjkFamily(variant), true);
  hasBold_[kCjk] = bold.has_value();
  bold_[kCjk] = bold ? *bold : *regular;
  variant_ = variant;
  return true;
}

bool FontLibrary::Provides(int face, char32_t c) const {
  return face >= 0 && face < kFaceCount && probe_[face] && TTF_GlyphIsProvided32(probe_[face], c) != 0;
}

int FontLibrary::FaceFor(char32_t c, int preferred) const {
  if (preferred >= 0 && Neutral(c) && Provides(preferred, c)) return preferred;
  for (int i = 0; i < kFaceCount; ++i)
    if (Provides(i, c)) return i;
  return -1;
}

TTF_Font* FontLibrary::Font(int face, int pixelSize, bool bold, int outline) {
  if (face < 0 || face >= kFaceCount || pixelSize <= 0) return nullptr;
  const auto key = std::make_tuple(face, pixelSize, bold, outline);
  if (auto it = fonts_.find(key); it != fonts_.end()) return it->second;
  const FontFace& f = bold ? bold_[face] : regular_[face];
  TTF_Font* font = TTF_OpenFontIndex(f.file.c_str(), pixelSize, f.index);
  if (!font) {
    LogError(fmt::format("font {} at {} px does not open: {}", f.family, pixelSize, TTF_GetError()));
    return nullptr;
  }
  if (bold && !hasBold_[face]) TTF_SetFontStyle(font, TTF_STYLE_BOLD);
  if (outline > 0) TTF_SetFontOutline(font, outline);
  fonts_.emplace(key, font);
  return font;
}

}  // namespace eng
