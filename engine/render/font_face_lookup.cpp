// The desktop's font lookup: fontconfig finds the installed Noto families.
#include <fontconfig/fontconfig.h>

#include <algorithm>
#include <cctype>

#include "engine/render/font_library.h"

namespace eng {

namespace {

// The sizes are compared first because std::equal takes its length from a alone. The casts matter:
// tolower is undefined for negative char values.
bool SameFamily(std::string_view a, std::string_view b) {
  return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
           return std::tolower(static_cast<unsigned char>(x)) == std::tolower(static_cast<unsigned char>(y));
         });
}

}  // namespace

// Asks fontconfig for its best match, then accepts it only if its first family name is the one
// asked for, since fontconfig offers a substitute for a family it lacks. The configuration is
// loaded and destroyed within the call, so callers should keep the result.
std::optional<FontFace> FindFontFace(std::string_view family, bool bold) {
  FcConfig* config = FcInitLoadConfigAndFonts();
  if (!config) return std::nullopt;
  FcPattern* pattern = FcPatternCreate();
  const std::string fam(family);
  FcPatternAddString(pattern, FC_FAMILY, reinterpret_cast<const FcChar8*>(fam.c_str()));
  FcPatternAddInteger(pattern, FC_WEIGHT, bold ? FC_WEIGHT_BOLD : FC_WEIGHT_REGULAR);
  FcPatternAddInteger(pattern, FC_SLANT, FC_SLANT_ROMAN);
  // FcFontMatch expects a pattern that has been through both substitution steps.
  FcConfigSubstitute(config, pattern, FcMatchPattern);
  FcDefaultSubstitute(pattern);
  FcResult result = FcResultNoMatch;
  FcPattern* match = FcFontMatch(config, pattern, &result);
  FcPatternDestroy(pattern);
  if (!match) {
    FcConfigDestroy(config);
    return std::nullopt;
  }
  std::optional<FontFace> out;
  FcChar8* file = nullptr;
  FcChar8* matchedFamily = nullptr;
  int index = 0;
  int weight = 0;
  // Both strings belong to match, so the path is copied into the FontFace before match is
  // destroyed.
  if (FcPatternGetString(match, FC_FILE, 0, &file) == FcResultMatch &&
      FcPatternGetString(match, FC_FAMILY, 0, &matchedFamily) == FcResultMatch &&
      SameFamily(reinterpret_cast<const char*>(matchedFamily), family)) {
    FcPatternGetInteger(match, FC_INDEX, 0, &index);
    FcPatternGetInteger(match, FC_WEIGHT, 0, &weight);
    // A regular face offered for bold is no bold face: let the caller embolden it.
    if (!bold || weight >= FC_WEIGHT_DEMIBOLD) out = FontFace{fam, reinterpret_cast<const char*>(file), index};
  }
  FcPatternDestroy(match);
  FcConfigDestroy(config);
  return out;
}

// With this answer, a face that isn't found becomes Missing at once.
bool FontFaceComing(std::string_view) { return false; }

}  // namespace eng
