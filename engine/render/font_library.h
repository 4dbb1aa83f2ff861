#pragma once
// The fonts text is drawn with: a chain of faces found through fontconfig,
// tried in order for each character, so one string can mix Latin, Cyrillic,
// Vietnamese, Chinese, Japanese, Korean and Thai:
//
//   Noto Sans            Latin, Cyrillic, Vietnamese, digits, punctuation
//   Noto Sans CJK <v>    Chinese, Japanese kana, Korean Hangul (v: SC, TC, JP, KR)
//   Noto Sans Thai       Thai (it has no ASCII punctuation of its own)
//
// Faces come in regular and bold; an SDL_ttf font is opened per face, pixel
// size, weight and outline width on first use and kept.
#include <SDL_ttf.h>

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <tuple>
#include <vector>

#include "engine/core/enum_reflect.h"

namespace eng {

// Which regional forms the shared CJK characters take.
FACTORY_ENUM(CjkVariant, SC = 0, TC = 1, JP = 2, KR = 3)

struct FontFace {
  std::string family;
  std::string file;
  long index = 0;  // face inside a collection (.ttc)
};

// The file of a family at a weight, through fontconfig; nullopt when the
// family is not installed (fontconfig's substitute of another family does not count).
std::optional<FontFace> FindFontFace(std::string_view family, bool bold);

class FontLibrary {
 public:
  // The chain's position of each kind of face.
  static constexpr int kLatin = 0, kCjk = 1, kThai = 2, kFaceCount = 3;

  FontLibrary() = default;
  ~FontLibrary();
  FontLibrary(const FontLibrary&) = delete;
  FontLibrary& operator=(const FontLibrary&) = delete;

  // Finds the faces and opens a probe of each. False with the missing
  // families named when any regular face is absent.
  bool Init(std::string& error, CjkVariant variant = CjkVariant::SC);
  // Switches the CJK face to another regional variant (a language change).
  bool SetCjkVariant(CjkVariant variant, std::string& error);
  CjkVariant Variant() const { return variant_; }

  // Whether a face of the chain has a glyph for the character.
  bool Provides(int face, char32_t c) const;
  // The face to draw c with: preferred (the face of the text around it)
  // when it has the glyph and c is a mark, space, digit or punctuation that
  // belongs to no script of its own; else the first face of the chain that
  // has it; else -1.
  int FaceFor(char32_t c, int preferred) const;

  // A font of a face at a pixel size, with the given outline width (0: the
  // glyphs themselves). Null when the face cannot be opened.
  TTF_Font* Font(int face, int pixelSize, bool bold, int outline = 0);
  const FontFace& Face(int face, bool bold) const { return bold ? bold_[face] : regular_[face]; }
  size_t OpenFonts() const { return fonts_.size(); }

 private:
  bool FindFaces(std::string& error);
  void CloseAll();

  CjkVariant variant_ = CjkVariant::SC;
  FontFace regular_[kFaceCount];
  FontFace bold_[kFaceCount];
  bool hasBold_[kFaceCount] = {};
  TTF_Font* probe_[kFaceCount] = {};
  std::map<std::tuple<int, int, bool, int>, TTF_Font*> fonts_;
  bool ttfStarted_ = false;
};

}  // namespace eng
