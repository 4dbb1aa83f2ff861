#pragma once
// The fonts text is drawn with: a chain of faces found through the
// platform's lookup (fontconfig on the desktop, the page's table in a
// browser), tried in order for each character, so one string can mix Latin,
// Cyrillic, Vietnamese, Chinese, Japanese, Korean and Thai:
//
//   Noto Sans            Latin, Cyrillic, Vietnamese, digits, punctuation
//   Noto Sans CJK <v>    Chinese, Japanese kana, Korean Hangul (v: SC, TC, JP, KR)
//   Noto Sans Thai       Thai (it has no ASCII punctuation of its own)
//
// The Latin face opens at start; the others the first time a text has a
// character the Latin face lacks, so a player who never sees Chinese or Thai
// never reads those files. A face the device does not have is logged once and
// its characters fall back to the face of the text around them. In a browser
// a face may still be on its way: its characters fall back until Poll finds
// it arrived and Generation moves on, which tells cached layouts to be redone.
//
// Faces come in regular and bold; an SDL_ttf font is opened per face, pixel
// size, weight and outline width on first use and kept while it is used: one
// not asked for (Font, Touch) for a while is closed by CloseIdle and opens
// again when next asked for. Nobody keeps a TTF_Font* past the call that got
// it (layouts keep faces and sizes), so a close leaves nothing dangling. A
// CJK or Thai face none of whose fonts is left open goes too (a Chinese
// label on the loading window keeps the CJK face's tables, a megabyte and
// more, only while it is shown) and opens again on its next character.
#include <SDL_ttf.h>

#include <cstdint>
#include <functional>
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
// Whether the family's files are on their way: a browser starts fetching them
// on the first ask and answers true until they are in place or the fetch
// failed. Always false on the desktop, where a face is there or not.
bool FontFaceComing(std::string_view family);

// Where the library finds faces: the platform's lookup unless a test says otherwise.
struct FontSource {
  std::function<std::optional<FontFace>(std::string_view family, bool bold)> find = FindFontFace;
  std::function<bool(std::string_view family)> coming = FontFaceComing;
};

class FontLibrary {
 public:
  // The chain's position of each kind of face.
  static constexpr int kLatin = 0, kCjk = 1, kThai = 2, kFaceCount = 3;
  enum class FaceState : uint8_t { Unopened, Coming, Open, Missing };

  FontLibrary() = default;
  ~FontLibrary();
  FontLibrary(const FontLibrary&) = delete;
  FontLibrary& operator=(const FontLibrary&) = delete;

  // Starts SDL_ttf and opens the Latin face; the others wait for a text that
  // needs them. False when the Latin face is absent or does not open.
  bool Init(std::string& error, CjkVariant variant = CjkVariant::SC, FontSource source = {});
  // Switches the CJK face to another regional variant (a language change).
  // An open CJK face is replaced at once (false with the reason when the new
  // variant is absent); an unopened one just opens as the new variant later.
  bool SetCjkVariant(CjkVariant variant, std::string& error);
  CjkVariant Variant() const { return variant_; }

  // Whether a face of the chain has a glyph for the character (false for a
  // face not open yet: this never opens one).
  bool Provides(int face, char32_t c) const;
  // The face to draw c with: preferred (the face of the text around it)
  // when it has the glyph and c is a mark, space, digit or punctuation that
  // belongs to no script of its own; else the first face of the chain that
  // has it, opening faces as they are needed; else -1.
  int FaceFor(char32_t c, int preferred);
  FaceState State(int face) const;
  // Whether some face is still on its way (its characters fall back meanwhile).
  bool AnyComing() const;
  // Opens the faces that arrived since the last call; true when one did.
  // Cheap when nothing is coming (once a frame).
  bool Poll();
  // Moves on whenever the faces that draw characters change (a face arrived,
  // another CJK variant); layouts made under another generation are stale.
  uint32_t Generation() const { return generation_; }

  // A font of a face at a pixel size, with the given outline width (0: the
  // glyphs themselves). Null when the face cannot be opened.
  TTF_Font* Font(int face, int pixelSize, bool bold, int outline = 0);
  const FontFace& Face(int face, bool bold) const { return bold ? bold_[face] : regular_[face]; }
  size_t OpenFonts() const { return fonts_.size(); }

  // Counts frames for CloseIdle (once a frame).
  void Tick() { ++frame_; }
  // Marks an open font as used framesAgo frames ago (a rendered run of it
  // was drawn then), unless it was asked for since.
  void Touch(int face, int pixelSize, bool bold, int outline, uint64_t framesAgo = 0);
  // Closes the fonts not asked for in more than idleFrames frames, then the
  // faces other than the Latin one left without an open font and not asked
  // for in that time either; how many fonts.
  size_t CloseIdle(uint64_t idleFrames);

 private:
  std::string Family(int face) const;
  // Opens the face when it is there; Coming or Missing otherwise.
  bool Open(int face, std::string& error);
  // The face open for drawing, trying to open it on first need (again
  // after an idle close).
  bool Ensure(int face);
  void CloseIdleFaces(uint64_t idleFrames);
  void CloseFace(int face);
  void CloseAll();

  CjkVariant variant_ = CjkVariant::SC;
  FontSource source_;
  FontFace regular_[kFaceCount];
  FontFace bold_[kFaceCount];
  bool hasBold_[kFaceCount] = {};
  FaceState state_[kFaceCount] = {};
  TTF_Font* probe_[kFaceCount] = {};
  uint64_t faceUsed_[kFaceCount] = {};  // frame a character or font of it was last asked for
  struct OpenFont {
    TTF_Font* font;
    uint64_t lastUsed;
  };
  std::map<std::tuple<int, int, bool, int>, OpenFont> fonts_;
  uint64_t frame_ = 0;
  uint32_t generation_ = 0;
  bool ttfStarted_ = false;
};

}  // namespace eng
