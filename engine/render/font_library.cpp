/*
 * Picks a face for each character and hands out SDL_ttf fonts of it by size, weight and outline.
 * Each face has a state: Ensure opens an unopened one on first need, Poll takes up those on their
 * way, and closing puts a face back to unopened. An open face keeps a small probe font for glyph
 * checks, apart from the map of fonts for drawing. The frame counter, moved by Tick, dates each
 * use so that CloseIdle can drop what has gone unused; the generation number tells callers when
 * cached layouts are stale.
 */
#include "engine/render/font_library.h"

#include <fmt/format.h>
#include <unicode/uchar.h>
#include <unicode/uscript.h>

#include <algorithm>

#include "engine/core/log.h"

namespace eng {

namespace {

std::string CjkFamily(CjkVariant v) { return "Noto Sans CJK " + ToString(v); }

// A value ICU rejects gives the invalid code, which Neutral doesn't count as neutral.
UScriptCode ScriptOf(char32_t c) {
  UErrorCode status = U_ZERO_ERROR;
  const UScriptCode script = uscript_getScript(static_cast<UChar32>(c), &status);
  return U_SUCCESS(status) ? script : USCRIPT_INVALID_CODE;
}

// Characters that take the face of the text around them when it has them.
bool Neutral(char32_t c) {
  if (U_GET_GC_MASK(static_cast<UChar32>(c)) & U_GC_M_MASK) return true;  // combining marks
  const UScriptCode script = ScriptOf(c);
  return script == USCRIPT_COMMON || script == USCRIPT_INHERITED;
}

}  // namespace

FontLibrary::~FontLibrary() { CloseAll(); }

std::string FontLibrary::Family(int face) const {
  switch (face) {
    case kLatin:
      return "Noto Sans";
    case kCjk:
      return CjkFamily(variant_);
    default:
      return "Noto Sans Thai";
  }
}

// Closes the face's drawing fonts and its probe. The state returns to Unopened even from Missing,
// so the next Ensure looks the face up again.
void FontLibrary::CloseFace(int face) {
  for (auto it = fonts_.begin(); it != fonts_.end();) {
    if (std::get<0>(it->first) != face) {
      ++it;
      continue;
    }
    TTF_CloseFont(it->second.font);
    it = fonts_.erase(it);
  }
  if (probe_[face]) TTF_CloseFont(probe_[face]);
  probe_[face] = nullptr;
  regular_[face] = bold_[face] = FontFace{};
  hasBold_[face] = false;
  state_[face] = FaceState::Unopened;
}

// Fonts must be closed while SDL_ttf is still running, so the faces go before TTF_Quit.
void FontLibrary::CloseAll() {
  for (int i = 0; i < kFaceCount; ++i) CloseFace(i);
  if (ttfStarted_) TTF_Quit();
  ttfStarted_ = false;
}

bool FontLibrary::Open(int face, std::string& error) {
  const std::string family = Family(face);
  auto regular = source_.find ? source_.find(family, false) : std::nullopt;
  if (!regular) {
    // Read before the state is overwritten, to tell a fetch that failed from a face that was never
    // there. While the face is still coming, error is left untouched.
    const bool wasComing = state_[face] == FaceState::Coming;
    if (source_.coming && source_.coming(family)) {
      state_[face] = FaceState::Coming;
      return false;
    }
    state_[face] = FaceState::Missing;
    error = wasComing ? fmt::format("font {} did not arrive", family)
                      : fmt::format("fonts missing: {} (install fonts-noto-core and fonts-noto-cjk)", family);
    return false;
  }
  // Serves only to ask which glyphs the face has, so one small size will do.
  TTF_Font* probe = TTF_OpenFontIndex(regular->file.c_str(), 16, regular->index);
  if (!probe) {
    state_[face] = FaceState::Missing;
    error = fmt::format("font {} ({}) does not open: {}", family, regular->file, TTF_GetError());
    return false;
  }
  probe_[face] = probe;
  // Opening counts as a use; otherwise a face opened late in a run could look idle since frame 0.
  faceUsed_[face] = frame_;
  regular_[face] = *regular;
  // Bold is optional: without it the regular file stands in, and Font has SDL_ttf embolden it.
  auto bold = source_.find(family, true);
  hasBold_[face] = bold.has_value();
  bold_[face] = bold ? *bold : *regular;
  state_[face] = FaceState::Open;
  LogInfo(fmt::format("font: {} opened ({})", family, regular->file));
  return true;
}

bool FontLibrary::Init(std::string& error, CjkVariant variant, FontSource source) {
  CloseAll();
  variant_ = variant;
  source_ = std::move(source);
  ++generation_;
  if (TTF_Init() != 0) {
    error = fmt::format("SDL_ttf does not start: {}", TTF_GetError());
    return false;
  }
  ttfStarted_ = true;
  if (Open(kLatin, error)) return true;
  // Open gives no reason for a face on its way. SDL_ttf stays started, so Poll can still open the
  // Latin face later.
  if (error.empty()) error = fmt::format("font {} is not on this device yet", Family(kLatin));
  return false;
}

// Only an unopened face is tried. A missing one isn't looked up again, which keeps the warning to
// one, and a coming one is left to Poll.
bool FontLibrary::Ensure(int face) {
  if (state_[face] == FaceState::Unopened) {
    std::string error;
    if (!Open(face, error) && state_[face] == FaceState::Missing)
      LogWarning(error + "; its characters are drawn with the face around them");
  }
  return state_[face] == FaceState::Open;
}

bool FontLibrary::SetCjkVariant(CjkVariant variant, std::string& error) {
  if (variant == variant_) return true;
  // Kept because CloseFace resets the state. An unopened face needs no lookup now, while a missing
  // one is tried again under the new variant.
  const FaceState was = state_[kCjk];
  CloseFace(kCjk);
  variant_ = variant;
  const bool opened = was == FaceState::Unopened || Open(kCjk, error);
  // An open face gives way to another with the same metrics: laid-out text
  // stays right. Text laid out while the face was absent or on its way does not.
  if (was != FaceState::Open || state_[kCjk] != FaceState::Open) ++generation_;
  return opened || state_[kCjk] == FaceState::Coming;
}

FontLibrary::FaceState FontLibrary::State(int face) const {
  return face >= 0 && face < kFaceCount ? state_[face] : FaceState::Missing;
}

bool FontLibrary::AnyComing() const {
  for (FaceState s : state_)
    if (s == FaceState::Coming) return true;
  return false;
}

bool FontLibrary::Poll() {
  bool arrived = false;
  for (int face = 0; face < kFaceCount; ++face) {
    if (state_[face] != FaceState::Coming) continue;
    const std::string family = Family(face);
    if (source_.coming && source_.coming(family)) continue;
    std::string error;
    if (Open(face, error)) {
      arrived = true;
    } else if (state_[face] == FaceState::Missing) {
      LogWarning(error + "; its characters are drawn with the face around them");
    }
    // Moves on after a failure too: FaceFor gave -1 for characters waiting on this face, and now
    // that it is missing the next face in the chain may draw them.
    ++generation_;
  }
  return arrived;
}

bool FontLibrary::Provides(int face, char32_t c) const {
  return face >= 0 && face < kFaceCount && probe_[face] && TTF_GlyphIsProvided32(probe_[face], c) != 0;
}

// A full stop after Chinese text stays in the CJK face, while a letter ignores preferred and
// starts at the Latin face. The call may open a face and so read its file.
int FontLibrary::FaceFor(char32_t c, int preferred) {
  if (preferred >= 0 && Neutral(c) && Provides(preferred, c)) return preferred;
  if (Provides(kLatin, c)) return kLatin;
  // The chain's order, except that a Thai letter does not open the CJK face
  // to look for it: Noto Sans CJK has no Thai.
  const bool thai = ScriptOf(c) == USCRIPT_THAI;
  for (const int face : {thai ? kThai : kCjk, thai ? kCjk : kThai}) {
    if (Ensure(face) && Provides(face, c)) {
      faceUsed_[face] = frame_;
      return face;
    }
    // A face on its way may well have it: the next face is not fetched to look meanwhile.
    if (state_[face] == FaceState::Coming) return -1;
  }
  return -1;
}

// The library owns the font it returns. Bold and outline are set once, at opening, which is why
// both are part of the key.
TTF_Font* FontLibrary::Font(int face, int pixelSize, bool bold, int outline) {
  if (face < 0 || face >= kFaceCount || pixelSize <= 0 || !Ensure(face)) return nullptr;
  faceUsed_[face] = frame_;
  const auto key = std::make_tuple(face, pixelSize, bold, outline);
  if (auto it = fonts_.find(key); it != fonts_.end()) {
    it->second.lastUsed = frame_;
    return it->second.font;
  }
  const FontFace& f = bold ? bold_[face] : regular_[face];
  TTF_Font* font = TTF_OpenFontIndex(f.file.c_str(), pixelSize, f.index);
  if (!font) {
    LogError(fmt::format("font {} at {} px does not open: {}", f.family, pixelSize, TTF_GetError()));
    return nullptr;
  }
  if (bold && !hasBold_[face]) TTF_SetFontStyle(font, TTF_STYLE_BOLD);
  if (outline > 0) TTF_SetFontOutline(font, outline);
  fonts_.emplace(key, OpenFont{font, frame_});
  return font;
}

// Never moves a use back in time. The comparison keeps the unsigned subtraction from wrapping: 10
// frames ago at frame 4 gives 0.
void FontLibrary::Touch(int face, int pixelSize, bool bold, int outline, uint64_t framesAgo) {
  if (auto it = fonts_.find(std::make_tuple(face, pixelSize, bold, outline)); it != fonts_.end())
    it->second.lastUsed = std::max(it->second.lastUsed, framesAgo < frame_ ? frame_ - framesAgo : 0);
}

size_t FontLibrary::CloseIdle(uint64_t idleFrames) {
  size_t closed = 0;
  for (auto it = fonts_.begin(); it != fonts_.end();) {
    // Last used at frame 40 with idleFrames 60, a font is kept at frame 100 and closed at 101.
    // lastUsed never exceeds frame_, so the difference can't wrap.
    if (frame_ - it->second.lastUsed <= idleFrames) {
      ++it;
      continue;
    }
    TTF_CloseFont(it->second.font);
    it = fonts_.erase(it);
    ++closed;
  }
  // Runs after the fonts are closed, since a face with an open font is kept.
  CloseIdleFaces(idleFrames);
  return closed;
}

void FontLibrary::CloseIdleFaces(uint64_t idleFrames) {
  // The Latin face is left out because FaceFor checks it without opening it. The generation stays
  // as it is: the same face opens again when next needed.
  for (const int face : {kCjk, kThai}) {
    if (state_[face] != FaceState::Open || frame_ - faceUsed_[face] <= idleFrames) continue;
    const bool fontOpen = std::any_of(fonts_.begin(), fonts_.end(),
                                      [face](const auto& kv) { return std::get<0>(kv.first) == face; });
    if (fontOpen) continue;
    LogInfo(fmt::format("font: {} closed (not drawn lately)", Family(face)));
    CloseFace(face);
  }
}

}  // namespace eng
