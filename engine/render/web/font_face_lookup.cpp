// The browser's font lookup: no fontconfig, a fixed table of the Noto faces the page ships. The
// Latin faces come in the preloaded data under /fonts of the game's file system; the Thai face and
// each regional CJK face (cut to the characters of the game's texts, tools/web-fonts) are fetched
// from the page's fonts/ folder the first time a text needs them and written under /fonts, so a
// player of a Latin-script language never downloads them. A face whose file is not there (yet)
// is not installed; FontFaceComing tells the two apart.
#include <emscripten/fetch.h>
#include <fmt/format.h>

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <system_error>

#include "engine/core/log.h"
#include "engine/render/font_library.h"

namespace eng {

namespace {

struct TableFace {
  const char* family;
  const char* regular;  // file names under /fonts (and the page's fonts/ for a fetched face)
  const char* bold;
  bool fetched;  // false: preloaded with the page
};

constexpr TableFace kFaces[] = {
    {"Noto Sans", "NotoSans-Regular.ttf", "NotoSans-Bold.ttf", false},
    {"Noto Sans Thai", "NotoSansThai-Regular.ttf", "NotoSansThai-Bold.ttf", true},
    {"Noto Sans CJK JP", "NotoSansCJK-JP-Regular.otf", "NotoSansCJK-JP-Bold.otf", true},
    {"Noto Sans CJK KR", "NotoSansCJK-KR-Regular.otf", "NotoSansCJK-KR-Bold.otf", true},
    {"Noto Sans CJK SC", "NotoSansCJK-SC-Regular.otf", "NotoSansCJK-SC-Bold.otf", true},
    {"Noto Sans CJK TC", "NotoSansCJK-TC-Regular.otf", "NotoSansCJK-TC-Bold.otf", true},
};
constexpr size_t kFaceCount = sizeof(kFaces) / sizeof(kFaces[0]);
// A font file larger than this is no face of ours (the cut CJK faces are well under 2 MB).
constexpr uint64_t kMaxFontBytes = 24u << 20;

// Each fetched family's two downloads: how many are still out.
struct FamilyFetch {
  bool started = false;
  int outstanding = 0;
};
FamilyFetch g_fetches[kFaceCount];

bool SameFamily(std::string_view a, std::string_view b) {
  return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
           return std::tolower(static_cast<unsigned char>(x)) == std::tolower(static_cast<unsigned char>(y));
         });
}

const TableFace* Lookup(std::string_view family, size_t& index) {
  for (size_t i = 0; i < kFaceCount; ++i) {
    if (SameFamily(kFaces[i].family, family)) {
      index = i;
      return &kFaces[i];
    }
  }
  return nullptr;
}

// Font files begin with a TrueType, CFF or collection tag.
bool LooksLikeFont(const char* data, uint64_t size) {
  if (!data || size < 12) return false;
  return std::memcmp(data, "\0\1\0\0", 4) == 0 || std::memcmp(data, "OTTO", 4) == 0 ||
         std::memcmp(data, "true", 4) == 0 || std::memcmp(data, "ttcf", 4) == 0;
}

// Writes the file whole under a temporary name first, so a lookup never finds half of it.
bool Store(const char* name, const char* data, uint64_t size) {
  const std::string path = fmt::format("/fonts/{}", name), part = path + ".part";
  std::FILE* f = std::fopen(part.c_str(), "wb");
  if (!f) return false;
  const bool written = std::fwrite(data, 1, static_cast<size_t>(size), f) == size;
  const bool closed = std::fclose(f) == 0;
  std::error_code ec;
  if (written && closed) std::filesystem::rename(part, path, ec);
  if (!written || !closed || ec) {
    std::filesystem::remove(part, ec);
    return false;
  }
  return true;
}

void Arrived(emscripten_fetch_t* fetch) {
  auto* family = static_cast<FamilyFetch*>(fetch->userData);
  const char* name = std::strrchr(fetch->url, '/');
  name = name ? name + 1 : fetch->url;
  if (fetch->status != 200) {
    LogWarning(fmt::format("font: {} did not arrive (HTTP {})", fetch->url, fetch->status));
  } else if (fetch->numBytes > kMaxFontBytes || !LooksLikeFont(fetch->data, fetch->numBytes)) {
    LogWarning(fmt::format("font: {} is no font file ({} bytes)", fetch->url, fetch->numBytes));
  } else if (!Store(name, fetch->data, fetch->numBytes)) {
    LogWarning(fmt::format("font: {} could not be kept in memory", fetch->url));
  }
  emscripten_fetch_close(fetch);
  if (family->outstanding > 0) --family->outstanding;
}

void Start(FamilyFetch& family, const char* name) {
  emscripten_fetch_attr_t attr;
  emscripten_fetch_attr_init(&attr);
  std::strcpy(attr.requestMethod, "GET");
  attr.attributes = EMSCRIPTEN_FETCH_LOAD_TO_MEMORY;
  attr.userData = &family;
  attr.onsuccess = Arrived;
  attr.onerror = Arrived;
  const std::string url = fmt::format("fonts/{}", name);
  ++family.outstanding;
  emscripten_fetch(&attr, url.c_str());
}

bool IsFile(const std::string& path) {
  std::error_code ec;
  return std::filesystem::is_regular_file(path, ec);
}

}  // namespace

bool FontFaceComing(std::string_view family) {
  size_t index = 0;
  const TableFace* face = Lookup(family, index);
  if (!face || !face->fetched) return false;
  FamilyFetch& fetch = g_fetches[index];
  if (!fetch.started) {
    fetch.started = true;
    if (IsFile(fmt::format("/fonts/{}", face->regular))) return false;
    LogInfo(fmt::format("font: fetching {}", face->family));
    std::error_code ec;
    std::filesystem::create_directories("/fonts", ec);
    Start(fetch, face->regular);
    Start(fetch, face->bold);
  }
  return fetch.outstanding > 0;
}

std::optional<FontFace> FindFontFace(std::string_view family, bool bold) {
  size_t index = 0;
  const TableFace* face = Lookup(family, index);
  // a family on its way is not there until both of its files are
  if (!face || g_fetches[index].outstanding > 0) return std::nullopt;
  const std::string file = fmt::format("/fonts/{}", bold ? face->bold : face->regular);
  if (!IsFile(file)) return std::nullopt;
  return FontFace{face->family, file, 0};
}

}  // namespace eng
