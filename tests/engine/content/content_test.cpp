/*
 * Checks how logical names, written without an extension, turn into files under a content root,
 * and how a default root is found. The fixture fills a temporary folder with small files, one or
 * more for each asset kind, and points a Content at it. Resolve gives the path for a name and
 * kind, and Load adds the asset's name and, for text, its contents. The last two tests leave that
 * object aside and build folder trees for FindDefaultContentRoot.
 */
#include "engine/content/content.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>

namespace fs = std::filesystem;
using eng::AssetKind;

namespace {

class ContentTest : public ::testing::Test {
 protected:
  void SetUp() override {
    root = fs::temp_directory_path() / ("content-" + std::to_string(getpid()));
    // Clears what an earlier run with the same process id may have left behind.
    fs::remove_all(root);
    for (const char* f : {"refdata/floor.tsv", "refdata/notes.txt", "ui/Win_MainWindow.prefab.json",
                          "Atlas/UI/coin_02.svg", "Atlas/UI/chest.png", "Sound/BGM.ogg", "Sound/click.wav",
                          "refdata/world.json", "secret.txt"}) {
      fs::create_directories((root / f).parent_path());
      // Each file holds its own path, so a test can tell from the text which file was read. The
      // temporary stream closes at the end of the statement, before anything reads the file.
      std::ofstream(root / f) << "content of " << f;
    }
    content = eng::Content(root);
  }
  void TearDown() override { fs::remove_all(root); }
  fs::path root;
  eng::Content content;
};

TEST_F(ContentTest, ResolvesEachKindByItsExtensions) {
  struct Case {
    const char* logical;
    AssetKind kind;
    const char* file;  // nullptr: absent
  };
  // The kind picks the extensions that are tried, so one name can be found as one kind and absent
  // as another: refdata/world exists, but as .json, which is not a text extension.
  const Case cases[] = {
      {"refdata/floor", AssetKind::Text, "refdata/floor.tsv"},
      {"refdata/notes", AssetKind::Text, "refdata/notes.txt"},
      {"ui/Win_MainWindow", AssetKind::Template, "ui/Win_MainWindow.prefab.json"},
      {"Atlas/UI/coin_02", AssetKind::Sprite, "Atlas/UI/coin_02.svg"},
      {"Atlas/UI/chest", AssetKind::Sprite, "Atlas/UI/chest.png"},
      {"Sound/BGM", AssetKind::Audio, "Sound/BGM.ogg"},
      {"Sound/click", AssetKind::Audio, "Sound/click.wav"},
      // Another kind at the path counts as absent.
      {"ui/Win_MainWindow", AssetKind::Text, nullptr},
      {"Sound/BGM", AssetKind::Sprite, nullptr},
      {"refdata/world", AssetKind::Text, nullptr},
      {"refdata/missing", AssetKind::Text, nullptr},
  };
  for (const auto& c : cases) {
    auto found = content.Resolve(c.logical, c.kind);
    if (c.file) {
      ASSERT_TRUE(found) << c.logical;
      EXPECT_EQ(*found, root / c.file) << c.logical;
    } else {
      EXPECT_FALSE(found) << c.logical;
    }
  }
}

TEST_F(ContentTest, TextAssetsCarryTheirNameAndContents) {
  auto asset = content.Load("refdata/floor", AssetKind::Text);
  ASSERT_TRUE(asset);
  EXPECT_EQ(asset->name, "floor");
  EXPECT_EQ(asset->text, "content of refdata/floor.tsv");
  auto sprite = content.Load("Atlas/UI/coin_02", AssetKind::Sprite);
  ASSERT_TRUE(sprite);
  // The name is the last part of the path without its extension. A sprite's contents are not put
  // into text, even for an SVG.
  EXPECT_EQ(sprite->name, "coin_02");
  EXPECT_TRUE(sprite->text.empty());
}

TEST_F(ContentTest, NamesThatWouldLeaveTheRootAreRefused) {
  // Covers steps upward, absolute and drive paths, backslashes, and empty or "." parts. Some of
  // these would stay inside the root, but a name must have one plain spelling.
  for (const char* bad : {"../secret", "refdata/../../secret", "/etc/passwd", "refdata/./floor", "", "refdata//floor",
                          "refdata/floor/", "..", "C:/x", "refdata\\floor"}) {
    EXPECT_FALSE(eng::Content::IsSafeLogicalPath(bad)) << bad;
    EXPECT_FALSE(content.Resolve(bad, AssetKind::Text)) << bad;
  }
  eng::Content inner(root / "refdata");
  // secret.txt really exists one level above this root, so an empty result comes from refusing the
  // name and not from finding no file.
  EXPECT_FALSE(inner.Load("../secret", AssetKind::Text));
  EXPECT_TRUE(eng::Content::IsSafeLogicalPath("Atlas/UI/coin_02"));
}

TEST_F(ContentTest, WithoutARootNothingIsFound) {
  eng::Content none;
  EXPECT_FALSE(none.Resolve("refdata/floor", AssetKind::Text));
}

}  // namespace

namespace {

TEST_F(ContentTest, TheDefaultRootIsFoundBesideOrAboveTheProgram) {
  const fs::path exeDir = root / "build" / "dev" / "app" / "";  // as SDL gives it, with a trailing slash
  fs::create_directories(exeDir);
  // The fixture's root has a refdata folder of its own, but the search wants a folder named
  // content that holds refdata.
  EXPECT_FALSE(eng::FindDefaultContentRoot(exeDir));
  fs::create_directories(root / "content" / "refdata");
  EXPECT_EQ(eng::FindDefaultContentRoot(exeDir), root / "content");
  // Both folders now qualify, and the one nearest the program wins over the one further up.
  fs::create_directories(exeDir / "content" / "refdata");
  EXPECT_EQ(eng::FindDefaultContentRoot(exeDir), root / "build" / "dev" / "app" / "content");
}

TEST_F(ContentTest, AnInstalledProgramFindsItsDataFolderThenTheSourceTree) {
  const fs::path prefix = root / "opt" / "game";
  const fs::path bin = prefix / "bin" / "";
  const fs::path source = root / "src" / "content";
  fs::create_directories(bin);
  // Neither the share folder nor the source tree exists yet, so there is nothing to fall back on.
  EXPECT_FALSE(eng::FindDefaultContentRoot(bin, "factory-game", source));
  fs::create_directories(source / "refdata");
  EXPECT_EQ(eng::FindDefaultContentRoot(bin, "factory-game", source), source);
  // A data folder without tables is not content.
  fs::create_directories(prefix / "share" / "factory-game");
  EXPECT_EQ(eng::FindDefaultContentRoot(bin, "factory-game", source), source);
  fs::create_directories(prefix / "share" / "factory-game" / "refdata");
  // Once it holds refdata, the installed folder comes before the source tree, which is still
  // there. It is found as share/factory-game next to bin.
  EXPECT_EQ(eng::FindDefaultContentRoot(bin, "factory-game", source), prefix / "share" / "factory-game");
  // Only a program in a bin folder looks in share/.
  const fs::path other = prefix / "games" / "";
  fs::create_directories(other);
  EXPECT_EQ(eng::FindDefaultContentRoot(other, "factory-game", source), source);
}

}  // namespace
