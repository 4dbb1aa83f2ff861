// The browser's font lookup: no fontconfig, a fixed table of the Noto faces the page ships under
// /fonts of the game's file system (tools/web-build packs them from Debian's fonts-noto-core and
// fonts-noto-cjk). A face whose file is not there is not installed.
#include <algorithm>
#include <cctype>
#include <filesystem>
#include <system_error>

#include "engine/render/font_library.h"

namespace eng {

namespace {

struct TableFace {
  const char* family;
  const char* regular;
  const char* bold;
  long index;  // inside the CJK collections
};

constexpr TableFace kFaces[] = {
    {"Noto Sans", "/fonts/NotoSans-Regular.ttf", "/fonts/NotoSans-Bold.ttf", 0},
    {"Noto Sans Thai", "/fonts/NotoSansThai-Regular.ttf", "/fonts/NotoSansThai-Bold.ttf", 0},
    {"Noto Sans CJK JP", "/fonts/NotoSansCJK-Regular.ttc", "/fonts/NotoSansCJK-Bold.ttc", 0},
    {"Noto Sans CJK KR", "/fonts/NotoSansCJK-Regular.ttc", "/fonts/NotoSansCJK-Bold.ttc", 1},
    {"Noto Sans CJK SC", "/fonts/NotoSansCJK-Regular.ttc", "/fonts/NotoSansCJK-Bold.ttc", 2},
    {"Noto Sans CJK TC", "/fonts/NotoSansCJK-Regular.ttc", "/fonts/NotoSansCJK-Bold.ttc", 3},
};

bool SameFamily(std::string_view a, std::string_view b) {
  return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
           return std::tolower(static_cast<unsigned char>(x)) == std::tolower(static_cast<unsigned char>(y));
         });
}

}  // namespace

std::optional<FontFace> FindFontFace(std::string_view family, bool bold) {
  for (const TableFace& face : kFaces) {
    if (!SameFamily(face.family, family)) continue;
    const char* file = bold ? face.bold : face.regular;
    std::error_code ec;
    if (!std::filesystem::is_regular_file(file, ec)) return std::nullopt;
    return FontFace{face.family, file, face.index};
  }
  return std::nullopt;
}

}  // namespace eng
