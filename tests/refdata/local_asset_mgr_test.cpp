/*
 * Checks how the asset manager's loaders turn their arguments into logical paths, and what they do
 * when nothing is found there. The fixture lays out a small content tree, points the process-wide
 * content root at it and undoes both afterwards. Found assets are compared by logical path and
 * failed loads by the exact error lines they log, so the wording of those lines is held fixed
 * here.
 */
#include "refdata/local_asset_mgr.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>

#include "engine/core/log.h"
#include "support/game_fixture.h"

namespace fs = std::filesystem;
using game::LocalAssetMgr;

namespace {

class LocalAssetMgrTest : public testsupport::GameFixture {
 protected:
  void SetUp() override {
    GameFixture::SetUp();
    root = fs::temp_directory_path() / ("assets-" + std::to_string(getpid()));
    fs::remove_all(root);
    // The tests ask only whether a file exists, so one byte is enough. The folders come first
    // because ofstream does not create them.
    for (const char* f : {"refdata/floor.tsv", "ui/Win_MainWindow.prefab.json", "Prefab/Worker.prefab.json",
                          "ui/Prefab/Badge.prefab.json", "Atlas/UI/coin_02.svg", "Sound/BGM.ogg"}) {
      fs::create_directories((root / f).parent_path());
      std::ofstream(root / f) << "x";
    }
    eng::SetContentRoot(root);
  }
  void TearDown() override {
    // Let go of the root before its folder is deleted, so that it never names a folder that is
    // gone.
    eng::SetContentRoot({});
    fs::remove_all(root);
    GameFixture::TearDown();
  }
  fs::path root;
};

TEST_F(LocalAssetMgrTest, EachLoaderBuildsItsPath) {
  auto& m = LocalAssetMgr::Instance();
  struct Case {
    game::AssetOpt asset;
    const char* logical;
  };
  const Case cases[] = {
      {m.Load_UI("MainWindow"), "ui/Win_MainWindow"},
      {m.Load_Prefab("Worker"), "Prefab/Worker"},
      {m.Load_UIPrefab("Badge"), "ui/Prefab/Badge"},
      {m.Load_UISprite("UI", "coin_02"), "Atlas/UI/coin_02"},
      {m.Load_Music("BGM"), "Sound/BGM"},
      {m.Load_Asset("Atlas/UI", "coin_02", eng::AssetKind::Sprite), "Atlas/UI/coin_02"},
  };
  for (const auto& c : cases) {
    // Stops on an empty result, since the next line reads through the optional.
    ASSERT_TRUE(c.asset) << c.logical;
    EXPECT_EQ(c.asset->logicalPath, c.logical);
  }
}

TEST_F(LocalAssetMgrTest, MissingAssetsLogTheirFixedLine) {
  auto& m = LocalAssetMgr::Instance();
  eng::LogCapture cap;
  EXPECT_FALSE(m.Load_UI("Nope"));
  EXPECT_FALSE(m.Load_Prefab("Nope"));
  EXPECT_FALSE(m.Load_UIPrefab("Nope"));
  EXPECT_FALSE(m.Load_UISprite("UI", "coin_03"));
  EXPECT_FALSE(m.Load_Music("Nope"));
  EXPECT_FALSE(m.Load_Asset("Atlas/UI", "nope", eng::AssetKind::Sprite));
  EXPECT_FALSE(m.Load_UI("../../etc/passwd"));
  // The whole list is compared, so an extra line or another order fails too. Load_Prefab and
  // Load_UIPrefab share one label, and only the path tells them apart.
  EXPECT_EQ(cap.Texts(eng::LogLevel::Error),
            (std::vector<std::string>{"Failed UIPrb_Local from ui/Win_Nope", "Failed Load_UIPrefab from Prefab/Nope",
                                      "Failed Load_UIPrefab from ui/Prefab/Nope",
                                      "Load_UISprite: sprite = Atlas/UI/coin_03, failed!",
                                      "Failed Load_Music from Sound/Nope", "Failed Load_Asset from Atlas/UI/nope",
                                      "Failed UIPrb_Local from ui/Win_../../etc/passwd"}));
}

TEST_F(LocalAssetMgrTest, RefDataCallsBackAtOnceEvenWhenMissing) {
  auto& m = LocalAssetMgr::Instance();
  eng::LogCapture cap;
  int calls = 0;
  bool present = false;
  m.Load_RefData("floor", [&](const game::AssetOpt& a) {
    ++calls;
    present = a.has_value();
  });
  EXPECT_EQ(calls, 1);
  EXPECT_TRUE(present);
  // present is still true from the first load, so false below can come only from this callback
  // getting an empty result.
  m.Load_RefData("nothing", [&](const game::AssetOpt& a) {
    ++calls;
    present = a.has_value();
  });
  EXPECT_EQ(calls, 2);
  EXPECT_FALSE(present);
  EXPECT_TRUE(cap.Contains(eng::LogLevel::Error, "Failed Load_RefData from refdata/nothing"));
}

}  // namespace
