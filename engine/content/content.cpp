/*
 * Turns logical paths into files below one root, and searches for that root. Resolve vets the path
 * before it touches the disk, and Load builds on Resolve, so both refuse the same paths. The root
 * sits in one process-wide Content that SetContentRoot overwrites in place; until then it is empty
 * and nothing resolves.
 */
#include "engine/content/content.h"

#include <fstream>
#include <sstream>
#include <system_error>
#include <vector>

namespace eng {
namespace {

// The order is the precedence: with both an .svg and a .png present, Resolve returns the .svg.
std::vector<std::string_view> Extensions(AssetKind kind) {
  switch (kind) {
    case AssetKind::Text: return {".txt", ".tsv"};
    case AssetKind::Template: return {".prefab.json"};
    case AssetKind::Sprite: return {".svg", ".png"};
    case AssetKind::Audio: return {".ogg", ".wav"};
  }
  return {};
}

Content& Current() {
  static Content content;
  return content;
}

}  // namespace

Content::Content(std::filesystem::path root) : root_(std::move(root)) {}

bool Content::IsSafeLogicalPath(std::string_view logical) {
  if (logical.empty() || logical.front() == '/' || logical.front() == '\\') return false;
  if (logical.find('\0') != std::string_view::npos || logical.find('\\') != std::string_view::npos) return false;
  if (logical.size() >= 2 && logical[1] == ':') return false;  // a drive letter
  size_t start = 0;
  // The <= lets a trailing slash be seen: for "a/" start becomes 2, the size, and the empty last
  // part is refused.
  while (start <= logical.size()) {
    size_t slash = logical.find('/', start);
    std::string_view part = logical.substr(start, slash == std::string_view::npos ? std::string_view::npos : slash - start);
    if (part.empty() || part == "." || part == "..") return false;
    if (slash == std::string_view::npos) break;
    start = slash + 1;
  }
  return true;
}

std::optional<std::filesystem::path> Content::Resolve(std::string_view logical, AssetKind kind) const {
  if (root_.empty() || !IsSafeLogicalPath(logical)) return std::nullopt;
  for (std::string_view ext : Extensions(kind)) {
    // The extension is appended, not substituted, so a dot in the name survives: "a.b" becomes
    // "a.b.txt".
    std::filesystem::path file = root_ / (std::string(logical) + std::string(ext));
    // With an error code, a file system error counts as a missing file instead of throwing.
    std::error_code ec;
    if (std::filesystem::is_regular_file(file, ec)) return file;
  }
  return std::nullopt;
}

std::optional<Asset> Content::Load(std::string_view logical, AssetKind kind) const {
  auto file = Resolve(logical, kind);
  if (!file) return std::nullopt;
  Asset asset{kind, {}, std::string(logical), *file, {}};
  size_t slash = logical.rfind('/');
  asset.name = std::string(slash == std::string_view::npos ? logical : logical.substr(slash + 1));
  if (kind == AssetKind::Text) {
    std::ifstream in(*file, std::ios::binary);
    if (!in) return std::nullopt;
    std::ostringstream ss;
    ss << in.rdbuf();
    asset.text = ss.str();
  }
  return asset;
}

void SetContentRoot(std::filesystem::path root) { Current() = Content(std::move(root)); }
const Content& GetContent() { return Current(); }

std::optional<std::filesystem::path> FindDefaultContentRoot(const std::filesystem::path& exeDir,
                                                            std::string_view dataName,
                                                            const std::filesystem::path& fallback) {
  std::error_code ec;
  auto holdsTables = [&ec](const std::filesystem::path& dir) {
    return !dir.empty() && std::filesystem::is_directory(dir / "refdata", ec);
  };
  // A trailing slash leaves no filename; taking the parent drops it, so the "bin" test below sees
  // the folder's name.
  std::filesystem::path dir = exeDir.has_filename() ? exeDir : exeDir.parent_path();
  const std::filesystem::path bin = dir;
  // Four rounds cover the program's folder and three above it. A root folder is its own parent,
  // hence the break.
  for (int up = 0; up < 4 && !dir.empty(); ++up, dir = dir.parent_path()) {
    if (holdsTables(dir / "content")) return dir / "content";
    if (dir == dir.root_path()) break;
  }
  if (!dataName.empty() && bin.filename() == "bin") {
    std::filesystem::path installed = bin.parent_path() / "share" / std::filesystem::path(dataName);
    if (holdsTables(installed)) return installed;
  }
  if (holdsTables(fallback)) return fallback;
  return std::nullopt;
}

}  // namespace eng
