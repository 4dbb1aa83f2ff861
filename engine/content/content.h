#pragma once
// Packaged content under one root folder, found by logical path and kind:
//   text      refdata/floor          -> refdata/floor.txt or .tsv
//   template  ui/Win_MainWindow      -> ui/Win_MainWindow.prefab.json
//   sprite    Atlas/UI/coin_02       -> Atlas/UI/coin_02.svg or .png
//   audio     Sound/BGM              -> Sound/BGM.ogg or .wav
// A file of another kind at the path counts as absent. Logical paths come from
// data files, so a path that would leave the root is refused.
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace eng {

enum class AssetKind { Text, Template, Sprite, Audio };

struct Asset {
  AssetKind kind;
  std::string name;                // file name without its extension
  std::string logicalPath;         // as asked for
  std::filesystem::path file;      // the file found
  std::string text;                // contents, for text assets
};

class Content {
 public:
  Content() = default;
  explicit Content(std::filesystem::path root);

  const std::filesystem::path& Root() const { return root_; }
  bool HasRoot() const { return !root_.empty(); }

  // False for empty names, absolute paths, and any "." or ".." component.
  static bool IsSafeLogicalPath(std::string_view logical);
  std::optional<std::filesystem::path> Resolve(std::string_view logical, AssetKind kind) const;
  // Text assets are read whole; other kinds are located only.
  std::optional<Asset> Load(std::string_view logical, AssetKind kind) const;

 private:
  std::filesystem::path root_;
};

// The process's content root, set by the executable (or a test) at start.
void SetContentRoot(std::filesystem::path root);
const Content& GetContent();

// Where content is looked for when --content is not given, the first folder
// that holds refdata/: "content" beside the program or up to three folders
// above it (a build inside the source tree); for a program installed in
// <prefix>/bin, <prefix>/share/<dataName>; then `fallback` (the source tree a
// build elsewhere was made from).
std::optional<std::filesystem::path> FindDefaultContentRoot(const std::filesystem::path& exeDir,
                                                            std::string_view dataName = {},
                                                            const std::filesystem::path& fallback = {});

}  // namespace eng
